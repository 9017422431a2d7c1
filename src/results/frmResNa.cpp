/*
 * Lists athletes under a set of filters and, below them, the individual events of the meet that
 * fit the current athlete's sex and age. Control runs one way: a filter or header click calls
 * GetAthletes, the new row reaches TDBGAthlete_RowColChange, which works out sex and age key, and
 * GetEvents builds its query from these. loaded_ holds both queries back until formLoadStep has
 * filled the combos and set up the grids. Two teams are kept apart: CSCboTeam[0] filters the
 * athletes, while CSCboTeam[1] sets the team credited with results. The athlete and credited team
 * are shared with other windows through gCurrentAthlete and gCurrentTeam.
 */
#include "results/frmResNa.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/TextHelpers.h"
#include "core/Ages.h"
#include "core/ComboLoaders.h"
#include "core/FilterSQL.h"
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/ResultKinds.h"
#include "data/SharedRecordsets.h"
#include "platform/db/Types.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OptionArray.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/WaitBox.h"
#include "results/ResultCells.h"
#include "results/SplitEditorLink.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace ks {

namespace resna {

constexpr const char* kFormName = "frmResNa";

} // namespace resna

frmResNa* ShowResultsByName(QWidget* owner)
{
    return ShowResultsWindow<frmResNa>(resna::kFormName, owner);
}

// With a parent the Qt::Window flag is needed, or Qt would embed the form inside the parent
// instead of giving it a window of its own. buildControls has to come first, since formLoadStep
// fills and configures the combos and grids it makes.
frmResNa::frmResNa(QWidget* parent) : ui::Form(parent, parent ? Qt::Window : Qt::WindowFlags())
{
    setWindowTitle(QStringLiteral("Results by Name"));
    resize(1000, 640);
    buildControls();
    formLoad(QLatin1String(resna::kFormName));
    formLoadStep();
}

// The grids are child widgets, which Qt deletes only in the QWidget destructor, after this class's
// own members are gone. Taking the models off here keeps the grids from holding on to them in
// between.
frmResNa::~frmResNa()
{
    TDBGAthlete->setModel(nullptr);
    TDBGMtEvents->setModel(nullptr);
}

