/*
 * Reads a JSON report template into a Template and stops with a ReportError at the first thing it
 * rejects. LoadTemplate reads the bytes, ParseTemplate runs the read functions in turn, and a
 * Reader goes with them to carry the unit scale and the name used in errors. Order matters: units
 * come before anything with a length, and tables before the groups and bands, whose child bands
 * refer to them. The ValueRef and Template methods parse value references and look up formulas,
 * groups and tables.
 */
#include "platform/report/Template.h"

#include "platform/report/ReportError.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ks::report {

namespace {

// Lengths in a template are in its "units"; everything inside the runtime is in points.
struct Reader {
    // Points per template unit. readUnits sets it once; a length read before that would be taken
    // as points.
    double scale = 1.0;
    QString where;

    // Declared noreturn because callers rely on it: alignment() ends in a call to it without
    // returning a value. Passing both texts to one arg() keeps a %2 inside a path from being
    // replaced.
    [[noreturn]] void fail(const QString& what) const
    {
        throw ReportError(QStringLiteral("Report template %1: %2").arg(where, what));
    }

    // The fallback is already in points and is not scaled. In mm, 10 becomes 10 * 72 / 25.4 =
    // 28.35, while a missing value with fallback 36 stays 36. Null counts as missing; a string
    // such as "10" is an error.
    double length(const QJsonValue& v, double fallback = 0) const
    {
        if (v.isUndefined() || v.isNull())
            return fallback;
        if (!v.isDouble())
            fail(QStringLiteral("a length is not a number"));
        return v.toDouble() * scale;
    }

    Condition condition(const QJsonValue& v) const
    {
        Condition c;
        if (v.isBool())
            c.constant = v.toBool();
        else if (v.isString())
            c.expression = v.toString();
        else if (!v.isUndefined() && !v.isNull())
            fail(QStringLiteral("a condition must be true, false or an expression"));
        return c;
    }

    // Starts from the inherited font and overrides the keys given, so {"bold": true} keeps the
    // base size. The size is not scaled by the template's units, and a value of the wrong type
    // falls back to the base.
    FontSpec font(const QJsonValue& v, const FontSpec& base) const
    {
        FontSpec f = base;
        if (!v.isObject())
            return f;
        const QJsonObject o = v.toObject();
        if (o.contains(u"family"))
            f.family = o.value(u"family").toString(f.family);
        f.size = o.value(u"size").toDouble(f.size);
        f.bold = o.value(u"bold").toBool(f.bold);
        f.italic = o.value(u"italic").toBool(f.italic);
        f.underline = o.value(u"underline").toBool(f.underline);
        f.fixedPitch = o.value(u"fixed").toBool(f.fixedPitch);
        if (f.fixedPitch && !o.contains(u"family"))
            f.family = QStringLiteral("DejaVu Sans Mono");
        return f;
    }

    Qt::Alignment alignment(const QString& a) const
    {
        if (a.isEmpty() || a == u"left")
            return Qt::AlignLeft;
        if (a == u"center" || a == u"centre")
            return Qt::AlignHCenter;
        if (a == u"right")
            return Qt::AlignRight;
        fail(QStringLiteral("unknown alignment \"%1\"").arg(a));
    }

