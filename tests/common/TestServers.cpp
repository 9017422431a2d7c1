/*
 * Starts and stops the servers that network tests talk to, each as a child process on the loopback
 * address. ServerProcess::start launches a program and polls its output until a readiness sign
 * appears: a number of lines on standard output for the Python scripts, or a marker on standard
 * error for sshd. The HTTP and FTP scripts report their ports in those lines, which the URL and
 * port getters read later, so the getters need a successful start first. For sshd the port is
 * picked beforehand and written into its config. Failures come back as a text saying why, so that
 * a test can skip or report it.
 */
#include "common/TestServers.h"

#include "base/LocalText.h"
#include "platform/sys/Settings.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ks::test {

// Output is tested before the process state on each pass, so a program that reports and then ends
// at once still counts as started. After a failure the process is gone, but the lines and error
// text read so far stay available.
bool ServerProcess::start(const QString& program, const QStringList& args, int lines, QString& why, const QByteArray& marker)
{
    // A second start on the same object ends the earlier process first.
    stop();
    lines_.clear();
    errors_.clear();
    process_ = std::make_unique<QProcess>();
    // waitForReadyRead wakes for the read channel only: the one the readiness line comes on.
    process_->setReadChannel(marker.isEmpty() ? QProcess::StandardOutput : QProcess::StandardError);
    process_->start(program, args);
    if (!process_->waitForStarted(5000)) {
        why = program + QStringLiteral(" did not start: ") + process_->errorString();
        return false;
    }
    QDeadlineTimer deadline(10000);
    QByteArray out;
    while (!deadline.hasExpired()) {
        if (marker.isEmpty()) {
            // The text is split afresh each pass. The final newline is required because a read may
            // stop in the middle of a line: "80" could be the first half of port "8080".
            lines_ = out.split('\n');
            lines_.removeAll(QByteArray());
            if (lines_.size() >= lines && out.endsWith('\n'))
                return true;
        } else if (errors_.contains(marker)) {
            return true;
        }
        if (process_->state() != QProcess::Running)
            break;
        // At least 1 ms is passed, since the time left may fall to 0 after the loop's own check.
        process_->waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
        out += process_->readAllStandardOutput();
        errors_ += process_->readAllStandardError();
    }
    // A short wait lets a program that is just ending deliver its exit code and last messages.
    process_->waitForFinished(100);
    errors_ += process_->readAllStandardError();
    why = QFileInfo(program).fileName() + QStringLiteral(" did not come up (exit ") + QString::number(process_->exitCode())
          + QStringLiteral("): ") + QString::fromLocal8Bit(errors_.right(400));
    // The reason must be built before this call, which destroys the process object that holds the
    // exit code.
    stop();
    return false;
}

// Asks the process to end, allows it 3 s, then kills it. Does nothing without a process, so the
// destructor and start can call it at any time.
void ServerProcess::stop()
{
    if (!process_)
        return;
    if (process_->state() != QProcess::NotRunning) {
        process_->terminate();
        if (!process_->waitForFinished(3000)) {
            process_->kill();
            process_->waitForFinished(3000);
        }
    }
    process_.reset();
}

void SaveInternetSetting(const char* key, const QString& value)
{
    sys::SaveSetting(QString::fromLatin1(ks::kSettingsAppName), QStringLiteral("Internet"), QString::fromLatin1(key), value);
}

// Returns an empty string when there is no Python at all; callers test for that.
QString PythonProgram()
{
    if (QFileInfo::exists(QStringLiteral("/usr/bin/python3")))
        return QStringLiteral("/usr/bin/python3");
    return QStandardPaths::findExecutable(QStringLiteral("python3"));
}

QString NetScript(const QString& name)
{
    return QStringLiteral(KESTRUN_TEST_DATA "/net/") + name;
}

// Binds to port 0, which makes the system choose a free port, and reads the choice back. The port
// is released again on return, so another process may take it before the caller does;
// SftpServer::start retries for that reason. Returns 0 when the bind or the query fails.
int FreeLoopbackPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    ::close(fd);
    return port;
}

QString CurrentUserName()
{
    // The entry lies in storage that later calls may overwrite, so the name is copied out at once.
    const passwd* pw = ::getpwuid(::getuid());
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QString();
}

