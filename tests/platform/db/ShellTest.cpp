// The ksql shell, also as the second process for exclusive opening.
#include "DbFixture.h"
#include "platform/sys/SystemInfo.h"

#include <QProcess>

namespace ks::db::test {

namespace {

struct ShellRun {
    // These defaults are what ksql returns when the process does not start or finish in time; exit
    // code -1 keeps that apart from the 0 and 1 the tests expect.
    int exitCode = -1;
    QString out;
};

ShellRun ksql(const QStringList& args, const QByteArray& input = QByteArray()) {
    QProcess p;
    p.start(QStringLiteral(KESTRUN_KSQL), args);
    if (!p.waitForStarted(10000)) return {};
    if (!input.isEmpty()) p.write(input);
    // Ends the shell's input, also when there was none to write; a shell reading to the end of its
    // input would otherwise wait until the timeout.
    p.closeWriteChannel();
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished(5000);
        return {};
    }
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput())};
}

} // namespace

class Shell : public DbTest {};

TEST_F(Shell, RunsStatementsAndMetaCommands) {
    db().Close();
    ShellRun r = ksql({dbPath()}, "CREATE TABLE T (ID COUNTER, NAME TEXT(5), CONSTRAINT PK PRIMARY KEY (ID))\n"
                                  "INSERT INTO T (NAME) VALUES ('ab')\n"
                                  "INSERT INTO T (NAME) VALUES ('toolong')\n"
                                  "SELECT ID, NAME FROM T\n"
                                  ".fields T\n"
                                  ".indexes T\n");
    // The third statement fails, which sets the exit code, yet the lines after it still run and
    // print.
    EXPECT_EQ(r.exitCode, 1);
    const QStringList lines = r.out.split('\n');
    ASSERT_GE(lines.size(), 10) << r.out.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("ok 0"));
    EXPECT_EQ(lines[1], QStringLiteral("ok 1"));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("error 3163: "))) << lines[2].toStdString();
    EXPECT_EQ(lines[3], QStringLiteral("ID\tNAME"));
    EXPECT_EQ(lines[4], QStringLiteral("1\tab"));
    EXPECT_EQ(lines[6], QStringLiteral("ID\t4\t4\t17\t0\t0\t"));
    EXPECT_EQ(lines[9], QStringLiteral("PK\t-1\t-1\t0\tID"));
    ShellRun sep = ksql({dbPath(), ".tables"});
    EXPECT_EQ(sep.exitCode, 0);
    EXPECT_EQ(sep.out, QStringLiteral("T\n"));
    ShellRun multi = ksql({dbPath()}, "SELECT NAME\nFROM T\n;\n.translate SELECT NAME & 'x' FROM T\n");
    EXPECT_TRUE(multi.out.startsWith(QStringLiteral("NAME\nab\nSELECT jet_concat("))) << multi.out.toStdString();
}

TEST_F(Shell, SecondProcessMeetsTheExclusiveLock) {
    makeTable("TEAM", {{"NAME", dbText, 10}});
    // This process holds the file exclusively, started without a user name in its environment.
    db().Close();
    // A null value means USER was not set, so it is put back only if it was there; this happens
    // before ksql starts, which inherits the environment.
    const QByteArray user = qgetenv("USER");
    qunsetenv("USER");
    db_ = ws.OpenDatabase(dbPath(), true);
    if (!user.isNull()) qputenv("USER", user);
    ShellRun r = ksql({dbPath(), ".tables"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("error 3356: "))) << r.out.toStdString();
    // USER was missing when the lock was taken, so the message can name this login only if the
    // holder's name was found some other way.
    EXPECT_TRUE(r.out.contains("by user '" + sys::LoginName() + "' on machine '" + sys::ComputerName() + "'"))
        << r.out.toStdString();
    db().Close();
    // This shared opening lasts to the end of the test: an exclusive one beside it is refused, a
    // second shared one gets through.
    Database shared = ws.OpenDatabase(dbPath());
    ShellRun ex = ksql({"--exclusive", dbPath(), ".tables"});
    EXPECT_TRUE(ex.out.startsWith(QStringLiteral("error 3045: "))) << ex.out.toStdString();
    ShellRun ok = ksql({dbPath(), "SELECT count(*) AS N FROM TEAM"});
    EXPECT_EQ(ok.exitCode, 0);
    EXPECT_EQ(ok.out, QStringLiteral("N\n0\n"));
}

} // namespace ks::db::test
