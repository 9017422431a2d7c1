/*
 * Lists the meets in a grid that can be filtered and sorted, and starts the work on the chosen
 * one: maintenance, events, entries, results, reports, deletion and merging. GetMeets turns the
 * filter controls into one query and reopens list_, the recordset behind the grid, together with
 * clone_, a second cursor used while painting. Commands bring list_ to the grid's row with
 * toCurrentRow and hand the meet on through the global gCurrentMeet. A fresh query moves to the
 * first row and overwrites that global, so code that must stay on a meet saves the number first
 * and calls FindCurrentMeet afterwards.
 */
#include "base/HandledStep.h"
#include "meets/frmMeets.h"

#include "base/Clock.h"
#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/WindowSteps.h"
#include "core/Ages.h"
#include "core/ComboLoaders.h"
#include "core/EntryEventCopy.h"
#include "core/FavoriteFilters.h"
#include "core/LookupArrays.h"
#include "core/Merges.h"
#include "core/WindowOpeners.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/PasswordFile.h"
#include "data/ResultKinds.h"
#include "data/RowDeletions.h"
#include "meets/MeetSeams.h"
#include "meets/frmEvent.h"
#include "meets/frmMeetMaint.h"
#include "platform/db/Types.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OpenForms.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/WaitBox.h"
#include "platform/ui/WindowKit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QToolBar>
#include <QVBoxLayout>

