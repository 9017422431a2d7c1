#include "data/SystemDatabase.h"

#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "data/CreateDatabase.h"
#include "data/CreateTable.h"
#include "data/DatabaseGlobals.h"
#include "data/ListFile.h"
#include "data/SchemaBuilding.h"
#include "platform/db/EngineError.h"
#include "platform/db/Transaction.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Host.h"

#include <QFile>
#include <QFileInfo>
#include <functional>
#include <optional>

namespace ks {

namespace {

// Any failing step of the opening shows the failure's description alone and the opening goes on.
void Tolerant(const std::function<void()>& step)
{
    RunHandledStep(step, [] {
        ui::MsgBox(CurrentError().description);
        return int(errContinue);
    });
}

bool TableIsEmpty(const QString& table)
{
    bool empty = true; // a table that cannot be counted is reloaded
    Tolerant([&] {
        db::Recordset rs = gSysDb.OpenRecordset(table, db::dbOpenTable);
        empty = rs.Eof() && rs.Bof();
        rs.Close();
    });
    return empty;
}

void CloseSystemDatabase()
{
    gSysDb.Close();
    gSysDb = db::Database();
}

QString ListPath(const char* name)
{
    return sys::ProgramFile(QString::fromLatin1(name));
}

} // namespace

bool OpenSystemDatabase()
{
    ui::DoEvents();
    const QString path = sys::ProgramFile(QString::fromLatin1(kSystemDatabaseFile));
    // A read-only copy (from a CD or an archive) is made writable first.
    if (QFileInfo::exists(path))
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);

    Tolerant([&] {
        gSysDb.Close();
        if (QFileInfo::exists(path)) {
            gSysDb = db::DBEngine().OpenDatabase(path, false, false);
        } else {
            gWorkspace = &db::DBEngine();
            gSysDb = gWorkspace->CreateDatabase(path, QString::fromLatin1(kNewDatabaseLocale), kNewDatabaseFormat);
        }
    });

    // The tables and their first rows in one transaction: one write for the disk to confirm in
    // place of one a row. What is stored before a failure that closes the file is taken back.
    std::optional<db::Transaction> build;
    Tolerant([&] {
        if (gSysDb.IsOpen())
            build.emplace(gSysDb);
    });
    const auto keep = [&] {
        if (build && build->open())
            Tolerant([&] { build->commit(); });
    };

    struct SysTable {
        const char* name;
        std::function<bool()> create;
    };
    const SysTable tables[] = {{"COUNTRY", CreateSysCountryTable},
                               {"STATES", CreateSysStateTable},
                               {"SETTINGS", CreateSysSettingsTable},
                               {"REMINDERS", CreateSysReminderTable}};
    for (const SysTable& t : tables) {
        bool exists = false;
        Tolerant([&] { exists = SystemTableExists(QString::fromLatin1(t.name)); });
        if (!exists) {
            if (!t.create()) {
                CloseSystemDatabase();
                return false;
            }
        } else if (qstrcmp(t.name, "SETTINGS") == 0) {
            // Older files keep the path in 80 characters: a longer one was never remembered.
            Tolerant([] {
                db::Recordset rs = gSysDb.OpenRecordset(QStringLiteral("Settings"), db::dbOpenTable);
                const bool narrow = rs.Fields(QStringLiteral("FullName")).Type() != db::dbMemo;
                rs.Close();
                if (narrow)
                    gSysDb.Execute(QStringLiteral("alter table [Settings] alter column [FullName] Memo"));
            });
        } else if (qstrcmp(t.name, "REMINDERS") == 0) {
            Tolerant([] { AddField(2, QStringLiteral("Reminders"), db::dbBoolean, QStringLiteral("DisableNetworkLogin"), 0); });
        }
    }

    if (TableIsEmpty(QStringLiteral("Country")) && !LoadCountries()) {
        ui::MsgBox(GetLocalText(3134, "Error loading Countries."), ui::vbOKOnly);
        CloseSystemDatabase();
        return false;
    }
    if (TableIsEmpty(QStringLiteral("States")) && !LoadStates()) {
        keep();
        ui::MsgBox(GetLocalText(3135, "Error loading States."), ui::vbOKOnly);
    }
    keep();
    return true;
}

