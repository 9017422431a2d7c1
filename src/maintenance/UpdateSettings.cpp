#include "maintenance/UpdateSettings.h"

#include "base/LocalText.h"
#include "data/UpdateDatabase.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/sys/Settings.h"
#include "platform/ui/Host.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QtEndian>
#include <QUrl>

namespace ks {

namespace {

const QString kSection = QStringLiteral("Internet");

QString Setting(const QString& key, const QString& defaultValue = QString())
{
    return sys::GetSetting(QString::fromLatin1(kSettingsAppName), kSection, key, defaultValue);
}

QString Setting(const char* key, const QString& defaultValue = QString())
{
    return Setting(QString::fromLatin1(key), defaultValue);
}

// --- the protected form of secret settings ---------------------------------------------------

const QString kProtectedPrefix = QStringLiteral("p1:");
constexpr int kNonceSize = 16;
constexpr int kTagSize = 16;

QString KeyFilePath()
{
    return QFileInfo(sys::SettingsFilePath()).dir().filePath(QStringLiteral("Settings.key"));
}

// The installation's key; made on first use when CREATE is true. Empty when there is none.
QByteArray InstallationKey(bool create)
{
    QFile file(KeyFilePath());
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray key = file.readAll();
        if (key.size() == 32)
            return key;
    }
    if (!create)
        return {};
    QByteArray key(32, Qt::Uninitialized);
    QRandomGenerator::system()->generate(key.begin(), key.end());
    QDir().mkpath(QFileInfo(file).absolutePath());
    file.close();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(key) != key.size())
        return {};
    return key;
}

QByteArray KeyStream(const QByteArray& key, const QByteArray& nonce, qsizetype size)
{
    QByteArray stream;
    for (quint32 block = 0; stream.size() < size; ++block) {
        QCryptographicHash h(QCryptographicHash::Sha256);
        h.addData(key);
        h.addData(nonce);
        // The block's number, most significant byte first.
        const quint32 counter = qToBigEndian(block);
        h.addData(QByteArrayView(reinterpret_cast<const char*>(&counter), sizeof counter));
        stream += h.result();
    }
    stream.truncate(size);
    return stream;
}

QByteArray Xor(QByteArray data, const QByteArray& stream)
{
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = char(data[i] ^ stream[i]);
    return data;
}

QByteArray Tag(const QByteArray& key, const QByteArray& nonce, const QByteArray& sealed)
{
    return QMessageAuthenticationCode::hash(nonce + sealed, key, QCryptographicHash::Sha256).left(kTagSize);
}

// "host" or "host:port" (a port of 1 to 65535), else nothing.
void SplitHost(const QString& text, net::Server& server)
{
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    // A port that is no number reads as 0, which the bound refuses.
    const int port = colon > 0 && text.count(QLatin1Char(':')) == 1 ? text.mid(colon + 1).toInt() : 0;
    if (port > 0 && port < 65536) {
        server.host = text.left(colon).trimmed();
        server.port = port;
    } else {
        server.host = text.trimmed();
    }
}

} // namespace

// Both requests wait at most this long (a setting in seconds), letting window messages run.
net::HttpOptions WebRequestOptions()
{
    bool ok = false;
    int seconds = Setting("WebTimeoutSeconds", QStringLiteral("30")).toInt(&ok);
    if (!ok || seconds < 1)
        seconds = 30;
    net::HttpOptions options;
    options.timeoutMs = seconds * 1000;
    options.idleTimeoutMs = options.timeoutMs;
    options.connectTimeoutMs = qMin(15000, options.timeoutMs);
    options.progress = [](const net::TransferProgress&) {
        ui::DoEvents();
        return true;
    };
    return options;
}

QString GetAutoUpdateURL()
{
    QString address =
        Setting("UpdateCheckAddress", QStringLiteral("https://www.kestrun.example/Updates/TF4-2AutoUpdatesFTP.asp"));
    const QString path = sys::ProgramFile(QStringLiteral("AutoUpdateServers.txt"));
    if (!QFileInfo::exists(path))
        return address;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ui::MsgBox(QStringLiteral("load QA test url err:") + file.errorString());
        return address;
    }
    const QString line = QString::fromUtf8(file.readLine()).trimmed();
    if (line.startsWith(QLatin1String("http")))
        address = line;
    return address;
}

QString VersionQuery()
{
    const QString version = QString::fromLatin1(kCurrentDbVersion);
    return QStringLiteral("?DATE=") + BuildDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("&FULLVERSION=") + version
           + QStringLiteral("&VERSION=") + version.mid(0, 1) + version.mid(2, 1) + QStringLiteral("&SUBVERSION=")
           + version.mid(3);
}

QString UpdateServerHost()
{
    return Setting("UpdateServerHost", QStringLiteral("sftp.kestrun.example"));
}

QString UpdateServerUser()
{
    return Setting("UpdateServerUser", QStringLiteral("ksrnupdate"));
}