namespace ks {

namespace frmMeetsLocal {} // namespace frmMeetsLocal

using namespace frmMeetsLocal;

// Builds the controls, gives them their opening values, connects the signals and runs the first
// query, in that order. The query reads the filter controls and fills the model, so both must be
// ready before it.
frmMeets::frmMeets(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Meet Browser"));
    resize(900, 520);
    auto* outer = new QVBoxLayout(this);
    menuBar = new QMenuBar(this);
    // The menu commands share the numbers of the toolbar buttons, so either way leads through
    // SSCTool_Click and its test for an empty list. Delete has its own handler.
    mnuAdd = ui::AddMenuItem(menuBar, "mnuAdd", "&Add", [this] { SSCTool_Click(0); });
    mnuEdit = ui::AddMenuItem(menuBar, "mnuEdit", "&Edit", [this] { SSCTool_Click(1); });
    mnuDelete = ui::AddMenuItem(menuBar, "mnuDelete", "&Delete", [this] { mnuDelete_Click(); });
    mnuEvents = ui::AddMenuItem(menuBar, "mnuEvents", "E&vents", [this] { SSCTool_Click(6); });
    mnuResults = menuBar->addMenu(QStringLiteral("&Results"));
    mnuResults->setObjectName(QStringLiteral("mnuResultsMenu"));
    // The menu and its action carry different names. The caption table uses mnuResults, the name
    // of the action, which is what the menu bar displays; the same holds for the entries and print
    // menus.
    mnuResults->menuAction()->setObjectName(QStringLiteral("mnuResults"));
    const char* const results[3] = {"&Result Browser", "Results by &Name", "Results by &Event"};
    for (int i = 0; i < 3; ++i) {
        mnuResult[size_t(i)] = mnuResults->addAction(QString::fromLatin1(results[i]), this, [this, i] { mnuResult_Click(i); });
        mnuResult[size_t(i)]->setObjectName(ui::ArrayName(QStringLiteral("mnuResult"), i));
    }
    mnuEntries = menuBar->addMenu(QStringLiteral("&Entries"));
    mnuEntries->setObjectName(QStringLiteral("mnuEntriesMenu"));
    mnuEntries->menuAction()->setObjectName(QStringLiteral("mnuEntries"));
    const char* const entries[3] = {"&Entry Browser", "Entries by &Name", "Entry by E&vent"};
    for (int i = 0; i < 3; ++i) {
        mnuEntry[size_t(i)] = mnuEntries->addAction(QString::fromLatin1(entries[i]), this, [this, i] { mnuEntry_Click(i); });
        mnuEntry[size_t(i)]->setObjectName(ui::ArrayName(QStringLiteral("mnuEntry"), i));
    }
    mnuPrint = menuBar->addMenu(QStringLiteral("&Print"));
    mnuPrint->setObjectName(QStringLiteral("mnuPrintMenu"));
    mnuPrint->menuAction()->setObjectName(QStringLiteral("mnuPrint"));
    // The position in this list is the number that mnuReport_Click, MeetPrintOpener and the
    // caption table work with. The separators at 5 and 8 take up numbers too, so inserting or
    // removing a line shifts the reports behind it.
    const char* const reports[12] = {"&Meet Reports",         "E&ligibility Report", "&Entry Report",
                                     "Entry &Spread Sheet",   "Entry &Fee Report",   "-",
                                     "&Generic Entry Report", "&Score Sheets",       "-",
                                     "&Results Report",       "&Win/Loss",           "Meets &Attemded"};
    for (int i = 0; i < 12; ++i) {
        QAction* a = reports[i][0] == '-'
                         ? mnuPrint->addSeparator()
                         : mnuPrint->addAction(QString::fromLatin1(reports[i]), this, [this, i] { mnuReport_Click(i); });
        a->setObjectName(ui::ArrayName(QStringLiteral("mnuReport"), i));
        mnuReport[size_t(i)] = a;
    }
    mnuHelp = ui::AddMenuItem(menuBar, "mnuHelp", "&Help", [this] { ui::ShowHelp(this); });
    outer->setMenuBar(menuBar);

    // clang-format off
    vsETools = ui::MakeToolBar(this,
                                  {{0, "Add", "Add New Meet"}, {1, "Edit", "Edit Current Meet"}, {2, "Delete", "Delete Current Meet"},
                                   {3, "Results", "Results"}, {4, "Print", "Print"}, {5, "Exit", "Exit this Form"},
                                   {6, "Events", "Events"}, {7, "Entries", "Entry Browser"}, {8, "By Name", "Entry by Name"},
                                   {9, "By Event", "Entry by Event"}},
                                  [this](int i) { SSCTool_Click(i); }, [this](int i, QAction* a) { SSCTool[size_t(i)] = a; });
    // clang-format on
    outer->addWidget(vsETools);

    auto* letters = new QWidget(this);
    letters->setObjectName(QStringLiteral("vsELetters"));
    auto* ll = new QHBoxLayout(letters);
    ll->setSpacing(1);
    for (int i = 0; i < 26; ++i) {
        // Index 0 gives the caption &A and index 25 gives &Z, so the buttons also answer to Alt
        // and the letter. The temporary byte array behind constData lives until the call has
        // returned, which is long enough for the text to be read.
        QPushButton* b = ui::MakeButton(letters, ui::ArrayName(QStringLiteral("cmdLetter"), i),
                                        QStringLiteral("&%1").arg(QChar('A' + i)).toLatin1().constData());
        b->setMaximumWidth(28);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdLetter_Click(i); });
        cmdLetter.add(i, b);
        ll->addWidget(b);
    }
    outer->addWidget(letters);

    auto* filter = new QWidget(this);
    filter->setObjectName(QStringLiteral("vsEFilter"));
    auto* fl = new QHBoxLayout(filter);
    auto label = [&](const QString& name, const char* text) {
        auto* l = new QLabel(QString::fromLatin1(text), filter);
        l->setObjectName(name);
        fl->addWidget(l);
    };
    label(QStringLiteral("LabelArray(6)"), "Meets Since:");
    SSDateSince = new ui::DateCombo(filter, QStringLiteral("SSDateSince"));
    SSDateSince->setRange(QDate(1900, 1, 1), QDate(2050, 12, 31));
    fl->addWidget(SSDateSince);
    chkUseSince = ui::MakeCheck(filter, "chkUseSince", "Use Since Date");
    fl->addWidget(chkUseSince);
    label(QStringLiteral("lblArray(2)"), "Meet Kind:");
    CSCboMeetKind = new ui::MultiColumnCombo(filter, QStringLiteral("CScboMeetKind"));
    fl->addWidget(CSCboMeetKind);
    label(QStringLiteral("LabelArray(0)"), "Meet Type:");
    CSCboMeetType = new ui::MultiColumnCombo(filter, QStringLiteral("CSCboMeetType"));
    fl->addWidget(CSCboMeetType);
    optInOut = ui::MakeOptions(this, QStringLiteral("optInOut"), {"Both", "Outdoors", "Indoors"}, fl);
    outer->addWidget(filter);

    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("vsEBody"));
    auto* bl = new QVBoxLayout(body);
    bl->setContentsMargins(0, 0, 0, 0);
    TDBGMeets = new ui::DataGrid(body, QStringLiteral("TDBGMeets"));
    TDBGMeets->setReadOnly(true);
    TDBGMeets->setDragRows(true);
    TDBGMeets->setDropRows(true);
    bl->addWidget(TDBGMeets);
    outer->addWidget(body, 1);

    // Opening.
    formLoad(QStringLiteral("frmMeets"));
    noMeetsText_ = GetLocalText(3404, QStringLiteral("No meets have been setup yet."));
    auto wait = ui::WaitBox::open(this, GetLocalText(2164, QStringLiteral("Opening Meets...")));
    // The opening sort is prepared as ascending on purpose: the simulated click on the Start
    // heading below reverses the flag, and the first list comes out descending.
    meetOrder_ = QStringLiteral("Start");
    startAscending_ = true;
    SSDateSince->setDate(Today());
    ui::ShowOption(optInOut, 0);
    LoadMeetTypeCombo(this);
    LoadMeetKindCombo(this);
    // Makes sure that row 0 exists. GetMeets reads row 0 as no filter on the type.
    if (CSCboMeetType->count() == 0)
        CSCboMeetType->addRow(QString());
    CSCboMeetType->setListIndex(0);
    model_ = std::make_unique<ui::RecordsetModel>();
    headerColumn_ = 0;
    ConfigureMeetGrid();
    // A favourite type narrows the very first list. It is set before the query runs; if the combo
    // does not offer it, row 0 stays selected and no type is filtered out by the combo.
    if (!gFavMeetType.isEmpty())
        CSCboMeetType->trySetValueText(gFavMeetType);

    // Connected after the controls have their opening values, so that setting those values does
    // not start queries of its own.
    connect(chkUseSince, &QCheckBox::clicked, this, [this] { chkUseSince_Click(); });
    connect(SSDateSince, &ui::DateCombo::Change, this, [this] { SSDateSince_Change(); });
    connect(SSDateSince, &ui::DateCombo::LostFocus, this, [this] { SSDateSince_Change(); });
    connect(CSCboMeetKind, qOverload<int>(&QComboBox::activated), this, [this] { CSCboMeetKind_Click(); });
    connect(CSCboMeetType, qOverload<int>(&QComboBox::activated), this, [this] { CSCboMeetType_Click(); });
    connect(optInOut, &ui::OptionArray::Click, this, &frmMeets::optInOut_Click);
    connect(TDBGMeets, &ui::DataGrid::HeadClick, this, &frmMeets::TDBGMeets_HeadClick);
    connect(TDBGMeets, &ui::DataGrid::RowColChange, this, [this] { TDBGMeets_RowColChange(); });
    connect(TDBGMeets, &ui::DataGrid::RowActivated, this, [this](int) { TDBGMeets_DblClick(); });
    connect(TDBGMeets, &ui::DataGrid::DragCell, this, [this](int, int row, int col) { TDBGMeets_DragCell(row, col); });
    connect(TDBGMeets, &ui::DataGrid::DropRow, this, [this](const ui::GridDrop& d) { TDBGMeets_DragDrop(d.row); });
    auto* del = new QShortcut(QKeySequence(Qt::Key_Delete), this);
    // Limits the key to times when the focus is inside this window; with a wider context, Delete
    // pressed in another window of the program could reach this list.
    del->setContext(Qt::WidgetWithChildrenShortcut);
    connect(del, &QShortcut::activated, this, &frmMeets::DeleteKey);

    loading_ = false;
    // The first query makes its top row current and writes that meet to gCurrentMeet. The number
    // that was set before is put back afterwards, so the window opens on the meet already in use.
    const qint32 keep = gCurrentMeet;
    TDBGMeets_HeadClick(1); // the newest meet first
    wait.reset();
    gCurrentMeet = keep;
    FindCurrentMeet();
    EnableSeamCommands();
}