bool StartHttpServer(ServerProcess& server, QString& why)
{
    // The variables are removed from the test process itself and stay unset for the rest of the
    // run; the child inherits that. Otherwise a client that honours them could send loopback
    // requests to a proxy.
    for (const char* v : {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"})
        qunsetenv(v);
    const QString python = PythonProgram();
    if (python.isEmpty()) {
        why = QStringLiteral("python3 is not installed");
        return false;
    }
    // Two lines are awaited: the answering port, then the silent one, in the order Url and
    // SilentUrl read them.
    return server.start(python, {NetScript(QStringLiteral("http_server.py"))}, 2, why);
}

void SuiteHttpServer::Start()
{
    server_ = new ServerProcess;
    // The reason is written only on failure, so a success must clear what an earlier suite left.
    // The object is kept even when the start failed, and Stop deletes it.
    if (StartHttpServer(*server_, why_))
        why_.clear();
}

void SuiteHttpServer::Stop()
{
    delete server_;
    server_ = nullptr;
}

QString SuiteHttpServer::Url(const QString& path)
{
    return QStringLiteral("http://127.0.0.1:") + QString::fromLatin1(server_->lines().at(0)) + path;
}

QString SuiteHttpServer::SilentUrl(const QString& path)
{
    return QStringLiteral("http://127.0.0.1:") + QString::fromLatin1(server_->lines().at(1)) + path;
}

QString FtpServer::start(const QString& user, const QString& password, bool tls)
{
    const QString python = PythonProgram();
    if (python.isEmpty())
        return QStringLiteral("python3 is not installed");
    if (!dir_.isValid() || !QDir().mkpath(root()))
        return QStringLiteral("no temporary folder");
    QStringList args = {NetScript(QStringLiteral("ftp_server.py")), root(), user, password};
    if (tls)
        args << QStringLiteral("--tls") << caFile();
    QString why;
    if (process_.start(python, args, 1, why))
        return QString();
    // When the script's error output names a Python module it needs, the install hint goes in
    // front and the original text is kept.
    if (why.contains(QStringLiteral("pyftpdlib")) || why.contains(QStringLiteral("python3-openssl")))
        why = QStringLiteral("python3-pyftpdlib or python3-openssl is not installed (scripts/install-deps adds them): ") + why;
    return why;
}

namespace {

// Succeeds only on a normal exit with code 0 within 20 s. A tool still running then is killed when
// the local QProcess is destroyed.
bool RunTool(const QString& program, const QStringList& args, QString& why)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        why = program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
        return false;
    }
    return true;
}

// Trims the final newline, so callers add their own; a file that cannot be opened reads as empty.
QByteArray ReadText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
}

bool WriteText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
}

} // namespace

QString SftpServer::start()
{
    // The full path matters: sshd refuses to run when it is called by a bare name.
    const QString sshd = QStringLiteral("/usr/sbin/sshd");
    const QString keygen = QStandardPaths::findExecutable(QStringLiteral("ssh-keygen"));
    if (!QFileInfo::exists(sshd) || keygen.isEmpty())
        return QStringLiteral("openssh-server (/usr/sbin/sshd and ssh-keygen) is not installed; scripts/install-deps adds it");
    if (!dir_.isValid())
        return QStringLiteral("no temporary folder");
    // sshd running as root insists on its privilege separation folder, which the package's
    // service start would make; make it the same way when it is missing.
    if (::geteuid() == 0 && !QFileInfo::exists(QStringLiteral("/run/sshd")))
        QDir().mkpath(QStringLiteral("/run/sshd"));

    const QString d = dir_.path();
    QString why;
    // ECDSA in PEM form: what every libssh2 that libcurl may be built with can read.
    for (const QString& key : {QStringLiteral("host_key"), QStringLiteral("other_host_key"), QStringLiteral("client_key"),
                               QStringLiteral("stranger_key")}) {
        if (!RunTool(keygen, {"-q", "-t", "ecdsa", "-b", "256", "-m", "PEM", "-N", "", "-C", "kestrun-test", "-f", d + "/" + key},
                     why))
            return why;
    }
    QDir().mkpath(folder());
    // Only the client key is authorised. The stranger key is entered nowhere, so a log-on with it
    // is refused.
    if (!WriteText(d + "/authorized_keys", ReadText(publicKey()) + '\n'))
        return QStringLiteral("cannot write authorized_keys");

    for (int attempt = 0; attempt < 3; ++attempt) {
        port_ = FreeLoopbackPort();
        // The known-hosts files name the port, in the bracketed form used for ports other than 22,
        // so they are rewritten on each attempt. Only the first two fields of the public key, type
        // and data, are copied; the trailing comment is dropped.
        const QByteArray host = "[127.0.0.1]:" + QByteArray::number(port_) + ' ';
        WriteText(knownHosts(),
                  host + QString::fromUtf8(ReadText(d + "/host_key.pub")).section(QLatin1Char(' '), 0, 1).toUtf8() + '\n');
        WriteText(wrongKnownHosts(),
                  host + QString::fromUtf8(ReadText(d + "/other_host_key.pub")).section(QLatin1Char(' '), 0, 1).toUtf8() + '\n');
        // StrictModes is off so that sshd does not judge the owner and modes of the temporary
        // folder. Root may log on with a key, for runs as root. The INFO level is needed for the
        // "Server listening on" line awaited below.
        const QByteArray config = "Port " + QByteArray::number(port_)
                                  + "\n"
                                    "ListenAddress 127.0.0.1\n"
                                    "HostKey "
                                  + d.toUtf8()
                                  + "/host_key\n"
                                    "PidFile "
                                  + d.toUtf8()
                                  + "/sshd.pid\n"
                                    "AuthorizedKeysFile "
                                  + d.toUtf8()
                                  + "/authorized_keys\n"
                                    "StrictModes no\n"
                                    "UsePAM no\n"
                                    "PasswordAuthentication no\n"
                                    "KbdInteractiveAuthentication no\n"
                                    "PubkeyAuthentication yes\n"
                                    "PermitRootLogin prohibit-password\n"
                                    "AllowUsers "
                                  + CurrentUserName().toUtf8()
                                  + "\n"
                                    "Subsystem sftp internal-sftp -d "
                                  + folder().toUtf8()
                                  + "\n"
                                    "LogLevel INFO\n";
        if (!WriteText(d + "/sshd_config", config))
            return QStringLiteral("cannot write sshd_config");
        // "-D" keeps sshd in the foreground, so that ServerProcess can stop it, and "-e" sends its
        // log to standard error, where the marker is sought. If the port was taken meanwhile, the
        // next attempt picks another.
        if (sshd_.start(sshd, {"-D", "-e", "-f", d + "/sshd_config"}, 0, why, "Server listening on"))
            return QString();
    }
    return why;
}

} // namespace ks::test
