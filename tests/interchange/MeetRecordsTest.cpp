// The meet lines read back by the file's own readers: names cut to 45, a one-day meet's end date,
// blank columns for missing dates, the best-mark window, and the best-marks file's B1 and B2.
#include "InterchangeTestSupport.h"

#include "base/Clock.h"
#include "data/GetOptions.h"
#include "interchange/InterchangeFile.h"
#include "interchange/InterchangeLine.h"
#include "interchange/MeetRecords.h"
#include "interchange/RecordParsers.h"
#include "interchange/TeamRecords.h"

#include <gtest/gtest.h>

using namespace ks;

namespace {

// Writes meet and team records as fixed-column lines and reads them back with the LoadCV3 readers,
// checking both directions. Single columns are checked through text(first, last), which includes
// both ends, and whole lines are compared with a hand-made file. The best-mark window is checked
// in the gExport globals and not in the record read back, so those checks must directly follow the
// B1Line call they belong to. One ImpRecords is filled by several readers in turn, each adding its
// own fields.
MeetRow FullMeet()
{
    MeetRow m;
    // Fifty letters, five more than the column holds, so that the cut to 45 shows; the remarks do
    // the same.
    m.MEET_MNAME = QString(50, QLatin1Char('N'));
    m.MEET_LOCATION = QStringLiteral("Riverside Stadium");
    m.MEET_START = QDate(2024, 5, 3);
    m.MEET_END = QDate(2024, 5, 4);
    m.MEET_AGEUP = QDate(2024, 12, 31);
    m.MEET_SINCE = QDate(2024, 1, 15);
    m.MEET_AGEGROUPS = QStringLiteral("D");
    m.MEET_MEET_KIND = QStringLiteral("Championship");
    // With this set, the meet type and the since date count for the best-mark window; without it
    // the type is ignored.
    m.MEET_RESTRICTBEST = true;
    m.MEET_MTYPE = QStringLiteral(" HS ");
    m.MEET_REMARKS = QString(50, QLatin1Char('R'));
    m.MEET_OUT_DOOR = QStringLiteral("O");
    return m;
}

TEST(MeetRecordsTest, AMeetReadsBackAsItWasWritten)
{
    ImpRecords rec;
    const MeetRow m = FullMeet();
    const QByteArray b1 = B1Line(m).closed();
    // 120 columns and the CR LF that closed() puts at the end.
    EXPECT_EQ(b1.size(), 122);
    ASSERT_TRUE(LoadCV3B1Rec(b1, rec.meet).ok());
    EXPECT_EQ(rec.meet.MeetName, QString(45, QLatin1Char('N')));
    // The reader leaves the column's padding on the location, so the test trims it.
    EXPECT_EQ(rec.meet.Location.trimmed(), QStringLiteral("Riverside Stadium"));
    EXPECT_EQ(rec.meet.StartDate, QDate(2024, 5, 3));
    EXPECT_EQ(rec.meet.EndDate, QDate(2024, 5, 4));
    EXPECT_EQ(rec.meet.AgeGroups, QStringLiteral("D"));
    EXPECT_EQ(rec.meet.AgeUpDate, QDate(2024, 12, 31));
    // The kind has a single column, 118, so "Championship" comes back as its first letter.
    EXPECT_EQ(rec.meet.MeetKind, QStringLiteral("C"));
    // The blanks around " HS " are dropped on the way to the global.
    EXPECT_EQ(gExportBestMeetType, QStringLiteral("HS"));
    EXPECT_TRUE(gExportUseSince);
    EXPECT_EQ(gExportSinceDate, QDate(2024, 1, 15));

    const QByteArray b2 = B2Line(m).closed();
    ASSERT_TRUE(LoadCV3B2Rec(b2, rec.meet).ok());
    EXPECT_EQ(rec.meet.Remarks, QString(45, QLatin1Char('R')));
    EXPECT_EQ(rec.meet.Venue, QStringLiteral("O"));
}

TEST(MeetRecordsTest, MissingDatesAndAnOpenWindow)
{
    MeetRow m;
    m.MEET_MNAME = QStringLiteral("Dual");
    m.MEET_START = QDate(2024, 5, 3);
    // gNoDate counts as no end date, so B1Line repeats the start in the end columns.
    m.MEET_END = gNoDate;
    m.MEET_MEET_KIND = QStringLiteral("T");
    m.MEET_MTYPE = QStringLiteral("HS"); // ignored: seeds are not restricted
    const InterchangeLine line = B1Line(m);
    // The dash before the year marks the years from 2000 on: "12/31-99" reads as 2099, while
    // "12/31/99" reads as 1999.
    EXPECT_EQ(line.text(93, 100), QStringLiteral("05/03-24"));
    EXPECT_EQ(line.text(101, 108), QStringLiteral("05/03-24")); // a one-day meet
    EXPECT_EQ(line.text(48, 92).trimmed(), QString());
    EXPECT_EQ(line.text(110, 117).trimmed(), QString());
    EXPECT_EQ(line.text(118, 118), QStringLiteral("T"));
    // No reader runs in this test, so these are the values B1Line leaves: an unrestricted meet
    // must not keep the type or date of an earlier one.
    EXPECT_EQ(gExportBestMeetType, QString());
    EXPECT_FALSE(gExportUseSince);
    EXPECT_EQ(gExportSinceDate, gNoDate);

    // With no start there is nothing to repeat for the end, so both date fields, columns 93 to
    // 108, stay blank.
    m.MEET_START = QDate();
    const InterchangeLine undated = B1Line(m); // nothing to write, and nothing to ask
    EXPECT_EQ(undated.text(93, 108).trimmed(), QString());
}

TEST(MeetRecordsTest, ABestMarksFileCarriesItsTitleTodayAndTheVenue)
{
    // The line carries today's date, so the clock is pinned and the former setting put back below,
    // before other tests can see it.
    const QDateTime saved = SetClockForTest(QDateTime(QDate(2023, 12, 31), QTime(9, 0)));
    // Both parts bring a blank, and the title has to keep the two of them in the middle; trimmed()
    // takes off only the padding at the ends.
    const QString title = QStringLiteral("Best Marks ") + QStringLiteral(" Indoors");
    const InterchangeLine b1 = B1BestTimesLine(title);
    EXPECT_EQ(b1.text(3, 47).trimmed(), QStringLiteral("Best Marks  Indoors"));
    EXPECT_EQ(b1.text(93, 100), QStringLiteral("12/31-23"));
    EXPECT_EQ(b1.text(101, 108), QStringLiteral("12/31-23"));
    EXPECT_EQ(b1.text(48, 92).trimmed(), QString());
    // The month, the day and the year each take two digits.
    const struct {
        QDate day;
        const char* text;
    } days[] = {{QDate(2024, 3, 5), "03/05-24"}, {QDate(2009, 1, 2), "01/02-09"}};
    for (const auto& d : days) {
        SetClockForTest(QDateTime(d.day, QTime(9, 0)));
        // Start and end are both today and their columns touch, so 5 March 2024 reads as
        // "03/05-2403/05-24".
        EXPECT_EQ(B1BestTimesLine(title).text(93, 108), QLatin1String(d.text) + QLatin1String(d.text));
    }
    SetClockForTest(saved);

    EXPECT_EQ(B2BestTimesLine(false).text(59, 59), QStringLiteral("I"));
    EXPECT_EQ(B2BestTimesLine(true).text(59, 59), QStringLiteral("O"));
    EXPECT_EQ(B2BestTimesLine(true).text(3, 47).trimmed(), QString());
}

} // namespace

