// The top marks spreadsheet: each athlete's best mark per event column, the column lists by venue,
// event class and sex, the custom columns, the headings, and the age grouping of the rows.
#include "TopMarksFixture.h"

#include "core/Ages.h"
#include "platform/db/Workspace.h"
#include "reportkit/ReportFilters.h"
#include "reportkit/ReportRowWriter.h"
#include "reports/TopMarksPrint.h"
#include "reports/TopMarksSpreadsheet.h"

#include <QScopeGuard>

#include <map>
#include <optional>
#include <span>

#include <gtest/gtest.h>

namespace ks::test {

class TopMarksSpreadsheetTest : public TopMarksTest {
protected:
    void SetUp() override
    {
        TopMarksTest::SetUp();
        team = addTeam("SPR");
        man = addRunner("Mann", QDate(2008, 3, 1), "M");
        woman = addRunner("Wolf", QDate(2008, 4, 1), "F");
    }
    static TopMarksOptions Sheet(int eventClass = 1, int venue = tmvOutdoors)
    {
        TopMarksOptions o;
        o.forSpreadSheet = true;
        o.sort = tmsName;
        o.topN = 0;
        o.eventClass = eventClass;
        o.venue = venue;
        return o;
    }
    // RSPREAD built for O; COLUMN of the row of LAST.
    QString sheet(const QString& last, const QString& col)
    {
        return column(QStringLiteral("SELECT * FROM RSPREAD WHERE LAST='") + last + QLatin1Char('\''), col).value(0);
    }
    void load(const TopMarksOptions& o)
    {
        ASSERT_TRUE(build(o));
        ASSERT_TRUE(LoadReportTableSpreadSheet(o, {}));
    }
    // A row of RMEETI as the spreadsheet reads it, written by hand.
    struct HandRow {
        qint32 athlete;
        const char* last; // nullptr: none
        const char* first;
        const char* sex;
        int event;
        qint32 distance;
        const char* score;
        const char* misc;
        std::optional<qint32> convt;
        int age = 16;
        qint32 loHi = 1516;
        const char* ageGroup = "15-16";
    };
    // RMEETI holding HAND alone, written in its order.
    static void writeByHand(std::span<const HandRow> hand)
    {
        gRptDb.Execute(QStringLiteral("DELETE * FROM RMEETI"));
        qint32 split = 0;
        for (const HandRow& h : hand) {
            const auto text = [](const char* t) { return t ? db::Variant(QString::fromUtf8(t)) : db::Variant::null(); };
            gRptDb.Execute(
                QStringLiteral("INSERT INTO RMEETI (SPLIT, ATHLETE, AGE, LO_HI, SEX, LAST, FIRST, INITIAL, NAME, INACTIVE, "
                               "CLASS, AGEGROUP, INTEVENT, INTDIST, SCORE, MISC, CONVT) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, 'Q', 'N', False, 'SR', ?, ?, ?, ?, ?, ?)"),
                db::dbFailOnError,
                {db::Variant(++split), db::Variant(h.athlete), db::Variant(h.age), db::Variant(h.loHi), text(h.sex), text(h.last),
                 text(h.first), text(h.ageGroup), db::Variant(h.event), db::Variant(h.distance), text(h.score), text(h.misc),
                 h.convt ? db::Variant(*h.convt) : db::Variant::null()});
        }
    }
    // RSPREAD from RMEETI's rows held and put in order here, read as one statement and in three
    // parts, is SORTED, the sheet of the rows SQLite put in order.
    static void expectHeldAsSorted(const TopMarksOptions& o, const QStringList& sorted, const std::string& label)
    {
        const auto asBefore = qScopeGuard([] { db::SetReadParts(0, 100000); });
        for (const int parts : {1, 3}) {
            db::SetReadParts(parts, 1);
            ASSERT_TRUE(LoadReportTableSpreadSheet(o, {}, SheetRowsRead::Held)) << label << parts;
            expectSameRows(rowsAsWritten(QStringLiteral("RSPREAD")), sorted,
                           (label + " held, " + std::to_string(parts) + " parts").c_str());
        }
    }
    qint32 man = 0, woman = 0;
};

TEST_F(TopMarksSpreadsheetTest, BestMarkPerColumnAndTheHurdlesBySex)
{
    for (qint32 score : {1250, 1230, 1270})
        mark(man, {.event = 1, .distance = 100}, {.score = score}, QDate(2024, 4, 6));
    mark(man, {.event = 5, .distance = 110}, {.score = 1500}, QDate(2024, 4, 6));
    mark(man, {.event = 5, .distance = 100}, {.score = 1400}, QDate(2024, 4, 6));
    mark(woman, {.event = 5, .distance = 100, .sex = "F"}, {.score = 1450}, QDate(2024, 4, 6));
    mark(man, {.event = 3, .distance = 10, .unit = "E"}, {.score = 30000}, QDate(2024, 4, 6));
    load(Sheet());
    EXPECT_EQ(rows("RSPREAD"), 2);
    EXPECT_EQ(sheet("Mann", "F0"), "12.30");
    EXPECT_EQ(sheet("Mann", "Dis0"), "100m");
    EXPECT_EQ(sheet("Mann", "EV0"), gEventNames[1]);
    // A man's 110 m and a woman's 100 m hurdles share column 12; a man's 100 m hurdles has none.
    EXPECT_EQ(sheet("Mann", "F12"), "15.00");
    EXPECT_EQ(sheet("Mann", "Dis12"), "110m");
    EXPECT_EQ(sheet("Wolf", "F12"), "14.50");
    EXPECT_EQ(sheet("Wolf", "Dis12"), "100m");
    for (int c = 0; c < 17; ++c)
        EXPECT_NE(sheet("Mann", QStringLiteral("F%1").arg(c)), "14.00") << c;
    // The Mile Run: "1" over "Mile" in column 6.
    EXPECT_EQ(sheet("Mann", "Dis6"), "1");
    EXPECT_EQ(sheet("Mann", "EV6"), "Mile");
    EXPECT_EQ(sheet("Mann", "F6"), "5:00.00");
    // Open grouping; no standards; columns past 16 stay empty.
    EXPECT_EQ(sheet("Mann", "LO_HI"), "0");
    EXPECT_EQ(sheet("Mann", "AGEGROUP"), "");
    EXPECT_EQ(sheet("Mann", "Std0"), "");
    EXPECT_EQ(sheet("Mann", "Dis17"), "");
}

// Every athlete of a column list carries its headings, however the lists take turns in name order.
TEST_F(TopMarksSpreadsheetTest, EveryAthleteOfAListIsHeadedAlike)
{
    const qint32 moss = addRunner("Moss", QDate(2008, 5, 1), "M");
    const qint32 zorn = addRunner("Zorn", QDate(2008, 6, 1), "M");
    for (const auto& [athlete, sex] : {std::pair{man, "M"}, {moss, "M"}, {woman, "F"}, {zorn, "M"}})
        mark(athlete, {.event = 1, .distance = 100, .sex = sex}, {.score = 1250}, QDate(2024, 4, 6));
    load(Sheet());
    ASSERT_EQ(rows("RSPREAD"), 4);
    for (const char* last : {"Mann", "Moss", "Wolf", "Zorn"}) {
        SCOPED_TRACE(last);
        const bool woman = qstrcmp(last, "Wolf") == 0;
        EXPECT_EQ(sheet(last, "F0"), "12.50");
        EXPECT_EQ(sheet(last, "Dis0"), "100m");
        EXPECT_EQ(sheet(last, "EV0"), gEventNames[1]);
        EXPECT_EQ(sheet(last, "Dis6"), "1");
        EXPECT_EQ(sheet(last, "EV6"), "Mile");
        EXPECT_EQ(sheet(last, "Dis12"), woman ? "100m" : "110m");
        EXPECT_EQ(sheet(last, "EV12"), gEventNames[5]);
        EXPECT_EQ(sheet(last, "Dis16"), "3000m");
        EXPECT_EQ(sheet(last, "Dis17"), "");
    }
}

// Each fixed list takes a mark of each of its columns' events in that column and leaves its
// columns without an event empty: the lists by venue, event class and sex, column by column.
TEST_F(TopMarksSpreadsheetTest, EachFixedListTakesEachOfItsEventsInItsColumn)
{
    struct Column {
        int distance;
        int event;
    };
    using Columns = std::vector<Column>;
    const Columns none(11, Column{0, 0});
    const auto track = [](int hurdles) {
        return Columns{{100, 1}, {200, 1},  {400, 1},   {800, 2},     {1500, 2}, {1600, 2}, {10, 3},   {3000, 2}, {3200, 2},
                       {20, 3},  {5000, 2}, {10000, 2}, {hurdles, 5}, {300, 5},  {400, 5},  {2000, 6}, {3000, 6}};
    };
    const auto with = [](Columns c, const Columns& rest) {
        c.insert(c.end(), rest.begin(), rest.end());
        return c;
    };
    const struct {
        const char* name;
        int eventClass;
        int venue;
        bool man;
        Columns columns;
    } lists[] = {
        {"indoor track",
         1,
         tmvIndoors,
         true,
         {{50, 1},
          {55, 1},
          {60, 1},
          {200, 1},
          {300, 1},
          {400, 1},
          {500, 1},
          {600, 2},
          {800, 2},
          {1500, 2},
          {1600, 2},
          {10, 3},
          {3000, 2},
          {3200, 2},
          {5000, 2},
          {55, 5},
          {60, 5}}},
        {"indoor field", 2, tmvIndoors, true, with({{0, 9}, {0, 10}, {0, 11}, {0, 12}, {0, 13}, {0, 17}}, none)},
        {"outdoor track, men", 1, tmvOutdoors, true, track(110)},
        {"outdoor track, women", 1, tmvOutdoors, false, track(100)},
        {"outdoor field", 2, tmvOutdoors, false,
         with({{0, 9}, {0, 10}, {0, 11}, {0, 12}, {0, 13}, {0, 14}, {0, 15}, {0, 16}}, Columns(9, Column{0, 0}))},
    };
    for (const auto& l : lists) {
        ASSERT_EQ(l.columns.size(), 17u) << l.name;
        exec(QStringLiteral("DELETE FROM RESULT"));
        const QString sex = l.man ? QStringLiteral("M") : QStringLiteral("F");
        for (std::size_t i = 0; i < l.columns.size(); ++i) {
            const Column c = l.columns[i];
            if (c.event == 0)
                continue;
            const bool field = c.distance == 0;
            const int score = 1000 + 10 * int(i);
            mark(l.man ? man : woman,
                 {.event = c.event,
                  .distance = c.distance,
                  .unit = c.event == 3 ? QStringLiteral("E") : QStringLiteral("M"),
                  .sex = sex},
                 {.score = field ? -score : score}, QDate(2024, 4, 6),
                 l.venue == tmvIndoors ? QStringLiteral("I") : QStringLiteral("O"));
        }
        load(Sheet(l.eventClass, l.venue));
        const QString last = l.man ? QStringLiteral("Mann") : QStringLiteral("Wolf");
        for (std::size_t i = 0; i < l.columns.size(); ++i)
            EXPECT_EQ(sheet(last, QStringLiteral("F%1").arg(i)).isEmpty(), l.columns[i].event == 0) << l.name << ", column " << i;
    }
}

TEST_F(TopMarksSpreadsheetTest, FieldHeadingsSplitAtTheirBlank)
{
    mark(man, {.event = 13, .distance = 0}, {.score = -1500}, QDate(2024, 4, 6));
    mark(man, {.event = 14, .distance = 0}, {.score = -4000}, QDate(2024, 4, 6));
    load(Sheet(2));
    EXPECT_EQ(sheet("Mann", "Dis4"), "Shot");
    EXPECT_EQ(sheet("Mann", "EV4"), " Put");
    EXPECT_EQ(sheet("Mann", "F4"), "15.00m");
    EXPECT_EQ(sheet("Mann", "Dis5"), "");
    EXPECT_EQ(sheet("Mann", "EV5"), gEventNames[14]);
    EXPECT_EQ(sheet("Mann", "F5"), "40.00m");
    // No event in columns 8 to 16.
    EXPECT_EQ(sheet("Mann", "EV8"), gEventNames[0]);
    EXPECT_EQ(sheet("Mann", "F8"), "");
}

TEST_F(TopMarksSpreadsheetTest, CustomColumnsTakeTheFirstSeventeen)
{
    for (int i = 0; i < 20; ++i)
        exec("INSERT INTO REPORTORDER (EventNum, Event, Distance) VALUES (?, ?, ?)",
             {db::Variant(i + 1), db::Variant(i == 0 ? 3 : 1), db::Variant(i == 0 ? 2 : 100 + i)});
    SpreadsheetColumns columns{};
    ASSERT_TRUE(GetCustomArray(columns));
    EXPECT_EQ(columns[0], (std::pair<qint32, int>{20, 3}));
    EXPECT_EQ(columns[16], (std::pair<qint32, int>{116, 1}));
    EXPECT_EQ(GetSSEventOffset(columns, 1, 116), 16);
    EXPECT_EQ(GetSSEventOffset(columns, 1, 117), -1);
    exec("DELETE FROM REPORTORDER");
    EXPECT_FALSE(GetCustomArray(columns));
}

// A custom column of an event code the program does not know (a damaged or foreign file) is
// headed by nothing; the columns around it are as they were.
TEST_F(TopMarksSpreadsheetTest, ACustomColumnOfAnUnknownEventIsHeadedByNothing)
{
    const std::pair<int, int> order[] = {{1, 100}, {int(gEventNames.size()), 0}, {-1, 0}, {1, 200}};
    int n = 0;
    for (const auto& [event, distance] : order)
        exec("INSERT INTO REPORTORDER (EventNum, Event, Distance) VALUES (?, ?, ?)",
             {db::Variant(++n), db::Variant(event), db::Variant(distance)});
    mark(man, {.event = 1, .distance = 100}, {.score = 1250}, QDate(2024, 4, 6));
    mark(man, {.event = 1, .distance = 200}, {.score = 2550}, QDate(2024, 4, 6));
    TopMarksOptions o = Sheet();
    o.customOrder = 1;
    load(o);
    QStringList seen;
    for (int c = 0; c < 4; ++c)
        for (const char* field : {"Dis", "EV", "F"})
            seen << sheet("Mann", QString::fromLatin1(field) + QString::number(c));
    EXPECT_EQ(seen, (QStringList{"100m", gEventNames[1], "12.50", "", "", "", "", "", "", "200m", gEventNames[1], "25.50"}));
}

TEST_F(TopMarksSpreadsheetTest, AgeGroupsAndStandards)
{
    FillAgeGroupArray({{15, 16}, {17, 18}});
    mark(man, {.event = 1, .distance = 100}, {.score = 1250}, QDate(2024, 4, 6));
    TopMarksOptions o = Sheet();
    o.ageGrouping = QStringLiteral("A");
    load(o);
    const int age = sheet("Mann", "AGE").toInt();
    ASSERT_GT(age, 0);
    EXPECT_EQ(sheet("Mann", "LO_HI").toInt(), AgeGroupCode(age));
    EXPECT_EQ(sheet("Mann", "AGEGROUP"), column("SELECT * FROM RMEETI", "AGEGROUP").value(0));
    FillAgeGroupArray({});
}

// Each age grouping as the form sends it (sorted by event): the group code and name each row of
// the sheet carries, open, by age group at the meet, and by the division of the event.
TEST_F(TopMarksSpreadsheetTest, EachAgeGroupingGivesTheRowsItsGroup)
{
    FillAgeGroupArray({{15, 16}, {17, 18}});
    exec("DELETE FROM BRACKET");
    exec("INSERT INTO BRACKET (BRACKET, BRACK_NAME, ABBR, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT) "
         "VALUES (7, 'Youth', 'Y', 15, 16, 'Y', 'Y')");
    LoadBracketArray();
    const qint32 older = addRunner("Older", QDate(2006, 6, 1));
    for (qint32 a : {man, older})
        mark(a, {.event = 1, .distance = 100}, {.score = 1250}, QDate(2024, 4, 6));
    exec("UPDATE MTEVENT SET Bracket = 7 WHERE MtEvent IN (SELECT MtEvent FROM RESULT WHERE Athlete = ?)", {db::Variant(man)});
    const struct {
        const char* grouping;
        // Mann (16 at the meet, of a Youth event), then Older (17, of an event of no division and
        // no age range: 99)
        QStringList loHi, ageGroup;
    } cases[] = {
        {"O", {"0", "0"}, {"", ""}},
        {"A", {"1516", "1718"}, {"15-16", "17-18"}},
        {"D", {"7", "99"}, {"Youth", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grouping);
        TopMarksOptions o = Sheet();
        o.sort = tmsEvent;
        o.ageGrouping = QString::fromLatin1(c.grouping);
        load(o);
        EXPECT_EQ(column("SELECT * FROM RSPREAD ORDER BY LAST", "LAST"), (QStringList{"Mann", "Older"}));
        EXPECT_EQ(column("SELECT * FROM RSPREAD ORDER BY LAST", "LO_HI"), c.loHi);
        EXPECT_EQ(column("SELECT * FROM RSPREAD ORDER BY LAST", "AGEGROUP"), c.ageGroup);
    }
    FillAgeGroupArray({});
}

// The sheet's rows and the top-marks rows under them, written through the appender's one
// INSERT, are the rows a table recordset wrote: every field of every row of RMEETI and RSPREAD,
// in the order written, open and in age groups with standards.
TEST_F(TopMarksSpreadsheetTest, RowsWrittenAtOnceAreTheRowsOfTheRecordset)
{
    FillAgeGroupArray({{15, 16}, {17, 18}});
    for (qint32 score : {1250, 1230, 1270})
        mark(man, {.event = 1, .distance = 100}, {.score = score}, QDate(2024, 4, 6));
    mark(man, {.event = 5, .distance = 110}, {.score = 1500}, QDate(2024, 4, 13));
    mark(woman, {.event = 5, .distance = 100, .sex = "F"}, {.score = 1450}, QDate(2024, 4, 6));
    mark(woman, {.event = 11, .distance = 0, .sex = "F"}, {.score = -512}, QDate(2024, 4, 20));
    mark(man, {.event = 3, .distance = 10, .unit = "E"}, {.score = 30000}, QDate(2024, 4, 6));
    const auto tables = [&](db::TableAppender::Path path, const TopMarksOptions& o) {
        gReportRowsPath = path;
        load(o);
        gReportRowsPath = db::TableAppender::Path::Insert;
        return rowsAsWritten(QStringLiteral("RMEETI")) + rowsAsWritten(QStringLiteral("RSPREAD"));
    };
    TopMarksOptions o = Sheet();
    for (const char* grouping : {"O", "A"}) {
        o.ageGrouping = QString::fromLatin1(grouping);
        o.standards = o.ageGrouping == QLatin1String("A");
        const QStringList before = tables(db::TableAppender::Path::Recordset, o);
        const QStringList now = tables(db::TableAppender::Path::Insert, o);
        EXPECT_GE(before.size(), 6) << grouping;
        EXPECT_EQ(now, before) << grouping;
    }
    FillAgeGroupArray({});
}

// RMEETI read once in order, in place, and read as written and put in order here, as one
// statement and in three parts, gives the sheet the rows a snapshot of it gave: every field of
// every row of RSPREAD, in the order written, open, by age and by division, with standards, for
// athletes of several events, the same name, no birth date and an inactive athlete listed.
TEST_F(TopMarksSpreadsheetTest, RowsReadInPlaceAreTheRowsOfTheSnapshot)
{
    FillAgeGroupArray({{15, 16}, {17, 18}});
    const qint32 twin = addRunner("Mann", QDate(2009, 5, 2));
    const qint32 nobirth = addRunner("Nobirth", QDate());
    exec("UPDATE ATHLETE SET Inactive=True WHERE Athlete=?", {db::Variant(nobirth)});
    for (qint32 score : {1250, 1230, 1270})
        mark(man, {.event = 1, .distance = 100}, {.score = score}, QDate(2024, 4, 6));
    mark(man, {.event = 5, .distance = 110}, {.score = 1500}, QDate(2024, 4, 13));
    mark(twin, {.event = 1, .distance = 100}, {.score = 1299}, QDate(2024, 4, 6));
    mark(twin, {.event = 1, .distance = 200}, {.score = 2610}, QDate(2024, 4, 6));
    mark(nobirth, {.event = 1, .distance = 400}, {.score = 5900}, QDate(2024, 4, 6));
    mark(woman, {.event = 5, .distance = 100, .sex = "F"}, {.score = 1450}, QDate(2024, 4, 6));
    mark(woman, {.event = 11, .distance = 0, .sex = "F"}, {.score = -512}, QDate(2024, 4, 20));
    mark(man, {.event = 3, .distance = 10, .unit = "E"}, {.score = 30000}, QDate(2024, 4, 6));
    for (int eventClass : {1, 2})
        for (const char* grouping : {"O", "A", "D"}) {
            TopMarksOptions o = Sheet(eventClass);
            o.ageGrouping = QString::fromLatin1(grouping);
            o.standards = o.ageGrouping != QLatin1String("O");
            o.inactive = true;
            ASSERT_TRUE(build(o)) << grouping;
            ASSERT_TRUE(LoadReportTableSpreadSheet(o, {}, SheetRowsRead::Snapshot)) << grouping;
            const QStringList before = rowsAsWritten(QStringLiteral("RSPREAD"));
            EXPECT_GE(before.size(), eventClass == 1 ? 4 : 1) << grouping;
            if (eventClass == 1)
                EXPECT_EQ(sheet(QStringLiteral("Nobirth"), QStringLiteral("INACTIVE")), "True") << grouping;
            ASSERT_TRUE(LoadReportTableSpreadSheet(o, {}, SheetRowsRead::Stream)) << grouping;
            expectSameRows(rowsAsWritten(QStringLiteral("RSPREAD")), before, grouping);
            expectHeldAsSorted(o, before, grouping);
        }
    FillAgeGroupArray({});
}

// The spreadsheet's marks table, each row setting only the fields the sheet is made of, gives the
// sheet the rows a table of every field gave: every field of every row of RSPREAD, in the order
// written, and the fields of RMEETI the sheet reads, row by row, open, by age and by division,
// with standards, birth years, initials and preferred names, tied marks of an event told apart by
// their texts alone, a status and an athlete's two names alike.
TEST_F(TopMarksSpreadsheetTest, RowsOfTheFieldsTheSheetReadsGiveTheSheetOfEveryField)
{
    FillAgeGroupArray({{15, 16}, {17, 18}});
    const auto kept = qScopeGuard([initial = gOptShowMI] {
        gOptShowMI = initial;
        gOptShowBirthYear = false;
        FillAgeGroupArray({});
    });
    const qint32 twin = addRunner("Mann", QDate(2009, 5, 2));
    exec("UPDATE ATHLETE SET Initial='Q', Pref='Max', Class='SR' WHERE Athlete=?", {db::Variant(twin)});
    const qint32 nobirth = addRunner("Nobirth", QDate());
    for (qint32 score : {1250, 1230, 1270})
        mark(man, {.event = 1, .distance = 100}, {.score = score}, QDate(2024, 4, 6));
    // A hand time and an automatic one of the same CONVT: the sheet takes the first of the two.
    mark(man, {.event = 1, .distance = 200}, {.score = 2520, .sortId = 2544, .timing = "H"}, QDate(2024, 4, 13));
    mark(man, {.event = 1, .distance = 200}, {.score = 2544}, QDate(2024, 4, 20));
    mark(man, {.event = 1, .distance = 400}, {.score = 6100, .nt = 1}, QDate(2024, 4, 20));
    mark(twin, {.event = 1, .distance = 100}, {.score = 1299}, QDate(2024, 4, 6));
    mark(twin, {.event = 3, .distance = 10, .unit = "E"}, {.score = 30000, .ex = "x"}, QDate(2024, 4, 6));
    mark(nobirth, {.event = 1, .distance = 400}, {.score = 5900}, QDate(2024, 4, 6));
    mark(woman, {.event = 5, .distance = 100, .sex = "F"}, {.score = 1450}, QDate(2024, 4, 6));
    mark(woman, {.event = 11, .distance = 0, .sex = "F"}, {.score = -512}, QDate(2024, 4, 20));
    const QString read = QStringLiteral("SELECT ATHLETE, AGE, LO_HI, SEX, LAST, FIRST, INITIAL, NAME, INACTIVE, CLASS, "
                                        "AGEGROUP, INTEVENT, INTDIST, SCORE, MISC, CONVT, SPLIT FROM RMEETI");
    const auto tables = [&](const TopMarksOptions& o, TopMarksTableFields fields) {
        EXPECT_TRUE(build(o, false, fields));
        EXPECT_TRUE(LoadReportTableSpreadSheet(o, {}));
        QStringList rows = rowsAsWritten(QStringLiteral("RSPREAD"));
        db::Recordset rs = gRptDb.OpenRecordset(read, db::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList values;
            for (int c = 0; c < rs.FieldCount(); ++c)
                values << QString::number(int(rs.Value(c).type())) + QLatin1Char(':') + rs.Value(c).nzString();
            rows << values.join(QLatin1Char('|'));
        }
        rs.Close();
        return rows;
    };
    for (int eventClass : {1, 2})
        for (const char* grouping : {"O", "A", "D"})
            for (const bool shown : {false, true}) {
                const std::string label = std::to_string(eventClass) + grouping + (shown ? " shown" : "");
                gOptShowBirthYear = gOptShowMI = shown;
                TopMarksOptions o = Sheet(eventClass);
                o.ageGrouping = QString::fromLatin1(grouping);
                o.standards = shown;
                const QStringList every = tables(o, TopMarksTableFields::Every);
                const QStringList layout = tables(o, TopMarksTableFields::ForTheLayout);
                EXPECT_GE(every.size(), eventClass == 1 ? 10 : 2) << label;
                expectSameRows(layout, every, label.c_str());
                // The fields the sheet does not read were left out.
                EXPECT_EQ(column("SELECT * FROM RMEETI", "MEET").join(QString()), QString()) << label;
            }
}

// The marks read in parts at once and put in the sheet's order after are the rows of the engine's
// walk in that order: every field of every row of RMEETI and RSPREAD, in the order written, read
// as one statement and in three parts of a few rows, open and by age with standards, for names
// told apart by case or trailing blanks alone, an accented name, a name or a number missing, two
// athletes of one name and number, an inactive athlete listed, and an athlete's tied marks.
TEST_F(TopMarksSpreadsheetTest, RowsReadInPartsAreTheRowsOfTheWalkInOrder)
{
    FillAgeGroupArray({{15, 16}, {17, 18}});
    struct ReadPartsAsBefore {
        ~ReadPartsAsBefore()
        {
            db::SetReadParts(0, 100000);
            FillAgeGroupArray({});
        }
    } asBefore;
    struct Named {
        const char* last;
        const char* first; // nullptr: none
        const char* idNo;  // nullptr: none
        QDate birth;
    };
    // clang-format off
    const Named named[] = {
        {"mann ",  "Al",    "7", QDate(2008, 6, 1)},
        {"MANN",   "al",    "6", QDate(2009, 2, 2)},
        {"Mann",   "Al",    "6", QDate(2007, 1, 3)},
        {"Mann",   "Al",    "6", QDate(2007, 1, 3)},
        {"Émile",  "Bo",    "1", QDate(2008, 3, 4)},
        {"Ezra",   nullptr, "2", QDate()},
        {"Ezra",   "Al",    "2", QDate(2008, 7, 7)},
        {"Abel",   "Cy",    nullptr, QDate(2006, 9, 5)},
        {"Abel",   "Cy",    "0", QDate(2006, 9, 5)},
        {"Zahn",   "Di",    "3", QDate(2010, 5, 6)},
    };
    // clang-format on
    std::vector<qint32> athletes{man, woman};
    for (const Named& n : named) {
        const qint32 a = addRunner(QString::fromUtf8(n.last), n.birth);
        exec("UPDATE ATHLETE SET First=?, ID_NO=? WHERE Athlete=?",
             {n.first ? db::Variant(QString::fromUtf8(n.first)) : db::Variant::null(),
              n.idNo ? db::Variant(QString::fromUtf8(n.idNo)) : db::Variant::null(), db::Variant(a)});
        athletes.push_back(a);
    }
    exec("UPDATE ATHLETE SET Inactive=True WHERE Athlete=?", {db::Variant(athletes.back())});
    // Marks of every athlete in turn, so that an athlete's rows lie apart in the results.
    for (int round = 0; round < 3; ++round)
        for (std::size_t i = 0; i < athletes.size(); ++i) {
            const bool female = athletes[i] == woman;
            const qint32 score = 1200 + qint32(i) * 7 + round * 3;
            mark(athletes[i], {.event = 1, .distance = 100, .sex = female ? "F" : "M"}, {.score = score},
                 QDate(2024, 4, 1 + round));
            mark(athletes[i], {.event = 1, .distance = 200, .sex = female ? "F" : "M"}, {.score = 2500 + round},
                 QDate(2024, 4, 10 + round));
        }
    // A hand time and an automatic one of the same CONVT: the sheet takes the first of the two.
    mark(man, {.event = 1, .distance = 400}, {.score = 5520, .sortId = 5544, .timing = "H"}, QDate(2024, 5, 1));
    mark(man, {.event = 1, .distance = 400}, {.score = 5544}, QDate(2024, 5, 2));
    // Every field of the query's rows as the table reads them, each value with its type.
    const auto rows = [&](const TopMarksOptions& o, bool parts) {
        TopMarksRun run;
        gRptSettings.Sortby = o.sort;
        GetTTReportTitles(o, run);
        TopMarksCursor cursor;
        cursor.setReadInParts(parts);
        QStringList out;
        const auto typed = [](const db::Variant& v) { return QString::number(int(v.type())) + u':' + v.nzString(); };
        if (GetTopTimes(o, run, cursor))
            while (cursor.next()) {
                const TopMarksRow& r = cursor.row();
                QStringList f{QString::number(r.result), QString::number(r.athlete), r.last, r.first, r.initial, r.pref};
                f << r.idNo << typed(r.birth) << typed(r.compNo) << r.sex << r.group << r.subGr << r.cls
                  << QString::number(r.inactive);
                f << typed(r.score) << QString::number(r.sortId) << r.timing << r.ex << QString::number(r.event)
                  << QString::number(r.distance) << r.markYD << r.evSpec << r.fp << r.wind;
                f << r.mtEv << r.mtEvX << r.division << QString::number(r.loHi) << QString::number(r.teamId) << r.tcode
                  << r.shortName << r.tname << r.ttype;
                f << r.mName << typed(r.start) << typed(r.end) << typed(r.ageUp) << r.mType << r.outDoor;
                out << f.join(u'|');
            }
        return out;
    };
    const auto tables = [&](const TopMarksOptions& o, bool parts) {
        readInParts = parts;
        EXPECT_TRUE(build(o));
        EXPECT_TRUE(LoadReportTableSpreadSheet(o, {}));
        readInParts = true;
        return rowsAsWritten(QStringLiteral("RMEETI")) + rowsAsWritten(QStringLiteral("RSPREAD"));
    };
    for (const int parts : {1, 3}) {
        db::SetReadParts(parts, 1);
        for (const char* grouping : {"O", "A"})
            for (const bool inactive : {false, true}) {
                const std::string label = std::to_string(parts) + " parts, " + grouping + (inactive ? ", inactive" : "");
                TopMarksOptions o = Sheet();
                o.ageGrouping = QString::fromLatin1(grouping);
                o.standards = o.ageGrouping == QLatin1String("A");
                o.inactive = inactive;
                const QStringList walked = tables(o, false);
                EXPECT_GE(walked.size(), 2 * (athletes.size() - 1) * 3) << label;
                expectSameRows(tables(o, true), walked, label.c_str());
                expectSameRows(rows(o, true), rows(o, false), label.c_str());
            }
    }
}

// The rows held in memory made on a thread of their own, batches ahead of the table, are the rows
// made as the table asks for each: every field of every row of RMEETI, RSPLITS and RSPREAD, in
// the order written, in batches of one row, of three and of more rows than there are; for the
// sheet open and by age with standards, with every field, by event with the top two, beside the
// improvement read ahead and with splits. The athletes' teams and meets come back after others,
// so a batch's row is made over a row of another athlete, team and meet, or of the same; with
// hand times, yards, a jump with its wind, statuses with and without a time, a result without a
// mark, an athlete of no birth date and two athletes of one name.
TEST_F(TopMarksSpreadsheetTest, RowsMadeAheadAreTheRowsMadeAsTheTableAsks)
{
    FillAgeGroupArray({{15, 16}, {17, 18}});
    const auto asBefore = qScopeGuard([] { FillAgeGroupArray({}); });
    const qint32 other = addTeam("OTH");
    const qint32 twin = addRunner("Wolf", QDate(2008, 4, 1), "F");
    const qint32 unborn = addRunner("Mann", QDate(2009, 1, 1), "M");
    exec("UPDATE ATHLETE SET Birth=NULL WHERE Athlete=?", {unborn});
    const qint32 athletes[] = {man, woman, twin, unborn};
    std::vector<qint32> meets;
    for (const QDate& day : {QDate(2024, 3, 2), QDate(2024, 3, 2), QDate(2024, 4, 6), QDate(2024, 5, 11)})
        meets.push_back(addMeet(day));
    struct Kind {
        EventRow event;
        ResultRow result;
    };
    // clang-format off
    const Kind kinds[] = {
        {{.distance = 100},                             {.score = 1250}},
        {{.distance = 200},                             {.score = 2540, .sortId = 2564, .timing = "H"}},
        {{.distance = 100, .unit = "E"},                {.score = 1140}},
        {{.event = kEventLongJump, .distance = 0},      {.score = -520, .wind = "+1.2"}},
        {{.distance = 400},                             {.score = 6100, .nt = 1}},
        {{.distance = 800},                             {.nt = 2}},
        {{.distance = 1500},                            {}},
        {{.event = 2, .distance = 400},                 {.score = 6000}},
    };
    // clang-format on
    int n = 0;
    for (const qint32 m : meets)
        for (const qint32 a : athletes)
            for (const Kind& k : kinds) {
                EventRow e = k.event;
                e.meet = m;
                e.sex = a == woman || a == twin ? QStringLiteral("F") : QStringLiteral("M");
                ResultRow r = k.result;
                r.meet = m;
                r.athlete = a;
                r.team = n++ % 3 == 0 ? other : team;
                r.mtEvent = addEvent(e);
                r.event = e.event;
                r.distance = e.distance;
                r.unit = e.unit;
                r.score += r.score > 0 ? n % 5 : 0;
                r.sortId = r.sortId != 0 ? r.sortId : r.score;
                const qint32 result = addResult(r);
                if (e.event == 2)
                    addSplits(result, {1500, 3050, 4650});
            }
    // Every row of the tables the run writes.
    const auto tables = [&](const TopMarksOptions& o, TopMarksTableFields fields, bool ahead, int batch) {
        readAhead = ahead;
        aheadRows = batch;
        EXPECT_TRUE(build(o, false, fields));
        QStringList out = rowsAsWritten(QStringLiteral("RMEETI")) + rowsAsWritten(QStringLiteral("RSPLITS"));
        if (o.forSpreadSheet && !o.splits && o.sort == tmsName && !o.improvementMode()) {
            EXPECT_TRUE(LoadReportTableSpreadSheet(o, {}));
            out += rowsAsWritten(QStringLiteral("RSPREAD"));
        }
        return out;
    };
    struct Case {
        const char* label;
        TopMarksTableFields fields;
        std::function<void(TopMarksOptions&)> set;
    };
    // clang-format off
    const Case cases[] = {
        {"the sheet",               TopMarksTableFields::ForTheLayout, [](TopMarksOptions&) {}},
        {"by age with standards",   TopMarksTableFields::ForTheLayout, [](TopMarksOptions& o) { o.ageGrouping = QStringLiteral("A"); o.standards = true; }},
        {"every field",             TopMarksTableFields::Every,        [](TopMarksOptions&) {}},
        {"by event, the top two",   TopMarksTableFields::ForTheLayout, [](TopMarksOptions& o) { o.sort = tmsEvent; o.topN = 2; }},
        {"meet to meet",            TopMarksTableFields::ForTheLayout, [](TopMarksOptions& o) { o.chronological = true; o.improve = 1; }},
        {"splits",                  TopMarksTableFields::ForTheLayout, [](TopMarksOptions& o) { o.splits = 1; }},
    };
    // clang-format on
    for (const Case& c : cases) {
        TopMarksOptions o = Sheet();
        c.set(o);
        const QStringList asked = tables(o, c.fields, false, 256);
        // Enough rows for the batches of three to come round more than twice.
        EXPECT_GE(asked.size(), 25) << c.label;
        for (const int batch : {1, 3, 1000}) {
            const std::string label = std::string(c.label) + ", batches of " + std::to_string(batch);
            expectSameRows(tables(o, c.fields, true, batch), asked, label.c_str());
        }
    }
}

// A cancel while rows are made ahead keeps the rows saved, and the rows made ahead of them are let go.
TEST_F(TopMarksSpreadsheetTest, ACancelWhileRowsAreMadeAheadKeepsTheRowsSaved)
{
    for (int i = 0; i < 40; ++i)
        mark(i % 2 ? man : woman, {.event = 1, .distance = 100 << (i % 4), .sex = i % 2 ? "M" : "F"}, {.score = 1200 + i},
             QDate(2024, 4, 1 + i / 4));
    for (const int batch : {1, 256}) {
        aheadRows = batch;
        const TopMarksOptions o = Sheet();
        TopMarksRun run;
        TopMarksCursor cursor;
        ASSERT_TRUE(openQuery(o, run, cursor)) << batch;
        bool cancel = false;
        EXPECT_FALSE(LoadReportTableTopTimes(o, run, cursor, CancelAfterRow(3, cancel))) << batch;
        EXPECT_EQ(rows("RMEETI"), 3) << batch;
        EXPECT_FALSE(cancel) << batch;
    }
}

// RMEETI's rows made by hand in an order of their own are read in the sheet's order, in place as
// into a snapshot: names alike but for case and trailing blanks ordered by the athlete, a name
// with an accent, an athlete without names, each athlete's events written out of order, a row
// without a mark before the marks, and rows equal in every key told apart by their texts alone,
// of which the one written first is shown.
TEST_F(TopMarksSpreadsheetTest, RowsWrittenOutOfOrderAreReadInTheSheetsOrder)
{
    // clang-format off
    const HandRow hand[] = {
        {30, "mann ", "Al",    "M", 1, 100,  "12.40", "B", 1240},
        {20, "Mann",  "Al",    "M", 2, 800,  "2:10.0", "C", 13000},
        {20, "Mann",  "Al",    "M", 1, 100,  "12.5h", "A", 1250},
        {40, "Abel",  "Cy",    "M", 1, 200,  "25.00", "A", 2500},
        {20, "Mann",  "Al",    "M", 1, 100,  "12.50", "B", 1250},
        {10, "Émile", "Bo",    "M", 1, 400,  "55.00", "A", 5500},
        {40, "Abel",  "Cy",    "M", 1, 200,  "NT",    "C", std::nullopt},
        {50, nullptr, nullptr, "M", 1, 100,  "13.00", "A", 1300},
        {20, "Mann",  "Al",    "M", 1, 100,  "12.60", "A", 1260},
        {60, "abel",  "cy",    "F", 5, 100,  "15.00", "B", 1500},
        {40, "Abel",  "Cy",    "M", 1, 100,  "12.90", "A", 1290},
        {30, "mann ", "Al",    "M", 1, 100,  "12.30", "C", 1230},
    };
    // clang-format on
    writeByHand(hand);
    for (const char* grouping : {"O", "A", "D"}) {
        TopMarksOptions o = Sheet();
        o.ageGrouping = QString::fromLatin1(grouping);
        o.standards = true;
        ASSERT_TRUE(LoadReportTableSpreadSheet(o, {}, SheetRowsRead::Snapshot)) << grouping;
        const QStringList sorted = rowsAsWritten(QStringLiteral("RSPREAD"));
        ASSERT_TRUE(LoadReportTableSpreadSheet(o, {}, SheetRowsRead::Stream)) << grouping;
        expectSameRows(rowsAsWritten(QStringLiteral("RSPREAD")), sorted, grouping);
        expectHeldAsSorted(o, sorted, grouping);
    }
    // One row an athlete, in the order of the names and then the athlete.
    EXPECT_EQ(column("SELECT * FROM RSPREAD", "LAST"), (QStringList{"", "Abel", "abel", "Émile", "Mann", "mann "}));
    // The tie of 12.50 and 12.5h: the row written first; the mark of another athlete alike by name apart.
    EXPECT_EQ(column("SELECT * FROM RSPREAD", "F0"), (QStringList{"13.00", "12.90", "", "", "12.5h", "12.30"}));
    EXPECT_EQ(column("SELECT * FROM RSPREAD", "Std0"), (QStringList{"A", "A", "", "", "A", "C"}));
    // The row without a mark comes first of its event.
    EXPECT_EQ(column("SELECT * FROM RSPREAD", "F1"), (QStringList{"", "NT", "", "", "", ""}));
    EXPECT_EQ(column("SELECT * FROM RSPREAD", "F2"), (QStringList{"", "", "", "55.00", "", ""}));
    EXPECT_EQ(column("SELECT * FROM RSPREAD", "F3"), (QStringList{"", "", "", "", "2:10.0", ""}));
    EXPECT_EQ(column("SELECT * FROM RSPREAD", "F12"), (QStringList{"", "", "15.00", "", "", ""}));
}

// An athlete whose rows carry two names is ordered by each row's name, as SQLite orders them:
// the athlete's rows apart, with another athlete between, give the sheet a row for each.
TEST_F(TopMarksSpreadsheetTest, AnAthleteWrittenUnderTwoNamesIsOrderedRowByRow)
{
    // clang-format off
    const HandRow hand[] = {
        {10, "Zorn", "Al", "M", 1, 100, "12.50", "A", 1250},
        {20, "Mann", "Bo", "M", 1, 100, "12.60", "B", 1260},
        {10, "Abel", "Al", "M", 2, 800, "2:10.0", "C", 13000},
    };
    // clang-format on
    writeByHand(hand);
    const TopMarksOptions o = Sheet();
    ASSERT_TRUE(LoadReportTableSpreadSheet(o, {}, SheetRowsRead::Snapshot));
    expectHeldAsSorted(o, rowsAsWritten(QStringLiteral("RSPREAD")), "two names");
    EXPECT_EQ(column("SELECT * FROM RSPREAD", "LAST"), (QStringList{"Abel", "Mann", "Zorn"}));
    EXPECT_EQ(column("SELECT * FROM RSPREAD", "F0"), (QStringList{"", "12.60", "12.50"}));
    EXPECT_EQ(column("SELECT * FROM RSPREAD", "F3"), (QStringList{"2:10.0", "", ""}));
}

// The sheet read from RMEETI as written is the sheet read from RMEETI stored again in event order
// (event, distance, age range, sex, mark): rows tied on the athlete, event and mark still give the sheet the row that order put
// first, by age range, then by sex, then as written; for every grouping, with standards.
TEST_F(TopMarksSpreadsheetTest, RowsAsWrittenGiveTheSheetOfTheRowsStoredInEventOrder)
{
    // clang-format off
    const HandRow hand[] = {
        // Tied on the mark at two ages: the younger range's row is the one shown.
        {20, "Mann", "Al", "M", 1, 100, "12.5h", "A", 1250, 17, 1718, "17-18"},
        {20, "Mann", "Al", "M", 1, 100, "12.50", "B", 1250, 15, 1516, "15-16"},
        {20, "Mann", "Al", "M", 2, 800, "2:10.0", "C", 13000, 17, 1718, "17-18"},
        // Tied on the mark and range, the sex written apart: the women's row first, and with it
        // the women's column list.
        {40, "Abel", "Cy", "M", 1, 100, "12.90", "A", 1290},
        {40, "Abel", "Cy", "F", 1, 100, "12.9h", "B", 1290},
        // Tied on everything the order reads: as written.
        {30, "Zorn", "Bo", "m", 1, 100, "12.2h", "C", 1220},
        {30, "Zorn", "Bo", "M", 1, 100, "12.20", "A", 1220},
        // The mark before the age range: the row without a mark first, at the older range.
        {50, "Ruiz", "Di", "F", 1, 400, "NT", "C", std::nullopt, 17, 1718, "17-18"},
        {50, "Ruiz", "Di", "F", 1, 400, "58.00", "A", 5800, 15, 1516, "15-16"},
    };
    // clang-format on
    writeByHand(hand);
    // The sheet of each grouping, with standards, as built from RMEETI now.
    const auto sheets = [] {
        std::map<QString, QStringList> byGrouping;
        for (const char* grouping : {"O", "A", "D"}) {
            TopMarksOptions o = Sheet();
            o.ageGrouping = QString::fromLatin1(grouping);
            o.standards = true;
            EXPECT_TRUE(LoadReportTableSpreadSheet(o, {})) << grouping;
            byGrouping[QString::fromLatin1(grouping)] = rowsAsWritten(QStringLiteral("RSPREAD"));
        }
        return byGrouping;
    };
    const std::map<QString, QStringList> asWritten = sheets();
    const auto expectAsWritten = [&](const std::map<QString, QStringList>& got, const char* how) {
        for (const auto& [grouping, rows] : asWritten)
            expectSameRows(rows, got.at(grouping), (grouping + QLatin1Char(' ') + QLatin1String(how)).toUtf8().constData());
    };
    // The print flow leaves the table without an index for the sheet: ties still as written.
    AddIndexToReportTable(tmsName, false, true);
    EXPECT_FALSE(gRptDb.TableDefs().Item(QStringLiteral("RMEETI")).Indexes().Contains(QStringLiteral("CONVERT")));
    expectAsWritten(sheets(), "after the print flow's index");
    EXPECT_FALSE(EventOrderWithinAthlete(Sheet()));
    ASSERT_TRUE(StoreInEventOrder(kTopMarksEventOrder, QString()));
    expectAsWritten(sheets(), "stored in event order");
    // What the last (by division) sheet shows.
    const QString all = QStringLiteral("SELECT * FROM RSPREAD");
    EXPECT_EQ(column(all, "LAST"), (QStringList{"Abel", "Mann", "Ruiz", "Zorn"}));
    EXPECT_EQ(column(all, "SEX"), (QStringList{"F", "M", "F", "m"}));
    EXPECT_EQ(column(all, "AGE"), (QStringList{"16", "15", "17", "16"}));
    EXPECT_EQ(column(all, "LO_HI"), (QStringList{"1516", "1516", "1718", "1516"}));
    EXPECT_EQ(column(all, "AGEGROUP"), (QStringList{"15-16", "15-16", "17-18", "15-16"}));
    EXPECT_EQ(column(all, "F0"), (QStringList{"12.9h", "12.50", "", "12.2h"}));
    EXPECT_EQ(column(all, "Std0"), (QStringList{"B", "B", "", "C"}));
    EXPECT_EQ(column(all, "F2"), (QStringList{"", "", "NT", ""}));
    EXPECT_EQ(column(all, "F3"), (QStringList{"", "2:10.0", "", ""}));
}

// An athlete in no age group (too young for any, or no birth date) is grouped with none: neither
// the group code nor the name the marks table carries.
TEST_F(TopMarksSpreadsheetTest, AnAthleteInNoAgeGroupIsGroupedWithNone)
{
    FillAgeGroupArray({{15, 16}, {17, 18}});
    const qint32 young = addRunner("Young", QDate(2016, 3, 1));
    const qint32 nobirth = addRunner("Nobirth", QDate());
    for (qint32 a : {man, young, nobirth})
        mark(a, {.event = 1, .distance = 100}, {.score = 1250}, QDate(2024, 4, 6));
    TopMarksOptions o = Sheet();
    o.ageGrouping = QStringLiteral("A");
    load(o);
    // The marks table names the athlete without a birth date "Open"; the sheet leaves it out.
    EXPECT_EQ(column("SELECT * FROM RMEETI ORDER BY LAST", "AGEGROUP"), (QStringList{"", "Open", ""}));
    EXPECT_EQ(column("SELECT * FROM RSPREAD ORDER BY LAST", "LAST"), (QStringList{"Mann", "Nobirth", "Young"}));
    EXPECT_EQ(column("SELECT * FROM RSPREAD ORDER BY LAST", "LO_HI"), (QStringList{"1718", "0", "0"}));
    EXPECT_EQ(column("SELECT * FROM RSPREAD ORDER BY LAST", "AGEGROUP"), (QStringList{"", "", ""}));
    // With no age groups at all, an athlete with a birth date is in the open one (99); the one
    // without a birth date is still in none.
    gAgeGroups.clear();
    load(o);
    EXPECT_EQ(column("SELECT * FROM RSPREAD ORDER BY LAST", "LO_HI"), (QStringList{"99", "0", "99"}));
    EXPECT_EQ(column("SELECT * FROM RSPREAD ORDER BY LAST", "AGEGROUP"), (QStringList{"", "", ""}));
}

} // namespace ks::test