// Creates the widgets and wires those signals that may be live from the start. The filter combos
// are connected later, in formLoadStep, once they are filled.
void frmResNa::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    // Menu items and tool buttons share this one handler, so an index means the same action in
    // both.
    const auto tool = [this](int index) { SSCTool_Click(index); };
    AddResultsMenus(this, outer, {mnuSplits, mnuFind, mnuPrint, mnuCalc, mnuHelp, mnuView}, tool, [this](QMenu* view) {
        mnuFilters = AddMenuItem(view, "mnuFilters", "Show &Filters", [this] { mnuFilters_Click(); });
        mnuFilters->setCheckable(true);
        mnuFilters->setChecked(true);
        mnuFast = AddMenuItem(view, "mnuFast", "Hide F&ast Cuts", [] {});
        mnuSlow = AddMenuItem(view, "mnuSlow", "Hide &Slow Cuts", [] {});
    });
    // clang-format off
    static constexpr ToolButtonSpec toolRows[] = {{0, "Splits", "Add/Edit Splits"}, {1, "Main", "Exit to Main Form"}, {4, "Find", "Find"},
                    {5, "Print", "Print"}, {6, "Exit", "Exit this Form"}, {7, "Filters", "Show/Hide Filters"},
                    {8, "Calc", "Time Calculator"}};
    // clang-format on
    AddResultsTools(this, outer, toolRows, {lblFilter[6], CSCboTeam[1], SSRibShow, SSCTool, mnuSplits, mnuPrint}, tool,
                    [this](int index) { SSRibShow_Click(index); });

    vsEFilter = new QWidget(this);
    vsEFilter->setObjectName(QStringLiteral("vsEFilter"));
    auto* filter = new QGridLayout(vsEFilter);
    const char* const labels[6] = {"Team", "Group", "Subgroup", "School Yr", "Low Age", "High Age"};
    // Label i heads grid column i: Team over column 0, the three group combos in columns 1 to 3,
    // the two ages in 4 and 5. A change to one row of the layout must be matched in the other.
    // lblFilter[6] belongs to the tool row above.
    for (int i = 0; i < 6; ++i) {
        lblFilter[size_t(i)] = new QLabel(QString::fromLatin1(labels[i]), vsEFilter);
        lblFilter[size_t(i)]->setObjectName(ui::ArrayName(QStringLiteral("lblFilter"), i));
        filter->addWidget(lblFilter[size_t(i)], 0, i);
    }
    CSCboTeam[0] = new ui::MultiColumnCombo(vsEFilter, ui::ArrayName(QStringLiteral("CSCboTeam"), 0));
    filter->addWidget(CSCboTeam[0], 1, 0);
    for (int i = 0; i < 3; ++i) {
        CSCboGroup[size_t(i)] = new ui::MultiColumnCombo(vsEFilter, ui::ArrayName(QStringLiteral("CSCboGroup"), i));
        filter->addWidget(CSCboGroup[size_t(i)], 1, 1 + i);
    }
    for (int i = 0; i < 2; ++i) {
        txtAge[size_t(i)] = new QLineEdit(vsEFilter);
        txtAge[size_t(i)]->setObjectName(ui::ArrayName(QStringLiteral("txtAge"), i));
        filter->addWidget(txtAge[size_t(i)], 1, 4 + i);
        connect(txtAge[size_t(i)], &QLineEdit::editingFinished, this, &frmResNa::txtAge_Changed);
    }
    const char* const sexes[3] = {"Male", "Female", "Both"};
    auto* sexRow = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        optSex[size_t(i)] = new QRadioButton(QString::fromLatin1(sexes[i]), vsEFilter);
        optSex[size_t(i)]->setObjectName(ui::ArrayName(QStringLiteral("optSex"), i));
        sexRow->addWidget(optSex[size_t(i)]);
        // clicked, unlike toggled, is not sent by setChecked, so the preset of "Both" below starts
        // no query. It also gives one reload for a change of choice, where toggled would fire for
        // the button going off as well as the one going on.
        connect(optSex[size_t(i)], &QRadioButton::clicked, this, [this] { GetAthletes(); });
    }
    optSex[2]->setChecked(true);
    filter->addLayout(sexRow, 2, 0, 1, 2);
    chkInactive = new QCheckBox(QStringLiteral("Show Inactive"), vsEFilter);
    chkInactive->setObjectName(QStringLiteral("chkInactive"));
    connect(chkInactive, &QCheckBox::clicked, this, [this] { GetAthletes(); });
    filter->addWidget(chkInactive, 2, 2);
    chkComp = new QCheckBox(QStringLiteral("Show Comp #"), vsEFilter);
    chkComp->setObjectName(QStringLiteral("chkComp"));
    connect(chkComp, &QCheckBox::toggled, this, [this](bool on) {
        // The box is set during loading before ConfigureAthleteGrid has added any columns, hence
        // the count check. That method then reads the box itself to decide whether column 12
        // starts visible. Split 1 is the right pane, the only one that shows this column.
        if (TDBGAthlete->columnCount() > 12)
            TDBGAthlete->setColumnVisible(12, on, 1);
    });
    filter->addWidget(chkComp, 2, 3);
    lblDivision = new QLabel(QStringLiteral("Division"), vsEFilter);
    lblDivision->setObjectName(QStringLiteral("lblDivision"));
    cboDivision = new ui::MultiColumnCombo(vsEFilter, QStringLiteral("cboDivision"));
    lblSession = new QLabel(QStringLiteral("Session"), vsEFilter);
    lblSession->setObjectName(QStringLiteral("lblSession"));
    cboSession = new QComboBox(vsEFilter);
    cboSession->setObjectName(QStringLiteral("cboSession"));
    filter->addWidget(lblDivision, 0, 6);
    filter->addWidget(cboDivision, 1, 6);
    filter->addWidget(lblSession, 0, 7);
    filter->addWidget(cboSession, 1, 7);
    outer->addWidget(vsEFilter);

    auto* letters = new QHBoxLayout;
    AddLetterButtons(this, letters, cmdLetter, [this](int index) { cmdLetter_Click(index); });
    outer->addLayout(letters);

    auto* body = new QSplitter(Qt::Vertical, this);
    TDBGAthlete = new ui::DataGrid(body, QStringLiteral("TDBGAthlete"));
    TDBGMtEvents = new ui::DataGrid(body, QStringLiteral("TDBGMtEvents"));
    outer->addWidget(body, 1);

    connect(TDBGAthlete, &ui::DataGrid::HeadClick, this, &frmResNa::TDBGAthlete_HeadClick);
    // Moving between columns of one row leaves the athlete unchanged, so only a new row number
    // goes on to requery the events.
    connect(TDBGAthlete, &ui::DataGrid::RowColChange, this, [this](int lastRow, int) {
        if (lastRow != TDBGAthlete->row())
            TDBGAthlete_RowColChange();
    });
    connect(TDBGMtEvents, &ui::DataGrid::RowColChange, this, &frmResNa::TDBGMtEvents_RowColChange);
    connect(TDBGMtEvents, &ui::DataGrid::BeforeColUpdate, this, &frmResNa::TDBGMtEvents_BeforeColUpdate);
    connect(TDBGMtEvents, &ui::DataGrid::MouseDown, this, &frmResNa::TDBGMtEvents_MouseDown);
}

