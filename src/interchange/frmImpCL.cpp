#include "interchange/frmImpCL.h"

#include "base/LocalText.h"
#include "base/TextHelpers.h"
#include "core/LookupArrays.h"
#include "data/WorkingFolders.h"
#include "interchange/ImportOptions.h"
#include "interchange/ImportRun.h"
#include "interchange/ImportTables.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/Host.h"
#include "platform/ui/StatusPanels.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ks {

namespace {

QRadioButton* ImpOption(QWidget* parent, const QString& name, int index, const char* text)
{
    auto* o = new QRadioButton(QString::fromLatin1(text), parent);
    o->setObjectName(ui::ArrayName(name, index));
    return o;
}

// The message of a zip named like a backup, or an empty text.
QString ResultsBackupRefusal(const QString& name)
{
    const QString cannot = GetLocalText(1933, QStringLiteral(" and cannot be used to import Meet Results."));
    if (name.startsWith(QLatin1String("SWDVBK")))
        return GetLocalText(1927, QStringLiteral("The file you selected is a Corvane Dorvale for Windows (WIN-DV) Backup file."))
               + QLatin1Char('\r')
               + GetLocalText(
                   1928,
                   QStringLiteral("1. If you have WIN-DV, Restore this backup and then export meet results for your club to "))
               + GetLocalText(1929, QStringLiteral("import into KSRN. ")) + QStringLiteral("\r\r")
               + GetLocalText(1930, QStringLiteral("2. Contact the meet host and ask them to "))
               + GetLocalText(1931, QStringLiteral("provide you with the Meet Results Export instead of a Database Backup."));
    if (name.startsWith(QLatin1String("KSRNBK")))
        return GetLocalText(1932, QStringLiteral("The file you selected is a Corvane Kestrun Backup file")) + cannot;
    if (name.startsWith(QLatin1String("CVBACKUP")))
        return GetLocalText(1934, QStringLiteral("The file you selected is a Corvane WIN-KS or DOS-DV Backup file")) + cannot;
    return QString();
}

} // namespace

frmImpCL::frmImpCL(QWidget* parent) : ImportDialog(parent)
{
    setWindowTitle(QStringLiteral("Import Results"));
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(makeFileRows(5));
    auto* middle = new QHBoxLayout;
    outer->addLayout(middle);
    makeOptions(middle);
    makeCounts(middle);
    makeBottom(outer);
    connect(cmdImp[0], &QPushButton::clicked, this, [this] { cmdImp_Click(0); });
    formLoad(QStringLiteral("frmImpCL"));
}

