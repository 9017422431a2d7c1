/*
 * Runs the dialog for a high point report: it lays out the filters and options, fills the lists,
 * and restores and saves the points given for each place. The constructor builds the controls
 * first, then connects them, then loads the data, because each stage uses the one before. The
 * choice between meet points and places decides which option boxes are enabled. Two flags work
 * together on the points: restoring_ marks text set by the program, so that pointsChanged_ records
 * only edits made by the user.
 */
#include "reports/frmRptHighPoint.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "core/ComboLoaders.h"
#include "core/FavoriteFilters.h"
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "platform/db/Recordset.h"
#include "platform/db/Types.h"
#include "platform/sys/Error.h"
#include "platform/ui/ControlTable.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OptionArray.h"
#include "platform/ui/Panel3D.h"
#include "platform/ui/WindowKit.h"
#include "results/ResultCells.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <span>

namespace ks {

namespace {

// The two arrays run in parallel: entry i of each belongs to place i + 1 and to the label
// lblAth(12 + i). A change in one needs the matching change in the other.
const char* const kPlaceCaptions[10] = {"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th", "10th"};
const int kPlaceIds[10] = {494, 6234, 6233, 6232, 6231, 6230, 6229, 6228, 6227, 6226};

} // namespace

// The handlers are connected before loadForm, so a team row that becomes current while the list is
// loaded also reaches CSCboTeam_Click.
frmRptHighPoint::frmRptHighPoint(QWidget* owner) : ui::Dialog(owner)
{
    setObjectName(QStringLiteral("frmRptHighPoint"));
    setWindowTitle(QStringLiteral("High Point Report..."));
    buildControls();
    connect(CSCboTeam, &QComboBox::currentIndexChanged, this, [this] { CSCboTeam_Click(); });
    connect(optType, &ui::OptionArray::Click, this, &frmRptHighPoint::optType_Click);
    // The signal is clicked, not toggled: the handler unchecks the other box by code, which sends
    // no clicked signal and so does not call the handler again.
    for (int i = 0; i < 2; ++i)
        connect(chkIncRelayPoints[size_t(i)], &QCheckBox::clicked, this, [this, i] { chkIncRelayPoints_Click(i); });
    for (QLineEdit* box : txtInd)
        connect(box, &QLineEdit::textChanged, this, [this] {
            // Filling the boxes from the database also changes their text; without this test the
            // stored points would count as an edit.
            if (!restoring_)
                pointsChanged_ = true;
        });
    formLoad(QStringLiteral("frmRptHighPoint"));
    loadForm();
}

void frmRptHighPoint::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    buildFilters(grid);
    buildOptions(grid);
    SSPWait = new ui::Panel3D(this, QStringLiteral("SSPWait"));
    SSPWait->setCaption(QStringLiteral("    Building Report.  Please Wait...."));
    SSPWait->setFloodShowPercent(true);
    SSPWait->setMinimumHeight(20);
    SSPWait->setVisible(false);
    outer->addWidget(SSPWait);
    // The last argument does nothing because this form keeps no pointers to its buttons.
    ui::AddButtonRow(
        this, outer, QStringLiteral("SSCPrint"), {"Create Report", "Cancel"}, [this](int i) { SSCPrint_Click(i); },
        [](int, QPushButton*) {});
}