// The events window is deleted first, while this window and its lists still exist. The grid then
// lets go of the model before the recordsets are released, so that it cannot ask for rows from a
// closed list.
frmMeets::~frmMeets()
{
    if (events_)
        delete events_.data();
    TDBGMeets->setModel(nullptr);
    clone_.Close();
    ui::ReleaseList(model_.get(), list_);
}

// Enables a report command according to whether its opener has a function in it. MeetPrintOpener
// gives no pointer for rows without a slot, and these are passed over, while row 0 must have one
// because the Print button dereferences it directly. The Print menu as a whole is enabled as soon
// as one report can be opened.
void frmMeets::EnableSeamCommands()
{
    bool any = false;
    for (int i = 0; i < 12; ++i)
        if (const MeetReportOpener* opener = MeetPrintOpener(i)) {
            mnuReport[size_t(i)]->setEnabled(bool(*opener));
            any = any || bool(*opener);
        }
    SSCTool[4]->setEnabled(bool(*MeetPrintOpener(0)));
    mnuPrint->menuAction()->setEnabled(any);
}

void frmMeets::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    // The names and indexes must match the object names set in the constructor. Built once, as it
    // is static; -1 marks a control outside any array, and the toolbar buttons get their texts as
    // tooltips.
    static const std::vector<ui::CaptionItem> table = {
        {QString(), -1, P::Caption, 291},
        {QStringLiteral("chkUseSince"), -1, P::Caption, 259},
        {QStringLiteral("LabelArray"), 0, P::Caption, 272},
        {QStringLiteral("LabelArray"), 6, P::Caption, 292},
        {QStringLiteral("lblArray"), 2, P::Caption, 273},
        {QStringLiteral("mnuAdd"), -1, P::Caption, 302},
        {QStringLiteral("mnuDelete"), -1, P::Caption, 286},
        {QStringLiteral("mnuEdit"), -1, P::Caption, 303},
        {QStringLiteral("mnuEntries"), -1, P::Caption, 309},
        {QStringLiteral("mnuEntry"), 0, P::Caption, 310},
        {QStringLiteral("mnuEntry"), 1, P::Caption, 311},
        {QStringLiteral("mnuEntry"), 2, P::Caption, 312},
        {QStringLiteral("mnuEvents"), -1, P::Caption, 304},
        {QStringLiteral("mnuHelp"), -1, P::Caption, 95},
        {QStringLiteral("mnuPrint"), -1, P::Caption, 162},
        {QStringLiteral("mnuReport"), 0, P::Caption, 313},
        {QStringLiteral("mnuReport"), 1, P::Caption, 317},
        {QStringLiteral("mnuReport"), 2, P::Caption, 314},
        {QStringLiteral("mnuReport"), 3, P::Caption, 315},
        {QStringLiteral("mnuReport"), 4, P::Caption, 316},
        {QStringLiteral("mnuReport"), 9, P::Caption, 318},
        {QStringLiteral("mnuResults"), -1, P::Caption, 305},
        {QStringLiteral("mnuResult"), 0, P::Caption, 306},
        {QStringLiteral("mnuResult"), 1, P::Caption, 307},
        {QStringLiteral("mnuResult"), 2, P::Caption, 308},
        {QStringLiteral("optInOut"), 0, P::Caption, 133},
        {QStringLiteral("optInOut"), 1, P::Caption, 260},
        {QStringLiteral("optInOut"), 2, P::Caption, 261},
        {QStringLiteral("SSCTool"), 0, P::ToolTip, 294},
        {QStringLiteral("SSCTool"), 1, P::ToolTip, 295},
        {QStringLiteral("SSCTool"), 2, P::ToolTip, 296},
        {QStringLiteral("SSCTool"), 3, P::ToolTip, 297},
        {QStringLiteral("SSCTool"), 4, P::ToolTip, 145},
        {QStringLiteral("SSCTool"), 5, P::ToolTip, 146},
        {QStringLiteral("SSCTool"), 6, P::ToolTip, 298},
        {QStringLiteral("SSCTool"), 7, P::ToolTip, 299},
        {QStringLiteral("SSCTool"), 8, P::ToolTip, 300},
        {QStringLiteral("SSCTool"), 9, P::ToolTip, 301},
    };
    ui::ApplyCaptions(this, table);
}

