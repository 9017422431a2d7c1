/*
 * Runs an entries import in a test against a team database and a report database, with a feedback
 * object in place of the dialog. A test chains builder calls into a file, queues the host's
 * answers in the order the questions will come, and calls importFile or checkFile. Both open the
 * tables, find the meet, load the divisions, run the check pass and close the tables; importFile
 * adds the import pass before the closing. The outcome is then read from the host's messages, the
 * feedback's fields, the log, and the rows of the two databases, which are reached through
 * globals.
 */
#pragma once
// A team database for the entries import: the export fixture's writers, the report database the
// exceptions report is written to, a feedback that keeps what a pass shows, entries files built
// line by line, and the steps of the dialog run without its window.
#include "ExportFixture.h"
#include "ImportFileSupport.h"

#include "core/Ages.h"
#include "core/EventCodes.h"
#include "data/TeamDatabaseState.h"
#include "fixtures/NewDatabases.h"
#include "interchange/EntriesImport.h"
#include "interchange/EntryMeet.h"
#include "interchange/ImportMessages.h"
#include "interchange/ImportOptions.h"
#include "interchange/ImportLog.h"
#include "interchange/ImportTables.h"
#include "interchange/InterchangeFile.h"
#include "interchange/RecordParsers.h"
#include "platform/sys/ProgramFolder.h"
#include "reportkit/ReportDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace ks::test {

// Answers the passes from plain fields and keeps what they report. Nothing here resets a field, so
// a test that runs several files must clear the flags and texts it checks between them.
struct EntriesFeedback : EntriesImportFeedback {
    bool addNew = true;
    // When false, the new athletes of a team brought in are added whatever addNew says; when true,
    // addNew decides.
    bool shown = true;
    bool athletesShown = false;
    bool mismatchShown = false;
    QString customCaption;
    QString status;
    // Runs inside progress, so a test can act part way through a pass, such as setting cancel once
    // the percent reaches 60.
    std::function<void(int)> onProgress;
    bool cancel = false; // the dialog's Cancel, answered Yes

    // Stays true at every later question until the test sets cancel back to false.
    bool cancelAsked() override { return cancel; }
    void progress(int percent, bool) override
    {
        // Calling an empty std::function throws, and most tests set none.
        if (onProgress)
            onProgress(percent);
    }
    void statusText(const QString& text) override { status = text; }
    bool addNewChecked() const override { return addNew; }
    bool addNewShown() const override { return shown; }
    void newAthletesFound() override { athletesShown = true; }
    void mismatchedEvents() override { mismatchShown = true; }
    void customTimes(const QString& caption) override { customCaption = caption; }
    // The matching's questions reach the test host, as the dialog's boxes would.
    bool sameMeet(const QString& question) override { return AskSameMeet(question); }
    bool newTeamOfSameCode(const QString& question) override { return AskNewTeamOfSameCode(question); }
    void meetNotice(const QString& text) override { ShowMeetNotice(text); }
};

