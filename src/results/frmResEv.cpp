/*
 * Builds and runs a window that lists a meet's events and, for the chosen one, the athletes who
 * fit it or the relay entry controls. Loading reads the meet, fills the filter combos, configures
 * the grids and only then lists the events. A move in the events grid copies the row into
 * CurrentEvent; the athlete query, the leg count and the relay display work from that copy, so it
 * has to be read before they run. The session, division and age filters lead back to
 * GetMeetEvents, while the filters above the athletes lead to GetAthletes. Two flags hold this
 * back during loading: loaded_ is false until the grids are configured, and IsLoading mutes the
 * athlete and team handlers while the combos are filled.
 */
#include "results/frmResEv.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "core/Ages.h"
#include "core/ComboLoaders.h"
#include "core/EventKinds.h"
#include "core/FilterSQL.h"
#include "core/LookupArrays.h"
#include "core/MarkFormatting.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/ResultKinds.h"
#include "data/SharedRecordsets.h"
#include "platform/db/Types.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OptionArray.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/SpinControls.h"
#include "platform/ui/WaitBox.h"
#include "results/ResultCells.h"
#include "results/SplitEditorLink.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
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

namespace resev {

constexpr const char* kFormName = "frmResEv";

} // namespace resev

frmResEv* ShowResultsByEvent(QWidget* owner)
{
    return ShowResultsWindow<frmResEv>(resev::kFormName, owner);
}

// The order matters: formLoadStep fills combos and grids that buildControls creates, so it comes
// last. With a parent the form is still a window of its own through Qt::Window.
frmResEv::frmResEv(QWidget* parent) : ui::Form(parent, parent ? Qt::Window : Qt::WindowFlags())
{
    setWindowTitle(QStringLiteral("Results by Event"));
    resize(1100, 700);
    buildControls();
    formLoad(QLatin1String(resev::kFormName));
    formLoadStep();
}

bool frmResEv::guarded(const char* proc, const std::function<void()>& step)
{
    return ResultsStep(resev::kFormName, proc, step);
}

// The members of this class are destroyed before the QWidget base deletes its child grids, so the
// grids let go of their models and of the runner array here, while both still exist.
frmResEv::~frmResEv()
{
    for (ui::DataGrid* g : {TDBGMtEvent, TDBGAthlete, TDBGRelay})
        g->setModel(nullptr);
    TDBGRSwimmers->setArray(nullptr);
}

