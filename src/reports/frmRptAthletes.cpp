/*
 * Builds the athlete reports dialog, with filters on the left and a tab for each family of reports
 * on the right. The constructor creates the widgets first, because loadForm then fills the combos
 * and saved texts into them. Object names and option numbers tie buildFilters and buildTabs to
 * LoadFormStrings, GetReportTitle and GetSortOrder, so a change in one place must be carried to
 * the others. GetReportTitle turns the current tab and its options into a report file, title and
 * kind, while GetSortOrder and AthleteOptionCode give the sorting and a short string of print
 * options. The chosen team is shared through gCurrentTeam.
 */
#include "reports/frmRptAthletes.h"

#include "base/Clock.h"
#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "core/Ages.h"
#include "core/ComboLoaders.h"
#include "core/FavoriteFilters.h"
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "platform/db/Recordset.h"
#include "platform/db/Types.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/Host.h"
#include "platform/ui/IndexTabs.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/Panel3D.h"
#include "platform/ui/WindowKit.h"
#include "reports/LabelTemplateName.h"
#include "reports/frmLayoutCreate.h"
#include "results/ResultCells.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QShowEvent>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ks {

namespace {

// One length serves the organization and signature boxes and the cut in SaveSignatureInfo. If the
// two differed, text visible in a box could be lost on saving.
constexpr int kSignatureSize = 78;

QLabel* RptLabel(QWidget* parent, const QString& name, const char* text)
{
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    l->setObjectName(name);
    return l;
}

// The page of tab TABS with a vertical layout.
QVBoxLayout* AddPage(ui::IndexTabs* tabs, const char* caption)
{
    auto* page = new QWidget(tabs);
    auto* layout = new QVBoxLayout(page);
    // A tab's index is its place in the order of the AddPage calls. buildTabs asks for
    // vsTab->widget(RostersTab) and the like right after adding a page, so the calls must keep the
    // order of the tab constants.
    tabs->addTab(page, QString::fromLatin1(caption));
    return layout;
}

} // namespace

// Packs the print choices into a short string. The first two letters have fixed places: N or Y for
// capitals, S or T for one team. The rest is appended when it applies, so later characters have no
// fixed position. Capitals, one team and a monthly form with two rows, for a month of 31 days that
// starts on a Wednesday, give "YT4319".
QString AthleteOptionCode(const AthleteOptionCodeInputs& in)
{
    QString code = QStringLiteral("NS");
    if (in.capitals)
        code[0] = QLatin1Char('Y');
    if (in.oneTeam)
        code[1] = QLatin1Char('T');
    if (in.roster && in.registrationInUse && !in.competitorNumbers)
        code += QLatin1Char('R');
    // Qt counts Monday as 1 and Sunday as 7; the sum turns this into Sunday 1 to Saturday 7. A
    // month of 30 days that starts on a Sunday gives 7 % 7 + 1 = 1 and then 30, so "130" is added.
    // An invalid date adds nothing.
    if (in.monthly && in.firstOfMonth.isValid())
        code += QString::number(in.firstOfMonth.dayOfWeek() % 7 + 1) + QString::number(in.firstOfMonth.daysInMonth());
    // Postal order on the labels tab wins over two rows, so at most one of the endings Z, 9 and 2
    // is added. The 9 stands for two rows on a monthly form, the 2 for two rows otherwise.
    if (in.labelsTab && in.postalOrder)
        code += QLatin1Char('Z');
    else if (in.twoRows)
        code += in.monthly ? QLatin1Char('9') : QLatin1Char('2');
    return code;
}

frmRptAthletes::frmRptAthletes(QWidget* parent) : ui::Dialog(parent)
{
    setWindowTitle(QStringLiteral("Athlete Reports"));
    setModal(true);
    auto* outer = new QHBoxLayout(this);
    auto* left = new QGridLayout;
    buildFilters(left);
    outer->addLayout(left);
    auto* right = new QVBoxLayout;
    vsTab = new ui::IndexTabs(this, QStringLiteral("vsTab"));
    // Six long captions in one row: the dialog grows to show each whole rather than hiding tabs
    // behind scroll arrows or cutting their names.
    vsTab->setUsesScrollButtons(false);
    vsTab->setElideMode(Qt::ElideNone);
    buildTabs();
    right->addWidget(vsTab, 1);
    SSStatus = new ui::Panel3D(this, QStringLiteral("SSStatus"));
    SSStatus->setFloodShowPercent(true);
    SSStatus->setMinimumHeight(18);
    SSStatus->setVisible(false);
    right->addWidget(SSStatus);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    ui::MakeButtons(
        this, QStringLiteral("SSCPrint"), {"Create Report", "Cancel"}, buttons, [this](int i) { SSCPrint_Click(i); },
        [this](int i, QPushButton* b) { SSCPrint[size_t(i)] = b; });
    right->addLayout(buttons);
    outer->addLayout(right, 1);
    resize(1000, 560);

    formLoad(QStringLiteral("frmRptAthletes"));
    loadForm();
}