void frmRptHighPoint::buildFilters(QGridLayout* grid)
{
    QGroupBox* team = ui::MakeFrame(this, QStringLiteral("SSFrameTeam"), "Athlete Filters");
    auto* tl = new QGridLayout(team);
    const ui::GridControl teamRows[] = {
        {ui::kCaption, "lblAth(6)", "Specific Team:", 0, 0},           {&CSCboTeam, "CSCboTeam(0)", "", 0, 1, 1, 1, 170},
        {ui::kCaption, "lblAth(9)", "Specific Group:", 1, 0},          {&CSCboGroup[0], "CSCboGroup(0)", "", 1, 1},
        {ui::kCaption, "lblAth(10)", "Specific Subgroup:", 2, 0},      {&CSCboGroup[1], "CSCboGroup(1)", "", 2, 1},
        {ui::kCaption, "lblAth(11)", "Specific  School Year:", 3, 0},  {&CSCboGroup[2], "CSCboGroup(2)", "", 3, 1},
        {&chkInactive, "chkInactive", "Include Inactive", 4, 0, 1, 2},
    };
    ui::MakeControls(this, team, tl, teamRows);
    // The team frame spans two rows, which leaves column 1 free for the sex frame with the age
    // frame below it.
    grid->addWidget(team, 0, 0, 2, 1);

    QGroupBox* sex = ui::MakeFrame(this, QStringLiteral("SSFrame1"), "Sex");
    SSOSex = ui::MakeOptions(this, QStringLiteral("SSOSex"), {"All", "Male", "Female"}, new QVBoxLayout(sex));
    SSOSex->select(0);
    grid->addWidget(sex, 0, 1);
    QGroupBox* age = ui::MakeFrame(this, QStringLiteral("SSFrame2"), "Age");
    auto* al = new QGridLayout(age);
    const ui::GridControl ageRows[] = {
        {ui::kCaption, "Label1(0)", "Low Age", 0, 0},
        {&txtAge[0], "txtAge(0)", "", 0, 1, 1, 1, 40},
        {ui::kCaption, "Label1(1)", "High Age", 1, 0},
        {&txtAge[1], "txtAge(1)", "", 1, 1, 1, 1, 40},
    };
    ui::MakeControls(this, age, al, ageRows);
    // Ages are whole numbers of up to three digits. The validator still lets a box be left empty,
    // so code that reads it has to expect empty text.
    for (QLineEdit* box : txtAge) {
        box->setMaxLength(3);
        box->setValidator(new QIntValidator(0, 999, box));
    }
    grid->addWidget(age, 1, 1);

    QGroupBox* events = ui::MakeFrame(this, QStringLiteral("SSFStrokeDist"), "Event/ Distance Filters");
    auto* el = new QGridLayout(events);
    const ui::GridControl eventRows[] = {
        {ui::kCaption, "LabelArray(4)", "Event:", 0, 0},        {&ComboArray4, "ComboArray(4)", "", 0, 1, 1, 1, 130},
        {ui::kCaption, "LabelArray(1)", "Distance:", 1, 0},     {&txtDist, "txtDist", "", 1, 1, 1, 1, 70},
        {ui::kCaption, "lblDivision", "Event Division:", 2, 0}, {&cboDivision, "cboDivision", "", 2, 1, 1, 1, 130},
        {ui::kCaption, "LabelArray(5)", "Meet:", 3, 0},         {&cboMeets, "cboMeets", "", 3, 1, 1, 1, 200},
        {ui::kCaption, "LabelArray(0)", "Meet Type:", 4, 0},    {&CSCboMeetType, "CSCboMeetType", "", 4, 1, 1, 1, 130},
    };
    ui::MakeControls(this, events, el, eventRows);
    txtDist->setValidator(new QIntValidator(0, 999999, txtDist));
    grid->addWidget(events, 0, 2, 2, 1);
}

