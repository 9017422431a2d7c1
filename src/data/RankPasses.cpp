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

void WarnRunRepair()
{
    ui::MsgBox(GetLocalText(3308, "Your fastest times may not be correct.  Run Repair."));
}

// A pass's failures go to the common error handler under SOURCE; when the answer to a failure in
// writing a batch's rows later was to leave, the pass says "Run Repair" then if WARN.
RankWalkResult Run(const RankWalk& walk, const PassProgress& progress, const QString& source, bool warn = true)
{
    return RunRankWalk(walk, progress, ReportFailureAs(source), warn ? std::function<void()>(WarnRunRepair) : nullptr);
}

// WALK's rows narrowed to SCOPE.
RankWalk Scoped(RankWalk walk, const RankScope& scope)
{
    if (scope.where.isEmpty())
        return walk;
    walk.where = QStringLiteral("(%1) AND (%2)").arg(walk.where, scope.where);
    walk.params = scope.params;
    walk.fewRows = scope.fewRows;
    walk.inMemory = scope.inMemory;
    return walk;
}

// Every row without a mark takes no place, whatever its kind; rows already at 9999 are not
// written again.
bool CloseIndividualPass(const PassProgress& progress, const QString& source, const RankScope& scope)
{
    progress.done();
    RankWalk w =
        Scoped(MakeRankWalk(QStringLiteral("RESULT"), QStringLiteral("Nz(RESULT.SCORE,0)=0"), kResultAthlete, {}), scope);
    w.noPlaceOnly = true;
    w.fewRows = true; // no ranking, so no sort to keep small
    return !Run(w, {}, source).left;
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
    // Both passes' ranks are written at once.
    RankWriteBatch batch;
    RankRunningEvents(progress, scope, false);
    AddRankFieldEvents(progress, scope);
    batch.write(ReportFailureAs(QStringLiteral("basUtil.AddRank")), WarnRunRepair);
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
    if (Run(w, progress, QStringLiteral("basUtil.AddRankRelay"), false).left)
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
    // Every pass's ranks are written at once, after the last.
    RankWriteBatch batch;
    step(3317, "Reranking Individual Results...");
    AddRankIndividual(progress);
    step(3318, "Reranking Relay Results...");
    AddRankRelay(progress);
    const bool written = batch.write(ReportFailureAs(source), WarnRunRepair);
    if (transaction) {
        // The mark goes with the passes' own commit.
        if (written)
            IgnoreFailure([] { ClearRanksPending(gDb); });
        RunHandledStep([&] { transaction->commit(); }, ReportFailureAs(source));
    }
}

} // namespace ks
