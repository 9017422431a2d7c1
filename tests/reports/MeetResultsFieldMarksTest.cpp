// The marks of field events in the meet results rows: the mark in the unit it was measured in,
// and beside it the other unit, cut (never raised) after the measuring allowance. The throws
// from discus to javelin show whole inches; every other field event shows quarter inches.
#include "MeetReportsFixture.h"

#include "core/EventKinds.h"
#include "data/GetOptions.h"

#include <gtest/gtest.h>

using namespace ks;
using ks::test::MeetEventRow;
using ks::test::MeetReportsTest;
using ks::test::MeetResultRow;

namespace {

class MeetResultsFieldMarks : public MeetReportsTest {
protected:
    void SetUp() override
    {
        MeetReportsTest::SetUp();
        club = addTeam(QStringLiteral("FLD"));
        jumper = addAthlete({.team = club, .last = QStringLiteral("Jumper")});
        meet = addMeet({.name = QStringLiteral("Field Day")});
    }
    // The SCORE and CONVERTED of the one row the results of a single mark of EVENT write.
    std::pair<QString, QString> marksOf(int event, const QString& unit, qint32 score)
    {
        exec(QStringLiteral("DELETE FROM RESULT"));
        exec(QStringLiteral("DELETE FROM MTEVENT"));
        const MeetEventRow e{.meet = meet, .event = event, .distance = 0, .mtEv = 1, .unit = unit};
        addResult({.meet = meet,
                   .athlete = jumper,
                   .team = club,
                   .mtEvent = addEvent(e),
                   .event = event,
                   .distance = 0,
                   .score = score,
                   .unit = unit});
        MeetReportOptions o = results(meet);
        o.noImprove = true;
        EXPECT_TRUE(load(o));
        const QString sql = QStringLiteral("SELECT * FROM RMEETI");
        return {column(sql, QStringLiteral("SCORE")).value(0), column(sql, QStringLiteral("CONVERTED")).value(0)};
    }

    qint32 club = 0;
    qint32 jumper = 0;
    qint32 meet = 0;
};

TEST_F(MeetResultsFieldMarks, EachFieldEventInTheOtherUnit)
{
    struct Case {
        const char* what;
        int event;
        const char* unit;
        qint32 score;
        const char* shown;
        const char* converted;
    };
    const Case cases[] = {
        // 6.57 m and half a centimetre is 258.858 inches.
        {"long jump in metres", kEventLongJump, "M", -657, "6.57m", "21-06.75"},
        {"triple jump in metres", kEventTripleJump, "M", -1200, "12.00m", "39-04.50"},
        // A height takes a fifth of a centimetre: 1.80 m is 70.945 inches.
        {"high jump in metres", kEventHighJump, "M", -180, "1.80m", "5-10.75"},
        {"pole vault in metres", kEventPoleVault, "M", -400, "4.00m", "13-01.50"},
        {"shot put in metres, quarter inches", kEventShotPut, "M", -1234, "12.34m", "40-06.00"},
        {"discus in metres, whole inches", kEventDiscus, "M", -4500, "45.00m", "147-08"},
        {"hammer in metres, whole inches", kEventHammer, "M", -5000, "50.00m", "164-00"},
        {"javelin in metres, whole inches", kEventJavelin, "M", -4321, "43.21m", "141-09"},
        {"weight throw in metres, quarter inches", kEventWeightThrow, "M", -1500, "15.00m", "49-02.50"},
        // 258.75 inches is 6.572 m.
        {"long jump in feet", kEventLongJump, "E", -25875, "21-06.75", "6.57m"},
        {"javelin in feet", kEventJavelin, "E", -180000, "150-00.00", "45.72m"},
        // Worked by hand, with marks stored as positive numbers: (cm * 10 + allowance in mm) *
        // 5000 / 127 thousandths of an inch, or hundredths of an inch * 254 / 1000 millimetres,
        // then cut.
        // 6455 mm = 254.13 in: 21 feet 2.13, the quarter below.
        {"long jump in metres, stored positive", kEventLongJump, "M", 645, "6.45m", "21-02.00"},
        // 1802 mm = 70.94 in: 5 feet 10.94, the quarter below.
        {"high jump in metres, stored positive", kEventHighJump, "M", 180, "1.80m", "5-10.75"},
        // 45010 mm = 1772.04 in: a throw of the discus to javelin prints whole inches.
        {"discus in metres, stored positive", kEventDiscus, "M", 4500, "45.00m", "147-08"},
        {"javelin in metres, stored positive", kEventJavelin, "M", 5000, "50.00m", "164-00"},
        // 252 in = 6400.8 mm, cut to 6.40 m.
        {"long jump in feet, stored positive", kEventLongJump, "E", 25200, "21-00.00", "6.40m"},
        // 5-10.75 = 70.75 in = 1797.05 mm, cut to 1.79 m.
        {"high jump in feet, stored positive", kEventHighJump, "E", 7075, "5-10.75", "1.79m"},
    };
    gOptShowConversion = true;
    for (const Case& c : cases) {
        const auto [shown, converted] = marksOf(c.event, QString::fromLatin1(c.unit), c.score);
        EXPECT_EQ(shown.toStdString(), c.shown) << c.what;
        EXPECT_EQ(converted.toStdString(), c.converted) << c.what;
    }
    // Without the conversion option only the mark is shown.
    gOptShowConversion = false;
    const auto [shown, converted] = marksOf(kEventLongJump, QStringLiteral("M"), -657);
    EXPECT_EQ(shown.toStdString(), "6.57m");
    EXPECT_TRUE(converted.isEmpty()) << converted.toStdString();
}

} // namespace