void frmRptAthletes::buildFilters(QGridLayout* grid)
{
    QGroupBox* groups = ui::MakeFrame(this, QStringLiteral("SSFrameTeam"), "Group Filters");
    auto* gl = new QGridLayout(groups);
    const char* const captions[4] = {"Team:", "Group:", "Subgroup:", "School Year:"};
    // These are the lblAth array numbers that LoadFormStrings uses for the captions, which is why
    // they are not consecutive: row 0 is lblAth(6) and row 1 is lblAth(9).
    const int labels[4] = {6, 9, 10, 11};
    CSCboTeam = new ui::MultiColumnCombo(groups, QStringLiteral("CSCboTeam(0)"));
    connect(CSCboTeam, &QComboBox::currentIndexChanged, this, [this] { CSCboTeam_Change(); });
    for (int i = 0; i < 4; ++i) {
        gl->addWidget(RptLabel(groups, ui::ArrayName(QStringLiteral("lblAth"), labels[i]), captions[i]), i, 0);
        // Row 0 belongs to the team combo, so the group combos are shifted by one: rows 1 to 3
        // hold CSCboGroup[0] to CSCboGroup[2].
        if (i > 0)
            CSCboGroup[size_t(i - 1)] = new ui::MultiColumnCombo(groups, ui::ArrayName(QStringLiteral("CSCboGroup"), i - 1));
        gl->addWidget(i == 0 ? CSCboTeam : CSCboGroup[size_t(i - 1)], i, 1);
    }
    chkCompNumber = ui::MakeCheck(groups, "chkCompNumber", "Include Competitor #");
    gl->addWidget(chkCompNumber, 4, 0, 1, 2);
    grid->addWidget(groups, 0, 0, 1, 2);

    QGroupBox* age = ui::MakeFrame(this, QStringLiteral("SSFrame2"), "Age");
    auto* al = new QGridLayout(age);
    const char* const ageCaptions[2] = {"Low Age", "High Age"};
    for (int i = 0; i < 2; ++i) {
        lblAge[size_t(i)] = RptLabel(age, ui::ArrayName(QStringLiteral("lblAge"), i), ageCaptions[i]);
        txtAge[size_t(i)] = ui::MakeLine(age, ui::ArrayName(QStringLiteral("txtAge"), i), 3);
        // Each label beside its box: the frame stays narrow enough for the tabs' captions.
        al->addWidget(lblAge[size_t(i)], i, 0);
        al->addWidget(txtAge[size_t(i)], i, 1);
    }
    lblDivision = RptLabel(age, QStringLiteral("lblDivision"), "Division");
    cboDivision = new ui::MultiColumnCombo(age, QStringLiteral("cboDivision"));
    cboDivision->setDisplayCol(1);
    al->addWidget(lblDivision, 2, 0);
    al->addWidget(cboDivision, 3, 0, 1, 2);
    // The division pair stays hidden unless loadForm finds grouping "D"; it then takes the place
    // of the two age boxes in this frame.
    lblDivision->setVisible(false);
    cboDivision->setVisible(false);
    grid->addWidget(age, 1, 0);

    QGroupBox* sex = ui::MakeFrame(this, QStringLiteral("SSFrame1"), "Gender");
    SSOSex = ui::MakeOptions(this, QStringLiteral("SSOSex"), {"Male", "Female", "Both"}, new QVBoxLayout(sex));
    SSOSex->select(2);
    grid->addWidget(sex, 1, 1);

    QGroupBox* sort = ui::MakeFrame(this, QStringLiteral("SSFSortBy"), "Sort by");
    optSort = ui::MakeOptions(this, QStringLiteral("optSort"), {"Name", "Team ", "Age Descending", "Age Ascending", "Group"},
                              new QVBoxLayout(sort));
    optSort->select(0);
    grid->addWidget(sort, 2, 0);

    QGroupBox* status = ui::MakeFrame(this, QStringLiteral("SSFrame3"), "Athlete Status");
    auto* sl = new QVBoxLayout(status);
    chkInactive = ui::MakeCheck(status, "chkInactive", "Include Inactive");
    chkInactiveOnly = ui::MakeCheck(status, "chkInactiveOnly", "Inactive Athletes Only");
    sl->addWidget(chkInactive);
    sl->addWidget(chkInactiveOnly);
    // Qt emits clicked for a user's click but not for setChecked, so the two slots can set each
    // other's box without calling back and forth.
    connect(chkInactive, &QCheckBox::clicked, this, &frmRptAthletes::chkInactive_Click);
    connect(chkInactiveOnly, &QCheckBox::clicked, this, &frmRptAthletes::chkInactiveOnly_Click);
    grid->addWidget(status, 2, 1);
    grid->setRowStretch(3, 1);
}