// Defines the columns and the callbacks that supply colour, display text and the counted column.
// Column numbers are used as plain integers here, in TDBGMeets_HeadClick and in the merge texts,
// so moving a column means changing those places too.
void frmMeets::ConfigureMeetGrid()
{
    try {
        ui::DataGrid* g = TDBGMeets;
        const QString cr = QStringLiteral("\r");
        ui::SetGridColumns(g,
                           {
                               {GetLocalText(1019, QStringLiteral("Meet Name")), "MName", 2940, Qt::AlignLeft, true, 0},
                               {GetLocalText(2183, QStringLiteral("Start")) + cr + GetLocalText(1993, QStringLiteral("Date")),
                                "Start", 975, Qt::AlignRight, true, 0, "Medium Date"},
                               {GetLocalText(2182, QStringLiteral("In")) + cr + GetLocalText(2181, QStringLiteral("Out")),
                                "Out_Door", 600, Qt::AlignLeft, true, 0, "FormatText Event"},
                               {GetLocalText(1142, QStringLiteral("Meet")) + cr + GetLocalText(2184, QStringLiteral("Kind")),
                                "Meet_Kind", 600, Qt::AlignLeft, true, 0, "FormatText Event"},
                               {GetLocalText(1142, QStringLiteral("Meet")) + cr + GetLocalText(892, QStringLiteral("Type")),
                                "MType", 480, Qt::AlignLeft, true, 0, "FormatText Event"},
                               {GetLocalText(2185, QStringLiteral("End")) + cr + GetLocalText(1993, QStringLiteral("Date")),
                                "End", 900, Qt::AlignRight, true, 0, "Medium Date"},
                               {QStringLiteral("Last") + cr + QStringLiteral("Exported"), "ExportEntriesDate", 1000,
                                Qt::AlignRight, true, 0, "Medium Date"},
                               {QStringLiteral("Host") + cr + QStringLiteral("Deadline"), "DeadLine", 1000, Qt::AlignRight, true,
                                0, "Medium Date"},
                               {QStringLiteral("Athletes") + cr + QStringLiteral("Entered"), "", 1000, Qt::AlignRight, true, 0},
                               {GetLocalText(1136, QStringLiteral("Location")), "Location", 2000, Qt::AlignLeft, true, 0},
                           },
                           [](int i, ui::GridColumn& column) {
                               if (i == 0 || i == 9)
                                   column.headAlignment = Qt::AlignLeft | Qt::AlignVCenter;
                               // Column 8 has no field in the query. It gets a name of its own,
                               // and its values come from unboundColumnFetch.
                               if (i == 8)
                                   column.name = QStringLiteral("Entered");
                           });
        g->applyColumns();
        g->setSplitCount(2);
        g->setFixedColumns(4);
        // Changes what is displayed, while the stored codes stay in the recordset. In the venue
        // column any value but O is shown as In, an empty one included.
        g->formatText = [](int col, const QVariant& v) -> QString {
            const QString s = v.isNull() ? QString() : v.toString();
            switch (col) {
            // clang-format off
            case 2: return s == QLatin1String("O") ? GetLocalText(2181, QStringLiteral("Out")) : GetLocalText(2182, QStringLiteral("In"));
            case 3:
                if (s == kMeetKindTrack) return QStringLiteral("T&F");
                if (s == kMeetKindCross) return QStringLiteral("CC");
                if (s == kMeetKindRoad) return QStringLiteral("RR");
                // clang-format on
                return s;
            // A stored type of 0 is displayed as an empty cell.
            case 4: return s == QLatin1String("0") ? QString() : s;
            default: return s;
            }
        };
        // Painting reads through clone_, which can be moved to any row without disturbing list_.
        // Moving list_ here would change the meet that the commands work on just because the grid
        // was redrawn.
        g->fetchRowStyle = [this](const QVariant& bookmark, ui::GridStyle& style) {
            clone_.SetBookmark(ui::RecordsetModel::toBookmark(bookmark));
            const QDate start = FieldDate(clone_.Value(QStringLiteral("Start")));
            // Meets that started before today get a light green background: a start of yesterday
            // gives 1 and is coloured, a start of today gives 0 and is not.
            if (start.isValid() && start.daysTo(Today()) > 0)
                style.backColor = QColor(192, 255, 192);
        };
        g->unboundColumnFetch = [this](const QVariant& bookmark, int col) -> QVariant {
            if (col != 8)
                return {};
            // A row gone since: the cell stays empty.
            return IgnoreFailureOr(QVariant(), [&] {
                clone_.SetBookmark(ui::RecordsetModel::toBookmark(bookmark));
                // Runs a query for the row being shown, so the count is current whenever the cell
                // is fetched, at the cost of one query per cell.
                return QVariant(GetEnteredAthletes(qint32(clone_.Value(QStringLiteral("Meet")).nzLong())));
            });
        };
        // Attached last, when columns and callbacks are in place, so the first rows the grid asks
        // for already get their formatting.
        g->setModel(model_.get());
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromUtf8(e.what()), ui::vbOKOnly, QString(), this);
    }
}

// Counts the different athletes with individual entries, so an athlete entered in three events
// counts once. Relay entries are left out by the kind filter.
qint32 frmMeets::GetEnteredAthletes(qint32 theMeet)
{
    db::Recordset rs =
        gDb.OpenRecordset(QStringLiteral("select distinct(Athlete) from ENTRY WHERE (I_R='%1' ) AND MEET=").arg(kKindIndividual)
                              + QString::number(theMeet),
                          db::dbOpenSnapshot);
    qint32 n = 0;
    if (!rs.Eof()) {
        // In the DAO model RecordCount covers only the rows visited so far, so the cursor goes to
        // the end before the count is read. The Eof test comes first because an empty result has
        // no last row to move to.
        rs.MoveLast();
        n = qint32(rs.RecordCount());
    }
    rs.Close();
    return n;
}

void frmMeets::SetHeaderColor(int col)
{
    IgnoreFailure([&] { TDBGMeets->highlightHeading(col, QColor(255, 255, 0)); }); // colouring is decoration only
    headerColumn_ = col;
}

