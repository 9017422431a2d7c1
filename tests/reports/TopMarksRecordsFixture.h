/*
 * Gives each test empty record tables and known record settings, then lets it write records and
 * relays straight into the database and build the relay report from them. A record file lives both
 * in RECNAME and in the global gRecordFiles, and addRecordFile keeps the two in step; no file is
 * current until a test sets gCurrentRecordFile. A relay result needs its meet, event and relay row
 * first, which relayMark creates in that order. buildRelays then ranks, queries and fills RMEETR,
 * and relayCell reads that table, so it has to be called after a build.
 */
#pragma once
// The top-marks fixture with record files (RECNAME, RECORDS), relay teams and a relay builder.
#include "TopMarksFixture.h"

#include "core/ComboLoaders.h"
#include "data/RecentDatabases.h"
#include "reports/AllRecords.h"
#include "reports/RecordCheck.h"
#include "reports/TopMarksRelays.h"

namespace ks::test {

// One RECORDS row as a test writes it.
struct RecordRow {
    // The defaults describe a complete individual 100 record for ages 0 to 99, so a test names
    // only the fields it is about, in the order declared here.
    qint32 file = 1;
    int event = 1;
    qint32 distance = 100;
    QString sex = QStringLiteral("M");
    QString iR = QStringLiteral("I");
    int lo = 0;
    int hi = 99;
    qint32 score = 0;
    QString unit = QStringLiteral("M");
    QString timing{};
    QString note{};
    QString venue = QStringLiteral("O");
    // Kept apart from lo and hi: two records may both cover ages 0 to 99 and still differ in
    // bracket, such as 99 and 0.
    int bracket = 0;
    QString division{};
    QString holder = QStringLiteral("Old Holder");
    QString month = QStringLiteral("4");
    QString day = QStringLiteral("15");
    QString year = QStringLiteral("2005");
    QString affiliation{};
};

class TopMarksRecordsTest : public TopMarksTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the lines below already work on gDb.
        TopMarksTest::SetUp();
        // A new team database gets its record tables when the records are first opened.
        if (!gDb.TableDefs().Contains(QStringLiteral("RECORDS"))) {
            // A fatal failure here keeps the test body from running without its tables.
            ASSERT_TRUE(CreateRecordTable());
        }
        if (!gDb.TableDefs().Contains(QStringLiteral("RECNAME"))) {
            ASSERT_TRUE(CreateRecNameTable());
        }
        // Tables that already existed may hold rows, so both are emptied whether or not they were
        // just created.
        for (const char* table : {"RECORDS", "RECNAME"})
            exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        gRecordFiles.clear();
        gCurrentRecordFile = 0;
        gOptFATUnder200 = 24;
        gOptFATOver200 = 14;
        gOptFATOver400 = 0;
    }
    void TearDown() override
    {
        // These globals outlive the fixture object, so they are cleared before the base is torn
        // down and no later test sees them.
        gRecordFiles.clear();
        gCurrentRecordFile = 0;
        TopMarksTest::TearDown();
    }

    // A record file, added to gRecordFiles as the records combo lists it.
    void addRecordFile(qint32 file, const QString& name, const QString& flag)
    {
        exec(QStringLiteral("INSERT INTO RECNAME (Record, Descript, AgeGroups, OUTDOOR, Flag) VALUES (?, ?, 'A', 'O', ?)"),
             {db::Variant(file), db::Variant(name), db::Variant(flag)});
        // Repeats the values of the insert, including the fixed A and O; a change to one has to be
        // made in the other.
        gRecordFiles.push_back(
            {.Record = file, .Descript = name, .AgeGroups = QStringLiteral("A"), .Flag = flag, .OutDoor = QStringLiteral("O")});
    }
    void addRecord(const RecordRow& r)
    {
        // The 19 values are bound by position, so columns, question marks and values must keep one
        // order. The unit goes to MARK_YM, the note to EV_SPEC and the holder to RECTEXT.
        exec(QStringLiteral("INSERT INTO RECORDS (RECORD, EVENT, DISTANCE, SEX, I_R, LO_AGE, HI_AGE, SCORE, MARK_YM, TIMING, "
                            "EV_SPEC, OUT_DOOR, BRACKET, DIVISION, RECTEXT, REC_MONTH, REC_DAY, REC_YEAR, AFFILIATION) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {db::Variant(r.file), db::Variant(r.event), db::Variant(r.distance), db::Variant(r.sex), db::Variant(r.iR),
              db::Variant(r.lo), db::Variant(r.hi), db::Variant(r.score), db::Variant(r.unit), db::Variant(r.timing),
              db::Variant(r.note), db::Variant(r.venue), db::Variant(r.bracket), db::Variant(r.division), db::Variant(r.holder),
              db::Variant(r.month), db::Variant(r.day), db::Variant(r.year), db::Variant(r.affiliation)});
    }
    // The SCOREs of the record rows of FILE, EVENT and HOLDER's text, in stored order.
    QStringList recordColumn(const QString& col, const QString& where = QStringLiteral("1=1"))
    {
        QStringList out;
        // The condition becomes part of the SQL text, and the default 1=1 takes all rows. Sorting
        // by file, score and holder gives a test a fixed order to compare with.
        db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT * FROM RECORDS WHERE ") + where
                                                 + QStringLiteral(" ORDER BY RECORD, SCORE, RECTEXT"),
                                             db::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            out << rs.Value(col).nzString();
        rs.Close();
        return out;
    }

    // A relay of TEAM in MEET with the runners RUNNERS (0 for an empty leg).
    qint32 addRelay(qint32 meetId, qint32 teamId, int loHi, const QString& letter, const QList<qint32>& runners,
                    const QString& sex = QStringLiteral("M"))
    {
        exec(QStringLiteral("INSERT INTO RELAY (MEET, TEAM, LO_HI, LETTER, SEX) VALUES (?, ?, ?, ?, ?)"),
             {db::Variant(meetId), db::Variant(teamId), db::Variant(loHi), db::Variant(letter), db::Variant(sex)});
        // The insert does not return its key, so the highest key in the table is taken as that of
        // the new relay.
        const qint32 relay = maxKey("RELAY", "RELAY");
        // Legs count from 1 in the column names: runners[0] goes to ATH(1). The parentheses in the
        // name make the square brackets necessary.
        for (int leg = 0; leg < runners.size(); ++leg)
            exec(QStringLiteral("UPDATE RELAY SET [ATH(%1)]=? WHERE RELAY=?").arg(leg + 1),
                 {db::Variant(runners[leg]), db::Variant(relay)});
        return relay;
    }
    // A relay result of a new meet on DAY: a 4x100 by default.
    qint32 relayMark(const QList<qint32>& runners, ResultRow row, EventRow event = {.event = 19, .distance = 400, .iR = "R"},
                     const QDate& day = QDate(2024, 5, 4), int loHi = 99)
    {
        // The new meet's key goes into both result and event and replaces one the caller may have
        // set.
        row.meet = event.meet = addMeet(day);
        event.iR = QStringLiteral("R");
        event.loHi = loHi;
        row.mtEvent = addEvent(event);
        // In a relay result the athlete field holds the key of the relay, not of a runner.
        row.athlete = addRelay(row.meet, team, loHi, QStringLiteral("A"), runners, event.sex);
        row.team = team;
        row.iR = QStringLiteral("R");
        row.event = event.event;
        row.distance = event.distance;
        row.unit = event.unit;
        // A sort key of 0 counts as not given and takes the score, so marks sort by time unless a
        // test says otherwise.
        if (row.sortId == 0)
            row.sortId = row.score;
        return addResult(row);
    }
    // RMEETR built for O (a relay report).
    bool buildRelays(TopMarksOptions o)
    {
        // The options are a copy, so the caller's stay as they were; relay is set first because
        // the calls below read it.
        o.relay = true;
        // Ranks are renewed only when the filters call for it, and before GetTopTimes selects the
        // rows.
        if (ReRankingFilters(o)) {
            QString line;
            RunRankingService(TopMarksRankingRequest(o, line));
        }
        TopMarksRun run;
        GetTTReportTitles(o, run);
        TopMarksCursor cursor;
        if (!GetTopTimes(o, run, cursor))
            return false;
        return LoadReportTableTopTimesRelay(o, cursor, {});
    }
    QString relayCell(qint32 result, const QString& col)
    {
        // SPLIT holds the result's key in this table. A result without a row gives an empty
        // string, not an error.
        return column(QStringLiteral("SELECT * FROM RMEETR WHERE SPLIT=") + QString::number(result), col).value(0);
    }
};

} // namespace ks::test
