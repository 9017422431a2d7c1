/*
 * Sets up a dialog of athlete, date, meet and venue filters and keeps its controls in step with
 * each other. The constructor's order matters: buildControls fills the widget pointers, the
 * signals are connected, and only then does loadForm fill the lists and apply a favorite. A chosen
 * team goes straight into the shared gCurrentTeam, while the other choices stay in their controls.
 * The two date boxes follow their tick boxes, through the click handlers for the user and by
 * direct calls while the form is set up.
 */
#include "reports/frmRptMeetsAttended.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "core/ComboLoaders.h"
#include "core/FavoriteFilters.h"
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"
#include "data/GetOptions.h"
#include "platform/ui/ControlTable.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OptionArray.h"
#include "platform/ui/Panel3D.h"
#include "platform/ui/WindowKit.h"
#include "reports/ReportButtons.h"
#include "reportkit/ReportSettings.h"
#include "results/ResultCells.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace ks {

frmRptMeetsAttended::frmRptMeetsAttended(QWidget* owner) : ui::Dialog(owner)
{
    setObjectName(QStringLiteral("frmRptMeetsAttended"));
    setWindowTitle(QStringLiteral("Number of Meets Attended Report"));
    buildControls();
    // currentIndexChanged also fires when code moves the row, so a row change while loadForm fills
    // the list already reaches gCurrentTeam.
    connect(CSCboTeam, &QComboBox::currentIndexChanged, this, [this] { CSCboTeam_Click(); });
    // clicked reports the user's clicks but not setChecked, so code that ticks these boxes must
    // enable the date box itself.
    connect(chkSince, &QCheckBox::clicked, this, &frmRptMeetsAttended::chkSince_Click);
    connect(chkUntil, &QCheckBox::clicked, this, &frmRptMeetsAttended::chkUntil_Click);
    connect(cmdOk, &QPushButton::clicked, this, &frmRptMeetsAttended::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    formLoad(QStringLiteral("frmRptMeetsAttended"));
    loadForm();
}

void frmRptMeetsAttended::Show(QWidget* owner)
{
    frmRptMeetsAttended form(owner);
    ui::ShowModal(form);
}

void frmRptMeetsAttended::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    outer->addLayout(top);

    QGroupBox* athletes = ui::MakeFrame(this, QStringLiteral("SSFrameTeam"), "Athlete Filters");
    auto* al = new QGridLayout(athletes);
    // Each entry gives the member that receives the control, its object name, its text and its
    // place in the grid. The index in brackets ties a control to its caption: lblAth(9) is the
    // entry lblAth, 9 in LoadFormStrings.
    const ui::GridControl athleteRows[] = {
        {ui::kCaption, "lblAth(6)", "Team:", 0, 0},
        {&CSCboTeam, "CSCboTeam(0)", "", 0, 1, 1, 2, 170},
        {ui::kCaption, "lblAth(9)", "Group:", 1, 0},
        {&CSCboGroup[0], "CSCboGroup(0)", "", 1, 1, 1, 2},
        {ui::kCaption, "lblAth(10)", "Subgroup:", 2, 0},
        {&CSCboGroup[1], "CSCboGroup(1)", "", 2, 1, 1, 2},
        {ui::kCaption, "lblAth(11)", "School Year:", 3, 0},
        {&CSCboGroup[2], "CSCboGroup(2)", "", 3, 1, 1, 2},
        {&optSex, "optSex", "Male|Female|Both", 4, 0, 1, 3},
        {&chkInactive, "chkInactive", "Include Inactive", 7, 0, 1, 3}, // below the three sex options
        {&chkNoMeets, "chkNoMeets", "Include Athletes with no meets attended", 8, 0, 1, 3},
    };
    ui::MakeControls(this, athletes, al, athleteRows);
    top->addWidget(athletes);

    auto* right = new QVBoxLayout;
    top->addLayout(right);
    QGroupBox* dates = ui::MakeFrame(this, QStringLiteral("SSFrame1"), "Date Filters");
    auto* dl = new QGridLayout(dates);
    const ui::GridControl dateRows[] = {
        {&chkSince, "chkSince", "Meets Since", 0, 0},
        {&SSDateSince, "SSDateSince", "", 0, 1, 1, 1, 110},
        {&chkUntil, "chkUntil", "Meets Until", 1, 0},
        {&SSDateUntil, "SSDateUntil", "", 1, 1, 1, 1, 110},
    };
    ui::MakeControls(this, dates, dl, dateRows);
    right->addWidget(dates);
    QGroupBox* meets = ui::MakeFrame(this, QStringLiteral("SSFrame2"), "Meet Filters");
    auto* ml = new QGridLayout(meets);
    const ui::GridControl meetRows[] = {
        {ui::kCaption, "LabelArray(0)", "Meet Type:", 0, 0},
        {&CSCboMeetType, "CSCboMeetType", "", 0, 1, 1, 1, 150},
    };
    ui::MakeControls(this, meets, ml, meetRows);
    right->addWidget(meets);

    auto* lower = new QHBoxLayout;
    outer->addLayout(lower);
    QGroupBox* venue = ui::MakeFrame(this, QStringLiteral("SSFrame4"), "Venue");
    // The texts must stay in the order of venueOutdoors, venueIndoors and venueBoth, as the
    // position is the option's value.
    optInOut = ui::MakeOptions(this, QStringLiteral("optInOut"), {"Outdoors", "Indoors", "Both"}, new QVBoxLayout(venue));
    lower->addWidget(venue);
    QGroupBox* sort = ui::MakeFrame(this, QStringLiteral("SSFrame3"), "Sort");
    auto* sl = new QVBoxLayout(sort);
    optSort = ui::MakeOptions(this, QStringLiteral("optSort"), {"Name", "Meets Attended"}, sl);
    chkSplashes = ui::MakeCheck(sort, "chkSplashes", "Include # of Events Competed in");
    sl->addWidget(chkSplashes);
    lower->addWidget(sort);

    SSPWait = new ui::ProgressPanel(this, QStringLiteral("SSPWait"), true);
    SSPWait->cancelButton()->setObjectName(QStringLiteral("cmdCancelPrint"));
    SSPWait->setCaption(QStringLiteral("Building Report.  Please Wait...."));
    SSPWait->setMinimumHeight(22);
    SSPWait->setVisible(false);
    // Returns true only for Yes, so No or any other answer counts as not confirmed.
    SSPWait->confirmCancel = [this] {
        return ui::MsgBox(QString(10, QLatin1Char(' ')) + GetLocalText(1638, "Cancel this report?"), ui::vbYesNo,
                          GetLocalText(1639, "Cancel Report"), this)
               == ui::vbYes;
    };
    outer->addWidget(SSPWait);

    AddReportButtons(this, outer, cmdOk, cmdCancel);

    // Position 2 is Both, so neither sex nor venue narrows the report until the user chooses.
    optSex->select(2);
    optInOut->select(venueBoth);
    optSort->select(0);
    chkSplashes->setChecked(true);
    // The click handlers do not run during set-up, so the empty dates and disabled boxes that go
    // with clear tick boxes are set directly.
    SSDateSince->clear();
    SSDateUntil->clear();
    SSDateSince->setEnabled(false);
    SSDateUntil->setEnabled(false);
}

