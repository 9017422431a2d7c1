// The age divisions window: ids of new divisions, the merge of two divisions of one age range
// with every table re-pointed, the checks of its cells, the delete rules and the clean-up at close.
#include "SetupFixture.h"

#include "common/Drive.h"
#include "data/StandardSets.h"
#include "platform/ui/DataGrid.h"
#include "setup/frmDivision.h"

using namespace ks;
using ks::test::choose;
using ks::test::SetupTest;

namespace {

// Works the age divisions window against a real BRACKET table and checks which edits, merges and
// deletes it accepts. Tests add divisions by SQL with ids of their choosing, then edit cells
// through typeCell or choose a tool, and read back the tables and the messages. An id is turned
// into a grid row by rowOf each time, because merges and deletes shift the rows. Answers to
// questions must be queued on host before the edit or tool that asks them. Tool 0 adds, 2 deletes
// and 4 closes the window.
class DivisionsTest : public SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        // New ids follow the highest one stored, so BRACKET must be empty for the first to be 1.
        // RECORDS is emptied because uses counts its rows by division.
        exec(QStringLiteral("DELETE FROM BRACKET"));
        exec(QStringLiteral("DELETE FROM RECORDS"));
    }
    void addDivision(int id, const QString& abbr, int low, int high)
    {
        exec(QStringLiteral("INSERT INTO BRACKET (BRACKET, ABBR, BRACK_NAME, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT) "
                            "VALUES (?, ?, ?, ?, ?, 'Y', 'Y')"),
             {db::Variant::fromInteger(id), db::Variant(abbr), db::Variant(abbr + QStringLiteral(" name")),
              db::Variant::fromInteger(low), db::Variant::fromInteger(high)});
    }
    int rowOf(frmDivision& w, int id)
    {
        // The id is read from the data source, which is moved along with the row number. The
        // search therefore has a side effect: the source stays on the row found, or on the last
        // one when the result is -1.
        for (int r = 0; r < w.TDBGDivision->rowCount(); ++r) {
            w.DataDivision().SetAbsolutePosition(r);
            if (w.DataDivision().Value(QStringLiteral("BRACKET")).nzLong() == id)
                return r;
        }
        return -1;
    }
    // Types VALUE into column COL of division ID as a person does, leaving the cell; true when taken.
    bool typeCell(frmDivision& w, int id, int col, const QString& value)
    {
        const int row = rowOf(w, id);
        w.TDBGDivision->setRow(row);
        w.TDBGDivision->setCol(col);
        const bool taken = w.TDBGDivision->setCellValue(row, col, value);
        settle();
        return taken;
    }
    // Adds up the references to one division over four tables. TS1 is not a fixed table, so a test
    // has to create it before calling this.
    int uses(int id)
    {
        int n = 0;
        // A table name cannot be a bound parameter, so it is put into the text from this fixed
        // list, while the id is bound.
        for (const char* t : {"MTEVENT", "MTEVENTE", "RECORDS", "TS1"})
            n += number(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE BRACKET=?").arg(QLatin1String(t)),
                        {db::Variant::fromInteger(id)});
        return n;
    }
};

TEST_F(DivisionsTest, NewDivisionsTakeTheNextIdAndThoseLeftWithoutAnAbbreviationGoAtClose)
{
    {
        frmDivision w;
        choose(w, "SSCTool", 0);
        choose(w, "SSCTool", 0);
        EXPECT_EQ(w.TDBGDivision->rowCount(), 2);
        // Rows count from 0, so row 1 is the second division: a newly added one becomes current.
        EXPECT_EQ(w.TDBGDivision->row(), 1);
        EXPECT_EQ(number(QStringLiteral("SELECT MIN(BRACKET) FROM BRACKET")), 1);
        EXPECT_EQ(number(QStringLiteral("SELECT MAX(BRACKET) FROM BRACKET")), 2);
        EXPECT_EQ(number(QStringLiteral("SELECT HIGH_AGE FROM BRACKET WHERE BRACKET=2")), 99);
        EXPECT_EQ(text(QStringLiteral("SELECT LOW_YRDAT FROM BRACKET WHERE BRACKET=2")), QStringLiteral("Y"));
        // Another user's division, added meanwhile, is not given the same id.
        addDivision(3, QStringLiteral("OTH"), 5, 6);
        choose(w, "SSCTool", 0);
        EXPECT_EQ(number(QStringLiteral("SELECT MAX(BRACKET) FROM BRACKET")), 4);
        choose(w, "SSCTool", 4);
    }
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Removed Brackets that were added but no Abbreviation entered.")});
    // Divisions 1, 2 and 4 never got an abbreviation and go together under a single message. Of
    // the four rows only OTH is left.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM BRACKET")), 1);
    host.acceptUnscripted(); // the messages it checks are its subject
}