// Loads the meet, fills the combos, configures both grids and builds the first lists, in an order
// that matters. If the meet can't be loaded it returns early with loaded_ still false, so
// GetAthletes, GetEvents and Form_Activate then do nothing.
void frmResNa::formLoadStep()
{
    const auto wait = ui::WaitBox::open(this, GetLocalText(2418, "Opening Results by Name..."));
    AthleteOrder = QStringLiteral("Last, First");
    EventOrder = QStringLiteral("MTEV, MTEVX");
    if (!LoadWindowMeet(resna::kFormName, meet_, MeetAgeGroups, IsOutdoor, AgeUpDate, meetCaption_))
        return;
    LoadGroupCombos(this);
    TDBGMtEvents->setCaption(meetCaption_);
    SortedColumn = 0;
    SexToggle = true;
    LoadBracketCombo(this, true);
    LoadTeamAndSessionCombos(this, lblSession, cboSession);
    ApplyFavoriteTeam(this, CSCboTeam[1]);
    // Must precede ConfigureAthleteGrid, which takes the starting visibility of the Comp # column
    // from this box.
    chkComp->setChecked(gOptShowCompNumber);
    ConfigureAthleteGrid();
    LoadBracketArray(true);
    ConfigureEventGrid();
    // The first event column appears only if the session combo received entries. This and
    // showWindColumns need the columns that ConfigureEventGrid has just made.
    TDBGMtEvents->setColumnVisible(0, cboSession->count() > 0);
    showWindColumns();
    ResultTable(QStringLiteral("Meet")); // opened when closed; never closed by a window
    if (MeetAgeGroups == QLatin1String("O")) {
        LoadDivisionCombo(this);
        lblDivision->setVisible(true);
        cboDivision->setVisible(true);
    } else {
        lblDivision->setVisible(false);
        cboDivision->setVisible(false);
    }
    // Read after ApplyFavoriteTeam, so that a preset made there counts. From here on
    // CSCboTeam_Click keeps the value in step with the combo.
    resultsTeam_ = TeamOfComboRow(CSCboTeam[1]->currentIndex());
    // Connected only now, so that filling the combos above doesn't run the handlers.
    ConnectFilterCombos(
        this, CSCboTeam, CSCboGroup, [this](int index) { CSCboTeam_Click(index); }, [this] { GetAthletes(); });
    connect(cboDivision, &QComboBox::currentIndexChanged, this, [this] { GetEvents(); });
    connect(cboSession, &QComboBox::currentTextChanged, this, [this] { GetEvents(); });
    // Has to be set before the header click below, whose call to GetAthletes would otherwise
    // return at once and leave the window empty.
    loaded_ = true;
    TDBGAthlete_HeadClick(0); // sorts by name, which builds the list and the events
}

