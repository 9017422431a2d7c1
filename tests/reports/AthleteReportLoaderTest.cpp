// The athlete report loader against RATHINFO: which athletes it takes, and what each row holds
// for the argument sets the athlete reports, the labels and the recruiting sheet use.
#include "AthleteReportsFixture.h"

#include "reports/AthleteReportLoader.h"

using namespace ks;
using ks::test::AthleteReportsTest;

namespace {

class AthleteReportLoaderTest : public AthleteReportsTest {
protected:
    bool load(AthleteLoadOptions o)
    {
        if (o.orderClause.isEmpty())
            o.orderClause = QStringLiteral(" Order by Last,First,Initial");
        return GetAthletesForReports(ReportFilterValues{}, o);
    }
};

TEST_F(AthleteReportLoaderTest, EveryActiveAthleteOnceInTheGivenOrderWithTeamAndIdentity)
{
    ASSERT_TRUE(load({}));
    EXPECT_EQ(athInfo("LAST"), (QStringList{"Adams", "Baker", "Clark", "Dunn", "Evans"}));
    EXPECT_EQ(athValue(adams, "NAME"), "Adams, Amy");
    EXPECT_EQ(athValue(adams, "TEAM"), "RED");
    EXPECT_EQ(athValue(adams, "TNAME"), "Red Wings");
    EXPECT_EQ(athValue(adams, "TEAMID"), QString::number(red));
    EXPECT_EQ(athValue(adams, "GROUPCODES"), "V");
    EXPECT_EQ(athValue(adams, "CLASS"), "10");
    EXPECT_EQ(athValue(adams, "COMP_NO"), "11");
    EXPECT_EQ(athValue(dunn, "COMP_NO"), "0");
    // Test day 15 September 2026.
    EXPECT_EQ(athValue(adams, "AGE"), "16");
    // Without details no address is read.
    EXPECT_TRUE(athValue(adams, "ADDR").isEmpty());

    // Inactive athletes only; the others are left out.
    gDb.Execute("UPDATE ATHLETE SET Inactive=True WHERE Athlete=?", 0, {db::Variant(dunn)});
    ASSERT_TRUE(load({.inactiveOnly = true}));
    EXPECT_EQ(athInfo("LAST"), QStringList{"Dunn"});
}

TEST_F(AthleteReportLoaderTest, OneAthleteAloneAndTheBirthMonthStillApplies)
{
    ASSERT_TRUE(load({.singleAthlete = clark}));
    EXPECT_EQ(athInfo("LAST"), QStringList{"Clark"});
    EXPECT_FALSE(load({.singleAthlete = clark, .birthMonth = 3}));
    EXPECT_EQ(rows("RATHINFO"), 0);
    ASSERT_TRUE(load({.birthMonth = 3}));
    EXPECT_EQ(athInfo("LAST"), (QStringList{"Adams", "Baker"}));
    // Zero or less: any month.
    ASSERT_TRUE(load({.birthMonth = -1}));
    EXPECT_EQ(rows("RATHINFO"), 5);
}

TEST_F(AthleteReportLoaderTest, RegistrationNumbersFollowTheFirstNumbersUse)
{
    ASSERT_TRUE(load({.singleAthlete = adams}));
    EXPECT_EQ(athValue(adams, "ID_NO"), "A-1");
    EXPECT_EQ(athValue(adams, "REG2"), "B-1");
    EXPECT_EQ(athValue(adams, "REG1PROMPT"), "Reg #");
    EXPECT_EQ(athValue(adams, "REG2PROMPT"), "Club #");
    EXPECT_EQ(athValue(adams, "CUSPROMPT1"), "Reg #");

    gOptUseReg1 = false;
    gOptUseReg2 = true;
    ASSERT_TRUE(load({.singleAthlete = adams}));
    EXPECT_EQ(athValue(adams, "ID_NO"), "B-1");
    EXPECT_TRUE(athValue(adams, "REG2").isEmpty());
    EXPECT_TRUE(athValue(adams, "REG1PROMPT").isEmpty());
    EXPECT_EQ(athValue(adams, "CUSPROMPT1"), "Club #");
    EXPECT_TRUE(athValue(adams, "CUSPROMPT2").isEmpty());
    // Phone captions asked for without details.
    ASSERT_TRUE(load({.singleAthlete = adams, .usePhonePrompts = true}));
    EXPECT_EQ(athValue(adams, "CUSPROMPT3"), "Cell");
}

TEST_F(AthleteReportLoaderTest, CustomFieldsNeedACaptionUnlessTheFirstAthleteHasNoDetails)
{
    ASSERT_TRUE(load({.withDetails = true, .withCustom = true}));
    EXPECT_EQ(athValue(adams, "CUSPROMPT1"), "Shirt");
    EXPECT_EQ(athValue(adams, "CUSVALUE1"), "M");
    EXPECT_EQ(athValue(adams, "CUSVALUE2"), "Yes");
    // A blank caption gives an empty value whatever the athlete holds.
    EXPECT_TRUE(athValue(adams, "CUSVALUE3").isEmpty());
    EXPECT_EQ(athValue(dunn, "CUSPROMPT2"), "Bus"); // no detail row: captions only

    gCusPrompts.fill(QString());
    EXPECT_FALSE(load({.withDetails = true, .withCustom = true}));
    EXPECT_EQ(rows("RATHINFO"), 0);
    // Any one of the three captions alone is a caption too.
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        gCusPrompts[k] = QStringLiteral("Locker");
        ASSERT_TRUE(load({.withDetails = true, .withCustom = true}));
        EXPECT_EQ(athValue(adams, QStringLiteral("CUSPROMPT%1").arg(k + 1)), "Locker");
        gCusPrompts[k].clear();
    }
    // The first athlete in query order (Dunn) has no detail row: no check is made.
    ASSERT_TRUE(load({.withDetails = true, .orderClause = " Order by Birth desc", .withCustom = true}));
    EXPECT_EQ(rows("RATHINFO"), 5);
    EXPECT_TRUE(athValue(adams, "CUSPROMPT1").isEmpty());
    // Phone captions are not custom captions: no check either.
    ASSERT_TRUE(load({.withDetails = true, .withCustom = true, .usePhonePrompts = true}));
    EXPECT_EQ(athValue(adams, "CUSPROMPT1"), "Home");
    EXPECT_TRUE(athValue(adams, "CUSVALUE1").isEmpty());
}

