/*
 * Gives each test emptied side tables and reset globals, then lets it build its data row by row
 * with direct SQL. The writers that return a key are meant to be chained: a team's key goes into
 * an athlete, the athlete's into a result or relay, the result's into a split. Results, entries
 * and relays share one meet, created on first use, and a running event number keeps results and
 * entries apart. Answers to messages have to be queued before the action that shows them.
 */
#pragma once
// A new team database opened as the program opens it, with its system database and options, for
// the team and coach windows: small writers of the rows that hang on a team (athletes with their
// details and recruiting sheets, results with splits, entries, relays, coaches), counts by table,
// and the team browser's rows picked by code.
#include "setup/SetupFixture.h"

#include "core/FavoriteFilters.h"
#include "data/PasswordFile.h"
#include "platform/ui/DataGrid.h"
#include "roster/frmTeam.h"

namespace ks::test {

// Rows go straight into the tables, so a browser that is already open does not list them until it
// reads its teams again.
class TeamsTest : public SetupTest {
protected:
    void SetUp() override
    {
        // The base has to run first, since the statements below need its open database.
        SetupTest::SetUp();
        // Emptied so that counts over a whole table see only what the test itself has written.
        for (const char* table : {"COACHES", "SPLITS", "ATHINFO", "ATHRECR", "CODE"})
            exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        GetGroups();
        gFavTeam.clear();
        gTeams.clear();
        gTeamCount = 0;
        // Level 1 in single-user mode is what deleting a team requires, so tests may delete unless
        // they change one of these.
        gUserLevel = 1;
        gSingleUser = true;
    }
    void TearDown() override
    {
        // A global outlives the test, and a favourite left behind would decide the opening row of
        // the next browser.
        gFavTeam.clear();
        SetupTest::TearDown();
    }

    void addCode(const QString& abbr, const QString& desc, int type)
    {
        // Desc is bracketed because it is a reserved word in SQL.
        exec(QStringLiteral("INSERT INTO CODE (Abbr, [Desc], Type) VALUES (?, ?, ?)"),
             {db::Variant(abbr), db::Variant(desc), db::Variant::fromByte(type)});
    }
    qint32 team(const QString& code, const QString& name = QString())
    {
        // Without a name the team is called after its code: AA becomes "AA Club".
        exec(QStringLiteral("INSERT INTO TEAM (TCode, TName) VALUES (?, ?)"),
             {db::Variant(code), db::Variant(name.isEmpty() ? code + QStringLiteral(" Club") : name)});
        return maxKey("TEAM", "Team");
    }
    qint32 athleteOf(qint32 teamKey, const QString& last, const QString& schoolYear = QString(), bool inactive = false)
    {
        exec(QStringLiteral("INSERT INTO ATHLETE (Team, Last, First, Sex, Class, Inactive) VALUES (?, ?, 'A', 'M', ?, ?)"),
             {db::Variant(teamKey), db::Variant(last), db::Variant(schoolYear), db::Variant(inactive)});
        return maxKey("ATHLETE", "Athlete");
    }
    // With iR "R" the first argument is a relay key from relayOf(), not an athlete's.
    qint32 resultOf(qint32 athleteKey, qint32 teamKey, const QString& iR = QStringLiteral("I"))
    {
        ResultRow r;
        r.meet = meetKey();
        r.athlete = athleteKey;
        r.team = teamKey;
        r.iR = iR;
        // Counted up before use, so the first row gets event 1 and no two results or entries of a
        // test share one.
        r.mtEvent = ++events_;
        return addResult(r);
    }
    void entryOf(qint32 athleteKey, qint32 teamKey, const QString& iR = QStringLiteral("I"))
    {
        // Draws on the same counter as the results: after a result in event 1 the entry is in
        // event 2.
        exec(QStringLiteral("INSERT INTO ENTRY (Meet, Athlete, I_R, Team, MtEvent) VALUES (?, ?, ?, ?, ?)"),
             {db::Variant(meetKey()), db::Variant(athleteKey), db::Variant(iR), db::Variant(teamKey), db::Variant(++events_)});
    }
    qint32 relayOf(qint32 teamKey, qint32 leg1)
    {
        // The column name contains parentheses and has to be bracketed. Only the first leg is
        // filled.
        exec(QStringLiteral("INSERT INTO RELAY (MEET, TEAM, LETTER, [ATH(1)]) VALUES (?, ?, 'A', ?)"),
             {db::Variant(meetKey()), db::Variant(teamKey), db::Variant(leg1)});
        return maxKey("RELAY", "RELAY");
    }
    void splitOf(qint32 resultKey)
    {
        exec(QStringLiteral("INSERT INTO SPLITS (SplitID, SplitIndex) VALUES (?, 1)"), {db::Variant(resultKey)});
    }
    void detailsOf(qint32 athleteKey)
    {
        exec(QStringLiteral("INSERT INTO ATHINFO (Athlete, City) VALUES (?, 'Town')"), {db::Variant(athleteKey)});
        exec(QStringLiteral("INSERT INTO ATHRECR (Athlete, HS_Name) VALUES (?, 'High')"), {db::Variant(athleteKey)});
    }
    qint32 coachOf(qint32 teamKey, const QString& last, bool primaryMale = false, bool primaryFemale = false)
    {
        // The one name goes into both name columns.
        exec(QStringLiteral("INSERT INTO COACHES (Team, cLastName, CName, PrimaryMale, PrimaryFemale) VALUES (?, ?, ?, ?, ?)"),
             {db::Variant(teamKey), db::Variant(last), db::Variant(last), db::Variant(primaryMale), db::Variant(primaryFemale)});
        return maxKey("COACHES", "Coaches");
    }
    qint32 count(const QString& table, const QString& where = QString(), const db::Params& params = {})
    {
        // WHERE becomes part of the statement, and PARAMS fill its question marks in order.
        // Without it the whole table is counted.
        return number(QStringLiteral("SELECT COUNT(*) FROM ") + table
                          + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                      params);
    }
    // The team browser's row of CODE made current; false when it is not listed.
    static bool pick(frmTeam& w, const QString& code)
    {
        // The comparison is exact, so CODE must be given in the case in which it is listed.
        for (int r = 0; r < w.TDBGTeams->rowCount(); ++r)
            if (w.TDBGTeams->cellText(r, 0) == code) {
                w.TDBGTeams->setRow(r);
                return true;
            }
        return false;
    }
    static QStringList listed(frmTeam& w, int col = 0)
    {
        QStringList out;
        for (int r = 0; r < w.TDBGTeams->rowCount(); ++r)
            out << w.TDBGTeams->cellText(r, col);
        return out;
    }
    // Answers the next N OK-only messages.
    void ok(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            host.queueAnswer(ui::vbOK);
    }

private:
    qint32 meetKey()
    {
        // 0 means that no meet has been added yet. Later calls return the same key, so a test's
        // rows all hang on one meet.
        if (meet_ == 0)
            meet_ = addMeet(QDate(2024, 5, 4));
        return meet_;
    }
    qint32 meet_ = 0;
    qint32 events_ = 0;
};

} // namespace ks::test
