// Grouping, the runner's overrides, option characters, links, reading order, columns and labels,
// checked on the laid-out page model.
#include "ReportFixture.h"

#include "platform/ml/StringTables.h"
#include "platform/report/ReportError.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

using ks::report::BandKind;
using ks::report::ReportError;
using ks::report::SortOrder;

namespace ks::test {

namespace {

// Cuts each name at the first comma, so "Adams, Ann" gives "Adams". A name without a comma comes
// back whole.
QStringList Surnames(const QStringList& names)
{
    QStringList out;
    for (const QString& n : names)
        out << n.section(u',', 0, 0);
    return out;
}

// A band without texts gives an empty string and is not left out, so the result has one entry for
// each band and positions can be compared.
QStringList FirstTexts(const std::vector<ReportTest::Placed>& bands)
{
    QStringList out;
    for (const auto& b : bands)
        out << (b.texts.isEmpty() ? QString() : b.texts.front());
    return out;
}

} // namespace

TEST_F(ReportTest, GroupsSortAndLinksOfTheTemplate)
{
    auto r = open(QStringLiteral("MeetByEvent.rpt"));
    const auto& m = r->pages();
    EXPECT_EQ(m.rowCount, 12);
    EXPECT_EQ(m.pageCount(), 1);
    EXPECT_EQ(FirstTexts(bandsOf(m, BandKind::GroupHeader, 1)), (QStringList{"100 Meter Dash", "200 Meter Dash", "Long Jump"}));
    EXPECT_EQ(FirstTexts(bandsOf(m, BandKind::GroupHeader, 2)), (QStringList{"Girls", "Boys", "Girls", "Boys", "Girls", "Boys"}));
    // Event comes first, then girls before boys, then the record sort. In the 200 Meter Dash,
    // Green stands ahead of Hill and Jones only because of the second level; the regrouping test
    // below shows her mark is the highest of the three.
    EXPECT_EQ(Surnames(detailNames(m)), (QStringList{"Adams", "Irwin", "Clark", "Davis", "Lopez", "Brown", "Green", "Hill",
                                                     "Jones", "King", "Evans", "Fox"}));
    EXPECT_EQ(FirstTexts(bandsOf(m, BandKind::GroupFooter, 1)), (QStringList{"Athletes: 6", "Athletes: 3", "Athletes: 3"}));

    // Fields named GROUP and F(0), the split lookup, and a number format.
    const auto details = bandsOf(m, BandKind::Details);
    EXPECT_EQ(details[0].texts, (QStringList{"Adams, Ann", "A", "6.40", "12.90", "10.0"}));
    EXPECT_EQ(details[5].texts, (QStringList{"Brown, Ben", "B", "6.00", "12.10", "8.0"}));
    EXPECT_EQ(details[1].texts, (QStringList{"Irwin, Ida", "A", "", "13.00", "5.0"})); // no split row

    // Header row fields, conditions on option characters, page numbers.
    const QStringList page = m.texts(0);
    EXPECT_TRUE(page.contains("Spring Open"));
    EXPECT_TRUE(page.contains("Lakeside Track Club"));
    EXPECT_TRUE(page.contains("Track and field"));
    EXPECT_FALSE(page.contains("Cross country"));
    EXPECT_FALSE(page.contains("Team totals"));
    EXPECT_TRUE(page.contains("Page 1 of 1"));
}

TEST_F(ReportTest, RunnerRegroupsByFormulas)
{
    auto r = open(QStringLiteral("MeetByEvent.rpt"));
    EXPECT_EQ(r->findFormulaField("{@namesort}"), 1);
    EXPECT_EQ(r->findFormulaField("{@convt}"), 3);
    EXPECT_EQ(r->findFormulaField("{@NameSort}"), -1); // exact, letter case included
    EXPECT_EQ(r->findFormulaField("namesort"), -1);

    // Entry grouping 2: event on GH1, converted mark on GH2.
    ASSERT_TRUE(r->setGroupFormula("{@event}", "GH1"));
    ASSERT_TRUE(r->setGroupFormula("{@convt}", "GH2"));
    const auto& m = r->pages();
    EXPECT_EQ(bandsOf(m, BandKind::GroupHeader, 1).size(), 3u);
    // No two athletes of one event share a converted mark, so every row forms a group of its own:
    // 12 groups for 12 rows.
    EXPECT_EQ(bandsOf(m, BandKind::GroupHeader, 2).size(), 12u);
    // With the sex level gone, marks alone order each event. Davis, Lopez and Brown now lead the
    // 100 Meter Dash, and Green drops from first to last in the 200.
    EXPECT_EQ(Surnames(detailNames(m)), (QStringList{"Davis", "Lopez", "Brown", "Adams", "Irwin", "Clark", "Hill", "Jones",
                                                     "Green", "King", "Evans", "Fox"}));

    // A formula the template lacks changes nothing; an area it lacks is an error.
    EXPECT_FALSE(r->setGroupFormula("{@mfsort}", "GH2"));
    auto plain = open(QStringLiteral("PlainList.rpt"));
    EXPECT_THROW(plain->setGroupFormula("{@namesort}", "GH2"), ReportError);
}

TEST_F(ReportTest, PointsSortsTheGroupsDescending)
{
    auto r = open(QStringLiteral("MeetByEvent.rpt"));
    ASSERT_TRUE(r->setGroupFormula("{@pointtotal}", "GH2"));
    // The order is set for GH2 alone, so the events on GH1 stay ascending and the first six names
    // are still those of the 100 Meter Dash.
    r->setGroupOrder("GH2", SortOrder::Descending);
    // 100 m: points 10 (Davis 1180 before Adams 1290 by the record sort), 8, 6, 5, 4.
    const QStringList names = Surnames(detailNames(r->pages()));
    EXPECT_EQ(names.mid(0, 6), (QStringList{"Davis", "Adams", "Brown", "Clark", "Irwin", "Lopez"}));
}

TEST_F(ReportTest, RecordSortReplacedByFieldPositionsKeepsInsertionOrderOnTies)
{
    auto r = open(QStringLiteral("MeetByEvent.rpt"));
    ASSERT_EQ(r->sortFieldCount(), 1);
    // The template's own sort field is removed first. If it stayed, it would rank ahead of the
    // appended ones and settle the order before they were looked at.
    r->removeSortField(0);
    r->appendSortField(2, 5); // RSPLITS field 5: F(3)
    r->appendSortField(2, 6);
    // 100 m girls: Clark and Irwin have no split row (Null keys, equal): insertion order, then Adams.
    // Boys: Davis, Lopez (no split), then Brown ('y').
    EXPECT_EQ(Surnames(detailNames(r->pages())).mid(0, 6), (QStringList{"Clark", "Irwin", "Adams", "Davis", "Lopez", "Brown"}));

    // A position the template lacks fails with a description, not a crash.
    r->appendSortField(2, 9);
    try {
        r->pages();
        FAIL() << "expected an error";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.description().contains("RSPLITS")) << e.description().toStdString();
    }
    EXPECT_THROW(r->appendSortField(7, 1), ReportError);
}