// Shows a round's wind column only for an outdoor meet and only while that round isn't hidden by
// its button. Each of the four columns lies inside the matching range in SSRibShow_Click: 12 in 10
// to 14, 17 in 15 to 18, 21 in 19 to 22, 25 in 23 to 26.
void frmResNa::showWindColumns()
{
    const int winds[4] = {12, 17, 21, 25};
    for (int i = 0; i < 4; ++i)
        TDBGMtEvents->setColumnVisible(winds[i], IsOutdoor && !SSRibShow[size_t(i)]->isChecked());
}

// Gives the key of the athlete on the grid's current row, or 0 when the list is closed or has no
// such row. GetAthletes leaves key 0 out of the list, so 0 can't be a listed athlete.
qint32 frmResNa::currentAthlete() const
{
    db::Recordset rs = athletes_;
    if (!rs.IsOpen() || !ui::ToGridRow(*TDBGAthlete, rs))
        return 0;
    return qint32(rs.Value(QStringLiteral("Athlete.Athlete")).nzLong());
}

qint32 frmResNa::athleteTeam() const
{
    db::Recordset rs = athletes_;
    if (!rs.IsOpen() || !ui::ToGridRow(*TDBGAthlete, rs))
        return 0;
    // ATHLETE and TEAM both have a TEAM field in the joined list, so the name needs its table.
    return qint32(rs.Value(QStringLiteral("Athlete.Team")).nzLong());
}

// The team chosen for results wins over the athlete's own. With resultsTeam_ 12 and an athlete of
// team 5 the answer is 12; with resultsTeam_ 0 it is 5, and with no athlete row either it is 0.
qint32 frmResNa::creditedTeam() const
{
    return resultsTeam_ != 0 ? resultsTeam_ : athleteTeam();
}

void frmResNa::applySelection()
{
    ApplyWindowSelection(meet_, creditedTeam(), currentAthlete());
}

// Builds the athlete query from all filters and the current AthleteOrder. It is the common end of
// the filter handlers and of a header click.
void frmResNa::GetAthletes()
{
    if (!loaded_)
        return;
    // The condition on the key gives the query a WHERE from the start, so each later filter can
    // simply be added with AND. The inner join leaves out athletes whose team has no TEAM row.
    QString sql = QStringLiteral("SELECT * FROM ATHLETE INNER JOIN TEAM ON ATHLETE.TEAM = TEAM.TEAM WHERE ATHLETE.ATHLETE<>0");
    sql += GroupComboFilter(GroupChoicesOf(CSCboGroup));
    sql += TeamFilter(TeamOfComboRow(CSCboTeam[0]->currentIndex()));
    // Ages are turned into birth dates relative to the meet's age-up date. Without such a date the
    // two age boxes have no effect.
    if (AgeUpDate.isValid() && AgeUpDate != gNoDate)
        sql += BirthDateFilter(txtAge[0]->text(), txtAge[1]->text(), AgeUpDate);
    if (optSex[0]->isChecked())
        sql += QStringLiteral(" AND ATHLETE.SEX='M'");
    else if (optSex[1]->isChecked())
        sql += QStringLiteral(" AND ATHLETE.SEX='F'");
    if (!chkInactive->isChecked())
        sql += QStringLiteral(" AND NOT ATHLETE.INACTIVE");
    sql += QStringLiteral(" ORDER BY ") + AthleteOrder;
    // The row handler is passed along because the grid's own connection reacts only to a changed
    // row number, and a new list may put another athlete on the same row.
    ListIntoGrid(this, resna::kFormName, "GetAthletes", sql, athletes_, athleteFetch_, athleteModel_, *TDBGAthlete,
                 [this] { TDBGAthlete_RowColChange(); });
}

