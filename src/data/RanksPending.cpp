#include "data/RanksPending.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

namespace ks {

namespace {

const QString kMark = QStringLiteral("ranks-pending");

} // namespace

void SetRanksPending(db::Database& database)
{
    database.SetFileMark(kMark, QStringLiteral("1"));
}

void ClearRanksPending(db::Database& database)
{
    database.SetFileMark(kMark, QString());
}

bool RanksPending(db::Database& database)
{
    return !database.FileMark(kMark).isEmpty();
}

bool RerankIfPending(const PassProgress& progress, const WaitStepText& waitText)
{
    bool pending = false;
    IgnoreFailure([&] { pending = gDb.IsOpen() && !gDb.IsReadOnly() && RanksPending(gDb); });
    if (!pending)
        return false;
    if (waitText)
        waitText(GetLocalText(10660, "Bringing the ranks up to date after a change that was cut short..."));
    // One transaction: the mark goes only with every pass's work.
    const bool done = RunHandledStep(
        [&] {
            db::Transaction transaction(gDb);
            // The relay legs' ranks are written with every other pass's, at once.
            RankWriteBatch batch;
            AddRankIndividualRelayLeg(progress);
            RerankAll(progress, waitText);
            if (!batch.write(ReportFailureAs(QStringLiteral("basUtil.OpenLocalDB"))))
                SetRanksPending(gDb); // the next opening tries again
            transaction.commit();
        },
        ReportFailureAs(QStringLiteral("basUtil.OpenLocalDB")));
    return done;
}

} // namespace ks
