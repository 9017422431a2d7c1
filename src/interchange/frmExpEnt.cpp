/*
 * Lets a person pick a meet, a folder and two options, then writes the meet's entries to a text
 * file and packs it into an archive. The first show runs the checks and fills the meet list;
 * without entries the dialog closes itself again. Combo rows and gMeetIds are parallel, so row n
 * stands for gMeetIds[n], and the list must be filled before a meet is preselected or exported.
 * The meet's export date is written last, after the archive has its name.
 */
#include "interchange/frmExpEnt.h"

#include "base/Clock.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "core/ExportDialogParts.h"
#include "core/ExportFiles.h"
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/WorkingFolders.h"
#include "interchange/EntriesExport.h"
#include "interchange/ExportArchive.h"
#include "interchange/ExportLookups.h"
#include "interchange/InterchangeWriter.h"
#include "platform/db/Database.h"
#include "platform/db/Types.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/FolderChooser.h"
#include "platform/ui/Host.h"
#include "platform/ui/WindowKit.h"
#include "reportkit/ReportText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace ks {

namespace {

bool AnyEntry()
{
    // COUNT(*) without grouping returns one row even for an empty table, so the value can be read
    // without testing for the end first.
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM ENTRY"), db::dbOpenSnapshot);
    const bool any = rs.Value(0).nzLong() > 0;
    rs.Close();
    return any;
}

} // namespace