void frmRptAthletes::buildTabs()
{
    // Rosters.
    QVBoxLayout* roster = AddPage(vsTab, "Athlete &Rosters");
    QGroupBox* birth = ui::MakeFrame(vsTab->widget(RostersTab), QStringLiteral("SSFrameBirth"), "Month of Birth");
    auto* bl = new QVBoxLayout(birth);
    cboMonth = new QComboBox(birth);
    cboMonth->setObjectName(QStringLiteral("cboMonth"));
    // The blank first entry makes the combo index equal the month number, 1 for January to 12 for
    // December, and leaves 0 for no month.
    cboMonth->addItem(QString());
    for (int m = 1; m <= 12; ++m)
        cboMonth->addItem(QLocale(QLocale::English).standaloneMonthName(m));
    bl->addWidget(cboMonth);
    bl->addWidget(RptLabel(birth, QStringLiteral("Label2"), "Use for list of birthdays in selected month."));
    roster->addWidget(birth);
    roster->addStretch();

    // Attendance.
    QVBoxLayout* attendance = AddPage(vsTab, "&Attendance");
    QWidget* ap = vsTab->widget(AttendanceTab);
    QGroupBox* format = ui::MakeFrame(ap, QStringLiteral("SSFOrient"), "Format");
    auto* fl = new QVBoxLayout(format);
    SSOOrient = ui::MakeOptions(this, QStringLiteral("SSOOrient"),
                                {"Weekly - Portrait ", "Bi-Weekly - Landscape ", "Monthly - Landscape "}, fl);
    SSOOrient->select(0);
    connect(SSOOrient, &ui::OptionArray::Click, this, &frmRptAthletes::SSOOrient_Click);
    SSDateMonth = new ui::DateCombo(format, QStringLiteral("SSDateMonth"));
    SSDateMonth->setDate(Today());
    // Disabled to match the weekly format selected above; SSOOrient_Click enables it for the
    // monthly one.
    SSDateMonth->setEnabled(false);
    fl->addWidget(SSDateMonth);
    attendance->addWidget(format);
    chkBlankPage = ui::MakeCheck(ap, "chkBlankPage", "Print Blank Page Only");
    chkTwoRows = ui::MakeCheck(ap, "chkTwoRows", "Include Two Rows of Boxes");
    chkIncPhone = ui::MakeCheck(ap, "chkIncPhone", "Include Primary Phone Number");
    for (QCheckBox* c : {chkBlankPage, chkTwoRows, chkIncPhone})
        attendance->addWidget(c);
    attendance->addStretch();

    // Custom layouts.
    QVBoxLayout* custom = AddPage(vsTab, "C&ustom Layout");
    QGroupBox* layouts = ui::MakeFrame(vsTab->widget(CustomTab), QStringLiteral("SSFCustom"), "Custom Layouts");
    auto* cl = new QVBoxLayout(layouts);
    cl->addWidget(RptLabel(layouts, QStringLiteral("lblCombo(0)"), "Available Layouts"));
    cboLayout = new ui::MultiColumnCombo(layouts, QStringLiteral("cboLayout"));
    cboLayout->setDisplayCol(1);
    cl->addWidget(cboLayout);
    chkReg = ui::MakeCheck(layouts, "chkReg", "Include ONLY selected Registration Type ");
    cboRegType = new ui::MultiColumnCombo(layouts, QStringLiteral("cboRegType"));
    cboRegType->setDisplayCol(1);
    cl->addWidget(chkReg);
    cl->addWidget(cboRegType);
    custom->addWidget(layouts);
    custom->addStretch();

    // Contact, mailing, medical and recruiting lists.
    QVBoxLayout* lists = AddPage(vsTab, "&Contact / Mailing / Medical / Recruiting");
    QGroupBox* choice = ui::MakeFrame(vsTab->widget(ListsTab), QStringLiteral("SSFrame4"), "Report Choice");
    auto* rl = new QVBoxLayout(choice);
    SSOReport = new ui::OptionArray(this, QStringLiteral("SSOReport"));
    // The lines stand in display order, while the numbers are the option values that
    // GetReportTitle and LoadFormStrings look up. Moving a line changes just the layout, but a
    // changed number would lead to another report. No option is selected here, so GetReportTitle
    // has to deal with a missing choice.
    const std::pair<int, const char*> reports[] = {{2, "Telephone List"}, {1, "Contact Information"}, {8, "Mailing Information"},
                                                   {5, "Recruiting"},     {7, "Custom Information"},  {6, "Medical"},
                                                   {0, "Email List"}};
    for (const auto& [index, text] : reports)
        ui::AddOption(SSOReport, index, text, rl);
    lists->addWidget(choice);
    lists->addStretch();

    // Mailing labels.
    QVBoxLayout* labels = AddPage(vsTab, "Mailing &Labels");
    QWidget* lp = vsTab->widget(LabelsTab);
    QGroupBox* types = ui::MakeFrame(lp, QStringLiteral("ssfLabels"), "Label Types");
    auto* tl = new QVBoxLayout(types);
    SSOLabels = new ui::OptionArray(this, QStringLiteral("SSOLabels"));
    tl->addWidget(RptLabel(types, QStringLiteral("LabelArray(0)"), "Laser/Ink Jet"));
    // The numbers are option values, not positions: loadForm selects one by gOptLabelType, and
    // GetReportTitle passes the selected one to MailingLabelTemplate. Option 3 follows below under
    // its own heading.
    const std::pair<int, const char*> sheets[] = {
        {0, " 2 x 10"}, {1, " 3 x 10"}, {5, "A4 - UK    (2x8)"}, {6, "A4 - Aus  (3x11)"}};
    for (const auto& [index, text] : sheets)
        ui::AddOption(SSOLabels, index, text, tl);
    tl->addWidget(RptLabel(types, QStringLiteral("LabelArray(2)"), "Dot Matrix"));
    ui::AddOption(SSOLabels, 3, "1x", tl);
    labels->addWidget(types);
    QGroupBox* options = ui::MakeFrame(lp, QStringLiteral("SSFrame5"), "Options");
    auto* ol = new QVBoxLayout(options);
    chkUseAthletesName = ui::MakeCheck(options, "chkUseAthletesName", "Use Athlete's Name");
    chkNoDups = ui::MakeCheck(options, "chkNoDups", "Don't Print Duplicates");
    chkZIPCode = ui::MakeCheck(options, "chkZIPCode", "Order by Postal Code");
    for (QCheckBox* c : {chkUseAthletesName, chkNoDups, chkZIPCode})
        ol->addWidget(c);
    labels->addWidget(options);
    lblStatus = RptLabel(lp, QStringLiteral("lblStatus"), "");
    lblStatus->setVisible(false);
    labels->addWidget(lblStatus);
    labels->addStretch();

    // The registration form.
    QVBoxLayout* form = AddPage(vsTab, "Athlete Registration &Form");
    QWidget* fp = vsTab->widget(RegistrationTab);
    chkBlankAthInfo = ui::MakeCheck(fp, "chkBlankAthInfo", "Blank Form");
    form->addWidget(chkBlankAthInfo);
    form->addWidget(RptLabel(fp, QStringLiteral("lblAge(2)"), "Organization Name"));
    // By name this label is part of the lblAge array, but it captions the organization box. Code
    // that hides the age labels must therefore stop at slots 0 and 1, as loadForm does.
    lblAge[2] = fp->findChild<QLabel*>(QStringLiteral("lblAge(2)"));
    txtOrgName = ui::MakeLine(fp, QStringLiteral("txtOrgName"), kSignatureSize);
    form->addWidget(txtOrgName);
    for (int i = 0; i < 2; ++i) {
        txtSignature[size_t(i)] = ui::MakeLine(fp, ui::ArrayName(QStringLiteral("txtSignature"), i), kSignatureSize);
        form->addWidget(txtSignature[size_t(i)]);
    }
    chkSignature = ui::MakeCheck(fp, "chkSignature", "Include Signature Line");
    form->addWidget(chkSignature);
    form->addStretch();
}