    ItemSpec item(const QJsonObject& o, const FontSpec& bandFont) const
    {
        static const std::pair<const char*, ItemKind> kinds[] = {
            {"text", ItemKind::Text},       {"field", ItemKind::Field},         {"formula", ItemKind::Formula},
            {"special", ItemKind::Special}, {"aggregate", ItemKind::Aggregate}, {"line", ItemKind::Line},
            {"box", ItemKind::Box},
        };
        ItemSpec it;
        const QString type = o.value(u"type").toString();
        bool known = false;
        for (const auto& [name, kind] : kinds)
            if (type == QLatin1String(name)) {
                it.kind = kind;
                known = true;
            }
        if (!known)
            fail(QStringLiteral("unknown item type \"%1\"").arg(type));

        it.rect = QRectF(length(o.value(u"x")), length(o.value(u"y")), 0, 0);
        // The width is a length, or the word "fill" to reach the right edge; with "fill" the rect
        // keeps width 0 and toRightEdge carries the meaning.
        const QJsonValue w = o.value(u"w");
        if (w.isString() && w.toString() == u"fill")
            it.toRightEdge = true;
        else
            it.rect.setWidth(length(w));
        it.rect.setHeight(length(o.value(u"h")));
        // A line with neither width nor height would have no extent, so it runs to the right edge.
        // With "h" given and no "w" it stays a vertical line. The height must be set before this
        // test.
        if (it.kind == ItemKind::Line && w.isUndefined() && it.rect.height() == 0)
            it.toRightEdge = true;
        it.anchorRight = o.value(u"anchor").toString() == u"right";
        it.font = font(o.value(u"font"), bandFont);
        it.align = alignment(o.value(u"align").toString());
        it.format = o.value(u"format").toString();
        it.prefix = o.value(u"prefix").toString();
        it.prefixStringId = o.value(u"prefixStringId").toInt();
        it.suffix = o.value(u"suffix").toString();
        it.canGrow = o.value(u"canGrow").toBool();
        it.border = o.value(u"border").toBool();
        it.lineWidth = o.value(u"lineWidth").toDouble(0.5);
        it.condition = o.value(u"condition").toString();

        switch (it.kind) {
        case ItemKind::Text:
            it.text = o.value(u"text").toString();
            it.stringId = o.value(u"stringId").toInt();
            break;
        case ItemKind::Field:
            // parse() also accepts {@name}, which is refused here because formulas have their own
            // item type.
            it.value = ValueRef::parse(o.value(u"field").toString());
            if (it.value.isEmpty() || it.value.isFormula())
                fail(QStringLiteral("a field item needs \"field\": \"TABLE.FIELD\""));
            break;
        case ItemKind::Formula:
            it.value.formula = o.value(u"formula").toString();
            if (!it.value.isFormula())
                fail(QStringLiteral("a formula item needs \"formula\": \"{@name}\""));
            break;
        case ItemKind::Special: {
            static const std::pair<const char*, SpecialKind> specials[] = {
                {"pageNumber", SpecialKind::PageNumber}, {"pageCount", SpecialKind::PageCount},
                {"pageNofM", SpecialKind::PageNofM},     {"printDate", SpecialKind::PrintDate},
                {"printTime", SpecialKind::PrintTime},
            };
            const QString s = o.value(u"special").toString();
            bool ok = false;
            for (const auto& [name, kind] : specials)
                if (s == QLatin1String(name)) {
                    it.special = kind;
                    ok = true;
                }
            if (!ok)
                fail(QStringLiteral("unknown special field \"%1\"").arg(s));
            it.text = o.value(u"text").toString(); // "Page %1 of %2" style wording
            it.stringId = o.value(u"stringId").toInt();
            break;
        }
        case ItemKind::Aggregate: {
            const QString fn = o.value(u"fn").toString();
            if (fn == u"sum")
                it.aggregate = AggregateFn::Sum;
            else if (fn == u"count")
                it.aggregate = AggregateFn::Count;
            else if (fn == u"min")
                it.aggregate = AggregateFn::Min;
            else if (fn == u"max")
                it.aggregate = AggregateFn::Max;
            else
                fail(QStringLiteral("unknown aggregate \"%1\"").arg(fn));
            // "expr" wins when both keys are there. It is kept as expression text, while "of" is
            // split into table and field or taken as a formula reference.
            if (o.contains(u"expr"))
                it.value.expression = o.value(u"expr").toString();
            else
                it.value = ValueRef::parse(o.value(u"of").toString());
            // Only count may come without a value; sum, min and max would have nothing to work on.
            if (it.value.isEmpty() && it.aggregate != AggregateFn::Count)
                fail(QStringLiteral("an aggregate needs \"of\" or \"expr\""));
            it.over = o.value(u"over").toString(QStringLiteral("report"));
            if (it.over != u"report" && it.over != u"GH1" && it.over != u"GH2")
                fail(QStringLiteral("an aggregate is over \"GH1\", \"GH2\" or \"report\""));
            break;
        }
        case ItemKind::Line:
        case ItemKind::Box: break;
        }
        return it;
    }