// Rebuilds the list from the present filters and sort order and makes its first row the current
// meet. Callers that want to stay on a meet use RequeryOnCurrentMeet instead.
void frmMeets::GetMeets()
{
    QString sql = QStringLiteral("select * from meet where meet<>0");
    db::Params params;
    bool leave = false;
    // Once a part has failed in a way that does not allow going on, leave makes the later parts do
    // nothing, and the window is closed at the end.
    auto step = [&](const std::function<void()>& f) {
        if (!leave && !RunHandledStep(f, ReportFailureAs(QStringLiteral("frmMeets.GetMeets"))))
            leave = true;
    };
    step([&] { sql += MeetKindFilter(CSCboMeetKind->listIndex()); });
    step([&] {
        const QDate since = SSDateSince->date();
        // The date filter needs the check box and a date at least two days back: a since date of
        // today or yesterday gives 0 or 1 and adds no condition.
        if (since.isValid() && since.daysTo(Today()) > 1 && chkUseSince->isChecked())
            sql += QStringLiteral(" AND START>=#") + since.toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral("#");
    });
    step([&] {
        if (CSCboMeetType->listIndex() > 0) {
            // The chosen type is bound as a parameter instead of being joined into the text, so a
            // quote in it cannot break the statement.
            sql += QStringLiteral(" AND MTYPE=?");
            params.add(db::Variant(CSCboMeetType->value()));
        }
    });
    step([&] {
        // Both is 0 and adds nothing, so meets with an empty venue appear only under that choice.
        const int venue = optInOut->value();
        if (venue == 1)
            sql += QStringLiteral(" AND OUT_DOOR='O'");
        else if (venue != 0)
            sql += QStringLiteral(" AND OUT_DOOR='I'");
    });
    // Meets of the type kMeetTypeGoal never appear in this browser. Joining an empty string turns
    // a Null type into text; a plain comparison with Null would not be true, and meets without a
    // type would vanish from the list.
    sql += QStringLiteral(" AND MTYPE & '' <>'%1'").arg(kMeetTypeGoal);
    // meetOrder_ goes into the statement as it is. It takes only the fixed texts set in the
    // constructor and in TDBGMeets_HeadClick.
    sql += QStringLiteral(" Order by ") + meetOrder_;
    step([&] {
        // The model is given an empty recordset before the old ones are closed, so that nothing
        // displayed still refers to them. The clone is taken from the new list, because bookmarks
        // are exchanged between the two and are valid only among clones of one recordset.
        model_->setRecordset(db::Recordset());
        clone_.Close();
        list_.Close();
        list_ = gDb.OpenRecordset(sql, db::dbOpenDynaset, 0, params);
        clone_ = list_.Clone();
        model_->setRecordset(list_);
    });
    if (leave) {
        Unload();
        return;
    }
    TDBGMeets->rebind();
    // The grid and list_ are both put on the first row; the call below then publishes that meet,
    // and it does nothing when the list is empty.
    if (TDBGMeets->rowCount() > 0) {
        TDBGMeets->setRow(0);
        toCurrentRow();
    }
    TDBGMeets_RowColChange();
}

void frmMeets::RequeryOnCurrentMeet()
{
    // The re-query moves the list to its first row; the meet that was current is found again.
    const qint32 keep = gCurrentMeet;
    GetMeets();
    gCurrentMeet = keep;
    FindCurrentMeet();
}

// True also while no list is open, so it can be asked at any time before list_ is read.
bool frmMeets::listEmpty() const
{
    return !list_.IsOpen() || TDBGMeets->rowCount() == 0;
}

// Brings list_ to the row selected in the grid. Painting, searching and other commands may have
// left the two apart, so commands call this before they read a field from list_.
bool frmMeets::toCurrentRow()
{
    return ui::ToGridRow(*TDBGMeets, list_);
}

void frmMeets::repaintList()
{
    ui::ShowListChanges(TDBGMeets, model_.get(), list_);
}

// Moves to the meet in gCurrentMeet if the list has it. If the filters hide that meet, the first
// row is taken instead, and TDBGMeets_RowColChange then writes that row's number to gCurrentMeet,
// so the global and the selection agree again.
void frmMeets::FindCurrentMeet()
{
    if (gCurrentMeet <= 0 || listEmpty())
        return;
    list_.FindFirst(QStringLiteral("Meet=") + QString::number(gCurrentMeet));
    if (list_.NoMatch())
        list_.MoveFirst();
    model_->syncFromRecordset();
    TDBGMeets_RowColChange();
}

// Sorts by name or start date; other headings do nothing. A click on the date heading reverses the
// direction, and the direction is remembered while the list is sorted by name, so the next date
// click turns it round once more.
void frmMeets::TDBGMeets_HeadClick(int col)
{
    if (col == 0) {
        meetOrder_ = QStringLiteral("MName");
    } else if (col == 1) {
        startAscending_ = !startAscending_;
        meetOrder_ = startAscending_ ? QStringLiteral("Start") : QStringLiteral("Start Desc");
    } else {
        return;
    }
    SetHeaderColor(col);
    GetMeets();
}

// The place where a move in the grid becomes the program's current meet. The number is set before
// frmEntry is addressed, so in split mode an entry window that is already open is called up with
// the new meet in force; one that is not open is not opened by moving through the list.
void frmMeets::TDBGMeets_RowColChange()
{
    if (listEmpty() || !toCurrentRow())
        return;
    gCurrentMeet = qint32(list_.Value(QStringLiteral("Meet")).nzLong());
    if (bWinSplit && ui::OpenForms::instance().count(QStringLiteral("frmEntry")) > 0)
        OpenWindow(QStringLiteral("frmEntry"), this);
}

void frmMeets::TDBGMeets_DblClick()
{
    SSCTool_Click(1);
}

// Goes to the first row, in the present order, whose name is equal to or greater than the letter.
// Sorted by name with Apple and Delta in the list, C lands on Delta.
void frmMeets::cmdLetter_Click(int index)
{
    if (listEmpty())
        return;
    const QString letter = QString(QChar('A' + index));
    // The search runs on a clone, so a letter that finds nothing leaves list_ and the selection
    // where they were.
    db::Recordset finder = list_.Clone();
    finder.FindFirst(QStringLiteral("MName >=?"), {db::Variant(letter)});
    if (finder.NoMatch())
        return;
    list_.SetBookmark(finder.GetBookmark());
    model_->syncFromRecordset();
    TDBGMeets_RowColChange();
}

