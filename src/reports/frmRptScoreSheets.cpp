/*
 * Collects the choices for printing meet score sheets and sends them to the matching report
 * method. The constructor builds the controls, preselects the first options and connects the
 * handlers; teams and meets are loaded on the first show, and the form closes when there are no
 * meets. Clicks keep reportKind and sheetKind in step with the option groups, and SSCPrint_Click
 * uses them to choose between a blank field sheet, a blank running sheet and ScoreSheet. Meet,
 * team and sex go into the shared globals as soon as they are picked, not when the report is
 * created.
 */
#include "reports/frmRptScoreSheets.h"

#include "base/LocalText.h"
#include "base/NumberText.h"
#include "core/ComboLoaders.h"
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "platform/ui/ControlTable.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OptionArray.h"
#include "platform/ui/WindowKit.h"
#include "reports/ReportMeetChoice.h"
#include "reportkit/ReportSettings.h"
#include "results/ResultCells.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace ks {

frmRptScoreSheets::frmRptScoreSheets(QWidget* parent) : ui::Dialog(parent)
{
    setWindowTitle(QStringLiteral("Meet Score Sheets"));
    setModal(true);
    buildControls();
    formLoad(QStringLiteral("frmRptScoreSheets"));
}

void frmRptScoreSheets::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    // Each row names the pointer to fill, the object name with its array index, the text and the
    // grid place; the pointers are null until MakeControls has run, so nothing may use them
    // earlier.
    const ui::GridControl filters[] = {
        {ui::kCaption, "LabelArray(5)", "Meet:", 0, 0},
        {&cboMeets, "cboMeets", "", 0, 1, 1, 3, 320},
        {ui::kCaption, "lblAth(6)", "Specific Team:", 1, 0},
        {&CSCboTeam0, "CSCboTeam(0)", "", 1, 1, 1, 3},
        {&lblDivision, "lblDivision", "Event Division:", 2, 0},
        {&cboDivision, "cboDivision", "", 2, 1, 1, 3},
        {&lblAge[0], "lblAge(0)", "Low Age", 3, 0},
        {&txtAge[0], "txtAge(0)", "", 3, 1, 1, 1, 40},
        {&lblAge[1], "lblAge(1)", "High Age", 3, 2},
        {&txtAge[1], "txtAge(1)", "", 3, 3, 1, 1, 40},
    };
    ui::MakeControls(this, this, top, filters);
    outer->addLayout(top);
    QGroupBox* kinds = ui::MakeFrame(this, QStringLiteral("SSFrame3"), "Report Options");
    auto* kl = new QVBoxLayout(kinds);
    const ui::BoxControl kindRows[] = {
        {&optReport, "optReport",
         "Blank Form (no events or athlete names)|Form with Events (no athlete names)|Form with Events and Eligible Athletes"},
        {&chkGender, "chkGender", "Both Genders on Same Page"},
        {&chkByEvent, "chkByEvent", "by Age Group with Both Genders on Same Page"},
    };
    ui::MakeControls(this, kinds, kl, kindRows);
    outer->addWidget(kinds);
    QGroupBox* sheets = ui::MakeFrame(this, QStringLiteral("SSFrame2"), "Score Sheet Type");
    auto* sl = new QGridLayout(sheets);
    const ui::GridControl sheetRows[] = {
        {&optEvent, "optEvent", "High Jump / Pole Vault|Long / Triple Jump|Throws|Finish Line", 0, 0, 4, 1},
        {&chkLandscape, "chkLandscape", "Landscape", 0, 1, 1, 2},
        {&lblLanes, "lblLanes", "Number of Lanes", 3, 1},
        {&txtLanes, "txtLanes", "", 3, 2, 1, 1, 40},
    };
    ui::MakeControls(this, sheets, sl, sheetRows);
    outer->addWidget(sheets);
    QGroupBox* sex = ui::MakeFrame(this, QStringLiteral("SSFrame1"), "Gender");
    auto* xl = new QHBoxLayout(sex);
    SSOSex = ui::MakeOptions(this, QStringLiteral("SSOSex"), {"All", "Male", "Female"}, xl);
    outer->addWidget(sex);
    SSPWait = ui::MakeInfoPanel(this, QStringLiteral("SSPWait"));
    SSPWait->setText(QStringLiteral("Building Report.  Please Wait...."));
    SSPWait->setVisible(false);
    outer->addWidget(SSPWait);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    ui::MakeButtons(
        this, QStringLiteral("SSCPrint"), {"Create Report", "Cancel"}, buttons, [this](int i) { SSCPrint_Click(i); },
        [this](int i, QPushButton* b) { SSCPrint[std::size_t(i)] = b; });
    outer->addLayout(buttons);
    // Up to two digits can be typed; an empty box is accepted as well.
    for (QLineEdit* age : txtAge)
        age->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), age));
    // The sheet opens on the blank high jump form, for both sexes.
    optReport->select(0);
    optEvent->select(0);
    SSOSex->select(0);
    // The selections above were made before the handlers were connected, so the enabling has to be
    // worked out by hand; reportKind and sheetKind already start at 0 and agree with them.
    applyEnabling();
    connect(optReport, &ui::OptionArray::Click, this, [this](int i) {
        reportKind = i;
        applyEnabling();
    });
    connect(optEvent, &ui::OptionArray::Click, this, [this](int i) {
        sheetKind = i;
        applyEnabling();
    });
    connect(SSOSex, &ui::OptionArray::Click, this, [this](int i) {
        gRptSettings.Sex = i;
        applyEnabling();
    });
    // activated comes from the user's pick alone, so filling the list does not change the current
    // meet through this handler; a row that stands for no meet is ignored.
    connect(cboMeets, qOverload<int>(&QComboBox::activated), this, [this](int row) {
        if (!meetsAvailable || ReportMeetAt(row) == 0)
            return;
        gCurrentMeet = ReportMeetAt(row);
        GetMeetDetails();
    });
    // currentIndexChanged, unlike activated, also follows changes made by code, so loading the
    // team list can set gCurrentTeam too.
    connect(CSCboTeam0, qOverload<int>(&QComboBox::currentIndexChanged), this, [](int row) {
        gCurrentTeam = TeamOfComboRow(row);
        if (gCurrentTeam != 0)
            gRptSettings.Team = QString::number(gCurrentTeam);
    });
    resize(460, 560);
}