void frmRptHighPoint::buildOptions(QGridLayout* grid)
{
    QGroupBox* dates = ui::MakeFrame(this, QStringLiteral("SSFrameDates"), "");
    auto* dl = new QGridLayout(dates);
    const ui::GridControl dateRows[] = {
        {&chkSince, "chkSince", "Use Since Date", 0, 0},
        {ui::kCaption, "LabelArray(6)", "Only Results Since:", 0, 1},
        {&SSDateSince, "SSDateSince", "", 0, 2, 1, 1, 110},
        {&chkUntil, "chkUntil", "Use Times Until", 1, 0},
        {ui::kCaption, "LabelArray(2)", "Only Results Until:", 1, 1},
        {&SSDateUntil, "SSDateUntil", "", 1, 2, 1, 1, 110},
        {ui::kCaption, "lblAth(0)", "Top How Many? ", 2, 0},
        {ui::kCaption, "lblAth(1)", "(0=All Athletes)", 2, 2},
    };
    ui::MakeControls(this, dates, dl, dateRows);
    // Made by hand and put into the cell that the table above leaves free, between the two
    // captions of row 2. Its lowest value, 0, asks for all athletes.
    CSSpinTopN = new QSpinBox(dates);
    CSSpinTopN->setObjectName(QStringLiteral("CSSpinTopN"));
    CSSpinTopN->setRange(0, 9999);
    dl->addWidget(CSSpinTopN, 2, 1);
    // Neither box holds a date until one is picked.
    SSDateSince->clear();
    SSDateUntil->clear();
    grid->addWidget(dates, 2, 0, 1, 2);

    QGroupBox* mode = ui::MakeFrame(this, QStringLiteral("SSFrameType"), "");
    auto* ml = new QVBoxLayout(mode);
    // The order of the captions sets the values used throughout: 0 for meet points, 1 for places.
    // PointsByPlace, optType_Click and SSCPrint_Click all depend on it.
    optType =
        ui::MakeOptions(this, QStringLiteral("optType"), {"Based on Meet Result Points", "Based on Meet Result Places"}, ml);
    SSFOptions = ui::MakeFrame(mode, QStringLiteral("SSFOptions"), "Relay Options");
    auto* rl = new QVBoxLayout(SSFOptions);
    chkIncRelayPoints[0] = ui::MakeCheck(SSFOptions, "chkIncRelayPoints(0)", "Include Relay Points (1/4 per runner)");
    chkIncRelayPoints[1] = ui::MakeCheck(SSFOptions, "chkIncRelayPoints(1)", "Include Full Relay Points for each runner");
    for (QCheckBox* c : chkIncRelayPoints)
        rl->addWidget(c);
    ml->addWidget(SSFOptions);
    grid->addWidget(mode, 2, 2);

    ssfPlaces = ui::MakeFrame(this, QStringLiteral("ssfPlaces"), "Points for Places");
    auto* pl = new QGridLayout(ssfPlaces);
    for (int i = 0; i < 10; ++i) {
        auto* label = new QLabel(QString::fromLatin1(kPlaceCaptions[i]), ssfPlaces);
        // The place labels take the indexes 12 to 21, above those of the other lblAth captions;
        // LoadFormStrings uses the same offset to find them.
        label->setObjectName(ui::ArrayName(QStringLiteral("lblAth"), 12 + i));
        // The options row keeps each place's points in an Integer field.
        QLineEdit* box = ui::MakeLine(ssfPlaces, ui::ArrayName(QStringLiteral("txtInd"), i), 5);
        // An empty box is still possible. It reads as 0, which is saved as 0 points and ends the
        // run of scoring places.
        box->setValidator(new QIntValidator(0, 32767, box));
        box->setMaximumWidth(50);
        txtInd[size_t(i)] = box;
        pl->addWidget(label, 0, i);
        pl->addWidget(box, 1, i);
    }
    grid->addWidget(ssfPlaces, 3, 0, 1, 3);
}