frmExpEnt::frmExpEnt(QWidget* parent) : ui::Dialog(parent)
{
    setWindowTitle(QStringLiteral("Export Entries"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    lblDir_ = new QLabel(QStringLiteral("Export to Directory:"), this);
    Dir1 = new ui::FolderChooser(this, QStringLiteral("Dir1"));
    outer->addWidget(lblDir_);
    outer->addWidget(Dir1);

    SSFrameResult = new QGroupBox(QStringLiteral("Entry Export Restrictions"), this);
    SSFrameResult->setObjectName(QStringLiteral("SSFrameResult"));
    auto* frame = new QGridLayout(SSFrameResult);
    lblMeet_ = new QLabel(QStringLiteral("Meet:"), SSFrameResult);
    cboMeets = new QComboBox(SSFrameResult);
    cboMeets->setObjectName(QStringLiteral("cboMeets"));
    cboMeets->setMinimumWidth(320);
    chkRelays = new QCheckBox(QStringLiteral("Export Relays"), SSFrameResult);
    chkRelays->setObjectName(QStringLiteral("chkRelays"));
    chkRelays->setChecked(true);
    chkNoTime = new QCheckBox(QStringLiteral("Do not include Entry Times"), SSFrameResult);
    chkNoTime->setObjectName(QStringLiteral("chkNoTime"));
    frame->addWidget(lblMeet_, 0, 0);
    frame->addWidget(cboMeets, 0, 1);
    frame->addWidget(chkRelays, 1, 1);
    frame->addWidget(chkNoTime, 2, 1);
    outer->addWidget(SSFrameResult);

    const ExportDialogFoot foot = AddExportDialogFoot(this, outer, [this] { OKButton_Click(); });
    SSPExp = foot.SSPExp;
    OKButton = foot.OKButton;
    CancelButton = foot.CancelButton;
    formLoad(QStringLiteral("frmExpEnt"));
}

void frmExpEnt::LoadFormStrings()
{
    setWindowTitle(GetLocalText(9, "Export Entries"));
    lblDir_->setText(GetLocalText(437, "Export to Directory:"));
    SSFrameResult->setTitle(GetLocalText(641, "Entry Export Restrictions"));
    lblMeet_->setText(GetLocalText(271, "Meet:"));
    chkRelays->setText(GetLocalText(642, "Export Relays"));
    chkNoTime->setText(GetLocalText(6206, "Do not include Entry Times"));
    OKButton->setText(GetLocalText(223, "OK"));
    CancelButton->setText(GetLocalText(222, "Cancel"));
}

void frmExpEnt::showEvent(QShowEvent* event)
{
    ui::Dialog::showEvent(event);
    // A dialog can be shown more than once, but the checks and the filling of the list belong to
    // the first show. done() also reads this flag.
    if (activated_)
        return;
    activated_ = true;
    // The zero timer puts the rejection off until the event loop runs again, so the dialog is not
    // closed from inside its own show event.
    if (!Form_Activate())
        QTimer::singleShot(0, this, [this] { reject(); });
}

bool frmExpEnt::Form_Activate()
{
    if (!AnyEntry()) {
        ui::MsgBox(GetLocalText(1806, "No entries available."), ui::vbOKOnly, QString(), this);
        return false;
    }
    if (!GetMeetsWithEntries()) {
        ui::MsgBox(GetLocalText(1807, "No Meets with Entries are available."), ui::vbOKOnly, QString(), this);
        return false;
    }
    Dir1->setFolder(ExportStartFolder());
    OpenAthleteTables();
    // GetMeetsWithEntries has filled gMeetIds by now. With ids {12, 7, 0} and gCurrentMeet 7, row
    // 1 is selected; with no current meet, or one without entries, row 0 stays, the meet with the
    // latest start.
    for (int i = 0; gCurrentMeet > 0 && i < cboMeets->count(); ++i)
        if (gMeetIds[size_t(i)] == gCurrentMeet)
            cboMeets->setCurrentIndex(i);
    return true;
}

bool frmExpEnt::GetMeetsWithEntries()
{
    // The inner join leaves out entries whose meet no longer exists, and DISTINCT reduces a meet's
    // many entries to one row.
    db::Recordset rs =
        gDb.OpenRecordset(QStringLiteral("SELECT DISTINCT MEET.MNAME, MEET.START, MEET.MEET FROM ENTRY INNER JOIN MEET ON "
                                         "ENTRY.MEET = MEET.MEET ORDER BY MEET.START DESC"),
                          db::dbOpenSnapshot);
    if (rs.Eof())
        return false;
    cboMeets->clear();
    gMeetIds.clear();
    for (; !rs.Eof(); rs.MoveNext()) {
        // The id and the combo item are added in the same pass, which keeps row and index equal.
        // Sorting or filtering the combo alone would export the wrong meet.
        gMeetIds.push_back(qint32(rs.Value(QStringLiteral("MEET")).nzLong()));
        const QDate start = rs.Value(QStringLiteral("START")).toDate();
        cboMeets->addItem(rs.Value(QStringLiteral("MNAME")).nzString().left(29) + QLatin1Char(' ')
                          + QLocale().toString(start, QStringLiteral("dd-MMM-yy")));
    }
    gMeetIds.push_back(0); // the empty entry after the last meet
    rs.Close();
    cboMeets->setCurrentIndex(0);
    return true;
}

void frmExpEnt::OKButton_Click()
{
    // The bar is hidden after the step, so the early returns in ExportEntries need not do it
    // themselves. Nothing here closes the dialog, so another meet can follow.
    RunHandledStep([this] { ExportEntries(); }, ReportFailureOnceAs(QStringLiteral("frmExpEnt.ExportEntries")));
    SSPExp->hide();
}

void frmExpEnt::ExportEntries()
{
    // An empty combo gives -1; the test for it must come before the cast to size_t, which would
    // turn it into a huge index.
    const int row = cboMeets->currentIndex();
    if (row < 0 || size_t(row) >= gMeetIds.size())
        return;
    if (!ExportFolderReady(this, *Dir1))
        return;
    const qint32 meet = gMeetIds[size_t(row)];
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT MNAME, START FROM MEET WHERE MEET=?"), db::dbOpenSnapshot, 0,
                                         db::Params{db::Variant(meet)});
    // The text file is written in the program folder under a name made from the meet's name and
    // start date. The folder the person picked is handed over separately, for the archive.
    const QString path = sys::ProgramFolder() + QLatin1Char('/')
                         + gBaseName(rs.Value(QStringLiteral("MNAME")).nzString(), rs.Value(QStringLiteral("START")).toDate())
                         + QStringLiteral("-Entries.tcl");
    rs.Close();
    EntriesExportOptions options;
    options.relays = chkRelays->isChecked();
    options.noTimes = chkNoTime->isChecked();
    const QString zipName =
        WriteAndZipExport(this, SSPExp, path, Dir1->folder(), [&](InterchangeWriter& writer, const auto& progress) {
            const EntriesExportResult written = WriteEntriesFile(meet, options, writer, progress);
            // The callback's return value is the archive's base name, so a failed write is
            // reported by an exception instead.
            if (!written.written)
                throw std::runtime_error(writer.errorString().toStdString());
            // The first team's code is known only once the file has been written, which is why the
            // callback supplies the name. A safe code of "ABC" gives "ABC-Entries".
            return MakeSafeFileName(written.firstTeamCode) + QStringLiteral("-Entries");
        });
    // An empty name means no archive was made: the meet keeps its earlier export date and no
    // success message appears.
    if (zipName.isEmpty())
        return;
    // Stamped only once the archive is in place.
    gDb.Execute(QStringLiteral("UPDATE MEET SET ExportEntriesDate=? WHERE MEET=?"), db::dbFailOnError,
                db::Params{db::Variant(Today()), db::Variant(meet)});
    ui::MsgBox(GetLocalText(1809, "Entries exported to ") + zipName, ui::vbOKOnly, QString(), this);
}

void frmExpEnt::done(int result)
{
    // This runs on cancel as well as on acceptance, so the folder is remembered even if nothing
    // was exported. Before the first show the chooser has not been given its start folder, and an
    // empty folder is not saved.
    if (activated_ && !Dir1->folder().isEmpty())
        SaveLastDirectory(Dir1->folder());
    ui::Dialog::done(result);
}

void ShowExportEntries(QWidget* owner)
{
    frmExpEnt form(owner);
    ui::ShowModal(form);
}

} // namespace ks
