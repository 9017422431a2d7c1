/*
 * Insert helpers write rows with positional SQL parameters and then read back the highest key, so
 * a test gets an id it can use in later inserts and queries. Those reads and the counts go through
 * one single-value query on the global gDb. The base set-up has to run before the tables can be
 * emptied, and the shared recordset is closed before the base tear-down.
 */
#pragma once
// A team database for the entries windows: the athlete, entry, relay, split, event and result
// tables emptied, entry events and athletes written by SQL, and the shared athlete list closed
// after each test.
#include "core/TeamDb.h"

#include "data/SharedRecordsets.h"
#include "platform/db/Recordset.h"

namespace ks::test {

// Tests set fields by designated initializers, which must follow declaration order, so reordering
// the fields breaks them.
struct EntryEventRow {
    int mtEv = 1;
    QString mtEvX = QString();
    int event = 1;
    qint32 distance = 100;
    QString sex = QStringLiteral("M");
    QString iR = QStringLiteral("I");
    // Low age times 100 plus high age: 1112 is 11 to 12, and 99 is 0 to 99.
    int loHi = 99;
    // For a timed event, hundredths of a second: 6000 is 1:00.00. 0 sets no standard.
    qint32 standard = 0;
    bool betterThan = true;
    QString unit = QStringLiteral("M");
    int runners = 0;
    int session = 0;
    QString sessionLtr = QString();
    QString division = QString();
    int bracket = 0;
};

class EntriesDbTest : public TeamDbTest {
protected:
    void SetUp() override
    {
        TeamDbTest::SetUp();
        for (const char* table : {"ATHLETE", "ENTRY", "RELAY", "ESPLITS", "MTEVENTE", "RESULT", "MTEVENT"})
            exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    }
    void TearDown() override
    {
        // This recordset is a global that outlives the fixture, so left open it would carry over
        // into the next test.
        gRsAthlete.Close();
        TeamDbTest::TearDown();
    }

    qint32 addEntryEvent(qint32 meet, const EntryEventRow& e)
    {
        // Columns, placeholders and values pair up by position, sixteen of each; a new column
        // needs all three.
        exec(QStringLiteral(
                 "INSERT INTO MTEVENTE (MEET, MTEV, MTEVX, EVENT, DISTANCE, SEX, I_R, LO_HI, STANDARD, BETTERTHAN, "
                 "EVENT_YM, AthsInRelay, SESSION, SESSION_LTR, DIVISION, BRACKET) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
             db::Params{db::Variant(meet), db::Variant(e.mtEv), db::Variant(e.mtEvX), db::Variant(e.event),
                        db::Variant(e.distance), db::Variant(e.sex), db::Variant(e.iR), db::Variant(e.loHi),
                        db::Variant(e.standard), db::Variant(e.betterThan), db::Variant(e.unit), db::Variant(e.runners),
                        db::Variant(e.session), db::Variant(e.sessionLtr), db::Variant(e.division), db::Variant(e.bracket)});
        // The new row's key, which is not the event number in e.mtEv.
        return qint32(scalar(QStringLiteral("SELECT MAX(MTEVENT) FROM MTEVENTE")).nzLong());
    }
    qint32 addAthlete(qint32 team, const QString& last, const QString& first, const QDate& birth = QDate(2000, 1, 1),
                      const QString& sex = QStringLiteral("M"))
    {
        // An invalid birth date is stored as NULL.
        exec(QStringLiteral("INSERT INTO ATHLETE (Team, Last, First, Sex, Birth, Inactive) VALUES (?, ?, ?, ?, ?, False)"),
             db::Params{db::Variant(team), db::Variant(last), db::Variant(first), db::Variant(sex),
                        birth.isValid() ? db::Variant(birth) : db::Variant::null()});
        return qint32(scalar(QStringLiteral("SELECT MAX(Athlete) FROM ATHLETE")).nzLong());
    }
    db::Variant scalar(const QString& sql, const db::Params& params = {})
    {
        db::Recordset rs = gDb.OpenRecordset(sql, db::dbOpenSnapshot, 0, params);
        // The value is taken before the recordset closes; no rows gives null.
        const db::Variant v = rs.Eof() ? db::Variant::null() : rs.Value(0);
        rs.Close();
        return v;
    }
    // Returns the first column as a number, so it also reads a plain field such as Score.
    qint64 count(const QString& sql, const db::Params& params = {}) { return scalar(sql, params).nzLong(); }
};

} // namespace ks::test