void frmRptHighPoint::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    // Built once by the lambda, because the ten place captions are added in a loop from kPlaceIds
    // and cannot stand in the fixed list.
    static const std::vector<ui::CaptionItem> table = [] {
        std::vector<ui::CaptionItem> t = {
            // clang-format off
            {"", -1, P::Caption, 709},            {"SSFrameTeam", -1, P::Caption, 277}, {"lblAth", 6, P::Caption, 705},
            {"lblAth", 9, P::Caption, 708},       {"lblAth", 10, P::Caption, 707},      {"lblAth", 11, P::Caption, 706},
            {"chkInactive", -1, P::Caption, 276}, {"SSFrame1", -1, P::Caption, 529},    {"SSOSex", 0, P::Caption, 262},
            {"SSOSex", 1, P::Caption, 135},       {"SSOSex", 2, P::Caption, 134},       {"SSFrame2", -1, P::Caption, 180},
            {"Label1", 0, P::Caption, 141},       {"Label1", 1, P::Caption, 140},       {"SSFStrokeDist", -1, P::Caption, 711},
            {"LabelArray", 4, P::Caption, 274},   {"LabelArray", 1, P::Caption, 275},   {"lblDivision", -1, P::Caption, 712},
            {"LabelArray", 5, P::Caption, 271},   {"LabelArray", 0, P::Caption, 272},   {"chkSince", -1, P::Caption, 259},
            {"LabelArray", 6, P::Caption, 720},   {"chkUntil", -1, P::Caption, 716},    {"LabelArray", 2, P::Caption, 718},
            {"lblAth", 0, P::Caption, 719},       {"lblAth", 1, P::Caption, 717},       {"optType", 0, P::Caption, 6235},
            {"optType", 1, P::Caption, 6236},     {"SSFOptions", -1, P::Caption, 713},  {"chkIncRelayPoints", 0, P::Caption, 714},
            {"chkIncRelayPoints", 1, P::Caption, 715}, {"ssfPlaces", -1, P::Caption, 6225}, {"SSCPrint", 0, P::Caption, 702},
            // clang-format on
            {"SSCPrint", 1, P::Caption, 222},
        };
        for (int i = 0; i < 10; ++i)
            t.push_back({QStringLiteral("lblAth"), 12 + i, P::Caption, kPlaceIds[i]});
        return t;
    }();
    ui::ApplyCaptions(this, table);
    // The wait panel gets its text directly, outside the table, so buildControls must have made it
    // before this runs.
    SSPWait->setCaption(GetLocalText(710));
}

// Fills the lists first, then the stored points, then the favourite. Each list has a step of its
// own, and all of them report failures under the same name.
void frmRptHighPoint::loadForm()
{
    HandledSteps steps(ReportFailureAs(QStringLiteral("frmRptHighPoint.Form_Load")));
    steps.run([this] { LoadTeamCombo(this, 0); });
    steps.run([this] { LoadGroupCombos(this); });
    steps.run([this] {
        bool allKinds = true;
        LoadMeetArray(this, allKinds, true, 0, QString());
    });
    steps.run([this] { LoadMeetTypeCombo(this); });
    steps.run(
        [this] { FillComboFromArray(ComboArray4, std::span<const QString>(gEventNames.data(), gEventNames.size()), 0, 18); });
    steps.run([this] { LoadDivisionCombo(this); });
    pointsChanged_ = false;
    GetStoredPoints();
    // Comes last because a favourite is shown by choosing rows in combos that must already be
    // filled.
    if (!gFavorite.isEmpty())
        steps.run([this] { ApplyFavoriteGroups(this, true, true); });
}

void frmRptHighPoint::GetStoredPoints()
{
    // Stays set for the whole restore, since each setText below sends a text change.
    restoring_ = true;
    try {
        db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT * FROM OPTIONS"), db::dbOpenSnapshot);
        // An empty OPTIONS table is no error: the boxes stay as they are and the test further down
        // picks the mode.
        if (!rs.Eof()) {
            // Places count from 1 and the boxes from 0, so PLACE1 goes to txtInd[0] and PLACE10 to
            // txtInd[9]. A null field shows as 0.
            for (int place = 1; place <= 10; ++place)
                txtInd[size_t(place - 1)]->setText(QString::number(rs.Value(QStringLiteral("PLACE%1").arg(place)).nzLong()));
            const bool byPlace = rs.Value(QStringLiteral("PointsByPlace")).nzBool();
            optType->select(byPlace ? 1 : 0);
            // Called directly, so the right boxes are enabled whether or not select raises Click
            // itself.
            optType_Click(byPlace ? 1 : 0);
        }
        rs.Close();
    } catch (const Error& e) {
        ui::MsgBox(GetLocalText(6293, "Could not restore Points for Places: ") + e.description(), ui::vbOKOnly, QString(), this);
    }
    // A value below 0 means that no option is chosen, as after a failed read or an empty table.
    // Meet points are then the default, so the form does not open without a mode.
    if (optType->value() < 0) {
        optType->select(0);
        optType_Click(0);
    }
    // Also reached after a caught Error. Were the flag left set, later typing would go unnoticed
    // and the edited points would not be saved.
    restoring_ = false;
}

