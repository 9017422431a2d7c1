// The meet lines read back by the file's own readers: names cut to 45, a one-day meet's end date,
// blank columns for missing dates, the best-mark window, and the best-marks file's B1 and B2.
#include "InterchangeTestSupport.h"

#include "base/Clock.h"
#include "data/GetOptions.h"
#include "interchange/InterchangeLine.h"
#include "interchange/MeetRecords.h"
#include "interchange/RecordParsers.h"

#include <gtest/gtest.h>

using namespace ks;

namespace {

MeetRow FullMeet()
{
    MeetRow m;
    m.MEET_MNAME = QString(50, QLatin1Char('N'));
    m.MEET_LOCATION = QStringLiteral("Riverside Stadium");
    m.MEET_START = QDate(2024, 5, 3);
    m.MEET_END = QDate(2024, 5, 4);
    m.MEET_AGEUP = QDate(2024, 12, 31);
    m.MEET_SINCE = QDate(2024, 1, 15);
    m.MEET_AGEGROUPS = QStringLiteral("D");
    m.MEET_MEET_KIND = QStringLiteral("Championship");
    m.MEET_RESTRICTBEST = true;
    m.MEET_MTYPE = QStringLiteral(" HS ");
    m.MEET_REMARKS = QString(50, QLatin1Char('R'));
    m.MEET_OUT_DOOR = QStringLiteral("O");
    return m;
}

TEST(MeetRecordsTest, AMeetReadsBackAsItWasWritten)
{
    const MeetRow m = FullMeet();
    const QByteArray b1 = B1Line(m).closed();
    EXPECT_EQ(b1.size(), 122);
    ASSERT_TRUE(LoadCV3B1Rec(b1).ok());
    EXPECT_EQ(gImpMeet.MeetName, QString(45, QLatin1Char('N')));
    EXPECT_EQ(gImpMeet.Location.trimmed(), QStringLiteral("Riverside Stadium"));
    EXPECT_EQ(gImpMeet.StartDate, QDate(2024, 5, 3));
    EXPECT_EQ(gImpMeet.EndDate, QDate(2024, 5, 4));
    EXPECT_EQ(gImpMeet.AgeGroups, QStringLiteral("D"));
    EXPECT_EQ(gImpMeet.AgeUpDate, QDate(2024, 12, 31));
    EXPECT_EQ(gImpMeet.MeetKind, QStringLiteral("C"));
    EXPECT_EQ(gExportBestMeetType, QStringLiteral("HS"));
    EXPECT_TRUE(gExportUseSince);
    EXPECT_EQ(gExportSinceDate, QDate(2024, 1, 15));

    const QByteArray b2 = B2Line(m).closed();
    ASSERT_TRUE(LoadCV3B2Rec(b2).ok());
    EXPECT_EQ(gImpMeet.Remarks, QString(45, QLatin1Char('R')));
    EXPECT_EQ(gImpMeet.Venue, QStringLiteral("O"));
}

TEST(MeetRecordsTest, MissingDatesAndAnOpenWindow)
{
    MeetRow m;
    m.MEET_MNAME = QStringLiteral("Dual");
    m.MEET_START = QDate(2024, 5, 3);
    m.MEET_END = gNoDate;
    m.MEET_MEET_KIND = QStringLiteral("T");
    m.MEET_MTYPE = QStringLiteral("HS"); // ignored: seeds are not restricted
    const InterchangeLine line = B1Line(m);
    EXPECT_EQ(line.text(93, 100), QStringLiteral("05/03-24"));
    EXPECT_EQ(line.text(101, 108), QStringLiteral("05/03-24")); // a one-day meet
    EXPECT_EQ(line.text(48, 92).trimmed(), QString());
    EXPECT_EQ(line.text(110, 117).trimmed(), QString());
    EXPECT_EQ(line.text(118, 118), QStringLiteral("T"));
    EXPECT_EQ(gExportBestMeetType, QString());
    EXPECT_FALSE(gExportUseSince);
    EXPECT_EQ(gExportSinceDate, gNoDate);

    m.MEET_START = QDate();
    const InterchangeLine undated = B1Line(m); // nothing to write, and nothing to ask
    EXPECT_EQ(undated.text(93, 108).trimmed(), QString());
}

TEST(MeetRecordsTest, ABestMarksFileCarriesItsTitleTodayAndTheVenue)
{
    const QDateTime saved = SetClockForTest(QDateTime(QDate(2023, 12, 31), QTime(9, 0)));
    const QString title = QStringLiteral("Best Marks ") + QStringLiteral(" Indoors");
    const InterchangeLine b1 = B1BestTimesLine(title);
    EXPECT_EQ(b1.text(3, 47).trimmed(), QStringLiteral("Best Marks  Indoors"));
    EXPECT_EQ(b1.text(93, 100), QStringLiteral("12/31-23"));
    EXPECT_EQ(b1.text(101, 108), QStringLiteral("12/31-23"));
    EXPECT_EQ(b1.text(48, 92).trimmed(), QString());
    SetClockForTest(saved);

    EXPECT_EQ(B2BestTimesLine(false).text(59, 59), QStringLiteral("I"));
    EXPECT_EQ(B2BestTimesLine(true).text(59, 59), QStringLiteral("O"));
    EXPECT_EQ(B2BestTimesLine(true).text(3, 47).trimmed(), QString());
}

} // namespace