TEST_F(ReportTest, NewPagePerGroupArea)
{
    auto r = open(QStringLiteral("MeetByEvent.rpt"));
    r->setNewPagePerGroup("GH1", true);
    const auto& m = r->pages();
    ASSERT_EQ(m.pageCount(), 3);
    for (int p = 0; p < 3; ++p) {
        int headers = 0;
        // Adds 1 for each header of the event level, as a true comparison counts as 1 in the sum.
        for (const auto& b : m.pages[size_t(p)].bands)
            headers += b.kind == BandKind::GroupHeader && b.level == 1;
        EXPECT_EQ(headers, 1) << "page " << p;
        EXPECT_TRUE(m.texts(p).contains(QStringLiteral("Page %1 of 3").arg(p + 1)));
    }
    // New pages start for the groups, not for the report, so its header is not repeated.
    EXPECT_EQ(bandsOf(m, BandKind::ReportHeader).size(), 1u);

    // The break on GH1 is taken off first, so the 6 pages come from GH2 alone: three events with
    // two sexes each.
    r->setNewPagePerGroup("GH1", false);
    r->setNewPagePerGroup("GH2", true);
    EXPECT_EQ(r->pages().pageCount(), 6);

    // A report header with a page of its own.
    auto title = openEdited(QStringLiteral("MeetByEvent.rpt"), [](QJsonObject& o) {
        QJsonObject bands = o["bands"].toObject();
        QJsonObject rh = bands["reportHeader"].toObject();
        rh["newPageAfter"] = true;
        bands["reportHeader"] = rh;
        o["bands"] = bands;
    });
    ASSERT_EQ(title->pages().pageCount(), 2);
    // Pages count from 0 here, so the header has page 0 to itself and the rows begin on page 1.
    EXPECT_TRUE(bandsOf(title->pages(), BandKind::Details).front().page == 1);
}