    // A missing or null band returns before present is set, which is how it differs from an empty
    // object: {} gives a present band of height 0 with no items.
    BandSpec band(const QJsonValue& v, const FontSpec& baseFont, const std::vector<TableSpec>& tables) const
    {
        BandSpec b;
        if (v.isUndefined() || v.isNull())
            return b;
        if (!v.isObject())
            fail(QStringLiteral("a band must be an object"));
        const QJsonObject o = v.toObject();
        b.present = true;
        b.height = length(o.value(u"height"));
        b.suppressIf = o.value(u"suppressIf").toString();
        b.newPageBefore = condition(o.value(u"newPageBefore"));
        b.newPageAfter = condition(o.value(u"newPageAfter"));
        // Fonts inherit downwards: template font, band font, item font. A child band starts from
        // the font of the band around it.
        const FontSpec f = font(o.value(u"font"), baseFont);
        for (const QJsonValue& iv : o.value(u"items").toArray()) {
            if (!iv.isObject())
                fail(QStringLiteral("an item must be an object"));
            b.items.push_back(item(iv.toObject(), f));
        }
        if (o.contains(u"child")) {
            const QJsonObject c = o.value(u"child").toObject();
            const QJsonValue t = c.value(u"table");
            // Positions count from 1, and 0 means not found. With tables ORDERS and LINES, the
            // child table "lines" gives 2, the same as the number 2. readTables refuses names that
            // differ only in case, so at most one matches.
            int pos = 0;
            if (t.isDouble())
                pos = t.toInt();
            else
                for (size_t i = 0; i < tables.size(); ++i)
                    if (tables[i].name.compare(t.toString(), Qt::CaseInsensitive) == 0)
                        pos = int(i) + 1;
            // The range is tested first so that the index pos - 1 is valid. A child without a
            // table ends here too, as its empty name matches no table and pos stays 0.
            if (pos < 1 || pos > int(tables.size()) || tables[size_t(pos) - 1].join != JoinKind::Child)
                fail(QStringLiteral("a child band must name a table joined as \"child\""));
            b.childTable = pos;
            // The recursion lets a child band hold a child of its own, checked against the same
            // table list.
            b.child.push_back(band(c, f, tables));
        }
        return b;
    }
};

} // namespace

// Splits "ORDERS.NAME" into table ORDERS and field NAME; text without a dot is a field alone, with
// the table left empty. Text starting with {@ is kept whole as a formula before the dot is looked
// for, since a formula name may hold one. Blank text gives an empty reference, which the callers
// test for.
ValueRef ValueRef::parse(const QString& text)
{
    ValueRef r;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return r;
    if (t.startsWith(u"{@")) {
        r.formula = t;
        return r;
    }
    // A dot separates table and field; neither holds one ("F(0)" and "GROUP" are fields).
    const qsizetype dot = t.indexOf(u'.');
    if (dot > 0) {
        r.table = t.left(dot);
        r.field = t.mid(dot + 1);
    } else {
        r.field = t;
    }
    return r;
}

// Returns the first form that is set: formula, expression, numbers, then names. The numbers count
// only once fieldNo is above 0; parse() does not set them.
QString ValueRef::describe() const
{
    if (!formula.isEmpty())
        return formula;
    if (!expression.isEmpty())
        return expression;
    if (fieldNo > 0)
        return QStringLiteral("table %1 field %2").arg(tableNo).arg(fieldNo);
    return table.isEmpty() ? field : table + u'.' + field;
}

// Returns a position from 1, or -1, unlike tableIndex(), which counts from 0. The name is matched
// exactly, case and braces included, and with duplicates the first wins.
int Template::findFormula(const QString& name) const
{
    for (size_t i = 0; i < formulas.size(); ++i)
        if (formulas[i].name == name)
            return int(i) + 1;
    return -1;
}

// The pointer goes into the groups vector, so adding or reordering groups makes it stale.
GroupSpec* Template::group(const QString& area)
{
    for (GroupSpec& g : groups)
        if (g.area == area)
            return &g;
    return nullptr;
}

// The other overload changes nothing itself, so casting const away here modifies no const object,
// and the result is const again.
const GroupSpec* Template::group(const QString& area) const
{
    return const_cast<Template*>(this)->group(area);
}

