#include "data/OpenDatabase.h"

#include "base/Clock.h"
#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/ShellLink.h"
#include "data/CreateDatabase.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/DatabasePassword.h"
#include "data/RankWalk.h"
#include "data/RanksPending.h"
#include "data/frmConvert.h"
#include "platform/db/EngineError.h"
#include "platform/db/Password.h"
#include "platform/db/Workspace.h"
#include "platform/sys/Error.h"
#include "platform/sys/Settings.h"
#include "platform/ui/Host.h"
#include "platform/ui/WaitBox.h"

#include <QFileInfo>
#include <QTime>
#include <memory>

namespace ks {

QString gAltConnect;
bool gRerankPendingAtOpening = true;

QString RepairDamagedFile(const QString& path)
{
    db::Workspace& ws = db::DBEngine();
    QString saved;
    try {
        saved = ws.RepairDatabase(path, DatabaseConnect());
    } catch (const db::EngineError& e) {
        if (e.number() != db::errNotValidPassword)
            throw;
        saved = ws.RepairDatabase(path); // a file without its password (left by a compaction)
    }
    if (!saved.isEmpty()) {
        // Rows were lost with the damage: the ranks are made again at the next opening.
        IgnoreFailure([&] {
            db::Database file = ws.OpenDatabaseTrying(path, true, false, {DatabaseConnect(), QString()});
            SetRanksPending(file);
            file.Close();
        });
    }
    return saved;
}

void ShowSalvageReport(const QString& saved)
{
    if (!saved.isEmpty())
        ui::MsgBox(GetLocalText(3321, "The database was damaged. The repair saved what could still be read:")
                   + QStringLiteral("\r\n\r\n") + saved);
}

namespace {

constexpr int kFileDialogCancel = 32755;

// What the opening does after a failed step.
enum class Next { Retry, Continue, Fail };

void FailureCaption()
{
    SetMainCaption(gProgramTitle + GetLocalText(3302, " - Database:") + gDbPath);
}

// The opening's answer to an engine failure, by number.
Next OpenError(int number, const QString& description)
{
    switch (number) {
    case db::errSharedPassword: return Next::Continue;
    case db::errCorrupt: {
        const int answer = ui::MsgBox(description + QStringLiteral("\r\n\r\n") + GetLocalText(3300, "Attempt to Repair it?"),
                                      ui::vbYesNo + ui::vbExclamation);
        if (answer == ui::vbYes) {
            ui::host().setBusy(true);
            QString saved;
            const bool repaired = RunHandledStep([&] { saved = RepairDamagedFile(gDbPath); },
                                                 ReportFailureOnceAs(QStringLiteral("basUtil.OpenLocalDB")));
            ui::host().setBusy(false);
            if (repaired) {
                // What came back, table by table, and where the damaged file is kept.
                ShowSalvageReport(saved);
                return Next::Retry;
            }
        }
        gDbOpen = false;
        gDbName.clear();
        FailureCaption();
        return Next::Fail;
    }
    case db::errFileInUse:
    case db::errOpenedExclusively:
        gDbOpen = false;
        gDbName.clear();
        ui::MsgBox(gDbPath + GetLocalText(3301, " Database already opened exclusively by another user."));
        gDbPath.clear();
        FailureCaption();
        return Next::Fail;
    case kFileDialogCancel:
        gDbOpen = false;
        gDbName.clear();
        FailureCaption();
        return Next::Fail;
    default: {
        gDbOpen = false;
        gDbName.clear();
        gErrSource = QStringLiteral("basUtil.OpenLocalDB");
        const int answer = HandleError(true, PendingError{number, description});
        if (answer == errRetry)
            return Next::Retry;
        if (answer == errLeave) {
            gDbPath.clear();
            FailureCaption();
            return Next::Fail;
        }
        return Next::Continue;
    }
    }
}

// Runs STEP until it succeeds or the error table says otherwise.
template <class F>
Next RunStep(F&& step)
{
    const bool goOn = RunHandledStep(step, [] {
        const PendingError e = CurrentError();
        switch (OpenError(e.number, e.description)) {
        case Next::Retry: return int(errRetry);
        case Next::Continue: return int(errContinue);
        case Next::Fail: break;
        }
        return int(errLeave);
    });
    return goOn ? Next::Continue : Next::Fail;
}

bool SamePath(const QString& a, const QString& b)
{
    return !a.isEmpty() && QFileInfo(a).absoluteFilePath().compare(QFileInfo(b).absoluteFilePath(), Qt::CaseInsensitive) == 0;
}

} // namespace

QStringList AlternativePasswords()
{
    // A fixed stem with one of four two-digit numbers, as the second format's files were written.
    const QString stored = sys::GetSetting(kSettingsAppName, QStringLiteral("Database"), QStringLiteral("OlderFormatPasswords"),
                                           QStringLiteral("kS20tf17,kS20tf42,kS20tf63,kS20tf88"));
    QStringList list = stored.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString& p : list)
        p = p.trimmed();
    return list;
}

