// A meet's entries and results as a flat web page: the columns of results and entry rows, groups
// by event number and relay letter, the pace column, relay runners, split lines, escaped names,
// the proposed file name and the save that follows.
#include "ReportsFixture.h"

#include "core/FormHelpers.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Host.h"
#include "reports/MeetReportHtml.h"

#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace ks::test {

namespace {

struct ListingRow {
    const char* table = "RMEETI";
    QString mtev = QStringLiteral("  1 ");
    QString letter{};
    QString iR = QStringLiteral("I");
    QString name = QStringLiteral("Ann Alder");
    QString score = QStringLiteral("12.34");
    QString fp = QStringLiteral("F");
    int age = 14;
    QString cls{};
    QString team = QStringLiteral("Haw TC");
    int place = 2;
    double points = 8;
    int event = 1;
    int distance = 100;
    QString converted{};
    int convt = 1234;
    int split = 0;
    QString misc{};
    QString sex = QStringLiteral("F");
    QString eventSex = QStringLiteral("F");
};

class MeetReportHtmlTest : public ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        for (const char* t : {"RPTWINKS", "RMEETI", "RMEETR", "RSPLITS"})
            gRptDb.Execute(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        gRptDb.Execute(QStringLiteral("INSERT INTO RPTWINKS (License, header1, BoySex, GirlSex) "
                                      "VALUES ('Haw Club', 'Spring Open', 'Boys', 'Girls')"));
    }
    void TearDown() override
    {
        SetDriveFreeSpaceProbe({});
        ReportsTest::TearDown();
    }
    void add(const ListingRow& r)
    {
        gRptDb.Execute(QStringLiteral("INSERT INTO %1 (MTEV, LETTER, I_R, NAME, SCORE, F_P, AGE, CLASS, TEAM, PLACE, POINTS, "
                                      "INTEVENT, INTDIST, CONVERTED, CONVT, SPLIT, MISC, SEX, EVENTSEX, LO_HI, EVENT, DISTANCE) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1314, 'Dash', '100m')")
                           .arg(QLatin1String(r.table)),
                       0,
                       {db::Variant(r.mtev), db::Variant(r.letter), db::Variant(r.iR), db::Variant(r.name), db::Variant(r.score),
                        db::Variant(r.fp), db::Variant(r.age), db::Variant(r.cls), db::Variant(r.team), db::Variant(r.place),
                        db::Variant::fromSingle(r.points), db::Variant(r.event), db::Variant(r.distance),
                        db::Variant(r.converted), db::Variant(r.convt), db::Variant(r.split), db::Variant(r.misc),
                        db::Variant(r.sex), db::Variant(r.eventSex)});
    }
    QStringList lines(const MeetHtmlOptions& o) { return MeetHtmlListing(o).lines(); }
    QStringList rowsWith(const MeetHtmlOptions& o, const QString& text) { return lines(o).filter(text); }
};

TEST_F(MeetReportHtmlTest, ResultRowsAtTheirColumns)
{
    add({.name = QStringLiteral("Ann & Bea"), .cls = QStringLiteral("SR")});
    add({.name = QStringLiteral("Cat Cedar"), .age = 0, .cls = QStringLiteral("JR"), .place = 0, .points = 0, .convt = 1300});
    add({.name = QStringLiteral("Dee Dogwood"), .fp = QString(), .age = 0, .convt = 1400});
    const QStringList l = lines({});
    ASSERT_GE(l.size(), 6);
    EXPECT_EQ(l[0], "Haw Club ");
    EXPECT_EQ(l[1].trimmed(), "Spring Open");
    EXPECT_EQ(l[2], " ");
    EXPECT_EQ(l[3].simplified(), "1 Girls 13-14 100m Dash");
    EXPECT_EQ(l[4], QString(85, '='));
    EXPECT_EQ(l[5], "       Score  Rnd Name                     Age Team            Place    Pts");
    EXPECT_EQ(l[6], QString(85, '='));
    // Mark edge 13, round 15, name 19 (counted on the plain text), age 44-46, team 48, place 65-67,
    // points 69-74.
    const QString ann = rowsWith({}, QStringLiteral("Ann")).value(0);
    const QString plain = QString(ann).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    EXPECT_EQ(plain.mid(4, 9), "    12.34");
    EXPECT_EQ(plain.mid(14, 1), "F");
    EXPECT_EQ(plain.mid(18, 24), QString("Ann & Bea").leftJustified(24));
    EXPECT_EQ(plain.mid(43, 3), " 14");
    EXPECT_EQ(plain.mid(47, 16), QString("Haw TC").leftJustified(16));
    EXPECT_EQ(plain.mid(64, 3), "  2");
    EXPECT_EQ(plain.mid(68, 6), "     8");
    EXPECT_EQ(plain.size(), 74);
    EXPECT_TRUE(ann.contains("Ann &amp; Bea"));
    // No age: the class; no place and no points: blanks; no round letter keeps the columns.
    const QString cat = rowsWith({}, QStringLiteral("Cat Cedar")).value(0);
    EXPECT_EQ(cat.mid(43, 3), " JR");
    EXPECT_EQ(cat.mid(64), QString(10, ' '));
    EXPECT_EQ(rowsWith({}, QStringLiteral("Dee")).value(0).indexOf("Dee"), 18);
}