// Derives what GetEvents filters by, so it must finish before that call. The split editor is
// closed first, while the row is being left.
void frmResNa::TDBGAthlete_RowColChange()
{
    CloseSplitEditor();
    db::Recordset rs = athletes_;
    if (!rs.IsOpen() || TDBGAthlete->rowCount() == 0 || !ui::ToGridRow(*TDBGAthlete, rs)) {
        gCurrentAthlete = 0;
    } else {
        const QDate birth = FieldDate(rs.Value(QStringLiteral("Birth")));
        // AthleteAgeKey has two meanings: a bracket from BracketByDate when MeetAgeGroups is "D",
        // otherwise an age on the age-up date. It is 0 when there is no usable birth date, or no
        // age-up date outside "D" meets. GetEvents tests the same letter to know which meaning
        // applies.
        if (MeetAgeGroups == QLatin1String("D") && birth.isValid())
            AthleteAgeKey = BracketByDate(birth);
        else if (AgeUpDate != gNoDate && birth.isValid())
            AthleteAgeKey = AgeOnDate(birth, AgeUpDate);
        else
            AthleteAgeKey = 0;
        AthleteSex = rs.Value(QStringLiteral("Sex")).nzString();
        gCurrentAthlete = qint32(rs.Value(QStringLiteral("Athlete.Athlete")).nzLong());
        gCurrentTeam = creditedTeam();
    }
    GetEvents();
}

// Lists the meet's individual events for the current athlete; relay events are left out by the I_R
// condition. It also runs directly when the division or session changes, reusing the age key and
// sex from the last athlete row.
void frmResNa::GetEvents()
{
    if (!loaded_)
        return;
    QString sql = QStringLiteral("SELECT * FROM MTEVENT WHERE I_R='%1' AND MEET=%2").arg(kKindIndividual).arg(meet_);
    // Row 0 of the division and session combos adds no condition, nor does an empty combo, whose
    // index is -1.
    if (cboDivision->isVisible() && cboDivision->currentIndex() > 0)
        sql += QStringLiteral(" AND DIVISION=") + db::QuoteText(cboDivision->value().trimmed());
    if (cboSession->currentIndex() > 0)
        sql += SessionFilter(cboSession->currentText());
    // A "D" meet is always limited to the athlete's bracket, even when the key is 0. In other
    // meets a key of 0 drops the age condition, so an athlete of unknown age gets the events of
    // every age group.
    if (MeetAgeGroups == QLatin1String("D"))
        sql += QStringLiteral(" AND BRACKET=%1").arg(AthleteAgeKey);
    else if (AthleteAgeKey > 0)
        sql += QStringLiteral(" AND (LO_HI MOD 100)>=%1 AND (LO_HI \\ 100)<=%1").arg(AthleteAgeKey);
    sql += QStringLiteral(" AND SEX=") + db::QuoteText(AthleteSex);
    sql += QStringLiteral(" ORDER BY ") + EventOrder;
    ListIntoGrid(this, resna::kFormName, "GetEvents", sql, events_, eventFetch_, eventModel_, *TDBGMtEvents,
                 [this] { TDBGMtEvents->refresh(); });
}