// Fills the form in separately guarded steps, so that a failure in one is reported and the next
// still runs. If the layout names can't be read, for example, the team and group filters are
// already loaded and the registration types still follow.
void frmRptAthletes::loadForm()
{
    NoAthletesText = GetLocalText(3405, "No Athletes to Report");
    const LookupFailureAnswer onFailure = ReportFailureAs(QStringLiteral("frmRptAthletes.Form_Load"));
    const auto step = [&](const std::function<void()>& body) { RunHandledStep(body, onFailure); };
    step([this] { LoadTeamCombo(this, 0); });
    step([this] { LoadGroupCombos(this); });
    step([this] { LoadLayoutNames(this, cboLayout); });
    step([this] { LoadRegTypeCombo(); });
    // Comes after the team and group combos are loaded; without a favorite they keep the selection
    // that loading gave them.
    if (!gFavorite.isEmpty())
        ApplyFavoriteGroups(this, true, false);
    ui::ShowOption(SSOLabels, gOptLabelType);
    step([this] {
        if (gOptAgeGrouping != QLatin1String("D"))
            return;
        // Both dates are program-wide and are set to today ahead of the bracket calls; they keep
        // that value after the form closes. The controls are swapped last, so if loading the
        // brackets throws, the age boxes stay visible.
        gMeetStart = Today();
        gMeetEnd = Today();
        LoadBracketArray();
        LoadBracketCombo(this, false);
        lblDivision->setVisible(true);
        cboDivision->setVisible(true);
        for (int i = 0; i < 2; ++i) {
            lblAge[size_t(i)]->setVisible(false);
            txtAge[size_t(i)]->setVisible(false);
        }
    });
    step([this] { GetSignatureInfo(); });
}