TEST_F(DivisionsTest, TheSameAbbreviationAndAgesMergeEveryUseIntoTheOtherDivision)
{
    // Divisions 1 and 2 share the ages 9 to 10 and may merge. Division 3 reaches to 11, so giving
    // it the same abbreviation is an error instead.
    addDivision(1, QStringLiteral("BN"), 9, 10);
    addDivision(2, QStringLiteral("X"), 9, 10);
    addDivision(3, QStringLiteral("Y"), 9, 11);
    addTeamAthleteMeet();
    ASSERT_TRUE(CreateStandardsTable(QStringLiteral("TS1")));
    exec(QStringLiteral("INSERT INTO STDNAME (StdFile, Descript) VALUES ('TS1', 'Set one')"));
    test::EventRow e;
    e.meet = meet;
    e.bracket = 2;
    addEvent(e);
    exec(QStringLiteral("INSERT INTO MTEVENTE (MEET, MTEV, EVENT, BRACKET) VALUES (?, 1, 1, 2)"), {meet});
    exec(QStringLiteral("INSERT INTO RECORDS (RECORD, EVENT, BRACKET) VALUES (1, 1, 2)"));
    exec(QStringLiteral("INSERT INTO TS1 (LO_AGE, HI_AGE, EVENT, BRACKET, SEX) VALUES (9, 10, 1, 2, 'M')"));
    // One row in each of the four tables makes 4. Checking it first keeps the later zero from
    // passing merely because an insert went missing.
    ASSERT_EQ(uses(2), 4);

    frmDivision w;
    host.queueAnswer(ui::vbNo);
    // Lower-case bn is recognised as BN. Answering No refuses the cell and must leave all four
    // references on division 2.
    EXPECT_FALSE(typeCell(w, 2, 0, QStringLiteral("bn")));
    EXPECT_EQ(uses(2), 4);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0], QStringLiteral("You have entered a name for a division that \ralready exists but is for the same "
                                            "age range.\rDo you want to merge this Age Division with the existing one ?"));

    host.queueAnswer(ui::vbYes);
    EXPECT_TRUE(typeCell(w, 2, 0, QStringLiteral("bn")));
    EXPECT_EQ(uses(2), 0);
    // All four references have moved to the division that already had the abbreviation, and the
    // edited one is gone, leaving two of three rows.
    EXPECT_EQ(uses(1), 4);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM BRACKET WHERE BRACKET=2")), 0);
    EXPECT_EQ(w.TDBGDivision->rowCount(), 2);

    // Other ages, or a new division of 0 to 99: a duplicate.
    host.clear();
    EXPECT_FALSE(typeCell(w, 3, 0, QStringLiteral("BN")));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Duplicate Division Abbreviation")});
    EXPECT_EQ(text(QStringLiteral("SELECT ABBR FROM BRACKET WHERE BRACKET=3")), QStringLiteral("Y"));
    // Its own abbreviation in other letters is no match.
    host.clear();
    EXPECT_TRUE(typeCell(w, 3, 0, QStringLiteral("y")));
    EXPECT_TRUE(messages().isEmpty());
    host.acceptUnscripted(); // the messages it checks are its subject
}