// A Mixed event is headed Mixed whoever comes first, in each event choice of the results; a
// disqualified time shows its status where a mark stands, unless the standards column shows it;
// a status kept without a time shows as it is, and a mark with a wind reading shows the mark.
TEST_F(MeetReportHtmlTest, AMixedEventAndADisqualifiedTime)
{
    for (const int kind : {0, 2}) {
        SCOPED_TRACE(kind);
        for (const char* t : {"RMEETI", "RMEETR"})
            gRptDb.Execute(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        const char* table = kind == 2 ? "RMEETR" : "RMEETI";
        // clang-format off
        // A wind reading in MISC is no status: the mark keeps its place.
        add({.table = table, .name = QStringLiteral("Al Ash"), .misc = QStringLiteral("+1.5"), .sex = QStringLiteral("M"),
             .eventSex = QStringLiteral("X")});
        add({.table = table, .name = QStringLiteral("Bea Birch"), .score = QStringLiteral("     12.05"), .place = 0, .convt = 999999,
             .misc = QStringLiteral("DQ"), .eventSex = QStringLiteral("X")});
        // A status without a time stands in the mark's place itself.
        add({.table = table, .name = QStringLiteral("Cal Cedar"), .score = QStringLiteral("DQ"), .place = 0, .convt = 999999,
             .eventSex = QStringLiteral("X")});
        // clang-format on
        MeetHtmlOptions o;
        o.eventKind = kind;
        const QStringList l = lines(o);
        EXPECT_EQ(l.value(3).simplified(), "1 Mixed 13-14 100m Dash");
        EXPECT_EQ(rowsWith(o, "Bea Birch").value(0).left(15), "           DQ F");
        EXPECT_EQ(rowsWith(o, "Cal Cedar").value(0).left(15), "           DQ F");
        EXPECT_EQ(rowsWith(o, "Al Ash").value(0).left(15), "        12.34 F");
        o.standards = true;
        EXPECT_EQ(rowsWith(o, "Bea Birch").value(0).left(21), "        12.05 F DQ   ");
    }
}

TEST_F(MeetReportHtmlTest, EntriesHaveNoColumnHeaderAndNameFirst)
{
    add({});
    MeetHtmlOptions o;
    o.entries = true;
    const QStringList l = lines(o);
    ASSERT_EQ(l.size(), 2 + 4);
    EXPECT_EQ(l[4], QString(85, '='));
    EXPECT_EQ(l[5], QStringLiteral("   ") + QString("Ann Alder").leftJustified(25) + QString(4, ' ')
                        + QString("Haw TC").leftJustified(17) + QString(4, ' ') + QString("12.34").rightJustified(9) + " F"
                        + QString(4, ' ') + "     8")
        << l[5].toStdString();
}

TEST_F(MeetReportHtmlTest, GroupsByEventNumberAndLetterAmongEntriesOfBothKinds)
{
    add({.name = QStringLiteral("Ann Alder")});
    // clang-format off
    add({.mtev = QStringLiteral("  7 "), .letter = QStringLiteral("A"), .iR = QStringLiteral("E"), .name = QStringLiteral("Leg One"),
         .misc = QStringLiteral("1")});
    add({.mtev = QStringLiteral("  7 "), .letter = QStringLiteral("A"), .iR = QStringLiteral("E"), .name = QStringLiteral("Leg Two"),
         .misc = QStringLiteral("2")});
    add({.mtev = QStringLiteral("  7 "), .letter = QStringLiteral("B"), .iR = QStringLiteral("E"), .name = QStringLiteral("Leg Bee"),
         // clang-format on
         .misc = QStringLiteral("1")});
    MeetHtmlOptions o;
    o.entries = true;
    o.eventKind = 2;
    const QStringList l = lines(o);
    QStringList headings;
    for (int i = 1; i < l.size(); ++i)
        if (l[i] == QString(85, '='))
            headings << l[i - 1].simplified();
    EXPECT_EQ(headings, (QStringList{"1 Girls 13-14 100m Dash", "7 Girls 13-14 100m Dash A", "7 Girls 13-14 100m Dash B"}));
    EXPECT_LT(l.indexOf(rowsWith(o, "Leg One").value(0)), l.indexOf(rowsWith(o, "Leg Two").value(0)));
}

TEST_F(MeetReportHtmlTest, RelayResultsListTheirRunnersAndSplits)
{
    // clang-format off
    add({.table = "RMEETR", .letter = QStringLiteral("A"), .iR = QStringLiteral("R"), .score = QStringLiteral("48.12"),
         .team = QStringLiteral(" Haw TC "), .place = 1, .split = 9});
    // clang-format on
    gRptDb.Execute(QStringLiteral("UPDATE RMEETR SET ANAME1='Ann Alder', ANAME3='Cat Cedar'"));
    gRptDb.Execute("INSERT INTO RSPLITS (SPLITID, [F(0)], [F(1)], [F(32)]) VALUES (9, '12.1', '24.5', '59.9')");
    MeetHtmlOptions o;
    o.eventKind = 1;
    o.splits = 1;
    const QStringList l = lines(o);
    EXPECT_TRUE(l.contains("       Score  Rnd      Relay            Place    Pts")) << l.join('\n').toStdString();
    // The team trimmed between apostrophes after the letter, in 22 columns after the mark.
    const QString row = QString(4, ' ') + QString("48.12").rightJustified(9) + " F" + QString(3, ' ')
                        + QString("  A  'Haw TC'").leftJustified(22) + " " + "  1 " + "     8";
    EXPECT_TRUE(l.contains(row)) << l.join('\n').toStdString();
    EXPECT_TRUE(l.contains(QString(12, ' ') + " 1) " + QString("Ann Alder").leftJustified(31) + " 2) " + QString(31, ' ')));
    EXPECT_TRUE(l.contains(QString(12, ' ') + " 3) " + QString("Cat Cedar").leftJustified(31) + " 4) " + QString(31, ' ')));
    const QString splits = QStringLiteral("   ") + QString("12.1").rightJustified(9) + QString("24.5").rightJustified(9);
    EXPECT_TRUE(l.contains(splits + QString(6 * 9, ' '))) << l.join('\n').toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("   ") + QString("59.9").rightJustified(9)));
    // A full line of eight: 75 columns cumulative, 67 subtractive.
    gRptDb.Execute("UPDATE RSPLITS SET [F(2)]='1',[F(3)]='1',[F(4)]='1',[F(5)]='1',[F(6)]='1',[F(7)]='1'");
    EXPECT_EQ(lines(o).filter(QRegularExpression("^   +12\\.1")).value(0).size(), 75);
    o.splits = 2;
    EXPECT_EQ(lines(o).filter(QRegularExpression("^   +12\\.1")).value(0).size(), 67);
}