void frmRptMeetsAttended::loadForm()
{
    // No fixed upper limit: meets of any later season can be chosen.
    for (ui::DateCombo* box : {SSDateSince, SSDateUntil})
        IgnoreFailure([box] { box->setRange(QDate(1950, 1, 1), QDate(9999, 12, 31)); }); // a refused limit is passed over
    // The lists are filled before the favorite is applied, so that ApplyFavoriteGroups finds the
    // group lists loaded. Each load is a step of its own, and all report failures under the same
    // name.
    HandledSteps steps(ReportFailureAs(QStringLiteral("frmRptMeetsAttended.Form_Load")));
    steps.run([this] { LoadTeamCombo(this, 0); });
    steps.run([this] { LoadGroupCombos(this); });
    steps.run([this] { LoadMeetTypeCombo(this); });
    steps.run([this] {
        // The return leaves only this step. Without a favorite the settings are not reset here and
        // the defaults from buildControls stand.
        if (gFavorite.isEmpty())
            return;
        ResetReportSettings();
        ApplyFavoriteGroups(this, true, false);
        // gNoDate marks a favorite without a since date, and isValid also turns away a null or
        // impossible date; in both cases the filter stays off.
        if (gFavSince != gNoDate && gFavSince.isValid()) {
            SSDateSince->setDate(gFavSince);
            chkSince->setChecked(true);
            // setChecked does not emit clicked, so chkSince_Click is not run and the date box
            // would stay disabled without this call.
            SSDateSince->setEnabled(true);
        }
    });
}

void frmRptMeetsAttended::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    static const std::vector<ui::CaptionItem> table = {
        {"", -1, P::Caption, 6242},           {"SSFrameTeam", -1, P::Caption, 277}, {"lblAth", 6, P::Caption, 571},
        {"lblAth", 9, P::Caption, 736},       {"lblAth", 10, P::Caption, 735},      {"lblAth", 11, P::Caption, 795},
        {"optSex", 0, P::Caption, 135},       {"optSex", 1, P::Caption, 134},       {"optSex", 2, P::Caption, 133},
        {"chkInactive", -1, P::Caption, 276}, {"chkNoMeets", -1, P::Caption, 6307}, {"SSFrame1", -1, P::Caption, 1016},
        {"chkSince", -1, P::Caption, 1017},   {"chkUntil", -1, P::Caption, 1018},   {"SSFrame2", -1, P::Caption, 1015},
        {"LabelArray", 0, P::Caption, 272},   {"SSFrame4", -1, P::Caption, 737},    {"optInOut", 0, P::Caption, 260},
        {"optInOut", 1, P::Caption, 261},     {"optInOut", 2, P::Caption, 133},     {"SSFrame3", -1, P::Caption, 6305},
        {"optSort", 0, P::Caption, 723},      {"optSort", 1, P::Caption, 6306},     {"chkSplashes", -1, P::Caption, 6309},
        {"cmdOk", -1, P::Caption, 702},       {"cmdCancel", -1, P::Caption, 165},
    };
    ui::ApplyCaptions(this, table);
    // This text is looked up without a fallback, so an empty result keeps the English caption set
    // in buildControls.
    const QString wait = GetLocalText(703);
    if (!wait.isEmpty())
        SSPWait->setCaption(wait);
}

void frmRptMeetsAttended::CSCboTeam_Click()
{
    const int k = CSCboTeam->listIndex();
    gCurrentTeam = TeamOfComboRow(k);
}

void frmRptMeetsAttended::chkSince_Click()
{
    // When clicked arrives the box already has its new state. Disabling keeps the date, so ticking
    // again brings back the earlier one.
    SSDateSince->setEnabled(chkSince->isChecked());
}

void frmRptMeetsAttended::chkUntil_Click()
{
    SSDateUntil->setEnabled(chkUntil->isChecked());
}

} // namespace ks