void frmImpCL::makeOptions(QLayout* layout)
{
    SSFImp = new QGroupBox(QStringLiteral("Import Criteria"), this);
    SSFImp->setObjectName(QStringLiteral("SSFImp"));
    auto* grid = new QGridLayout(SSFImp);
    const QString chk = QStringLiteral("SSChkImport");
    SSChkImport[0] = ImportCheckBox(SSFImp, ui::ArrayName(chk, 0), "Overlay duplicate results");
    SSChkImport[1] = ImportCheckBox(SSFImp, ui::ArrayName(chk, 1), "Add New Teams/Athletes");
    SSChkImport[2] = ImportCheckBox(SSFImp, ui::ArrayName(chk, 2), "Import Relays");
    SSChkImport[5] = ImportCheckBox(SSFImp, ui::ArrayName(chk, 5), "Use From Date");
    SSChkImport[6] = ImportCheckBox(SSFImp, ui::ArrayName(chk, 6), "Use Thru Date");
    for (int i = 0; i < 2; ++i)
        SSDateCbo[i] = new ui::DateCombo(SSFImp, ui::ArrayName(QStringLiteral("SSDateCbo"), i));
    chkIncCompNO = ImportCheckBox(SSFImp, QStringLiteral("chkIncCompNO"), "Include Competitor Numbers");
    lblStan[3] = new QLabel(QStringLiteral("One Team:"), SSFImp);
    lblStan[3]->setObjectName(QStringLiteral("lblStan(3)"));
    txtTeam = new QLineEdit(SSFImp);
    txtTeam->setObjectName(QStringLiteral("txtTeam"));
    txtTeam->setMaxLength(5); // a team code of up to five characters
    txtTeam->installEventFilter(this);
    grid->addWidget(SSChkImport[0], 0, 0, 1, 2);
    grid->addWidget(SSChkImport[1], 1, 0, 1, 2);
    grid->addWidget(SSChkImport[2], 2, 0, 1, 2);
    grid->addWidget(SSChkImport[5], 3, 0);
    grid->addWidget(SSDateCbo[0], 3, 1);
    grid->addWidget(SSChkImport[6], 4, 0);
    grid->addWidget(SSDateCbo[1], 4, 1);
    grid->addWidget(chkIncCompNO, 5, 0, 1, 2);
    grid->addWidget(lblStan[3], 6, 0);
    grid->addWidget(txtTeam, 6, 1);
    SSFSDIF = new QGroupBox(SSFImp);
    SSFSDIF->setObjectName(QStringLiteral("SSFSDIF"));
    auto* variants = new QVBoxLayout(SSFSDIF);
    static const char* const kVariants[] = {"by Event", "by Name", "Athletes/Teams Only"};
    for (int i = 0; i < 3; ++i) {
        SSOSDIF[i] = ImpOption(SSFSDIF, QStringLiteral("SSOSDIF"), i, kVariants[i]);
        variants->addWidget(SSOSDIF[i]);
    }
    SSOSDIF[0]->setChecked(true);
    SSFSDIF->hide();
    grid->addWidget(SSFSDIF, 7, 0, 1, 2);
    auto* venue = new QWidget(SSFImp);
    auto* venueRow = new QHBoxLayout(venue);
    venueRow->setContentsMargins(0, 0, 0, 0);
    optInOut[0] = ImpOption(venue, QStringLiteral("optInOut"), 0, "Outdoors");
    optInOut[1] = ImpOption(venue, QStringLiteral("optInOut"), 1, "Indoors");
    venueRow->addWidget(optInOut[0]);
    venueRow->addWidget(optInOut[1]);
    grid->addWidget(venue, 8, 0, 1, 2);
    layout->addWidget(SSFImp);
}