// Called after each option click, since the boxes depend on more than one group. With the finish
// line, all sexes and eligible athletes chosen, the lanes box and chkByEvent are open while
// chkLandscape and chkGender are closed. A closed check box keeps its tick.
void frmRptScoreSheets::applyEnabling()
{
    const bool finish = optEvent->value() == 3;
    txtLanes->setEnabled(finish);
    chkLandscape->setEnabled(optEvent->value() == 0);
    chkGender->setEnabled(!finish && optReport->value() == 0);
    chkByEvent->setEnabled(SSOSex->value() == 0 && optReport->value() == 2);
}

void frmRptScoreSheets::Show(QWidget* owner)
{
    frmRptScoreSheets form(owner);
    ui::ShowModal(form);
}

void frmRptScoreSheets::showEvent(QShowEvent* e)
{
    ui::Dialog::showEvent(e);
    // Qt sends a show event each time the window appears, so the flag keeps the lists from being
    // loaded again.
    if (loaded_)
        return;
    loaded_ = true;
    Form_Load();
    if (!meetsAvailable)
        CloseWithoutMeets(this);
}

void frmRptScoreSheets::Form_Load()
{
    LoadTeamCombo(this, 0);
    meetsAvailable = LoadReportMeets(this, cboMeets);
    // Without a current meet the details wait until one is picked in cboMeets.
    if (meetsAvailable && gCurrentMeet > 0)
        GetMeetDetails();
}

void frmRptScoreSheets::SSCPrint_Click(int index)
{
    if (index == 1) {
        close();
        return;
    }
    // Fixed English texts: the string tables have none for them.
    if (optReport->value() < 0) {
        ui::MsgBox(QStringLiteral("Please select a report option."), ui::vbOKOnly, QString(), this);
        return;
    }
    if (optEvent->value() < 0) {
        ui::MsgBox(QStringLiteral("Please select a Score Sheet Type."), ui::vbOKOnly, QString(), this);
        return;
    }
    // Finish line sheets need a lane count unless eligible athletes are printed: a count of 0
    // stops kinds 0 and 1 here, while kind 2 goes on.
    if (optEvent->value() == 3 && reportKind != 2 && ValText(txtLanes->text()) == 0) {
        ui::MsgBox(QStringLiteral("Please enter the number of lanes."), ui::vbOKOnly, QString(), this);
        return;
    }
    // Blank forms return from this branch, so the message about missing records belongs to the two
    // kinds with events.
    if (reportKind == 0) {
        switch (sheetKind) {
        case 0:
            GenericFieldReport(3086, "High Jump / Pole Vault",
                               chkLandscape->isChecked() ? QStringLiteral("TFGHighJumpsLand.RPT")
                                                         : QStringLiteral("TFGHighJumps.RPT"));
            break;
        case 1: GenericFieldReport(3087, "Long Jump / Triple Jump", QStringLiteral("TFGLongJumps.RPT")); break;
        case 2: GenericFieldReport(3088, "Discus/Hammer/Javelin/Shot/Weight Thrw", QStringLiteral("TFGThrows.RPT")); break;
        default: BlankRunningReport(); break;
        }
        return;
    }
    // Kind 1 passes false and prints events alone; kind 2 passes true and adds the athletes.
    if (!ScoreSheet(reportKind == 2))
        ui::MsgBox(QStringLiteral("No records for selected options."), ui::vbOKOnly, QString(), this);
}

void frmRptScoreSheets::LoadFormStrings()
{
    const auto c = ui::CaptionOf;
    // Built on the first call and kept for later ones; a name and index such as lblAth and 6 must
    // match the object name lblAth(6) given in buildControls.
    static const std::vector<ui::CaptionItem> table = {
        c("", -1, 6314),         c("chkGender", -1, 6383), c("chkLandscape", -1, 798), c("LabelArray", 5, 271),
        c("lblAge", 0, 141),     c("lblAge", 1, 140),      c("lblAth", 6, 705),        c("lblDivision", -1, 712),
        c("lblLanes", -1, 6322), c("optEvent", 0, 3086),   c("optEvent", 1, 6319),     c("optEvent", 2, 6320),
        c("optEvent", 3, 6321),  c("optReport", 0, 6315),  c("optReport", 1, 6316),    c("optReport", 2, 6317),
        c("SSCPrint", 0, 702),   c("SSCPrint", 1, 222),    c("SSFrame1", -1, 324),     c("SSFrame2", -1, 6318),
        c("SSFrame3", -1, 1006), c("SSOSex", 0, 262),      c("SSOSex", 1, 135),        c("SSOSex", 2, 134),
        c("SSPWait", -1, 703),
    };
    ui::ApplyCaptions(this, table);
}

} // namespace ks