// The lines of an entries file (type "02").
class EntriesFileBuilder : public ImportFileBuilder {
public:
    EntriesFileBuilder() : ImportFileBuilder("02") {}
    // Adds the meet line and the B2 line after it. EntryFileMeet needs both: a file that ends at
    // its meet line has no meet. The default start is read as 18 April 2026.
    EntriesFileBuilder& meetLines(const char* name = "County Open", const char* start = "04/18-26")
    {
        meet(name, start);
        add(MakeLine("B2", {}));
        return *this;
    }
    // Tests fill this with designated initializers, which must follow the order of declaration, so
    // moving a field breaks the callers that name it. The defaults match a men's 100 in event 1
    // with the open age range, which the database stores as 99.
    struct Entry {
        const char* number = "1";
        const char* letter = "";
        const char* distance = "100";
        const char* event = "A";
        const char* sex = "M";
        const char* seed = "";
        // Puts "C" in column 92, which makes the seed the entry's own. Without it a merge leaves a
        // stored seed as it is: 1300 stays 1300 when the file says 12.00.
        bool own = false;
        const char* ageCode = ""; // columns 27-32
        const char* abbr = "";    // columns 99-101
        const char* divisionNo = "";
        const char* loHi = "0099";
        const char* heat = "";
        const char* lane = "";
        const char* ex = "";
    };
    // The E2 line is written when heat, lane or ex holds text, so a heat of "0" still gets one,
    // while an entry with all three blank has no second line and must not inherit the heat or lane
    // of the entry before it.
    EntriesFileBuilder& entry(const Entry& e)
    {
        // clang-format off
        add(MakeLine("E1", {{15, 15, e.sex}, {16, 21, e.distance, true}, {22, 22, e.event}, {23, 26, e.loHi},
                            {27, 32, e.ageCode}, {45, 52, e.seed, true}, {53, 53, "M"}, {65, 67, e.number, true},
                            {68, 69, e.divisionNo}, {84, 84, e.letter}, {92, 92, e.own ? "C" : ""}, {99, 101, e.abbr}}));
        // clang-format on
        if (*e.heat || *e.lane || *e.ex)
            add(MakeLine("E2", {{3, 3, "P"}, {20, 20, e.ex}, {42, 43, e.heat, true}, {44, 46, e.lane, true}}));
        return *this;
    }
    // Writes a men's 400 relay of four runners. The F2 line appears with a heat and carries no
    // lane; a test that needs a lane adds its own F2 line. Call runners directly after this, since
    // a runner line that follows an athlete line belongs to no relay.
    EntriesFileBuilder& relayEntry(const char* code, const char* letter, const char* number, const char* seed = "",
                                   const char* heat = "")
    {
        // clang-format off
        add(MakeLine("F1", {{3, 6, code}, {7, 7, letter}, {15, 15, "M"}, {16, 21, "400", true}, {22, 22, "A"},
                            {23, 26, "0099"}, {45, 52, seed, true}, {53, 53, "M"}, {61, 63, number, true}, {87, 87, "4"}}));
        // clang-format on
        if (*heat)
            add(MakeLine("F2", {{3, 3, "P"}, {23, 24, heat, true}}));
        return *this;
    }
};

