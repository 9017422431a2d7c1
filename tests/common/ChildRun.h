#pragma once
// A test of this executable run as a second process. The child test learns its task from the
// environment (and skips when it is not set), says where it stands with marker lines on its
// output, and waits at a marked point for the parent to kill it there, as a crash or a kill -9
// would cut the program short.
#include <QByteArray>
#include <QCoreApplication>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace ks::test {

inline QByteArray ChildMarker(const QByteArray& point)
{
    return "ks-child-at " + point + '\n';
}

// In the child: says it has reached POINT.
inline void MarkPoint(const QByteArray& point)
{
    std::fputs(ChildMarker(point).constData(), stdout);
    std::fflush(stdout);
}

// In the child: says it has reached POINT and waits there to be killed. A child whose parent is
// gone ends by itself after a while, without a word of a test result.
inline void WaitToBeKilledAt(const QByteArray& point)
{
    MarkPoint(point);
    for (int i = 0; i < 1200; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::_Exit(3);
}

// In the parent: the child test TEST (a gtest filter) of this executable, with ENV added to the
// environment.
class ChildRun {
public:
    ChildRun(const QString& test, const QMap<QString, QString>& env)
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        for (auto it = env.cbegin(); it != env.cend(); ++it)
            e.insert(it.key(), it.value());
        process_.setProcessEnvironment(e);
        // Its errors go to the parent's: a full pipe never stops it.
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Not the parent's working folder: an earlier test may have made a folder current that
        // it has removed since, and the test runner refuses to start without one.
        process_.setWorkingDirectory(QCoreApplication::applicationDirPath());
        process_.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + test});
    }
    ~ChildRun()
    {
        if (process_.state() != QProcess::NotRunning)
            kill();
    }
    ChildRun(const ChildRun&) = delete;
    ChildRun& operator=(const ChildRun&) = delete;

    // Reads the child's output until it marks POINT; false when it ended (or went quiet for two
    // minutes) first.
    bool reached(const QByteArray& point)
    {
        const QByteArray marker = ChildMarker(point);
        while (!output_.contains(marker)) {
            if (process_.state() == QProcess::NotRunning && process_.bytesAvailable() == 0)
                return false;
            process_.waitForReadyRead(120000);
            const QByteArray more = process_.readAllStandardOutput();
            if (more.isEmpty() && process_.state() == QProcess::NotRunning)
                return false;
            output_ += more;
        }
        return true;
    }
    // Kills the child (SIGKILL) and waits for its end.
    void kill()
    {
        process_.kill();
        process_.waitForFinished(60000);
    }
    // Waits for the child's own end: true when it exited with 0.
    bool finishedCleanly()
    {
        process_.waitForFinished(120000);
        output_ += process_.readAllStandardOutput();
        return process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
    }
    bool killed() const { return process_.exitStatus() == QProcess::CrashExit; }
    QByteArray output() const { return output_; }

private:
    QProcess process_;
    QByteArray output_;
};

} // namespace ks::test