QString UpdateServerPassword()
{
    return ProtectedSetting(QStringLiteral("UpdateServerPassword"));
}

void SaveUpdateServerPassword(const QString& password)
{
    SaveProtectedSetting(QStringLiteral("UpdateServerPassword"), password);
}

QString ScrambleSetting(const QString& clear)
{
    if (clear.isEmpty())
        return QString();
    const QByteArray key = InstallationKey(true);
    if (key.isEmpty())
        return QString();
    QByteArray nonce(kNonceSize, Qt::Uninitialized);
    QRandomGenerator::system()->generate(nonce.begin(), nonce.end());
    const QByteArray plain = clear.toUtf8();
    const QByteArray sealed = Xor(plain, KeyStream(key, nonce, plain.size()));
    return kProtectedPrefix + QString::fromLatin1((nonce + Tag(key, nonce, sealed) + sealed).toBase64());
}

QString DescrambleSetting(const QString& stored)
{
    if (!stored.startsWith(kProtectedPrefix))
        return QString();
    const QByteArray raw = QByteArray::fromBase64(stored.mid(kProtectedPrefix.size()).toLatin1());
    if (raw.size() < kNonceSize + kTagSize)
        return QString();
    const QByteArray key = InstallationKey(false);
    if (key.isEmpty())
        return QString();
    const QByteArray nonce = raw.left(kNonceSize);
    const QByteArray tag = raw.mid(kNonceSize, kTagSize);
    const QByteArray sealed = raw.mid(kNonceSize + kTagSize);
    if (Tag(key, nonce, sealed) != tag)
        return QString();
    return QString::fromUtf8(Xor(sealed, KeyStream(key, nonce, sealed.size())));
}

bool SafeWebAddress(const QString& address)
{
    const QUrl url(address);
    if (url.scheme() == QLatin1String("https"))
        return !url.host().isEmpty();
    return url.scheme() == QLatin1String("http") && url.host() == QLatin1String("127.0.0.1");
}

QString UpdateRemotePath()
{
    return Setting("UpdateRemotePath", QStringLiteral("./upload/updates/KSRN4-2Update.zip"));
}

int UpdateServerPort()
{
    bool ok = false;
    const int port = Setting("UpdateServerPort", QStringLiteral("22")).toInt(&ok);
    return ok && port > 0 && port < 65536 ? port : 22;
}

QString UpdateServerKnownHosts()
{
    return Setting("UpdateServerKnownHosts");
}

QString UpdateServerKeyFile()
{
    return Setting("UpdateServerKeyFile");
}

net::Server UpdateSftpServer()
{
    net::Server s;
    s.protocol = net::Protocol::Sftp;
    s.host = UpdateServerHost();
    s.port = UpdateServerPort();
    s.user = UpdateServerUser();
    s.password = UpdateServerPassword();
    s.knownHostsFile = UpdateServerKnownHosts();
    s.privateKeyFile = UpdateServerKeyFile();
    if (!s.privateKeyFile.isEmpty() && QFileInfo::exists(s.privateKeyFile + QStringLiteral(".pub")))
        s.publicKeyFile = s.privateKeyFile + QStringLiteral(".pub");
    return s;
}

net::Server UpdateFtpServer()
{
    net::Server s;
    SplitHost(Setting("UpdateFtpHost"), s);
    s.user = Setting("UpdateFtpUser");
    s.password = ProtectedSetting(QStringLiteral("UpdateFtpPassword"));
    s.requireTls = true;
    return s;
}

QString TrustedCertificates()
{
    return Setting("CaFile");
}

QString OnlineFtpAddress()
{
    return Setting("OnlineFtpAddress");
}

QString OnlineFtpUser()
{
    return Setting("OnlineFtpUser");
}

QString OnlineFtpPassword()
{
    return ProtectedSetting(QStringLiteral("OnlineFtpPassword"));
}

QString OnlineWebAddress()
{
    QString address = Setting("OnlineWebAddress");
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}

net::Server OnlineFtpServer()
{
    net::Server s;
    const QUrl url(OnlineFtpAddress().trimmed());
    if (url.scheme() == QLatin1String("ftp")) {
        s.host = url.host();
        s.port = url.port(0);
    }
    s.user = OnlineFtpUser();
    s.password = OnlineFtpPassword();
    s.requireTls = true;
    return s;
}

QString ProtectedSetting(const QString& key)
{
    const QString stored = Setting(key);
    if (stored.isEmpty() || stored.startsWith(kProtectedPrefix))
        return DescrambleSetting(stored);
    // Written in by hand: kept from now on in the protected form only.
    SaveProtectedSetting(key, stored);
    return stored;
}

void SaveProtectedSetting(const QString& key, const QString& clear)
{
    sys::SaveSetting(QString::fromLatin1(kSettingsAppName), kSection, key, ScrambleSetting(clear));
}

} // namespace ks
