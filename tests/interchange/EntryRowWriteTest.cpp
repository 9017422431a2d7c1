// An entry an import writes again is brought to what the file says: its unit is compared with the
// stored unit, never with another column that happens to hold the same letters.
#include "ImportMeetFixture.h"
#include "data/DatabaseGlobals.h"
#include "interchange/EntryRows.h"

#include <gtest/gtest.h>

namespace ks::test {
namespace {

class EntryRowWriteTest : public ImportMeetTest {
protected:
    void TearDown() override
    {
        gRsEntry.Close();
        ForgetMeetEntryEvents();
        ImportMeetTest::TearDown();
    }
};

TEST_F(EntryRowWriteTest, AStoredEntryTakesTheUnitWrittenWhateverItsMiscHolds)
{
    const qint32 team = addTeam();
    const qint32 athlete = addAthlete(team);
    const struct {
        const char* misc;
        const char* english; // stored
        const char* written;
    } cases[] = {
        {"", "M", ""},   // a seedless line again: no unit
        {"E", "M", "E"}, // the letters of Misc are not the unit's
        {"N", "M", "M"}, // the same unit: the row is left as it is
        {"", "", "M"},
    };
    int mtEvent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("'") + c.misc + "' '" + c.english + "' -> '" + c.written + "'");
        ++mtEvent;
        exec(QStringLiteral("INSERT INTO ENTRY (Meet, MtEvent, Athlete, I_R, Team, Score, Misc, English, Heat, Lane) "
                            "VALUES (?, ?, ?, 'I', ?, 0, ?, ?, 0, 0)"),
             {db::Variant(meet), db::Variant(mtEvent), db::Variant(athlete), db::Variant(team),
              db::Variant(QString::fromLatin1(c.misc)), db::Variant(QString::fromLatin1(c.english))});
        ForgetMeetEntryEvents(); // the stored rows read afresh
        WriteEntryRow({.mtEvent = mtEvent,
                       .athlete = athlete,
                       .iR = QStringLiteral("I"),
                       .team = team,
                       .english = QString::fromLatin1(c.written)});
        EXPECT_EQ(value(QStringLiteral("SELECT Nz(English, '') & '|' & Nz(Misc, '') FROM ENTRY WHERE MtEvent = ?"),
                        {db::Variant(mtEvent)})
                      .nzString(),
                  QLatin1String(c.written) + QLatin1Char('|') + QLatin1String(c.misc));
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ENTRY WHERE MtEvent = ?"), {db::Variant(mtEvent)}), 1);
    }
}

} // namespace
} // namespace ks::test
