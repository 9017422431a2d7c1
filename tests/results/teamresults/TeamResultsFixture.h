/*
 * Fills a fresh database with known people, meets and marks, opens the team results window on it
 * and reads back what the window lists. A test calls makeScenario, may change rows by SQL, and
 * then opens the window; the returned Scenario holds the keys by which rowOf and cellOf find a
 * result. Options and lookup arrays are globals shared with the program, so SetUp gives the
 * options fixed values and TearDown clears the arrays after the window is closed. The row readers
 * work on a clone of the window's recordset, so the current row stays put.
 */
#pragma once
// A new team database (the program's own creation code) with two teams, an outdoor and an indoor
// meet, individual results of every kind (automatic, hand and "V" times, metric and English
// field marks, statuses, exhibitions), a relay with its runners and splits, and a heptathlon with
// its components; and the team results window opened as the team and meet browsers open it.
#include "data/EventNames.h"
#include "fixtures/ResultsFixture.h"

#include "core/Ages.h"
#include "core/FavoriteFilters.h"
#include "core/LookupArrays.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/RecordsetModel.h"
#include "results/frmTeamResults.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>

namespace ks::test {

class TeamResultsTest : public ResultsTest {
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        BuildEventNames();
        // These options are globals and would carry over from the test before; the expected cell
        // texts rest on these values.
        gOptShowAges = true;
        gOptShowBirthYear = false;
        gOptShowFirstFirst = false;
        gOptShowMI = true;
        gOptShowConversion = true;
        gOptShowCompNumber = false;
        gFavorite.clear();
        gFavMeetType.clear();
        gCurrentStandard.clear();
        exec(QStringLiteral("DELETE FROM SPLITS"));
        exec(QStringLiteral("DELETE FROM CODE"));
        exec(QStringLiteral("DELETE FROM BRACKET"));
    }
    void TearDown() override
    {
        // The window goes first, while the arrays and the database it uses are still there.
        closeWindow();
        gMeetIds.clear();
        gTeams.clear();
        gBrackets.clear();
        gBracketNames.clear();
        ResultsTest::TearDown();
    }

    // --- the scenario -------------------------------------------------------------------
public:
    // Keys of the stored rows, 0 until makeScenario fills them. relay is a key of RELAY,
    // relayResult the key of its row in RESULT.
    struct Scenario {
        qint32 teamA = 0, teamB = 0;
        qint32 ann = 0, bob = 0, cat = 0, dan = 0; // Ann, Bob, Cat of team A; Dan of team B
        qint32 outdoor = 0, indoor = 0;
        // Results: Bob's 100m auto, hand and "V"; Ann's long jump (metric), shot (English), hammer;
        // Cat's exhibition DQ; Dan's 100m; Bob's weight throw; Ann's heptathlon and two components.
        qint32 bobAuto = 0, bobHand = 0, bobV = 0, annLong = 0, annShot = 0, annHammer = 0, catDq = 0, danDash = 0, bobWeight = 0,
               annHept = 0, annHeptHurdles = 0, annHeptHigh = 0, relay = 0, relayResult = 0, indoorDash = 0;
    };

protected:
    qint32 addPerson(qint32 teamKey, const QString& last, const QString& first, const QString& sex, const QDate& birth)
    {
        exec(QStringLiteral(
                 "INSERT INTO ATHLETE (Team, Last, First, Initial, Sex, Birth, Inactive) VALUES (?, ?, ?, '', ?, ?, 0)"),
             {db::Variant(teamKey), db::Variant(last), db::Variant(first), db::Variant(sex), db::Variant(birth)});
        return maxKey("ATHLETE", "Athlete");
    }
    qint32 addMeetNamed(const QString& name, const QDate& start, const QString& venue, const QString& type = QString())
    {
        exec(QStringLiteral("INSERT INTO MEET (MName, Start, [End], MType, Out_Door, Meet_Kind, AgeGroups) "
                            "VALUES (?, ?, ?, ?, ?, 'T', 'O')"),
             {db::Variant(name), db::Variant(start), db::Variant(start), db::Variant(type), db::Variant(venue)});
        return maxKey("MEET", "Meet");
    }
    // Adds an event and a result on it. The event row is copied and given the meet, so one
    // EventRow can serve several results and both meets.
    qint32 result(qint32 meetKey, qint32 ath, qint32 teamKey, const EventRow& e, ResultRow r)
    {
        EventRow ev = e;
        ev.meet = meetKey;
        r.meet = meetKey;
        r.athlete = ath;
        r.team = teamKey;
        r.mtEvent = addEvent(ev);
        r.event = ev.event;
        r.distance = ev.distance;
        r.unit = r.unit.isEmpty() ? ev.unit : r.unit;
        // Without a sort value of its own, a timed mark sorts by its score and a field mark by its
        // negative size, so lower is better for both: -700 comes before -622. A row with nt set
        // keeps the value it came with.
        if (r.sortId == 0 && r.nt == 0)
            r.sortId = r.distance > 0 ? r.score : -qAbs(r.score);
        return addResult(r);
    }