void frmRptHighPoint::SaveStoredPoints()
{
    try {
        // Opened as a dynaset because the row is edited; the snapshot used for reading cannot be
        // changed.
        db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT * FROM OPTIONS"), db::dbOpenDynaset);
        // Only an existing row is updated. With an empty table nothing is written and no row is
        // added.
        if (!rs.Eof()) {
            rs.Edit();
            // An empty box is written as 0, so clearing a place and typing 0 there come to the
            // same thing.
            for (int place = 1; place <= 10; ++place)
                rs.SetValue(QStringLiteral("PLACE%1").arg(place), txtInd[size_t(place - 1)]->text().toInt());
            rs.SetValue(QStringLiteral("PointsByPlace"), optType->value() == 1);
            rs.Update();
        }
        rs.Close();
    } catch (const Error& e) {
        ui::MsgBox(GetLocalText(6294, "Could not save Points for Places: ") + e.description(), ui::vbOKOnly, QString(), this);
    }
}

// Counts the places from the first on that have points, and stops at the first 0 or empty box.
// Points of 7, 5, 4, 0, 2 give 3: the 2 after the gap is not reached. All ten filled give 10.
int frmRptHighPoint::GetLastPlace() const
{
    int last = 0;
    while (last < 10 && txtInd[size_t(last)]->text().toInt() != 0)
        ++last;
    return last;
}

// The points for places matter only in mode 1 and the relay options only in mode 0. The unused
// boxes are disabled but keep their contents, so switching back brings the earlier choices back.
void frmRptHighPoint::optType_Click(int index)
{
    ssfPlaces->setEnabled(index == 1);
    for (QCheckBox* c : chkIncRelayPoints)
        c->setEnabled(index == 0);
}

// The two relay options exclude each other: checking box 0 clears box 1 and the other way round.
// Both may be off, which is why they are not option buttons.
void frmRptHighPoint::chkIncRelayPoints_Click(int index)
{
    if (chkIncRelayPoints[size_t(index)]->isChecked())
        chkIncRelayPoints[size_t(1 - index)]->setChecked(false);
}

void frmRptHighPoint::CSCboTeam_Click()
{
    const int k = CSCboTeam->listIndex();
    // gCurrentTeam is shared with other forms, so the team picked here stays current after this
    // one closes.
    gCurrentTeam = TeamOfComboRow(k);
}

void frmRptHighPoint::SSCPrint_Click(int index)
{
    if (index == 1) {
        // The points for places are kept only by Cancel after a places run.
        if (placesRun_ && pointsChanged_)
            SaveStoredPoints();
        close();
        return;
    }
    // Remembers that a places run was asked for, which Cancel checks before it saves, and counts
    // the scoring places afresh from the boxes before Print starts.
    if (optType->value() == 1) {
        placesRun_ = true;
        lastPlace_ = GetLastPlace();
    }
    // A failure building or opening the queries is reported; the form stays open.
    RunHandledStep([this] { Print(); }, ReportFailureOnceAs(QStringLiteral("frmRptHighPoint.SSCPrint_Click")));
    // Stands after the handled step rather than inside it, so the wait panel also goes away when
    // Print ends early with a failure.
    SSPWait->setVisible(false);
}

} // namespace ks
