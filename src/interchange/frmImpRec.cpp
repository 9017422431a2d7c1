/*
 * Imports one record file in two steps: OpenFile proposes a name and venue, and Import stores the
 * loaded lines under the name and venue as the user left them. The file's name gives the first
 * proposal, and a venue in the header then overrides it and locks the choice. The file lines, the
 * name box and the frame come from the base dialog. Both steps answer with a bool, and false from
 * Import keeps the dialog open for another try.
 */
#include "interchange/frmImpRec.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "data/WorkingFolders.h"
#include "interchange/RecordLayouts.h"
#include "platform/ui/Host.h"
#include "platform/ui/Panel3D.h"

#include <QAction>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ks {

frmImpRec::frmImpRec(QWidget* parent) : TransferImportDialog(parent, QStringLiteral("txtRecName"), "Record")
{
    setWindowTitle(QStringLiteral("Import Records"));
    // This is a second pointer to the base's name box, not another widget.
    txtRecName = nameBox_;
    SSFInOut = new QGroupBox(Frame2);
    SSFInOut->setObjectName(QStringLiteral("SSFInOut"));
    auto* venues = new QHBoxLayout(SSFInOut);
    static const char* const kVenues[] = {"", "Outdoors", "Indoors"};
    // The indexes start at 1, so optInOut[0] stays null and the first text in kVenues is a filler.
    for (int i = 1; i <= 2; ++i) {
        optInOut[i] = new QRadioButton(QString::fromLatin1(kVenues[i]), SSFInOut);
        optInOut[i]->setObjectName(ui::ArrayName(QStringLiteral("optInOut"), i));
        venues->addWidget(optInOut[i]);
    }
    // Preset so that a venue is chosen even when neither the file's name nor its header gives one.
    optInOut[1]->setChecked(true);
    frameGrid_->addWidget(SSFInOut, 2, 1);
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    mnuExit = menuBar->addAction(QStringLiteral("E&xit"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    connect(mnuExit, &QAction::triggered, this, [this] { mnuExit_Click(); });
    mnuHelp = menuBar->addAction(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    outer_->setMenuBar(menuBar);
    formLoad(QStringLiteral("frmImpRec"));
    setWindowTitle(GetLocalText(1977, QStringLiteral("Import Records")));
}

void frmImpRec::LoadFormStrings()
{
    std::vector<ui::CaptionItem> table = sharedCaptions(433);
    table.push_back(ui::CaptionOf("optInOut", 1, 260));
    table.push_back(ui::CaptionOf("optInOut", 2, 261));
    ui::ApplyCaptions(this, table);
    // The menu actions are not in the caption table and are set one by one, keeping their present
    // text as the fallback. Both are used without a null test, so they must exist before this
    // runs.
    mnuExit->setText(GetLocalText(44, mnuExit->text()));
    mnuHelp->setText(GetLocalText(95, mnuHelp->text()));
}

QString frmImpRec::venue() const
{
    return optInOut[2]->isChecked() ? QStringLiteral("I") : QStringLiteral("O");
}

void frmImpRec::mnuExit_Click()
{
    reject();
}

bool frmImpRec::OpenFile()
{
    ui::FileDialogRequest request;
    request.owner = this;
    request.folder = ImportStartFolder();
    request.title = GetLocalText(1977, QStringLiteral("Import Records"));
    request.filter = GetLocalText(1978, QStringLiteral("Records files (*.tcl)|*.tcl"));
    const ui::FileDialogResult chosen = ui::host().openFile(request);
    if (!chosen || chosen.path.isEmpty())
        return false;
    path_ = chosen.path;
    // Capitals let the tests below ignore case, and they are also why the proposed name appears in
    // capitals.
    QString name = QFileInfo(path_).fileName().toUpper();
    if (!name.endsWith(QLatin1String("TCL"))) {
        ui::MsgBox(GetLocalText(1959, QStringLiteral("Not a valid filename")) + path_, ui::vbOKOnly, QString(), this);
        return false;
    }
    if (const qsizetype dot = name.lastIndexOf(QLatin1Char('.')); dot >= 0)
        name.truncate(dot);
    lblFileName->setText(path_);
    // The export names its files "<name>-In_REC" or "<name>-Out_REC".
    if (name.endsWith(QLatin1String("_REC"))) {
        // "State-Out_REC.tcl" is "STATE-OUT_REC" by now: taking off 4 leaves "STATE-OUT", and 4
        // more leaves "STATE" with Outdoors checked. If neither venue ending follows, only "_REC"
        // goes and the venue stays as it was.
        name.chop(4);
        if (name.endsWith(QLatin1String("-IN"))) {
            name.chop(3);
            optInOut[2]->setChecked(true);
        } else if (name.endsWith(QLatin1String("-OUT"))) {
            name.chop(4);
            optInOut[1]->setChecked(true);
        }
    }
    txtRecName->setText(name);
    // Kept beside the box so that Import can tell whether the user has typed another name.
    name_ = name;
    if (!load(path_))
        return false;
    // This test works on lines_, so it has to follow load.
    const QString refusal = RecordsFileRefusal(lines_);
    if (!refusal.isEmpty()) {
        ui::MsgBox(refusal, ui::vbOKOnly, QString(), this);
        return false;
    }
    // A venue in the header is the file's own and cannot be changed.
    const QString headerVenue = FieldText(lines_.line(0), Col(layout::A1, "Venue"));
    // The header is looked at after the file's name, so it wins when the two disagree. With "I",
    // button 2 is checked and button 1 disabled; other text does the reverse, and an empty venue
    // leaves both buttons free.
    if (!headerVenue.isEmpty()) {
        const bool indoors = headerVenue == QLatin1String("I");
        optInOut[indoors ? 2 : 1]->setChecked(true);
        optInOut[indoors ? 1 : 2]->setEnabled(false);
    }
    setHelp(1987, "You can change the Record Name or Description  before importing.  The name is what", 1988,
            " KSRN will use for this record.");
    return true;
}

bool frmImpRec::Import()
{
    // This has to come before the import, which stores under name_. On false nothing has been
    // written yet.
    if (!takeTypedName(name_, 1979, "You have changed the Record name from "))
        return false;
    TransferImportResult result;
    const bool ran = RunHandledStep([&] { result = ImportRecordFile(lines_, name_, venue(), *this); },
                                    ReportFailureOnceAs(QStringLiteral("frmImpRec.cmdImport_Click")));
    // Hidden before the outcome is looked at, so the panel is gone whether the import ran, failed
    // or was refused.
    SSPImp->hide();
    // The handler has already reported the failure. This returns true, unlike a refusal, which
    // returns false so that the name can be changed.
    if (!ran)
        return true;
    if (!result.refusal.isEmpty()) {
        ui::MsgBox(result.refusal, ui::vbOKOnly, QString(), this);
        txtRecName->setFocus();
        return false;
    }
    // After a No to the replace question the dialog stays open; nothing has changed.
    if (!result.imported)
        return false;
    ui::MsgBox(GetLocalText(1985, QStringLiteral("A Total of ")) + QString::number(result.count)
                   + GetLocalText(1986, QStringLiteral(" Records were imported.")),
               ui::vbOKOnly, QString(), this);
    return true;
}

} // namespace ks
