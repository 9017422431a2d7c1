#include "interchange/frmImpAthletes.h"

#include "base/LocalText.h"
#include "base/TextHelpers.h"
#include "core/ComboLoaders.h"
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"
#include "data/WorkingFolders.h"
#include "interchange/ImportOptions.h"
#include "interchange/ImportRun.h"
#include "interchange/ImportTables.h"
#include "interchange/SwimRosterFile.h"
#include "interchange/SwimmingImport.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ks {

namespace {

// Only the swimming meet program's backups are refused by their name here.
QString RosterBackupRefusal(const QString& name)
{
    if (!name.startsWith(QLatin1String("SWDV")))
        return QString();
    return GetLocalText(4866, QStringLiteral("This is a Corvane Dorvale (WIN-DV) Backup file - "))
           + GetLocalText(4867, QStringLiteral("it cannot be imported directly into KSRN."));
}

} // namespace

frmImpAthletes::frmImpAthletes(QWidget* parent) : ImportDialog(parent)
{
    setWindowTitle(QStringLiteral("Import Athlete Roster"));
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(makeFileRows(3));
    auto* options = new QGridLayout;
    outer->addLayout(options);
    chkOverlay = ImportCheckBox(this, QStringLiteral("chkOverlay"), "Overlay existing administrative information");
    chkOverlayGroups =
        ImportCheckBox(this, QStringLiteral("chkOverlayGroups"), "Overlay existing Athlete KS Group/Subgroups/School Year");
    SSChkImport[1] = ImportCheckBox(this, QStringLiteral("SSChkImport(1)"), "Add New Teams/Athletes");
    lblTeam = new QLabel(QStringLiteral("Assign Athletes to Team"), this);
    lblTeam->setObjectName(QStringLiteral("lblTeam"));
    lblTeam->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    CSCboTeam[0] = new ui::MultiColumnCombo(this, QStringLiteral("CSCboTeam(0)"));
    connect(CSCboTeam[0], &QComboBox::currentIndexChanged, this, [this] { CSCboTeam_Click(); });
    chkIncCompNO = ImportCheckBox(this, QStringLiteral("chkIncCompNO"), "Include Competitor Numbers");
    options->addWidget(chkOverlay, 0, 0, 1, 2);
    options->addWidget(chkOverlayGroups, 1, 0, 1, 2);
    options->addWidget(SSChkImport[1], 2, 0, 1, 2);
    options->addWidget(lblTeam, 3, 0);
    options->addWidget(CSCboTeam[0], 3, 1);
    options->addWidget(chkIncCompNO, 4, 0, 1, 2);
    lblTeam->hide();
    CSCboTeam[0]->hide();
    makeBottom(outer);
    connect(cmdImp[0], &QPushButton::clicked, this, [this] { cmdImp_Click(0); });
    formLoad(QStringLiteral("frmImpAthletes"));
}

void frmImpAthletes::LoadFormStrings()
{
    const std::vector<ui::CaptionItem> table = {
        {QString(), -1, ui::CaptionProperty::Caption, 4862},
        {QStringLiteral("chkIncCompNO"), -1, ui::CaptionProperty::Caption, 226},
        {QStringLiteral("chkOverlay"), -1, ui::CaptionProperty::Caption, 4875},
        {QStringLiteral("chkOverlayGroups"), -1, ui::CaptionProperty::Caption, 4876},
        {QStringLiteral("SSChkImport"), 1, ui::CaptionProperty::Caption, 225},
        {QStringLiteral("cmdImp"), 0, ui::CaptionProperty::Caption, 223},
        {QStringLiteral("cmdImp"), 1, ui::CaptionProperty::Caption, 222},
        {QStringLiteral("lblTeam"), -1, ui::CaptionProperty::Caption, 4877},
        {QStringLiteral("lbPrompt"), 0, ui::CaptionProperty::Caption, 228},
        {QStringLiteral("lbPrompt"), 1, ui::CaptionProperty::Caption, 229},
        {QStringLiteral("lbPrompt"), 2, ui::CaptionProperty::Caption, 230},
    };
    ui::ApplyCaptions(this, table);
}

void frmImpAthletes::setMode()
{
    lblTeam->setVisible(fromSWKS);
    CSCboTeam[0]->setVisible(fromSWKS);
    if (!fromSWKS)
        return;
    LoadTeamCombo(this, 0);
    if (CSCboTeam[0]->rowCount() == 2)
        CSCboTeam[0]->setListIndex(1);
    CSCboTeam_Click();
    chkIncCompNO->hide();
    SSChkImport[1]->hide();
}

