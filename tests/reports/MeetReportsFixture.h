/*
 * Prepares a database for each test and lets the test fill it row by row. Each writer inserts one
 * row and returns its key, which later writers take, so rows are built from the parent down: team
 * and athlete, meet, event, then result. A test then takes the options from results(), changes
 * what it needs and passes them to load(), which queries into the shared recordset and fills the
 * report tables that the test reads back. The open database, the current meet and team and the
 * display options are globals, so SetUp and TearDown both reset the selections and options.
 */
#pragma once
// The report fixture over a team database after its first opening, emptied of its seeded teams
// and meets, with small writers of teams, athletes, meets, meet events, results and relays, and
// the meet results loaders run over the form-free options.
#include "ReportsFixture.h"

#include "data/CurrentSelection.h"
#include "data/EventNames.h"
#include "data/GetOptions.h"
#include "platform/db/Recordset.h"
#include "reports/MeetReportOptions.h"
#include "reports/MeetReportQueries.h"
#include "reports/MeetResultsIndividual.h"
#include "reports/MeetResultsRelay.h"

#include <QDate>

namespace ks::test {

// A last and a first name of the full 20 characters that grow in capitals ("ß" is "SS"), and the
// 20 columns of each a report keeps.
struct GrowingName {
    QString last = QStringLiteral("Weißenbach-Schönfeld");
    QString first = QStringLiteral("Maßgebliche Jennifer");
    // The capitals come before the cut: 20 letters become 21, and the final D is dropped. Cutting
    // first would leave 21 columns.
    QString lastCut = QStringLiteral("WEISSENBACH-SCHÖNFEL");
    QString firstCut = QStringLiteral("MASSGEBLICHE JENNIFE");
};

struct MeetRow {
    QDate start = QDate(2024, 5, 4);
    QString name = QStringLiteral("Spring Open");
    QString ageGroups = QStringLiteral("A");
    QString kind = QStringLiteral("T");
    QString venue = QStringLiteral("O");
    QDate ageUp{};
};

struct AthleteRow {
    qint32 team = 0;
    QString last = QStringLiteral("Runner");
    QString first = QStringLiteral("Ann");
    QString sex = QStringLiteral("F");
    // Makes the default athlete 14 on the default meet day, 4 May 2024.
    QDate birth = QDate(2010, 3, 1);
};

// Tests fill these rows with designated initializers, which must follow the order of declaration,
// so moving a field breaks the callers that name it.
struct MeetEventRow {
    qint32 meet = 0;
    int event = 1;
    qint32 distance = 100;
    QString sex = QStringLiteral("F");
    QString iR = QStringLiteral("I");
    int mtEv = 1;
    QString mtEvX{};
    QString division{};
    int bracket = 0;
    // The low age times 100 plus the high age: 1314 is 13 to 14, so 99 runs from 0 to 99.
    int loHi = 99;
    QString unit = QStringLiteral("M");
};

struct MeetResultRow {
    qint32 meet = 0;
    qint32 athlete = 0; // the RELAY key for relays
    qint32 team = 0;
    qint32 mtEvent = 0;
    QString iR = QStringLiteral("I");
    int event = 1;
    qint32 distance = 100;
    // Times are in hundredths of a second: 6050 shows as 1:00.50. Field marks are in centimetres,
    // or in hundredths of an inch for unit E, and may be stored negative: -657 shows as 6.57m,
    // -25875 as 21-06.75.
    qint32 score = 0;
    int nt = 0;
    qint32 sortId = -1; // -1: the score
    QString unit = QStringLiteral("M");
    QString timing = QStringLiteral("A");
    QString fp = QStringLiteral("F");
    int place = 0;
    qint32 points = 0;
    QString wind{};
};

class MeetReportsTest : public ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        gDb.Close();
        team = makeTeam(QStringLiteral("Meets.mdb"), NewDatabase::CompletedTeam);
        gDb = db::DBEngine().OpenDatabase(team, true, false, DatabaseConnect());
        GetOptions();
        // Other tables keep their seeded rows; a test that needs one empty, such as BRACKET,
        // deletes from it itself.
        for (const char* table : {"TEAM", "MEET", "MTEVENT", "RESULT", "ATHLETE", "RELAY", "SPLITS"})
            exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        BuildEventNames();
        BuildRelayNames();
        gCurrentMeet = gCurrentTeam = 0;
        // Set after GetOptions(), so each test starts with these off whatever that call left in
        // them.
        gOptShowConversion = gOptShowAverageKilo = gOptShowBirthYear = false;
    }
    void TearDown() override
    {
        rs.Close();
        gCurrentMeet = gCurrentTeam = 0;
        gOptShowConversion = gOptShowAverageKilo = gOptShowBirthYear = false;
        ReportsTest::TearDown();
    }

    void exec(const QString& sql, const db::Params& params = {}) { gDb.Execute(sql, db::dbFailOnError, params); }
    // Finds the key of the row just inserted by taking the highest one, which holds only while
    // keys grow and nothing else inserts in between. The names are spliced into the SQL because a
    // ? can stand for a value but not for a column or table.
    qint32 maxKey(const char* table, const char* key)
    {
        return qint32(
            scalar(gDb, QStringLiteral("SELECT MAX(%1) FROM %2").arg(QLatin1String(key), QLatin1String(table))).nzLong());
    }

    qint32 addTeam(const QString& code = QStringLiteral("AAA"), const QString& type = QString())
    {
        exec(QStringLiteral("INSERT INTO TEAM (TCode, TName, Short, TType) VALUES (?, ?, ?, ?)"),
             {db::Variant(code), db::Variant(code + QStringLiteral(" Club")), db::Variant(code + QStringLiteral(" TC")),
              db::Variant(type)});
        return maxKey("TEAM", "Team");
    }
    qint32 addAthlete(const AthleteRow& a)
    {
        exec(QStringLiteral(
                 "INSERT INTO ATHLETE (Team, Last, First, Initial, Sex, Birth, Inactive) VALUES (?, ?, ?, '', ?, ?, 0)"),
             {db::Variant(a.team), db::Variant(a.last), db::Variant(a.first), db::Variant(a.sex),
              a.birth.isValid() ? db::Variant(a.birth) : db::Variant::null()});
        return maxKey("ATHLETE", "Athlete");
    }
    qint32 addMeet(const MeetRow& m)
    {
        // The start is bound to both Start and [End], so each meet lasts one day. An invalid ageUp
        // is stored as NULL.
        exec(QStringLiteral(
                 "INSERT INTO MEET (MName, Start, [End], AgeUp, Out_Door, Meet_Kind, AgeGroups) VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {db::Variant(m.name), db::Variant(m.start), db::Variant(m.start),
              m.ageUp.isValid() ? db::Variant(m.ageUp) : db::Variant::null(), db::Variant(m.venue), db::Variant(m.kind),
              db::Variant(m.ageGroups)});
        return maxKey("MEET", "Meet");
    }
    qint32 addEvent(const MeetEventRow& e)
    {
        // Values are bound by position, so their order must follow this column list, which differs
        // from the order of the struct's fields.
        exec(QStringLiteral("INSERT INTO MTEVENT (MEET, MTEV, MTEVX, LO_HI, DISTANCE, EVENT, SEX, I_R, DIVISION, BRACKET, "
                            "EVENT_YM, AthsInRelay) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 4)"),
             {db::Variant(e.meet), db::Variant(e.mtEv), db::Variant(e.mtEvX), db::Variant(e.loHi), db::Variant(e.distance),
              db::Variant(e.event), db::Variant(e.sex), db::Variant(e.iR), db::Variant(e.division), db::Variant(e.bracket),
              db::Variant(e.unit)});
        return maxKey("MTEVENT", "MTEVENT");
    }
    // Nothing is copied from the MTEVENT row: event, distance, unit and I_R must be given again
    // here to agree with it.
    qint32 addResult(const MeetResultRow& r)
    {
        exec(QStringLiteral("INSERT INTO RESULT (MEET, ATHLETE, TEAM, MTEVENT, I_R, EVENT, DISTANCE, SCORE, NT, SORT_ID, "
                            "MARK_YD, F_P, TIMING, PLACE, POINTS, WIND, MultiResultID, EV_SPEC) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, '')"),
             {db::Variant(r.meet), db::Variant(r.athlete), db::Variant(r.team), db::Variant(r.mtEvent), db::Variant(r.iR),
              db::Variant(r.event), db::Variant(r.distance), db::Variant(r.score), db::Variant(r.nt),
              db::Variant(r.sortId == -1 ? r.score : r.sortId), db::Variant(r.unit), db::Variant(r.fp), db::Variant(r.timing),
              db::Variant(r.place), db::Variant(r.points), db::Variant(r.wind)});
        return maxKey("RESULT", "RESULT");
    }
    qint32 addRelay(qint32 meet, qint32 team, const QString& letter, std::initializer_list<std::pair<int, qint32>> runners)
    {
        exec(QStringLiteral("INSERT INTO RELAY (MEET, TEAM, LO_HI, SEX, LETTER) VALUES (?, ?, 99, 'F', ?)"),
             {db::Variant(meet), db::Variant(team), db::Variant(letter)});
        const qint32 relay = maxKey("RELAY", "RELAY");
        // The slot is part of the column name, so it is written into the SQL: {1, ann} sets
        // [ATH(1)]. The returned relay key is what a relay's result takes as its athlete.
        for (const auto& [slot, athlete] : runners)
            exec(QStringLiteral("UPDATE RELAY SET [ATH(%1)]=? WHERE RELAY=?").arg(slot),
                 {db::Variant(athlete), db::Variant(relay)});
        return relay;
    }

    // The options of a results report of MEET.
    MeetReportOptions results(qint32 meet) const
    {
        // These repeat addMeet's defaults and are not read from the MEET row, so a test of another
        // kind of meet must change both.
        MeetReportOptions o;
        o.meet = meet;
        o.meetAgeGroups = QStringLiteral("A");
        o.meetOutDoor = QStringLiteral("O");
        o.meetKind = QStringLiteral("T");
        // All athletes; 0 is men, 1 women and 2 mixed.
        o.sex = 3;
        o.includeInactive = true;
        return o;
    }

    // Runs the query and the loader of O; false when either finds nothing.
    bool load(const MeetReportOptions& o)
    {
        bool teamSelected = false;
        if (!GetMeetResults(o, rs, teamSelected))
            return false;
        // relayMode alone picks the loader here.
        return o.relayMode ? LoadReportTableRelResults(o, rs, {}) : LoadReportTableIndResults(o, rs, {}, {});
    }

    db::Recordset rs;
};

} // namespace ks::test
