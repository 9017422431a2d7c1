// A shared opening of a team database beside another process that writes to it in a tight loop,
// as a second computer importing or entering results does: each opening gets its turn at the
// locks between the writer's statements and opens, instead of giving up "locked".
#include "fixtures/ConnectionFixture.h"

#include "common/ChildRun.h"
#include "platform/db/EngineError.h"

#include <QFileInfo>

using namespace ks;
using ks::test::ChildRun;
using ks::test::ConnectionTest;

namespace {

constexpr const char* kChildDb = "KS_BUSY_WRITER_DB";
constexpr const char* kChildStop = "KS_BUSY_WRITER_STOP";

class BusyWriterChild : public ConnectionTest {};

// Writes one team at a time, each its own commit, until the stop file appears.
TEST_F(BusyWriterChild, WritesUntilTold)
{
    const QByteArray path = qgetenv(kChildDb);
    if (path.isEmpty())
        GTEST_SKIP() << "run by BusyWriter.ASharedOpeningBesideATightWriteLoopOpens";
    const QString stop = QString::fromUtf8(qgetenv(kChildStop));
    db::Database d = db::DBEngine().OpenDatabase(QString::fromUtf8(path), false, false, DatabaseConnect());
    for (int i = 0; !QFileInfo::exists(stop); ++i) {
        d.Execute(QStringLiteral("INSERT INTO TEAM (TCODE, TNAME) VALUES (?, 'Busy')"), db::dbFailOnError,
                  db::Params{db::Variant(QString::number(i % 60000000, 36))}); // at most the code's 5 characters
        if (i == 50)
            ks::test::MarkPoint("writing");
    }
    d.Close();
}

class BusyWriter : public ConnectionTest {};

TEST_F(BusyWriter, ASharedOpeningBesideATightWriteLoopOpens)
{
    const QString path = makeTeam();
    const QString stop = homeFile(QStringLiteral("stop-writing"));
    ChildRun writer(QStringLiteral("BusyWriterChild.WritesUntilTold"),
                    {{QString::fromLatin1(kChildDb), path}, {QString::fromLatin1(kChildStop), stop}});
    ASSERT_TRUE(writer.reached("writing")) << writer.output().constData();
    constexpr int kOpenings = 20;
    int opened = 0;
    QStringList refusals;
    for (int i = 0; i < kOpenings; ++i) {
        if (open(path, false)) {
            ++opened;
            EXPECT_FALSE(gDb.IsExclusive());
        }
        refusals += messages();
        host.clear();
        CloseGlobalRecordsets();
        gDbOpen = false;
        gDb.Close();
    }
    writeFile(stop, "stop");
    EXPECT_TRUE(writer.finishedCleanly()) << writer.output().constData();
    EXPECT_EQ(opened, kOpenings) << refusals.join(QStringLiteral(" | ")).toStdString();
    // The writer went on writing all the while.
    db::Database d = db::DBEngine().OpenDatabase(path, false, true, DatabaseConnect());
    db::Recordset rs = d.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM TEAM WHERE TNAME='Busy'"), db::dbOpenSnapshot);
    EXPECT_GT(rs.Value(0).toInt64(), 50);
    rs.Close();
    d.Close();
}

} // namespace