// Creates the controls and wires their signals, without reading any data. Handlers that fire
// before loading is done fall back on the checks of loaded_ and IsLoading in the methods they
// call.
void frmResEv::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    const auto tool = [this](int index) { SSCTool_Click(index); };
    AddResultsMenus(this, outer, {mnuSplits, mnuFind, mnuPrint, mnuCalc, mnuHelp, mnuView}, tool, [this](QMenu* view) {
        mnuRelays = AddMenuItem(view, "mnuRelays", "Show &Relays Only", [this] { mnuRelays_Click(); });
        mnuRelays->setCheckable(true);
    });
    // clang-format off
    static constexpr ToolButtonSpec toolRows[] = {{0, "Splits", "Add/Edit Splits"}, {1, "Relays", "Show/Hide Relays Only"}, {2, "Main", "Exit to Main Form"},
                    {4, "Find", "Find"}, {5, "Print", "Print"}, {6, "Exit", "Exit this Form"}, {8, "Calc", "Time Calculator"}};
    // clang-format on
    AddResultsTools(this, outer, toolRows, {lblFilter[6], CSCboTeam[1], SSRibShow, SSCTool, mnuSplits, mnuPrint}, tool,
                    [this](int index) { SSRibShow_Click(index); });

    // The events panel: filters, the event number box with its stepper, the events grid.
    auto* eventFilter = new QHBoxLayout;
    lblAgeGroups = new QLabel(QStringLiteral("Agegroups "), this);
    // The object names given here are the keys that the caption table in LoadFormStrings uses. A
    // control renamed in one place must be renamed in the other, or its caption no longer reaches
    // it.
    lblAgeGroups->setObjectName(QStringLiteral("lblAgeGroups"));
    cboAgeGroup = new ui::MultiColumnCombo(this, QStringLiteral("cboAgeGroup"));
    lblDivision = new QLabel(QStringLiteral("Division "), this);
    lblDivision->setObjectName(QStringLiteral("lblDivision"));
    cboDivision = new ui::MultiColumnCombo(this, QStringLiteral("cboDivision"));
    lblSession = new QLabel(QStringLiteral("Session"), this);
    lblSession->setObjectName(QStringLiteral("lblSession"));
    cboSession = new QComboBox(this);
    cboSession->setObjectName(QStringLiteral("cboSession"));
    auto* lblEventNo = new QLabel(QStringLiteral("Event "), this);
    lblEventNo->setObjectName(ui::ArrayName(QStringLiteral("Label2"), 0));
    txtEvent = new QLineEdit(this);
    txtEvent->setObjectName(QStringLiteral("txtEvent"));
    // editingFinished comes on Return as well as on loss of focus, so typing a number and pressing
    // Return moves to the event without leaving the box.
    connect(txtEvent, &QLineEdit::editingFinished, this, &frmResEv::txtEvent_LostFocus);
    CSSpin1 = new ui::UpDown(this, QStringLiteral("CSSpin1"));
    CSSpin1->bindKeys(this);
    connect(CSSpin1, &ui::UpDown::SpinUp, this, &frmResEv::NextEvent);
    connect(CSSpin1, &ui::UpDown::SpinDown, this, &frmResEv::PreviousEvent);
    for (QWidget* w : std::initializer_list<QWidget*>{lblAgeGroups, cboAgeGroup, lblDivision, cboDivision, lblSession, cboSession,
                                                      lblEventNo, txtEvent, CSSpin1})
        eventFilter->addWidget(w);
    eventFilter->addStretch(1);
    outer->addLayout(eventFilter);
    // The age group and division filters start hidden; formLoadStep shows at most one of the two
    // pairs, depending on how the meet groups its ages.
    for (QWidget* w : std::initializer_list<QWidget*>{lblAgeGroups, cboAgeGroup, lblDivision, cboDivision})
        w->setVisible(false);

    auto* split = new QSplitter(Qt::Vertical, this);
    TDBGMtEvent = new ui::DataGrid(split, QStringLiteral("TDBGMtEvent"));

    auto* lower = new QWidget(split);
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    auto* filter = new QGridLayout;
    const char* const labels[4] = {"Team", "Group", "Subgroup", "School Yr"};
    for (int i = 0; i < 4; ++i) {
        lblFilter[size_t(i)] = new QLabel(QString::fromLatin1(labels[i]), lower);
        lblFilter[size_t(i)]->setObjectName(ui::ArrayName(QStringLiteral("lblFilter"), i));
        filter->addWidget(lblFilter[size_t(i)], 0, i);
    }
    CSCboTeam[0] = new ui::MultiColumnCombo(lower, ui::ArrayName(QStringLiteral("CSCboTeam"), 0));
    filter->addWidget(CSCboTeam[0], 1, 0);
    for (int i = 0; i < 3; ++i) {
        CSCboGroup[size_t(i)] = new ui::MultiColumnCombo(lower, ui::ArrayName(QStringLiteral("CSCboGroup"), i));
        filter->addWidget(CSCboGroup[size_t(i)], 1, 1 + i);
    }
    const char* const modes[4] = {"All Eligible", "Existing Results", "Existing Entries", "Hide Existing Results"};
    for (int i = 0; i < 4; ++i) {
        SSOFilter[size_t(i)] = new QRadioButton(QString::fromLatin1(modes[i]), lower);
        SSOFilter[size_t(i)]->setObjectName(ui::ArrayName(QStringLiteral("SSOFilter"), i));
        filter->addWidget(SSOFilter[size_t(i)], 2, i);
        // clicked is used rather than toggled: choosing one radio button also unchecks another,
        // and toggled would run the query for both. It also stays silent when the first button is
        // checked by code just below.
        connect(SSOFilter[size_t(i)], &QRadioButton::clicked, this, [this] { GetAthletes(); });
    }
    SSOFilter[0]->setChecked(true);
    chkInactive = new QCheckBox(QStringLiteral("Show Inactive"), lower);
    chkInactive->setObjectName(QStringLiteral("chkInactive"));
    connect(chkInactive, &QCheckBox::clicked, this, [this] { GetAthletes(); });
    chkComp = new QCheckBox(QStringLiteral("Show Comp #"), lower);
    chkComp->setObjectName(QStringLiteral("chkComp"));
    connect(chkComp, &QCheckBox::toggled, this, [this](bool on) {
        // The box can change before the grid has its columns; without the count check column 3
        // would be addressed too early. The Reg ID box does the same for column 4.
        if (TDBGAthlete->columnCount() > 3)
            TDBGAthlete->setColumnVisible(3, on);
    });
    chkID = new QCheckBox(QStringLiteral("Show Reg ID"), lower);
    chkID->setObjectName(QStringLiteral("chkID"));
    connect(chkID, &QCheckBox::toggled, this, [this](bool on) {
        if (TDBGAthlete->columnCount() > 4)
            TDBGAthlete->setColumnVisible(4, on);
    });
    filter->addWidget(chkInactive, 1, 4);
    filter->addWidget(chkComp, 1, 5);
    filter->addWidget(chkID, 1, 6);
    lowerLayout->addLayout(filter);
    auto* letters = new QHBoxLayout;
    AddLetterButtons(lower, letters, cmdLetter, [this](int index) { cmdLetter_Click(index); });
    lowerLayout->addLayout(letters);

    auto* body = new QHBoxLayout;
    TDBGAthlete = new ui::DataGrid(lower, QStringLiteral("TDBGAthlete"));
    body->addWidget(TDBGAthlete, 37);
    SSFRelay = new QGroupBox(lower);
    SSFRelay->setObjectName(QStringLiteral("SSFRelay"));
    auto* relayLayout = new QVBoxLayout(SSFRelay);
    lblEvent = new QLabel(SSFRelay);
    lblEvent->setObjectName(QStringLiteral("lblEvent"));
    relayLayout->addWidget(lblEvent);
    TDBGRelay = new ui::DataGrid(SSFRelay, QStringLiteral("TDBGRelay"));
    relayLayout->addWidget(TDBGRelay, 1);
    TDBGRSwimmers = new ui::DataGrid(SSFRelay, QStringLiteral("TDBGRSwimmers"));
    // The heading and eight legs of 255 twips stay legible however the window shares its height.
    TDBGRSwimmers->setMinimumHeight(ui::TwipsToPixelsY(255 * 10 + 180));
    relayLayout->addWidget(TDBGRSwimmers, 1);
    auto* relayButtons = new QHBoxLayout;
    const char* const newRelay[5] = {"New Final Relay", "New Prelim Relay", "Get Entry Runners", "New Semi Relay",
                                     "New QuarterF Relay"};
    for (int i = 0; i < 5; ++i) {
        SSCNew[size_t(i)] = new QPushButton(QString::fromLatin1(newRelay[i]), SSFRelay);
        SSCNew[size_t(i)]->setObjectName(ui::ArrayName(QStringLiteral("SSCNew"), i));
        connect(SSCNew[size_t(i)], &QPushButton::clicked, this, [this, i] { SSCNew_Click(i); });
        relayButtons->addWidget(SSCNew[size_t(i)]);
    }
    relayLayout->addLayout(relayButtons);
    body->addWidget(SSFRelay, 63);
    SSFRelay->setVisible(false);
    lowerLayout->addLayout(body, 1);
    outer->addWidget(split, 1);

    // Moving sideways within one event also raises RowColChange. Only a change of row reloads the
    // athletes and the relay display, which would otherwise be queried again for the same event.
    connect(TDBGMtEvent, &ui::DataGrid::RowColChange, this, [this](int lastRow, int) {
        if (lastRow != TDBGMtEvent->row())
            TDBGMtEvent_RowColChange();
    });
    connect(TDBGAthlete, &ui::DataGrid::RowColChange, this, &frmResEv::TDBGAthlete_RowColChange);
    connect(TDBGAthlete, &ui::DataGrid::BeforeColUpdate, this, &frmResEv::TDBGAthlete_BeforeColUpdate);
    connect(TDBGAthlete, &ui::DataGrid::BeforeColEdit, this, &frmResEv::TDBGAthlete_BeforeColEdit);
    connect(TDBGAthlete, &ui::DataGrid::HeadClick, this, &frmResEv::TDBGAthlete_HeadClick);
    connect(TDBGAthlete, &ui::DataGrid::DblClick, this, &frmResEv::TDBGAthlete_DblClick);
    connect(TDBGAthlete, &ui::DataGrid::DragCell, this, &frmResEv::TDBGAthlete_DragCell);
    connect(TDBGAthlete, &ui::DataGrid::MouseDown, this, &frmResEv::TDBGAthlete_MouseDown);
    connect(TDBGRelay, &ui::DataGrid::RowColChange, this, &frmResEv::TDBGRelay_RowColChange);
    connect(TDBGRelay, &ui::DataGrid::BeforeColUpdate, this, &frmResEv::TDBGRelay_BeforeColUpdate);
    connect(TDBGRSwimmers, &ui::DataGrid::DblClick, this, &frmResEv::TDBGRSwimmers_DblClick);
    connect(TDBGRSwimmers, &ui::DataGrid::DragCell, this, &frmResEv::TDBGRSwimmers_DragCell);
    connect(TDBGRSwimmers, &ui::DataGrid::DropRow, this, &frmResEv::TDBGRSwimmers_DragDrop);
}

