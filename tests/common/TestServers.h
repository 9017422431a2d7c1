#pragma once
// Servers the network tests start themselves, on 127.0.0.1 only, each stopped when its owner goes
// (a server also ends by itself when the test process is gone, and after two minutes at most).
#include <QByteArrayList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace ks::test {

class ServerProcess {
public:
    ~ServerProcess() { stop(); }

    // Starts PROGRAM and waits at most 10 s for LINES lines on its standard output, or, when
    // MARKER is given, for a line holding it on its standard error. False with WHY on failure.
    bool start(const QString& program, const QStringList& args, int lines, QString& why, const QByteArray& marker = QByteArray());
    void stop();
    const QByteArrayList& lines() const { return lines_; }
    QByteArray errors() const { return errors_; }

private:
    std::unique_ptr<QProcess> process_;
    QByteArrayList lines_;
    QByteArray errors_;
};

// Saves VALUE as the setting KEY of the Internet section, where the program finds its servers.
void SaveInternetSetting(const char* key, const QString& value);

// The system's Python (Debian's, where pyftpdlib is installed), else the first one on the path.
QString PythonProgram();
// A script of tests/data/net.
QString NetScript(const QString& name);
// A port on 127.0.0.1 that was free a moment ago (for sshd, which cannot report the one it took).
int FreeLoopbackPort();
// The name of the user the tests run as.
QString CurrentUserName();
// Starts SERVER on http_server.py with the proxy variables out of the way; false with WHY when it
// could not start.
bool StartHttpServer(ServerProcess& server, QString& why);

// The HTTP server one test suite shares: Start in SetUpTestSuite, Stop in TearDownTestSuite. A test
// skips with Why() when it could not start.
class SuiteHttpServer {
public:
    static void Start();
    static void Stop();
    static const QString& Why() { return why_; }
    // PATH on the port that answers, and on the one that accepts and never answers.
    static QString Url(const QString& path);
    static QString SilentUrl(const QString& path);

private:
    static inline ServerProcess* server_ = nullptr;
    static inline QString why_;
};

// An FTP server on ftp_server.py serving the files of a temporary folder to one account; with TLS
// it accepts the log-on and every transfer only over TLS, under a certificate made for the test.
class FtpServer {
public:
    // Empty when it runs, else why it could not start.
    QString start(const QString& user, const QString& password, bool tls);
    int port() const { return lines().isEmpty() ? 0 : lines().at(0).toInt(); }
    QString root() const { return dir_.path() + QStringLiteral("/root"); }
    // The certificate a client trusts to reach it (TLS only).
    QString caFile() const { return dir_.path() + QStringLiteral("/server.pem"); }

private:
    const QByteArrayList& lines() const { return process_.lines(); }
    QTemporaryDir dir_;
    ServerProcess process_;
};

// An SFTP server: sshd with a config of its own, a throw-away host key and a key pair for the
// current user, serving the files of a temporary folder.
class SftpServer {
public:
    // Empty when it runs, else why it could not start.
    QString start();
    int port() const { return port_; }
    QString folder() const { return dir_.path() + QStringLiteral("/files"); }
    QString privateKey() const { return dir_.path() + QStringLiteral("/client_key"); }
    QString publicKey() const { return dir_.path() + QStringLiteral("/client_key.pub"); }
    QString strangerKey() const { return dir_.path() + QStringLiteral("/stranger_key"); }
    // A known-hosts file that holds the server's key, and one that holds another key.
    QString knownHosts() const { return dir_.path() + QStringLiteral("/known_hosts"); }
    QString wrongKnownHosts() const { return dir_.path() + QStringLiteral("/wrong_known_hosts"); }

private:
    QTemporaryDir dir_;
    ServerProcess sshd_;
    int port_ = 0;
};

} // namespace ks::test
