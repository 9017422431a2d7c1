/*
 * Runs the start-up checks on the open database and the Internet: an overdue backup, an offered
 * update and the usage post. The backup check closes the shared recordsets, marks the database
 * closed, archives its file and opens it again, so state loaded from the database is reloaded at
 * the end. The two network jobs first ask IsInternetConnected, whose answer an override kept here
 * can fix. A failed archive or page request becomes a plain answer, while errors of the database
 * outside those calls reach the caller.
 */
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
#include "maintenance/UpdateReply.h"
#include "maintenance/UpdateSettings.h"
#include "platform/db/Types.h"
#include "platform/net/ConnectionState.h"
#include "platform/net/Http.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/sys/Settings.h"
#include "platform/ui/Host.h"

namespace ks {

namespace {

// Empty means the system is asked; a held value, true or false, wins until it is set back to
// nullopt.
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
    // Trailing slashes go first, so a setting typed with one or more of them still joins the path
    // with a single slash.
    while (server.endsWith(QLatin1Char('/')))
        server.chop(1);
    return server + QStringLiteral("/KSNet/KSAnalytics.asp");
}

// True unless the update-check page offers a newer build: a page that cannot be asked, or whose
// answer is no offer, is no news of an update.
bool IsCurrentVersion()
{
    return IgnoreFailureOr(true, [] { return AskUpdateCheckPage().answer != UpdateAnswer::Offered; });
}

// Reminders.LastUpdate = today, through a second connection to the system database.
void StampLastUpdate()
{
    db::Database sys = db::DBEngine().OpenDatabase(sys::ProgramFile(QString::fromLatin1(kSystemDatabaseFile)), false, false);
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
    // The hook may be unset, and then the text is dropped without a word.
    if (gShell.showProgress)
        gShell.showProgress(text, -1);
}

} // namespace

bool IsInternetConnected()
{
    // This tests whether an override is present, not its value, so an override of false does
    // answer "not connected".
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
    // The same query text serves again after the reopening, when the date is stamped.
    const QString lastBackupQuery = QStringLiteral("Select LastBackup,BackupDir from Options");
    db::Recordset rs = gDb.OpenRecordset(lastBackupQuery);
    if (rs.Eof()) {
        rs.Close();
        return true;
    }
    const db::Variant last = rs.Value(QStringLiteral("LastBackup"));
    // Without a date there is nothing to count from, so today starts the interval and the first
    // archive falls due gOptBackupCheck days from now.
    if (last.type() != db::VarType::Date) {
        rs.Edit();
        rs.SetValue(QStringLiteral("LastBackup"), Today());
        rs.Update();
        rs.Close();
        return false;
    }
    // With an interval of 7 and a last backup on 1 March, 7 March gives 6 and returns, while 8
    // March gives 7 and goes on. A date in the future gives a negative count and also returns.
    if (last.toDate().daysTo(Today()) < gOptBackupCheck) {
        rs.Close();
        return true;
    }
    // The folder must be read now: the recordset is closed before the database is given up for the
    // archive.
    const QString folder = rs.Value(QStringLiteral("BackupDir")).nzString();
    rs.Close();
    const auto reportFailure = [] {
        ui::MsgBox(GetLocalText(2064, "Automatic Backup Failed.  It will be tried again at the next start."), ui::vbExclamation);
    };
    // While the flag is false, code that tests it, such as SendUsagePost, treats the database as
    // closed; the reopening below ends that state.
    CloseGlobalRecordsets();
    gDbOpen = false;

    bool archived = false;
    {
        // The inner block bounds the busy cursor, which ends together with the progress text
        // before a message box waits for the person.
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

    // Reopening is tried whether or not the archive was made. The stamp goes through the reopened
    // gDb, so if the opening fails LastBackup keeps its old value and the backup is still due.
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
        // The shared recordsets were closed above, so the session's lists and settings are loaded
        // afresh from the reopened database.
        LoadSessionGlobals();
        ui::DoEvents();
    }
    return true;
}

bool CheckUpdateReminder()
{
    // The connection is tested first, so the page is not asked at all without one.
    if (!IsInternetConnected() || IsCurrentVersion())
        return true;
    // The stamp is written before the box and the command, so it stands whatever the person then
    // does about the update.
    StampLastUpdate();
    ui::MsgBox(QStringLiteral("An update is available for Kestrun 4.2.\r\rPlease update at the next prompt."), ui::vbOKOnly,
               QStringLiteral("T&F Kestrun"));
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
        // The return inside leaves only the lambda: without an options row there is nothing to
        // send.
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
        // Everything needed has been copied into fields and owner by now, so no recordset stays
        // open during the web request.
        options.Close();
        // Encoded, so that no character left in the name can change the query.
        const QString query = net::QueryString({{QStringLiteral("Product"), QStringLiteral("KSRN")},
                                                {QStringLiteral("License"), CleanUsageName(owner)},
                                                {QStringLiteral("Version"), QString::fromLatin1(kCurrentDbVersion)}});
        net::HttpPostForm(UsageAddress() + QLatin1Char('?') + query, fields, WebRequestOptions());
    });
}

// Blanks are dropped as well: "St. Mary's A-Team" becomes "StMarysATeam". Characters outside the
// list, such as = or #, pass through, which is why SendUsagePost still encodes the query.
QString CleanUsageName(const QString& text)
{
    static const QString removed = QStringLiteral(".: \\/,'*!%+-&?");
    QString out;
    for (const QChar c : text)
        if (!removed.contains(c))
            out += c;
    return out;
}

} // namespace ks