// If the meet cannot be loaded, the step ends with loaded_ still false and IsLoading still true.
// GetMeetEvents, GetAthletes, Form_Activate and the resize handling then do nothing, so none of
// them works on unconfigured grids.
void frmResEv::formLoadStep()
{
    const auto wait = ui::WaitBox::open(this, GetLocalText(2411, "Opening Results by Event..."));
    IsLoading = true;
    IsRelayEvent = false;
    IsActivating = true;
    AthleteOrder = QStringLiteral("Last,First");
    if (!LoadWindowMeet(resev::kFormName, meet_, MeetAgeGroups, IsOutdoor, AgeUpDate, meetCaption_))
        return;
    // Set here as well as in readEventRow, because a meet without events never gets that far and
    // CurrentEvent would keep another meet.
    CurrentEvent.Meet = meet_;
    SetupXArray();
    LoadBracketArray(true);
    // MeetAgeGroups picks the filter: "O" offers divisions and "D" brackets, both through
    // cboDivision, while "A" offers age ranges through cboAgeGroup. GetMeetEvents and GetAthletes
    // test for "D" again, so a new letter has to be handled there too.
    if (MeetAgeGroups == QLatin1String("O")) {
        LoadDivisionCombo(this);
        lblDivision->setVisible(true);
        cboDivision->setVisible(true);
    } else if (MeetAgeGroups == QLatin1String("D")) {
        LoadBracketCombo(this, true);
        lblDivision->setVisible(true);
        cboDivision->setVisible(true);
    } else if (MeetAgeGroups == QLatin1String("A")) {
        LoadAgeGroups();
        lblAgeGroups->setVisible(true);
        cboAgeGroup->setVisible(true);
    }
    LoadGroupCombos(this);
    LoadTeamAndSessionCombos(this, lblSession, cboSession);
    SortedColumn = 0;
    ConfigureAthleteGrid();
    ConfigureEventGrid();
    ConfigureRelayGrid();
    // This has to come before GetMeetEvents, which returns at once while loaded_ is false, and
    // after the three grids are configured, since the list is bound to them.
    loaded_ = true;
    GetMeetEvents();
    ResultTable(QStringLiteral("Meet")); // opened when closed; never closed by a window
    ApplyFavoriteTeam(this, CSCboTeam[1]);
    resultsTeam_ = TeamOfComboRow(CSCboTeam[1]->currentIndex());
    IsLoading = false;
    ConnectFilterCombos(
        this, CSCboTeam, CSCboGroup, [this](int index) { CSCboTeam_Click(index); }, [this] { GetAthletes(); });
    // These signals are connected only after the combos are filled and the favorite team is
    // applied, so that filling them does not query the events once per change.
    connect(cboAgeGroup, &QComboBox::currentIndexChanged, this, [this] { GetMeetEvents(); });
    connect(cboDivision, &QComboBox::currentIndexChanged, this, [this] { GetMeetEvents(); });
    connect(cboSession, &QComboBox::currentIndexChanged, this, [this] { GetMeetEvents(); });
    chkComp->setChecked(gOptShowCompNumber);
    // setChecked emits toggled only when the state changes. With the option off the box is already
    // clear and its handler would not run, so the column is set directly as well.
    TDBGAthlete->setColumnVisible(3, gOptShowCompNumber);
    TDBGMtEvent->setCaption(meetCaption_);
    // Columns that would be empty for this meet are hidden: the session column when the session
    // combo has no rows, the bracket column unless the meet uses "D", the division column unless
    // it uses "O".
    TDBGMtEvent->setColumnVisible(0, cboSession->count() > 0);
    TDBGMtEvent->setColumnVisible(8, MeetAgeGroups == QLatin1String("D"));
    TDBGMtEvent->setColumnVisible(1, MeetAgeGroups == QLatin1String("O"));
    AdjustDisplayForRelays();
    // The first event is chosen as a move to it would choose it.
    if (TDBGMtEvent->rowCount() > 0)
        TDBGMtEvent->setRow(0);
}