void frmImpAthletes::CSCboTeam_Click()
{
    const int i = CSCboTeam[0]->listIndex();
    gCurrentTeam = i > 0 && i - 1 < int(gTeams.size()) ? gTeams[std::size_t(i - 1)].Team : 0;
}

QString frmImpAthletes::noFileText() const
{
    return GetLocalText(4872, QStringLiteral("No import file selected."));
}

bool frmImpAthletes::OpenCLFile()
{
    setMode();
    ui::FileDialogRequest request;
    request.owner = this;
    request.folder = GetFavoriteDirectory(areaImport);
    request.title = GetLocalText(4863, QStringLiteral("Import Athlete Rosters"));
    request.filter = fromSWKS ? GetLocalText(4865, QStringLiteral("Swimming KS Athlete Roster files (*.cv3,*.zip)|*.cv3;*.zip"))
                              : GetLocalText(4864, QStringLiteral("Athlete Roster files (*.tcl,*.zip)|*.tcl;*.zip"));
    ImportZipTexts zip;
    zip.mask = fromSWKS ? QStringLiteral("*.cv3") : QStringLiteral("*.tcl");
    zip.noMatch = GetLocalText(4868, QStringLiteral("No Roster files found in selected Zip file."));
    zip.pickVerb = GetLocalText(1923, QStringLiteral("import."));
    zip.note = GetLocalText(4869, QStringLiteral("Note only Corvane specific tcl files will be displayed."));
    zip.pickFilter = fromSWKS ? GetLocalText(4870, QStringLiteral("Swimming KS Roster files (*.cv3)|*.cv3"))
                              : GetLocalText(4871, QStringLiteral("Roster files (*.tcl)|*.tcl"));
    zip.accepted = {QStringLiteral("CV3"), QStringLiteral("TCL")};
    if (!pickFile(request, RosterBackupRefusal, zip))
        return false;
    const auto status = [this](const QString& text) { statusText(text); };
    const bool loaded =
        fromSWKS ? ReadSwimRosterFile(path_, lines_, extension_) : LoadTclFile(status, path_, lines_, extension_, false, false);
    if (!loaded) {
        path_.clear();
        return false;
    }
    if (!openTables())
        return false;
    if (extension_ != QLatin1String(".TCL"))
        return true;
    ShowFileInfo(*this, lines_.line(0), false);
    statusText(GetLocalText(1936, QStringLiteral(" Import File Checked - Click OK to "))
               + GetLocalText(1149, QStringLiteral("Import")));
    if (lblInfo[1]->text() == GetLocalText(3140, QStringLiteral("Team Roster")))
        return true;
    ui::MsgBox(GetLocalText(4873, QStringLiteral("Not a Team Roster file.")), ui::vbOKOnly, QString(), this);
    return false;
}

void frmImpAthletes::cmdImp_Click(int index)
{
    if (index != 0)
        return cancelClicked();
    if (fromSWKS && CSCboTeam[0]->listIndex() <= 0) {
        ui::MsgBox(GetLocalText(4874, QStringLiteral("You must select a Team.")), ui::vbOKOnly, QString(), this);
        return;
    }
    statusText(forReports ? GetLocalText(1897, QStringLiteral(" Building Report... "))
                          : GetLocalText(1898, QStringLiteral(" Importing File... ")));
    cmdImp[0]->hide();
    if (!forReports) {
        ImportRunSettings settings;
        settings.kind = ImportRunKind::Roster;
        settings.addNew = SSChkImport[1]->isChecked();
        settings.includeCompNo = chkIncCompNO->isChecked();
        settings.overlayDetails = chkOverlay->isChecked();
        settings.overlayGroups = chkOverlayGroups->isChecked();
        const bool overlay = chkOverlay->isChecked();
        const bool ok = runImport([&](ui::RunningWork* work) {
            return fromSWKS ? CV3SwimmingImport(*this, overlay, path_, lines_, work)
                            : CV3Import(*this, settings, path_, lines_, work);
        });
        if (!ok)
            ShowProgramError(GetLocalText(1899, QStringLiteral("Not all records were imported.")));
    }
    cmdImp[1]->setText(GetLocalText(452, QStringLiteral("Close")));
    gTeamCount = GetTeamArray();
}

} // namespace ks
