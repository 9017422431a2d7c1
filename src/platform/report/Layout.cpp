/*
 * Places a report's bands on pages, working in points from the paper's top left. Layouter first
 * compiles the template into query columns, then runs the query, works out the group ranges and
 * walks the rows from top to bottom. It either builds every page in one pass, or first measures
 * where pages break and later places single pages again from a remembered state. Both ways go
 * through the same placing code, so a height or a break that differed between them would make a
 * page disagree with its mark. LazyPages keeps a measured Layouter alive behind the model that is
 * returned.
 */
#include "platform/report/Layout.h"

#include "platform/ml/StringTables.h"
#include "platform/report/Fonts.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportQuery.h"
#include "platform/report/ValueFormat.h"
#include "platform/sys/Clock.h"

#include <algorithm>

namespace ks::report {

// A valid PAPER wins over the template's own. The margins are zero here because Layouter takes the
// template's margins off the full sheet itself.
QPageLayout TemplatePageLayout(const Template& tpl, const QPageSize& paper)
{
    QPageLayout layout(paper.isValid() ? paper : tpl.page.paper, tpl.page.orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    return layout;
}

namespace {

// The text of string id ID in the program's language; FALLBACK without an id or a text for it.
QString LocalTextOr(int id, const QString& fallback)
{
    if (id <= 0)
        return fallback;
    const QString local = ml::StringTables::instance().text(id);
    return local.isEmpty() ? fallback : local;
}

// A band's items with the query columns they read.
struct CItem {
    const ItemSpec* spec = nullptr;
    // Column of the query, or -1 for none; an aggregate with -1 counts rows.
    int value = -1;
    // Column of the print condition; -1 means the item is not conditional.
    int condition = -1;
    QString text;                           // static texts, resolved once
    QString prefix;                         // a value's prefix in the program's language, resolved once
    const QFontMetricsF* metrics = nullptr; // of a textual item's font, looked up once
};

// A band of the template with its expressions replaced by query columns. It points into the
// template, which must outlive it.
struct CBand {
    const BandSpec* spec = nullptr;
    int child = 0; // child table position for a child band, else 0
    // Columns of the conditions, -1 where the template gives no expression.
    int suppress = -1, before = -1, after = -1;
    std::vector<CItem> items;
    // Holds one band at most; a vector because the type cannot contain itself directly.
    std::vector<CBand> childBand;
    bool present() const { return spec && spec->present; }
};

// A group level; its place in the list plus one is the level number used in the placing code.
struct CGroup {
    const GroupSpec* spec = nullptr;
    int key = -1;
    int newPage = -1; // column of the condition, or -1 when constant
    CBand header, footer;
};

// A band ready to be put on a page. Its items are relative to the band's top left corner, and the
// height may exceed the template's when a text has grown.
struct Built {
    std::vector<PlacedItem> items;
    double height = 0;
};

// What the placing depends on at the start of one row: from it the pages that begin while that
// row is placed can be laid out again, alike to the pages of one pass over every row.
struct Mark {
    int row = -1;  // the row about to be placed (the row count for the report footer); -1: the start
    int page = -1; // the page being filled then
    double y = 0, colTop = 0, rowHeight = 0;
    int col = 0, cell = 0, lastRow = -1;
    bool bodyOnPage = false, breakPending = false;
    std::vector<int> groupRow;
};

// Holds the compiled bands, the query and the running position on the page. Compiling appends to
// the group list, so run or measure is called once per object; layOut needs a finished measure,
// and may then be called for any page in any order.
class Layouter {
public:
    Layouter(const Template& tpl, RowSource& source, const QPageLayout& page) : tpl_(tpl), q_(tpl, source), layout_(page)
    {
        model_.layout = page;
        model_.printedAt = sys::ProgramNow();
        const QSizeF paper = page.fullRect(QPageLayout::Point).size();
        const QMarginsF m = tpl.page.margins;
        left_ = m.left();
        right_ = paper.width() - m.right();
        top_ = m.top();
        bottom_ = paper.height() - m.bottom();
        // Less than 36 points, half an inch, in either direction is refused.
        if (right_ - left_ < 36 || bottom_ - top_ < 36)
            throw ReportError(QStringLiteral("The margins of the report leave no room on the paper"));
        const ColumnSpec& c = tpl.page.columns;
        // A count of zero or less is taken as one column.
        cols_ = std::max(1, c.count);
        across_ = c.acrossFirst && cols_ > 1;
        // Without a width of their own the columns share the room left by the gaps: 540 points,
        // three columns and a gap of 18 give (540 - 36) / 3 = 168 each.
        colW_ = c.width > 0 ? c.width : (right_ - left_ - (cols_ - 1) * c.gap) / cols_;
        if (cols_ == 1 && c.width <= 0)
            colW_ = right_ - left_;
    }

    // Every page in one pass.
    PageModel run()
    {
        prepare(false);
        keepAll_ = true;
        placeFromStart();
        return std::move(model_);
    }

    // The page breaks alone, without the texts of the pages: the model holds as many empty pages
    // as the report has, and each page's mark to lay it out from.
    PageModel measure()
    {
        prepare(true);
        measuring_ = true;
        placeFromStart();
        measuring_ = false;
        PageModel m = std::move(model_);
        // Measuring adds no pages to the model, only one mark for each page begun, so the marks
        // give the page count.
        m.pages.assign(marks_.size(), Page{});
        return m;
    }

    // Page PAGE (from 0) of a measured report, placed again from the row its mark names.
    Page layOut(int page)
    {
        target_ = page;
        out_ = Page{};
        // Throws std::out_of_range for a page the measuring did not find.
        const Mark& m = marks_.at(size_t(page));
        if (m.row < 0) {
            // startPage counts up before it fills, so the first page becomes number 0.
            pageNo_ = -1;
            placeFromStart();
        } else {
            pageNo_ = m.page;
            scratch_ = Page{};
            // The marked row began on an earlier page than the one wanted. What it still puts
            // there goes to the scratch page and is dropped; startPage switches to the kept page
            // when its number comes up.
            cur_ = &scratch_;
            y_ = m.y;
            colTop_ = m.colTop;
            rowHeight_ = m.rowHeight;
            col_ = m.col;
            cell_ = m.cell;
            lastRow_ = m.lastRow;
            bodyOnPage_ = m.bodyOnPage;
            breakPending_ = m.breakPending;
            // Marks are taken between rows, when no headers are being repeated, so this flag needs
            // no place in them.
            repeating_ = false;
            groupRow_ = m.groupRow;
            placeRows(m.row);
        }
        scratch_ = Page{};
        return std::move(out_);
    }

private:
    // TWOPHASES: the printed values are read with the page that prints them (see ReportQuery).
    void prepare(bool twoPhases)
    {
        // The order matters: compiling registers the columns the query must read, and the group
        // ranges compare key values that exist only after the query has run.
        compileAll();
        q_.run(twoPhases);
        model_.rowCount = q_.rowCount();
        computeGroupRanges(q_.rowCount());
    }

    void placeFromStart()
    {
        const int n = q_.rowCount();
        breakPending_ = repeating_ = false;
        groupRow_.assign(groups_.size(), 0);
        // A mark with row -1 goes to the first page, as that page begins before any row is
        // reached.
        mark_ = Mark{};
        mark_.groupRow = groupRow_;
        // Row -1 stands for a report without rows.
        startPage(n > 0 ? 0 : -1, true);
        placeRows(0);
    }

    // Once the page after the one asked for has begun, the rest is not placed.
    bool pastTarget() const { return target_ >= 0 && pageNo_ > target_; }

    // Takes the state before anything of ROW is placed. Each page that begins during that row gets
    // a copy, so several pages begun by one long row share the same mark and are told apart by
    // counting.
    void remember(int row)
    {
        if (!measuring_)
            return;
        mark_.row = row;
        mark_.page = pageNo_;
        mark_.y = y_;
        mark_.colTop = colTop_;
        mark_.rowHeight = rowHeight_;
        mark_.col = col_;
        mark_.cell = cell_;
        mark_.lastRow = lastRow_;
        mark_.bodyOnPage = bodyOnPage_;
        mark_.breakPending = breakPending_;
        mark_.groupRow = groupRow_;
    }

    // Places the rows from FROM on, each with the group headers it opens and the group footers it
    // closes, then the report footer and the last page's foot. FROM may be the row count, in which
    // case only the footer part is left.
    void placeRows(int from)
    {
        const int n = q_.rowCount();
        const int levels = int(groups_.size());
        for (int i = from; i < n && !pastTarget(); ++i) {
            remember(i);
            // The first row opens every group.
            const int ch = i == 0 ? 1 : levelChange(i);
            // A new page for an inner group comes before the outer headers that start with it.
            bool breakHere = false;
            for (int L = ch; L <= levels; ++L)
                breakHere = breakHere || groupNewPage(groups_[size_t(L) - 1], i);
            // Without a body band on the page a break would only leave an empty page behind.
            if (breakHere && bodyOnPage_)
                newPage(i);
            for (int L = ch; L <= levels; ++L) {
                // Set before the header is placed, so that a header repeated later reads the row
                // that opened its group.
                groupRow_[size_t(L) - 1] = i;
                placeBody(groups_[size_t(L) - 1].header, BandKind::GroupHeader, L, i, -1);
            }
            placeBody(details_, BandKind::Details, 0, i, -1);
            // Footers close from the innermost level outwards. With two groups, a next row that
            // changes only level 2 closes level 2 alone; one that changes nothing gives 3 and the
            // loop does not run.
            const int next = i == n - 1 ? 1 : levelChange(i + 1);
            for (int L = levels; L >= next; --L)
                placeBody(groups_[size_t(L) - 1].footer, BandKind::GroupFooter, L, i, -1);
        }
        // The page asked for was completed when its successor began, so the report footer is not
        // needed.
        if (pastTarget())
            return;
        remember(n);
        // The report footer reads the last row, or -1 when there are none.
        placeBody(reportFooter_, BandKind::ReportFooter, 0, n > 0 ? n - 1 : -1, -1);
        finishPage();
    }

    // --- compiling: every value a band reads becomes a column of the query ---

    CBand compile(const BandSpec& b, int child)
    {
        CBand cb;
        cb.spec = &b;
        cb.child = child;
        // An absent band asks for no columns; placing skips it by present().
        if (!b.present)
            return cb;
        if (!b.suppressIf.isEmpty())
            cb.suppress = q_.expression(b.suppressIf, child);
        if (!b.newPageBefore.expression.isEmpty())
            cb.before = q_.expression(b.newPageBefore.expression, child);
        if (!b.newPageAfter.expression.isEmpty())
            cb.after = q_.expression(b.newPageAfter.expression, child);
        for (const ItemSpec& it : b.items) {
            CItem ci;
            // Points into the template's own item list, so that list must not change while the
            // layouter lives.
            ci.spec = &it;
            if (!it.condition.isEmpty())
                ci.condition = q_.expression(it.condition, child);
            // The metrics stay in a cache that never drops an entry, so the pointer remains good.
            if (it.kind != ItemKind::Line && it.kind != ItemKind::Box)
                ci.metrics = &MetricsFor(it.font);
            ci.prefix = LocalTextOr(it.prefixStringId, it.prefix);
            switch (it.kind) {
            case ItemKind::Field:
            case ItemKind::Formula:
                // Only a growing text's words decide where pages break; the rest is read with
                // the page that prints it.
                ci.value = q_.column(it.value, child, it.canGrow ? ReportQuery::Need::Breaks : ReportQuery::Need::Printing);
                break;
            case ItemKind::Aggregate:
                // Aggregates run over the main rows and have no ranges for child rows.
                if (child)
                    throw ReportError(QStringLiteral("A child band cannot hold an aggregate"));
                // Without a value the column stays -1 and the aggregate counts rows, whether or
                // not they hold nulls.
                if (!it.value.isEmpty())
                    ci.value = q_.column(it.value);
                // Checked here so that a misspelt group stops the report before any page is
                // placed.
                if (it.over != u"report" && !tpl_.group(it.over))
                    throw ReportError(QStringLiteral("An aggregate is over %1, which the report lacks").arg(it.over));
                break;
            case ItemKind::Text:
            case ItemKind::Special: ci.text = LocalTextOr(it.stringId, it.text); break;
            default: break;
            }
            cb.items.push_back(ci);
        }
        // Only the first child band is used, and it compiles recursively, so a child may have a
        // child of its own.
        if (b.childTable > 0 && !b.child.empty())
            cb.childBand.push_back(compile(b.child.front(), b.childTable));
        return cb;
    }

    void compileAll()
    {
        reportHeader_ = compile(tpl_.reportHeader, 0);
        pageHeader_ = compile(tpl_.pageHeader, 0);
        details_ = compile(tpl_.details, 0);
        pageFooter_ = compile(tpl_.pageFooter, 0);
        reportFooter_ = compile(tpl_.reportFooter, 0);
        for (const GroupSpec& g : tpl_.groups) {
            CGroup cg;
            cg.spec = &g;
            // The key is read as a column of its own, whether or not a band prints it.
            cg.key = q_.column(g.by);
            if (!g.newPage.expression.isEmpty())
                cg.newPage = q_.expression(g.newPage.expression);
            cg.header = compile(g.header, 0);
            cg.footer = compile(g.footer, 0);
            groups_.push_back(std::move(cg));
        }
        groupRow_.assign(groups_.size(), 0);
    }

    // --- groups ---

    // The outermost group level (from 1) whose key changes at row I (from 1), or one past the
    // innermost when none does; worked out once per row.
    int levelChange(int i) const { return change_[size_t(i)]; }

    // Works out, for each row, the outermost level that changes there and the span of rows its
    // group covers at each level. Headers, footers and aggregates all rely on these tables.
    void computeGroupRanges(int n)
    {
        // One past the innermost level means no change.
        change_.assign(size_t(std::max(n, 1)), int(groups_.size()) + 1);
        for (int i = 1; i < n; ++i)
            for (size_t L = 0; L < groups_.size(); ++L)
                if (!SameKey(q_.value(i, groups_[L].key), q_.value(i - 1, groups_[L].key))) {
                    // The outermost change wins. With the keys A/1, A/2, B/2, row 1 gets 2 and row
                    // 2 gets 1, although its inner key is the same as before.
                    change_[size_t(i)] = int(L) + 1;
                    break;
                }
        start_.assign(groups_.size(), std::vector<int>(size_t(n)));
        end_.assign(groups_.size(), std::vector<int>(size_t(n)));
        for (int i = 0; i < n; ++i) {
            const int ch = i == 0 ? 1 : levelChange(i);
            // A change at an outer level starts the inner groups afresh too. In that example level
            // 1 starts at rows 0, 0, 2 and level 2 at 0, 1, 2. Row 0 counts as a change at level
            // 1, so the row before it is never read.
            for (size_t L = 0; L < groups_.size(); ++L)
                start_[L][size_t(i)] = int(L) + 1 >= ch ? i : start_[L][size_t(i) - 1];
        }
        // Runs backwards because a row takes its end from the row after it. Ends are one past the
        // last row: 2, 2, 3 for level 1 in the same example.
        for (int i = n - 1; i >= 0; --i) {
            const int ch = i == n - 1 ? 1 : levelChange(i + 1);
            for (size_t L = 0; L < groups_.size(); ++L)
                end_[L][size_t(i)] = int(L) + 1 >= ch ? i + 1 : end_[L][size_t(i) + 1];
        }
    }

    bool groupNewPage(const CGroup& g, int row) const
    {
        return g.newPage >= 0 ? IsTrue(q_.value(row, g.newPage)) : g.spec->newPage.constant;
    }

    // --- values ---

    const QVariant& valueOf(const CBand& b, int col, int row, int childRow) const
    {
        // A child band reads by its child row, every other band by its main row; the index not in
        // use is ignored.
        return b.child ? q_.childValue(b.child, childRow, col) : q_.value(row, col);
    }

    bool conditionOf(const CBand& b, int col, bool constant, int row, int childRow) const
    {
        return col >= 0 ? IsTrue(valueOf(b, col, row, childRow)) : constant;
    }

    // Works on the whole span of the group, not up to ROW, so a group header can already print the
    // total of the rows below it.
    QVariant aggregate(const CItem& ci, int row) const
    {
        int from = 0, to = q_.rowCount();
        // Over the whole report the span stays at all rows, as it does when there is no row.
        if (ci.spec->over != u"report" && row >= 0) {
            const size_t L = ci.spec->over == u"GH1" ? 0 : 1;
            if (L < groups_.size()) {
                from = start_[L][size_t(row)];
                to = end_[L][size_t(row)];
            }
        }
        if (ci.value < 0) // a count of rows
            return QVariant(qlonglong(to - from));
        double sum = 0;
        qlonglong count = 0;
        bool integral = true;
        QVariant best;
        for (int r = from; r < to; ++r) {
            const QVariant& v = q_.value(r, ci.value);
            // Nulls take no part in a sum, a count of values, a minimum or a maximum.
            if (v.isNull() || !v.isValid())
                continue;
            ++count;
            // One real among the values makes the whole sum a real: 2 and 3 give a whole 5, while
            // 2 and 3.0 give a real.
            if (v.typeId() == QMetaType::Double)
                integral = false;
            sum += v.toDouble();
            if (ci.spec->aggregate == AggregateFn::Min || ci.spec->aggregate == AggregateFn::Max) {
                if (!best.isValid()) {
                    best = v;
                    continue;
                }
                // Two values compare as numbers only when neither is text; otherwise both compare
                // as text, ignoring case.
                const bool numeric = v.typeId() != QMetaType::QString && best.typeId() != QMetaType::QString;
                const int c = numeric ? (v.toDouble() < best.toDouble()   ? -1
                                         : v.toDouble() > best.toDouble() ? 1
                                                                          : 0)
                                      : v.toString().compare(best.toString(), Qt::CaseInsensitive);
                // Strict comparison keeps the earlier of two equal values.
                if ((ci.spec->aggregate == AggregateFn::Min && c < 0) || (ci.spec->aggregate == AggregateFn::Max && c > 0))
                    best = v;
            }
        }
        switch (ci.spec->aggregate) {
        case AggregateFn::Sum: return integral ? QVariant(qlonglong(sum)) : QVariant(sum);
        case AggregateFn::Count: return QVariant(count);
        // Minimum and maximum of no values are an invalid QVariant, while a sum of none is 0.
        default: return best;
        }
    }

    // --- building a band: its items with texts and sizes, relative to its top left ---

    Built build(const CBand& b, int row, int childRow, double width) const
    {
        Built out;
        // The template's height is the least a band takes; items reaching lower stretch it.
        out.height = b.spec->height;
        for (const CItem& ci : b.items) {
            const ItemSpec& s = *ci.spec;
            // An item left out does not stretch the band either.
            if (ci.condition >= 0 && !IsTrue(valueOf(b, ci.condition, row, childRow)))
                continue;
            // In the measuring pass the words of these items may not have been read yet, so only
            // their lower edge counts: a text at 10 with height 14 needs 24. This must agree with
            // the full path below, or the pages would break elsewhere than their marks say. Lines
            // and boxes have no metrics and stretch nothing.
            if (measuring_ && !s.canGrow) {
                // Only a growing text's height depends on its words.
                if (ci.metrics)
                    out.height =
                        std::max(out.height, s.rect.y() + (s.rect.height() <= 0 ? ci.metrics->height() : s.rect.height()));
                continue;
            }
            PlacedItem p;
            p.kind = s.kind;
            p.font = s.font;
            p.align = s.align;
            p.border = s.border;
            p.lineWidth = s.lineWidth;
            switch (s.kind) {
            case ItemKind::Text: p.text = ci.text; break;
            case ItemKind::Special:
                p.special = true;
                p.specialKind = s.special;
                p.text = ci.text;
                break;
            case ItemKind::Field:
            case ItemKind::Formula:
            case ItemKind::Aggregate: {
                const QVariant v = s.kind == ItemKind::Aggregate ? aggregate(ci, row) : valueOf(b, ci.value, row, childRow);
                p.text = FormatValue(v, s.format);
                // An empty value prints nothing at all, not a lone prefix or suffix.
                if (!p.text.isEmpty())
                    p.text = ci.prefix + p.text + s.suffix;
                break;
            }
            case ItemKind::Line:
            case ItemKind::Box: break;
            }
            QRectF r = s.rect;
            if (s.toRightEdge)
                r.setWidth(std::max(0.0, width - r.x()));
            // Here the template's x is the distance from the right edge: in a band 500 wide, x 20
            // and width 100 put the left side at 380. It comes after the width is settled, which
            // it depends on.
            if (s.anchorRight)
                r.moveLeft(width - s.rect.x() - r.width());
            const bool textual = s.kind != ItemKind::Line && s.kind != ItemKind::Box;
            if (textual) {
                const QFontMetricsF& fm = *ci.metrics;
                // A height of zero or less means one line of the font.
                if (r.height() <= 0)
                    r.setHeight(fm.height());
                if (r.width() <= 0) {
                    p.clip = false;
                    // A special text is given room for a long page count whatever its present
                    // text, as the longest form is not known here.
                    r.setWidth(p.special ? fm.horizontalAdvance(QStringLiteral("Page 9999 of 9999"))
                                         : fm.horizontalAdvance(p.text));
                }
                if (s.canGrow && r.width() > 0 && !p.text.isEmpty()) {
                    p.wrap = true;
                    // The very tall box leaves only the width as a limit, so the result is the
                    // height the wrapped text needs.
                    const QRectF need = fm.boundingRect(QRectF(0, 0, r.width(), 1e6), int(Qt::TextWordWrap | s.align), p.text);
                    // A growing text never gets smaller than its template height.
                    r.setHeight(std::max(r.height(), need.height()));
                }
                out.height = std::max(out.height, r.bottom());
            }
            p.rect = r;
            out.items.push_back(std::move(p));
        }
        return out;
    }

    // --- pages ---

    double footerHeight() const { return pageFooter_.present() ? pageFooter_.spec->height : 0; }
    // The lowest point a body band may reach. The footer's template height is kept free even on
    // pages where the footer is suppressed.
    double limit() const { return bottom_ - footerHeight(); }

    // Stores a built band on the current page, turning its items from band to page coordinates.
    // While measuring nothing is stored and the callers only move the position on.
    void put(const Built& b, BandKind kind, int level, int row, int childRow, double x, double y, int column)
    {
        if (measuring_)
            return;
        Page& page = *cur_;
        PlacedBand pb;
        pb.kind = kind;
        pb.level = level;
        pb.row = row;
        pb.childRow = childRow;
        pb.column = column;
        pb.rect = QRectF(x, y, kind == BandKind::Details && across_ ? colW_ : bandWidth(kind), b.height);
        // The band finds its items by position in the page's list, so they must be appended
        // directly after this, without others in between.
        pb.firstItem = int(page.items.size());
        pb.itemCount = int(b.items.size());
        page.bands.push_back(pb);
        for (PlacedItem it : b.items) {
            it.rect.translate(x, y);
            page.items.push_back(std::move(it));
        }
    }

    // Page headers, page footers and the report header span the paper between the margins. Other
    // bands take one column when columns run downwards; when details run across, the bands between
    // them take the full width.
    double bandWidth(BandKind kind) const
    {
        const bool full = kind == BandKind::PageHeader || kind == BandKind::PageFooter || kind == BandKind::ReportHeader;
        return full || across_ || cols_ == 1 ? right_ - left_ : colW_;
    }

    // Begins a page: chooses where its contents go, resets the position and places the report
    // header, on the first page only, and the page header. ROW is the row these headers read.
    void startPage(int row, bool first)
    {
        ++pageNo_;
        if (measuring_) {
            marks_.push_back(mark_);
        } else if (keepAll_) {
            model_.pages.emplace_back();
            // Taken anew for each page, since adding to the list may move the pages already in it.
            cur_ = &model_.pages.back();
        } else {
            scratch_.bands.clear();
            scratch_.items.clear();
            // Only the page asked for is kept. Its successor goes to the scratch page again, so
            // the finished page is not touched.
            cur_ = pageNo_ == target_ ? &out_ : &scratch_;
        }
        y_ = top_;
        col_ = 0;
        cell_ = 0;
        rowHeight_ = 0;
        bodyOnPage_ = false;
        // The page footer reads this row until a body band on the page sets a later one.
        lastRow_ = row;
        bool titlePage = false;
        if (first && reportHeader_.present() && !suppressed(reportHeader_, row, -1)) {
            const Built b = build(reportHeader_, row, -1, right_ - left_);
            put(b, BandKind::ReportHeader, 0, row, -1, left_, y_, 0);
            y_ += b.height;
            titlePage = conditionOf(reportHeader_, reportHeader_.after, reportHeader_.spec->newPageAfter.constant, row, -1);
        }
        if (pageHeader_.present() && !suppressed(pageHeader_, row, -1)) {
            const Built b = build(pageHeader_, row, -1, right_ - left_);
            put(b, BandKind::PageHeader, 0, row, -1, left_, y_, 0);
            y_ += b.height;
        }
        // Further columns on this page start here, below the headers.
        colTop_ = y_;
        if (titlePage) {
            // The report header has its page to itself: the first body band starts a new one.
            bodyOnPage_ = true;
            breakPending_ = true;
        }
    }

    void finishPage()
    {
        // A row of cells that is not full is closed first, so its height is not carried over.
        if (across_ && cell_ > 0)
            closeLabelRow();
        if (pageFooter_.present() && !suppressed(pageFooter_, lastRow_, -1)) {
            // The footer stands at a fixed place above the bottom margin, wherever the body ended,
            // and reads the last row placed on the page.
            const Built b = build(pageFooter_, lastRow_, -1, right_ - left_);
            put(b, BandKind::PageFooter, 0, lastRow_, -1, left_, bottom_ - footerHeight(), 0);
        }
    }

    void newPage(int row)
    {
        finishPage();
        startPage(row, false);
        // The break has now been made; left standing, it would cause a second one.
        breakPending_ = false;
    }

    bool suppressed(const CBand& b, int row, int childRow) const
    {
        return b.suppress >= 0 && IsTrue(valueOf(b, b.suppress, row, childRow));
    }

    void closeLabelRow()
    {
        // The next row of cells starts below the tallest cell of this one.
        y_ += rowHeight_ + tpl_.page.columns.rowGap;
        cell_ = 0;
        rowHeight_ = 0;
    }

    // Headers of the groups a row belongs to, again at the top of a new page or column.
    void repeatHeaders(int belowLevel)
    {
        // Repeated headers go through placeBody and may overflow themselves, which would call this
        // again without end.
        if (repeating_)
            return;
        repeating_ = true;
        // Only levels outside BELOWLEVEL are repeated: a level 2 header that moves on brings level
        // 1 with it, while a detail brings all that ask for it.
        for (size_t L = 0; L < groups_.size() && int(L) + 1 < belowLevel; ++L)
            if (groups_[L].spec->repeatHeader)
                placeBody(groups_[L].header, BandKind::GroupHeader, int(L) + 1, groupRow_[L], -1);
        repeating_ = false;
    }

    // Places one body band and then its child bands, after making any break that is due. It first
    // honours pending and requested page breaks, then checks the room left, and moves to the next
    // column or page when the band does not fit.
    void placeBody(const CBand& b, BandKind kind, int level, int row, int childRow)
    {
        // A suppressed band takes its child bands with it.
        if (!b.present() || suppressed(b, row, childRow))
            return;
        const bool before = conditionOf(b, b.before, b.spec->newPageBefore.constant, row, childRow);
        if ((breakPending_ || before) && bodyOnPage_) {
            newPage(row);
            // The report footer belongs to no group, so no group headers go above it.
            if (kind != BandKind::ReportFooter)
                repeatHeaders(kind == BandKind::GroupHeader ? level : int(groups_.size()) + 1);
        }
        // A break requested earlier is used up here even if the page was still empty and none was
        // made.
        breakPending_ = false;

        if (across_ && kind == BandKind::Details) {
            const Built bb = build(b, row, childRow, colW_);
            // Room is checked only at the first cell, so a row of cells stays on one page. The
            // 0.01 absorbs rounding in the sums of heights.
            if (cell_ == 0 && y_ + bb.height > limit() + 0.01 && bodyOnPage_)
                newPage(row);
            // With a left margin of 36, cells of 168 and a gap of 18, cell 2 starts at 36 + 2 *
            // 186 = 408.
            const double x = left_ + cell_ * (colW_ + tpl_.page.columns.gap);
            put(bb, kind, level, row, childRow, x, y_, cell_);
            rowHeight_ = std::max(rowHeight_, bb.height);
            if (++cell_ == cols_)
                closeLabelRow();
        } else {
            // A full-width band cannot start beside cells, so it goes below their row.
            if (across_ && cell_ > 0)
                closeLabelRow();
            const double width = bandWidth(kind);
            const Built bb = build(b, row, childRow, width);
            // A group header keeps its first detail with it.
            double need = bb.height;
            // With the limit at 700, a header of 20 at 680 would just fit, but with a detail of 15
            // it needs 35 and moves on. The detail's template height is used, not its grown one.
            if (kind == BandKind::GroupHeader && details_.present())
                need += details_.spec->height;
            // A band that prints nothing is only a gap: at the foot of a column it is left out, as
            // carried over it would open a page with nothing under the repeated headers.
            const bool gap = b.items.empty() && b.childBand.empty();
            bool placed = true;
            // A band too tall for any column is placed where it is when nothing stands above it,
            // as moving on would gain no room.
            if (y_ + need > limit() + 0.01 && (y_ > colTop_ + 0.01 || bodyOnPage_)) {
                if (gap) {
                    placed = false;
                } else {
                    // Columns that run downwards are used up before a new page begins.
                    if (!across_ && col_ + 1 < cols_ && y_ > colTop_ + 0.01) {
                        ++col_;
                        y_ = colTop_;
                    } else {
                        newPage(row);
                    }
                    if (kind != BandKind::ReportFooter)
                        repeatHeaders(kind == BandKind::GroupHeader ? level : int(groups_.size()) + 1);
                }
            }
            if (placed) {
                const double x = left_ + (cols_ > 1 && !across_ ? col_ * (colW_ + tpl_.page.columns.gap) : 0);
                put(bb, kind, level, row, childRow, x, y_, across_ ? 0 : col_);
                y_ += bb.height;
            }
        }
        bodyOnPage_ = true;
        if (row >= 0)
            lastRow_ = row;
        // The break is only noted, and made when another band follows, so a report does not end on
        // an empty page.
        if (conditionOf(b, b.after, b.spec->newPageAfter.constant, row, childRow))
            breakPending_ = true;

        // Each child row passes through the same checks, so a long list of children can run over
        // several pages.
        for (const CBand& c : b.childBand)
            for (int cr : q_.children(c.child, row))
                placeBody(c, BandKind::Child, level, row, cr);
    }

    const Template& tpl_;
    ReportQuery q_;
    QPageLayout layout_;
    PageModel model_;
    CBand reportHeader_, pageHeader_, details_, pageFooter_, reportFooter_;
    std::vector<CGroup> groups_;
    // For each level, the row that opened the current group.
    std::vector<int> groupRow_;
    // Indexed by level from 0, then by row; the end is one past the group's last row.
    std::vector<std::vector<int>> start_, end_;
    std::vector<int> change_; // levelChange of each row

    double left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;
    int cols_ = 1;
    bool across_ = false;
    double colW_ = 0;

    double y_ = 0, colTop_ = 0, rowHeight_ = 0;
    int col_ = 0, cell_ = 0, lastRow_ = -1;
    bool bodyOnPage_ = false, breakPending_ = false, repeating_ = false;

    // Which pages are kept: every one (one pass), none (measuring), or page target_ alone.
    bool keepAll_ = false, measuring_ = false;
    // The page layOut is after; -1 means no page is singled out and placing runs to the end.
    int target_ = -1;
    int pageNo_ = -1; // the page being filled, from 0
    // Points into the model's pages, or to out_ or scratch_ of this object, so the object must
    // stay where it is while it places.
    Page* cur_ = nullptr;
    Page out_, scratch_;
    Mark mark_;
    std::vector<Mark> marks_; // one per page: the state of the row its page began in
};

// The pages of a measured report, each laid out when it is first asked for. It keeps its own
// copy of the template, which the layouter's compiled bands point into.
class LazyPages final : public PageLayouter {
public:
    // The layouter is given the member copy, not the argument, which may be gone by the time a
    // page is asked for.
    LazyPages(const Template& tpl, RowSource& source, const QPageLayout& page) : tpl_(tpl), layouter_(tpl_, source, page) {}
    PageModel measure() { return layouter_.measure(); }
    Page layOut(int page) override { return layouter_.layOut(page); }

private:
    // Declared before the layouter because members are built in this order and the layouter reads
    // the template in its constructor.
    const Template tpl_;
    Layouter layouter_;
};

} // namespace

PageModel LayOutReport(const Template& tpl, RowSource& source, const QPageLayout& page)
{
    // The template need only live through this call, as the finished pages are moved out of the
    // layouter.
    return Layouter(tpl, source, page).run();
}

PageModel LayOutReportLazily(const Template& tpl, RowSource& source, const QPageLayout& page)
{
    auto lazy = std::make_shared<LazyPages>(tpl, source, page);
    // Measuring comes before the layouter is handed over: it produces both the model to return and
    // the marks that later pages start from.
    PageModel m = lazy->measure();
    // The model now shares ownership, which keeps the query and the marks alive for as long as
    // pages may be asked for.
    m.setLayouter(std::move(lazy));
    return m;
}

} // namespace ks::report