void frmRptAthletes::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    // An index of -1 marks a control that stands alone, another number picks a member of a control
    // array, and the empty name is the form itself. The names must match those given in
    // buildFilters and buildTabs.
    std::vector<ui::CaptionItem> table = {{QString(), -1, P::Caption, 1203},
                                          {QStringLiteral("lblAth"), 6, P::Caption, 571},
                                          {QStringLiteral("lblAth"), 9, P::Caption, 736},
                                          {QStringLiteral("lblAth"), 10, P::Caption, 735},
                                          {QStringLiteral("lblAth"), 11, P::Caption, 795},
                                          {QStringLiteral("chkCompNumber"), -1, P::Caption, 1205},
                                          {QStringLiteral("SSFrameTeam"), -1, P::Caption, 1204},
                                          {QStringLiteral("lblAge"), 0, P::Caption, 141},
                                          {QStringLiteral("lblAge"), 1, P::Caption, 140},
                                          {QStringLiteral("lblDivision"), -1, P::Caption, 137},
                                          {QStringLiteral("SSFrame2"), -1, P::Caption, 180},
                                          {QStringLiteral("SSFrame1"), -1, P::Caption, 324},
                                          {QStringLiteral("SSOSex"), 0, P::Caption, 135},
                                          {QStringLiteral("SSOSex"), 1, P::Caption, 134},
                                          {QStringLiteral("SSOSex"), 2, P::Caption, 133},
                                          {QStringLiteral("SSFSortBy"), -1, P::Caption, 722},
                                          {QStringLiteral("optSort"), 0, P::Caption, 723},
                                          {QStringLiteral("optSort"), 1, P::Caption, 170},
                                          {QStringLiteral("optSort"), 2, P::Caption, 1206},
                                          {QStringLiteral("optSort"), 3, P::Caption, 1207},
                                          {QStringLiteral("optSort"), 4, P::Caption, 144},
                                          {QStringLiteral("SSFrame3"), -1, P::Caption, 1208},
                                          {QStringLiteral("chkInactive"), -1, P::Caption, 276},
                                          {QStringLiteral("chkInactiveOnly"), -1, P::Caption, 1209},
                                          {QStringLiteral("SSCPrint"), 0, P::Caption, 702},
                                          {QStringLiteral("SSCPrint"), 1, P::Caption, 222},
                                          {QStringLiteral("SSFrameBirth"), -1, P::Caption, 1211},
                                          {QStringLiteral("Label2"), -1, P::Caption, 1212},
                                          {QStringLiteral("SSFOrient"), -1, P::Caption, 950},
                                          {QStringLiteral("SSOOrient"), 0, P::Caption, 1213},
                                          {QStringLiteral("SSOOrient"), 1, P::Caption, 1214},
                                          {QStringLiteral("SSOOrient"), 2, P::Caption, 1215},
                                          {QStringLiteral("chkBlankPage"), -1, P::Caption, 1216},
                                          {QStringLiteral("chkTwoRows"), -1, P::Caption, 1217},
                                          {QStringLiteral("chkIncPhone"), -1, P::Caption, 1218},
                                          {QStringLiteral("SSFCustom"), -1, P::Caption, 1219},
                                          {QStringLiteral("lblCombo"), 0, P::Caption, 1164},
                                          {QStringLiteral("SSFrame4"), -1, P::Caption, 1220},
                                          {QStringLiteral("SSOReport"), 2, P::Caption, 1221},
                                          {QStringLiteral("SSOReport"), 1, P::Caption, 1222},
                                          {QStringLiteral("SSOReport"), 8, P::Caption, 346},
                                          {QStringLiteral("SSOReport"), 5, P::Caption, 186},
                                          {QStringLiteral("SSOReport"), 7, P::Caption, 1223},
                                          {QStringLiteral("SSOReport"), 6, P::Caption, 1224},
                                          {QStringLiteral("SSOReport"), 0, P::Caption, 1225},
                                          {QStringLiteral("ssfLabels"), -1, P::Caption, 773},
                                          {QStringLiteral("LabelArray"), 0, P::Caption, 972},
                                          {QStringLiteral("LabelArray"), 2, P::Caption, 781},
                                          {QStringLiteral("SSFrame5"), -1, P::Caption, 1226},
                                          {QStringLiteral("chkUseAthletesName"), -1, P::Caption, 1227},
                                          {QStringLiteral("chkNoDups"), -1, P::Caption, 1228},
                                          {QStringLiteral("chkZIPCode"), -1, P::Caption, 1229},
                                          {QStringLiteral("chkBlankAthInfo"), -1, P::Caption, 6335},
                                          {QStringLiteral("lblAge"), 2, P::Caption, 6337},
                                          {QStringLiteral("chkSignature"), -1, P::Caption, 6336}};
    ui::ApplyCaptions(this, table);
    // Text 1210 names the first five tabs; the sixth has a text of its own.
    const QStringList tabs = GetLocalText(1210).split(QLatin1Char('|'));
    // The pieces go to the tabs by position, and a text with fewer pieces ends the loop early. An
    // empty piece leaves the caption from buildTabs: "A||C" renames tabs 0 and 2 and keeps tab 1
    // as it was.
    for (int i = 0; i < 5 && i < tabs.size(); ++i)
        if (!tabs.at(i).isEmpty())
            vsTab->setTabText(i, tabs.at(i));
    const QString sixth = GetLocalText(9900);
    if (!sixth.isEmpty())
        vsTab->setTabText(RegistrationTab, sixth);
}

