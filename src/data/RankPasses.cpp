#include "data/RankPasses.h"

#include "base/ErrorHandler.h"
#include "base/LocalText.h"
#include "data/DatabaseGlobals.h"
#include "data/RanksPending.h"
#include "data/ResultKinds.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Host.h"

#include <optional>

namespace ks {

namespace {

// A pass's failures go to the common error handler under SOURCE.
RankWalkResult Run(const RankWalk& walk, const PassProgress& progress, const QString& source)
{
    return RunRankWalk(walk, progress, ReportFailureAs(source));
}

void WarnRunRepair()
{
    ui::MsgBox(GetLocalText(3308, "Your fastest times may not be correct.  Run Repair."));
}

// WALK's rows narrowed to SCOPE.
RankWalk Scoped(RankWalk walk, const RankScope& scope)
{
    if (scope.where.isEmpty())
        return walk;
    walk.where = QStringLiteral("(%1) AND (%2)").arg(walk.where, scope.where);
    walk.params = scope.params;
    walk.fewRows = scope.fewRows;
    return walk;
}

// Every row without a mark takes no place, whatever its kind; rows already at 9999 are not
// written again.
bool CloseIndividualPass(const PassProgress& progress, const QString& source, const RankScope& scope)
{
    progress.done();
    return RunHandledStep(
        [&] {
            const QString sql =
                QStringLiteral("UPDATE RESULT SET RANK=9999 WHERE Nz(SCORE,0)=0 AND (RANK<>9999 OR RANK IS NULL)");
            if (scope.where.isEmpty())
                gDb.Execute(sql);
            else
                gDb.Execute(sql + QStringLiteral(" AND (%1)").arg(scope.where), 0, scope.params);
        },
        ReportFailureAs(source));
}

// CLOSE: the closing statement runs (RerankAll leaves it to the field pass that follows).
void RunIndividualPass(const RankWalk& walk, const PassProgress& progress, const RankScope& scope, bool close = true)
{
    const QString source = QStringLiteral("basUtil.AddRank");
    if (Run(Scoped(walk, scope), progress, source).left) {
        WarnRunRepair();
        return;
    }
    if (!close)
        progress.done();
    else if (!CloseIndividualPass(progress, source, scope))
        WarnRunRepair();
}

void RankRunningEvents(const PassProgress& progress, const RankScope& scope, bool close)
{
    // Rows without a distance are ranked across units by AddRankFieldEvents, which always runs
    // after this pass and replaces whatever a by-unit rank would give them.
    RunIndividualPass(
        MakeRankWalk(
            kResultWithMeetEvent,
            QStringLiteral("RESULT.I_R='%1' AND Nz(RESULT.SCORE,0)<>0 AND (RESULT.DISTANCE<>0 OR RESULT.DISTANCE IS NULL)")
                .arg(kKindIndividual),
            kResultAthlete, RunningRankKeys()),
        progress, scope, close);
}

} // namespace

QStringList RunningRankKeys()
{
    return {kResultAthlete, QStringLiteral("RESULT.DISTANCE"), QStringLiteral("RESULT.EVENT"),
            QStringLiteral("Nz(MTEVENT.EVENT_YM,'')"), QStringLiteral("Nz(RESULT.EV_SPEC,'')")};
}

QStringList FieldRankKeys()
{
    return {kResultAthlete, QStringLiteral("RESULT.EVENT"), QStringLiteral("Nz(RESULT.EV_SPEC,'')")};
}

QStringList RelayRankKeys()
{
    return {QStringLiteral("RESULT.TEAM"),  QStringLiteral("Nz(MTEVENT.SEX,'')"), QStringLiteral("RESULT.DISTANCE"),
            QStringLiteral("RESULT.EVENT"), QStringLiteral("MTEVENT.LO_HI"),      QStringLiteral("Nz(MTEVENT.EVENT_YM,'')")};
}

void AddRank(const PassProgress& progress, const RankScope& scope)
{
    RankRunningEvents(progress, scope, true);
}

void AddRankFieldEvents(const PassProgress& progress, const RankScope& scope)
{
    RunIndividualPass(
        MakeRankWalk(QStringLiteral("RESULT"),
                     QStringLiteral("RESULT.I_R='%1' AND Nz(RESULT.SCORE,0)<>0 AND RESULT.DISTANCE=0").arg(kKindIndividual),
                     kResultAthlete, FieldRankKeys()),
        progress, scope);
}

void AddRankIndividual(const PassProgress& progress, const RankScope& scope)
{
    RankRunningEvents(progress, scope, false);
    AddRankFieldEvents(progress, scope);
}

void AddRankIndividualRelayLeg(const PassProgress& progress)
{
    RankWalk w = MakeRankWalk(kResultWithMeetEvent, QStringLiteral("RESULT.I_R='%1'").arg(kKindRelayLeg), kResultAthlete,
                              {kResultAthlete, QStringLiteral("RESULT.DISTANCE"), QStringLiteral("RESULT.EVENT"),
                               QStringLiteral("Nz(MTEVENT.EVENT_YM,'')")});
    w.ties = RankTies::Numbered;
    w.statusTakesNoPlace = false;
    if (Run(w, progress, QStringLiteral("basUtil.AddRankIndividualRelayLeg")).left)
        WarnRunRepair();
}

void AddRankRelay(const PassProgress& progress, const RankScope& scope)
{
    const RankWalk w = Scoped(MakeRankWalk(kResultWithMeetEvent, QStringLiteral("RESULT.I_R='%1'").arg(kKindRelay),
                                           QStringLiteral("RESULT.TEAM"), RelayRankKeys()),
                              scope);
    if (Run(w, progress, QStringLiteral("basUtil.AddRankRelay")).left)
        return;
    progress.done();
}

void RerankAll(const PassProgress& progress, const WaitStepText& waitText)
{
    auto step = [&](int id, const char* english) {
        if (waitText)
            waitText(GetLocalText(id, QString::fromLatin1(english)));
        ui::DoEvents();
    };
    // One commit for the whole run: each pass is a savepoint of it.
    const QString source = QStringLiteral("basUtil.RerankAll");
    std::optional<db::Transaction> transaction;
    RunHandledStep([&] { transaction.emplace(gDb); }, ReportFailureAs(source));
    step(3317, "Reranking Individual Results...");
    AddRankIndividual(progress);
    step(3318, "Reranking Relay Results...");
    AddRankRelay(progress);
    if (transaction) {
        // The mark goes with the passes' own commit.
        IgnoreFailure([] { ClearRanksPending(gDb); });
        RunHandledStep([&] { transaction->commit(); }, ReportFailureAs(source));
    }
}

} // namespace ks
