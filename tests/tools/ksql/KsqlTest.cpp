// The database shell as a person calls it from a terminal: asking for its usage, a call it
// cannot read, and a statement run on a file it creates.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// What one run of the shell left behind. The two streams are kept apart because the tests check
// which of them the text went to.
struct Outcome {
    int code = -1;
    QString out, err;
};

// Runs the shell once, to its end, as a separate process.
Outcome ksql(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(KSQL_PATH), args);
    // Closing standard input gives a shell that reads from it an end of input, not a wait for
    // typing.
    p.closeWriteChannel();
    // An ASSERT cannot stand in a function that returns a value, so after a timeout the failure is
    // noted and the outcome is still returned.
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

TEST(KsqlTest, HelpAndCallsItCannotReadShowTheUsageWithEveryOption)
{
    // onOut names the stream the usage belongs on: standard output when asked for, standard error
    // when the call is refused.
    struct Case {
        QStringList args;
        int code;
        bool onOut;
    };
    const Case cases[] = {
        {{QStringLiteral("--help")}, 0, true},
        {{QStringLiteral("-h")}, 0, true},
        {{}, 2, false},
        {{QStringLiteral("--pasword"), QStringLiteral("x"), QStringLiteral("team.mdb")}, 2, false},
        {{QStringLiteral("--password")}, 2, false},
    };
    for (const Case& c : cases) {
        const Outcome r = ksql(c.args);
        const QString what = c.args.join(QLatin1Char(' '));
        EXPECT_EQ(r.code, c.code) << what.toStdString();
        const QString text = c.onOut ? r.out : r.err;
        for (const char* option : {"usage: ksql", "--exclusive", "--password P", "--create", "--help"})
            EXPECT_TRUE(text.contains(QLatin1String(option))) << what.toStdString() << " lacks " << option;
        EXPECT_FALSE(r.out.contains(QLatin1String("error"))) << what.toStdString();
    }
}

// Three runs on one file: the second sees the row only if the first really stored it, and the
// third leaves out the password and must be turned away.
TEST(KsqlTest, ACreatedFileAnswersItsStatements)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("team.mdb"));
    const Outcome made = ksql({QStringLiteral("--create"), QStringLiteral("--password"), QStringLiteral("pw"), file,
                               QStringLiteral("CREATE TABLE T (A LONG)"), QStringLiteral("INSERT INTO T (A) VALUES (7)")});
    EXPECT_EQ(made.code, 0) << made.out.toStdString();
    const Outcome read = ksql({QStringLiteral("--password"), QStringLiteral("pw"), file, QStringLiteral("SELECT A FROM T")});
    EXPECT_EQ(read.code, 0);
    // The field's name comes first, then one line for each row.
    EXPECT_EQ(read.out, QStringLiteral("A\n7\n"));
    const Outcome wrong = ksql({file, QStringLiteral("SELECT A FROM T")});
    EXPECT_NE(wrong.code, 0);
    EXPECT_TRUE(wrong.out.startsWith(QLatin1String("error "))) << wrong.out.toStdString();
}

} // namespace