// Bundles pointers to the filter controls. The widgets still belong to this form, so the result
// must not be used after the form is gone.
ReportFormControls frmRptAthletes::controls() const
{
    ReportFormControls c;
    c.CSCboTeam = CSCboTeam;
    c.CSCboGroup = CSCboGroup;
    c.cboDivision = cboDivision;
    c.txtAge = txtAge;
    c.chkInactive = chkInactive;
    c.SSOSex = SSOSex;
    return c;
}

int frmRptAthletes::Division() const
{
    // Row 0 and a missing selection both count as no division and give 0; rows from 1 on give the
    // number in the combo's value.
    return cboDivision->listIndex() > 0 ? cboDivision->value().toInt() : 0;
}

// Together with chkInactiveOnly_Click this keeps one rule for user clicks: "inactive only" can't
// stay ticked while inactive athletes are left out. Unticking this box clears the other, and
// ticking the other sets this one.
void frmRptAthletes::chkInactive_Click(bool checked)
{
    if (!checked)
        chkInactiveOnly->setChecked(false);
}

void frmRptAthletes::chkInactiveOnly_Click(bool checked)
{
    if (checked)
        chkInactive->setChecked(true);
}

void frmRptAthletes::SSOOrient_Click(int index)
{
    // Option 2 is the monthly format, the one for which GetReportTitle reads the date.
    SSDateMonth->setEnabled(index == 2);
}