// The captions a list with details prints beside each athlete, whether or not the athlete has a
// detail row (Dunn has none): the phone captions on a phone list, the custom ones with custom
// fields, none on a plain list.
TEST_F(AthleteReportLoaderTest, TheCaptionsOfEachListWithAndWithoutADetailRow)
{
    struct Case {
        bool custom, phones;
        QStringList captions;
    };
    const Case cases[] = {{false, false, {"", "", ""}},
                          {false, true, {"Home", "Work", "Cell"}},
                          {true, false, {"Shirt", "Bus", ""}},
                          {true, true, {"Home", "Work", "Cell"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("custom %1, phones %2").arg(c.custom).arg(c.phones).toStdString());
        ASSERT_TRUE(load({.withDetails = true, .withCustom = c.custom, .usePhonePrompts = c.phones}));
        for (qint32 athlete : {adams, dunn})
            EXPECT_EQ(
                (QStringList{athValue(athlete, "CUSPROMPT1"), athValue(athlete, "CUSPROMPT2"), athValue(athlete, "CUSPROMPT3")}),
                c.captions)
                << athlete;
    }
}

TEST_F(AthleteReportLoaderTest, MailingAddressByUseMailToAndTheSecondPass)
{
    struct Case {
        const char* what;
        bool forMailing;
        qint32 athlete;
        const char* addr;
        const char* cityLine;
    } cases[] = {{"first address", false, clark, "3 O'Neil Way", "Dover, DE 19901"},
                 {"UseMailTo for mailing", true, clark, "1 Bay Ln", "Lewes, DE 19958"},
                 {"no UseMailTo", true, adams, "12 Oak St", "Springfield, IL 62701"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(load({.withDetails = true, .forMailing = c.forMailing})) << c.what;
        EXPECT_EQ(athValue(c.athlete, "ADDR"), c.addr) << c.what;
        EXPECT_EQ(athValue(c.athlete, "CITYSTZIP"), c.cityLine) << c.what;
    }
    EXPECT_EQ(athValue(clark, "ADDR2"), "1 Bay Ln");
    EXPECT_EQ(athValue(clark, "CITYSTZIP2"), "Lewes, DE 19958");
    EXPECT_EQ(athValue(adams, "EMAIL"), "amy@example.org");
    EXPECT_EQ(athValue(adams, "DAYP1"), "555-0101");
    EXPECT_TRUE(athValue(adams, "MEDCONDITION").isEmpty());
    ASSERT_TRUE(load({.withDetails = true, .withMedical = true}));
    EXPECT_EQ(athValue(adams, "MEDCONDITION"), "Asthma");
    EXPECT_EQ(athValue(adams, "MEDICATION"), "Inhaler");
}

TEST_F(AthleteReportLoaderTest, SecondPassAddsTheSecondAddressOfUseBothAthletes)
{
    const AthleteLoadOptions first{.withDetails = true, .forMailing = true};
    AthleteLoadOptions second = first;
    second.secondAddressPass = true;
    ASSERT_TRUE(load(first));
    ASSERT_TRUE(load(second));
    // Adams (UseBoth) at the second address, Dunn (no detail row) again without one.
    EXPECT_EQ(athInfo("LAST"), (QStringList{"Adams", "Baker", "Clark", "Dunn", "Evans", "Adams", "Dunn"}));
    EXPECT_EQ(athInfo("ADDR").mid(5), (QStringList{"9 Elm Rd", ""}));
    EXPECT_EQ(athInfo("MAILTO").at(5), "Dr Adams");

    // Without details every athlete comes again.
    ASSERT_TRUE(load({}));
    ASSERT_TRUE(load({.secondAddressPass = true}));
    EXPECT_EQ(rows("RATHINFO"), 10);

    // A second pass that selects nobody keeps the first pass's rows and answers false.
    ASSERT_TRUE(load(first));
    second.singleAthlete = 99999;
    EXPECT_FALSE(load(second));
    EXPECT_EQ(rows("RATHINFO"), 5);
}

TEST_F(AthleteReportLoaderTest, CityLineAndAddresseeRules)
{
    // Evans has only a state: a city line of 2 characters and nothing else prints nothing.
    ASSERT_TRUE(load({.withDetails = true}));
    EXPECT_TRUE(athValue(evans, "CITYSTZIP").isEmpty());
    gDb.Execute("UPDATE ATHINFO SET City='Ely' WHERE Athlete=?", 0, {db::Variant(evans)});
    ASSERT_TRUE(load({.withDetails = true}));
    EXPECT_EQ(athValue(evans, "CITYSTZIP"), "Ely, CA");

    // Baker has a street and a city line but no addressee.
    struct Case {
        const char* what;
        std::optional<bool> useAthletesName;
        const char* baker;
        const char* adams;
    } cases[] = {{"another form", std::nullopt, "", "The Adams Family"},
                 {"athlete reports, not ticked", false, "Ben Baker", "The Adams Family"},
                 {"athlete reports, ticked", true, "Ben Baker", "Amy Adams"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(load({.withDetails = true, .useAthletesName = c.useAthletesName})) << c.what;
        EXPECT_EQ(athValue(baker, "MAILTO"), c.baker) << c.what;
        EXPECT_EQ(athValue(adams, "MAILTO"), c.adams) << c.what;
    }
}

TEST_F(AthleteReportLoaderTest, AgesAcrossTheTwentyNinthOfFebruary)
{
    struct Case {
        QDate today;
        bool toToday;
        QDate ageUp;
        const char* age;
    } cases[] = {{QDate(2026, 2, 28), true, QDate(), "17"},
                 {QDate(2026, 3, 1), true, QDate(), "18"},
                 {QDate(2026, 9, 15), false, QDate(2026, 2, 28), "17"},
                 {QDate(2026, 9, 15), false, QDate(2026, 3, 1), "18"}};
    for (const Case& c : cases) {
        test::ScopedClock clock(QDateTime(c.today, QTime(9, 0)));
        gOptAgeupToCurrent = c.toToday;
        gOptSysAgeUp = c.ageUp;
        ASSERT_TRUE(load({.singleAthlete = clark}));
        EXPECT_EQ(athValue(clark, "AGE"), c.age) << c.today.toString(Qt::ISODate).toStdString();
    }
    gDb.Execute("UPDATE ATHLETE SET Birth=NULL WHERE Athlete=?", 0, {db::Variant(clark)});
    ASSERT_TRUE(load({.singleAthlete = clark}));
    EXPECT_EQ(athValue(clark, "AGE"), "0");
}

TEST_F(AthleteReportLoaderTest, ANameLongerThanItsFieldIsCut)
{
    const QString twenty = QStringLiteral("Abcdefghijklmnopqrst");
    const qint32 longName = athlete(twenty, twenty, "M", green, QDate(2010, 1, 1), "");
    gDb.Execute("UPDATE ATHLETE SET Initial='Q' WHERE Athlete=?", 0, {db::Variant(longName)});
    ASSERT_TRUE(load({.singleAthlete = longName}));
    // "Last, First Q" is 44 letters for 43: the initial goes.
    EXPECT_EQ(athValue(longName, "NAME").toStdString(), (twenty + ", " + twenty + " ").toStdString());
    EXPECT_EQ(athValue(longName, "LAST"), twenty);
}

TEST_F(AthleteReportLoaderTest, AFailingQueryEndsTheLoadWithFalse)
{
    ASSERT_TRUE(load({}));
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(load({.orderClause = " Order by NoSuchColumn"}));
    ASSERT_EQ(messages().size(), 1);
    // The load is all or nothing: the last rows stay.
    EXPECT_EQ(rows("RATHINFO"), 5);
}

TEST_F(AthleteReportLoaderTest, AnAthleteWithoutATeamRowIsLeftOut)
{
    gDb.Execute("UPDATE ATHLETE SET Team=0 WHERE Athlete=?", 0, {db::Variant(dunn)});
    ASSERT_TRUE(load({}));
    EXPECT_FALSE(athInfo("LAST").contains("Dunn"));
}

} // namespace