namespace {

// A meet and a team whose long fields run on into their tails, against lines written by hand
// from the layout in docs/interchange.md: every column, and every field read back.
TEST(MeetAndTeamLinesTest, EveryColumnAsTheHandMadeFileAndEveryFieldReadBack)
{
    ImpRecords rec;
    InterchangeFile file;
    QString why;
    ASSERT_TRUE(file.read(QStringLiteral(KESTRUN_TEST_DATA "/interchange/meet_team_lines.tcl"), &why)) << why.toStdString();
    ASSERT_EQ(file.size(), 8);
    // The file's lines come without their ending while closed() has one, so CR LF is added before
    // comparing.
    const auto want = [&](qsizetype i) { return file.line(i).toByteArray() + QByteArrayLiteral("\r\n"); };

    MeetRow meet;
    meet.MEET_MNAME = QStringLiteral("Harbour Games");
    meet.MEET_LOCATION = QStringLiteral("Quay Field");
    meet.MEET_START = QDate(2025, 4, 20);
    meet.MEET_END = QDate(2025, 4, 21);
    meet.MEET_AGEUP = QDate(2025, 3, 31);
    meet.MEET_AGEGROUPS = QStringLiteral("A");
    meet.MEET_MEET_KIND = QStringLiteral("T");
    meet.MEET_REMARKS = QStringLiteral("Bring spikes");
    meet.MEET_OUT_DOOR = QStringLiteral("I");
    // Comparing with a hand-made line catches a column that moved in writer and reader alike,
    // which reading back alone would not show.
    EXPECT_EQ(B1Line(meet).closed(), want(1));
    EXPECT_EQ(B2Line(meet).closed(), want(2));

    TeamRow team;
    team.TEAM_TCODE = QStringLiteral("ABCDE");
    team.TEAM_TNAME = QStringLiteral("Harbourside Athletics Club Two");
    team.TEAM_SHORT = QStringLiteral("HarboursideXYZW");
    team.TEAM_ALTABBR = QStringLiteral("HBRSD");
    team.TEAM_MAILTO = QStringLiteral("Club Secretary Jane Smithson");
    team.TEAM_TADDR = QStringLiteral("1 Dock Road");
    team.TEAM_TCITY = QStringLiteral("Port Town");
    team.TEAM_TSTATE = QStringLiteral("ONX");
    team.TEAM_TZIP = QStringLiteral("K1A 0B1");
    team.TEAM_TCNTRY = QStringLiteral("CAN");
    team.TEAM_TTYPE = QStringLiteral("CLB");
    team.TEAM_DAY = QStringLiteral("555-0101");
    team.TEAM_EVE = QStringLiteral("555-0102 ext 77");
    team.TEAM_FAX = QStringLiteral("555-0103");
    team.TEAM_EMAIL = QStringLiteral("club@example.org");
    team.TEAM_CONTACT = QStringLiteral("Coach Carla");
    // The coaches' names are passed in beside the row, which holds only the contact.
    EXPECT_EQ(C1Line(team, QStringLiteral("Hannah Head"), QStringLiteral("Ivan Assist")).closed(), want(3));
    EXPECT_EQ(C2Line(team).closed(), want(4));
    EXPECT_EQ(C3Line(team).closed(), want(5));
    EXPECT_EQ(C6Line(team).closed(), want(6));
    EXPECT_EQ(C7Line(team).closed(), want(7));

    // The readers get the hand-made lines and not the writers' output, so a fault in one side
    // cannot hide one in the other.
    ASSERT_TRUE(LoadCV3B1Rec(file.line(1), rec.meet).ok());
    ASSERT_TRUE(LoadCV3B2Rec(file.line(2), rec.meet).ok());
    EXPECT_EQ(rec.meet.MeetName.trimmed(), QStringLiteral("Harbour Games"));
    EXPECT_EQ(rec.meet.Location.trimmed(), QStringLiteral("Quay Field"));
    EXPECT_EQ(rec.meet.StartDate, QDate(2025, 4, 20));
    EXPECT_EQ(rec.meet.EndDate, QDate(2025, 4, 21));
    EXPECT_EQ(rec.meet.AgeGroups, QStringLiteral("A"));
    EXPECT_EQ(rec.meet.AgeUpDate, QDate(2025, 3, 31));
    EXPECT_EQ(rec.meet.MeetKind, QStringLiteral("T"));
    EXPECT_EQ(rec.meet.Remarks, QStringLiteral("Bring spikes"));
    EXPECT_EQ(rec.meet.Venue, QStringLiteral("I"));

    ASSERT_TRUE(LoadCV3C1Rec(file.line(3), rec.team).ok());
    ASSERT_TRUE(LoadCV3C2Rec(file.line(4), rec.team).ok());
    ASSERT_TRUE(LoadCV3C3Rec(file.line(5), rec.team).ok());
    ASSERT_TRUE(LoadCV3C7Rec(file.line(7), rec.team).ok());
    // Runs after the other team readers, as the tails belong to fields those have already begun.
    LoadCV3C6Tails(file, 6, 7, rec.team);
    EXPECT_EQ(rec.team.Tcode, QStringLiteral("ABCDE"));
    EXPECT_EQ(rec.team.TName, QStringLiteral("Harbourside Athletics Club Two"));
    EXPECT_EQ(rec.team.HeadCoach, QStringLiteral("Hannah Head"));
    EXPECT_EQ(rec.team.AsstCoach, QStringLiteral("Ivan Assist"));
    EXPECT_EQ(rec.team.Short, QStringLiteral("HarboursideXYZW"));
    EXPECT_EQ(rec.team.AltAbbr, QStringLiteral("HBRSD"));
    // Mail name, address and city are compared trimmed; the team fields compared without trimmed()
    // must come back with no padding at all.
    EXPECT_EQ(rec.team.Mailto.trimmed(), QStringLiteral("Club Secretary Jane Smithson"));
    EXPECT_EQ(rec.team.TAddr.trimmed(), QStringLiteral("1 Dock Road"));
    EXPECT_EQ(rec.team.TCity.trimmed(), QStringLiteral("Port Town"));
    EXPECT_EQ(rec.team.TState, QStringLiteral("ONX"));
    EXPECT_EQ(rec.team.TZip, QStringLiteral("K1A 0B1"));
    EXPECT_EQ(rec.team.TCntry, QStringLiteral("CAN"));
    EXPECT_EQ(rec.team.TType, QStringLiteral("CLB"));
    EXPECT_EQ(rec.team.Day, QStringLiteral("555-0101"));
    EXPECT_EQ(rec.team.Eve, QStringLiteral("555-0102 ext 77"));
    EXPECT_EQ(rec.team.FAX, QStringLiteral("555-0103"));
    EXPECT_EQ(rec.team.EMail, QStringLiteral("club@example.org"));
    EXPECT_EQ(rec.team.Contact, QStringLiteral("Coach Carla"));
}

} // namespace