TEST_F(ReportTest, GroupOnATableFieldByPosition)
{
    // The table has 21 columns so that the group field can be named by a position of two digits.
    exec("CREATE TABLE WIDE (C1 TEXT, C2, C3, C4, C5, C6, C7, C8, C9, C10, C11, C12, C13, C14, C15, C16, C17, "
         "C18, C19, C20, C21 TEXT)");
    // Gives WIDE one row for each athlete, with the surname in C1 as the link key and the group
    // text in C21.
    exec("INSERT INTO WIDE (C1, C21) SELECT LAST, CASE WHEN AGEGROUP = '13-14' THEN 'Young' ELSE 'Old' END FROM RMEETI");
    auto r = openEdited(QStringLiteral("MeetByEvent.rpt"), [](QJsonObject& o) {
        QJsonArray t = o["tables"].toArray();
        // Index 1 makes WIDE the second table. Positions count from 1 in setGroupField, so the
        // call below names table 2, field 21, which is C21.
        t.insert(1, QJsonObject{
                        {"name", "WIDE"}, {"join", "lookup"}, {"on", QJsonArray{QJsonValue(QJsonArray{"RMEETI.LAST", "C1"})}}});
        o["tables"] = t;
    });
    r->setGroupField("GH1", 2, 21);
    const auto& m = r->pages();
    // Twelve rows carry only two different texts, so the three event groups become two, in
    // ascending order.
    EXPECT_EQ(bandsOf(m, BandKind::GroupHeader, 1).size(), 2u); // Old, Young
    EXPECT_EQ(Surnames(detailNames(m)).mid(0, 3), (QStringList{"King", "Evans", "Green"}));
    EXPECT_THROW(r->setGroupField("GH1", 5, 1), ReportError);
}

