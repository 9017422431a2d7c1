#include "app/Reminders.h"

#include "app/MainWindowLink.h"
#include "app/Version.h"
#include "base/Clock.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/ShellLink.h"
#include "core/SessionGlobals.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/OpenDatabase.h"
#include "data/SystemDatabase.h"
#include "data/UpdateDatabase.h"
#include "maintenance/AutomaticArchive.h"
#include "platform/db/Types.h"
#include "platform/net/ConnectionState.h"
#include "platform/net/Http.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/sys/Settings.h"
#include "platform/ui/Host.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace ks {

namespace {

std::optional<bool> gConnectedOverride;

const QString kSection = QStringLiteral("Internet");

QString Setting(const char* key, const QString& defaultValue)
{
    return sys::GetSetting(QString::fromLatin1(kSettingsAppName), kSection, QString::fromLatin1(key), defaultValue);
}

// The usage page on the maker's web service; the service's address is the setting.
QString UsageAddress()
{
    QString server = Setting("UsageServer", QStringLiteral("https://www.kestrun.example"));
    while (server.endsWith(QLatin1Char('/')))
        server.chop(1);
    return server + QStringLiteral("/KSNet/KSAnalytics.asp");
}

// Both requests wait at most this long (a setting in seconds), letting window messages run.
net::HttpOptions WebOptions()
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

// True when the update-check page says this build is current, or when it cannot be asked: a
// reply that is no page (no answer, an error status) is no news of an update.
bool IsCurrentVersion()
{
    // A page that cannot be asked for is no news of an update either.
    return IgnoreFailureOr(true, [] {
        const net::HttpResponse reply = net::HttpGet(GetAutoUpdateURL() + VersionQuery(), {}, WebOptions());
        if (!reply.ok() || reply.status < 200 || reply.status > 299)
            return true;
        const QString text = QString::fromUtf8(reply.body);
        if (text.isEmpty())
            return false;
        return text.contains(QLatin1String("current."), Qt::CaseSensitive);
    });
}

// Reminders.LastUpdate = today, through a second connection to the system database.
void StampLastUpdate()
{
    db::Database sys = db::DBEngine().OpenDatabase(sys::ProgramFile(QString::fromLatin1(kSystemDatabaseFile)), false,
                                                   false);
    db::Recordset rs = sys.OpenRecordset(QStringLiteral("Select * from Reminders"));
    if (rs.Eof()) {
        rs.AddNew();
        rs.SetValue(QStringLiteral("LastUpdate"), Today());
        rs.Update();
    }
    rs.Edit();
    rs.SetValue(QStringLiteral("LastUpdate"), Today());
    rs.Update();
    rs.Close();
    sys.Close();
}

void ShowProgress(const QString& text)
{
    if (gShell.showProgress)
        gShell.showProgress(text, -1);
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
        const char counter[4] = {char(block >> 24), char(block >> 16), char(block >> 8), char(block)};
        h.addData(QByteArrayView(counter, 4));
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

} // namespace

bool IsInternetConnected()
{
    if (gConnectedOverride)
        return *gConnectedOverride;
    return net::IsInternetConnected();
}

void SetInternetConnectedOverride(std::optional<bool> connected)
{
    gConnectedOverride = connected;
}

bool CheckBackupReminder()
{
    if (gOptBackupCheck == 0 || gDemoOpen)
        return true;
    const QString lastBackupQuery = QStringLiteral("Select LastBackup,BackupDir from Options");
    db::Recordset rs = gDb.OpenRecordset(lastBackupQuery);
    if (rs.Eof()) {
        rs.Close();
        return true;
    }
    const db::Variant last = rs.Value(QStringLiteral("LastBackup"));
    if (last.type() != db::VarType::Date) {
        rs.Edit();
        rs.SetValue(QStringLiteral("LastBackup"), Today());
        rs.Update();
        rs.Close();
        return false;
    }
    if (last.toDate().daysTo(Today()) < gOptBackupCheck) {
        rs.Close();
        return true;
    }
    const QString folder = rs.Value(QStringLiteral("BackupDir")).nzString();
    rs.Close();
    const auto reportFailure = [] {
        ui::MsgBox(GetLocalText(2064, "Automatic Backup Failed.  It will be tried again at the next start."),
                   ui::vbExclamation);
    };
    CloseGlobalRecordsets();
    gDbOpen = false;

    bool archived = false;
    {
        ui::BusyCursor busy;
        ShowProgress(GetLocalText(2062, "Performing Automatic Backup.  Please wait..."));
        // An archive that fails to be made is reported below like one refused.
        archived = IgnoreFailureOr(false, [&] { return SilentBackup(gDbPath, folder); });
        ShowProgress(QString());
    }
    if (archived)
        ui::MsgBox(GetLocalText(2063, "Automatic Backup Complete"));
    else
        reportFailure();

    if (OpenLocalDB(false)) {
        if (archived) {
            db::Recordset stamp = gDb.OpenRecordset(lastBackupQuery);
            if (!stamp.Eof()) {
                stamp.Edit();
                stamp.SetValue(QStringLiteral("LastBackup"), Today());
                stamp.Update();
            }
            stamp.Close();
        }
        ui::DoEvents();
        LoadSessionGlobals();
        ui::DoEvents();
    }
    return true;
}

bool CheckUpdateReminder()
{
    if (!IsInternetConnected() || IsCurrentVersion())
        return true;
    StampLastUpdate();
    ui::MsgBox(QStringLiteral("An update is available for Kestrun 4.2.\r\rPlease update at the next prompt."),
               ui::vbOKOnly, QStringLiteral("T&F Kestrun"));
    if (gMainWindow.checkForUpdates)
        gMainWindow.checkForUpdates();
    return true;
}

void SendUsagePost()
{
    if (!gDbOpen || !IsInternetConnected())
        return;
    // The usage post never troubles the person.
    IgnoreFailure([&] {
        db::Recordset options = gDb.OpenRecordset(QStringLiteral("OPTIONS"), db::dbOpenTable);
        if (options.Eof()) {
            options.Close();
            return;
        }
        const net::FormFields fields = {
            {QStringLiteral("Citizen"), options.Value(QStringLiteral("Citizen")).nzString()},
            {QStringLiteral("State"), options.Value(QStringLiteral("State")).nzString()},
        };
        // The installation's owner: the organisation of the options row, else its first report header line.
        QString owner = options.Value(QStringLiteral("Organization")).nzString().trimmed();
        if (owner.isEmpty())
            owner = options.Value(QStringLiteral("Line1")).nzString();
        options.Close();
        // Encoded, so that no character left in the name can change the query.
        const QString query = net::QueryString({{QStringLiteral("Product"), QStringLiteral("KSRN")},
                                                {QStringLiteral("License"), CleanUsageName(owner)},
                                                {QStringLiteral("Version"), QString::fromLatin1(kCurrentDbVersion)}});
        net::HttpPostForm(UsageAddress() + QLatin1Char('?') + query, fields, WebOptions());
    });
}

QString GetAutoUpdateURL()
{
    QString address = Setting("UpdateCheckAddress",
                              QStringLiteral("https://www.kestrun.example/Updates/TF4-2AutoUpdatesFTP.asp"));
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
    return QStringLiteral("?DATE=") + BuildDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("&FULLVERSION=")
        + version + QStringLiteral("&VERSION=") + version.mid(0, 1) + version.mid(2, 1) + QStringLiteral("&SUBVERSION=")
        + version.mid(3);
}

QString CleanUsageName(const QString& text)
{
    static const QString removed = QStringLiteral(".: \\/,'*!%+-&?");
    QString out;
    for (const QChar c : text)
        if (!removed.contains(c))
            out += c;
    return out;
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
    const QString stored = Setting("UpdateServerPassword", QString());
    if (stored.isEmpty() || stored.startsWith(kProtectedPrefix))
        return DescrambleSetting(stored);
    // Written in by hand: kept from now on in the protected form only.
    SaveUpdateServerPassword(stored);
    return stored;
}

void SaveUpdateServerPassword(const QString& password)
{
    sys::SaveSetting(QString::fromLatin1(kSettingsAppName), kSection, QStringLiteral("UpdateServerPassword"),
                     ScrambleSetting(password));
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

} // namespace ks
