/*
 * Ranks again the stored results of one athlete or team. Each public function builds a walk whose
 * condition fixes one group, binds its values and passes it to Rank, which runs it through
 * RunRankWalk. Because the condition already holds event and distance constant, the athlete or
 * team alone serves as order and group key.
 */
#include "data/RankOne.h"

#include "base/ErrorHandler.h"
#include "base/LocalText.h"
#include "data/RankWalk.h"
#include "data/ResultKinds.h"
#include "platform/ui/Host.h"

namespace ks {

namespace {

// WALK is a copy, so the flag set here stays local. Failures are reported under SOURCE; the
// message follows only when the answer was to leave and WARN is set.
void Rank(RankWalk walk, const QString& source, bool warn)
{
    walk.fewRows = true; // one athlete's or team's results of one event: no count of the table first
    if (RunRankWalk(walk, {}, ReportFailureAs(source)).left && warn)
        ui::MsgBox(GetLocalText(3309, "Your fastest times may not be correct.  Run Repair."));
}

} // namespace

void AddRankForOne(qint32 athlete, int event, qint32 distance, const QString& unit, const QString& note)
{
    // The note is the result's own copy, as the whole-database pass and the best-mark look-ups
    // group by it.
    RankWalk w = MakeRankWalk(kResultWithMeetEvent,
                              QStringLiteral("RESULT.I_R='%1' AND RESULT.ATHLETE=? AND RESULT.EVENT=? AND RESULT.DISTANCE=? "
                                             "AND Nz(RESULT.EV_SPEC,'')=?")
                                  .arg(kKindIndividual),
                              kResultAthlete, {kResultAthlete});
    w.params = db::Params{db::Variant(athlete), db::Variant(event), db::Variant(distance), db::Variant(note)};
    // At distance 0 metric and English marks share one list, as in FieldRankKeys. The unit's "?"
    // comes last in the condition, so its value must be added last.
    if (distance != 0) {
        w.where += QStringLiteral(" AND MTEVENT.EVENT_YM=?");
        w.params.add(db::Variant(unit));
    }
    Rank(w, QStringLiteral("basUtil.AddRankForOne"), true);
}

void AddRankForOneRelay(qint32 team, int loHi, const QString& sex, int event, qint32 distance, const QString& unit)
{
    RankWalk w = MakeRankWalk(kResultWithMeetEvent,
                              QStringLiteral("RESULT.I_R='%1' AND RESULT.TEAM=? AND RESULT.EVENT=? AND RESULT.DISTANCE=? "
                                             "AND MTEVENT.LO_HI=? AND MTEVENT.SEX=? AND MTEVENT.EVENT_YM=?")
                                  .arg(kKindRelay),
                              QStringLiteral("RESULT.TEAM"), {QStringLiteral("RESULT.TEAM")});
    // Bound in the order of the "?" marks, not of the function's parameters.
    w.params = db::Params{db::Variant(team), db::Variant(event), db::Variant(distance),
                          db::Variant(loHi), db::Variant(sex),   db::Variant(unit)};
    Rank(w, QStringLiteral("basUtil.AddRankForOneRelay"), false);
}

void AddRankForOneRelayLeg(qint32 athlete, int event, qint32 distance)
{
    RankWalk w = MakeRankWalk(
        QStringLiteral("RESULT"),
        QStringLiteral("RESULT.I_R='%1' AND RESULT.ATHLETE=? AND RESULT.EVENT=? AND RESULT.DISTANCE=?").arg(kKindRelayLeg),
        kResultAthlete, {kResultAthlete});
    w.params = db::Params{db::Variant(athlete), db::Variant(event), db::Variant(distance)};
    // Equal sort keys still get separate places, the result key deciding: keys 500, 500, 520 give
    // 1, 2, 3, not 1, 1, 3.
    w.ties = RankTies::Numbered;
    // A leg with a mark and a status above 0 keeps a place, but sorts after those with status 0.
    w.statusTakesNoPlace = false;
    Rank(w, QStringLiteral("basUtil.AddRankForOneRelayLeg"), true);
}

} // namespace ks
