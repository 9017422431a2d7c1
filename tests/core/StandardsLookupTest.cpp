// The standards lookup: the age walk, brackets and divisions with their fallbacks, the unit
// switch of field events, races kept to their own unit, and several sets at once.
#include "fixtures/ResultsFixture.h"

#include "core/MarkFormatting.h"
#include "core/StandardsLookup.h"
#include "data/StandardSets.h"
#include "data/StandardsAccess.h"

using namespace ks;

namespace {

// One row of a standards table, with defaults for the usual case: ages 0 to 99, 100 metric, event
// 1, no bracket. A test names only the fields that differ. Designated initializers must follow the
// declaration order, so moving a field here can stop the lists below from compiling.
struct StdRow {
    int lo = 0;
    int hi = 99;
    qint32 score = 0;
    qint32 distance = 100;
    int event = 1;
    const char* sex = "M";
    const char* iR = "I";
    const char* note = ""; // nullptr: no value
    const char* unit = "M";
    int bracket = 0;
    // A null pointer is stored as Null, while "" would be stored as an empty text.
    const char* division = nullptr;
};

class StandardsLookupTest : public ks::test::ResultsTest {
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        // Starts with no sets listed, so the only definitions present are those that makeSet adds.
        exec(QStringLiteral("DELETE FROM STDNAME"));
    }
    void TearDown() override
    {
        // These recordsets and names are globals that outlive the fixture. They are closed and
        // cleared before the base class ends its own setup, so no set stays open or selected for
        // the next test.
        gRsStandard.Close();
        CloseMultipleStandards();
        gStandardCount = 0;
        gCurrentStandard.clear();
        ResultsTest::TearDown();
    }
    void makeSet(const QString& name, const std::vector<StdRow>& rows, bool betterThan = true)
    {
        // A failed assertion leaves only this helper, not the calling test.
        ASSERT_TRUE(CreateStandardsTable(name));
        // The flag is written as a number, -1 for true and 0 for false.
        AddstandardDefinitionr(name, QStringLiteral("Open"), name, betterThan ? -1 : 0);
        for (const StdRow& r : rows) {
            // Keeps Null and empty text apart on the way into the table, because the fallback
            // cases below depend on which of the two a row holds.
            auto text = [](const char* t) { return t ? db::Variant(QString::fromUtf8(t)) : db::Variant::null(); };
            exec(QStringLiteral("INSERT INTO %1 (Lo_Age, Hi_age, Score, Distance, Event, Sex, I_R, EV_SPEC, ENGLISH, BRACKET, "
                                "DIVISION) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                     .arg(name),
                 {r.lo, r.hi, r.score, r.distance, r.event, QString::fromLatin1(r.sex), QString::fromLatin1(r.iR), text(r.note),
                  QString::fromLatin1(r.unit), r.bracket, text(r.division)});
        }
    }
    // Selects one set. The name has to be in place before OpenStandards runs, and the check
    // afterwards shows that opening the set has kept it.
    void use(const QString& name)
    {
        gCurrentStandard = name;
        OpenStandards();
        ASSERT_EQ(gCurrentStandard, name);
    }
    QString look(qint32 mark, int age, qint32 distance = 100, int event = 1, const QString& unit = QStringLiteral("M"),
                 const QString& note = QString(), int bracket = 0, const QString& division = QString(), bool relay = false,
                 int* flagOut = nullptr)
    {
        // 7 is a marker: if it is still there after the call, GetStandard has left the flag alone.
        int flag = 7;
        const QString r =
            GetStandard(flag, mark, QStringLiteral("M"), distance, event, note, age, relay, unit, bracket, division);
        if (flagOut)
            *flagOut = flag;
        return r;
    }
};

TEST_F(StandardsLookupTest, AgeWalkTakesTheNarrowestRowAndTheDirectionOfTheSet)
{
    // Age 12 lies in three of these rows. The narrowest, 11-12 at 1250, has to decide, even though
    // it stands after the wider 0-12 row.
    makeSet(QStringLiteral("AGE"), {{.lo = 0, .hi = 12, .score = 1300},
                                    {.lo = 11, .hi = 12, .score = 1250},
                                    {.lo = 0, .hi = 99, .score = 1200},
                                    {.lo = 13, .hi = 14, .score = 0}});
    use(QStringLiteral("AGE"));
    int flag = 0;
    EXPECT_EQ(look(0, 12, 100, 1, QStringLiteral("M"), QString(), 0, QString(), false, &flag), QString());
    EXPECT_EQ(flag, 7) << "a mark of 0 leaves the flag";
    EXPECT_EQ(look(1250, 12), QStringLiteral("AGE")) << "11-12, met on equality";
    // 1251 would meet the 0-12 row at 1300, so this shows that the walk stops at the narrowest
    // row. Four blanks mean that a row applied and was not met; an empty text means that none was
    // compared.
    EXPECT_EQ(look(1251, 12), QStringLiteral("    "));
    EXPECT_EQ(look(1299, 10), QStringLiteral("AGE")) << "0-12";
    EXPECT_EQ(look(1200, 30), QStringLiteral("AGE")) << "0-99";
    // 1000 would meet the 0-99 row at 1200, but the narrower 13-14 row is taken first.
    EXPECT_EQ(look(1000, 13), QStringLiteral("    ")) << "a row with score 0";
    EXPECT_EQ(look(1000, 12, 200, 1, QStringLiteral("M"), QString(), 0, QString(), false, &flag), QString());
    EXPECT_EQ(flag, 0) << "no row applies";

    exec(QStringLiteral("UPDATE STDNAME SET BETTERTHAN=False WHERE StdFile='AGE'"));
    // The set is opened again so that gStdBetterThan follows the changed definition.
    use(QStringLiteral("AGE"));
    EXPECT_FALSE(gStdBetterThan);
    EXPECT_EQ(look(1250, 12), QStringLiteral("    ")) << "equal does not meet a worse-than set";
    // The comparison is now strict and reversed: 1300 is above the 1250 of the 11-12 row.
    EXPECT_EQ(look(1300, 12), QStringLiteral("AGE"));
}

TEST_F(StandardsLookupTest, RelaysBracketsAndDivisionsWithTheirFallbacks)
{
    makeSet(QStringLiteral("RBD"), {{.lo = 13, .hi = 14, .score = 5000, .distance = 400, .event = 19, .iR = "R"},
                                    {.lo = 0, .hi = 99, .score = 4800, .distance = 400, .event = 19, .iR = "R"},
                                    {.lo = 30, .hi = 40, .score = 1500, .note = nullptr, .bracket = 3},
                                    {.score = 1400, .note = "", .division = "VAR"},
                                    {.score = 1450, .note = nullptr}});
    use(QStringLiteral("RBD"));
    // A relay's age holds both ends of its group: 1314 is read as 13 to 14. 4900 meets that row's
    // 5000 but not the open row's 4800, so the answer shows which row was used.
    EXPECT_EQ(look(4900, 1314, 400, 19, QStringLiteral("M"), QString(), 0, QString(), true), QStringLiteral("RBD"));
    EXPECT_EQ(look(4900, 99, 400, 19, QStringLiteral("M"), QString(), 0, QString(), true), QStringLiteral("    "));
    // Unlike a single athlete's age, a relay group without its own row does not fall back to 0-99.
    EXPECT_EQ(look(4900, 1516, 400, 19, QStringLiteral("M"), QString(), 0, QString(), true), QString());
    // The bracket's row whatever its ages, through the Null-note fallback.
    EXPECT_EQ(look(1490, 12, 100, 1, QStringLiteral("M"), QString(), 3), QStringLiteral("RBD"));
    // Bracket 4 has no row, and the rows without a bracket do not stand in for it: they would have
    // given four blanks.
    EXPECT_EQ(look(1490, 12, 100, 1, QStringLiteral("M"), QString(), 4), QString());
    // Division "VAR" with an empty note; an unknown division falls back to the row without one.
    EXPECT_EQ(look(1420, 12, 100, 1, QStringLiteral("M"), QString(), 0, QStringLiteral("VAR")), QStringLiteral("    "));
    // The same mark separates the two rows: 1420 misses VAR's 1400 but meets the 1450 of the row
    // without a division.
    EXPECT_EQ(look(1420, 12, 100, 1, QStringLiteral("M"), QString(), 0, QStringLiteral("JV")), QStringLiteral("RBD"));
}

TEST_F(StandardsLookupTest, FieldEventsSwitchUnitsRacesKeepTheirOwn)
{
    // Long jump 5.00 m in metric only; 100 m in English only (yards).
    makeSet(QStringLiteral("UNIT"), {{.score = -500, .distance = 0, .event = 11, .unit = "M"},
                                     {.score = 1200, .distance = 100, .event = 1, .unit = "E"}});
    use(QStringLiteral("UNIT"));
    // An English mark of 16-05 (-19700 hundredths of an inch = 5004 mm) against the metric row.
    const qint32 english = MarkInUnit(-19700, QStringLiteral("E"), QStringLiteral("M"), 11);
    // The mark is already converted while the unit still says E, so the metric row is reached by
    // the unit switch alone.
    EXPECT_EQ(look(english, 14, 0, 11, QStringLiteral("E")), QStringLiteral("UNIT"));
    EXPECT_EQ(look(-4990, 14, 0, 11, QStringLiteral("M")), QStringLiteral("    "));
    EXPECT_EQ(look(-5000, 14, 0, 11, QStringLiteral("E"), QString(), 0, QStringLiteral("D1")), QStringLiteral("UNIT"))
        << "with a division the second search, in the other unit, finds it";
    // 1100 would meet the score of 1200, so only the unit keeps the row from applying.
    EXPECT_EQ(look(1100, 14, 100, 1, QStringLiteral("M")), QString()) << "100 m is not 100 y";
    makeSet(QStringLiteral("MET"), {{.score = 1200, .distance = 100, .event = 1, .unit = "M"}});
    use(QStringLiteral("MET"));
    EXPECT_EQ(look(1100, 14, 100, 1, QStringLiteral("E")), QString()) << "nor 100 y 100 m";
    // The same mark with the matching unit is met, which shows that the empty answer above came
    // from the unit.
    EXPECT_EQ(look(1100, 14, 100, 1, QStringLiteral("M")), QStringLiteral("MET"));
}

TEST_F(StandardsLookupTest, SeveralSetsGiveTheHardestStandardMet)
{
    makeSet(QStringLiteral("S1"), {{.score = 1250}});
    makeSet(QStringLiteral("S2"), {{.score = 1200}});
    makeSet(QStringLiteral("S3"), {{.score = 1200}});
    // The first gStandardCount entries name the sets; both globals are filled before
    // OpenMultipleStandards is called.
    gStandards = {QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3"), QString(), QString()};
    gStandardCount = 3;
    ASSERT_TRUE(OpenMultipleStandards());
    // None of the sets has this name; with it selected, the answers below are the names of the
    // opened sets.
    gCurrentStandard = QStringLiteral("MULT");
    int flag = 7;
    // 1190 meets all three sets. The hardest score, 1200, is shared by S2 and S3.
    EXPECT_EQ(GetStandard(flag, 1190, QStringLiteral("M"), 100, 1, QString(), 15, false, QStringLiteral("M"), 0, QString()),
              QStringLiteral("S2"))
        << "the earlier of two equal standards";
    // 1230 misses 1200 and meets only the 1250 of S1.
    EXPECT_EQ(GetStandard(flag, 1230, QStringLiteral("M"), 100, 1, QString(), 15, false, QStringLiteral("M"), 0, QString()),
              QStringLiteral("S1"));
    // With several sets, a mark that meets none gives an empty text, not the four blanks of a
    // single set.
    EXPECT_EQ(GetStandard(flag, 1300, QStringLiteral("M"), 100, 1, QString(), 15, false, QStringLiteral("M"), 0, QString()),
              QString());
    // The flag is not reset between the three calls, so this covers them all.
    EXPECT_EQ(flag, 7);
}

} // namespace