// Sets AthleteOrder from the clicked column and lists the athletes again, with the name as
// tie-breaker. Columns without a case keep both the order and the marked header. The case numbers
// are positions in the cols array of ConfigureAthleteGrid and must move with it.
void frmResNa::TDBGAthlete_HeadClick(int col)
{
    const QString byName = QStringLiteral("Last, First");
    int marked = col;
    switch (col) {
    case 0:
    case 1:
        AthleteOrder = byName;
        // Sorting is by last name whichever name column was clicked, so the mark goes on the last
        // name, which sits in column 1 when first names are shown first.
        marked = gOptShowFirstFirst ? 1 : 0;
        break;
    case 3:
        // Flipped before use: SexToggle starts as true, so the first click gives ascending order
        // (F before M) and the second descending.
        SexToggle = !SexToggle;
        AthleteOrder = QStringLiteral("ATHLETE.SEX") + (SexToggle ? QStringLiteral(" DESC, ") : QStringLiteral(", ")) + byName;
        break;
    case 5:
        // Birth and age share this toggle, so a click on one heading also turns the direction the
        // other will take next.
        BirthAgeToggle = !BirthAgeToggle;
        AthleteOrder = QStringLiteral("BIRTH") + (BirthAgeToggle ? QStringLiteral(", ") : QStringLiteral(" DESC, ")) + byName;
        break;
    case 6:
        BirthAgeToggle = !BirthAgeToggle;
        AthleteOrder = QStringLiteral("AGE") + (BirthAgeToggle ? QStringLiteral(", ") : QStringLiteral(" DESC, ")) + byName;
        break;
    // The & operator makes text of group and subgroup, so they sort as text: 10 comes before 9.
    case 7: AthleteOrder = QStringLiteral("[GROUP] & '', SUBGR & '', ") + byName; break;
    case 9: AthleteOrder = QStringLiteral("CLASS, ") + byName; break;
    case 11: AthleteOrder = QStringLiteral("TCODE, ") + byName; break;
    default: return;
    }
    SetHeaderColor(marked);
    GetAthletes();
}

// Button 0 stands for A and button 25 for Z; index 2 searches for last names at "C".
void frmResNa::cmdLetter_Click(int index)
{
    FindLastName(*TDBGAthlete, athletes_, QString(QChar(u'A' + index)));
}

// Index 0 is the list filter and queries again. Index 1 changes only the team credited with
// results, so both lists stay as they are and just the stored and shared team are updated.
void frmResNa::CSCboTeam_Click(int index)
{
    if (index == 0) {
        GetAthletes();
        return;
    }
    resultsTeam_ = TeamOfComboRow(CSCboTeam[1]->currentIndex());
    gCurrentTeam = creditedTeam();
}

void frmResNa::SSCTool_Click(int index)
{
    switch (index) {
    case 0: ShowSplits(TDBGMtEvents->col()); break;
    // trigger() flips the checkable menu item before its handler runs, so the button and the menu
    // share one state, and mnuFilters_Click can read the new state from the item.
    case 7: mnuFilters->trigger(); break;
    default: RunSharedTool(this, index, 1, meet_, *TDBGAthlete, athletes_); break;
    }
}

void frmResNa::mnuFilters_Click()
{
    vsEFilter->setVisible(mnuFilters->isChecked());
}

// A pressed button hides its round's block of columns and a released one shows it. The four blocks
// run without a gap from column 10 to 26, so a column added to the event grid shifts these limits
// and those in showWindColumns.
void frmResNa::SSRibShow_Click(int index)
{
    static constexpr int kFirst[4] = {10, 15, 19, 23};
    static constexpr int kLast[4] = {14, 18, 22, 26};
    const bool pressed = SSRibShow[size_t(index)]->isChecked();
    for (int c = kFirst[index]; c <= kLast[index]; ++c)
        TDBGMtEvents->setColumnVisible(c, !pressed);
    // The loop treats the wind column like the rest, so it has to be corrected afterwards.
    // Releasing button 1 in an indoor meet shows 15 to 18, and this call hides 17 again.
    showWindColumns();
}

void frmResNa::txtAge_Changed()
{
    GetAthletes();
}

void frmResNa::Form_Activate()
{
    // Other windows change the current selection: this window's meet and team come back.
    if (!loaded_)
        return;
    applySelection();
    CSCboTeam[1]->setFocus();
}

// The selection is restored before the base class handles the activation.
bool frmResNa::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    return ui::Form::event(e);
}

