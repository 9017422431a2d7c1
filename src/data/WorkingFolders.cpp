#include "data/WorkingFolders.h"

#include "base/LocalText.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/EngineError.h"
#include "platform/db/Types.h"
#include "platform/sys/SystemInfo.h"
#include "platform/ui/Host.h"

#include <QDir>
#include <QFileInfo>

namespace ks {

QString DataFolderPath()
{
    return QDir::homePath() + QStringLiteral("/KSRN3Data");
}

namespace {

bool Exists(const QString& path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

// A drive given as a letter stands for "<letter>:" (the old removable drives).
QString DriveFolder(const QString& drive)
{
    return drive.size() == 1 ? drive + QLatin1Char(':') : drive;
}

std::function<bool(const QString&)>& WriteTestProbe()
{
    static std::function<bool(const QString&)> probe;
    return probe;
}

} // namespace

int WriteTest(const QString& drive)
{
    const QString folder = DriveFolder(drive);
    return (WriteTestProbe() ? WriteTestProbe()(folder) : sys::DiskReady(folder)) ? -1 : 0;
}

void SetWriteTestProbe(std::function<bool(const QString&)> probe)
{
    WriteTestProbe() = std::move(probe);
}

bool CheckDiskInDrive(const QString& drive)
{
    for (;;) {
        if (WriteTest(drive) != 0)
            return true;
        const QString upper = drive.toUpper();
        const int answer = ui::MsgBox(GetLocalText(3354, "There is not a disk in drive ") + upper + QStringLiteral("\r")
                                          + GetLocalText(3355, "If you wish to continue you must put a disk in ") + upper
                                          + GetLocalText(3356, ". and then press 'Y'.") + QStringLiteral("\r")
                                          + GetLocalText(3357, "Do you wish to continue?"),
                                      ui::vbYesNo);
        if (answer != ui::vbYes)
            return false;
    }
}

QString GetFavoriteDirectory(int area)
{
    static const char* const kFields[5] = {"ImportDir", "ExportDir", "BackupDir", "ReportDir", "LastDir"};
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("Select * From Options"), db::dbOpenSnapshot);
    QString path;
    if (!rs.Eof()) {
        if (area >= 0 && area <= 4)
            path = rs.Value(QString::fromLatin1(kFields[area])).nzString();
        if (!Exists(path))
            path = rs.Value(QStringLiteral("DefaultDir")).nzString();
        if (!Exists(path))
            path = rs.Value(QStringLiteral("LastDir")).nzString();
        if (!Exists(path))
            path.clear();
    }
    rs.Close();
    const QChar first = path.isEmpty() ? QChar() : path.at(0).toUpper();
    if ((first == QLatin1Char('A') || first == QLatin1Char('B')) && path.size() > 1 && path.at(1) == QLatin1Char(':')
        && !CheckDiskInDrive(QString(first)))
        return QString();
    return Exists(path) ? path : QString();
}

QString ImportStartFolder()
{
    const QString folder = GetFavoriteDirectory(areaImport);
    return folder.isEmpty() ? GetFavoriteDirectory(areaLastExport) : folder;
}

void SaveLastDirectory(const QString& folder)
{
    try {
        db::Recordset rs = gDb.OpenRecordset(QStringLiteral("OPTIONS"), db::dbOpenTable);
        if (rs.Eof())
            throw db::EngineError(db::errNoCurrentRecord, QStringLiteral("No current record."));
        rs.Edit();
        try {
            rs.SetValue(QStringLiteral("LastDir"), folder);
            rs.Update();
        } catch (...) {
            rs.CancelUpdate();
            throw;
        }
        rs.Close();
    } catch (const db::EngineError& e) {
        ui::MsgBox(GetLocalText(6379, "Problem saving your last used export directory ") + e.description());
    }
}

} // namespace ks