// Copies the current record of the given recordset into CurrentEvent, which the rest of the window
// reads instead of the grid. The caller must have placed the recordset on a valid row first.
void frmResEv::readEventRow(const db::Recordset& rs)
{
    CurrentEvent.Meet = qint32(rs.Value(QStringLiteral("Meet")).nzLong());
    CurrentEvent.Distance = qint32(rs.Value(QStringLiteral("Distance")).nzLong());
    CurrentEvent.Event = int(rs.Value(QStringLiteral("Event")).nzLong());
    CurrentEvent.MtEvent = qint32(rs.Value(QStringLiteral("MtEvent")).nzLong());
    // Lo_Hi packs two ages into one number, low times 100 plus high: 1112 means 11 to 12, 10 means
    // 0 to 10, and 99 means 0 to 99, which is open to all ages.
    CurrentEvent.Lo_Hi = int(rs.Value(QStringLiteral("Lo_Hi")).nzLong());
    CurrentEvent.Sex = rs.Value(QStringLiteral("Sex")).nzString();
    CurrentEvent.I_R = rs.Value(QStringLiteral("I_R")).nzString();
    CurrentEvent.MtEv = int(rs.Value(QStringLiteral("MtEv")).nzLong());
    CurrentEvent.MtEvx = rs.Value(QStringLiteral("MtEvx")).nzString();
    CurrentEvent.Bracket = int(rs.Value(QStringLiteral("Bracket")).nzLong());
    CurrentEvent.Event_YM = rs.Value(QStringLiteral("Event_YM")).nzString();
    CurrentEvent.Ev_Spec = rs.Value(QStringLiteral("Ev_Spec")).nzString();
    // An event stored with no leg count is treated as a relay of four, so the runner grid gets
    // four rows for it.
    const int legs = int(rs.Value(QStringLiteral("AthsInRelay")).nzLong());
    CurrentEvent.AthsInRelay = legs == 0 ? 4 : legs;
    CurrentEvent.MultiEventID = qint32(rs.Value(QStringLiteral("MultiEventID")).nzLong());
    CurrentEvent.Division = rs.Value(QStringLiteral("Division")).nzString();
}

// Lists the meet's events that pass the filters and makes the first one current. Each filter only
// appends an "and" clause, so they can be combined freely; row 0 of a combo is the blank choice
// and adds nothing.
void frmResEv::GetMeetEvents()
{
    if (!loaded_)
        return;
    QString sql = QStringLiteral("select * from mtevent  where meet=%1").arg(meet_);
    // isVisibleTo asks whether the combo would show once its window does. isVisible would be false
    // during loading, when the window itself is not on screen yet. The same combo holds bracket
    // numbers for "D" and division text otherwise, hence the two clauses.
    if (cboDivision->isVisibleTo(this) && cboDivision->currentIndex() > 0) {
        if (MeetAgeGroups == QLatin1String("D"))
            sql += QStringLiteral(" and Bracket=%1").arg(cboDivision->value().trimmed().toInt());
        else
            sql += QStringLiteral(" and Division=") + db::QuoteText(cboDivision->value().trimmed());
    }
    // The combo starts with a blank row that AgeGroupRanges does not have, so combo row 1 belongs
    // to range 0. LoadAgeGroups must keep the two in step.
    const int ageRow = cboAgeGroup->currentIndex();
    if (ageRow > 0 && ageRow <= AgeGroupRanges.size()) {
        const QString range = AgeGroupRanges[ageRow - 1];
        // The range is four digits, two for each age, and is packed again as the table stores it:
        // "1112" gives 11 * 100 + 12 = 1112, and "0010" gives 0 * 100 + 10 = 10.
        sql += QStringLiteral(" and Lo_Hi=%1").arg(range.left(2).toInt() * 100 + range.right(2).toInt());
    }
    if (cboSession->currentIndex() > 0)
        sql += SessionFilter(cboSession->currentText());
    if (mnuRelays->isChecked())
        sql += QStringLiteral(" and I_R='%1'").arg(kKindRelay);
    sql += QStringLiteral(" ORDER BY MTEV,MTEVX");
    // When the list cannot be bound the window closes, since everything below the events grid
    // depends on it.
    const bool ok = BindList(resev::kFormName, "GetMeetEvents", sql, events_, EventsClone, eventModel_, *TDBGMtEvent);
    if (!ok) {
        close();
        return;
    }
    if (TDBGMtEvent->rowCount() == 0)
        return; // CurrentEvent and the view stay as they were
    // The first row is read through a clone, so it is the clone that is moved and not events_
    // itself.
    db::Recordset first = events_.Clone();
    first.MoveFirst();
    readEventRow(first);
    IsRelayEvent = CurrentEvent.I_R == kKindRelay;
    // During loading the row is left alone: formLoadStep selects it at the very end, once the
    // columns and the relay display are settled.
    if (!IsLoading)
        TDBGMtEvent->setRow(0);
}

// Rebuilds the runner list for the current event: one row per leg, counted from 1, with the leg
// number in column 0 and an empty name in column 1. The grid lets go of the array before it is
// resized, so it does not draw from rows that are going away, and bindRunnerGrid attaches it
// again. Names already shown are cleared.
void frmResEv::SetupXArray()
{
    const int legs = legCount();
    TDBGRSwimmers->setArray(nullptr);
    RunnerArray.redim(1, legs, 0, 1);
    for (int r = 1; r <= legs; ++r) {
        RunnerArray.setValue(r, 0, r);
        RunnerArray.setValue(r, 1, QString());
    }
    bindRunnerGrid();
}

// Zero stands for four legs, and the result is kept between 1 and 8: a stored 12 gives 8 rows, a
// negative count gives 1.
int frmResEv::legCount() const
{
    // A relay row holds eight runners.
    const int legs = CurrentEvent.AthsInRelay == 0 ? 4 : CurrentEvent.AthsInRelay;
    return qBound(1, legs, 8);
}