void frmRptAthletes::CSCboTeam_Change()
{
    // currentIndexChanged fires for changes made by code as well as by the user, and it is
    // connected before loadForm runs. Loading the team combo can therefore already set
    // gCurrentTeam, which keeps its value after the form closes.
    const int k = CSCboTeam->listIndex();
    gCurrentTeam = TeamOfComboRow(k);
}

void frmRptAthletes::SSCPrint_Click(int index)
{
    if (index == 1) {
        // Cancel goes through close() so that closeEvent runs and resets the flag and the current
        // folder.
        close();
        return;
    }
    AthleteReports();
}

void frmRptAthletes::showEvent(QShowEvent* e)
{
    // The opener sets forLabels after the form is made and before it is shown.
    if (!shown_ && forLabels)
        vsTab->setCurrentIndex(LabelsTab);
    // Set on the first showing, so a form that is hidden and shown again keeps the tab the user
    // was on instead of jumping back to the labels.
    shown_ = true;
    ui::Dialog::showEvent(e);
}

void frmRptAthletes::closeEvent(QCloseEvent* e)
{
    forLabels = false;
    // The current folder belongs to the whole process, and relative paths are resolved against it.
    // It is put back to the program folder here, whatever it became while the form was open.
    QDir::setCurrent(sys::ProgramFolder());
    ui::Dialog::closeEvent(e);
}

// False comes back in one case, the lists tab without a report choice. The title is then cleared,
// but ReportFile and ReportKind keep their earlier values, so the result must be tested before
// they are used.
bool frmRptAthletes::GetReportTitle()
{
    const QString reports = sys::ProgramFolder() + QStringLiteral("/Reports/");
    const auto set = [&](const QString& file, const QString& title, Kind kind) {
        ReportFile = reports + file;
        ReportTitle = title;
        ReportKind = kind;
    };
    // Cleared on each call because just the medical and custom lists set them; otherwise a medical
    // list would leave IncludeMedical set for the roster asked for next.
    IncludeMedical = false;
    IncludeCustom = false;
    switch (vsTab->currentIndex()) {
    case RostersTab: set("TFAthRoster.rpt", GetLocalText(2515, "Athlete Roster"), Kind::Roster); break;
    case AttendanceTab: {
        static const char* const files[] = {"TFAttendancePort.rpt", "TFAttendanceLand.rpt", "TFAttendanceMonth.rpt"};
        // Guards the array index: if no format is selected and value() is negative, the weekly
        // file is used. Options 0 to 2 match the three files in order.
        const int format = std::max(0, SSOOrient->value());
        QString title = GetLocalText(2516, "Athlete Attendance List");
        if (format == 2)
            title +=
                QStringLiteral(" for ") + QLocale(QLocale::English).toString(SSDateMonth->date(), QStringLiteral("MMMM yyyy"));
        set(files[format], title, Kind::Attendance);
        break;
    }
    case CustomTab: set("TFAthCustomLayout.rpt", GetLocalText(2517, "Athlete Custom Report"), Kind::CustomLayout); break;
    case ListsTab: {
        const QString athlete = GetLocalText(2521, "Athlete ");
        const struct {
            int option;
            const char* file;
            QString title;
            Kind kind;
        } choices[] = {{0, "TFAthEmailList.rpt", GetLocalText(2518, "Athlete Email List"), Kind::AthleteList},
                       {1, "TFAthContact.rpt", GetLocalText(2519, "Athlete Contact List"), Kind::AthleteList},
                       {2, "TFAthPhoneList.rpt", GetLocalText(2520, "Athlete Phone List"), Kind::AthleteList},
                       {5, "TFAthRecruiting.rpt", GetLocalText(2378, "Athlete Recruiting"), Kind::Recruiting},
                       {6, "TFAthMedical.rpt", athlete + GetLocalText(2522, "Medical Report"), Kind::AthleteList},
                       {7, "TFAthCustom.rpt", athlete + GetLocalText(1223, "Custom Information"), Kind::AthleteList},
                       {8, "TFAthMailingInfo.rpt", athlete + GetLocalText(2523, "Mailing List"), Kind::AthleteList}};
        // The option number is compared, not the position in the table, because the numbers have
        // gaps: option 5 is the fourth entry.
        for (const auto& c : choices)
            if (SSOReport->value() == c.option) {
                set(c.file, c.title, c.kind);
                IncludeMedical = c.option == 6;
                IncludeCustom = c.option == 7;
                return true;
            }
        ui::MsgBox(GetLocalText(2524, "You need to make a Report Choice"), ui::vbOKOnly, QString(), this);
        ReportTitle.clear();
        return false;
    }
    case LabelsTab: set(MailingLabelTemplate(SSOLabels->value()), GetLocalText(2525, "Mailing Labels"), Kind::Labels); break;
    default: set("TFAthleteInfo.rpt", QStringLiteral("Athlete Registration Form"), Kind::RegistrationForm); break;
    }
    return true;
}