void frmImpCL::makeCounts(QLayout* layout)
{
    SSPCounts = new QGroupBox(QStringLiteral("            Import Statistics"), this);
    SSPCounts->setObjectName(QStringLiteral("SSPCounts"));
    auto* grid = new QGridLayout(SSPCounts);
    lblSDIF[1] = new QLabel(QStringLiteral("Records Processed"), SSPCounts);
    lblSDIF[1]->setObjectName(QStringLiteral("lblSDIF(1)"));
    grid->addWidget(lblSDIF[1], 0, 0, 1, 2);
    static const char* const kCounts[] = {"Meets", "Teams", "Individual Results", "Relay Results"};
    for (int i = 0; i < 4; ++i) {
        lblRecs[i] = new QLabel(QString::fromLatin1(kCounts[i]), SSPCounts);
        lblRecs[i]->setObjectName(ui::ArrayName(QStringLiteral("lblRecs"), i));
        lblImported[i] = new QLabel(QStringLiteral("0"), SSPCounts);
        lblImported[i]->setObjectName(ui::ArrayName(QStringLiteral("lblImported"), i));
        lblImported[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(lblRecs[i], i + 1, 0);
        grid->addWidget(lblImported[i], i + 1, 1);
    }
    lblRank = new QLabel(QStringLiteral("Updating Rank"), SSPCounts);
    lblRank->setObjectName(QStringLiteral("lblRank"));
    lblRank->hide();
    grid->addWidget(lblRank, 5, 0, 1, 2);
    grid->setRowStretch(6, 1);
    layout->addWidget(SSPCounts);
}

void frmImpCL::LoadFormStrings()
{
    const std::vector<ui::CaptionItem> table = {
        {QString(), -1, ui::CaptionProperty::Caption, 10},
        {QStringLiteral("chkIncCompNO"), -1, ui::CaptionProperty::Caption, 226},
        {QStringLiteral("cmdImp"), 0, ui::CaptionProperty::Caption, 223},
        {QStringLiteral("cmdImp"), 1, ui::CaptionProperty::Caption, 222},
        {QStringLiteral("lblRank"), -1, ui::CaptionProperty::Caption, 1097},
        {QStringLiteral("lblRecs"), 0, ui::CaptionProperty::Caption, 1096},
        {QStringLiteral("lblRecs"), 1, ui::CaptionProperty::Caption, 1095},
        {QStringLiteral("lblRecs"), 2, ui::CaptionProperty::Caption, 1094},
        {QStringLiteral("lblRecs"), 3, ui::CaptionProperty::Caption, 1093},
        {QStringLiteral("lblSDIF"), 1, ui::CaptionProperty::Caption, 1092},
        {QStringLiteral("lblStan"), 3, ui::CaptionProperty::Caption, 1090},
        {QStringLiteral("lbPrompt"), 0, ui::CaptionProperty::Caption, 228},
        {QStringLiteral("lbPrompt"), 1, ui::CaptionProperty::Caption, 229},
        {QStringLiteral("lbPrompt"), 2, ui::CaptionProperty::Caption, 230},
        {QStringLiteral("lbPrompt"), 3, ui::CaptionProperty::Caption, 481},
        {QStringLiteral("lbPrompt"), 4, ui::CaptionProperty::Caption, 485},
        {QStringLiteral("optInOut"), 0, ui::CaptionProperty::Caption, 260},
        {QStringLiteral("optInOut"), 1, ui::CaptionProperty::Caption, 261},
        {QStringLiteral("SSChkImport"), 0, ui::CaptionProperty::Caption, 1086},
        {QStringLiteral("SSChkImport"), 1, ui::CaptionProperty::Caption, 225},
        {QStringLiteral("SSChkImport"), 2, ui::CaptionProperty::Caption, 1087},
        {QStringLiteral("SSChkImport"), 5, ui::CaptionProperty::Caption, 1088},
        {QStringLiteral("SSChkImport"), 6, ui::CaptionProperty::Caption, 1089},
        {QStringLiteral("SSFImp"), -1, ui::CaptionProperty::Caption, 1082},
        {QStringLiteral("SSOSDIF"), 0, ui::CaptionProperty::Caption, 1083},
        {QStringLiteral("SSOSDIF"), 1, ui::CaptionProperty::Caption, 1084},
        {QStringLiteral("SSOSDIF"), 2, ui::CaptionProperty::Caption, 1085},
        {QStringLiteral("SSPCounts"), -1, ui::CaptionProperty::Caption, 1091},
    };
    ui::ApplyCaptions(this, table);
    if (forReports)
        setReportMode();
}

void frmImpCL::setReportMode()
{
    SSFSDIF->show();
    for (int i : {0, 1, 2, 5, 6})
        SSChkImport[i]->hide();
    SSDateCbo[0]->hide();
    SSDateCbo[1]->hide();
    SSPCounts->setTitle(GetLocalText(1937, QStringLiteral("File Statistics")));
    lblSDIF[1]->setText(GetLocalText(1938, QStringLiteral("DATA Reported")));
    SSFImp->setTitle(GetLocalText(1939, QStringLiteral("Report Criteria")));
    setWindowTitle(GetLocalText(1925, QStringLiteral("Export/Import File Reports")));
}

QString frmImpCL::noFileText() const
{
    return GetLocalText(1919, QStringLiteral("No valid import file selected."));
}

bool frmImpCL::OpenCLFile()
{
    if (forReports)
        setReportMode();
    ui::FileDialogRequest request;
    request.owner = this;
    request.folder = ImportStartFolder();
    request.title = forReports ? GetLocalText(1925, QStringLiteral("Export/Import File Reports"))
                               : GetLocalText(10, QStringLiteral("Import Results"));
    request.filter = GetLocalText(1926, QStringLiteral("Result files (*.tcl,*.zip)|*.tcl;*.zip"));
    ImportZipTexts zip;
    zip.mask = QStringLiteral("*.tcl");
    zip.noMatch = GetLocalText(1920, QStringLiteral("No import files found in the selected Zip file."));
    zip.pickVerb = forReports ? GetLocalText(1922, QStringLiteral("report.")) : GetLocalText(1923, QStringLiteral("import."));
    zip.pickFilter = GetLocalText(1924, QStringLiteral("Reportable files (*.tcl)|*.tcl"));
    zip.accepted = {QStringLiteral("TCL")};
    if (!pickFile(request, ResultsBackupRefusal, zip))
        return false;
    const auto status = [this](const QString& text) { statusText(text); };
    if (!LoadTclFile(status, path_, lines_, extension_, forReports, false)) {
        path_.clear();
        return false;
    }
    if (!openTables())
        return false;
    if (extension_ == QLatin1String(".TCL")) {
        ShowFileInfo(*this, lines_.line(0), true);
        // A file of its header alone has no meet to show.
        ShowMeetInfo(*this, lines_.size() > 1 ? lines_.line(1) : QByteArrayView());
        statusText(GetLocalText(1936, QStringLiteral(" Import File Checked - Click OK to "))
                   + (forReports ? GetLocalText(145, QStringLiteral("Print")) : GetLocalText(1149, QStringLiteral("Import"))));
    }
    return true;
}

void frmImpCL::activated()
{
    if (forReports) {
        optInOut[0]->hide();
        optInOut[1]->hide();
        return;
    }
    const QString indoor = GetIndoorFlag(lines_);
    if (!indoor.isEmpty())
        optInOut[indoor == QLatin1String("I") ? 1 : 0]->setChecked(true);
}

bool frmImpCL::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtTeam && event->type() == QEvent::FocusOut)
        txtTeam->setText(txtTeam->text().toUpper());
    return ImportDialog::eventFilter(watched, event);
}