// A prefix with a string id prints that text in the program's language; where the tables have no
// text for the id, the template's own prefix prints.
TEST_F(ReportTest, APrefixPrintsItsTextOfTheStringTables)
{
    QTemporaryDir strings;
    QFile f(strings.filePath(QStringLiteral("1033.tsv")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("9002\tCompetitors: \n");
    // Closing writes out what is still buffered. Loading the folder before that could find the
    // file empty.
    f.close();
    ml::StringTables::instance().load(strings.path());
    // The string tables are shared by the whole program. The destructor loads the usual ones again
    // however the test ends, including an early return from a failed assertion, so later tests do
    // not see the temporary texts.
    const struct TablesAfter {
        ~TablesAfter() { ml::StringTables::instance().load(); }
    } tablesAfter;
    // Changes the first item of the first group's footer, which is the count with the prefix, and
    // writes the five nested levels back from the inside out.
    const auto withPrefixId = [this](int id) {
        return openEdited(QStringLiteral("MeetByEvent.rpt"), [id](QJsonObject& o) {
            QJsonArray groups = o["groups"].toArray();
            QJsonObject g = groups[0].toObject();
            QJsonObject footer = g["footer"].toObject();
            QJsonArray items = footer["items"].toArray();
            QJsonObject count = items[0].toObject();
            count["prefixStringId"] = id;
            items[0] = count;
            footer["items"] = items;
            g["footer"] = footer;
            groups[0] = g;
            o["groups"] = groups;
        });
    };
    EXPECT_EQ(FirstTexts(bandsOf(withPrefixId(9002)->pages(), BandKind::GroupFooter, 1)),
              (QStringList{"Competitors: 6", "Competitors: 3", "Competitors: 3"}));
    // The file written above holds 9002 only, so 9003 finds no text and "Athletes: " stays.
    EXPECT_EQ(FirstTexts(bandsOf(withPrefixId(9003)->pages(), BandKind::GroupFooter, 1)),
              (QStringList{"Athletes: 6", "Athletes: 3", "Athletes: 3"}));
}

TEST_F(ReportTest, OptionCharactersOfTheHeaderRow)
{
    setSortBy("NSM G    "); // new page per event
    auto r = open(QStringLiteral("MeetByEvent.rpt"));
    EXPECT_EQ(r->pages().pageCount(), 3);

    setSortBy("NST      "); // team totals
    // The option was changed in the database, which the report does not watch. invalidate() drops
    // the earlier layout so that the next pages() reads the data again.
    r->invalidate();
    const auto& m = r->pages();
    EXPECT_EQ(m.pageCount(), 1);
    ASSERT_EQ(bandsOf(m, BandKind::ReportFooter).size(), 1u);
    EXPECT_EQ(bandsOf(m, BandKind::ReportFooter)[0].texts, (QStringList{"Team totals", "86.0"}));

    setSortBy("NSM      C"); // cross-country wording
    r->invalidate();
    EXPECT_TRUE(r->pages().texts(0).contains("Cross country"));
    EXPECT_FALSE(r->pages().texts(0).contains("Track and field"));

    // A formula over the header row evaluates.
    setSortBy("YSM      ");
    auto f = openEdited(QStringLiteral("PlainList.rpt"), [](QJsonObject& o) {
        // The list of tables is replaced as a whole: the rows come from RMEETI, and RPTWINKS is
        // joined as a single row whose fields a formula can then use.
        o["tables"] = QJsonArray{QJsonObject{{"name", "RMEETI"}}, QJsonObject{{"name", "RPTWINKS"}, {"join", "single"}}};
        // The formula looks at the first character alone, so "YSM" makes it true and "NSM" would
        // make it false. The header text below uses it as its condition.
        o["formulas"] = QJsonArray{QJsonObject{{"name", "{@caps}"}, {"expr", "substr(\"RPTWINKS\".\"SortBy\",1,1)='Y'"}}};
        QJsonObject bands = o["bands"].toObject();
        // clang-format off
        bands["reportHeader"] = QJsonObject{{"height", 14}, {"items", QJsonArray{QJsonObject{
            {"type", "text"}, {"text", "CAPITALS"}, {"condition", "{@caps}"}, {"x", 0}, {"y", 0}, {"w", 100}, {"h", 12}}}}};
        // clang-format on
        o["bands"] = bands;
    });
    EXPECT_TRUE(f->pages().texts(0).contains("CAPITALS"));
}

TEST_F(ReportTest, InsertionOrderWithoutSortSurvivesDeletesAndIndexes)
{
    auto r = open(QStringLiteral("PlainList.rpt"));
    const QStringList all{"Adams", "Brown", "Clark", "Davis", "Evans", "Fox", "Green", "Hill", "Irwin", "Jones", "King", "Lopez"};
    EXPECT_EQ(detailNames(r->pages()), all);

    // Rows are removed and added, then one index is created and another dropped. SQLite promises
    // no order without a sort and may read through an index, so each step could disturb the order
    // if the report relied on chance.
    exec("DELETE FROM RMEETI WHERE LAST IN ('Brown', 'Lopez')");
    exec("INSERT INTO RMEETI (LAST, SCORE) VALUES ('Zed', '1'), ('Aaron', '2')");
    exec("CREATE INDEX BYNAME ON RMEETI (LAST)");
    exec("DROP INDEX SPLIT");
    r->invalidate();
    // The remaining rows keep their places and the new ones follow as inserted, Zed before Aaron,
    // although BYNAME would give the reverse.
    EXPECT_EQ(detailNames(r->pages()), (QStringList{"Adams", "Clark", "Davis", "Evans", "Fox", "Green", "Hill", "Irwin", "Jones",
                                                    "King", "Zed", "Aaron"}));
}

TEST_F(ReportTest, SplitLinkAcceptsRepeatedKeys)
{
    // All twenty rows share the split key 0, so the link is asked for the same missing row again
    // and again.
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20) "
         "INSERT INTO RMEETI (LAST, FIRST, EVENT, SEX, CONVT, SPLIT) SELECT 'Zero' || i, 'Z', 'Mile', 'M', i, 0 FROM n");
    auto r = open(QStringLiteral("MeetByEvent.rpt"));
    const auto details = bandsOf(r->pages(), BandKind::Details);
    // 12 rows of the table plus 20 new ones. Any other count would mean that the link dropped rows
    // or multiplied them.
    ASSERT_EQ(details.size(), 32u);
    int zeros = 0;
    for (const auto& d : details)
        if (d.texts[0].startsWith("Zero")) {
            ++zeros;
            EXPECT_EQ(d.texts[2], ""); // no RSPLITS row 0
        }
    EXPECT_EQ(zeros, 20);
}

