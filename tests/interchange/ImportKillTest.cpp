// An import killed once its rows are stored and before their ranks are all made: the file says
// so, and the next opening ranks them before anything is shown, so no result is left unranked.
#include "ImportFileSupport.h"

#include "common/ChildRun.h"
#include "data/RankPasses.h"
#include "data/RanksPending.h"
#include "fixtures/ResultsFixture.h"
#include "interchange/ImportOptions.h"
#include "interchange/ImportRun.h"
#include "interchange/ImportTables.h"

#include <gtest/gtest.h>

namespace ks::test {
namespace {

constexpr const char* kChildDb = "KS_IMPORT_KILL_DB";
constexpr const char* kChildPoint = "KS_IMPORT_KILL_AT";

// Two teams' athletes with finals and preliminaries in two running events and a field event,
// and a relay of each team.
ImportFileBuilder SeasonFile()
{
    ImportFileBuilder b;
    b.meet("County Open");
    const char* marks[] = {"12.34", "12.10", "12.90", "11.95"};
    for (const char* team : {"ABC", "DEF"}) {
        b.team(team, team, "Smith, Jane");
        for (int i = 0; i < 4; ++i) {
            const QByteArray last = QByteArray(team) + QByteArray::number(i);
            const QByteArray id = QByteArray(team) + QByteArray::number(100 + i);
            b.athlete("M", last.constData(), "Tom", "", id.constData())
                .event("A", "100")
                .result("F", marks[i], "", "A", "P", marks[(i + 1) % 4])
                .event("A", "200")
                .result("F", "25.40")
                .event("L", "0")
                .result("F", i % 2 ? "6.55" : "6.10");
        }
        b.relay(team, "A").relayResult("F", "45.10");
    }
    return b;
}

// The run's feedback that waits to be killed at POINT: "stored" once the rows are committed and
// before any rank, "relays next" once the individual ranks are made, "ranked" once every pass
// is done and before the file's mark goes.
struct KilledFeedback : RunFeedback {
    QByteArray point;
    void rankCaption(const QString& caption) override
    {
        RunFeedback::rankCaption(caption);
        if ((point == "stored" && caption == QLatin1String("Updating Rank"))
            || (point == "relays next" && caption == QLatin1String("Updating Relay Rank"))
            || (point == "ranked" && caption.isEmpty()))
            WaitToBeKilledAt(point);
    }
};

class ImportKillChild : public ConnectionTest {};

TEST_F(ImportKillChild, ImportsUntilKilled)
{
    const QByteArray path = qgetenv(kChildDb);
    if (path.isEmpty())
        GTEST_SKIP() << "run by ImportKill.TheNextOpeningRanksWhatAKilledImportStored";
    ASSERT_TRUE(open(QString::fromUtf8(path)));
    GetOptions();
    gCurrentTeam = 0;
    ASSERT_TRUE(OpenTables());
    ImportRunSettings settings;
    settings.addNew = true;
    settings.choices.addNew = true;
    settings.choices.importRelays = true;
    KilledFeedback feedback;
    feedback.point = qgetenv(kChildPoint);
    CV3Import(feedback, settings, QStringLiteral("SEASON.TCL"), SeasonFile().file());
    MarkPoint("not killed");
    CloseTables();
}

class ImportKill : public ResultsTest {
protected:
    // Every result's key and rank, in key order.
    QStringList ranks()
    {
        QStringList out;
        db::Recordset rs =
            gDb.OpenRecordset(QStringLiteral("SELECT RESULT, RANK FROM RESULT ORDER BY RESULT"), db::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            out << rs.Value(0).toString() + QLatin1Char('|') + rs.Value(1).toString();
        return out;
    }
    void closeTeam()
    {
        CloseGlobalRecordsets();
        gDbOpen = false;
        gDb.Close();
    }
};

TEST_F(ImportKill, TheNextOpeningRanksWhatAKilledImportStored)
{
    const QString path = gDbPath;
    closeTeam();
    const QByteArray empty = readFile(path);
    int kills = 0;
    int stale = 0;
    for (const char* point : {"stored", "relays next", "ranked"}) {
        SCOPED_TRACE(point);
        writeFile(path, empty);
        {
            ChildRun child(
                QStringLiteral("ImportKillChild.ImportsUntilKilled"),
                {{QString::fromLatin1(kChildDb), path}, {QString::fromLatin1(kChildPoint), QString::fromLatin1(point)}});
            ASSERT_TRUE(child.reached(point)) << child.output().constData();
            child.kill();
            EXPECT_TRUE(child.killed());
            ++kills;
        }
        {
            // As the kill left it: the rows stored, the file marked.
            db::Database left = db::DBEngine().OpenDatabase(path, false, false, DatabaseConnect());
            EXPECT_TRUE(RanksPending(left));
            const auto count = [&left](const QString& sql) {
                db::Recordset rs = left.OpenRecordset(sql, db::dbOpenSnapshot);
                const qint64 n = rs.Value(0).toInt64();
                rs.Close();
                return n;
            };
            const qint64 rows = count(QStringLiteral("SELECT COUNT(*) FROM RESULT"));
            const qint64 unranked = count(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE RANK=0"));
            left.Close();
            EXPECT_GE(rows, 32); // four a athlete, and the relays
            if (QByteArray(point) == "stored")
                EXPECT_EQ(unranked, rows) << "killed before any rank was made";
        }
        ASSERT_TRUE(open(path));
        EXPECT_FALSE(RanksPending(gDb));
        const qint32 unranked = number(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE RANK=0"));
        EXPECT_EQ(unranked, 0);
        const QStringList opened = ranks();
        RerankAll({});
        EXPECT_EQ(ranks(), opened) << "the opening ranked as a whole pass ranks";
        stale += unranked > 0 || ranks() != opened ? 1 : 0;
        closeTeam();
    }
    EXPECT_EQ(kills, 3);
    EXPECT_EQ(stale, 0);
}

} // namespace
} // namespace ks::test
