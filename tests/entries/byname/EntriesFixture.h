/*
 * Writes test rows straight into the meet, entry, relay and result tables, then works the two
 * entry windows through their own grids. Data and meet settings go in first; openBrowser or
 * openByName then refreshes the team array, makes the meet current and opens the window, and the
 * other helpers read or click the window held in browser or byName. Both are guarded pointers, so
 * a test can close and delete a window, change the data and open it again. The by-name helpers
 * find rows by event number or athlete key, so that sorting and filtering don't misdirect a click.
 */
#pragma once
// The entries browser and entries by name over a new team database: a meet with its entry
// events, teams, athletes and entries written by SQL, the windows opened through their openers
// as the meet browser opens them.
#include "entries/EntriesDb.h"

#include "core/LookupArrays.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/SharedRecordsets.h"
#include "entries/frmEntNa.h"
#include "entries/frmEntry.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/RecordsetModel.h"

#include <QApplication>
#include <QPointer>

namespace ks::test {

// Fields left out keep their defaults, so a test names just what it needs. Scores are hundredths:
// 1234 is 12.34 seconds, and field marks are negative, -1234 being 12.34 metres.
struct EntryRow {
    qint32 score = 0;
    QString misc = QString();
    QString english = QString();
    QString timing = QString();
    QString ex = QString();
    int heat = 0;
    int lane = 0;
};

class EntriesTest : public EntriesDbTest {
protected:
    void SetUp() override
    {
        EntriesDbTest::SetUp();
        // Names for just the event numbers whose text the tests look at.
        gEventNames[1] = QStringLiteral("Dash");
        gEventNames[9] = QStringLiteral("High Jump");
        gEventNames[11] = QStringLiteral("Long Jump");
        gEventNames[19] = QStringLiteral("Relay");
        // lastNames reads its column by this option, and the expected column numbers in the tests
        // hold with it off.
        gOptShowFirstFirst = false;
    }
    void TearDown() override
    {
        // The windows must go before the base class takes the database down, since they read from
        // it. Events still queued by the closing are run in between. Deleting a null pointer does
        // nothing, so tests that have already removed their window need no special care.
        if (browser)
            browser->close();
        delete browser.data();
        if (byName)
            byName->close();
        delete byName.data();
        QApplication::processEvents();
        EntriesDbTest::TearDown();
    }