    static EventRow ev(int event, qint32 distance, const char* sex, const char* unit = "M")
    {
        EventRow e;
        e.event = event;
        e.distance = distance;
        e.sex = QString::fromLatin1(sex);
        e.unit = QString::fromLatin1(unit);
        return e;
    }

    // A mark of SCORE with stored rank RANK, automatic and final unless the caller changes it.
    static ResultRow mark(qint32 score, int rank)
    {
        ResultRow r;
        r.score = score;
        r.rank = rank;
        return r;
    }

    Scenario makeScenario()
    {
        Scenario s;
        s.teamA = addTeam(QStringLiteral("AAA"));
        s.teamB = addTeam(QStringLiteral("BBB"));
        // Birthdays decide the ages: at the outdoor meet on 6 April 2024 Ann is 15, to be 16 on 1
        // May, and Bob 14, to be 15 on 1 July.
        s.ann = addPerson(s.teamA, QStringLiteral("ADAMS"), QStringLiteral("Ann"), QStringLiteral("F"), QDate(2008, 5, 1));
        s.bob = addPerson(s.teamA, QStringLiteral("Brown"), QStringLiteral("Bob"), QStringLiteral("M"), QDate(2009, 7, 1));
        s.cat = addPerson(s.teamA, QStringLiteral("Clark"), QStringLiteral("Cat"), QStringLiteral("F"), QDate(1995, 1, 1));
        s.dan = addPerson(s.teamB, QStringLiteral("Dale"), QStringLiteral("Dan"), QStringLiteral("M"), QDate(2005, 1, 1));
        s.outdoor = addMeetNamed(QStringLiteral("Spring Open"), QDate(2024, 4, 6), QStringLiteral("O"));
        s.indoor = addMeetNamed(QStringLiteral("Winter Indoor"), QDate(2024, 1, 20), QStringLiteral("I"));

        const EventRow dashM = ev(1, 100, "M");
        ResultRow r = mark(1146, 2);
        s.bobAuto = result(s.outdoor, s.bob, s.teamA, dashM, r);
        r = mark(1120, 1);
        r.timing = QStringLiteral("H");
        r.stage = QStringLiteral("P");
        // This hand time sorts with 0.24 s added: 1120 + 24 = 1144. That puts it just before the
        // automatic 1146.
        r.sortId = 1144;
        s.bobHand = result(s.outdoor, s.bob, s.teamA, dashM, r);
        r = mark(1144, 3);
        r.timing = QStringLiteral("V");
        r.stage = QStringLiteral("S");
        // The V time 1144 sorts as 11.50, behind the automatic 1146 although its digits are lower.
        r.sortId = 1150;
        s.bobV = result(s.outdoor, s.bob, s.teamA, dashM, r);

        const EventRow longF = ev(11, 0, "F");
        // Field marks are stored negative, metric ones in centimetres: -622 is 6.22 m.
        r = mark(-622, 1);
        s.annLong = result(s.outdoor, s.ann, s.teamA, longF, r);
        const EventRow shotF = ev(13, 0, "F", "E");
        // English marks are in hundredths of an inch: 24525 is 245.25 inches, or 20 feet 5.25.
        r = mark(-24525, 1);
        r.unit = QStringLiteral("E");
        s.annShot = result(s.outdoor, s.ann, s.teamA, shotF, r);
        const EventRow hammerF = ev(15, 0, "F");
        r = mark(-3000, 1);
        s.annHammer = result(s.outdoor, s.ann, s.teamA, hammerF, r);

        const EventRow dashF = ev(1, 100, "F");
        r = ResultRow{};
        // A result without a mark, shown as DQ: nt is set, the score stays at its default, and the
        // rank 9999 is far behind the placed rows.
        r.nt = 1;
        r.rank = 9999;
        s.catDq = result(s.outdoor, s.cat, s.teamA, dashF, r);
        exec(QStringLiteral("UPDATE RESULT SET EX='X' WHERE RESULT=?"), {s.catDq});

        r = mark(1100, 1);
        s.danDash = result(s.outdoor, s.dan, s.teamB, dashM, r);
        const EventRow weightM = ev(17, 0, "M");
        r = mark(-1500, 1);
        s.bobWeight = result(s.outdoor, s.bob, s.teamA, weightM, r);

        // The heptathlon and two of its components.
        const EventRow hept = ev(24, 0, "F");
        // The total is in hundredths of a point and negative like a field mark: 5000 points.
        r = mark(-500000, 1);
        s.annHept = result(s.outdoor, s.ann, s.teamA, hept, r);
        // A total and its components share its key as their MultiResultID.
        exec(QStringLiteral("UPDATE RESULT SET MultiResultID=RESULT WHERE RESULT=?"), {s.annHept});
        const qint32 heptEvent = number(QStringLiteral("SELECT MTEVENT FROM RESULT WHERE RESULT=?"), {s.annHept});
        EventRow hurdles = ev(5, 100, "F");
        hurdles.mtEvX = QStringLiteral("1");
        // Two links tie a component to its total: multiEvent holds the MTEVENT key of the
        // heptathlon, multi the RESULT key of the total.
        hurdles.multiEvent = heptEvent;
        r = mark(1450, 1);
        r.multi = s.annHept;
        s.annHeptHurdles = result(s.outdoor, s.ann, s.teamA, hurdles, r);
        EventRow high = ev(9, 0, "F");
        high.mtEvX = QStringLiteral("2");
        high.multiEvent = heptEvent;
        r = mark(-160, 1);
        r.multi = s.annHept;
        s.annHeptHigh = result(s.outdoor, s.ann, s.teamA, high, r);

        // A 4 x 100 relay of team A with its runners and four splits.
        exec(QStringLiteral("INSERT INTO RELAY (MEET, TEAM, LETTER, SEX, LO_HI, [ATH(1)], [ATH(2)], [ATH(3)], [ATH(4)], "
                            "DISTANCE, EVENT) VALUES (?, ?, 'A', 'M', 1518, ?, ?, ?, ?, 400, 19)"),
             {s.outdoor, s.teamA, s.bob, s.dan, s.ann, s.cat});
        s.relay = maxKey("RELAY", "RELAY");
        EventRow relayM = ev(19, 400, "M");
        relayM.iR = QStringLiteral("R");
        relayM.loHi = 1518;
        r = ResultRow{};
        r.iR = QStringLiteral("R");
        r.score = 4550;
        r.rank = 1;
        // The RELAY key stands in the athlete's place.
        s.relayResult = result(s.outdoor, s.relay, s.teamA, relayM, r);
        // Running times at the end of the legs; the last equals the score, 4550. The legs come to
        // 11.50, 11.40, 11.30 and 11.30.
        const int splits[4] = {1150, 2290, 3420, 4550};
        for (int i = 0; i < 4; ++i)
            exec(QStringLiteral("INSERT INTO SPLITS (SplitID, SplitIndex, Split) VALUES (?, ?, ?)"),
                 {s.relayResult, i + 1, splits[i]});

        r = mark(1160, 4);
        s.indoorDash = result(s.indoor, s.bob, s.teamA, dashM, r);

        GetGroups();
        gTeamCount = GetTeamArray();
        return s;
    }

