// Pages laid out as the viewer asks for them equal the pages of one pass over every row: bands,
// texts, "Page N of M" fields and group headers carried onto the next page.
#include "ReportFixture.h"

#include "platform/report/ReportError.h"

using ks::report::BandKind;
using ks::report::PageModel;
using ks::report::PlacedBand;
using ks::report::PlacedItem;

namespace ks::test {

namespace {

// Everything one page prints, in placing order, one line a band or item.
std::string Describe(const PageModel& m, int page)
{
    QStringList out;
    const auto& p = m.page(page);
    const auto rect = [](const QRectF& r) {
        return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    for (const PlacedBand& b : p.bands)
        out << QStringLiteral("band %1 L%2 row %3/%4 col %5 %6 items %7+%8")
                   .arg(int(b.kind))
                   .arg(b.level)
                   .arg(b.row)
                   .arg(b.childRow)
                   .arg(b.column)
                   .arg(rect(b.rect))
                   .arg(b.firstItem)
                   .arg(b.itemCount);
    for (const PlacedItem& it : p.items)
        out << QStringLiteral("item %1 %2 [%3] %4 %5 %6 wrap %7 clip %8 border %9")
                   .arg(int(it.kind))
                   .arg(rect(it.rect), m.textOf(it, page), it.font.family)
                   .arg(it.font.size)
                   .arg(int(it.align))
                   .arg(it.wrap)
                   .arg(it.clip)
                   .arg(it.border);
    return out.join(u'\n').toStdString();
}

// The pages in the order a person might page: the last first, one from the middle, the first,
// then the rest, so that pages are laid out out of order and again after others.
std::vector<int> PagingOrder(int count)
{
    std::vector<int> order{count - 1, count / 2, 0};
    for (int i = 0; i < count; ++i)
        order.push_back(i);
    return order;
}

// A row source that keeps, for each statement it runs, how many columns and rows it gave.
class CountingSource : public report::RowSource {
public:
    struct Read {
        QString sql;
        int columns = 0;
        int rows = 0;
    };
    explicit CountingSource(std::shared_ptr<report::RowSource> inner) : inner_(std::move(inner)) {}
    report::RowSet select(const QString& sql) override
    {
        report::RowSet set = inner_->select(sql);
        reads.push_back({sql, int(set.columns.size()), int(set.rows.size())});
        return set;
    }
    QStringList tableFields(const QString& table) override { return inner_->tableFields(table); }
    QString textCollation() const override { return inner_->textCollation(); }
    // The rows read since read FROM (from 0).
    int rowsReadSince(size_t from) const
    {
        int n = 0;
        for (size_t i = from; i < reads.size(); ++i)
            n += reads[i].rows;
        return n;
    }

    std::vector<Read> reads;

private:
    std::shared_ptr<report::RowSource> inner_;
};

} // namespace

TEST_F(ReportTest, LazyPagesEqualThePagesOfOnePass)
{
    // 384 rows, with ties on the record sort, over several pages.
    for (int i = 0; i < 5; ++i)
        exec("INSERT INTO RMEETI SELECT * FROM RMEETI");
    exec("UPDATE RMEETI SET SCORE = 'a long note that will not fit on one line of a narrow column' "
         "WHERE LAST = 'Brown' AND rowid % 3 = 0");
    struct Case {
        const char* name;
        const char* sortBy; // RPTWINKS.SortBy: a "G" fifth starts each event on a new page
        bool canGrow;
    };
    const Case cases[] = {
        {"MeetByEvent.rpt", "NSM      ", false},  // groups, repeated headers, "Page N of M"
        {"MeetByEvent.rpt", "NSM G    ", false},  // a new page per event
        {"EventTwoCol.rpt", "NSM      ", false},  // two columns down, headers repeated in each
        {"Labels3x10.rpt", "NSM      ", false},   // labels across
        {"MultiRecords.rpt", "NSM      ", false}, // child rows under their owners
        {"PlainList.rpt", "NSM      ", true},     // growing texts move the page breaks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.sortBy);
        setSortBy(QString::fromLatin1(c.sortBy));
        const auto edit = [&](QJsonObject& o) {
            if (c.canGrow)
                makeDetailItemGrow(o, 1);
        };
        auto eagerReport = openEdited(QString::fromLatin1(c.name), edit);
        auto lazyReport = openEdited(QString::fromLatin1(c.name), edit);
        const PageModel& eager = eagerReport->pages();
        const PageModel& lazy = lazyReport->preview();
        ASSERT_GT(eager.pageCount(), 2);
        ASSERT_EQ(lazy.pageCount(), eager.pageCount());
        EXPECT_EQ(lazy.rowCount, eager.rowCount);
        // Nothing is laid out before it is asked for.
        EXPECT_FALSE(lazy.isLaidOut(0));
        lazy.page(0);
        EXPECT_FALSE(lazy.isLaidOut(1));
        for (int p : PagingOrder(eager.pageCount()))
            ASSERT_EQ(Describe(lazy, p), Describe(eager, p)) << "page " << p + 1;
        // Asking for every page (printing, export) keeps the pages already laid out.
        EXPECT_EQ(&lazyReport->pages(), &lazy);
        for (int p = 0; p < eager.pageCount(); ++p)
            EXPECT_EQ(lazy.texts(p), eager.texts(p));
    }
}

TEST_F(ReportTest, LazyFirstPageKnowsThePageCountAndCarriesGroupHeaders)
{
    for (int i = 0; i < 5; ++i)
        exec("INSERT INTO RMEETI SELECT * FROM RMEETI");
    auto r = open(QStringLiteral("MeetByEvent.rpt"));
    const PageModel& m = r->preview();
    const int n = m.pageCount();
    ASSERT_GT(n, 3);
    const QString last = QStringLiteral("Page %1 of %1").arg(n);
    EXPECT_TRUE(m.texts(0).contains(QStringLiteral("Page 1 of %1").arg(n)));
    EXPECT_TRUE(m.texts(n - 1).contains(last));
    // Each later page opens with the header of the event it goes on with, so there are more
    // event headers than the three events.
    int headers = 0;
    for (int p = 0; p < n; ++p) {
        const auto& bands = m.page(p).bands;
        headers += int(std::count_if(bands.begin(), bands.end(),
                                     [](const PlacedBand& b) { return b.kind == BandKind::GroupHeader && b.level == 1; }));
        if (p == 0)
            continue;
        const auto first =
            std::find_if(bands.begin(), bands.end(), [](const PlacedBand& b) { return b.kind != BandKind::PageHeader; });
        ASSERT_NE(first, bands.end());
        EXPECT_TRUE(first->kind == BandKind::GroupHeader && first->level == 1) << "page " << p + 1;
    }
    EXPECT_GT(headers, 3);
}

} // namespace ks::test

namespace ks::test {

// The viewer's pages read the values that decide the page breaks for every row at once and the
// printed values only with the pages that print them; every page prints what one read of every
// value prints: details, group headers carried over, group footers' counts, the report footer's
// total and "Page N of M"; and a page whose rows are gone since they were counted is refused.
TEST_F(ReportTest, PagesReadInTwoPhasesPrintWhatOneReadPrints)
{
    for (int i = 0; i < 5; ++i)
        exec("INSERT INTO RMEETI SELECT * FROM RMEETI"); // 384 rows
    struct Case {
        const char* what;
        const char* sortBy; // opt(3) 'T' prints the report footer's total, opt(5) 'G' a page per event
        const char* before; // a change to the rows first
        bool twoPhases;
    };
    const Case cases[] = {
        {"repeated group headers", "NST      ", "", true},
        {"a new page per event", "NST G    ", "", true},
        {"a split matched by two rows", "NST      ", "INSERT INTO RSPLITS VALUES (1, '6.45', '12.95', NULL, NULL, NULL)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setSortBy(QString::fromLatin1(c.sortBy));
        if (*c.before)
            exec(QString::fromLatin1(c.before));
        auto eagerSource = std::make_shared<CountingSource>(source_);
        auto lazySource = std::make_shared<CountingSource>(source_);
        auto eagerReport = open(QStringLiteral("MeetByEvent.rpt"));
        auto lazyReport = open(QStringLiteral("MeetByEvent.rpt"));
        eagerReport->setRowSource(eagerSource);
        lazyReport->setRowSource(lazySource);
        const PageModel& eager = eagerReport->pages();
        const PageModel& lazy = lazyReport->preview();
        const int n = eager.pageCount();
        ASSERT_GT(n, 3);
        ASSERT_EQ(lazy.pageCount(), n);
        ASSERT_EQ(lazy.rowCount, eager.rowCount);
        ASSERT_FALSE(lazySource->reads.empty());
        const size_t measured = lazySource->reads.size();
        lazy.page(0);
        if (c.twoPhases) {
            // Fewer columns for every row, and the first page reads the printed values of a few.
            EXPECT_LT(lazySource->reads.front().columns, eagerSource->reads.front().columns);
            EXPECT_EQ(lazySource->reads.front().rows, eager.rowCount);
            EXPECT_GT(lazySource->rowsReadSince(measured), 0);
            EXPECT_LT(lazySource->rowsReadSince(measured), eager.rowCount / 2);
        } else {
            // A row of the table that is two report rows cannot be read again by itself: every
            // value is read at once, as the eager pages read it.
            EXPECT_EQ(lazySource->reads.back().columns, eagerSource->reads.front().columns);
            EXPECT_EQ(lazySource->rowsReadSince(measured), 0);
        }
        for (int p : PagingOrder(n)) {
            ASSERT_EQ(Describe(lazy, p), Describe(eager, p)) << "page " << p + 1;
            EXPECT_EQ(lazy.texts(p), eager.texts(p)) << "page " << p + 1;
        }
        EXPECT_TRUE(lazy.texts(n - 1).contains(QStringLiteral("Page %1 of %1").arg(n)));
        EXPECT_TRUE(lazy.texts(n - 1).contains(QStringLiteral("Team totals")));
    }
    // Rows taken away after the pages were counted cannot print on them: a page laid out before
    // stands, a page not laid out yet fails with the runtime's error instead of printing others.
    exec("DELETE FROM RSPLITS WHERE \"F(0)\" = '6.45'");
    auto later = open(QStringLiteral("MeetByEvent.rpt"));
    const PageModel& shown = later->preview();
    const QStringList first = shown.texts(0);
    exec("DELETE FROM RMEETI WHERE rowid % 2 = 0");
    EXPECT_EQ(shown.texts(0), first);
    EXPECT_THROW(shown.page(shown.pageCount() - 1), report::ReportError);
}

} // namespace ks::test
