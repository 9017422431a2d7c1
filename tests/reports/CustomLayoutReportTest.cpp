// The custom layout engine: the cell rule, the sort clause, the layout read from its rows, and
// the report table and template it fills.
#include "CustomLayoutFixture.h"
#include "PdfReadBack.h"

#include "data/DatabaseGlobals.h"
#include "reports/CustomLayoutReport.h"

using namespace ks;
using ks::test::CustomLayoutsTest;

namespace {

// A cell comes out at exactly its width: longer text loses its end and shorter text is filled with
// spaces on the side away from the justified edge. The widths 0 and -2 must both give an empty
// cell; a plain QString::left(-2) would hand back the whole "Abc".
TEST(LayoutCellTest, CutPaddedAndJustified)
{
    const struct {
        const char* text;
        int width;
        bool right;
        const char* cell;
        // clang-format off
    } cases[] = {{"Richardson", 5, false, "Richa"}, {"12", 4, true, "  12"}, {"12", 4, false, "12  "},
                 {"", 3, false, "   "},           {"Abc", 0, false, ""},    {"Abc", -2, true, ""},
                 // clang-format on
                 {"Abc", 3, true, "Abc"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatLayoutCell(QString::fromLatin1(c.text), c.width, c.right).toStdString(), c.cell)
            << c.text << " " << c.width;
}

TEST(LayoutFormatterTest, HeaderSpacesStopAt120AndEmptyHeadingsPrintAsSpaces)
{
    CustomLayout wide;
    for (int i = 0; i < 3; ++i) {
        wide.lines[0].push_back({QStringLiteral("LAST"), 50});
        wide.headings.push_back({QStringLiteral("H%1").arg(i)});
    }
    wide.headings[1].text.clear();
    const QString header = LayoutFormatter(wide).header();
    // 51 + 51 + 50: the third cell takes the header past 120, so no space follows it.
    EXPECT_EQ(header.size(), 152);
    // The first cell and its space fill 0 to 50, so the blank heading's 50 spaces and its
    // separator are the 51 characters from 51 on. "H2" then starts at 102, and its 50 columns end
    // the header at 152.
    EXPECT_EQ(header.mid(51, 51), QString(51, QLatin1Char(' ')));
    EXPECT_TRUE(header.endsWith(QStringLiteral("H2") + QString(48, QLatin1Char(' '))));

    // At the bound: a header of 119 characters still takes its space, one of 120 or more not.
    for (const auto& [width, size] : {std::pair{118, 119}, std::pair{119, 120}, std::pair{120, 120}, std::pair{121, 121}}) {
        CustomLayout one;
        one.lines[0].push_back({QStringLiteral("LAST"), width});
        one.headings.push_back({QStringLiteral("Name")});
        EXPECT_EQ(LayoutFormatter(one).header().size(), size) << width;
    }

    // A column of width 0 prints nothing, not even its separator; a column without a field still
    // has its heading.
    CustomLayout gaps;
    gaps.lines[0] = {{QStringLiteral("LAST"), 0}, {QString(), 4}, {QStringLiteral("0"), 3}};
    gaps.headings = {{QStringLiteral("Gone")}, {QStringLiteral("Kept")}, {QString()}};
    // "Kept" fills its 4 columns and takes a space, then the empty heading gives 3 spaces and its
    // separator: 4 + 1 + 3 + 1 = 9 characters, with nothing in front for "Gone".
    EXPECT_EQ(LayoutFormatter(gaps).header().toStdString(), "Kept     ");
}

// Adds heading rows, the sorted athlete query and a captured preview to the shared fixture. A test
// stores its cells and headings first, then opens athletes(id), since the sort clause is read from
// the stored rows at that moment.
class CustomLayoutReportTest : public CustomLayoutsTest {
protected:
    // A heading over line-1 column SEQ naming FIELD, sorting at POSITION.
    void heading(qint32 id, int seq, const char* text, const char* field, int position)
    {
        cell(id, 0, seq, text, position, field);
    }
    db::Recordset athletes(qint32 id)
    {
        // The left join keeps athletes without an athinfo row. The clause brings its own leading
        // space, or is empty when nothing sorts, so it can be appended as it is.
        return gDb.OpenRecordset("select * from athlete left join athinfo on athlete.athlete=athinfo.athlete"
                                     + GetCustomLayoutOrderBy(id),
                                 db::dbOpenSnapshot);
    }
    // Filled only when the report asks for its preview, so an empty list means that no preview was
    // requested.
    QStringList shown;
    void SetUp() override
    {
        CustomLayoutsTest::SetUp();
        // The hook captures this fixture object, and gtest builds a new one for each test, so
        // every SetUp has to install it again.
        gShell.showReportPreview = [this](bool) { shown = ReportTexts(); };
    }
};

TEST_F(CustomLayoutReportTest, SortClauseByPositionQuotedAndOnlyOfferedFields)
{
    // Position 0 means the column does not sort, and NAME expands to three columns. Terms follow
    // their positions, not their columns: BIRTH at 3 and SEX at 1 give SEX first. A name that is
    // not offered is dropped without leaving a stray comma, so AGE at 2 becomes the only term.
    const struct {
        const char* what;
        std::vector<std::pair<const char*, int>> sorts;
        const char* clause;
    } cases[] = {{"none", {{"LAST", 0}}, ""},
                 {"name", {{"NAME", 1}}, " ORDER BY [LAST],[FIRST],[INITIAL]"},
                 {"positions 3 and 1", {{"BIRTH", 3}, {"SEX", 1}}, " ORDER BY [SEX],[BIRTH]"},
                 {"group", {{"GROUP", 1}, {"NAME", 2}}, " ORDER BY [GROUP],[LAST],[FIRST],[INITIAL]"},
                 {"unknown name", {{"PASSWORD", 1}, {"AGE", 2}}, " ORDER BY [AGE]"}};
    for (const auto& c : cases) {
        // Each case gets its own layout, so the headings of one cannot reach the clause of the
        // next.
        const qint32 id = layout(c.what, true, "");
        int seq = 0;
        for (const auto& [field, position] : c.sorts) {
            cell(id, 1, seq, field, 5);
            // The sequence advances here, after the cell above has used it, so that cell and
            // heading share one column.
            heading(id, seq++, "H", field, position);
        }
        EXPECT_EQ(GetCustomLayoutOrderBy(id).toStdString(), c.clause) << c.what;
    }
    // GROUP really sorts: JV before V, then by name.
    const qint32 id = layout("run", true, "");
    cell(id, 1, 0, "LAST", 10);
    heading(id, 0, "Last", "GROUP", 1);
    heading(id, 1, "", "NAME", 2);
    db::Recordset rs = athletes(id);
    QStringList order;
    for (; !rs.Eof(); rs.MoveNext())
        order << rs.Value("Last").nzString();
    rs.Close();
    // Adams after Dunn shows that the group outranks the name; a sort by name alone would put
    // Adams first.
    EXPECT_EQ(order, (QStringList{"Evans", "Clark", "Dunn", "Adams", "Baker"}));
}

// The custom layout's report read back from its PDF: the heading line and each athlete's lines.
TEST_F(CustomLayoutReportTest, ThePdfReadsTheHeadingAndEveryLine)
{
    if (!ks::test::HavePoppler())
        GTEST_SKIP() << "poppler-utils (pdftotext) is not installed";
    const qint32 id = layout("Contacts", false, "Contacts");
    cell(id, 1, 0, "NAME", 20);
    cell(id, 1, 1, "TEAM", 5);
    heading(id, 0, "Athlete", "NAME", 1);
    heading(id, 1, "Team", "TEAM", 0);
    cell(id, 2, 0, "ADDR", 12);
    cell(id, 3, 0, "CITY", 12);
    db::Recordset rs = athletes(id);
    CustomLayoutReport(id, rs, false, "Contacts");
    rs.Close();
    ks::test::ExpectBothReadBacks(homeFile("custom"),
                                  {"Contacts", "Athlete", "Team", "Adams, Amy", "RED", "12 Oak St", "Springfield", "Baker, Ben",
                                   "RED", "Clark, Cara", "BLU", "Dunn, Dan", "BLU", "Evans, Eve", "GRN"});
}

TEST_F(CustomLayoutReportTest, LinesFromTheStoredLayout)
{
    const qint32 id = layout("Contacts", false, "Contacts");
    cell(id, 1, 0, "NAME", 20);
    // Justified right, so the age 16 prints as "  16", and its heading follows the same side as "
    // Age".
    cell(id, 1, 1, "AGE", 4, "", true);
    cell(id, 1, 2, "TEAM", 5);
    cell(id, 1, 3, "BIRTH", 10);
    heading(id, 0, "Athlete", "NAME", 1);
    heading(id, 1, "Age", "AGE", 0);
    heading(id, 2, "", "TEAM", 0);
    heading(id, 3, "Born", "BIRTH", 0);
    cell(id, 2, 0, "ADDR", 12);
    cell(id, 2, 1, "NAME", 6); // only line 1 computes NAME: an empty cell here
    cell(id, 3, 0, "EMAIL", 0);
    cell(id, 3, 1, "CITY", 12);
    db::Recordset rs = athletes(id);
    CustomLayoutReport(id, rs, false, "Contacts");
    rs.Close();
    EXPECT_EQ(rows("RCUSTOM"), 5);
    const QStringList line1 = column("SELECT * FROM RCUSTOM", "LINE1");
    // 20 + 1 + 4 + 1 + 5 + 1 + 10 + 1.
    EXPECT_EQ(line1.at(0).toStdString(), "Adams, Amy             16 RED   03/04/2010 ");
    EXPECT_EQ(line1.at(0).size(), 43);
    // ADDR takes 12 + 1 and the empty NAME cell 6 + 1, 20 characters in all.
    EXPECT_EQ(column("SELECT * FROM RCUSTOM", "LINE2").at(0).toStdString(), "12 Oak St           ");
    EXPECT_EQ(column("SELECT * FROM RCUSTOM", "LINE3").at(0).toStdString(), "Springfield  ");
    EXPECT_EQ(column("SELECT * FROM RCUSTOM", "HEADER").at(0).toStdString(), "Athlete               Age       Born       ");
    EXPECT_EQ(scalar(gRptDb, "SELECT SortBy FROM RPTWINKS").nzString(), "N       ");
    EXPECT_TRUE(shown.contains("Contacts"));
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();

    // An athlete without a birth date: empty BIRTH and AGE cells to their widths.
    gDb.Execute("UPDATE ATHLETE SET Birth=NULL");
    // The first recordset was a snapshot taken before the update, so the query has to run again to
    // see the missing birth dates.
    rs = athletes(id);
    CustomLayoutReport(id, rs, true, "Contacts");
    rs.Close();
    // The blank AGE and BIRTH keep their 4 and 10 columns, so TEAM still starts at 26 and the line
    // is still 43 long.
    EXPECT_EQ(column("SELECT * FROM RCUSTOM", "LINE1").at(0).toStdString(), "Adams, Amy                RED              ");
}

// Each line is cut to its 135 columns: the heading line and lines 1, 2 and 3 of three cells of 50
// (153 columns with their spaces) keep 51 + 51 + 33.
TEST_F(CustomLayoutReportTest, LinesPastTheirColumnsAreCutTo135)
{
    const qint32 id = layout("Wide", false, "Wide");
    for (int seq = 0; seq < 3; ++seq) {
        cell(id, 1, seq, "NAME", 50);
        // Only the first heading sorts, so NAME enters the sort clause once although three columns
        // show it.
        heading(id, seq, "Name", "NAME", seq == 0 ? 1 : 0);
        cell(id, 2, seq, "ADDR", 50);
        cell(id, 3, seq, "CITY", 50);
    }
    db::Recordset rs = athletes(id);
    CustomLayoutReport(id, rs, false, "Wide");
    rs.Close();
    // An overlong line is cut quietly, without a message to the user.
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    const auto cut = [](const QString& text) {
        const QString cell = text.leftJustified(50) + QLatin1Char(' ');
        // The texts used here are all shorter than 33 characters, so the third cell loses only
        // padding and its separator. The cut shows in the length, not in the words.
        return cell + cell + cell.left(33);
    };
    const QString first = QStringLiteral("SELECT * FROM RCUSTOM");
    EXPECT_EQ(column(first, "HEADER").value(0), cut("Name"));
    EXPECT_EQ(column(first, "LINE1").value(0), cut("Adams, Amy"));
    EXPECT_EQ(column(first, "LINE2").value(0), cut("12 Oak St"));
    EXPECT_EQ(column(first, "LINE3").value(0), cut("Springfield"));
}

// A line-1 cell stored past the columns that count (a zero-width one between) stays outside the
// line it would overrun.
TEST_F(CustomLayoutReportTest, ACellPastTheCountedColumnsIsLeftOut)
{
    const qint32 id = layout("Gapped", false, "Gapped");
    cell(id, 1, 0, "NAME", 20);
    cell(id, 1, 1, "AGE", 0);
    cell(id, 1, 2, "TEAM", 5);
    const std::optional<CustomLayout> loaded = LoadCustomLayout(id);
    ASSERT_TRUE(loaded.has_value());
    ASSERT_EQ(loaded->lines[0].size(), 2u);
    EXPECT_EQ(loaded->lines[0][0].field, QStringLiteral("NAME"));
    EXPECT_EQ(loaded->lines[0][0].width, 20);
    EXPECT_TRUE(loaded->lines[0][1].field.isEmpty());
}

TEST_F(CustomLayoutReportTest, ALayoutWithoutALineOneIsRefused)
{
    const qint32 id = layout("Empty", true, "");
    cell(id, 1, 0, "LAST", 0);
    cell(id, 2, 0, "FIRST", 10);
    // A row planted beforehand shows that a refusal comes before the report table is touched: it
    // must still be the only row afterwards.
    gRptDb.Execute("INSERT INTO RCUSTOM (LINE1) VALUES ('kept')");
    // The answer to the message box has to be queued before the report runs.
    host.queueAnswer(ui::vbOK);
    db::Recordset rs = athletes(id);
    CustomLayoutReport(id, rs, true, "");
    rs.Close();
    EXPECT_EQ(messages(), QStringList{"Selected Custom Layout does not have fields correctly defined."});
    EXPECT_EQ(rows("RCUSTOM"), 1);
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(CustomLayoutReportTest, NoAthletesStillPrintsTheHeader)
{
    const qint32 id = layout("Names", true, "");
    cell(id, 1, 0, "LAST", 10);
    // No athlete number is below 0 here, so the recordset is open but empty.
    db::Recordset rs = gDb.OpenRecordset("select * from athlete left join athinfo on athlete.athlete=athinfo.athlete "
                                         "where athlete.athlete < 0",
                                         db::dbOpenSnapshot);
    CustomLayoutReport(id, rs, true, "Nobody");
    rs.Close();
    EXPECT_EQ(rows("RCUSTOM"), 0);
    // The preview is still requested with no rows to print, and it carries the title passed to the
    // call.
    EXPECT_TRUE(shown.contains("Nobody"));
}

} // namespace