    qint32 makeMeet(const QString& name = QStringLiteral("Spring Open"), const QString& ageGroups = QStringLiteral("A"),
                    const QDate& ageUp = QDate(2024, 6, 1))
    {
        const qint32 m = addMeet(name, QDate(2024, 6, 1), QStringLiteral("T"), ageGroups);
        // An invalid date is stored as null, which is how a test asks for a meet without an age-up
        // date. Since lies well before the 2023 meets that addResult makes.
        exec(QStringLiteral("UPDATE MEET SET AgeUp=?, Since=? WHERE MEET=?"),
             db::Params{ageUp.isValid() ? db::Variant(ageUp) : db::Variant::null(), db::Variant(QDate(2000, 1, 1)),
                        db::Variant(m)});
        return m;
    }
    // An entry of ATHLETE (or relay team) in entry event MTEVENT.
    qint32 addEntry(qint32 meet, qint32 mtEvent, qint32 athlete, qint32 team, const EntryRow& e = {},
                    const QString& iR = QStringLiteral("I"))
    {
        exec(QStringLiteral("INSERT INTO ENTRY (MEET, MTEVENT, ATHLETE, TEAM, I_R, SCORE, MISC, ENGLISH, TIMING, EX, HEAT, LANE) "
                            "VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"),
             db::Params{db::Variant(meet), db::Variant(mtEvent), db::Variant(athlete), db::Variant(team), db::Variant(iR),
                        db::Variant(e.score), db::Variant(e.misc), db::Variant(e.english), db::Variant(e.timing),
                        db::Variant(e.ex), db::Variant(e.heat), db::Variant(e.lane)});
        // The row just written is taken to be the one with the highest key, so this has to follow
        // the insert directly.
        return qint32(scalar(QStringLiteral("SELECT MAX(Entry) FROM ENTRY")).nzLong());
    }
    // Builds a relay as three kinds of row: the RELAY record, one entry marked R whose ATHLETE is
    // the relay's key, and one entry marked E for each runner, with the letter in MISC and the leg
    // in EX. A list shorter than eight is filled up with 0 by value(). For {doe, 0, oneil} it
    // writes legs 1 and 3.
    qint32 addRelay(qint32 meet, qint32 mtEvent, qint32 team, const QString& letter, const QList<qint32>& runners,
                    const QString& sex = QStringLiteral("M"))
    {
        exec(
            QStringLiteral("INSERT INTO RELAY (MEET, TEAM, LETTER, SEX, EVENT, DISTANCE, [ATH(1)], [ATH(2)], [ATH(3)], [ATH(4)], "
                           "[ATH(5)], [ATH(6)], [ATH(7)], [ATH(8)]) VALUES (?,?,?,?,19,400,?,?,?,?,?,?,?,?)"),
            db::Params{db::Variant(meet), db::Variant(team), db::Variant(letter), db::Variant(sex), db::Variant(runners.value(0)),
                       db::Variant(runners.value(1)), db::Variant(runners.value(2)), db::Variant(runners.value(3)),
                       db::Variant(runners.value(4)), db::Variant(runners.value(5)), db::Variant(runners.value(6)),
                       db::Variant(runners.value(7))});
        const qint32 relay = qint32(scalar(QStringLiteral("SELECT MAX(Relay) FROM RELAY")).nzLong());
        addEntry(meet, mtEvent, relay, team, {}, QStringLiteral("R"));
        int leg = 0;
        for (qint32 a : runners) {
            // Counted before the empty leg is skipped, so that a runner after a gap keeps his own
            // leg number.
            ++leg;
            if (a == 0)
                continue;
            exec(QStringLiteral("INSERT INTO ENTRY (MEET, MTEVENT, ATHLETE, TEAM, I_R, MISC, EX) VALUES (?,?,?,?,'E',?,?)"),
                 db::Params{db::Variant(meet), db::Variant(mtEvent), db::Variant(a), db::Variant(team), db::Variant(letter),
                            db::Variant(QString::number(leg))});
        }
        return relay;
    }
    // A result of ATHLETE (or relay team) in a meet of its own (before the window's meet), in a
    // result event of its own.
    void addResult(qint32 athlete, int event, qint32 distance, qint32 score, const QString& iR = QStringLiteral("I"),
                   qint32 team = 0, int loHi = 99, const QString& sex = QStringLiteral("M"))
    {
        // Static, so that each old meet gets a new name even when a test adds several results.
        static int n = 0;
        const qint32 m = addMeet(QStringLiteral("Old meet %1").arg(++n), QDate(2023, 5, 1));
        exec(QStringLiteral(
                 "INSERT INTO MTEVENT (MEET, MTEV, EVENT, DISTANCE, SEX, I_R, LO_HI, EVENT_YM) VALUES (?,1,?,?,?,?,?,'M')"),
             db::Params{db::Variant(m), db::Variant(event), db::Variant(distance), db::Variant(sex), db::Variant(iR),
                        db::Variant(loHi)});
        const qint32 mtEvent = qint32(scalar(QStringLiteral("SELECT MAX(MTEVENT) FROM MTEVENT")).nzLong());
        // The score is bound twice, as the mark and as its sort key, so that sorting by the key
        // follows the marks.
        exec(
            QStringLiteral("INSERT INTO RESULT (MEET, ATHLETE, TEAM, MTEVENT, I_R, EVENT, DISTANCE, SCORE, NT, SORT_ID, MARK_YD, "
                           "EV_SPEC, F_P, TIMING) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, 'M', '', 'F', 'A')"),
            db::Params{db::Variant(m), db::Variant(athlete), db::Variant(team), db::Variant(mtEvent), db::Variant(iR),
                       db::Variant(event), db::Variant(distance), db::Variant(score), db::Variant(score)});
    }