TEST_F(ReportTest, ChildBandsUnderTheirOwners)
{
    auto r = open(QStringLiteral("Teams.rpt"));
    const auto& m = r->pages();
    QStringList seq;
    for (const auto& b : m.pages[0].bands)
        if (b.kind == BandKind::Details || b.kind == BandKind::Child)
            seq << m.texts(0, b).join(' ');
    EXPECT_EQ(seq,
              (QStringList{"Lakeside", "Coach: Pat Moore", "Coach: Lee Park", "Northside", "Westfield", "Coach: Sam Ortiz"}));

    // The records of each group's key; a Null key part matches nothing.
    auto multi = open(QStringLiteral("MultiRecords.rpt"));
    QStringList recs;
    for (const auto& b : bandsOf(multi->pages(), BandKind::Child))
        recs << b.texts;
    EXPECT_EQ(recs, (QStringList{"Record: Club 12.40", "Record: State 11.90"}));
}

TEST_F(ReportTest, LabelsAcrossThenDown)
{
    exec("DELETE FROM RMEETI");
    // 31 labels are one more than the 3 x 10 places of a page, so exactly one goes over to the
    // second.
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 31) "
         "INSERT INTO RMEETI (LAST, FIRST, EVENT, SCORE) SELECT 'L' || i, 'F', '100 Meter Dash', '12.0' FROM n");
    auto r = open(QStringLiteral("Labels3x10.rpt"));
    const auto& m = r->pages();
    ASSERT_EQ(m.pageCount(), 2);
    const auto labels = bandsOf(m, BandKind::Details);
    int first = 0;
    for (const auto& l : labels)
        first += l.page == 0;
    EXPECT_EQ(first, 30);
    EXPECT_EQ(labels[0].texts, (QStringList{"F L1", "100 Meter Dash"})); // mark only with option M
    // Across then down: 1, 2, 3 side by side, 4 under 1.
    EXPECT_DOUBLE_EQ(labels[1].band.rect.top(), labels[0].band.rect.top());
    EXPECT_DOUBLE_EQ(labels[2].band.rect.top(), labels[0].band.rect.top());
    EXPECT_GT(labels[1].band.rect.left(), labels[0].band.rect.left());
    EXPECT_GT(labels[2].band.rect.left(), labels[1].band.rect.left());
    EXPECT_DOUBLE_EQ(labels[3].band.rect.left(), labels[0].band.rect.left());
    // One label is 72 points high, so the fourth starts one inch below the first with no gap
    // between the rows.
    EXPECT_DOUBLE_EQ(labels[3].band.rect.top(), labels[0].band.rect.top() + 72);
    // In points, three labels take 3 x 189 = 567. With 13.5 on either side of the 612 wide page,
    // 18 remain for the two gaps.
    EXPECT_DOUBLE_EQ(labels[2].band.rect.right(), 612 - 13.5); // 3 x 2.625 in + 2 gaps + margins = 8.5 in
    EXPECT_EQ(labels[30].page, 1);

    setSortBy("NSM M    ");
    r->invalidate();
    EXPECT_EQ(bandsOf(r->pages(), BandKind::Details)[0].texts, (QStringList{"F L1", "100 Meter Dash", "12.0"}));

    // A4 3 x 11 on its own paper.
    auto a4 = open(QStringLiteral("LabelsA4Aus.rpt"));
    EXPECT_TRUE(a4->paperSize().isEquivalentTo(QPageSize(QPageSize::A4)));
    int onFirst = 0;
    for (const auto& l : bandsOf(a4->pages(), BandKind::Details))
        onFirst += l.page == 0;
    // The sheet has 33 places, so all 31 labels fit and there is no second page.
    EXPECT_EQ(onFirst, 31);
    EXPECT_EQ(a4->pages().pageCount(), 1);
    EXPECT_NEAR(a4->pages().paperPoints().width(), 595.3, 0.5);
}

