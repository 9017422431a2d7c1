// The tools as a person calls them from a terminal: --help shows the usage and ends well, a
// mistyped option is refused and never taken for a file name.
#include "ToolPaths.h"
#include "common/ToolArgs.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(ToolArgsTest, HelpUnknownOptionsAndOptionValues)
{
    using ks::tools::CheckToolArgs;
    struct Case {
        QStringList args;
        std::optional<int> rc;
    };
    const Case cases[] = {
        {{}, std::nullopt},
        {{"file.qvx"}, std::nullopt},
        {{"--help"}, 0},
        {{"-h"}, 0},
        {{"file.qvx", "--help"}, 0},
        {{"--hepl"}, 2},
        {{"-x", "file.qvx"}, 2},
        {{"--probe", "file.mdb"}, std::nullopt},
        {{"--probe=file.mdb"}, 2},
        // An option's value is never read as an option, and "--" ends the options.
        {{"--screenshot", "-odd.png"}, std::nullopt},
        {{"--screenshot", "--help"}, std::nullopt},
        {{"--", "--help"}, std::nullopt},
        {{"-"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(CheckToolArgs(c.args, "tool", "usage: tool\n", {{"--probe"}, {"--screenshot", true}}), c.rc);
    }
}

struct Outcome {
    int code = -1;
    QString out, err;
};

Outcome run(const QString& program, const QStringList& args, const QString& folder)
{
    QProcess p;
    p.setWorkingDirectory(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(program, args);
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(60000)) << program.toStdString();
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

TEST(ToolUsageTest, EveryToolAnswersHelpAndRefusesAnUnknownOption)
{
    const std::pair<const char*, const char*> tools[] = {TOOL_PATHS};
    for (const auto& [name, path] : tools) {
        SCOPED_TRACE(name);
        QTemporaryDir folder;
        const Outcome help = run(QString::fromUtf8(path), {QStringLiteral("--help")}, folder.path());
        EXPECT_EQ(help.code, 0) << help.err.toStdString();
        EXPECT_TRUE(help.out.contains(QLatin1String("usage"), Qt::CaseInsensitive) || help.out.contains(QLatin1String(name)))
            << help.out.toStdString();
        const Outcome wrong = run(QString::fromUtf8(path), {QStringLiteral("--frobnicate")}, folder.path());
        EXPECT_EQ(wrong.code, 2) << wrong.out.toStdString();
        EXPECT_TRUE(wrong.err.contains(QLatin1String("--frobnicate"))) << wrong.err.toStdString();
        // Nothing written in the folder it was called from: no file named after the option.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList())
            << "a tool wrote into the folder it was called from";
    }
}

} // namespace