void frmImpCL::cmdImp_Click(int index)
{
    if (index != 0)
        return cancelClicked();
    if (extension_ != QLatin1String(".TCL")) {
        // Only an interchange file's header was checked; anything else is not imported.
        ui::MsgBox(GetLocalText(4861, QStringLiteral("Only a file ending in .tcl can be imported or reported.")), ui::vbOKOnly,
                   QString(), this);
        return;
    }
    if (forReports)
        return runReport();
    if (!optInOut[0]->isChecked() && !optInOut[1]->isChecked()) {
        ui::MsgBox(GetLocalText(1917, QStringLiteral("Please select either Outdoor or Indoor.")), ui::vbOKOnly, QString(), this);
        return;
    }
    runImport();
}

void frmImpCL::runReport()
{
    statusText(GetLocalText(1897, QStringLiteral(" Building Report... ")));
    FileReportChoices choices;
    for (int i = 0; i < 3; ++i)
        if (SSOSDIF[i]->isChecked())
            choices.variant = i;
    choices.oneTeam = txtTeam->text();
    choices.includeCompNo = chkIncCompNO->isChecked();
    choices.typeText = lblInfo[1]->text();
    const bool ok =
        ImportDialog::runImport([&](ui::RunningWork* work) { return CV3Report(*this, choices, path_, lines_, work); });
    if (!ok)
        ShowProgramError(GetLocalText(1918, QStringLiteral("Error creating report.")));
}

void frmImpCL::runImport()
{
    statusText(GetLocalText(1898, QStringLiteral(" Importing File... ")));
    cmdImp[0]->hide();
    ImportRunSettings settings;
    settings.kind = ImportRunKind::Results;
    settings.choices.useFromDate = SSChkImport[5]->isChecked();
    settings.choices.fromDate = SSDateCbo[0]->date();
    settings.choices.useThruDate = SSChkImport[6]->isChecked();
    settings.choices.thruDate = SSDateCbo[1]->date();
    settings.choices.oneTeam = txtTeam->text().toUpper();
    settings.choices.overlayResults = SSChkImport[0]->isChecked();
    settings.choices.addNew = SSChkImport[1]->isChecked();
    settings.choices.importRelays = SSChkImport[2]->isChecked();
    settings.addNew = settings.choices.addNew;
    settings.includeCompNo = chkIncCompNO->isChecked();
    settings.meet.indoors = optInOut[1]->isChecked();
    const bool ok =
        ImportDialog::runImport([&](ui::RunningWork* work) { return CV3Import(*this, settings, path_, lines_, work); });
    if (!ok)
        ShowProgramError(GetLocalText(1899, QStringLiteral("Not all records were imported.")));
    gTeamCount = GetTeamArray();
    cmdImp[1]->setText(GetLocalText(452, QStringLiteral("Close")));
}

void frmImpCL::count(int index, int value)
{
    if (index >= 0 && index < 4)
        lblImported[index]->setText(QString::number(value));
}

void frmImpCL::countCaption(int index, const QString& caption)
{
    if (index < 0 || index >= 4)
        return;
    lblRecs[index]->setText(caption);
    lblRecs[index]->setVisible(!caption.isEmpty());
    lblImported[index]->setVisible(!caption.isEmpty());
}

void frmImpCL::rankCaption(const QString& caption)
{
    lblRank->setText(caption);
    lblRank->setVisible(!caption.isEmpty());
}

} // namespace ks