TEST_F(DivisionsTest, AgesStayInOrderAndNamesAndAbbreviationsCannotBeBlank)
{
    addDivision(1, QStringLiteral("U8"), 0, 8);
    frmDivision w;
    // A lower age of 10 would pass the upper age of 8. The same value is accepted further down,
    // once the upper age has been raised to 12, so the order of these edits matters.
    EXPECT_FALSE(typeCell(w, 1, 2, QStringLiteral("10")));
    EXPECT_FALSE(typeCell(w, 1, 3, QString()));
    EXPECT_FALSE(typeCell(w, 1, 2, QStringLiteral("1a")));
    EXPECT_FALSE(typeCell(w, 1, 3, QStringLiteral("100"))); // ages are two digits at most
    EXPECT_FALSE(typeCell(w, 1, 1, QStringLiteral("  ")));
    EXPECT_FALSE(typeCell(w, 1, 0, QString()));
    EXPECT_TRUE(typeCell(w, 1, 3, QStringLiteral("12")));
    EXPECT_TRUE(typeCell(w, 1, 2, QStringLiteral("10")));
    // Equal bounds are allowed, so a division may cover a single age.
    EXPECT_TRUE(typeCell(w, 1, 2, QStringLiteral("12")));
    choose(w, "SSCTool", 4);
    EXPECT_EQ(number(QStringLiteral("SELECT LOW_AGE FROM BRACKET")), 12);
    EXPECT_EQ(number(QStringLiteral("SELECT HIGH_AGE FROM BRACKET")), 12);
    // The refusals above are silent: the cell is not taken, and no message appears.
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(DivisionsTest, ResultsAndEntriesKeepTheirDivisionOnlyEventsDoNot)
{
    addDivision(1, QStringLiteral("R"), 9, 10);
    addDivision(2, QStringLiteral("E"), 11, 12);
    addDivision(3, QStringLiteral("V"), 13, 14);
    addTeamAthleteMeet();
    test::EventRow used;
    used.meet = meet;
    used.bracket = 1;
    test::ResultRow r;
    r.meet = meet;
    r.athlete = athlete;
    r.mtEvent = addEvent(used);
    addResult(r);
    exec(QStringLiteral("INSERT INTO MTEVENTE (MEET, MTEV, EVENT, BRACKET) VALUES (?, 1, 1, 2)"), {meet});
    // The entry points at the MTEVENTE row inserted just before, whose key is the highest, and so
    // ties division 2 to an entry.
    exec(QStringLiteral("INSERT INTO ENTRY (MEET, ATHLETE, I_R, MTEVENT) VALUES (?, ?, 'I', ?)"),
         {meet, athlete, maxKey("MTEVENTE", "MTEVENT")});
    test::EventRow unused;
    unused.meet = meet;
    unused.bracket = 3;
    unused.mtEv = 5;
    addEvent(unused);

    frmDivision w;
    const struct {
        int id;
        // Null stands for a delete that must go through, which is the case for division 3, used by
        // an event without results or entries.
        const char* refusal;
    } cases[] = {{1, "There are Results linked to this Division.  You can not remove it."},
                 {2, "There are Entries linked to this Division.  You can not remove it."},
                 {3, nullptr}};
    for (const auto& c : cases) {
        host.clear();
        // The row is looked up anew in each round, since the position belongs to the grid and the
        // id to the division.
        w.TDBGDivision->setRow(rowOf(w, c.id));
        host.queueAnswer(ui::vbYes);
        choose(w, "SSCTool", 2);
        EXPECT_EQ(host.prompts(ui::PromptKind::Message)[0].title, QStringLiteral("Delete Division"));
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM BRACKET WHERE BRACKET=?"), {db::Variant::fromInteger(c.id)}),
                  c.refusal ? 1 : 0);
        if (c.refusal) {
            EXPECT_EQ(lastMessage(), QLatin1String(c.refusal));
        }
    }
    // The event itself survives and still carries the id 3, although that division no longer
    // exists.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM MTEVENT WHERE BRACKET=3")), 1);
    EXPECT_EQ(w.TDBGDivision->rowCount(), 2);
    host.acceptUnscripted(); // the messages it checks are its subject
}

} // namespace