// The cleanup runs once even if the window is closed again, while the base handler is called each
// time. The models come off the grids before their recordsets are closed, so no repaint reads a
// closed list. Each Close has its own IgnoreFailure, so one that fails doesn't keep the others
// from running.
void frmResNa::closeEvent(QCloseEvent* e)
{
    if (!closing_) {
        closing_ = true;
        CloseSplitEditor();
        TDBGAthlete->setModel(nullptr);
        TDBGMtEvents->setModel(nullptr);
        for (db::Recordset* rs : {&athletes_, &events_, &athleteFetch_, &eventFetch_}) {
            IgnoreFailure([&] { rs->Close(); }); // closing ignores failures: each list goes with the window
        }
    }
    ui::Form::closeEvent(e);
}

// Pairs controls with the numbers of their texts. The names must match the object names set in
// buildControls; the second value is the element of a control array, or -1 for a single control. A
// renamed control needs its entry here changed too.
void frmResNa::LoadFormStrings()
{
    const std::vector<ui::CaptionItem> captions = {
        {QString(), -1, ui::CaptionProperty::Caption, 101},
        {QStringLiteral("chkComp"), -1, ui::CaptionProperty::Caption, 512},
        {QStringLiteral("chkInactive"), -1, ui::CaptionProperty::Caption, 136},
        {QStringLiteral("lblDivision"), -1, ui::CaptionProperty::Caption, 137},
        {QStringLiteral("lblFilter"), 0, ui::CaptionProperty::Caption, 138},
        {QStringLiteral("lblFilter"), 1, ui::CaptionProperty::Caption, 144},
        {QStringLiteral("lblFilter"), 2, ui::CaptionProperty::Caption, 143},
        {QStringLiteral("lblFilter"), 3, ui::CaptionProperty::Caption, 142},
        {QStringLiteral("lblFilter"), 4, ui::CaptionProperty::Caption, 141},
        {QStringLiteral("lblFilter"), 5, ui::CaptionProperty::Caption, 140},
        {QStringLiteral("lblFilter"), 6, ui::CaptionProperty::Caption, 153},
        {QStringLiteral("lblSession"), -1, ui::CaptionProperty::Caption, 152},
        {QStringLiteral("mnuCalc"), -1, ui::CaptionProperty::Caption, 157},
        {QStringLiteral("mnuFast"), -1, ui::CaptionProperty::Caption, 160},
        {QStringLiteral("mnuFilters"), -1, ui::CaptionProperty::Caption, 159},
        {QStringLiteral("mnuFind"), -1, ui::CaptionProperty::Caption, 155},
        {QStringLiteral("mnuHelp"), -1, ui::CaptionProperty::Caption, 95},
        {QStringLiteral("mnuPrint"), -1, ui::CaptionProperty::Caption, 162},
        {QStringLiteral("mnuSlow"), -1, ui::CaptionProperty::Caption, 161},
        {QStringLiteral("mnuSplits"), -1, ui::CaptionProperty::Caption, 156},
        {QStringLiteral("mnuView"), -1, ui::CaptionProperty::Caption, 158},
        {QStringLiteral("optSex"), 0, ui::CaptionProperty::Caption, 135},
        {QStringLiteral("optSex"), 1, ui::CaptionProperty::Caption, 134},
        {QStringLiteral("optSex"), 2, ui::CaptionProperty::Caption, 133},
        {QStringLiteral("SSCTool"), 0, ui::CaptionProperty::ToolTip, 149},
        {QStringLiteral("SSCTool"), 1, ui::CaptionProperty::ToolTip, 151},
        {QStringLiteral("SSCTool"), 4, ui::CaptionProperty::ToolTip, 147},
        {QStringLiteral("SSCTool"), 5, ui::CaptionProperty::ToolTip, 145},
        {QStringLiteral("SSCTool"), 6, ui::CaptionProperty::ToolTip, 146},
        {QStringLiteral("SSCTool"), 7, ui::CaptionProperty::ToolTip, 148},
        {QStringLiteral("SSCTool"), 8, ui::CaptionProperty::ToolTip, 150},
        {QStringLiteral("SSRibShow"), 0, ui::CaptionProperty::Caption, 102},
        {QStringLiteral("SSRibShow"), 1, ui::CaptionProperty::Caption, 103},
        {QStringLiteral("SSRibShow"), 2, ui::CaptionProperty::Caption, 104},
        {QStringLiteral("SSRibShow"), 3, ui::CaptionProperty::Caption, 105},
    };
    ui::ApplyCaptions(this, captions);
}

