// The standards column of the meet results: an event of a division is measured against its
// division's standard, any other against the standard of the athlete's age.
#include "MeetReportsFixture.h"

#include "data/StandardSets.h"
#include "data/StandardsAccess.h"

#include <gtest/gtest.h>

using namespace ks;
using ks::test::MeetReportsTest;

namespace {

class MeetResultsStandards : public MeetReportsTest {
protected:
    void SetUp() override
    {
        MeetReportsTest::SetUp();
        club = addTeam(QStringLiteral("AAA"));
        // An open meet: its events may carry a division. Ann is 14 on its day.
        meet = addMeet({.ageGroups = QStringLiteral("O")});
        ann = addAthlete({.team = club});
        ASSERT_TRUE(CreateStandardsTable(QStringLiteral("ST")));
        exec(QStringLiteral("INSERT INTO STDNAME (StdFile, Descript, AgeGroups, BetterThan) VALUES ('ST', 'Set', 'O', True)"));
    }
    void TearDown() override
    {
        gCurrentStandard.clear();
        OpenStandards();
        MeetReportsTest::TearDown();
    }
    // A women's 100 m standard of SCORE for a division, or (DIVISION empty) for the ages LOW to HIGH.
    void standard(const QString& division, int low, int high, qint32 score)
    {
        exec(QStringLiteral("INSERT INTO ST (Lo_Age, Hi_Age, Score, Distance, Event, Sex, I_R, ENGLISH, BRACKET, DIVISION) "
                            "VALUES (?, ?, ?, 100, 1, 'F', 'I', 'M', 0, ?)"),
             {db::Variant(low), db::Variant(high), db::Variant(score), db::Variant(division)});
    }
    // Ann's 100 m of SCORE in a new event of DIVISION.
    qint32 result(const QString& division, qint32 score)
    {
        const qint32 event = addEvent({.meet = meet, .mtEv = ++events, .division = division});
        return addResult({.meet = meet, .athlete = ann, .team = club, .mtEvent = event, .score = score});
    }
    QString misc(qint32 result)
    {
        return column(QStringLiteral("SELECT * FROM RMEETI WHERE SPLIT=") + QString::number(result), QStringLiteral("MISC"))
            .value(0);
    }

    qint32 club = 0, meet = 0, ann = 0;
    int events = 0;
};

TEST_F(MeetResultsStandards, ADivisionsEventByItsDivisionAndAnyOtherByTheAthletesAge)
{
    standard(QStringLiteral("JV"), 0, 0, 1300);
    standard(QStringLiteral("V"), 0, 0, 1200);
    standard(QString(), 13, 14, 1260);
    const struct {
        const char* name;
        QString division;
        qint32 score;
        const char* misc;
    } cases[] = {
        {"under its division's standard", QStringLiteral("JV"), 1250, "ST"},
        {"over its division's standard", QStringLiteral("V"), 1250, "    "},
        {"a division without a standard", QStringLiteral("N"), 1250, ""},
        {"by age, under", QString(), 1250, "ST"},
        {"by age, over", QString(), 1270, "    "},
    };
    std::vector<qint32> keys;
    for (const auto& c : cases)
        keys.push_back(result(c.division, c.score));
    gCurrentStandard = QStringLiteral("ST");
    OpenStandards();
    MeetReportOptions o = results(meet);
    o.meetAgeGroups = QStringLiteral("O");
    o.standards = true;
    o.noImprove = true;
    ASSERT_TRUE(load(o));
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(misc(keys[i]).toStdString(), cases[i].misc) << cases[i].name;
}

} // namespace