    // --- the window ---------------------------------------------------------------------
    frmTeamResults* openForTeam(qint32 teamKey)
    {
        window = ShowTeamResultsForTeam(teamKey);
        return window.data();
    }
    frmTeamResults* openForMeet(qint32 meetKey)
    {
        gCurrentMeet = 0;
        window = ShowTeamResultsForMeet(meetKey);
        return window.data();
    }
    void closeWindow()
    {
        if (window)
            window->close();
        // No event loop runs at this point, so a deletion put off by deleteLater() is carried out
        // here; otherwise the window could outlive the database.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window.clear();
    }

    // The RESULT keys the window W (team or athlete results) lists, in order.
    template <class W>
    static QList<qint32> listed(W* w)
    {
        QList<qint32> out;
        db::Recordset rs = w->dataResults().Clone();
        // MoveFirst needs a record, so an empty list skips the loop.
        if (rs.RecordCount() > 0)
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
                out << qint32(rs.Value(QStringLiteral("Result")).nzLong());
        rs.Close();
        return out;
    }
    // The grid's text of COL in the row of RESULT.
    template <class W>
    static QString cellOf(W* w, qint32 resultKey, int col)
    {
        const int row = rowOf(w, resultKey);
        return row < 0 ? QStringLiteral("<not listed>") : w->TDBGResults->cellText(row, col);
    }
    // The grid row of RESULT; -1 when not listed.
    template <class W>
    static int rowOf(W* w, qint32 resultKey)
    {
        ui::DataGrid* g = w->TDBGResults;
        db::Recordset rs = w->dataResults().Clone();
        for (int row = 0; row < g->rowCount(); ++row) {
            // Grid row and record are matched by bookmark, which a clone shares with its source,
            // so this holds however the grid orders its rows.
            rs.SetBookmark(ui::RecordsetModel::toBookmark(g->bookmarkAt(row)));
            if (rs.Value(QStringLiteral("Result")).nzLong() == resultKey)
                return row;
        }
        return -1;
    }

    QPointer<frmTeamResults> window;
};

} // namespace ks::test
