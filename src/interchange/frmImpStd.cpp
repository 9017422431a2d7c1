/*
 * Opens a standards transfer file, loose or from a zip, and stores its sets under a name the user
 * may change. OpenFile tests the name first and the contents after loading, then proposes the set
 * name read from the lines. Import takes the typed name and stores the sets while the shared
 * recordset gRsStandard is closed. That recordset belongs to the standard in use, so each way out
 * of Import reopens it if one is current.
 */
#include "interchange/frmImpStd.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "data/StandardsAccess.h"
#include "data/WorkingFolders.h"
#include "interchange/RecordLayouts.h"
#include "platform/ui/Host.h"
#include "platform/ui/Panel3D.h"

#include <QFileInfo>
#include <QLineEdit>

namespace ks {

frmImpStd::frmImpStd(QWidget* parent) : TransferImportDialog(parent, QStringLiteral("txtStdName"), "Standard")
{
    setWindowTitle(QStringLiteral("Import Standards"));
    txtStdName = nameBox_;
    formLoad(QStringLiteral("frmImpStd"));
    setWindowTitle(GetLocalText(6279, QStringLiteral("Import Standards")));
}

void frmImpStd::LoadFormStrings()
{
    std::vector<ui::CaptionItem> table = sharedCaptions(1759);
    // The empty name and the -1 address no control; text 6273 is also the file picker's title.
    table.push_back({QString(), -1, ui::CaptionProperty::Caption, 6273});
    ui::ApplyCaptions(this, table);
}

bool frmImpStd::OpenFile()
{
    ui::FileDialogRequest request;
    request.owner = this;
    request.folder = ImportStartFolder();
    request.title = GetLocalText(6273, QStringLiteral("Import Standards"));
    request.filter = GetLocalText(10155, QStringLiteral("Standard files (*.tcl,*.zip)|*.tcl;*.zip"));
    ImportZipTexts zip;
    zip.mask = QStringLiteral("*.tcl");
    zip.noMatch = GetLocalText(1920, QStringLiteral("No import files found in the selected Zip file."));
    zip.pickVerb = GetLocalText(1923, QStringLiteral("import."));
    zip.pickFilter = GetLocalText(10159, QStringLiteral("Standard files (*.tcl)|*.tcl"));
    zip.accepted = {QStringLiteral("TCL")};

    const ui::FileDialogResult chosen = ui::host().openFile(request);
    if (!chosen || chosen.path.isEmpty())
        return false;
    QString name = QFileInfo(chosen.path).fileName().toUpper();
    if (!name.endsWith(QLatin1String("TCL")) && !name.endsWith(QLatin1String("ZIP"))) {
        ui::MsgBox(GetLocalText(1959, QStringLiteral("Not a valid filename")) + chosen.path, ui::vbOKOnly, QString(), this);
        return false;
    }
    path_ = chosen.path;
    if (name.endsWith(QLatin1String("ZIP"))) {
        // The zip is judged by its own name before anything is unpacked.
        const QString refusal = StandardsZipRefusal(name);
        if (!refusal.isEmpty()) {
            ui::MsgBox(refusal, ui::vbOKOnly, QString(), this);
            return false;
        }
        // path_ becomes the unpacked file while name still holds the zip's, so the hyphen test
        // below applies to the name of the file the user picked.
        path_ = ImportZip(this, chosen.path, unpack_, zip);
        if (path_.isEmpty())
            return false;
    }
    // The set's name is never the file name's: only a name of the form "Standards-..." is taken.
    if (const qsizetype dot = name.lastIndexOf(QLatin1Char('.')); dot >= 0)
        name.truncate(dot);
    lblFileName->setText(path_);
    // "Standards-State.zip" has become "STANDARDS-STATE" and passes; "State.tcl" has become
    // "STATE" and is refused. Only the presence of a hyphen is tested, not the text before it.
    if (!name.contains(QLatin1Char('-'))) {
        ui::MsgBox(GetLocalText(6274, QStringLiteral("Incorrect Standards File Name.")), ui::vbOKOnly, QString(), this);
        return false;
    }
    if (!load(path_))
        return false;
    const StandardsFileValues values = ReadStandardsFileValues(lines_);
    if (ColumnsText(lines_.line(0), 3, 4).trimmed() != QLatin1String("11") || values.firstLine == 0) {
        ui::MsgBox(GetLocalText(10153, QStringLiteral("The selected file does not contain Standards.")), ui::vbOKOnly, QString(),
                   this);
        return false;
    }
    // The name from the file is kept beside the box, so that Import can tell whether the user has
    // typed another.
    setName_ = values.setName;
    txtStdName->setText(setName_);
    setHelp(6280, "You can change the Standard Name or Description  before importing.  The name is what", 6281,
            " KSRN will use for this Standard.");
    return true;
}

bool frmImpStd::Import()
{
    // The set in use is closed while its table may change, and opened again afterwards.
    gRsStandard.Close();
    // The destructor runs on each return below, a declined name included, so no exit can forget
    // the reopening. The object has to be declared after the Close and before the first return.
    struct Reopen {
        ~Reopen()
        {
            // With no current standard there is nothing to reopen. Failures must not get out of
            // here, because an exception leaving a destructor ends the program.
            if (!gCurrentStandard.isEmpty())
                IgnoreFailure([] { OpenStandards(); }); // OpenStandards reports its own failures
        }
    } reopen;
    if (!takeTypedName(setName_, 6275, "You have changed the Standard name from "))
        return false;
    TransferImportResult result;
    const bool ran = RunHandledStep([&] { result = ImportStandardSets(lines_, setName_, *this); },
                                    ReportFailureOnceAs(QStringLiteral("frmImpStd.cmdImport_Click")));
    SSPImp->hide();
    if (!ran)
        return true;
    // A refusal returns false with the focus in the name box, so that another name can be tried;
    // the recordset is reopened in the meantime.
    if (!result.refusal.isEmpty()) {
        ui::MsgBox(result.refusal, ui::vbOKOnly, QString(), this);
        txtStdName->setFocus();
        return false;
    }
    // Neither refused nor imported, so there is no count to announce.
    if (!result.imported)
        return true;
    ui::MsgBox(GetLocalText(1985, QStringLiteral("A Total of ")) + QString::number(result.count)
                   + GetLocalText(6278, QStringLiteral(" Standards were imported.")),
               ui::vbOKOnly, QString(), this);
    return true;
}

} // namespace ks