    // Opens the browser over MEET as the meet browser does: the meet current, then its command.
    frmEntry* openBrowser(qint32 meet)
    {
        // Must come after the teams are added: the array is a copy, and teamRow looks teams up in
        // it too.
        gTeamCount = GetTeamArray();
        gCurrentMeet = meet;
        browser = OpenEntryBrowser();
        return browser;
    }
    // The browser's column COL down its rows, as shown.
    QStringList column(int col)
    {
        QStringList out;
        for (int r = 0; r < browser->TDBGEntry->rowCount(); ++r)
            out << browser->TDBGEntry->cellText(r, col);
        return out;
    }
    QStringList lastNames() { return column(gOptShowFirstFirst ? 3 : 2); }
    // The combo starts with a blank row for all teams, so the first team of the array is row 1.
    int teamRow(qint32 team)
    {
        for (int i = 0; i < int(gTeams.size()); ++i)
            if (gTeams[size_t(i)].Team == team)
                return i + 1;
        return -1;
    }

    // Opens "Entries by Name" over MEET as the meet browser does.
    frmEntNa* openByName(qint32 meet)
    {
        gTeamCount = GetTeamArray();
        gCurrentMeet = meet;
        byName = OpenEntriesByName();
        return byName;
    }
    // The athlete grid's row of ATHLETE made current (-1 when not listed).
    int chooseAthlete(qint32 athlete)
    {
        ui::DataGrid* g = byName->TDBGAthlete;
        // The search moves a clone, which leaves the grid's own position alone. The window then
        // sees a single row change, the one made by setRow.
        db::Recordset clone = byName->DataAthlete().Clone();
        for (int r = 0; r < g->rowCount(); ++r) {
            clone.SetBookmark(ui::RecordsetModel::toBookmark(g->bookmarkAt(r)));
            if (clone.Value(QStringLiteral("Athlete")).nzLong() == athlete) {
                g->setRow(r);
                return r;
            }
        }
        return -1;
    }
    // The events grid's MTEV column down its rows.
    QStringList listedEvents()
    {
        QStringList out;
        for (int r = 0; r < byName->TDBGEntry->rowCount(); ++r)
            out << byName->TDBGEntry->cellText(r, 1);
        return out;
    }
    // Compares the number as displayed and gives -1 when the event is filtered out.
    int eventRow(int mtEv)
    {
        for (int r = 0; r < byName->TDBGEntry->rowCount(); ++r)
            if (byName->TDBGEntry->cellText(r, 1) == QString::number(mtEv))
                return r;
        return -1;
    }
    // A click on the check box COL (10 Entered, 13 Exhib) of event MTEV.
    void clickEvent(int mtEv, int col)
    {
        ui::DataGrid* g = byName->TDBGEntry;
        const int r = eventRow(mtEv);
        // A failed ASSERT leaves this helper but not the test that called it; the test goes on
        // with its next check.
        ASSERT_GE(r, 0) << "no event " << mtEv;
        // The row and column are made current before the toggle, as a user's click would do, so
        // the window's handlers find the cell they expect.
        g->setRow(r);
        g->setCol(col);
        g->toggleCell(r, col);
    }
    // Returns what the grid says of the edit: false when the window turns the mark down. The event
    // must be in the list.
    bool typeMark(int mtEv, const QString& text)
    {
        ui::DataGrid* g = byName->TDBGEntry;
        const int r = eventRow(mtEv);
        g->setRow(r);
        g->setCol(12);
        return g->setCellValue(r, 12, text);
    }
    // Counts individual entries by default; pass E for relay legs. For R the first argument has to
    // be a relay's key.
    qint64 entries(qint32 athlete, const QString& iR = QStringLiteral("I"))
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM ENTRY WHERE ATHLETE=? AND I_R=?"), {athlete, iR});
    }

    // These become null when a window is destroyed, whoever destroys it, so TearDown can test
    // them.
    QPointer<frmEntry> browser;
    QPointer<frmEntNa> byName;
};

} // namespace ks::test