TEST_F(MeetReportHtmlTest, LongRunsShowThePace)
{
    add({.score = QStringLiteral("10:01.50"), .event = 3, .distance = 20, .converted = QStringLiteral("5:00.75")});
    const QStringList l = lines({});
    const QString heading = l.filter("Score  Rnd").value(0);
    EXPECT_EQ(heading.indexOf("Avg/Mile"), 77);
    EXPECT_EQ(rowsWith({}, "Ann").value(0).indexOf("5:00.75"), 78);
    // A cross-country run over 3,000 m, in a cross-country meet only.
    gRptDb.Execute(QStringLiteral("UPDATE RMEETI SET INTEVENT=2, INTDIST=5000"));
    EXPECT_FALSE(lines({}).join('\n').contains("Avg/Mile"));
    MeetHtmlOptions o;
    o.meetKind = QStringLiteral("C");
    EXPECT_TRUE(lines(o).join('\n').contains("Avg/Mile"));
    // With standards the header is too long for it.
    o.standards = true;
    EXPECT_FALSE(lines(o).join('\n').contains("Avg/Mile"));
}

// The pace column's bounds: a mile run over 10, a cross-country run over 3,000 m; each bound
// itself shows none.
TEST_F(MeetReportHtmlTest, ThePaceStartsPastEachBound)
{
    add({.score = QStringLiteral("10:01.50"), .event = 3, .distance = 10, .converted = QStringLiteral("5:00.75")});
    MeetHtmlOptions cross;
    cross.meetKind = QStringLiteral("C");
    const struct {
        int event;
        int distance;
        bool pace;
    } cases[] = {{3, 10, false}, {3, 11, true}, {2, 3000, false}, {2, 3001, true}};
    for (const auto& c : cases) {
        gRptDb.Execute(QStringLiteral("UPDATE RMEETI SET INTEVENT=%1, INTDIST=%2").arg(c.event).arg(c.distance));
        EXPECT_EQ(lines(cross).join('\n').contains("Avg/Mile"), c.pace) << c.event << " " << c.distance;
    }
}

