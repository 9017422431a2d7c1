// A database held open in a global until the process ends is closed by the global's destructor,
// after the engine's own statics would have been destroyed. The child run leaves one open and
// exits normally; it must exit cleanly (under the sanitizers: no use of a freed lock table) and
// take its lock file with it.
#include "DbFixture.h"

#include "platform/db/FileLock.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

namespace ks::db::test {

namespace {

// Made at start-up, before the engine's first lock: it is destroyed after everything the
// engine made later.
Database gHeldToTheEnd;
Database gSharedToTheEnd;

constexpr const char* kChildPath = "KS_EXIT_TEST_DB";

} // namespace

TEST(DatabaseAtExit, ChildLeavesDatabasesOpen) {
    const QByteArray path = qgetenv(kChildPath);
    if (path.isEmpty()) GTEST_SKIP() << "run by GlobalDatabaseClosesAfterStatics";
    gHeldToTheEnd = DBEngine().CreateDatabase(QString::fromUtf8(path));
    gHeldToTheEnd.Execute(QStringLiteral("CREATE TABLE T (N LONG)"));
    gHeldToTheEnd.Close();
    gHeldToTheEnd = DBEngine().OpenDatabase(QString::fromUtf8(path), false);
    gSharedToTheEnd = DBEngine().OpenDatabase(QString::fromUtf8(path), false);
    ASSERT_TRUE(FileLock::heldHere(QString::fromUtf8(path)));
}

class GlobalDatabaseAtExit : public ks::test::ProgramFolderTest {};

TEST_F(GlobalDatabaseAtExit, GlobalDatabaseClosesAfterStatics) {
    const QString path = homeFile(QStringLiteral("held.kdb"));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildPath), path);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=DatabaseAtExit.ChildLeavesDatabasesOpen")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString err = QString::fromLocal8Bit(child.readAllStandardError());
    const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << qPrintable(err);
    EXPECT_FALSE(err.contains(QLatin1String("Sanitizer"))) << qPrintable(err);
    EXPECT_TRUE(out.contains(QLatin1String("[  PASSED  ] 1 test"))) << qPrintable(out);
    // The last closer removed the lock file.
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_FALSE(QFileInfo::exists(FileLock::lockPath(path)));
}

} // namespace ks::db::test