void frmMeets::chkUseSince_Click()
{
    GetMeets();
}

// Handles both a changed date and the loss of focus. The list depends on the date only while the
// check box is ticked, so no query is run otherwise.
void frmMeets::SSDateSince_Change()
{
    if (!loading_ && chkUseSince->isChecked())
        GetMeets();
}

void frmMeets::CSCboMeetKind_Click()
{
    GetMeets();
}
void frmMeets::CSCboMeetType_Click()
{
    GetMeets();
}
void frmMeets::optInOut_Click(int)
{
    GetMeets();
}

// --- commands --------------------------------------------------------------------------------

void frmMeets::SSCTool_Click(int index)
{
    // Add and Exit are the two commands that make sense without a meet; for the others the test
    // here spares the individual cases from reading an empty list.
    if (listEmpty() && index != 0 && index != 5) {
        ui::MsgBox(noMeetsText_, ui::vbOKOnly, QString(), this);
        return;
    }
    switch (index) {
    case 0: openMaintenance(false); break;
    case 1: openMaintenance(true); break;
    case 2: deleteIfSingleUser(); break;
    case 3: mnuResult_Click(0); break;
    case 4: printReport(0); break;
    case 5: Unload(); break;
    case 6: {
        toCurrentRow();
        const QDate start = FieldDate(list_.Value(QStringLiteral("Start")));
        // Past meets open the events for results, and those of today or later open them for
        // entries. A meet without a valid start date counts as not yet held.
        ShowEvents(start.isValid() && start.daysTo(Today()) > 0);
        break;
    }
    case 7: mnuEntry_Click(0); break;
    case 8: mnuEntry_Click(1); break;
    case 9: mnuEntry_Click(2); break;
    default: break;
    }
}

// Runs the dialog and brings the list up to date afterwards. An edit keeps the list open and
// redraws it. Adding needs a fresh query: the dialog leaves the number of the last meet added in
// gCurrentMeet, so the browser lands on it, and after a plain Cancel it returns to the meet from
// before.
void frmMeets::openMaintenance(bool forEdit)
{
    if (forEdit)
        toCurrentRow();
    frmMeetMaint dialog(forEdit, this);
    ui::ShowModal(dialog);
    if (forEdit) {
        repaintList();
        FindCurrentMeet();
    } else {
        RequeryOnCurrentMeet();
    }
}

bool frmMeets::mayDeleteMeets()
{
    // The administrator alone deletes a meet, and only in single-user mode, as the refusal says.
    if (gSingleUser && gUserLevel == 1)
        return true;
    ui::MsgBox(GetLocalText(3385, QStringLiteral("Must be Admin User in Single-User Mode "))
                   + GetLocalText(2175, QStringLiteral(" to Delete Meets.")),
               ui::vbOKOnly, QString(), this);
    return false;
}

void frmMeets::deleteIfSingleUser()
{
    if (mayDeleteMeets())
        DeleteOneMeet();
}

void frmMeets::mnuDelete_Click()
{
    deleteIfSingleUser();
}

// Stays silent on an empty list, where the menu command would go on to the permission test and its
// message.
void frmMeets::DeleteKey()
{
    if (!listEmpty())
        deleteIfSingleUser();
}

// Opens the events window for the current meet, or reuses the one this browser has already opened.
// The meet number and the age grouping are read from the row first, since the window is given
// both.
void frmMeets::ShowEvents(bool forResults)
{
    if (!listEmpty()) {
        toCurrentRow();
        gCurrentMeet = qint32(list_.Value(QStringLiteral("Meet")).nzLong());
    }
    const QString grouping = listEmpty() ? QString() : list_.Value(QStringLiteral("AgeGroups")).nzString();
    // An open window gets its new mode and grouping before Form_Activate is called, so that the
    // refresh works with the new values. Calling it directly also covers a window that is already
    // active and gets no activation signal.
    if (events_) {
        events_->forResults = forResults;
        events_->AgeGrouping = grouping;
        if (auto* frame = qobject_cast<QMdiSubWindow*>(events_->parentWidget()))
            frame->mdiArea()->setActiveSubWindow(frame);
        events_->raise();
        events_->Form_Activate();
        return;
    }
    QMdiArea* area = nullptr;
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        area = frame->mdiArea();
    auto* ev = new frmEvent(this, nullptr, forResults, grouping);
    events_ = ev;
    // Inside the main window the events become a subwindow of the same area, otherwise a window of
    // their own. Both are deleted on closing, which is why events_ is tested before it is used.
    if (area) {
        QMdiSubWindow* sub = area->addSubWindow(ev);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // The events window is the context of the connection, so Qt drops the connection when that
        // window is destroyed and the captured pointer is not used afterwards.
        connect(area, &QMdiArea::subWindowActivated, ev, [ev, sub](QMdiSubWindow* w) {
            if (w == sub)
                ev->Form_Activate();
        });
    } else {
        ev->setAttribute(Qt::WA_DeleteOnClose);
    }
    emit EventsOpened(ev);
    ev->show();
    ev->Form_Activate();
}

// Tells whether a table holds rows for the meet on which list_ stands, so toCurrentRow must have
// run before. The table name is joined into the statement and therefore has to be a fixed name, as
// it is in the calls here.
bool frmMeets::meetHasRows(const QString& table)
{
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("select * from ") + table + QStringLiteral("  where meet=")
                                             + QString::number(qint32(list_.Value(QStringLiteral("Meet")).nzLong())),
                                         db::dbOpenSnapshot);
    const bool any = !rs.Eof();
    rs.Close();
    return any;
}