// Shows or hides columns 6 to 22 of the athletes grid in four groups, one per toggle. A checked
// toggle hides its group, and a relay event hides all four. The kWind column of a group also needs
// an outdoor meet: with the first toggle clear, columns 6, 7, 9 and 10 show indoors and 8 joins
// them outdoors.
void frmResEv::ShowOtherColumns()
{
    static constexpr int kFirst[4] = {6, 11, 15, 19};
    static constexpr int kLast[4] = {10, 14, 18, 22};
    static constexpr int kWind[4] = {8, 13, 17, 21};
    for (int g = 0; g < 4; ++g) {
        const bool shown = !IsRelayEvent && !SSRibShow[size_t(g)]->isChecked();
        for (int c = kFirst[g]; c <= kLast[g]; ++c)
            TDBGAthlete->setColumnVisible(c, shown && (c != kWind[g] || IsOutdoor));
    }
}

// The index is not needed, because ShowOtherColumns works out all four groups from the toggles
// afresh.
void frmResEv::SSRibShow_Click(int)
{
    ShowOtherColumns();
}

// Builds the heading from the texts of the selected grid row, so it shows what the grid shows:
// number and letter, ages, sex, distance, event. Number 12 with letter A starts it with "12A: ".
// It depends on the column order in ConfigureEventGrid.
QString frmResEv::eventLine() const
{
    const int row = TDBGMtEvent->row();
    QString line =
        TDBGMtEvent->cellText(row, 2) + TDBGMtEvent->cellText(row, 3) + QStringLiteral(": ") + TDBGMtEvent->cellText(row, 9);
    const QString sex = TDBGMtEvent->cellText(row, 4).left(1);
    if (sex == QLatin1String("F"))
        line += GetLocalText(1668, "  Female  ");
    else if (sex == QLatin1String("M"))
        line += GetLocalText(1669, "  Male  ");
    else if (sex == QLatin1String("X"))
        line += GetLocalText(2417, "  Mixed  ");
    return line + TDBGMtEvent->cellText(row, 5) + QStringLiteral("  ") + TDBGMtEvent->cellText(row, 6);
}

// Brings the whole window to the event of the new row. The order counts: CurrentEvent is read
// first, then the relay or individual view is chosen, then the runner rows are sized from its leg
// count, and only then are the athletes and relays listed for it.
void frmResEv::TDBGMtEvent_RowColChange()
{
    // The split editor goes first, while CurrentEvent still describes the event being left.
    CloseSplitEditor();
    db::Recordset rs = events_;
    if (!rs.IsOpen() || TDBGMtEvent->rowCount() == 0 || !ui::ToGridRow(*TDBGMtEvent, rs))
        return;
    readEventRow(rs);
    const QString kind = CurrentEvent.I_R;
    const bool relay = kind == kKindRelay;
    // The display is rearranged only when the kind really changes, so stepping through events of
    // one kind avoids that work. An I_R value that is neither kind matches no view; it is shown as
    // an individual event and adjusted on each visit.
    const bool sameView = (relay && IsRelayEvent) || (kind == kKindIndividual && !IsRelayEvent);
    if (!sameView) {
        IsRelayEvent = relay;
        AdjustDisplayForRelays();
    }
    if (IsRelayEvent)
        SetupXArray();
    const int row = TDBGMtEvent->row();
    txtEvent->setText(TDBGMtEvent->cellText(row, 2) + TDBGMtEvent->cellText(row, 3));
    if (IsRelayEvent) {
        lblEvent->setText(eventLine());
        TDBGAthlete->setCaption(QString());
    } else {
        TDBGAthlete->setCaption(eventLine());
    }
    ShowOtherColumns();
    GetAthletes();
    if (IsRelayEvent) {
        LoadRelayGrid();
        // Relays are listed for the team of this combo, so the user is asked to choose one when
        // its text is blank and no row past the first is selected.
        if (CSCboTeam[1]->currentText().trimmed().isEmpty() && CSCboTeam[1]->currentIndex() <= 0) {
            ui::MsgBox(RelayTeamHint());
            CSCboTeam[1]->setFocus();
        }
    }
}

