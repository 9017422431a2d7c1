/*
 * Turns the window's filter settings into one SELECT over RESULT, ATHLETE, MEET and MTEVENT, with
 * its parameters and, when needed, the ranking request to run before it. The filter clauses are
 * appended one after another, so they must all be in place before the ordering closes the text.
 * In/out, meet type and event code serve both the SQL and the ranking request, which keeps the two
 * in step.
 */
#include "results/AthleteResultsQuery.h"

#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"
#include "data/GetOptions.h"
#include "data/ResultKinds.h"

namespace ks {

QString ResultKindFilter(bool showLegs, bool showGoals)
{
    // The bracket opened here is closed on the goals line, which keeps the ORs inside one AND;
    // without it an OR would let other athletes' rows in.
    QString s = showLegs ? QStringLiteral(" AND (RESULT.I_R='%1' OR RESULT.I_R = '%2'").arg(kKindIndividual, kKindRelayLeg)
                         : QStringLiteral(" AND (RESULT.I_R='%1'").arg(kKindIndividual);
    s += showGoals ? QStringLiteral(" or RESULT.I_R='%1')").arg(kKindGoal) : QStringLiteral(")");
    return s;
}

TeamResultsQuery BuildAthleteResultsQuery(const AthleteResultsFilters& f, const QDate& today)
{
    TeamResultsQuery q;
    QString s =
        QStringLiteral("SELECT * FROM ((RESULT INNER JOIN ATHLETE ON RESULT.ATHLETE = ATHLETE.ATHLETE) "
                       "INNER JOIN MEET ON RESULT.MEET = MEET.MEET) INNER JOIN MTEVENT ON RESULT.MTEVENT = MTEVENT.MTEVENT "
                       "WHERE RESULT.ATHLETE=")
        + QString::number(f.athlete);
    s += ResultKindFilter(f.showLegs, f.showGoals);
    s += SelectedMeetFilter(f.meetRow, 0);
    s += MeetKindFilter(f.meetKindRow);

    int eventCode = 0;
    if (f.eventRow > 0) {
        eventCode = EventCodeOfRow(f.eventRow, f.trackField);
        s += EventFilter(eventCode, f.multiWithSub());
    }
    s += DistanceFilter(f.distance);
    if (f.eventRow == 0)
        s += EventKindFilter(f.trackField, f.showSub);

    const SinceDateClause since = SinceDateFilter(f.useSince, f.since, today);
    s += since.sql;
    q.params = since.params;
    // Indoors or outdoors narrows the list only while no single meet is current. The chosen meet
    // becomes gCurrentMeet while this query is built, so the test stays below the meet filter.
    const bool inOutApplies = f.inOutOption != 2 && gCurrentMeet == 0;
    if (inOutApplies)
        s += InOutFilter(f.inOut);
    const bool meetTypeChosen = f.meetTypeRow > 0;
    if (meetTypeChosen)
        s += MeetTypeFilter(f.meetType);
    const bool changesRanking = since.changesRanking || inOutApplies || meetTypeChosen;

    s += SubEventFilter(f.showSub);

    const bool multi = f.multiWithSub();
    if (f.best || multi) {
        const int n = FastestN(f.fastest);
        // A best list needs its own ranking run only when a since date, in/out or a meet type
        // changes who ranks where. Combined events with components need one regardless, because
        // their list is picked and sorted by TRANK.
        if (changesRanking || multi) {
            q.runsRanking = true;
            RankingRequest& r = q.ranking;
            r.SinceDate = f.useSince && f.since.isValid() ? f.since : gNoDate;
            r.UntilDate = gNoDate;
            r.MeetType = meetTypeChosen ? f.meetType.trimmed() : QString();
            r.InOut = inOutApplies ? f.inOut : QString();
            r.theAthlete = f.athlete;
            if (multi) {
                r.forMultiFirstPass = true;
                r.forMultiOneAthlete = true;
                r.TopN = f.best ? n : 0;
                r.OneEvent = eventCode;
                // The athlete's TRANK goes back to 0 inside the run, not before it.
                r.ClearTRank = true;
            }
        }
        if (!multi)
            s += TopNFilter(n, q.runsRanking);
    }

    if (multi) {
        s += QStringLiteral(" AND TRANK>1000 Order by TRANK");
    } else {
        // Newest meets come first within the heading's order, but not in a best list, which stays
        // in rank order.
        const QString tail =
            f.chronological && !f.best ? QStringLiteral(", Start Desc, RANK,SORT_ID;") : QStringLiteral(", RANK,SORT_ID;");
        s += QStringLiteral(" Order by ") + f.orderBy + tail;
    }
    q.sql = s;
    return q;
}

} // namespace ks