// Last, First and Initial end the list, so athletes equal in the chosen field come out by name.
// Ages are sorted through the birth date, which runs the other way: option 2, age descending,
// gives " Order by Birth,Last,First,Initial", since the earliest birth date is the oldest athlete.
// The leading space lets the text be joined to a statement. Without a valid option the sort is by
// name alone.
QString frmRptAthletes::GetSortOrder() const
{
    // Group is a word of the SQL: it sorts by its bracketed name.
    static const char* const leading[] = {"", "Tcode,", "Birth,", "Birth desc,", "[Group],"};
    const int option = optSort->value();
    return QStringLiteral(" Order by ") + QLatin1String(option >= 0 && option < 5 ? leading[option] : "")
           + QStringLiteral("Last,First,Initial");
}

// False covers both a missing date and the answer No. The user has seen a message in either case,
// so a caller needs none of its own.
bool frmRptAthletes::GetMonthToReport()
{
    if (!SSDateMonth->isDate()) {
        ui::MsgBox(GetLocalText(2512, "Please select a month to report."), ui::vbOKOnly, QString(), this);
        return false;
    }
    return ui::MsgBox(QStringLiteral("Print Attendance Form for: ")
                          + QLocale(QLocale::English).toString(SSDateMonth->date(), QStringLiteral("MMMM yyyy"))
                          + QStringLiteral("?"),
                      ui::vbYesNo, QString(), this)
           == ui::vbYes;
}

void frmRptAthletes::GetSignatureInfo()
{
    db::Recordset rs = gDb.OpenRecordset(
        QStringLiteral("SELECT ORGANIZATION,SIGNATURE1,SIGNATURE2,INCLUDESIGNATURE FROM OPTIONS"), db::dbOpenSnapshot);
    // With no row in OPTIONS the boxes stay as they are. The value numbers follow the field order
    // of the SELECT, so the two must change together.
    if (!rs.Eof()) {
        txtOrgName->setText(rs.Value(0).nzString());
        chkSignature->setChecked(rs.Value(3).nzBool());
        // The first signature line decides for both: when it is empty, both default lines are
        // shown, even if a second line is stored. The defaults are plain text in the boxes, so a
        // later SaveSignatureInfo writes them to the table, and from then on they are read back as
        // stored lines.
        if (!rs.Value(1).nzString().isEmpty()) {
            txtSignature[0]->setText(rs.Value(1).nzString());
            txtSignature[1]->setText(rs.Value(2).nzString());
        } else {
            txtSignature[0]->setText(GetLocalText(6289, "By signing this form the parent/guardian agrees to abide"));
            txtSignature[1]->setText(GetLocalText(6290, "by the policies, rules and requirements of the governing body."));
        }
    }
    rs.Close();
}

void frmRptAthletes::SaveSignatureInfo()
{
    // The typed lines are values of the statement, cut to their fields.
    gDb.Execute(QStringLiteral("UPDATE OPTIONS SET Organization=?, Signature1=?, Signature2=?, IncludeSignature=?"),
                db::dbFailOnError,
                db::Params{txtOrgName->text().left(kSignatureSize), txtSignature[0]->text().left(kSignatureSize),
                           txtSignature[1]->text().left(kSignatureSize), db::Variant(chkSignature->isChecked())});
}

void frmRptAthletes::LoadRegTypeCombo()
{
    cboRegType->clearRows();
    // This heading row begins with the separator, so its code column is empty. It is row 0, and
    // selecting it at the end means that no registration type is chosen yet.
    cboRegType->addRow(GetLocalText(1425, ";Reg Types"));
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("select * from ATHREG order by ath_reg"), db::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        cboRegType->addRow(rs.Value(QStringLiteral("Ath_Reg")).nzString() + GetLocalText(1426, ";")
                           + rs.Value(QStringLiteral("AReg_Name")).nzString());
    rs.Close();
    cboRegType->setListIndex(0);
}

} // namespace ks