// Lists the athletes for the current event. The four radio buttons choose the base query, and age,
// sex, group, team and inactive filters are then appended to whichever was chosen. Each base must
// therefore end inside a Where clause that an "and" can follow. Nothing happens while loading or
// with no event listed.
void frmResEv::GetAthletes()
{
    if (IsLoading || !loaded_ || !events_.IsOpen() || TDBGMtEvent->rowCount() == 0)
        return;
    const int low = CurrentEvent.Lo_Hi / 100;
    const int high = CurrentEvent.Lo_Hi % 100;
    QString sql;
    // Completes a query with the athletes who have a result other than a relay one in this event.
    // "Existing Results" puts it after "in" and "Hide Existing Results" after "NOT in", so the two
    // lists are built on the same subquery.
    const auto inResults = [this](const char* head) {
        return QString::fromLatin1(head)
               + QStringLiteral("(select  result.athlete  FROM (ATHLETE INNER JOIN RESULT ON ATHLETE.ATHLETE = RESULT.ATHLETE)"
                                " INNER JOIN TEAM ON ATHLETE.TEAM = TEAM.TEAM  where result.mtevent = %1 and result.i_r <> '%2')")
                     .arg(CurrentEvent.MtEvent)
                     .arg(kKindRelay);
    };
    if (SSOFilter[1]->isChecked()) {
        sql = inResults("SELECT Athlete.Athlete as ath, * from Athlete where athlete.athlete in ");
    } else if (SSOFilter[3]->isChecked()) {
        sql = inResults("SELECT Athlete.Athlete as ath, * from Athlete where athlete.athlete NOT in ");
    } else if (SSOFilter[2]->isChecked()) {
        // Entries are matched by meet, event number and letter through MTEVENTE, not by the
        // MtEvent key that results use. Joining MtEvx with '' turns a Null letter into an empty
        // string, so an event without a letter still compares equal; a plain comparison with Null
        // would drop it.
        sql =
            QStringLiteral("SELECT Athlete.Athlete as Ath, * FROM ((Athlete INNER JOIN ENTRY ON Athlete.Athlete = ENTRY.Athlete)"
                           "INNER JOIN MTEVENTE ON ENTRY.MtEvent = MTEVENTE.MtEvent) INNER JOIN TEAM ON ENTRY.Team = TEAM.Team "
                           " where Entry.Meet=%1 and MtEv = %2 and trim(MtEvx & '') =")
                .arg(meet_)
                .arg(CurrentEvent.MtEv)
            + db::QuoteText(CurrentEvent.MtEvx) + QStringLiteral(" and entry.i_r <> '%1'").arg(kKindRelay);
    } else {
        // The condition on the athlete number gives the clauses appended below a Where to follow,
        // even when no other filter applies.
        sql = QStringLiteral(
            "select Athlete.Athlete as Ath,* from athlete inner join team on athlete.team = team.team Where athlete.athlete>0 ");
    }
    // The age window: the division's birth dates, or the ages from low to high on the age-up day.
    if (CurrentEvent.Lo_Hi != 99) {
        // A bracket takes precedence over the plain ages in a "D" meet. Without a bracket, or in
        // any other meet, the low and high ages are used, but only if there is an age-up date to
        // count them from; otherwise no age limit is added.
        if (MeetAgeGroups == QLatin1String("D") && CurrentEvent.Bracket > 0)
            sql += BracketBirthFilter(CurrentEvent.Bracket);
        else if (AgeUpDate != gNoDate)
            sql += BirthDateFilter(QString::number(low), QString::number(high), AgeUpDate);
    }
    // A mixed event, marked "X", takes athletes of both sexes, so it adds no clause.
    if (CurrentEvent.Sex != QLatin1String("X"))
        sql += QStringLiteral(" and athlete.sex=") + db::QuoteText(CurrentEvent.Sex);
    sql += GroupComboFilter(GroupChoicesOf(CSCboGroup));
    sql += TeamFilter(TeamOfComboRow(CSCboTeam[0]->currentIndex()));
    if (!chkInactive->isChecked())
        sql += QStringLiteral(" and not Athlete.Inactive");
    sql += QStringLiteral(" order by ") + AthleteOrder;
    ListIntoGrid(this, resev::kFormName, "GetAthletes", sql, athletes_, AthletesClone, athleteModel_, *TDBGAthlete,
                 [this] { TDBGAthlete_RowColChange(); });
}

// Fills the age group combo with the distinct age ranges of the meet's events and keeps each as
// four digits in AgeGroupRanges, from which GetMeetEvents builds its filter.
void frmResEv::LoadAgeGroups()
{
    ResultsStep(resev::kFormName, "LoadAgeGroups", [this] {
        db::Recordset rs = gDb.OpenRecordset(QStringLiteral("Select * from mteventE where meet=%1 order by lo_hi").arg(meet_),
                                             db::dbOpenSnapshot);
        cboAgeGroup->clearRows();
        AgeGroupRanges.clear();
        cboAgeGroup->addRow(QStringLiteral(" "));
        // The rows come sorted by lo_hi, so equal ranges are neighbours and comparing with the
        // last one is enough to drop repeats. Starting at 0 also skips events that have no range
        // stored.
        int previous = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            const int loHi = int(rs.Value(QStringLiteral("Lo_Hi")).nzLong());
            if (loHi == previous)
                continue;
            previous = loHi;
            const int low = loHi / 100;
            const int high = loHi % 100;
            // Both ages are padded to two digits so that the joined text can be cut apart again by
            // position: 8 and under is kept as "0008". The padding also appears in the combo, as
            // "08 & Under".
            const QString l = QStringLiteral("%1").arg(low, 2, 10, QLatin1Char('0'));
            const QString h = QStringLiteral("%1").arg(high, 2, 10, QLatin1Char('0'));
            AgeGroupRanges << l + h;
            QString text;
            // Examples: 99 reads "Open", 10 reads "10 & Under", 1599 reads "15 & Over" and 1112
            // reads "11 - 12". Open must be tested first, because it also meets both of the
            // one-sided conditions.
            if (low == 0 && high == 99)
                text = GetLocalText(605, "Open");
            else if (low == 0)
                text = h + GetLocalText(1737, " & Under");
            else if (high == 99)
                text = l + GetLocalText(1738, " & Over");
            else
                text = l + QStringLiteral(" - ") + h;
            cboAgeGroup->addRow(text);
        }
        cboAgeGroup->setCurrentIndex(0);
        rs.Close();
    });
}

// Supplies the cells that no single field holds. The row is looked up in EventsClone, so painting
// the grid does not move events_. Session 2 with letter A reads "2A", and session 0 leaves the
// cell empty; a column without a case here stays empty too.
QVariant frmResEv::eventCell(const QVariant& bookmark, int col)
{
    if (!EventsClone.IsOpen())
        return {};
    EventsClone.SetBookmark(ui::RecordsetModel::toBookmark(bookmark));
    if (col == 0) {
        const qint64 session = EventsClone.Value(QStringLiteral("Session")).nzLong();
        return session != 0 ? QString::number(session) + EventsClone.Value(QStringLiteral("Session_Ltr")).nzString() : QString();
    }
    if (col == 5) {
        int legs = int(EventsClone.Value(QStringLiteral("AthsInRelay")).nzLong());
        return EventDistanceText(qint32(EventsClone.Value(QStringLiteral("Distance")).nzLong()),
                                 int(EventsClone.Value(QStringLiteral("Event")).nzLong()),
                                 EventsClone.Value(QStringLiteral("Event_YM")).nzString(), legs);
    }
    return {};
}