bool DatabaseHasField(db::Database& database, const QString& table, const QString& field)
{
    try {
        db::TableDefCollection tables = database.TableDefs();
        if (!tables.Contains(table))
            return false;
        db::FieldCollection fields = tables.Item(table).Fields();
        for (int i = 0; i < fields.Count(); ++i)
            if (fields.Item(i).Name().toUpper() == field)
                return true;
    } catch (const db::EngineError& e) {
        ui::MsgBox(GetLocalText(3298, "Has Field Temp err: ") + e.description());
    }
    return false;
}

bool IsTeamDatabase(db::Database& database)
{
    try {
        db::TableDefCollection tables = database.TableDefs();
        for (int i = 0; i < tables.Count(); ++i) {
            db::TableDef t = tables.Item(i);
            if (t.Name().toUpper() != QLatin1String("TEAM"))
                continue;
            db::FieldCollection fields = t.Fields();
            for (int f = 0; f < fields.Count(); ++f)
                if (fields.Item(f).Name().toUpper() == QLatin1String("ZU2000"))
                    return true;
        }
    } catch (const db::EngineError&) {}
    return false;
}

namespace {

// The connect texts of the second older format, in the order TryAlternativePasswords tries them:
// the entry the clock picks first, then every entry from the first to the last.
QStringList AlternativeConnects()
{
    const QStringList passwords = AlternativePasswords();
    QStringList out;
    if (passwords.isEmpty())
        return out;
    out << db::ConnectText(passwords.at(TimeOfDay().minute() % passwords.size()));
    for (const QString& p : passwords)
        out << db::ConnectText(p);
    return out;
}

// The oldest format's test on an open file: a file without a password with TEAM.ZU2000. A file
// without a password that is not a team database is refused here, as IsOldestFormatDatabase says.
bool OldestFormat(db::Database& file)
{
    if (!file.TakesPassword(QString()))
        return false; // protected: not this format
    if (IsTeamDatabase(file)) {
        file.Close();
        ui::DoEvents();
        return true;
    }
    file.Close();
    ui::MsgBox(GetLocalText(3297, "Not a valid Kestrun Database."));
    SetMainCaption(gProgramTitle + GetLocalText(2142, " - Database: No Database Open"));
    gDbOpen = false;
    gDbName.clear();
    gDbPath.clear();
    return false;
}

// The second format's test on an open file: the first alternative password it takes.
bool SecondFormat(db::Database& file, const QStringList& alternatives)
{
    for (const QString& connect : alternatives) {
        gAltConnect = connect;
        if (file.TakesPassword(connect)) {
            gDbName = DatabaseShortName();
            gDbOpen = true;
            return true;
        }
    }
    ui::MsgBox(GetLocalText(3299, "Invalid Password.  Not a Corvane database or possible database corruption."));
    gDbOpen = false;
    gDbName.clear();
    return false;
}

enum class Layout { Current, Oldest, Second, Refused };

// Opens gDbPath once and tells what it is; the password attempts of every format are tried on
// that one opening. A current file comes back open in FILE.
Layout OpenAndClassify(db::Workspace& ws, bool setPasswordFirst, db::Database& file)
{
    const QStringList alternatives = AlternativeConnects();
    QStringList connects{DatabaseConnect(), QString()};
    connects << alternatives;
    int taken = -1;
    for (;;) {
        try {
            file = ws.OpenDatabaseTrying(gDbPath, gSingleUser, false, connects, &taken);
            if (setPasswordFirst) {
                try {
                    file.NewPassword(QString(), DatabasePassword());
                } catch (const db::EngineError& e) {
                    if (e.number() == db::errCorrupt)
                        throw;
                    // already protected, or shared: the password check below tells
                }
            }
            break;
        } catch (const db::EngineError& e) {
            file = db::Database();
            if (e.number() == db::errNotValidPassword) {
                // Neither the database password, nor none, nor an older format's.
                if (!alternatives.isEmpty())
                    gAltConnect = alternatives.back();
                ui::MsgBox(GetLocalText(3299, "Invalid Password.  Not a Corvane database or possible database corruption."));
                gDbOpen = false;
                gDbName.clear();
                return Layout::Refused;
            }
            // A damaged file is offered its repair here, so that the repaired file is tried with
            // the database password before anything else.
            if (OpenError(e.number(), e.description()) != Next::Retry)
                return Layout::Refused;
        }
    }
    if (taken == 0 && DatabaseHasField(file, QStringLiteral("OPTIONS"), QStringLiteral("DBVERSION")))
        return Layout::Current;
    if (OldestFormat(file))
        return Layout::Oldest;
    if (gDbPath.isEmpty())
        return Layout::Refused;
    const bool second = SecondFormat(file, alternatives);
    file.Close();
    file = db::Database();
    return second ? Layout::Second : Layout::Refused;
}

} // namespace

