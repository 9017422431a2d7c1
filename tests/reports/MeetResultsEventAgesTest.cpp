// The age group a meet results row carries for an event without a division of its own.
#include "MeetReportsFixture.h"

#include <gtest/gtest.h>

using namespace ks;
using ks::test::MeetReportsTest;

namespace {

class MeetResultsEventAges : public MeetReportsTest {};

// At a meet by age divisions an event of no division (bracket 0) keeps its own age group, as at a
// meet by ages; only an event of a division (the first, bracket 1, too) takes the division's name
// and ages.
TEST_F(MeetResultsEventAges, AnEventOfNoDivisionKeepsItsOwnAgeGroupAtADivisionMeet)
{
    const qint32 club = addTeam(QStringLiteral("AAA"));
    const qint32 ann = addAthlete({.team = club});
    exec(QStringLiteral("DELETE FROM BRACKET"));
    exec(QStringLiteral("INSERT INTO BRACKET (BRACKET, BRACK_NAME, ABBR, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT) "
                        "VALUES (7, 'Bantam', 'B', 11, 12, 'Y', 'Y')"));
    exec(QStringLiteral("INSERT INTO BRACKET (BRACKET, BRACK_NAME, ABBR, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT) "
                        "VALUES (1, 'Youth', 'Y', 13, 14, 'Y', 'Y')"));
    struct Case {
        const char* ageGroups;
        int bracket;
        int loHi;
        const char* text;
        const char* loHiOut;
    };
    // clang-format off
    const Case cases[] = {
        {"D", 0, 1314, "13-14",    "1314"},
        {"D", 0, 1599, "15-Ov",    "1599"},
        {"D", 7, 1314, "Bantam",   "1112"},
        {"D", 1, 1516, "Youth",    "1314"},
        {"A", 7, 1314, "13-14",    "1314"},
        {"A", 0, 1012, "10-12",    "1012"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const QString label = QStringLiteral("%1 bracket %2 ages %3").arg(QLatin1String(c.ageGroups)).arg(c.bracket).arg(c.loHi);
        exec(QStringLiteral("DELETE FROM RESULT"));
        exec(QStringLiteral("DELETE FROM MTEVENT"));
        exec(QStringLiteral("DELETE FROM MEET"));
        const qint32 meet = addMeet({.ageGroups = QString::fromLatin1(c.ageGroups)});
        const qint32 event = addEvent({.meet = meet, .bracket = c.bracket, .loHi = c.loHi});
        addResult({.meet = meet, .athlete = ann, .team = club, .mtEvent = event, .score = 1250});
        MeetReportOptions o = results(meet);
        o.meetAgeGroups = QString::fromLatin1(c.ageGroups);
        o.noImprove = true;
        ASSERT_TRUE(load(o)) << label.toStdString();
        const auto cells = [this](const char* col) {
            return column(QStringLiteral("SELECT * FROM RMEETI"), QLatin1String(col)).join(QLatin1Char('|')).toStdString();
        };
        EXPECT_EQ(cells("AGEGROUP"), c.text) << label.toStdString();
        EXPECT_EQ(cells("LO_HI"), c.loHiOut) << label.toStdString();
    }
}

} // namespace