void frmMeets::mnuEntry_Click(int index)
{
    if (listEmpty()) {
        ui::MsgBox(noMeetsText_, ui::vbOKOnly, QString(), this);
        return;
    }
    toCurrentRow();
    // The two event tables differ by one letter: mtevente holds the events for entries, mtevent
    // those for results.
    if (!meetHasRows(QStringLiteral("mtevente"))) {
        ui::MsgBox(
            GetLocalText(2166, QStringLiteral("No events have been setup yet for this meet.")) + QStringLiteral("\r\n")
                + GetLocalText(2167, QStringLiteral("You must have at least one event defined before you can do entries.")),
            ui::vbOKOnly, QString(), this);
        return;
    }
    showEntries(index);
}

// Sets the global meet from the row before opening the window, because nothing about the meet is
// passed in the call.
void frmMeets::showEntries(int index)
{
    gCurrentMeet = qint32(list_.Value(QStringLiteral("Meet")).nzLong());
    if (index == 0)
        OpenWindow(QStringLiteral("frmEntry"), this);
    else if (index == 1)
        OpenWindow(QStringLiteral("frmEntNa"), this);
    else
        OpenWindow(QStringLiteral("frmEntEv"), this);
}

// Opens a results window, but first makes sure that the meet has result events. If it has none,
// the user can copy the entry events or go to the events form, depending on what exists.
void frmMeets::mnuResult_Click(int index)
{
    if (listEmpty()) {
        ui::MsgBox(noMeetsText_, ui::vbOKOnly, QString(), this);
        return;
    }
    toCurrentRow();
    // The copy below works on gCurrentMeet: another window (a result browser over all meets) may
    // have left it elsewhere than the row these commands work on.
    gCurrentMeet = qint32(list_.Value(QStringLiteral("Meet")).nzLong());
    if (!meetHasRows(QStringLiteral("mtevent"))) {
        const QString cr = QStringLiteral("\r");
        QString text =
            GetLocalText(2168, QStringLiteral("No Result events have been setup yet for this meet.")) + cr
            + GetLocalText(2169, QStringLiteral("You must have at least one event defined before you can enter Results.")) + cr
            + cr;
        int answer;
        if (meetHasRows(QStringLiteral("mtevente"))) {
            text +=
                GetLocalText(2172, QStringLiteral("There are already events setup for Entries.  Do you want to copy them over?"))
                + cr + GetLocalText(2173, QStringLiteral("Selecting 'No' will send you to the Events form to add events."));
            answer = ui::MsgBox(text, ui::vbYesNoCancel, QString(), this);
        } else {
            text += GetLocalText(2174, QStringLiteral("Do you wish to setup Events now?"));
            answer = ui::MsgBox(text, ui::vbOKCancel, QString(), this);
        }
        // The two questions have different buttons. Cancel ends both. Yes exists only in the first
        // and leads to the copy, while No there and OK in the second are both not Yes and lead to
        // the events form.
        if (answer == ui::vbCancel)
            return;
        if (answer != ui::vbYes) {
            ShowEvents(true);
            return;
        }
        CopyEntryEventsToResults();
    }
    showResults(index);
}

void frmMeets::showResults(int index)
{
    gCurrentMeet = qint32(list_.Value(QStringLiteral("Meet")).nzLong());
    // The team results window is opened for no particular team and receives the meet as an
    // argument; the other two get no argument.
    if (index == 0) {
        gCurrentTeam = 0;
        OpenWindow(QStringLiteral("frmTeamResults"), this, {{QStringLiteral("meet"), gCurrentMeet}});
    } else if (index == 1) {
        OpenWindow(QStringLiteral("frmResNa"), this);
    } else {
        OpenWindow(QStringLiteral("frmResEv"), this);
    }
}

// The first report goes through the toolbar command and so gets the message for an empty list. The
// others are called directly.
void frmMeets::mnuReport_Click(int index)
{
    if (index == 0) {
        SSCTool_Click(4);
        return;
    }
    printReport(index);
}

void frmMeets::printReport(int row)
{
    const MeetReportOpener* opener = MeetPrintOpener(row);
    // Two things are tested: whether the row has a slot at all, and whether a function has been
    // put into it.
    if (!opener || !*opener)
        return;
    // Reports can be opened without any meet in the list; gCurrentMeet then stays as it was.
    if (!listEmpty()) {
        toCurrentRow();
        gCurrentMeet = qint32(list_.Value(QStringLiteral("Meet")).nzLong());
    }
    (*opener)(this);
}

// The ks:: in front of the call is essential: without it the name would mean this method, which
// would call itself without end. The copy takes the meet from gCurrentMeet, which mnuResult_Click
// has just set.
void frmMeets::CopyEntryEventsToResults()
{
    // The core's copy, so sessions and runners come along and every number is copied once.
    ks::CopyEntryEventsToResults();
}

// --- deletion and merging --------------------------------------------------------------------