// Defines the sixteen athlete columns over two panes. The column positions are also used by
// TDBGAthlete_HeadClick, the chkComp handler and the two callbacks below, so inserting a column
// means changing them all.
void frmResNa::ConfigureAthleteGrid()
{
    ui::DataGrid& g = *TDBGAthlete;
    g.clearColumns();
    g.setReadOnly(true);
    g.setHighlightRow(true);
    g.setSplitCount(2);
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignVCenter;
    struct Col {
        ColumnSpec spec;
        bool visible;
    };
    const Col last{{GetLocalText(182, "Last Name"), "Last", 1544, left, left}, true};
    const Col first{{GetLocalText(183, "First Name"), "First", 1200, left, left}, true};
    const Col cols[16] = {
        gOptShowFirstFirst ? first : last,
        gOptShowFirstFirst ? last : first,
        {{QStringLiteral("Mid"), "Initial", 400, centre, centre}, true},
        {{QStringLiteral("Gen"), "Sex", 400, centre, left}, true},
        {{GetLocalText(138, "Team"), "TCode", 650, left, centre}, true},
        {{GetLocalText(1337, "Birth"), "Birth", 975, right, centre}, gOptShowBirth},
        {{QStringLiteral("Age"), "", 765, right, centre}, gOptShowAges},
        {{QStringLiteral("Gr"), "Group", 450, right, centre}, true},
        {{QStringLiteral("Sub"), "SubGr", 450, right, centre}, true},
        {{GetLocalText(1340, "Yr"), "Class", 450, centre, centre}, gOptShowClass},
        {{GetLocalText(184, "Preferred Name"), "Pref", 1545, left, left}, true},
        {{GetLocalText(138, "Team"), "TCode", 600, left, centre}, true},
        {{QStringLiteral("Comp #"), "Comp_No", 800, left, centre}, gOptShowCompNumber && chkComp->isChecked()},
        {{QStringLiteral("ID"), "ID_NO", 1500, left, left}, true},
        {{GetLocalText(1720, "Citizen"), "", 735, left, centre}, true},
        {{QString(), "", 45, left, left}, true},
    };
    for (int i = 0; i < 16; ++i) {
        ui::GridColumn c = MakeColumn(cols[i].spec, i);
        c.locked = true;
        if (i < 2)
            c.numberFormat = QStringLiteral("FormatText Event");
        if (i == 5)
            c.numberFormat = QStringLiteral("Medium Date");
        // The left pane shows the four name columns, the right pane the rest.
        c.visible[0] = i < 4;
        c.visible[1] = i >= 4 && cols[i].visible;
        g.addColumn(c);
    }
    g.setFixedColumns(4);
    g.setRecordSelectors(1, false);
    g.formatText = [](int col, const QVariant& value) { return col < 2 ? ProperCaseName(value.toString()) : value.toString(); };
    // Computes the age, which is no field of the list, for the row being drawn. It moves
    // athleteFetch_ rather than athletes_, the recordset that the row handler and currentAthlete
    // read. Other columns without a field stay blank, as does the age when the birth date or the
    // age-up date is lacking.
    g.unboundColumnFetch = [this](const QVariant& bookmark, int col) -> QVariant {
        if (col != 6 || !athleteFetch_.IsOpen())
            return {};
        athleteFetch_.SetBookmark(ui::RecordsetModel::toBookmark(bookmark));
        const QDate birth = FieldDate(athleteFetch_.Value(QStringLiteral("Birth")));
        if (AgeUpDate == gNoDate || !birth.isValid())
            return {};
        // The same calculation as in TDBGAthlete_RowColChange, so outside "D" meets the age shown
        // is the one that selects the events.
        return AgeOnDate(birth, AgeUpDate);
    };
    g.applyColumns();
}

} // namespace ks