bool IsOldestFormatDatabase()
{
    db::Database file;
    try {
        file = db::DBEngine().OpenDatabase(gDbPath, gSingleUser, false, QString());
    } catch (const db::EngineError&) {
        return false; // protected, in use or damaged: not this format
    }
    return OldestFormat(file);
}

bool TryAlternativePasswords()
{
    const QStringList alternatives = AlternativeConnects();
    if (alternatives.isEmpty())
        return false;
    for (;;) {
        try {
            db::Database file = db::DBEngine().OpenDatabaseTrying(gDbPath, gSingleUser, false, alternatives);
            const bool second = SecondFormat(file, alternatives);
            file.Close();
            return second;
        } catch (const db::EngineError& e) {
            if (e.number() == db::errNotValidPassword) {
                gAltConnect = alternatives.back();
                ui::MsgBox(GetLocalText(3299, "Invalid Password.  Not a Corvane database or possible database corruption."));
                gDbOpen = false;
                gDbName.clear();
                return false;
            }
            if (OpenError(e.number(), e.description()) != Next::Retry)
                return false;
        }
    }
}

bool OpenLocalDB(bool setPasswordFirst)
{
    if (gDbPath.isEmpty())
        return false;
    gDataDir = ParentFolder(gDbPath);
    gDbName = DatabaseShortName();
    gWorkspace = &db::DBEngine();
    db::Workspace& ws = *gWorkspace;

    // The same file opened again (a mode switch, the second opening after a repair): our own
    // handle would stand in the way of the new one.
    if (gDb.IsOpen() && SamePath(gDb.Name(), gDbPath))
        gDb.Close();

    // A file of the Windows engine is converted first; the converted file opens as any other.
    if (db::DetectFormat(gDbPath).format == db::FileFormat::JetFile) {
        if (!ConvertWindowsDatabase())
            return false;
        gDataDir = ParentFolder(gDbPath);
        gDbName = DatabaseShortName();
    }

    db::Database file;
    switch (OpenAndClassify(ws, setPasswordFirst, file)) {
    case Layout::Current: break;
    case Layout::Oldest:
    case Layout::Second:
        // The older layouts come only as files of the Windows engine (converted above): an engine
        // file without the current layout is refused.
        file = db::Database();
        ui::MsgBox(GetLocalText(3297, "Not a valid Kestrun Database."));
        gDbPath.clear();
        gDbOpen = false;
        return false;
    case Layout::Refused: return false;
    }
    // A converted file is opened as a current one; a current one is open already.
    if (!file.IsOpen() && RunStep([&] { file = ws.OpenDatabase(gDbPath, gSingleUser, false, DatabaseConnect()); }) == Next::Fail)
        return false;
    if (gDbPath.isEmpty()) {
        gDbOpen = false;
        return false;
    }

    // The file is completed on the connection it stays open on.
    db::Database previous = gDb;
    gDb = file;
    if (!CheckMainDatabase()) {
        gDb.Close();
        gDb = previous;
        if (gDb.impl())
            CloseCurrentDB();
        gDbOpen = false;
        gDbName.clear();
        FailureCaption();
        return false;
    }
    ui::DoEvents();

    gDb = previous;
    if (gDbOpen && !gDb.impl())
        gDbOpen = false; // nothing is left to close
    if (gDbOpen) {
        const QString keep = gDbPath;
        CloseCurrentDB();
        gDbPath = keep;
        if (gDbOpen) {
            file.Close();
            ui::Beep();
            return false;
        }
    }
    SetMainCaption(gProgramTitle + GetLocalText(3302, " - Database:") + gDbPath);
    gDb = file;
    gDbName = DatabaseShortName();
    gDbOpen = gDb.IsOpen();
    gDataDir = ParentFolder(gDbPath);
    if (gDbOpen && gRerankPendingAtOpening) {
        // A change cut short before its re-rank: the ranks are made again before any list shows.
        std::unique_ptr<ui::WaitBox> wait;
        RerankIfPending(MainWindowProgress(), [&](const QString& text) {
            if (!wait)
                wait = ui::WaitBox::open(gShell.window, text);
            wait->setText(text);
            wait->showNow();
        });
    }
    return gDbOpen;
}

} // namespace ks