TEST_F(ReportTest, TwoColumnListingFillsDownThenAcross)
{
    exec("DELETE FROM RMEETI");
    // Rows 1 to 70 belong to the first event and 71 to 130 to the second. The numbers are padded
    // to three digits, so N002 also sorts before N010 as text.
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 130) "
         "INSERT INTO RMEETI (LAST, EVENT, SCORE, CONVT) SELECT printf('N%03d', i), "
         "CASE WHEN i <= 70 THEN '100 Meter Dash' ELSE 'Mile Run' END, i, i FROM n");
    auto r = open(QStringLiteral("EventTwoCol.rpt"));
    const auto& m = r->pages();
    ASSERT_EQ(m.pageCount(), 2);
    const auto& bands = m.pages[0].bands;
    int lastCol = 0;
    // 540 is the width between the margins and 18 the gap, which leaves (540 - 18) / 2 = 261 for a
    // column. Column 0 then starts at 36 and column 1 at 36 + 261 + 18 = 315.
    double colWidth = (540 - 18) / 2.0;
    for (const auto& b : bands) {
        // The page header is not laid out in a column, so the checks on width and position do not
        // apply to it.
        if (b.kind == BandKind::PageHeader)
            continue;
        EXPECT_GE(b.column, lastCol); // column 1 fills before column 2
        lastCol = b.column;
        EXPECT_DOUBLE_EQ(b.rect.width(), colWidth);
        EXPECT_DOUBLE_EQ(b.rect.left(), 36 + b.column * (colWidth + 18));
    }
    EXPECT_EQ(lastCol, 1);
    // The second group's header sits in its column, and the first is repeated atop column 2.
    int headersInCol2 = 0;
    for (const auto& b : bands)
        headersInCol2 += b.kind == BandKind::GroupHeader && b.column == 1;
    EXPECT_GE(headersInCol2, 1);
    // With 130 names from N001 to N130, no row is lost or printed twice where a column or page
    // ends.
    EXPECT_EQ(detailNames(m).size(), 130);
    EXPECT_EQ(detailNames(m).front(), "N001");
    EXPECT_EQ(detailNames(m).back(), "N130");
}

TEST_F(ReportTest, PaperSizeChangeMovesRightAnchoredItems)
{
    auto r = open(QStringLiteral("MeetByEvent.rpt"));
    EXPECT_TRUE(r->paperSize().isEquivalentTo(QPageSize(QPageSize::Letter)));
    // Finds the right edge of the fifth item of the first row, the points. The band keeps the
    // index of its first item in the page's list, and 4 is added to that.
    const auto pointsRight = [](const ks::report::PageModel& m) {
        const auto b = bandsOf(m, BandKind::Details).front();
        return m.pages[0].items[size_t(b.band.firstItem + 4)].rect.right();
    };
    EXPECT_DOUBLE_EQ(pointsRight(r->pages()), 612 - 36 - 70);
    // No invalidate() is needed: a change made through the report itself must bring a new layout.
    // The item keeps its distance from the right edge, so it moves from 506 to about 489.3 as the
    // page narrows from 612 to about 595.3.
    r->setPaperSize(QPageSize(QPageSize::A4));
    EXPECT_NEAR(r->pages().paperPoints().width(), 595.3, 0.5);
    EXPECT_NEAR(pointsRight(r->pages()), r->pages().paperPoints().width() - 36 - 70, 0.01);
    EXPECT_EQ(r->pages().layout.orientation(), QPageLayout::Portrait);
}

