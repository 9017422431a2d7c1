#include "reports/CustomLayoutModel.h"

#include "data/DatabaseGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"

#include <QRegularExpression>
#include <algorithm>

namespace ks {

namespace {

// A stored field name of a new column holds the number 0: no field.
QString StoredField(const db::Variant& v)
{
    const QString f = v.nzString().trimmed();
    return f == QLatin1String("0") ? QString() : f;
}

} // namespace

// Replaces whatever the line held. The line index is not checked here, so it must be 0 to 2.
void CustomLayoutModel::setBlankLine(int line)
{
    lines_[size_t(line)] = std::vector<LayoutColumn>(kBlankLineColumns);
    if (line == 0) {
        headings_.assign(kBlankLineColumns, LayoutHeading{});
        numbers_.assign(kBlankLineColumns, 0);
    }
}

void CustomLayoutModel::insertColumn(int line, int at)
{
    // The line must exist before cols() dereferences it. A line without columns therefore ends
    // with six: the five blank ones and the inserted one.
    if (!hasLine(line))
        setBlankLine(line);
    std::vector<LayoutColumn>& c = cols(line);
    // Clamped only now, against the count after the line was made; a position past the end
    // appends.
    at = std::clamp(at, 0, int(c.size()));
    c.insert(c.begin() + at, LayoutColumn{});
    if (line == 0) {
        // The headings and numbers always match line 1 column for column.
        headings_.insert(headings_.begin() + at, LayoutHeading{});
        numbers_.insert(numbers_.begin() + at, 0);
    }
}

void CustomLayoutModel::deleteColumn(int line, int c)
{
    if (c < 0 || c >= columnCount(line))
        return;
    if (columnCount(line) == 1) {
        // The line is reset instead of left as an empty list, so hasLine answers false and the
        // next insert starts again with five blank columns.
        lines_[size_t(line)].reset();
        if (line == 0) {
            headings_.clear();
            numbers_.clear();
        }
        return;
    }
    cols(line).erase(cols(line).begin() + c);
    if (line == 0) {
        headings_.erase(headings_.begin() + c);
        numbers_.erase(numbers_.begin() + c);
    }
}

void CustomLayoutModel::placeField(int line, int c, const QString& abbr, int size, const QString& field)
{
    if (c < 0 || c >= columnCount(line))
        return;
    LayoutColumn& col = cols(line)[size_t(c)];
    col.abbr = abbr;
    col.width = size;
    col.field = field;
}

bool CustomLayoutModel::setWidth(int line, int c, const QString& typed)
{
    static const QRegularExpression whole(QStringLiteral("^\\d{1,3}$"));
    const QString t = typed.trimmed();
    // The pattern limits the text to three digits, so toInt cannot overflow. 256 matches it but
    // fails the byte limit, and 007 is taken as 7.
    if (c < 0 || c >= columnCount(line) || !whole.match(t).hasMatch() || t.toInt() > kLayoutMaxByte)
        return false;
    cols(line)[size_t(c)].width = t.toInt();
    return true;
}

void CustomLayoutModel::setHeading(int c, const QString& text)
{
    if (c >= 0 && c < int(headings_.size()))
        headings_[size_t(c)].text = text;
}

bool CustomLayoutModel::toggleJustified(int c)
{
    if (c < 0 || c >= columnCount(0))
        return false;
    cols(0)[size_t(c)].rightJustified = !cols(0)[size_t(c)].rightJustified;
    return true;
}

int CustomLayoutModel::lineTotal(int line) const
{
    int sum = 0;
    // Widths of 20, 10 and 0 total 21 + 11 = 32; the space after the last column counts too.
    for (int c = 0; c < columnCount(line); ++c)
        if (column(line, c).width > 0)
            sum += column(line, c).width + 1;
    return sum;
}

bool CustomLayoutModel::sortInFirstFreeSlot(int c)
{
    for (int s = 0; s < kLayoutSortSlots; ++s) {
        // An empty abbreviation means free, so a slot given to a blank column is still offered
        // next time.
        if (slots_[size_t(s)].isEmpty()) {
            sortInSlot(s, c);
            return true;
        }
    }
    return false;
}

// Moves position S+1 to column C in three steps: take it from its present holders, empty the slot,
// then enter the new column. The number goes over the column that was chosen, but the sort
// position goes to the first column with the same abbreviation. With abbreviations A, B, A,
// putting column 2 into slot 0 shows 1 over column 2 and gives heading 0 the position 1.
void CustomLayoutModel::sortInSlot(int s, int c)
{
    if (s < 0 || s >= kLayoutSortSlots || c < 0 || c >= columnCount(0))
        return;
    const int p = s + 1;
    const auto firstWithAbbr = [this](const QString& abbr) {
        for (int e = 0; e < columnCount(0); ++e)
            if (column(0, e).abbr == abbr)
                return e;
        return -1;
    };
    // The position leaves whichever column showed it or sorted by it, also where the slot looks
    // free: emptied by a return to the window, or taken by a blank column.
    for (int& n : numbers_)
        if (n == p)
            n = 0;
    for (LayoutHeading& h : headings_)
        if (h.sortPosition == p)
            h.sortPosition = 0;
    // The field named in the slot may show another number by now, so its first column is cleared
    // by abbreviation as well.
    if (!slots_[size_t(s)].isEmpty()) {
        const int e = firstWithAbbr(slots_[size_t(s)]);
        if (e >= 0) {
            numbers_[size_t(e)] = 0;
            headings_[size_t(e)].sortPosition = 0;
        }
        slots_[size_t(s)].clear();
    }
    const QString a = column(0, c).abbr;
    slots_[size_t(s)] = a;
    numbers_[size_t(c)] = p;
    // A field standing twice on line 1 sorts by its first column.
    const int e = firstWithAbbr(a);
    if (e >= 0)
        headings_[size_t(e)].sortPosition = p;
}

void CustomLayoutModel::clearSort()
{
    std::fill(numbers_.begin(), numbers_.end(), 0);
    for (LayoutHeading& h : headings_)
        h.sortPosition = 0;
    slots_ = {};
}

QStringList CustomLayoutModel::sortFields() const
{
    // As saved: the heading rows stop at the first column without a field.
    std::vector<std::pair<int, QString>> sorted;
    // Reads the heading positions, not the numbers shown, because the positions are what save
    // writes.
    for (int e = 0; e < columnCount(0) && !column(0, e).field.isEmpty(); ++e)
        if (headings_[size_t(e)].sortPosition > 0)
            sorted.emplace_back(headings_[size_t(e)].sortPosition, column(0, e).field);
    // A stable sort, so columns that share a position keep their order from left to right.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList out;
    for (const auto& s : sorted)
        out << s.second;
    return out;
}

CustomLayout CustomLayoutModel::value() const
{
    CustomLayout v;
    for (int line = 0; line < 3; ++line)
        if (hasLine(line))
            v.lines[size_t(line)] = *lines_[size_t(line)];
    v.headings = headings_;
    v.hasLine2 = hasLine(1);
    v.hasLine3 = hasLine(2);
    return v;
}

// Checks in a fixed order and reports the first problem found: total width, blank columns, then
// text lengths. A total equal to MAXWIDTH still passes.
LayoutSaveCheck CustomLayoutModel::checkSave(int maxWidth, const QString& title) const
{
    // A line without columns totals 0.
    for (int line = 0; line < 3; ++line)
        if (lineTotal(line) > maxWidth)
            return {LayoutSaveCheck::TooWide, line + 1, {}, 0};
    for (int line = 0; line < 3; ++line) {
        bool seenWidth = false;
        // Walks from the right, so blank columns at the end are accepted and one before a used
        // column is refused. Widths 20, 10, 0 pass; 20, 0, 10 fail, since save would stop at the 0
        // and lose the 10.
        for (int c = columnCount(line) - 1; c >= 0; --c) {
            if (column(line, c).width > 0)
                seenWidth = true;
            else if (seenWidth)
                return {LayoutSaveCheck::BlankColumn, line + 1, {}, 0};
        }
    }
    const auto tooLong = [](const QString& text, int limit) { return LayoutSaveCheck{LayoutSaveCheck::TooLong, 0, text, limit}; };
    if (title.size() > kLayoutMaxTitle)
        return tooLong(title, kLayoutMaxTitle);
    for (const LayoutHeading& h : headings_)
        if (h.text.size() > kLayoutMaxHeading)
            return tooLong(h.text, kLayoutMaxHeading);
    for (int line = 0; line < 3; ++line) {
        for (int c = 0; c < columnCount(line); ++c) {
            if (column(line, c).field.size() > kLayoutMaxField)
                return tooLong(column(line, c).field, kLayoutMaxField);
            if (column(line, c).abbr.size() > kLayoutMaxAbbr)
                return tooLong(column(line, c).abbr, kLayoutMaxAbbr);
        }
    }
    return {};
}

CustomLayoutModel CustomLayoutModel::load(qint32 layoutId, Loaded* how)
{
    CustomLayoutModel m;
    const auto said = [how](Loaded l) {
        if (how)
            *how = l;
    };
    if (CountOf(LayoutValues(layoutId, QString())) == 0) {
        m.setBlankLine(0);
        said(Loaded::NeverSaved);
        return m;
    }
    const int n = int(CountOf(LayoutValues(layoutId, QStringLiteral(" AND LINE=1"))));
    if (n == 0) {
        said(Loaded::NoLineOne);
        return m;
    }
    m.lines_[0] = std::vector<LayoutColumn>(size_t(n));
    m.headings_.assign(size_t(n), LayoutHeading{});
    m.numbers_.assign(size_t(n), 0);
    for (int line = 1; line < 3; ++line) {
        const int count = int(CountOf(LayoutValues(layoutId, QStringLiteral(" AND LINE=%1").arg(line + 1))));
        if (count > 0)
            m.lines_[size_t(line)] = std::vector<LayoutColumn>(size_t(count));
    }
    db::Recordset cells = LayoutValues(layoutId, QStringLiteral(" order by Line, Sequence"));
    for (; !cells.Eof(); cells.MoveNext()) {
        const int line = int(cells.Value(QStringLiteral("Line")).nzLong());
        const int seq = int(cells.Value(QStringLiteral("Sequence")).nzLong());
        const int size = int(cells.Value(QStringLiteral("FieldSize")).nzLong());
        if (line == 0) {
            // A sort position is kept whether or not the column has a heading.
            if (seq < n)
                m.headings_[size_t(seq)] = {cells.Value(QStringLiteral("FieldName")).nzString(), size};
            continue;
        }
        // The stored line is a byte, and line 0 is the headings' above.
        if (line > 3 || seq >= m.columnCount(line - 1))
            continue;
        LayoutColumn& c = m.cols(line - 1)[size_t(seq)];
        c.abbr = cells.Value(QStringLiteral("Abbr")).nzString();
        c.width = size;
        c.field = StoredField(cells.Value(QStringLiteral("FieldName")));
        c.rightJustified = line == 1 && cells.Value(QStringLiteral("RJustified")).nzBool();
    }
    cells.Close();
    // The numbers over line 1 follow the stored sort rows by field; the slots by position.
    db::Recordset sorts = LayoutValues(layoutId, QStringLiteral(" AND LINE=0 and FIELDSIZE>0 ORDER BY FIELDSIZE"));
    for (; !sorts.Eof(); sorts.MoveNext()) {
        const QString field = sorts.Value(QStringLiteral("Abbr")).nzString();
        const int p = int(sorts.Value(QStringLiteral("FieldSize")).nzLong());
        // The number goes over each column that shows the field, not just the first. Rows come in
        // ascending position, so a field stored twice ends with the higher number.
        for (int c = 0; c < n; ++c)
            if (!field.isEmpty() && m.column(0, c).field.compare(field, Qt::CaseInsensitive) == 0)
                m.numbers_[size_t(c)] = p;
    }
    sorts.Close();
    for (int c = 0; c < n; ++c) {
        const int p = m.headings_[size_t(c)].sortPosition;
        // Positions index the slots from 1. One above 3 keeps its heading position and number but
        // gets no slot.
        if (p >= 1 && p <= kLayoutSortSlots)
            m.slots_[size_t(p - 1)] = m.column(0, c).abbr;
    }
    said(Loaded::Columns);
    return m;
}

// The layout's own row must already exist in CUSTOMLAYOUT, because it is updated here and not
// inserted.
void CustomLayoutModel::save(qint32 layoutId, const QString& title, bool portrait) const
{
    const db::Variant id = db::Variant::fromLong(layoutId);
    db::Transaction transaction(gDb);
    gDb.Execute(QStringLiteral("UPDATE CUSTOMLAYOUT SET Title=?, Portrait=? WHERE ID=?"), db::dbFailOnError,
                db::Params{db::Variant(title), db::Variant(portrait), id});
    // The old rows go first; otherwise columns that the layout no longer has would remain beside
    // the new ones.
    gDb.Execute(QStringLiteral("DELETE FROM CUSTOMLAYOUTVALUES WHERE LAYOUTID=?"), db::dbFailOnError, db::Params{id});
    const QString insert = QStringLiteral("INSERT INTO CUSTOMLAYOUTVALUES (LayoutID, Line, Sequence, FieldName, FieldSize, "
                                          "Abbr, RJustified) VALUES (?, ?, ?, ?, ?, ?, ?)");
    const auto row = [&](int line, int seq, const QString& name, int size, const QString& abbr, bool right) {
        gDb.Execute(insert, db::dbFailOnError,
                    db::Params{id, db::Variant::fromByte(line), db::Variant::fromByte(seq), db::Variant(name),
                               db::Variant::fromByte(size), db::Variant(abbr), db::Variant(right)});
    };
    for (int e = 0; e < columnCount(0) && !column(0, e).field.isEmpty(); ++e)
        row(0, e, headings_[size_t(e)].text, headings_[size_t(e)].sortPosition, column(0, e).field, false);
    for (int line = 0; line < 3; ++line) {
        // Stored lines count from 1, since 0 is taken by the headings. Stopping at the first width
        // of 0 keeps the sequences without gaps, which the sizing by row count in load relies on.
        for (int c = 0; c < columnCount(line) && column(line, c).width > 0; ++c) {
            const LayoutColumn& col = column(line, c);
            row(line + 1, c, col.field, col.width, col.abbr, line == 0 && col.rightJustified);
        }
    }
    transaction.commit();
}

void DeleteCustomLayout(qint32 layoutId)
{
    const db::Params id{db::Variant::fromLong(layoutId)};
    // Both deletes stand or fall together, so no value rows are left behind for a layout that is
    // gone.
    db::Transaction transaction(gDb);
    gDb.Execute(QStringLiteral("DELETE FROM CUSTOMLAYOUT WHERE ID=?"), db::dbFailOnError, id);
    gDb.Execute(QStringLiteral("DELETE FROM CUSTOMLAYOUTVALUES WHERE LAYOUTID=?"), db::dbFailOnError, id);
    transaction.commit();
}

} // namespace ks