// Counts from 0 and ignores case, so ORDERS and Orders are the same table; -1 when there is none.
int Template::tableIndex(const QString& name) const
{
    for (size_t i = 0; i < tables.size(); ++i)
        if (tables[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

namespace {

// The document itself: JSON, an object, and of our format.
QJsonObject readDocument(const Reader& rd, const QByteArray& json)
{
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &err);
    if (err.error != QJsonParseError::NoError)
        rd.fail(QStringLiteral("not a valid document (%1 at offset %2)").arg(err.errorString()).arg(err.offset));
    if (!doc.isObject())
        rd.fail(QStringLiteral("not a valid document"));
    const QJsonObject root = doc.object();
    if (root.value(u"format").toString() != QLatin1String(kTemplateFormat))
        rd.fail(QStringLiteral("not a report template (format is not \"%1\")").arg(QLatin1String(kTemplateFormat)));
    return root;
}

void readVersion(const Reader& rd, const QJsonObject& root, Template& t)
{
    // "version" is "major.minor" or a number; a newer minor version only adds what may be ignored.
    const QJsonValue ver = root.value(u"version");
    // Both spellings go through text: the number 1 gives "1" and the string "1.4" stays "1.4", and
    // the part before the dot is 1 either way. A value of another type gives empty text, which
    // fails as no version.
    const QString verText = ver.isDouble() ? QString::number(ver.toDouble()) : ver.toString();
    bool ok = false;
    t.version = verText.section(u'.', 0, 0).toInt(&ok);
    if (!ok || t.version < 1)
        rd.fail(QStringLiteral("no valid format version"));
    if (t.version > kTemplateMajorVersion)
        rd.fail(
            QStringLiteral("format version %1 is newer than this program reads (%2)").arg(verText).arg(kTemplateMajorVersion));
}

// The units every length of the template is given in.
void readUnits(Reader& rd, const QJsonObject& root)
{
    // One point is 1/72 inch and 25.4 mm make an inch, hence the factors. Points are the default.
    const QString units = root.value(u"units").toString(QStringLiteral("pt"));
    if (units == u"pt")
        rd.scale = 1.0;
    else if (units == u"mm")
        rd.scale = 72.0 / 25.4;
    else if (units == u"in")
        rd.scale = 72.0;
    else
        rd.fail(QStringLiteral("unknown units \"%1\"").arg(units));
}

// The paper, orientation, margins and label columns.
void readPage(const Reader& rd, const QJsonObject& root, Template& t)
{
    // A missing "page" reads as an empty object, so the defaults apply: 36 point margins, and the
    // paper and orientation a new Template starts with.
    const QJsonObject page = root.value(u"page").toObject();
    const QJsonValue paper = page.value(u"paper");
    if (paper.isObject()) {
        const QSizeF sz(rd.length(paper.toObject().value(u"width")), rd.length(paper.toObject().value(u"height")));
        if (sz.width() <= 0 || sz.height() <= 0)
            rd.fail(QStringLiteral("a custom paper needs a width and a height"));
        // The size has already been converted, hence Point. ExactMatch keeps Qt from swapping in a
        // standard size that is merely close.
        t.page.paper = QPageSize(sz, QPageSize::Point, QStringLiteral("Custom"), QPageSize::ExactMatch);
    } else if (paper.isString()) {
        static const std::pair<const char*, QPageSize::PageSizeId> sizes[] = {
            {"Letter", QPageSize::Letter},   {"Legal", QPageSize::Legal}, {"A4", QPageSize::A4},
            {"A5", QPageSize::A5},           {"A3", QPageSize::A3},       {"Executive", QPageSize::Executive},
            {"Tabloid", QPageSize::Tabloid},
        };
        bool found = false;
        for (const auto& [name, id] : sizes)
            if (paper.toString().compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
                t.page.paper = QPageSize(id);
                found = true;
            }
        if (!found)
            rd.fail(QStringLiteral("unknown paper \"%1\"").arg(paper.toString()));
    }
    const QString orient = page.value(u"orientation").toString(QStringLiteral("portrait"));
    if (orient == u"landscape")
        t.page.orientation = QPageLayout::Landscape;
    else if (orient != u"portrait")
        rd.fail(QStringLiteral("unknown orientation \"%1\"").arg(orient));
    const QJsonObject m = page.value(u"margins").toObject();
    // The 36 is half an inch in points and applies to each side on its own, whatever the
    // template's units.
    t.page.margins = QMarginsF(rd.length(m.value(u"left"), 36), rd.length(m.value(u"top"), 36), rd.length(m.value(u"right"), 36),
                               rd.length(m.value(u"bottom"), 36));
    const QJsonObject cols = page.value(u"columns").toObject();
    // With this object missing or empty the column settings stay as they are. Otherwise a missing
    // count means 1, and 0 or 21 is refused.
    if (!cols.isEmpty()) {
        t.page.columns.count = cols.value(u"count").toInt(1);
        if (t.page.columns.count < 1 || t.page.columns.count > 20)
            rd.fail(QStringLiteral("columns.count must be 1 to 20"));
        t.page.columns.width = rd.length(cols.value(u"width"));
        t.page.columns.gap = rd.length(cols.value(u"gap"));
        t.page.columns.rowGap = rd.length(cols.value(u"rowGap"));
        const QString order = cols.value(u"order").toString(QStringLiteral("down"));
        if (order == u"across")
            t.page.columns.acrossFirst = true;
        else if (order != u"down")
            rd.fail(QStringLiteral("columns.order is \"across\" or \"down\""));
    }
}

// Table order has meaning: the first is the driving table, and child bands address tables by their
// position in this list. A missing list leaves no tables.
void readTables(const Reader& rd, const QJsonObject& root, Template& t)
{
    for (const QJsonValue& tv : root.value(u"tables").toArray()) {
        const QJsonObject o = tv.toObject();
        TableSpec ts;
        ts.name = o.value(u"name").toString();
        if (ts.name.isEmpty())
            rd.fail(QStringLiteral("a table without a name"));
        const QString join = o.value(u"join").toString();
        // The first table may leave "join" out or say "driving"; each later one must name its
        // kind.
        if (t.tables.empty()) {
            if (!join.isEmpty() && join != u"driving")
                rd.fail(QStringLiteral("table 1 drives the details and joins nothing"));
            ts.join = JoinKind::Driving;
        } else if (join == u"lookup") {
            ts.join = JoinKind::Lookup;
        } else if (join == u"single") {
            ts.join = JoinKind::Single;
        } else if (join == u"child") {
            ts.join = JoinKind::Child;
        } else {
            rd.fail(QStringLiteral("table %1 needs \"join\": \"lookup\", \"single\" or \"child\"").arg(ts.name));
        }
        for (const QJsonValue& kv : o.value(u"on").toArray()) {
            const QJsonArray pair = kv.toArray();
            if (pair.size() != 2)
                rd.fail(QStringLiteral("a key of table %1 is a pair [\"TABLE.FIELD\", \"FIELD\"]").arg(ts.name));
            ts.on.push_back({pair.at(0).toString(), pair.at(1).toString()});
        }
        // A single table may come without keys; lookup and child tables may not.
        if ((ts.join == JoinKind::Lookup || ts.join == JoinKind::Child) && ts.on.empty())
            rd.fail(QStringLiteral("table %1 needs key fields in \"on\"").arg(ts.name));
        // Tested before push_back, or the table would find itself. The test ignores case, on which
        // band() relies when it looks up a child table by name.
        if (t.tableIndex(ts.name) >= 0)
            rd.fail(QStringLiteral("table %1 is named twice").arg(ts.name));
        t.tables.push_back(ts);
    }
}

// Formulas, in declaration order (callers address them by position).
void readFormulas(const Reader& rd, const QJsonObject& root, Template& t)
{
    for (const QJsonValue& fv : root.value(u"formulas").toArray()) {
        const QJsonObject o = fv.toObject();
        FormulaSpec f{o.value(u"name").toString(), o.value(u"expr").toString()};
        // The braces stay part of the stored name. findFormula() compares the whole text, so
        // "{@Total}" is found and "Total" is not.
        if (!f.name.startsWith(u"{@") || !f.name.endsWith(u'}'))
            rd.fail(QStringLiteral("a formula name has the form {@name}: \"%1\"").arg(f.name));
        if (f.expression.trimmed().isEmpty())
            rd.fail(QStringLiteral("formula %1 has no expression").arg(f.name));
        t.formulas.push_back(f);
    }
}

void readSort(const Reader& rd, const QJsonObject& root, Template& t)
{
    for (const QJsonValue& sv : root.value(u"sort").toArray()) {
        const QJsonObject o = sv.toObject();
        SortSpec s{ValueRef::parse(o.value(u"by").toString()), o.value(u"dir").toString() == u"desc"};
        if (s.by.isEmpty())
            rd.fail(QStringLiteral("a sort field without \"by\""));
        t.sort.push_back(s);
    }
}

// Two area names are allowed and repeats are refused, so at most two groups result. The tables
// must have been read already, because the header and footer bands check their child tables
// against them.
void readGroups(const Reader& rd, const QJsonObject& root, const FontSpec& baseFont, Template& t)
{
    for (const QJsonValue& gv : root.value(u"groups").toArray()) {
        const QJsonObject o = gv.toObject();
        GroupSpec g;
        g.area = o.value(u"area").toString();
        if (g.area != u"GH1" && g.area != u"GH2")
            rd.fail(QStringLiteral("group areas are \"GH1\" and \"GH2\""));
        if (t.group(g.area))
            rd.fail(QStringLiteral("group area %1 is given twice").arg(g.area));
        g.by = ValueRef::parse(o.value(u"by").toString());
        if (g.by.isEmpty())
            rd.fail(QStringLiteral("group %1 needs a condition in \"by\"").arg(g.area));
        const QString order = o.value(u"order").toString(QStringLiteral("asc"));
        g.order = order == u"desc" ? SortOrder::Descending : order == u"original" ? SortOrder::Original : SortOrder::Ascending;
        g.newPage = rd.condition(o.value(u"newPage"));
        g.repeatHeader = o.value(u"repeatHeader").toBool();
        g.header = rd.band(o.value(u"header"), baseFont, t.tables);
        g.footer = rd.band(o.value(u"footer"), baseFont, t.tables);
        t.groups.push_back(g);
    }
    // Puts GH1 at index 0 and GH2 at index 1 when they were written the other way round. A lone
    // GH2 would break that order, so it is refused next.
    if (t.groups.size() == 2 && t.groups[0].area != u"GH1")
        std::swap(t.groups[0], t.groups[1]);
    if (t.groups.size() == 1 && t.groups[0].area != u"GH1")
        rd.fail(QStringLiteral("a template with one group names it GH1"));
}

// Each band is optional: a missing one, or a missing "bands" object, gives a BandSpec that is not
// marked present.
void readBands(const Reader& rd, const QJsonObject& root, const FontSpec& baseFont, Template& t)
{
    const QJsonObject bands = root.value(u"bands").toObject();
    t.reportHeader = rd.band(bands.value(u"reportHeader"), baseFont, t.tables);
    t.pageHeader = rd.band(bands.value(u"pageHeader"), baseFont, t.tables);
    t.details = rd.band(bands.value(u"details"), baseFont, t.tables);
    t.pageFooter = rd.band(bands.value(u"pageFooter"), baseFont, t.tables);
    t.reportFooter = rd.band(bands.value(u"reportFooter"), baseFont, t.tables);
}

} // namespace

Template ParseTemplate(const QByteArray& json, const QString& path)
{
    Reader rd;
    rd.where = path.isEmpty() ? QStringLiteral("(text)") : path;
    const QJsonObject root = readDocument(rd, json);

    Template t;
    t.path = path;
    readVersion(rd, root, t);
    t.name = root.value(u"name").toString();
    readUnits(rd, root);
    readPage(rd, root, t);
    readTables(rd, root, t);
    readFormulas(rd, root, t);
    readSort(rd, root, t);
    // The template's font, laid over the FontSpec defaults, is the base from which group bands and
    // page bands start.
    const FontSpec baseFont = rd.font(root.value(u"font"), FontSpec{});
    readGroups(rd, root, baseFont, t);
    readBands(rd, root, baseFont, t);
    return t;
}

Template LoadTemplate(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Report template %1 cannot be read: %2").arg(path, f.errorString()));
    // An empty file opens without error and is then refused by ParseTemplate as not a valid
    // document.
    return ParseTemplate(f.readAll(), path);
}

} // namespace ks::report
