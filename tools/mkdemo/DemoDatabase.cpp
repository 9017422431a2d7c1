#include "DemoDatabase.h"

#include "DemoBuilder.h"

#include "core/MarkFormatting.h"
#include "core/MarkParsing.h"
#include "data/CreateDatabase.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/OpenDatabase.h"
#include "data/RankPasses.h"
#include "data/UpdateDatabase.h"
#include "platform/db/EngineError.h"
#include "platform/db/Workspace.h"

#include <QFile>

namespace ks::demo {

bool MarkRoundTrips(qint32 score, int event, qint32 distance, const QString& unit)
{
    QString text = MarkText(score, event, unit);
    qint32 mark = 0;
    QString exhibition;
    quint8 status = 0;
    QString timing;
    QString parsedUnit = unit;
    if (!ParseMark(text, mark, exhibition, event, distance, status, timing, parsedUnit))
        return false;
    return status == 0 && mark == score && (distance > 0 || parsedUnit == unit);
}

QString MakeTeamDatabase(const QString& path, const std::function<void(db::Database&)>& fill, const std::function<void()>& after)
{
    QFile::remove(path);
    const bool single = gSingleUser;
    gSingleUser = true;
    auto fail = [&](const QString& why) {
        CloseCurrentDB();
        gDbPath.clear();
        gSingleUser = single;
        QFile::remove(path);
        return why;
    };
    if (!CreateMainDatabase(path))
        return fail(QStringLiteral("the team database could not be created"));
    gDb.Close();
    gDb = db::Database();

    // Opened as the program opens a team database, so the file gets every table of the layout.
    gDbPath = path;
    if (!OpenLocalDB(false))
        return fail(QStringLiteral("the new team database could not be opened"));
    UpdateDatabase();

    // All rows or none: a failure leaves no half-filled file behind.
    auto rollback = [] {
        if (gDb.TransactionDepth() > 0)
            gDb.Rollback();
    };
    try {
        gDb.BeginTrans();
        fill(gDb);
        gDb.CommitTrans();
    } catch (const db::EngineError& e) {
        rollback();
        return fail(QStringLiteral("error %1: %2").arg(e.number()).arg(e.description()));
    } catch (const std::exception& e) {
        rollback();
        return fail(QString::fromStdString(e.what()));
    }
    if (after)
        after();
    CloseCurrentDB();
    gDbPath.clear();
    gSingleUser = single;
    return QString();
}

QString MakeDemoDatabase(const QString& path)
{
    return MakeTeamDatabase(
        path,
        [](db::Database& d) {
            // The options row as the program's loader adds it to a new database, for the set-up to edit.
            GetOptions();
            DemoBuilder(d).build();
        },
        [] {
            // The stored ranks, as the program keeps them: the whole-database passes, and the relay
            // legs the split editor ranks as it saves them.
            RerankAll(PassProgress());
            AddRankIndividualRelayLeg(PassProgress());
        });
}

} // namespace ks::demo