void frmMeets::DeleteOneMeet()
{
    // The permission is tested again here, so the deletion stays protected even when it is called
    // by another way than deleteIfSingleUser.
    if (listEmpty() || !toCurrentRow() || !mayDeleteMeets())
        return;
    const QString crlf = QStringLiteral("\r\n");
    const QDate start = FieldDate(list_.Value(QStringLiteral("Start")));
    const QString question = GetLocalText(2176, QStringLiteral("Warning: This action will remove the selected Meet"))
                             + GetLocalText(2177, QStringLiteral(" and ALL of the results and entries.")) + crlf + crlf
                             + GetLocalText(1326, QStringLiteral("Do you still want to remove: "))
                             + list_.Value(QStringLiteral("mName")).nzString().trimmed()
                             + GetLocalText(1946, QStringLiteral(" on ")) + QLocale().toString(start, QLocale::ShortFormat)
                             + QStringLiteral("?");
    if (ui::MsgBox(question, ui::vbYesNo, GetLocalText(2178, QStringLiteral("Remove Meet")), this) != ui::vbYes)
        return;
    // The number is taken before anything is deleted, because the row it comes from is gone
    // afterwards.
    const qint32 k = qint32(list_.Value(QStringLiteral("Meet")).nzLong());
    // All of it or nothing: the splits of its results and relay teams go with them.
    db::Bookmark next;
    bool deleted = false;
    const bool goOn = RunHandledStep(
        [&] {
            // The dependent rows and the meet itself go in one transaction, so a failure in either
            // part leaves both in place. The list is positioned again right before Delete, since
            // Delete removes whatever record is current.
            InOneTransaction(gDb, [&] {
                DeleteMeetRows(gDb, k);
                toCurrentRow();
                list_.Delete();
            });
            // Set after the transaction has returned. If a failure is reported but the window may
            // stay open, this is still false and the grid is left as it is.
            deleted = true;
            next = ui::RowAfterDelete(list_);
        },
        ReportFailureAs(QStringLiteral("frmMeets.DeleteOneMeet")));
    if (!goOn) {
        Unload();
        return;
    }
    if (!deleted)
        return;
    if (ui::ShowRowsAfterDelete(TDBGMeets, model_.get(), clone_, list_, next))
        TDBGMeets_RowColChange();
}

// Remembers number, date and label of the meet when the drag starts. The drop moves the same list_
// to the target row, so the source could not be read from it any more.
void frmMeets::TDBGMeets_DragCell(int row, int col)
{
    TDBGMeets->setCol(col);
    TDBGMeets->setRow(row);
    if (!toCurrentRow())
        return;
    TDBGMeets_RowColChange();
    dragMeet_ = qint32(list_.Value(QStringLiteral("Meet")).nzLong());
    dragMeetStart_ = FieldDate(list_.Value(QStringLiteral("Start")));
    dragMeetLabel_ =
        TDBGMeets->cellText(row, 1) + QStringLiteral("  ") + list_.Value(QStringLiteral("mName")).nzString().trimmed();
}

void frmMeets::TDBGMeets_DragDrop(int row)
{
    // A failed drop ends without a word: the merge itself reports its own failures.
    IgnoreFailure([&] {
        // Refuses a drop outside the rows and one without a remembered meet; 0 means that no drag
        // has set one.
        if (row < 0 || row >= TDBGMeets->rowCount() || dragMeet_ == 0)
            return;
        TDBGMeets->setRow(row);
        if (!toCurrentRow())
            return;
        const qint32 target = qint32(list_.Value(QStringLiteral("Meet")).nzLong());
        if (target == dragMeet_)
            return;
        // Meets of different venues are not one meet.
        db::Recordset dragged = gDb.OpenRecordset(
            QStringLiteral("select Out_Door from meet where meet=") + QString::number(dragMeet_), db::dbOpenSnapshot);
        const QString draggedVenue = dragged.Eof() ? QString() : dragged.Value(0).nzString();
        dragged.Close();
        // The venue of the dragged meet is read from the table, since list_ now stands on the
        // target. Capital and small letters count as equal.
        if (draggedVenue.toUpper() != list_.Value(QStringLiteral("Out_Door")).nzString().toUpper()) {
            ui::MsgBox(GetLocalText(2179, QStringLiteral("You can't merge meets for different courses.")), ui::vbOKOnly,
                       QString(), this);
            return;
        }
        const QDate start = FieldDate(list_.Value(QStringLiteral("Start")));
        // Meets on the same day or on neighbouring days can be merged: 3 May with 4 May passes in
        // either direction, 3 May with 5 May is refused. If one of the dates is not valid the
        // merge is refused as well.
        if (!dragMeetStart_.isValid() || !start.isValid() || qAbs(dragMeetStart_.daysTo(start)) > 1) {
            ui::MsgBox(GetLocalText(2180, QStringLiteral("You can't merge meets that are more than one day apart.")),
                       ui::vbOKOnly, QString(), this);
            return;
        }
        const QString cr = QStringLiteral("\r");
        const QString question = GetLocalText(3392, QStringLiteral("Operation is not reversible!  Backup is recommended first."))
                                 + cr + cr + QStringLiteral("Merge all Meet info, events, results and entries for : ") + cr
                                 + dragMeetLabel_ + cr + QStringLiteral("into : ") + cr + TDBGMeets->cellText(row, 1)
                                 + QStringLiteral("  ") + list_.Value(QStringLiteral("mName")).nzString().trimmed()
                                 + QStringLiteral("?");
        if (ui::MsgBox(question, ui::vbYesNo, QString(), this) != ui::vbYes)
            return;
        // The target is the meet that remains, so it is made current before the merge and the new
        // query returns to it.
        gCurrentMeet = target;
        if (MergeMeet(dragMeet_, target)) {
            RequeryOnCurrentMeet();
        } else {
            ui::MsgBox(GetLocalText(1335, QStringLiteral("Merge Failed.")), ui::vbOKOnly, QString(), this);
        }
    });
}

void frmMeets::Unload()
{
    ui::CloseForm(this);
}

bool frmMeets::event(QEvent* e)
{
    // Entries made in other windows since: the athletes-entered counts are counted again.
    if (e->type() == QEvent::WindowActivate && TDBGMeets)
        TDBGMeets->refresh();
    return ui::Form::event(e);
}

void frmMeets::closeEvent(QCloseEvent* e)
{
    // unloaded_ is handed to CloseOnce as the marker that the clean-up has been done. The lists
    // are released before Unloaded is emitted, so receivers run after this window has given them
    // up.
    ui::CloseOnce(e, unloaded_, [this] {
        ui::ReleaseBrowserLists(TDBGMeets, model_.get(), clone_, list_);
        emit Unloaded();
    });
}

} // namespace ks