bool LoadCountries()
{
    const QString path = ListPath("Country.txt");
    if (!QFileInfo(path).isFile()) {
        ui::MsgBox(GetLocalText(3111, "Required Country.txt file not found."), ui::vbOKOnly);
        return false;
    }
    const std::optional<QStringList> items = ReadListFile(path);
    if (!items)
        return false;
    db::Recordset rs;
    try {
        rs = gSysDb.OpenRecordset(QStringLiteral("Country"), db::dbOpenTable);
    } catch (const db::EngineError&) {
        return false;
    }
    // A bad pair costs only its own row: an empty, long or repeated code, or an empty name, is
    // not stored; a name too long to set leaves the row with its code alone.
    for (qsizetype i = 0; i + 1 < items->size(); i += 2) {
        try {
            rs.AddNew();
            rs.SetValue(QStringLiteral("Code"), items->at(i));
            try {
                rs.SetValue(QStringLiteral("Name"), items->at(i + 1));
            } catch (const db::EngineError&) {}
            rs.Update();
        } catch (const db::EngineError&) {
            if (rs.EditMode() != db::dbEditNone)
                rs.CancelUpdate();
        }
    }
    rs.Close();
    return true;
}

bool LoadStates()
{
    const QString path = ListPath("States.txt");
    if (!QFileInfo(path).isFile()) {
        ui::MsgBox(GetLocalText(3112, "Required States.txt file not found."), ui::vbOKOnly);
        return false;
    }
    try {
        gSysDb.Execute(QStringLiteral("DELETE * FROM States"), db::dbFailOnError);
        const std::optional<QStringList> items = ReadListFile(path);
        if (!items)
            return false;
        db::Recordset rs = gSysDb.OpenRecordset(QStringLiteral("States"), db::dbOpenTable);
        for (qsizetype i = 0; i + 1 < items->size(); i += 2) {
            try {
                rs.AddNew();
                rs.SetValue(QStringLiteral("Code"), items->at(i));
                rs.SetValue(QStringLiteral("Name"), items->at(i + 1));
                rs.Update();
            } catch (...) {
                rs.Close();
                throw;
            }
        }
        rs.Close();
    } catch (const db::EngineError&) {
        return false; // the rows stored before the failure stay
    }
    return true;
}

bool SwitchStateFile(int country)
{
    static const char* const sources[] = {"STATEUS.TXT", "STATECAN.TXT", "STATEAUS.TXT", "STATEUK.TXT"};
    if (country < 0 || country > 3)
        return false;
    const QString source = ListPath(sources[country]);
    const QString target = ListPath("STATES.TXT");
    const QString backup = ListPath("STATES.BAK");
    if (!QFileInfo(source).isFile()) {
        ui::MsgBox(GetLocalText(3113, "The requested State file can't be found: ") + source, ui::vbOKOnly);
        return false;
    }
    // A file step that fails (a folder without write access) is reported and ends the switch.
    auto fileStep = [](bool ok) {
        if (!ok)
            ui::MsgBox(GetLocalText(3114, "Failed to create new State file. Reloading previous one."), ui::vbOKOnly);
        return ok;
    };
    if (QFileInfo::exists(target)) {
        QFile::remove(backup);
        if (!fileStep(QFile::copy(target, backup)))
            return false;
    }
    QFile::remove(target);
    if (!QFile::copy(source, target)) {
        fileStep(false);
        if (QFileInfo::exists(backup))
            QFile::copy(backup, target);
        LoadStates();
        return false;
    }
    if (LoadStates())
        return true;
    ui::MsgBox(GetLocalText(3114, "Failed to create new State file. Reloading previous one."), ui::vbOKOnly);
    QFile::remove(target);
    if (QFileInfo::exists(backup) && QFile::copy(backup, target) && LoadStates())
        return false;
    ui::MsgBox(GetLocalText(3115, "State file failed to load again.  Call customer support."), ui::vbOKOnly);
    return false;
}

} // namespace ks