TEST_F(ReportTest, GrowingTextPushesTheNextBandDown)
{
    exec("UPDATE RMEETI SET SCORE = 'a long note that will not fit on one line of a narrow column' WHERE LAST = 'Brown'");
    auto r = openEdited(QStringLiteral("PlainList.rpt"), [](QJsonObject& o) { makeDetailItemGrow(o, 1); });
    const auto details = bandsOf(r->pages(), BandKind::Details);
    ASSERT_GE(details.size(), 3u);
    EXPECT_DOUBLE_EQ(details[0].band.rect.height(), 14);
    // Only the row with the long note grows. The row before it keeps its 14 points, and the one
    // after starts exactly where the grown row ends, with neither overlap nor gap.
    EXPECT_GT(details[1].band.rect.height(), 30); // three or more lines of 80 pt
    EXPECT_DOUBLE_EQ(details[2].band.rect.top(), details[1].band.rect.bottom());
}

TEST_F(ReportTest, EmptyTableStillPrintsHeaders)
{
    exec("DELETE FROM RMEETI");
    auto r = open(QStringLiteral("MeetByEvent.rpt"));
    const auto& m = r->pages();
    EXPECT_EQ(m.rowCount, 0);
    ASSERT_EQ(m.pageCount(), 1);
    EXPECT_TRUE(bandsOf(m, BandKind::Details).empty());
    // The meet's name comes from the header row and not from RMEETI, so it prints without a single
    // athlete.
    EXPECT_TRUE(m.texts(0).contains("Spring Open"));
    EXPECT_TRUE(m.texts(0).contains("Page 1 of 1"));
}

// A group footer that prints nothing is a gap: where it does not fit under the group's last row,
// it is left out rather than carried over to a page of its own under the repeated group header.
TEST_F(ReportTest, AGapFooterNeverStartsAPageThatOnlyRepeatsItsHeader)
{
    const auto withFooter = [](const QJsonObject& footer) {
        // The inner function copies the footer. It is called after the outer one has returned,
        // when a reference to the parameter could point to an object that is gone.
        return [footer](QJsonObject& o) {
            QJsonArray groups = o["groups"].toArray();
            QJsonObject gh1 = groups.at(0).toObject();
            gh1["footer"] = footer;
            // Only the first group is kept, so no second level adds headers or footers of its own
            // to the heights.
            o["groups"] = QJsonArray{gh1};
        };
    };
    // Empties the table before filling it, so every round starts with exactly n rows, all in one
    // event and thus in one group.
    const auto rowsOfOneEvent = [this](int n) {
        exec("DELETE FROM RMEETI");
        exec(QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < %1) "
                            "INSERT INTO RMEETI (LAST, FIRST, EVENT, SCORE, CONVT) SELECT printf('N%03d', i), 'A', "
                            "'100 Meter Dash', i, i FROM k")
                 .arg(n));
    };
    int gapsDropped = 0;
    for (const int gap : {6, 13}) {
        // Each added row moves the end of the group further down the page. Trying every count up
        // to 110 brings it to the foot of a page at some point, whatever the exact heights are.
        for (int n = 1; n <= 110; ++n) {
            rowsOfOneEvent(n);
            auto r =
                openEdited(QStringLiteral("MeetByEvent.rpt"), withFooter(QJsonObject{{"height", gap}, {"items", QJsonArray{}}}));
            const auto& m = r->pages();
            ASSERT_EQ(detailNames(m).size(), n) << "gap " << gap << ", rows " << n;
            const auto details = bandsOf(m, BandKind::Details);
            const int pagesOfRows = details.back().page + 1;
            // The last row's page, counted from 0, plus 1 must be the whole count. A page more
            // would hold nothing but the repeated header and the gap.
            EXPECT_EQ(m.pageCount(), pagesOfRows) << "gap " << gap << ", rows " << n;
            for (const auto& h : bandsOf(m, BandKind::GroupHeader, 1))
                EXPECT_LE(h.page, details.back().page) << "a header under which no row prints, rows " << n;
            gapsDropped += bandsOf(m, BandKind::GroupFooter, 1).empty();
        }
    }
    // Without this the loop could pass while the gap always fitted, and the case it is meant for
    // would never have come up.
    EXPECT_GT(gapsDropped, 0); // the rows did reach the foot of a page with no room for the gap

    // A footer that prints its count still goes over, under its group's header again.
    for (int n = 1; n <= 110; ++n) {
        rowsOfOneEvent(n);
        auto r = open(QStringLiteral("MeetByEvent.rpt"));
        const auto footers = bandsOf(r->pages(), BandKind::GroupFooter, 1);
        // Unlike the gap, a footer with a text is never left out, at any row count.
        ASSERT_EQ(footers.size(), 1u) << "rows " << n;
        EXPECT_EQ(footers[0].texts, QStringList{QStringLiteral("Athletes: %1").arg(n)}) << "rows " << n;
        // Applies only to the row counts at which the footer moved on to a later page. The last
        // header must then be on that same page, so the count does not stand there without its
        // event.
        if (footers[0].page > bandsOf(r->pages(), BandKind::Details).back().page) {
            const auto headers = bandsOf(r->pages(), BandKind::GroupHeader, 1);
            EXPECT_EQ(headers.back().page, footers[0].page) << "rows " << n;
        }
    }
}

