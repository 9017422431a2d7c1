#include "data/OldFileReader.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTimer>

namespace ks {

namespace {

OldFileReader* gReader = nullptr;

struct ToolRun {
    bool ok = false;
    QString reason;
};

// Runs TOOL with ARGS, handing each output line to ONLINE, until it ends.
ToolRun RunTool(const QString& tool, const QStringList& args, int silenceMs, const std::function<void(const QString&)>& onLine)
{
    QProcess process;
    process.setProgram(tool);
    process.setArguments(args);
    process.setProcessChannelMode(QProcess::SeparateChannels);

    QEventLoop loop;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    watchdog.setInterval(silenceMs);
    bool silent = false;
    QByteArray pending;
    auto takeLines = [&] {
        pending += process.readAllStandardOutput();
        for (qsizetype end; (end = pending.indexOf('\n')) >= 0;) {
            const QString line = QString::fromUtf8(pending.left(end)).trimmed();
            pending.remove(0, end + 1);
            if (onLine && !line.isEmpty())
                onLine(line);
        }
    };
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &loop, [&] {
        watchdog.start();
        takeLines();
    });
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&watchdog, &QTimer::timeout, &loop, [&] {
        silent = true;
        process.kill();
    });

    process.start();
    if (!process.waitForStarted())
        return {false, QStringLiteral("%1 cannot be started: %2").arg(tool, process.errorString())};
    watchdog.start();
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    if (process.state() != QProcess::NotRunning)
        process.waitForFinished();
    takeLines();

    if (silent)
        return {false, QStringLiteral("the reader gave no answer for %1 seconds").arg(silenceMs / 1000)};
    if (process.exitStatus() == QProcess::CrashExit)
        return {false, QStringLiteral("the reader stopped: %1").arg(process.errorString())};
    if (process.exitCode() != 0) {
        const QString err = QString::fromUtf8(process.readAllStandardError()).trimmed();
        return {false, err.isEmpty() ? QStringLiteral("the reader ended with code %1").arg(process.exitCode()) : err};
    }
    return {true, QString()};
}

bool HasTable(const OldFileProbe& probe, const char* name, const OldTable** found = nullptr)
{
    for (const OldTable& t : probe.tables)
        if (t.name.toUpper() == QLatin1String(name)) {
            if (found)
                *found = &t;
            return true;
        }
    return false;
}

bool HasField(const OldTable* table, const char* field)
{
    if (!table)
        return false;
    for (const QString& f : table->fields)
        if (f.toUpper() == QLatin1String(field))
            return true;
    return false;
}

} // namespace

OldFileReader& CurrentOldFileReader()
{
    static ToolOldFileReader tool;
    return gReader ? *gReader : tool;
}

void SetOldFileReader(OldFileReader* reader)
{
    gReader = reader;
}

QString OldFileToolPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/ksmdbread");
}

ToolOldFileReader::ToolOldFileReader(QString toolPath, int silenceLimitMs) : tool_(std::move(toolPath)), silence_(silenceLimitMs)
{}

OldFileProbe ToolOldFileReader::Probe(const QString& file)
{
    OldFileProbe probe;
    const ToolRun run = RunTool(tool_.isEmpty() ? OldFileToolPath() : tool_, {QStringLiteral("--probe"), file}, silence_,
                                [&](const QString& line) {
                                    const QStringList parts = line.split(QLatin1Char('\t'));
                                    probe.tables.append({parts.first(), parts.mid(1)});
                                });
    probe.ok = run.ok;
    probe.reason = run.reason;
    if (!run.ok)
        probe.tables.clear();
    return probe;
}

QString ToolOldFileReader::Decode(const QString& file, const QString& newPath,
                                  const std::function<void(const QString&)>& tableStarted)
{
    unreadable_.clear();
    const ToolRun run = RunTool(tool_.isEmpty() ? OldFileToolPath() : tool_, {file, newPath}, silence_, [&](const QString& line) {
        const QStringList parts = line.split(QLatin1Char('\t'));
        if (parts.size() >= 2 && parts[0] == QLatin1String("table") && tableStarted)
            tableStarted(parts[1]);
        if (parts.size() >= 4 && parts[0] == QLatin1String("unreadable"))
            unreadable_.append({parts[1], parts[2], parts[3].toLongLong()});
    });
    if (!run.ok)
        QFile::remove(newPath);
    return run.reason;
}

OldFormat ClassifyOldFile(const OldFileProbe& probe)
{
    const OldTable* team = nullptr;
    const OldTable* options = nullptr;
    if (!HasTable(probe, "TEAM", &team))
        return OldFormat::NotTeamDatabase;
    const bool main = HasTable(probe, "ATHLETE") && HasTable(probe, "RESULT") && HasTable(probe, "OPTIONS", &options);
    // The current layout keeps ZU2000 too: its version field tells it first.
    if (main && HasField(options, "DBVERSION"))
        return OldFormat::CurrentLayout;
    if (HasField(team, "ZU2000"))
        return OldFormat::Version1;
    return main ? OldFormat::Version2 : OldFormat::NotTeamDatabase;
}

} // namespace ks