// Turns stored numbers into text for the event, bracket and age columns, the three that
// ConfigureEventGrid marks for formatting. An event number outside the name table gives an empty
// cell instead of reading past its end.
QString frmResEv::formatEventCell(int col, const QVariant& value) const
{
    const int n = int(value.toDouble());
    if (col == 6)
        return n >= 0 && n < int(gEventNames.size()) ? gEventNames[size_t(n)] : QString();
    if (col == 8)
        return BracketAbbr(n);
    if (col == 9)
        return AgeGroupText(n);
    return value.toString();
}

// Other methods address these columns by position: eventLine, the event number box, the hiding in
// formLoadStep, eventCell and formatEventCell. Inserting or moving a column means changing the
// numbers there as well.
void frmResEv::ConfigureEventGrid()
{
    ui::DataGrid& g = *TDBGMtEvent;
    g.clearColumns();
    g.setReadOnly(true);
    g.setHighlightRow(true);
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignVCenter;
    // An empty field name makes a column unbound, and its text then comes from eventCell.
    const ColumnSpec cols[12] = {
        {QStringLiteral("Ses"), "", 495, right, centre},           {QStringLiteral("Div"), "Division", 495, centre, centre},
        {QStringLiteral("Ev #"), "MtEv", 480, right, centre},      {QString(), "MtEvx", 195, left, left},
        {QStringLiteral("Gen"), "Sex", 375, centre, centre},       {GetLocalText(323, "Distance"), "", 800, right, centre},
        {GetLocalText(325, "Event"), "Event", 1000, left, centre}, {GetLocalText(1386, "Note"), "EV_SPEC", 900, left, centre},
        {QStringLiteral("Div"), "Bracket", 500, left, centre},     {GetLocalText(180, "Age"), "Lo_Hi", 900, centre, centre},
        {QStringLiteral("I/R"), "I_R", 630, centre, centre},       {QString(), "", 20, left, left},
    };
    for (int i = 0; i < 12; ++i) {
        ui::GridColumn c = MakeColumn(cols[i], i);
        c.locked = true;
        if (i == 6 || i == 8 || i == 9)
            c.numberFormat = QStringLiteral("FormatText Event");
        g.addColumn(c);
    }
    ui::ValueItems kinds;
    // The I_R codes are shown as words here, while the recordset keeps the codes that the queries
    // and the relay test compare.
    kinds.items = {{kKindIndividual, QStringLiteral("Indiv"), QString()}, {kKindRelay, GetLocalText(358, "Relay"), QString()}};
    kinds.translate = true;
    g.column(10).valueItems = kinds;
    g.unboundColumnFetch = [this](const QVariant& bookmark, int col) { return eventCell(bookmark, col); };
    g.formatText = [this](int col, const QVariant& value) { return formatEventCell(col, value); };
    g.fetchRowStyle = [this](const QVariant& bookmark, ui::GridStyle& style) {
        if (!EventsClone.IsOpen())
            return;
        EventsClone.SetBookmark(ui::RecordsetModel::toBookmark(bookmark));
        // Tints the events that belong to a multi-event, recognised by a MultiEventID above zero.
        // Event numbers beyond kLastRelayEvent keep the normal colour even when they carry such an
        // ID.
        if (EventsClone.Value(QStringLiteral("Event")).nzLong() <= kLastRelayEvent
            && EventsClone.Value(QStringLiteral("MultiEventID")).nzLong() > 0)
            style.backColor = kComponentBack;
    };
    g.applyColumns();
}

// Moves one event up or down and stops at both ends without wrapping: in a list of 10, a step down
// from row 9 stays at 9 and causes no reload. An open edit in the athletes grid is ended first,
// because the move lists other athletes there.
void frmResEv::stepEvent(int direction)
{
    const int rows = TDBGMtEvent->rowCount();
    if (rows == 0)
        return;
    if (TDBGAthlete->editActive())
        TDBGAthlete->setEditActive(false);
    const int row = qBound(0, TDBGMtEvent->row() + direction, rows - 1);
    if (row != TDBGMtEvent->row())
        TDBGMtEvent->setRow(row);
}

void frmResEv::PreviousEvent()
{
    stepEvent(-1);
}

void frmResEv::NextEvent()
{
    stepEvent(1);
}

// Goes to the event whose number was typed. Only the leading digits count, so "12A" looks for 12,
// while "A12" gives 0 and is ignored. The search covers the listed events only, and the first one
// with that number is taken whatever its letter.
void frmResEv::txtEvent_LostFocus()
{
    const QString text = txtEvent->text().trimmed();
    int end = 0;
    while (end < text.size() && text[end].isDigit())
        ++end;
    const int n = text.left(end).toInt();
    if (n <= 0 || !events_.IsOpen())
        return;
    db::Recordset rs = events_.Clone();
    rs.FindFirst(QStringLiteral("MTEV=%1").arg(n));
    // If the number is not listed, or leads to the row already selected, the box is set back to
    // the current event. With 12A selected, typing "12B" finds 12A again and the box returns to
    // "12A".
    if (!rs.NoMatch() && TDBGMtEvent->rowOfBookmark(QVariant::fromValue(rs.GetBookmark())) != TDBGMtEvent->row())
        TDBGMtEvent->setBookmark(QVariant::fromValue(rs.GetBookmark()));
    else if (TDBGMtEvent->rowCount() > 0)
        txtEvent->setText(TDBGMtEvent->cellText(TDBGMtEvent->row(), 2) + TDBGMtEvent->cellText(TDBGMtEvent->row(), 3));
}

// Index 0 stands for A and 25 for Z.
void frmResEv::cmdLetter_Click(int index)
{
    FindLastName(*TDBGAthlete, athletes_, QString(QChar(u'A' + index)));
}