TEST_F(ReportTest, TemplateAndDataErrorsAreDescribed)
{
    // Opening and layout are both inside the try, so an error from either is caught. Without an
    // error the result is empty, and the contains() checks below then fail as they should.
    const auto description = [&](const std::function<void(QJsonObject&)>& edit) {
        try {
            openEdited(QStringLiteral("PlainList.rpt"), edit)->pages();
        } catch (const ReportError& e) {
            return e.description();
        }
        return QString();
    };
    // Replaces all detail items with the given one, so the error described can be traced to that
    // item.
    const auto detailItem = [](QJsonObject& o, const QJsonObject& item) {
        QJsonObject bands = o["bands"].toObject();
        QJsonObject d = bands["details"].toObject();
        d["items"] = QJsonArray{item};
        bands["details"] = d;
        o["bands"] = bands;
    };
    EXPECT_TRUE(description([&](QJsonObject& o) {
                    // {@a} needs {@b}, which needs {@a} again. The circle has to be found and
                    // named, as following it would never end.
                    o["formulas"] = QJsonArray{QJsonObject{{"name", "{@a}"}, {"expr", "{@b} + 1"}},
                                               QJsonObject{{"name", "{@b}"}, {"expr", "{@a}"}}};
                    detailItem(o, QJsonObject{{"type", "formula"}, {"formula", "{@a}"}});
                }).contains("refers to itself"));
    EXPECT_TRUE(description([&](QJsonObject& o) {
                    detailItem(o, QJsonObject{{"type", "formula"}, {"formula", "{@nothere}"}});
                }).contains("{@nothere}"));
    EXPECT_TRUE(description([&](QJsonObject& o) {
                    detailItem(o, QJsonObject{{"type", "field"}, {"field", "NOFIELD"}});
                }).contains("NOFIELD"));
    EXPECT_TRUE(description([](QJsonObject& o) {
                    o["tables"] = QJsonArray{QJsonObject{{"name", "NOTABLE"}}};
                }).contains("NOTABLE"));
    // This case must succeed, so the description has to be empty. The doubled quote is one quote
    // inside the SQL text, and {@y} is part of that text as well; taken for a formula, it would
    // fail like {@nothere} above.
    EXPECT_FALSE(
        description([&](QJsonObject& o) {
            // Quotes in texts and names cannot break the statement.
            detailItem(o, QJsonObject{{"type", "field"}, {"field", "LAST"}, {"condition", "LAST <> 'O''Brien \"x\" {@y}'"}});
        }).size()
        > 0);
}

} // namespace ks::test
