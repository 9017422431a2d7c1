/*
 * Seeds one meet and club, then lets a test add events, athletes, marks and entries as database
 * rows before it fills an EligibilityHost and runs a report builder. SetUp stores the club and
 * meet keys that the add helpers write into their rows, so it must run first. The builders' output
 * is read back from the report tables with cells.
 */
#pragma once
// A meet with entry events, athletes, best marks and entries for the eligibility and entry
// spreadsheet builders, and a host over it as the meet report form would fill one.
#include "MeetReportsFixture.h"

#include "core/Ages.h"
#include "reports/EligibleEvents.h"

#include <QScopeGuard>
#include <QStringList>

namespace ks::test {

struct EntryEvent {
    int mtEv = 1;
    QString mtEvX{};
    int event = 1;
    // Race length, 0 for field and combined events. Event 3 with 15 prints as 1.5.
    qint32 distance = 100;
    QString sex = QStringLiteral("F");
    QString iR = QStringLiteral("I");
    // Age group as two ages of two digits: 1518 is 15 to 18, 1599 is 15 and over, 98 is 98 and
    // under, 99 is open.
    int loHi = 1518;
    qint32 standard = 0;
    bool betterThan = true;
    QString unit = QStringLiteral("M");
    QString division{};
    int bracket = 0;
};

struct EntryRow {
    qint32 athlete = 0;
    qint32 mtEvent = 0;
    QString iR = QStringLiteral("I");
    // Times are hundredths of a second, so 1234 is 12.34. Field marks are negative: -48050 with
    // english E is 480.5 inches, printed 40-00.50. Zero prints as no mark.
    qint32 score = 0;
    // X marks an exhibition. On a relay leg (iR E) it holds the leg number, or A for an alternate,
    // and misc holds the relay's letter.
    QString ex{};
    QString misc{};
    QString timing{};
    QString english{};
    int heat = 0;
    int lane = 0;
};

class EligibilityTest : public MeetReportsTest {
protected:
    void SetUp() override
    {
        MeetReportsTest::SetUp();
        exec(QStringLiteral("DELETE FROM ENTRY"));
        exec(QStringLiteral("DELETE FROM MTEVENTE"));
        club = addTeam(QStringLiteral("AAA"));
        meet = addMeet({.start = QDate(2024, 6, 8), .ageUp = QDate(2024, 6, 1)});
        gCurrentMeet = meet;
    }

    // The meet's dates and the divisions as they are now, put back when the value returned goes,
    // however the test ends.
    [[nodiscard]] static auto keepMeetDatesAndDivisions()
    {
        // The values are copied at the call, so call this before changing them and keep the result
        // in a named local.
        return qScopeGuard([start = gMeetStart, end = gMeetEnd, brackets = gBrackets, names = gBracketNames] {
            gMeetStart = start;
            gMeetEnd = end;
            gBrackets = brackets;
            gBracketNames = names;
        });
    }

    qint32 addEntryEvent(const EntryEvent& e)
    {
        exec(QStringLiteral("INSERT INTO MTEVENTE (MEET, MTEV, MTEVX, EVENT, DISTANCE, SEX, I_R, LO_HI, STANDARD, BETTERTHAN, "
                            "EVENT_YM, DIVISION, BRACKET, EV_SPEC, AthsInRelay) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,'',4)"),
             {db::Variant(meet), db::Variant(e.mtEv), db::Variant(e.mtEvX), db::Variant(e.event), db::Variant(e.distance),
              db::Variant(e.sex), db::Variant(e.iR), db::Variant(e.loHi), db::Variant(e.standard), db::Variant(e.betterThan),
              db::Variant(e.unit), db::Variant(e.division), db::Variant(e.bracket)});
        // Takes the highest key as the new row's, so nothing may be inserted in between.
        return maxKey("MTEVENTE", "MTEVENT");
    }
    void addEntry(const EntryRow& r)
    {
        exec(QStringLiteral("INSERT INTO ENTRY (MEET, ATHLETE, I_R, TEAM, SCORE, EX, MTEVENT, MISC, ENGLISH, TIMING, HEAT, LANE) "
                            "VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"),
             {db::Variant(meet), db::Variant(r.athlete), db::Variant(r.iR), db::Variant(club), db::Variant(r.score),
              db::Variant(r.ex), db::Variant(r.mtEvent), db::Variant(r.misc), db::Variant(r.english), db::Variant(r.timing),
              db::Variant(r.heat), db::Variant(r.lane)});
    }
    // A best mark: a result of stored rank 1 in another meet.
    void addBest(qint32 athlete, int event, qint32 distance, qint32 score, const QString& timing = QStringLiteral("A"))
    {
        // clang-format off
        addResult({.meet = meet, .athlete = athlete, .team = club, .event = event, .distance = distance, .score = score,
                   // clang-format on
                   .timing = timing});
        exec(QStringLiteral("UPDATE RESULT SET RANK=1 WHERE RESULT=?"), {db::Variant(maxKey("RESULT", "RESULT"))});
    }
    qint32 athlete(const QString& last, const QDate& birth, const QString& sex = QStringLiteral("F"))
    {
        return addAthlete({.team = club, .last = last, .first = QStringLiteral("Ann"), .sex = sex, .birth = birth});
    }

    EligibilityHost meetHost() const
    {
        EligibilityHost h;
        h.meet = meet;
        h.ageGroups = QStringLiteral("A");
        // Ages count from this day: group 1518 takes births from 2 June 2005 to 1 June 2009.
        h.ageUpDate = QDate(2024, 6, 1);
        h.meetStart = QDate(2024, 6, 8);
        h.since = gNoDate;
        // A run may replace the file name when it moves to the 22-column table, so take a fresh
        // host for each run.
        h.reportFile = QStringLiteral("/p/Reports/TFEligibleAge.rpt");
        return h;
    }
    // The values of FIELD of TABLE's rows by name.
    QStringList cells(const QString& table, const QString& field)
    {
        // Sorted by name, not in writing order; an athlete in two groups appears twice.
        return column(QStringLiteral("SELECT * FROM %1 ORDER BY LAST, SEX").arg(table), field);
    }

    qint32 club = 0, meet = 0;
};

} // namespace ks::test
