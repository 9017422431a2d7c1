// The entries import: a meet's entries exported and brought into a new database, merged into the
// same one without change and replacing it with the same rows; the seed rules, the event check,
// divisions, relays and their runners; lines that cannot be read; a stop or a failure that leaves
// every table as it was.
#include "EntriesImportFixture.h"

#include "interchange/EntriesExport.h"
#include "interchange/InterchangeWriter.h"
#include "platform/db/Database.h"

using namespace ks;
using namespace ks::test;

namespace {

class EntriesRoundTripTest : public EntriesImportTest {
protected:
    // A meet with individual, age-division, plain-division, field and relay events, own and "NT"
    // seeds, heats and lanes, and a relay team of four runners, one of them without entries.
    void makeSourceMeet()
    {
        team = addTeam(QStringLiteral("ABC"));
        meet = addMeet(QDate(2026, 4, 18), QString(), QStringLiteral("O"), QStringLiteral("County Open"));
        exec(QStringLiteral("INSERT INTO BRACKET (BRACKET, BRACK_NAME, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT, ABBR) "
                            "VALUES (41, 'Elevens', 11, 12, 'Y', 'Y', 'U12')"));
        const qint32 dash = addEntryEvent({.meet = meet, .mtEv = 1});
        const qint32 aged = addEntryEvent({.meet = meet, .mtEv = 2, .distance = 200, .loHi = 1112, .bracket = 41});
        const qint32 varsity = addEntryEvent({.meet = meet, .mtEv = 3, .distance = 400, .division = QStringLiteral("V")});
        const qint32 jump = addEntryEvent({.meet = meet, .mtEv = 4, .event = 11, .distance = 0});
        const qint32 relay = addEntryEvent({.meet = meet, .mtEv = 5, .distance = 400, .iR = QStringLiteral("R"), .runners = 4});
        const qint32 ann = addAthlete(team, QStringLiteral("M"), QStringLiteral("Ames"));
        const qint32 bob = addAthlete(team, QStringLiteral("M"), QStringLiteral("Bolt"));
        const qint32 cal = addAthlete(team, QStringLiteral("M"), QStringLiteral("Cole"));
        const qint32 dan = addAthlete(team, QStringLiteral("M"), QStringLiteral("Dunn"));
        const qint32 eve = addAthlete(team, QStringLiteral("M"), QStringLiteral("Eddy"));
        addEntry({.meet = meet, .athlete = ann, .team = team, .mtEvent = dash, .score = 1250, .heat = 1, .lane = 3});
        addEntry({.meet = meet, .athlete = bob, .team = team, .mtEvent = dash, .misc = QStringLiteral("N"), .heat = 2, .lane = 4});
        addEntry({.meet = meet, .athlete = cal, .team = team, .mtEvent = aged, .score = 2600});
        addEntry({.meet = meet, .athlete = dan, .team = team, .mtEvent = varsity, .ex = QStringLiteral("X"), .heat = 1, .lane = 1});
        addEntry({.meet = meet, .athlete = ann, .team = team, .mtEvent = jump, .score = -550});
        const qint32 relayTeam = addRelay(meet, team, QStringLiteral("A"), {bob, cal, dan, eve});
        exec(QStringLiteral("UPDATE RELAY SET Distance = 400, Event = 1, Sex = 'M', Lo_Hi = 99 WHERE Relay = ?"), {relayTeam});
        addEntry({.meet = meet, .athlete = relayTeam, .team = team, .mtEvent = relay, .iR = QStringLiteral("R"), .score = 4500,
                  .heat = 1, .lane = 2});
        int leg = 0;
        for (qint32 runner : {bob, cal, dan, eve})
            addEntry({.meet = meet, .athlete = runner, .team = team, .mtEvent = relay, .iR = QStringLiteral("E"),
                      .misc = QStringLiteral("A"), .ex = QString::number(++leg)});
    }
    // The meet's entries file as the entries export writes it.
    InterchangeFile exportMeet()
    {
        openTables();
        const QString path = homeFile(QStringLiteral("County.tcl"));
        InterchangeWriter writer(path);
        EXPECT_TRUE(writer.open());
        EXPECT_TRUE(WriteEntriesFile(meet, {}, writer).written);
        EXPECT_TRUE(writer.commit());
        InterchangeFile file;
        EXPECT_TRUE(LoadInterchangeFile(file, path, QStringLiteral(".TCL"), true, false).ok());
        return file;
    }
    // A new team database in place of the one open.
    void switchToNewDatabase()
    {
        gRsExpAthlete.Close();
        gRsExpAthInfo.Close();
        gRsExpRelay.Close();
        gRsEntry.Close();
        gDb.Close();
        ASSERT_TRUE(open(makeTeam(QStringLiteral("Second.mdb"), NewDatabase::CompletedTeam)));
        for (const char* table : {"TEAM", "MEET", "MTEVENTE", "ENTRY", "ATHLETE", "RELAY", "BRACKET"})
            exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        gBrackets.clear(); // the divisions of the database before
    }
    qint32 storedMeet() { return number(QStringLiteral("SELECT Meet FROM MEET WHERE MName = 'County Open'")); }

    qint32 meet = 0;
};

TEST_F(EntriesRoundTripTest, ANewDatabaseGetsTheSameRowsAndAgainMergeChangesNothingReplaceGivesTheSame)
{
    makeSourceMeet();
    const InterchangeFile file = exportMeet();
    const QStringList source = meetRows(meet);
    ASSERT_EQ(source.size(), 5 + 5 + 4 + 1 + 1);

    switchToNewDatabase();
    host.queueAnswer(ui::vbYes); // the team is not stored: bring it in
    host.queueAnswer(ui::vbNo);  // five new athletes: no report
    host.queueAnswer(ui::vbOK);  // what was imported
    ASSERT_TRUE(importFile(file)) << messages().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(feedback.athletesShown);
    EXPECT_EQ(messages().last(), QStringLiteral("5 Individual Entries imported.\r1 Relay Entries imported."));
    const qint32 imported = storedMeet();
    EXPECT_EQ(meetRows(imported), source);
    EXPECT_EQ(rows("ATHLETE"), 5);

    // The same file merged: nothing changes, not even a key; its relay event is left alone.
    const QStringList raw = rawRows(imported);
    host.clear();
    host.queueAnswer(ui::vbOK); // the relay event with entries is named
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(importFile(file)) << messages().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(messages().first().contains(QStringLiteral("The following Relay Events already have Entries")));
    EXPECT_TRUE(messages().first().contains(QStringLiteral("#   5  Male")));
    EXPECT_EQ(rawRows(imported), raw);

    // Replaced: the same rows again, the relay team kept and its entries back.
    host.clear();
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(importFile(file, true)) << messages().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("5 Individual Entries imported.\r1 Relay Entries imported.")});
    EXPECT_EQ(meetRows(imported), source);
    EXPECT_EQ(rows("RELAY"), 1);
    EXPECT_EQ(rows("MTEVENTE"), 5);
}

} // namespace