TEST_F(MeetReportHtmlTest, ProposedFileNames)
{
    EXPECT_EQ(MeetHtmlFileName(QStringLiteral("5/3/2024 Spring: Open."), true), "Spring- Open-5-3-2024Entries.htm");
    EXPECT_EQ(MeetHtmlFileName(QStringLiteral("Nothing"), false), "Results.htm");
    // a text whose first character is the blank: no date before it, the name kept
    EXPECT_EQ(MeetHtmlFileName(QStringLiteral(" Spring Open"), false), "Spring Open-Results.htm");
}

// Only the entries of both kinds name the relay letter in their headings: the results of both
// kinds and the relay results head each relay's group with the event alone.
TEST_F(MeetReportHtmlTest, OnlyEntriesOfBothKindsHeadTheirGroupsWithTheLetter)
{
    // The entries of both kinds list each runner of a relay (E); the relay tables list the teams.
    for (const char* table : {"RMEETI", "RMEETR"})
        for (const char* letter : {"A", "B"})
            add({.table = table,
                 .mtev = QStringLiteral("  7 "),
                 .letter = QLatin1String(letter),
                 .iR = QLatin1String(table == QLatin1String("RMEETI") ? "E" : "R")});
    const QString dash = QStringLiteral("7 Girls 13-14 100m Dash");
    const struct {
        bool entries;
        int kind;
        QStringList headings;
    } cases[] = {
        {true, 2, {dash + " A", dash + " B"}},
        {false, 2, {dash, dash}},
        {false, 1, {dash, dash}},
        {true, 1, {dash, dash}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + (c.entries ? " entries" : " results"));
        MeetHtmlOptions o;
        o.entries = c.entries;
        o.eventKind = c.kind;
        const QStringList l = lines(o);
        QStringList headings;
        for (int i = 4; i < l.size(); ++i)
            if (l[i] == QString(85, '=') && l[i - 1] != QString(85, '='))
                headings << l[i - 1].simplified();
        // The column header between the rules of a result's group is no heading.
        headings.removeIf([](const QString& h) { return h.startsWith(QLatin1String("Score")); });
        EXPECT_EQ(headings, c.headings) << l.join('\n').toStdString();
    }
}

class MeetReportHtmlSaveTest : public MeetReportHtmlTest {
protected:
    void SetUp() override
    {
        MeetReportHtmlTest::SetUp();
        add({.name = QStringLiteral("Ann & Bea")});
        target = out.filePath("meet.htm");
        writeFile(target, "old");
    }
    QString saved() const { return QString::fromUtf8(readFile(target)); }
    QTemporaryDir out;
    QString target;
};

TEST_F(MeetReportHtmlSaveTest, SavedOverAnExistingFileOrLeftAlone)
{
    host.queueFile(target);
    host.queueAnswer(ui::vbNo);
    EXPECT_FALSE(ExportMeetHtml({}, QStringLiteral("2024 Spring")));
    EXPECT_EQ(saved(), "old");
    const auto dialogs = host.prompts(ui::PromptKind::SaveFile);
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].value, "Spring-2024Results.htm");

    host.queueFile(target);
    host.queueAnswer(ui::vbYes);
    host.queueAnswer(ui::vbOK);
    EXPECT_TRUE(ExportMeetHtml({}, QStringLiteral("2024 Spring")));
    EXPECT_TRUE(saved().contains("Ann &amp; Bea"));
    EXPECT_EQ(messages().last(), "HTML File successfully copied to:\r\r" + target);
}

TEST_F(MeetReportHtmlSaveTest, CancelTooLittleSpaceAndAFailingStep)
{
    host.queueFile(QString());
    EXPECT_FALSE(ExportMeetHtml({}, QString()));
    EXPECT_TRUE(messages().isEmpty());

    SetDriveFreeSpaceProbe([](const QString&) { return qint64(10); });
    host.queueFile(target);
    host.queueAnswer(ui::vbYes);
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(ExportMeetHtml({}, QString()));
    EXPECT_TRUE(messages().last().startsWith("Problem: File is larger"));
    EXPECT_EQ(saved(), "old");

    // A report table gone: one message, no dialog, no retry.
    host.clear();
    gRptDb.Execute(QStringLiteral("DROP TABLE RMEETI"));
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(ExportMeetHtml({}, QString()));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith("Error: "));
    EXPECT_TRUE(host.prompts(ui::PromptKind::SaveFile).isEmpty());
}

} // namespace

} // namespace ks::test