class EntriesImportTest : public ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        ship(QStringLiteral("ksimprul.txt"));
        // Takes whatever the folder holds, so a report added there needs no change here.
        for (const QString& name : QDir(sys::ResourceFolder() + QStringLiteral("/Reports")).entryList(QDir::Files))
            ship(QStringLiteral("Reports/") + name);
        // A failed ASSERT leaves this SetUp but not a derived one that called it, which goes on
        // with its own rows before the test body is skipped.
        ASSERT_TRUE(CopyNewReportDatabase());
        ASSERT_TRUE(CheckReportDatabase(nullptr)) << messages().join(QStringLiteral(" | ")).toStdString();
        // A global outlives the test that set it.
        gCurrentTeam = 0;
        LoadEventCodeLetters();
    }
    void TearDown() override
    {
        // importFile and checkFile have already closed the tables, but a test that opens them
        // itself may return early. Everything opened here is closed before the base class takes
        // down its part.
        CloseTables();
        gRsEntry.Close();
        CloseReportsDB();
        ExportTest::TearDown();
    }

    // The dialog's steps without its window: the meet found, the check pass, then (unless it
    // failed) the import pass, merged or REPLACE. False when a pass failed.
    bool importFile(const InterchangeFile& file, bool replace = false)
    {
        // EXPECT rather than ASSERT, because ASSERT needs a function that returns void. After a
        // missing meet the run goes on with a blank one, hence value_or below.
        EXPECT_TRUE(OpenEntryTables());
        const std::optional<ImpMeet> meet = EntryFileMeet(file);
        EXPECT_TRUE(meet.has_value());
        // May ask through feedback.sameMeet, so that answer is queued ahead of those for the
        // passes. A key above 0 is a stored meet.
        const qint32 key = FindEntryMeet(meet.value_or(ImpMeet()), feedback);
        // Tests change BRACKET by SQL, so the divisions are loaded again before a pass looks them
        // up.
        LoadBracketArray();
        bool ok =
            CV3ImportEntries(feedback, QStringLiteral("entries.tcl"), file, EntriesPass{.checkOnly = true, .meetKnown = key > 0});
        // Skipped when the check failed. The hook is not cleared, so it runs again in a later
        // importFile of the same test.
        if (ok && beforeImport)
            beforeImport();
        if (ok)
            ok = ImportMeetEntries(feedback, QStringLiteral("entries.tcl"), file, key, replace);
        // Reached after a failed pass as well, so the test can query or import again.
        CloseTables();
        return ok;
    }
    // The statements that read the meet's stored rows, keyed by what the rows mean rather than
    // their keys (the meet's key their one parameter), each with its column count.
    static std::vector<std::pair<QString, int>> meetRowQueries()
    {
        // Each statement holds one question mark, the meet's key. The shell test replaces every
        // question mark in the text with the key, so a literal one would be overwritten too. The
        // column count may be below what the statement selects: individual entries select 11 and
        // compare 10, which drops Misc.
        std::vector<std::pair<QString, int>> out;
        // The LEFT JOIN keeps events without an age division, which an INNER JOIN would lose.
        out.emplace_back(QStringLiteral("SELECT 'EV', MTEV, Nz(MTEVX, ''), Event, Distance, Sex, I_R, Lo_Hi, Event_YM, "
                                        "Nz(Division, ''), Nz(BRACKET.ABBR, ''), Nz(Ev_Spec, ''), BetterThan, Nz(AthsInRelay, 0) "
                                        "FROM MTEVENTE LEFT JOIN BRACKET ON MTEVENTE.Bracket = BRACKET.Bracket WHERE Meet = ?"),
                         14);
        // An individual entry's Misc is not carried by the file; a runner's is the relay's letter.
        for (const char* kind : {"I", "E"})
            out.emplace_back(
                QStringLiteral("SELECT ENTRY.I_R, ATHLETE.Last, ATHLETE.First, MTEVENTE.MTEV, TEAM.TCode, Nz(ENTRY.Score, 0), "
                               "Nz(ENTRY.Ex, ''), Nz(ENTRY.Heat, 0), Nz(ENTRY.Lane, 0), ENTRY.English, Nz(ENTRY.Misc, '') "
                               "FROM ((ENTRY INNER JOIN ATHLETE ON ENTRY.Athlete = ATHLETE.Athlete) INNER JOIN MTEVENTE ON "
                               "ENTRY.MtEvent = MTEVENTE.MtEvent) INNER JOIN TEAM ON ENTRY.Team = TEAM.Team "
                               "WHERE ENTRY.Meet = ? AND ENTRY.I_R = '%1'")
                    .arg(QLatin1String(kind)),
                *kind == 'I' ? 10 : 11);
        // For a relay entry, ENTRY.Athlete holds the relay's key. The I_R test is what keeps out
        // an athlete whose key happens to equal a relay's.
        out.emplace_back(QStringLiteral("SELECT 'RE', RELAY.Letter, MTEVENTE.MTEV, TEAM.TCode, Nz(ENTRY.Score, 0), "
                                        "Nz(ENTRY.Heat, 0), Nz(ENTRY.Lane, 0), ENTRY.English FROM ((ENTRY INNER JOIN RELAY ON "
                                        "ENTRY.Athlete = RELAY.Relay) INNER JOIN MTEVENTE ON ENTRY.MtEvent = MTEVENTE.MtEvent) "
                                        "INNER JOIN TEAM ON ENTRY.Team = TEAM.Team WHERE ENTRY.Meet = ? AND ENTRY.I_R = 'R'"),
                         8);
        // Lists relay teams even when they have no entries. The LEFT JOINs keep a team whose
        // places are not all filled; runners past the fourth are not compared.
        out.emplace_back(
            QStringLiteral("SELECT 'RT', TEAM.TCode, RELAY.Distance, RELAY.Event, RELAY.Sex, RELAY.Lo_Hi, "
                           "RELAY.Letter, Nz(A1.Last, ''), Nz(A2.Last, ''), Nz(A3.Last, ''), Nz(A4.Last, '') FROM "
                           "((((RELAY INNER JOIN TEAM ON RELAY.Team = TEAM.Team) LEFT JOIN ATHLETE AS A1 ON "
                           "RELAY.[ATH(1)] = A1.Athlete) LEFT JOIN ATHLETE AS A2 ON RELAY.[ATH(2)] = A2.Athlete) LEFT "
                           "JOIN ATHLETE AS A3 ON RELAY.[ATH(3)] = A3.Athlete) LEFT JOIN ATHLETE AS A4 ON "
                           "RELAY.[ATH(4)] = A4.Athlete WHERE RELAY.Meet = ?"),
            11);
        return out;
    }
    // One line per stored row (meetRowQueries), sorted within each statement.
    QStringList meetRows(qint32 meetKey)
    {
        QStringList out;
        for (const auto& [sql, columns] : meetRowQueries()) {
            db::Recordset rs = gDb.OpenRecordset(sql, db::dbOpenSnapshot, 0, {db::Variant(meetKey)});
            QStringList lines;
            for (; !rs.Eof(); rs.MoveNext()) {
                QStringList cells;
                for (int c = 0; c < columns; ++c)
                    cells << rs.Value(c).nzString();
                lines << cells.join(QLatin1Char('|'));
            }
            rs.Close();
            // The statements have no ORDER BY, and a new database may return the rows in another
            // order. Sorting per statement keeps the kinds apart: 5 events, 5 individual entries,
            // 4 runners, 1 relay entry and 1 relay team give 16 lines.
            lines.sort();
            out << lines;
        }
        return out;
    }
    // Every column of every row of the meet's three tables, keys included.
    QStringList rawRows(qint32 meetKey)
    {
        QStringList out;
        for (const char* table : {"MTEVENTE", "ENTRY", "RELAY"}) {
            db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE Meet = ?").arg(QLatin1String(table)),
                                                 db::dbOpenSnapshot, 0, {db::Variant(meetKey)});
            for (; !rs.Eof(); rs.MoveNext()) {
                QStringList cells;
                // Uses the recordset's own count, so a column added to a table is compared too.
                for (int c = 0; c < rs.FieldCount(); ++c)
                    cells << rs.Value(c).nzString();
                out << QLatin1String(table) + QLatin1Char(':') + cells.join(QLatin1Char('|'));
            }
            rs.Close();
        }
        return out;
    }
    QString logText() const
    {
        QFile f(ImportLog::Path());
        // A log that cannot be opened reads as empty, so a test that some text is absent should
        // also look for text that is present.
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
    qint32 rows(const char* table) { return number(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)); }
    // The condition is appended as it stands and must begin with a space, as in " WHERE REASON =
    // 'E'".
    qint32 rptRows(const char* table, const QString& where = QString())
    {
        db::Recordset rs =
            gRptDb.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table) + where, db::dbOpenSnapshot);
        // COUNT gives one row even for an empty table, so no Eof test is needed.
        const qint32 n = qint32(rs.Value(0).nzLong());
        rs.Close();
        return n;
    }
    QStringList reasons()
    {
        QStringList out;
        db::Recordset rs = gRptDb.OpenRecordset(QStringLiteral("SELECT REASON FROM RPTENTIMP"), db::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            out << rs.Value(0).nzString();
        rs.Close();
        return out;
    }

    // The check pass alone; its result.
    bool checkFile(const InterchangeFile& file)
    {
        EXPECT_TRUE(OpenEntryTables());
        const std::optional<ImpMeet> meet = EntryFileMeet(file);
        EXPECT_TRUE(meet.has_value());
        const qint32 key = FindEntryMeet(meet.value_or(ImpMeet()), feedback);
        LoadBracketArray();
        // The same check as in importFile, but beforeImport is not run and no entries are stored,
        // so the report rows are the check's own.
        const bool ok =
            CV3ImportEntries(feedback, QStringLiteral("entries.tcl"), file, EntriesPass{.checkOnly = true, .meetKnown = key > 0});
        CloseTables();
        return ok;
    }

    // The test framework builds a new fixture for each test, so these values start fresh there but
    // carry over between imports within one.
    EntriesFeedback feedback;
    // The place to arm a stop meant for the import pass alone; set earlier, it would already end
    // the check.
    std::function<void()> beforeImport; // runs between the check and the import pass
};

} // namespace ks::test