// The two team combos do different jobs. Combo 0 only narrows the athlete list; combo 1 sets the
// team that results are kept for and shares it with other windows through gCurrentTeam. Choosing
// no team in combo 1 is stored as 0 but leaves the lists as they are.
void frmResEv::CSCboTeam_Click(int index)
{
    if (IsLoading)
        return;
    if (index == 0) {
        GetAthletes();
        return;
    }
    resultsTeam_ = TeamOfComboRow(CSCboTeam[1]->currentIndex());
    gCurrentTeam = resultsTeam_;
    if (resultsTeam_ == 0)
        return;
    if (IsRelayEvent)
        LoadRelayGrid();
    GetAthletes();
}

// GetMeetEvents sets IsRelayEvent itself, so the row handler can find the view already matching
// and skip the rearrangement. It is therefore called here once the new list is in place.
void frmResEv::mnuRelays_Click()
{
    GetMeetEvents();
    ui::DoEvents();
    AdjustDisplayForRelays();
}

void frmResEv::SSCTool_Click(int index)
{
    switch (index) {
    case 0:
        if (IsRelayEvent)
            ShowRelaySplits();
        else
            ShowSplits(TDBGAthlete->col());
        break;
    // The button triggers the menu item instead of calling the handler, because GetMeetEvents
    // reads the item's check mark and only a trigger flips it.
    case 1: mnuRelays->trigger(); break;
    default: RunSharedTool(this, index, 2, meet_, *TDBGAthlete, athletes_); break;
    }
}

void frmResEv::Form_Activate()
{
    if (!loaded_)
        return;
    // Other windows change the current selection and the round columns shown: this window's
    // meet and team come back, and the columns follow its toggles again.
    ShowOtherColumns();
    applySelection();
    CSCboTeam[1]->setFocus();
    IsActivating = false;
}

bool frmResEv::event(QEvent* e)
{
    // The activation work is done first, and the event still goes on to the base class, which
    // needs it for its own handling.
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    return ui::Form::event(e);
}

void frmResEv::resizeEvent(QResizeEvent* e)
{
    ui::Form::resizeEvent(e);
    // The constructor resizes the window before any control exists, and a failed load leaves the
    // grids unconfigured; loaded_ keeps the relay display from being arranged in either state.
    if (loaded_)
        AdjustDisplayForRelays();
}

// Pairs control names with text numbers and applies them in one pass. The second value is the
// index within a control array, or -1 for a control that stands alone.
void frmResEv::LoadFormStrings()
{
    std::vector<ui::CaptionItem> captions = {
        {QString(), -1, ui::CaptionProperty::Caption, 508},
        {QStringLiteral("chkComp"), -1, ui::CaptionProperty::Caption, 512},
        {QStringLiteral("chkID"), -1, ui::CaptionProperty::Caption, 513},
        {QStringLiteral("chkInactive"), -1, ui::CaptionProperty::Caption, 136},
        {QStringLiteral("Label2"), 0, ui::CaptionProperty::Caption, 357},
        {QStringLiteral("lblAgeGroups"), -1, ui::CaptionProperty::Caption, 6194},
        {QStringLiteral("lblDivision"), -1, ui::CaptionProperty::Caption, 6193},
        {QStringLiteral("lblFilter"), 0, ui::CaptionProperty::Caption, 138},
        {QStringLiteral("lblFilter"), 1, ui::CaptionProperty::Caption, 144},
        {QStringLiteral("lblFilter"), 2, ui::CaptionProperty::Caption, 143},
        {QStringLiteral("lblFilter"), 3, ui::CaptionProperty::Caption, 142},
        {QStringLiteral("lblFilter"), 6, ui::CaptionProperty::Caption, 153},
        {QStringLiteral("lblSession"), -1, ui::CaptionProperty::Caption, 152},
        {QStringLiteral("mnuCalc"), -1, ui::CaptionProperty::Caption, 157},
        {QStringLiteral("mnuFind"), -1, ui::CaptionProperty::Caption, 155},
        {QStringLiteral("mnuHelp"), -1, ui::CaptionProperty::Caption, 95},
        {QStringLiteral("mnuPrint"), -1, ui::CaptionProperty::Caption, 162},
        {QStringLiteral("mnuRelays"), -1, ui::CaptionProperty::Caption, 521},
        {QStringLiteral("mnuSplits"), -1, ui::CaptionProperty::Caption, 156},
        {QStringLiteral("mnuView"), -1, ui::CaptionProperty::Caption, 158},
    };
    const int relayIds[5] = {516, 517, 518, 519, 520};
    for (int i = 0; i < 5; ++i)
        captions.push_back({QStringLiteral("SSCNew"), i, ui::CaptionProperty::Caption, relayIds[i]});
    const int tools[7][2] = {{0, 149}, {1, 279}, {2, 151}, {4, 147}, {5, 145}, {6, 146}, {8, 150}};
    for (const auto& [index, id] : tools)
        captions.push_back({QStringLiteral("SSCTool"), index, ui::CaptionProperty::ToolTip, id});
    const int modes[4] = {509, 510, 511, 6192};
    for (int i = 0; i < 4; ++i)
        captions.push_back({QStringLiteral("SSOFilter"), i, ui::CaptionProperty::Caption, modes[i]});
    // The four toggles have consecutive text numbers, 102 to 105.
    for (int i = 0; i < 4; ++i)
        captions.push_back({QStringLiteral("SSRibShow"), i, ui::CaptionProperty::Caption, 102 + i});
    ui::ApplyCaptions(this, captions);
    const QString athletes = GetLocalText(495, "Athletes");
    // The runner grid's heading is a column caption, not a control, so it is set separately. If
    // the text is missing or the grid has no second column yet, the heading is left as it is.
    if (!athletes.isEmpty() && TDBGRSwimmers->columnCount() > 1) {
        TDBGRSwimmers->column(1).caption = athletes;
        TDBGRSwimmers->applyColumns();
    }
}

} // namespace ks
