/*
 * Shows one meet's events in a grid, either the entry events (mteventE) or the result events
 * (mtevent) as forResults says, and lets the person filter, sort, add, edit, delete, copy and
 * print them. GetEvents is the centre: it turns the filters and eventOrder_ into one statement and
 * reopens list_, which the grid shows through model_. Commands first move list_ to the grid's row,
 * while clones serve the drawing so that list_ is not moved by it. Menu, toolbar, double click and
 * Delete key lead to the same few handlers, and a failed read or delete closes the window.
 */
#include "base/HandledStep.h"
#include "meets/frmEvent.h"
#include "base/HandledStep.h"
#include "base/NumberText.h"
#include "base/WindowSteps.h"
#include "core/EventKinds.h"
#include "core/ResultSortKey.h"

#include "base/ErrorHandler.h"
#include "base/LocalText.h"
#include "core/Ages.h"
#include "core/ComboLoaders.h"
#include "core/EntryEventCopy.h"
#include "core/FilterSQL.h"
#include "core/MarkFormatting.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/ResultKinds.h"
#include "meets/frmCopyEvents.h"
#include "meets/frmEvntAdd.h"
#include "meets/frmMeets.h"
#include "platform/db/Types.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/WaitBox.h"
#include "platform/ui/WindowKit.h"
#include "reportkit/ReportHeader.h"
#include "reportkit/ReportRunner.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QRadioButton>
#include <QShortcut>
#include <QToolBar>
#include <QVBoxLayout>

namespace ks {

namespace frmEventLocal {

// A qualifying mark as the grid and the report show it.
QString CutText(qint32 standard, int event, qint32 distance, const QString& unit)
{
    // A standard of 0 means none is set and shows as blank. With no distance the mark is text for
    // a combined event, or else an English or metric measure by UNIT; with a distance it is a
    // time.
    if (standard == 0)
        return QString();
    if (distance == 0) {
        if (IsCombinedEvent(event))
            return MarkToText(standard);
        return unit == QLatin1String("E") ? FormatEnglish(standard, false) : FormatMetric(standard);
    }
    return FormatTime(standard, false);
}

// Pads to two digits, so 7 gives "07". The four-character age codes depend on this, as GetEvents
// takes them apart by their left and right two characters.
QString TwoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace frmEventLocal

using namespace frmEventLocal;

// Builds the controls, then loads their contents, and connects the filters last. The event list
// itself is not read here but in Form_Activate. FORRESULTSATLOAD true forces the result events;
// false leaves the choice to IsForResults. MEETS may be null.
frmEvent::frmEvent(frmMeets* meets, QWidget* parent, bool forResultsAtLoad, const QString& ageGrouping)
    : ui::Form(parent), forResults(forResultsAtLoad), AgeGrouping(ageGrouping), meets_(meets)
{
    setWindowTitle(QStringLiteral("Events"));
    resize(900, 520);
    auto* outer = new QVBoxLayout(this);
    menuBar = new QMenuBar(this);
    // Menu items and toolbar buttons pass the same command numbers to SSCTool_Click, so a number
    // changed here must also change in the toolbar list and in that switch.
    mnuAdd = ui::AddMenuItem(menuBar, "mnuAdd", "&Add", [this] { SSCTool_Click(0); });
    mnuEdit = ui::AddMenuItem(menuBar, "mnuEdit", "&Edit", [this] { SSCTool_Click(1); });
    mnuDelete = ui::AddMenuItem(menuBar, "mnuDelete", "&Delete", [this] { SSCTool_Click(2); });
    QMenu* view = menuBar->addMenu(QStringLiteral("&View"));
    view->menuAction()->setObjectName(QStringLiteral("mnuView"));
    mnuViews0 = view->addAction(QStringLiteral("&Filters"), this, [this] { mnuViews_Click(); });
    mnuViews0->setObjectName(QStringLiteral("mnuViews(0)"));
    mnuViews0->setCheckable(true);
    mnuViews0->setChecked(true);
    mnuCopy = ui::AddMenuItem(menuBar, "mnuCopy", "&Copy Events", [this] { SSCTool_Click(5); });
    mnuPrint = ui::AddMenuItem(menuBar, "mnuPrint", "&Print", [this] { SSCTool_Click(3); });
    mnuHelp = ui::AddMenuItem(menuBar, "mnuHelp", "&Help", [this] { ui::ShowHelp(this); });
    outer->setMenuBar(menuBar);

    vsETools = ui::MakeToolBar(
        this,
        {{0, "Add", "Add New Event"},
         {1, "Edit", "Edit Current Event"},
         {2, "Delete", "Delete Current Event"},
         {3, "Print", "Print"},
         {4, "Exit", "Exit this Form"},
         {5, "Copy", "Copy Events from another Meet"},
         {6, "Main", "Exit to Main Form"},
         {7, "Filters", "Show/Hide Filters"}},
        [this](int i) { SSCTool_Click(i); }, [this](int i, QAction* a) { SSCTool[size_t(i)] = a; });
    outer->addWidget(vsETools);

    vsEFilter = new QWidget(this);
    vsEFilter->setObjectName(QStringLiteral("vsEFilter"));
    auto* fl = new QHBoxLayout(vsEFilter);
    SSOType = ui::MakeOptions(this, QStringLiteral("SSOType"), {"Entry Events", "Result Events"}, fl);
    SSOI_R = ui::MakeOptions(this, QStringLiteral("SSOI_R"), {"Individual", "Relays", "Both"}, fl);
    auto label = [&](const QString& name, const char* text) {
        auto* l = new QLabel(QString::fromLatin1(text), vsEFilter);
        l->setObjectName(name);
        fl->addWidget(l);
        return l;
    };
    label(QStringLiteral("lblCombo(4)"), "Gender");
    cboSex = new QComboBox(vsEFilter);
    cboSex->setObjectName(QStringLiteral("cboSex"));
    cboSex->addItems({QString(), QStringLiteral("Female"), QStringLiteral("Male")});
    fl->addWidget(cboSex);
    label(QStringLiteral("LabelArray(4)"), "Event");
    cboEventType = new QComboBox(vsEFilter);
    cboEventType->setObjectName(QStringLiteral("ComboArray(4)"));
    fl->addWidget(cboEventType);
    lblAgeGroups = label(QStringLiteral("lblAgeGroups"), "Agegroups");
    cboAgeGroup = new QComboBox(vsEFilter);
    cboAgeGroup->setObjectName(QStringLiteral("cboAgeGroup"));
    fl->addWidget(cboAgeGroup);
    lblDivision = label(QStringLiteral("lblDivision"), "Division");
    cboDivision = new ui::MultiColumnCombo(vsEFilter, QStringLiteral("cboDivision"));
    fl->addWidget(cboDivision);
    label(QStringLiteral("LabelArray(0)"), "Distance");
    txtDist = ui::MakeLine(vsEFilter, QStringLiteral("txtDist"), 6);
    txtDist->setValidator(new QIntValidator(0, 999999, txtDist));
    fl->addWidget(txtDist);
    lblSession = label(QStringLiteral("lblSession"), "Session");
    cboSession = new QComboBox(vsEFilter);
    cboSession->setObjectName(QStringLiteral("cboSession"));
    fl->addWidget(cboSession);
    outer->addWidget(vsEFilter);
    // These filters depend on the meet, so they start hidden. showDivisionFilter brings out one of
    // the first two pairs by age grouping, and ShowSessions the last when there are sessions.
    for (QWidget* w :
         {static_cast<QWidget*>(lblAgeGroups), static_cast<QWidget*>(cboAgeGroup), static_cast<QWidget*>(lblDivision),
          static_cast<QWidget*>(cboDivision), static_cast<QWidget*>(lblSession), static_cast<QWidget*>(cboSession)})
        w->setVisible(false);

    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("vsEBody"));
    auto* bl = new QVBoxLayout(body);
    bl->setContentsMargins(0, 0, 0, 0);
    TDBGEvents = new ui::DataGrid(body, QStringLiteral("TDBGEvents"));
    bl->addWidget(TDBGEvents);
    outer->addWidget(body, 1);

    // Loading.
    formLoad(QStringLiteral("frmEvent"));
    auto wait = ui::WaitBox::open(this, GetLocalText(1736, QStringLiteral("Opening Events...")));
    // While this is set, SSOType_Click and filter_Click return at once, so filling the controls
    // cannot start a query or a question.
    isLoading_ = true;
    cboSex->setCurrentIndex(0);
    sexDescending_ = irDescending_ = false;
    ui::ShowOption(SSOI_R, 2);
    ui::ShowOption(SSOType, 0);
    // A true value from the caller stands; the tables are consulted only when it is false.
    if (!forResults)
        forResults = IsForResults();
    if (forResults)
        SSOType->select(1);
    eventOrder_ = QStringLiteral("MtEv,MtEvX");
    FillComboFromArray(cboEventType, gEventNames, 0, kEventOther);
    // The order matters from here: ConfigureEventGrid attaches model_, and ShowSessions and the
    // calls after it show or hide columns that have to exist by then.
    model_ = ui::MakeListModel(this);
    ConfigureEventGrid();
    ShowSessions();
    // Two columns are headed Division: column 8 holds the bracket and is for grouping D, column 1
    // holds the Division field and is for grouping O. Under grouping A neither shows.
    TDBGEvents->setColumnVisible(8, AgeGrouping == QLatin1String("D"));
    TDBGEvents->setColumnVisible(1, AgeGrouping == QLatin1String("O"));
    showDivisionFilter();
    isLoading_ = false;

    // Connected only now, after the initial values are in place. For the combos, activated reports
    // a choice by the person and not a change made by code, so refilling a list does not run the
    // query.
    connect(SSOType, &ui::OptionArray::Click, this, &frmEvent::SSOType_Click);
    connect(SSOI_R, &ui::OptionArray::Click, this, &frmEvent::SSOI_R_Click);
    for (QComboBox* c : {cboSex, cboEventType, cboAgeGroup, static_cast<QComboBox*>(cboDivision), cboSession})
        connect(c, qOverload<int>(&QComboBox::activated), this, [this] { filter_Click(); });
    connect(txtDist, &QLineEdit::editingFinished, this, &frmEvent::txtDist_LostFocus);
    connect(TDBGEvents, &ui::DataGrid::HeadClick, this, &frmEvent::TDBGEvents_HeadClick);
    connect(TDBGEvents, &ui::DataGrid::DblClick, this, [this] { SSCTool_Click(1); });
    auto* del = new QShortcut(QKeySequence(Qt::Key_Delete), this);
    // Limits the Delete key to the times when the focus is in this window or one of its children.
    del->setContext(Qt::WidgetWithChildrenShortcut);
    connect(del, &QShortcut::activated, this, &frmEvent::DeleteKey);
}

// Covers a window destroyed without being closed. The grid lets go of the model before the
// recordsets close, so it cannot ask for rows that are no longer there; the grid, a child widget,
// still exists at this point.
frmEvent::~frmEvent()
{
    TDBGEvents->setModel(nullptr);
    clone_.Close();
    ui::ReleaseList(model_.get(), list_);
}

// Hides both pairs first and then shows the one that fits, so a grouping other than D or A ends
// with neither. The brackets are loaded for entry or result events, which is why SSOType_Click
// calls this again after changing forResults.
void frmEvent::showDivisionFilter()
{
    lblDivision->setVisible(false);
    cboDivision->setVisible(false);
    lblAgeGroups->setVisible(false);
    cboAgeGroup->setVisible(false);
    if (AgeGrouping == QLatin1String("D")) {
        LoadBracketArray(forResults);
        LoadBracketCombo(this, forResults);
        lblDivision->setVisible(true);
        cboDivision->setVisible(true);
    } else if (AgeGrouping == QLatin1String("A")) {
        LoadAgeGroups();
        lblAgeGroups->setVisible(true);
        cboAgeGroup->setVisible(true);
    }
}

void frmEvent::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    static const std::vector<ui::CaptionItem> table = {
        {QString(), -1, P::Caption, 298},
        {QStringLiteral("LabelArray"), 0, P::Caption, 323},
        {QStringLiteral("LabelArray"), 4, P::Caption, 325},
        {QStringLiteral("lblAgeGroups"), -1, P::Caption, 326},
        {QStringLiteral("lblCombo"), 4, P::Caption, 324},
        {QStringLiteral("lblDivision"), -1, P::Caption, 137},
        {QStringLiteral("lblSession"), -1, P::Caption, 152},
        {QStringLiteral("mnuAdd"), -1, P::Caption, 302},
        {QStringLiteral("mnuCopy"), -1, P::Caption, 332},
        {QStringLiteral("mnuDelete"), -1, P::Caption, 286},
        {QStringLiteral("mnuEdit"), -1, P::Caption, 303},
        {QStringLiteral("mnuHelp"), -1, P::Caption, 95},
        {QStringLiteral("mnuPrint"), -1, P::Caption, 162},
        {QStringLiteral("mnuView"), -1, P::Caption, 158},
        {QStringLiteral("mnuViews"), 0, P::Caption, 331},
        {QStringLiteral("SSCTool"), 0, P::ToolTip, 327},
        {QStringLiteral("SSCTool"), 1, P::ToolTip, 329},
        {QStringLiteral("SSCTool"), 2, P::ToolTip, 328},
        {QStringLiteral("SSCTool"), 3, P::ToolTip, 145},
        {QStringLiteral("SSCTool"), 4, P::ToolTip, 146},
        {QStringLiteral("SSCTool"), 5, P::ToolTip, 330},
        {QStringLiteral("SSCTool"), 6, P::ToolTip, 151},
        {QStringLiteral("SSCTool"), 7, P::ToolTip, 148},
        {QStringLiteral("SSOI_R"), 0, P::Caption, 321},
        {QStringLiteral("SSOI_R"), 1, P::Caption, 322},
        {QStringLiteral("SSOI_R"), 2, P::Caption, 133},
        {QStringLiteral("SSOType"), 0, P::Caption, 319},
        {QStringLiteral("SSOType"), 1, P::Caption, 320},
    };
    // Expects the menu, toolbar and filter controls to have been created under the names in the
    // table.
    ui::ApplyCaptions(this, table);
}

// --- the list -------------------------------------------------------------------------------

void frmEvent::Form_Activate()
{
    // Column 1 has no case in TDBGEvents_HeadClick, so this call leaves eventOrder_ as it is,
    // marks the heading and loads the list.
    TDBGEvents_HeadClick(1);
    // The meet is taken over only when the meet browser stands on a row. Otherwise gCurrentMeet
    // and the caption stay as they were.
    if (meets_ && meets_->DataMeets().IsOpen() && !(meets_->DataMeets().Bof() || meets_->DataMeets().Eof())) {
        db::Recordset& m = meets_->DataMeets();
        gCurrentMeet = qint32(m.Value(QStringLiteral("Meet")).nzLong());
        // This caption is used elsewhere as the meet's name: frmCopyEvents shows it as the target
        // and EventsReport puts it in the title.
        TDBGEvents->setCaption(QLocale().toString(FieldDate(m.Value(QStringLiteral("Start"))), QLocale::ShortFormat)
                               + QStringLiteral(" ") + m.Value(QStringLiteral("mName")).nzString());
    }
    // Read again because gCurrentMeet may have changed since the call above.
    GetEvents();
}

bool frmEvent::hasRows(const QString& sql)
{
    db::Recordset rs = gDb.OpenRecordset(sql, db::dbOpenSnapshot);
    const bool any = !rs.Eof();
    rs.Close();
    return any;
}

// Decides which list opens first. Recorded results win; failing that, entry events; and result
// events are chosen without results only when there are no entry events. A meet with both kinds of
// event but no results therefore opens on entry events. An error is shown and counts as entry
// events.
bool frmEvent::IsForResults()
{
    try {
        const QString k = QString::number(gCurrentMeet);
        if (hasRows(QStringLiteral("Select * from result where meet=") + k))
            return true;
        if (hasRows(QStringLiteral("Select * from mteventE where meet=") + k))
            return false;
        return hasRows(QStringLiteral("Select * from mtevent where meet=") + k);
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromUtf8(e.what()), ui::vbOKOnly, QString(), this);
        return false;
    }
}

void frmEvent::LoadAgeGroups()
{
    RunHandledStep(
        [this] {
            // Sorting by lo_hi puts equal age groups next to each other, which the comparison with
            // the previous row needs to drop duplicates.
            db::Recordset rs = gDb.OpenRecordset(QStringLiteral("Select * from mteventE where meet=")
                                                     + QString::number(gCurrentMeet) + QStringLiteral(" order by lo_hi"),
                                                 db::dbOpenSnapshot);
            cboAgeGroup->clear();
            // The codes and the combo are emptied together, since GetEvents pairs item i with code
            // i - 1; the extra item is the blank one for no filter.
            ageGroupCodes_.clear();
            cboAgeGroup->addItem(QString());
            if (rs.Eof()) {
                rs.Close();
                return;
            }
            // Starting from 0 means that rows whose Lo_Hi is 0 give no item.
            qint64 previous = 0;
            for (; !rs.Eof(); rs.MoveNext()) {
                const qint64 loHi = rs.Value(QStringLiteral("Lo_Hi")).nzLong();
                if (loHi == previous)
                    continue;
                // Lo_Hi packs both ages into one number. 1314 splits into 13 and 14 and reads "13
                // - 14"; 12 splits into 0 and 12, "12 & Under"; 1999 into 19 and 99, "19 & Over";
                // 99 into 0 and 99, "Open".
                const int low = int(loHi / 100), high = int(loHi % 100);
                ageGroupCodes_ << TwoDigits(low) + TwoDigits(high);
                QString item;
                if (low == 0 && high == 99)
                    item = GetLocalText(605, QStringLiteral("Open"));
                else if (low == 0)
                    item = TwoDigits(high) + GetLocalText(1737, QStringLiteral(" & Under"));
                else if (high == 99)
                    item = TwoDigits(low) + GetLocalText(1738, QStringLiteral(" & Over"));
                else
                    item = TwoDigits(low) + QStringLiteral(" - ") + TwoDigits(high);
                cboAgeGroup->addItem(item);
                previous = loHi;
            }
            rs.Close();
            cboAgeGroup->setCurrentIndex(0);
        },
        ReportFailureAs(QStringLiteral("frmEvent.LoadAgeGroups")));
}

// Rebuilds the list from the state of the filters. Each filter adds its own condition, the first
// item of a combo adds none, and the order comes last. Afterwards the first row is current in both
// the grid and list_. If the query fails, the window closes.
void frmEvent::GetEvents()
{
    // Entry events need a number above 0 to be listed; result events are listed whatever their
    // number, components included.
    QString sql = forResults ? QStringLiteral("Select * from mtevent where meet=") + QString::number(gCurrentMeet)
                             : QStringLiteral("Select * from mteventE where mtev>0 and meet=") + QString::number(gCurrentMeet);
    // The first letter is what the table holds, so Female gives 'F'. The combo's items must keep
    // their English initials for this.
    if (cboSex->currentIndex() > 0)
        sql += QStringLiteral(" and sex='") + cboSex->currentText().left(1) + QStringLiteral("'");
    // SessionFilter's text is added as it comes, so it has to bring its own leading "and".
    if (cboSession->currentIndex() > 0)
        sql += SessionFilter(cboSession->currentText());
    // Item 3 uses code 2. The code is put back into the stored number, so "1314" gives 13 * 100 +
    // 14 = 1314 and "0012" gives 12. The bound check covers a combo whose codes were not loaded.
    const int age = cboAgeGroup->currentIndex();
    if (age > 0 && age - 1 < ageGroupCodes_.size()) {
        const QString code = ageGroupCodes_[age - 1];
        sql += QStringLiteral(" and Lo_Hi=") + QString::number(code.left(2).toInt() * 100 + code.right(2).toInt());
    }
    // The combo position is the event code itself, except that in a list of more than 19 items the
    // last one stands for kEventSuperWeight.
    const int type = cboEventType->currentIndex();
    if (type > 0)
        sql += QStringLiteral(" and EVENT=")
               + QString::number(type == cboEventType->count() - 1 && cboEventType->count() > 19 ? kEventSuperWeight : type);
    // An empty or zero distance sets no condition, so events without a distance cannot be singled
    // out this way.
    const qint64 dist = qint64(ValText(txtDist->text()));
    if (dist > 0)
        sql += QStringLiteral(" and Distance=") + QString::number(dist);
    if (cboDivision->isVisible() && cboDivision->listIndex() > 0)
        sql += QStringLiteral(" and Bracket=") + QString::number(qint64(ValText(cboDivision->value())));
    // Value 2, Both, adds nothing.
    const int kind = SSOI_R->value();
    if (kind == 0)
        sql += QStringLiteral(" AND I_R='%1'").arg(kKindIndividual);
    else if (kind == 1)
        sql += QStringLiteral(" AND I_R='%1'").arg(kKindRelay);
    sql += QStringLiteral(" order by ") + eventOrder_;
    const bool goOn = RunHandledStep(
        [&] {
            // The model lets go of the old rows before they are closed and takes the new ones
            // last, after list_ and clone_ are both open, so the grid does not meet a closed
            // recordset.
            model_->setRecordset(db::Recordset());
            clone_.Close();
            list_.Close();
            // A dynaset, not a snapshot, because DeleteOneEvent deletes through this recordset.
            list_ = gDb.OpenRecordset(sql, db::dbOpenDynaset);
            clone_ = list_.Clone();
            model_->setRecordset(list_);
        },
        ReportFailureAs(QStringLiteral("frmEvent.GetEvents")));
    if (!goOn) {
        Unload();
        return;
    }
    // Fee and standard belong to entry events, and the grid can switch between kinds, so their
    // columns are set on every load.
    TDBGEvents->setColumnVisible(11, !forResults);
    TDBGEvents->setColumnVisible(12, !forResults);
    TDBGEvents->rebind();
    TDBGEvents->setSplitScrollColumn(0, 0);
    if (TDBGEvents->rowCount() > 0) {
        // Selecting the grid row and moving list_ go together, since the commands read the event
        // from list_.
        TDBGEvents->setRow(0);
        toCurrentRow();
    }
}

// Moves list_ to the row selected in the grid. A false result means there is no row to work on;
// editEvent and DeleteOneEvent then do nothing.
bool frmEvent::toCurrentRow()
{
    return ui::ToGridRow(*TDBGEvents, list_);
}

// Takes the clone again before the grid is redrawn, as fetchRowStyle looks up each row's bookmark
// in clone_ and a clone of the earlier rows may not hold it.
void frmEvent::showListChanges()
{
    clone_.Close();
    if (list_.IsOpen())
        clone_ = list_.Clone();
    ui::ShowListChanges(TDBGEvents, model_.get(), list_);
}

void frmEvent::filter_Click()
{
    // Ignores changes made while the constructor is still filling the controls.
    if (!isLoading_)
        GetEvents();
}

void frmEvent::txtDist_LostFocus()
{
    GetEvents();
}
void frmEvent::SSOI_R_Click(int)
{
    GetEvents();
}

void frmEvent::mnuViews_Click()
{
    // Tool 7 gets here without touching the menu item, so the check mark is set from the panel's
    // new state and not left to toggle itself.
    const bool show = !vsEFilter->isVisible();
    mnuViews0->setChecked(show);
    vsEFilter->setVisible(show);
    if (show)
        vsEFilter->raise();
}

// Shows the session label, combo and column 0 together, or hides all three when the meet has no
// sessions. Called again after an event is added or edited and after the kind of event changes, as
// each can change the sessions.
void frmEvent::ShowSessions()
{
    // Pending events are handled before the sessions are read, so other handlers of this window
    // may run at this point.
    ui::DoEvents();
    // Sessions that cannot be read leave the meet without a session list.
    const QString table = forResults ? QStringLiteral("MTEVENT") : QStringLiteral("MTEVENTE");
    if (!IgnoreFailure([&] { LoadSessionCombo(this, table); }))
        cboSession->clear();
    const bool any = cboSession->count() > 0;
    lblSession->setVisible(any);
    cboSession->setVisible(any);
    TDBGEvents->setColumnVisible(0, any);
}

// --- the grid -------------------------------------------------------------------------------

void frmEvent::ConfigureEventGrid()
{
    try {
        ui::DataGrid* g = TDBGEvents;
        // Column numbers count from 0 in this order and are used as plain numbers elsewhere: in
        // the callbacks below, TDBGEvents_HeadClick, setNoteEditable, GetEvents and the delete
        // question. Moving or inserting a column means changing them all.
        ui::SetGridColumns(
            g,
            {
                {GetLocalText(1691, QStringLiteral("Ses")), "", 495, Qt::AlignRight, true, 0},
                {GetLocalText(137, QStringLiteral("Division")), "Division", 700, Qt::AlignHCenter, true, 0},
                {QStringLiteral("Evnt #"), "MtEv", 580, Qt::AlignRight, true, 0},
                {QString(), "MtEvx", 195, Qt::AlignLeft, true, 0},
                {QStringLiteral("Gen"), "Sex", 400, Qt::AlignHCenter, true, 0},
                {GetLocalText(323, QStringLiteral("Distance")), "", 800, Qt::AlignRight, true, 0},
                {GetLocalText(325, QStringLiteral("Event")), "Event", 1000, Qt::AlignLeft, true, 0, "FormatText Event"},
                {GetLocalText(1386, QStringLiteral("Note")), "EV_SPEC", 900, Qt::AlignLeft, true, 12},
                {GetLocalText(137, QStringLiteral("Division")), "Bracket", 850, Qt::AlignLeft, true, 0, "FormatText Event"},
                {GetLocalText(180, QStringLiteral("Age")), "Lo_Hi", 900, Qt::AlignHCenter, true, 0, "FormatText Event"},
                {QStringLiteral("I/R"), "I_R", 330, Qt::AlignHCenter, true, 0},
                {GetLocalText(1758, QStringLiteral("Fee")), "FEE", 600, Qt::AlignRight, true, 0, "CURRENCY"},
                {GetLocalText(1759, QStringLiteral("Standard")), "", 870, Qt::AlignRight, true, 0},
                {QString(), "", 45, Qt::AlignLeft, true, 0},
            },
            [](int i, ui::GridColumn& column) {
                // Columns 0, 5, 12 and 13 have no field, so they are named by position, as in
                // Unbound5.
                if (column.dataField.isEmpty())
                    column.name = QStringLiteral("Unbound%1").arg(i);
            });
        g->applyColumns();
        // Turns stored codes into words for the columns marked "FormatText Event". A null counts
        // as 0, and an event code outside gEventNames shows as blank, so it is not used as an
        // index.
        g->formatText = [](int col, const QVariant& v) -> QString {
            const int n = v.isNull() ? 0 : int(ValText(v.toString()));
            switch (col) {
            case 6: return n >= 0 && n < int(gEventNames.size()) ? gEventNames[size_t(n)] : QString();
            case 8: return BracketAbbr(n);
            case 9: return AgeGroupText(n);
            default: return v.toString();
            }
        };
        // Supplies the cells that no single field holds: session, distance and standard. It runs
        // while the grid is drawing, so it must not move list_.
        g->unboundColumnFetch = [this](const QVariant& bookmark, int col) -> QVariant {
            if (col != 0 && col != 5 && col != 12)
                return {};
            // A row gone since: the cell stays empty.
            return IgnoreFailureOr(QVariant(), [&]() -> QVariant {
                // A clone has a position of its own, so looking up the cell's row leaves the
                // current row of list_ alone.
                db::Recordset copy = list_.Clone();
                copy.SetBookmark(ui::RecordsetModel::toBookmark(bookmark));
                auto num = [&](const char* f) { return ValText(copy.Value(QLatin1String(f)).nzString()); };
                // Session number and letter are joined, so 2 and A read "2A"; session 0 stays
                // blank.
                if (col == 0)
                    return num("SESSION") != 0 ? copy.Value(QStringLiteral("SESSION")).nzString()
                                                     + copy.Value(QStringLiteral("SESSION_LTR")).nzString()
                                               : QString();
                const int event = int(num("Event"));
                const qint32 distance = qint32(num("Distance"));
                const QString unit = copy.Value(QStringLiteral("Event_YM")).nzString();
                if (col == 5) {
                    int legs = int(num("AthsInRelay"));
                    return EventDistanceText(distance, event, unit, legs);
                }
                if (forResults)
                    return {};
                return CutText(qint32(num("Standard")), event, distance, unit);
            });
        };
        // Tints the components of a combined event, which are the result events with a
        // MultiEventID above 0. The lookup moves clone_, so list_ keeps its place.
        g->fetchRowStyle = [this](const QVariant& bookmark, ui::GridStyle& style) {
            if (!forResults)
                return;
            clone_.SetBookmark(ui::RecordsetModel::toBookmark(bookmark));
            if (clone_.Value(QStringLiteral("MultiEventID")).nzLong() > 0)
                style.backColor = QColor(255, 192, 255);
        };
        setNoteEditable();
        // Attached last, when the columns and the three callbacks are in place.
        g->setModel(model_.get());
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromUtf8(e.what()), ui::vbOKOnly, QString(), this);
    }
}

// The note in column 7 can be typed into for entry events and is locked for result events. This
// has to run again whenever forResults changes, and applyColumns passes the change on to the grid.
void frmEvent::setNoteEditable()
{
    TDBGEvents->column(7).locked = forResults;
    TDBGEvents->applyColumns();
}

void frmEvent::SetHeaderColor(int col)
{
    IgnoreFailure([&] { TDBGEvents->highlightHeading(col, QColor(255, 255, 0)); }); // colouring is decoration only
    headerColumn_ = col;
}

// Picks the sort order for a heading and reads the list again. A column without a case keeps the
// previous order, though its heading is still marked. Number and letter end each order, so events
// that tie on the sorted field stay in number order.
void frmEvent::TDBGEvents_HeadClick(int col)
{
    switch (col) {
    case 2: eventOrder_ = QStringLiteral("MtEv,MtEvx"); break;
    case 4:
        // Flips on each click. The flag starts false, so the first click sorts descending, M
        // before F, and the second ascending. Column 10 works the same way.
        sexDescending_ = !sexDescending_;
        eventOrder_ = sexDescending_ ? QStringLiteral("Sex Desc,MtEv,MtEvX") : QStringLiteral("Sex,MtEv,MtEvX");
        break;
    case 5: eventOrder_ = QStringLiteral("Distance,Event,Ev_Spec,MtEv,MtEvx"); break;
    case 6: eventOrder_ = QStringLiteral("Event,Distance,Ev_Spec,MtEv,MtEvx"); break;
    case 9: eventOrder_ = QStringLiteral("Lo_Hi,MtEv,MtEvx"); break;
    case 10:
        irDescending_ = !irDescending_;
        eventOrder_ = irDescending_ ? QStringLiteral("I_R Desc,MtEv,MtEvx") : QStringLiteral("I_R,MtEv,MtEvx");
        break;
    default: break;
    }
    SetHeaderColor(col);
    GetEvents();
}

// --- commands -------------------------------------------------------------------------------

void frmEvent::SSCTool_Click(int index)
{
    // Edit, delete and print need a row and are ignored on an empty list. Adding, copying, the
    // filters and the exits work without one.
    const bool empty = !list_.IsOpen() || TDBGEvents->rowCount() == 0;
    if (empty && (index == 1 || index == 2 || index == 3))
        return;
    switch (index) {
    case 0: {
        frmEvntAdd editor(this, false, false, this);
        ui::ShowModal(editor);
        // The new event may be the first with a session, or bring in a new one.
        ShowSessions();
        break;
    }
    case 1: editEvent(); break;
    case 2:
        DeleteOneEvent();
        TDBGEvents->refresh();
        break;
    case 3: EventsReport(); break;
    case 4: Unload(); break;
    case 5: {
        frmCopyEvents copy(this, this);
        ui::ShowModal(copy);
        // Read again whether or not a copy was made, since the dialog does not tell this window
        // which it was.
        GetEvents();
        break;
    }
    case 6:
        // Leaving for the main window closes the meet browser as well, if there is one.
        if (meets_)
            meets_->Unload();
        Unload();
        break;
    case 7: mnuViews_Click(); break;
    default: break;
    }
}

// Opens the editor on the current event. If results or entries are linked to it, the person is
// first told what can still be changed, and the same message being non-empty puts the editor in
// its restricted mode.
void frmEvent::editEvent()
{
    if (!toCurrentRow())
        return;
    // Kept in a variable because list_ may stand elsewhere, or have been read again, by the time
    // the editor closes.
    const qint64 key = list_.Value(QStringLiteral("MtEvent")).nzLong();
    QString message;
    if (forResults) {
        if (hasRows(QStringLiteral("SELECT DISTINCTROW MtEvent FROM RESULT WHERE MTEVENT=") + QString::number(key)))
            message =
                GetLocalText(1740, QStringLiteral("Since this event has Results linked to it, you can only modify event notes"));
    } else if (hasRows(QStringLiteral("SELECT DISTINCTROW MtEvent FROM ENTRY WHERE MTEVENT=") + QString::number(key))) {
        message =
            GetLocalText(1742, QStringLiteral("Since this event has Entries linked to it, you can only modify the Event Note "
                                              "or the Qualifying Mark "));
    }
    const int event = int(list_.Value(QStringLiteral("Event")).nzLong());
    const qint64 distance = list_.Value(QStringLiteral("Distance")).nzLong();
    // The extra sentence is for events that can swap between dash and run: any dash, and a run
    // shorter than 1600. A run of 800 gets it, one of 1600 does not. It is added only to an
    // existing message, so it cannot cause the restriction by itself.
    if (!message.isEmpty() && (event == kEventDash || (event == kEventRun && distance < 1600)))
        message +=
            QStringLiteral("\r") + GetLocalText(1741, QStringLiteral("and change the event from Dash to Run or Run to Dash."));
    if (!message.isEmpty())
        ui::MsgBox(message, ui::vbOKOnly, QString(), this);
    {
        // A new editor each time: the note-only restriction never carries over.
        frmEvntAdd editor(this, true, !message.isEmpty(), this);
        ui::ShowModal(editor);
    }
    ShowSessions();
    // Goes back to the edited event by its key. If it is no longer in the list, the grid keeps the
    // row it has.
    if (list_.IsOpen() && TDBGEvents->rowCount() > 0) {
        list_.FindFirst(QStringLiteral("MtEvent=") + QString::number(key));
        if (!list_.NoMatch())
            model_->syncFromRecordset();
    }
}

// Looks for results or entries of the event list_ stands on, so toCurrentRow must have succeeded
// first.
bool frmEvent::hasResultOrEntry()
{
    return hasRows(
        (forResults ? QStringLiteral("Select * from Result where meet=") : QStringLiteral("Select * from Entry where meet="))
        + QString::number(gCurrentMeet) + QStringLiteral(" AND MTEVENT=")
        + QString::number(list_.Value(QStringLiteral("MtEvent")).nzLong()));
}

void frmEvent::DeleteKey()
{
    // The shortcut does not pass through SSCTool_Click, so the test for an empty list is made here
    // too.
    if (list_.IsOpen() && TDBGEvents->rowCount() > 0)
        DeleteOneEvent();
}

// Goes through checks, a question and the delete. An event with linked results or entries is
// refused, as is a component of a combined event; deleting a combined event takes its components
// along. A refusal leaves the window open, while an error in the checks or the delete closes it.
void frmEvent::DeleteOneEvent()
{
    if (!toCurrentRow())
        return;
    bool combined = false;
    qint64 key = 0;
    const auto refuseLinked = [this] {
        ui::MsgBox(GetLocalText(1746, QStringLiteral("That event has at least one "))
                       + (forResults ? GetLocalText(1744, QStringLiteral("Result")) : GetLocalText(1745, QStringLiteral("Entry")))
                       + GetLocalText(1747, QStringLiteral(" linked to it.  Can't delete.")),
                   ui::vbOKOnly, QString(), this);
    };
    // Tells a refusal from an error: the step returns normally after a refusal, so goOn alone
    // would let the delete go ahead.
    bool stop = false;
    // clang-format off
    const bool goOn = RunHandledStep([&] {
        key = list_.Value(QStringLiteral("MtEvent")).nzLong();
        if (forResults) {
            if (list_.Value(QStringLiteral("MultiEventID")).nzLong() > 0) {
                ui::MsgBox(GetLocalText(1743, QStringLiteral("You can not delete Sub-Events separately.  You must delete the "
                                                             "Multi-Event they are under.")),
                           ui::vbOKOnly, QString(), this);
                    // clang-format on
                    stop = true;
                    return;
                }
                // Stays false for entry events, so the handling of components below applies to
                // result events alone.
                combined = IsCombinedEvent(int(list_.Value(QStringLiteral("Event")).nzLong()));
            }
            if (hasResultOrEntry()) {
                refuseLinked();
                stop = true;
                return;
            }
            // No result may be left on a component that goes with its combined event.
            if (combined
                && hasRows(QStringLiteral("Select * from Result where MTEVENT in (select MTEVENT from MTEVENT where "
                                          "MultiEventID=")
                           + QString::number(key) + QStringLiteral(")"))) {
                refuseLinked();
                stop = true;
            }
        },
        ReportFailureAs(QStringLiteral("frmEvent.DeleteOneEvent")));
    if (!goOn) {
        Unload();
        return;
    }
    if (stop)
        return;
    const int row = TDBGEvents->row();
    const QString crlf = QStringLiteral("\r\n");
    // The question is put together from grid cells, so it shows number, sex, age group and event
    // just as the person sees them.
    QString question = GetLocalText(1748, QStringLiteral("Remove Event for:")) + crlf
                       + GetLocalText(1749, QStringLiteral("Event Number: ")) + TDBGEvents->cellText(row, 2)
                       + TDBGEvents->cellText(row, 3) + crlf + GetLocalText(1750, QStringLiteral("Sex: "))
                       + TDBGEvents->cellText(row, 4) + crlf + GetLocalText(1751, QStringLiteral("Age Group: "))
                       + TDBGEvents->cellText(row, 9) + crlf + GetLocalText(1361, QStringLiteral("Event: "))
                       + TDBGEvents->cellText(row, 5) + QStringLiteral(" ") + TDBGEvents->cellText(row, 6) + QStringLiteral("?");
    if (combined)
        question += QStringLiteral("\r\r") + GetLocalText(1752, QStringLiteral("Note: this will also remove Sub-Events."));
    if (ui::MsgBox(question, ui::vbYesNo, GetLocalText(1753, QStringLiteral("Remove Event")), this) != ui::vbYes)
        return;
    db::Bookmark next;
    const bool done = RunHandledStep(
        [&] {
            // The combined event and its components go in one transaction, so a failure in the
            // second delete cannot leave components without their total.
            InOneTransaction(gDb, [&] {
                // The question was open in between, so list_ is put on the grid's row once more
                // just before the delete.
                toCurrentRow();
                list_.Delete();
                if (combined)
                    gDb.Execute(QStringLiteral("delete * from mtevent where multieventid=") + QString::number(key),
                                db::dbFailOnError);
            });
            // The components were removed by a statement, not through list_, so the list has to be
            // read again, and the selection goes to its first row. If no rows are left, the
            // bookmark stays invalid. A single delete needs no new read and moves on from the
            // deleted row.
            if (combined) {
                list_.Requery();
                if (!list_.Eof())
                    next = list_.GetBookmark();
            } else {
                next = ui::RowAfterDelete(list_);
            }
        },
        ReportFailureAs(QStringLiteral("frmEvent.DeleteOneEvent")));
    if (!done) {
        Unload();
        return;
    }
    ui::ShowRowsAfterDelete(TDBGEvents, model_.get(), clone_, list_, next);
}

// Switches between entry and result events. If result events are chosen and the meet has only
// entry events, it offers to copy them first; answering No simply shows an empty list.
void frmEvent::SSOType_Click(int index)
{
    if (isLoading_)
        return;
    forResults = index == 1;
    if (forResults && !hasRows(QStringLiteral("Select * from MTEVENT where meet=") + QString::number(gCurrentMeet))
        && hasRows(QStringLiteral("Select * from MTEVENTE where meet=") + QString::number(gCurrentMeet))) {
        if (ui::MsgBox(GetLocalText(1755, QStringLiteral("There are no Result Events defined for this Meet."))
                           + QStringLiteral("\r\n")
                           + GetLocalText(1756, QStringLiteral("Do you want to copy the Entry Events for use with Results?")),
                       ui::vbYesNo, QString(), this)
            == ui::vbYes)
            CopyEntryEventsToResults();
    }
    // The division filter is loaded for the new kind before GetEvents, which reads its value.
    showDivisionFilter();
    setNoteEditable();
    GetEvents();
    ShowSessions();
}

// --- the events report ----------------------------------------------------------------------

void frmEvent::EventsReport()
{
    // Fills the work table REVENT in the report database from the rows now listed, then runs the
    // report on it. Because it walks a clone of list_, the printout has the same filters as the
    // grid.
    RunHandledStep(
        [&] {
            // Rows of the previous run are removed first, as the report would otherwise print them
            // again.
            gRptDb.Execute(QStringLiteral("DELETE * FROM REVENT"), db::dbFailOnError);
            QString title =
                (forResults ? GetLocalText(1761, QStringLiteral("Result ")) : GetLocalText(1762, QStringLiteral("Entry ")))
                + GetLocalText(1760, QStringLiteral("Events for: ")) + TDBGEvents->caption();
            // Of the filters, only the session is named in the title. The whole title is then cut
            // to 88 characters.
            if (cboSession->currentIndex() > 0)
                title += GetLocalText(1763, QStringLiteral(" Session: ")) + cboSession->currentText();
            title = title.left(88);
            const QString sort = forResults ? QStringLiteral("R") : QStringLiteral("E");
            ui::BusyCursor busy;
            InOneTransaction(gRptDb, [&] {
                db::Recordset out = gRptDb.OpenRecordset(QStringLiteral("REVENT"), db::dbOpenTable);
                db::Recordset rows = list_.Clone();
                // A clone need not stand on the first row. The move is skipped for an empty list,
                // which has no row to go to.
                if (!(rows.Bof() && rows.Eof()))
                    rows.MoveFirst();
                for (; !rows.Eof(); rows.MoveNext()) {
                    auto v = [&](const char* f) { return rows.Value(QLatin1String(f)); };
                    auto num = [&](const char* f) { return ValText(v(f).nzString()); };
                    out.AddNew();
                    out.SetValue(QStringLiteral("Meet"), v("Meet"));
                    // Components of a combined event print without a number. Other events get
                    // number and letter joined after spaces are removed from the number, so 12 and
                    // A become "12A"; an event with no number leaves the field unset.
                    if (!(forResults && num("MultiEventID") > 0)) {
                        QString number = v("MtEv").nzString().remove(QLatin1Char(' '));
                        if (!number.isEmpty()) {
                            number += v("MtEvx").nzString();
                            out.SetValue(QStringLiteral("MtEv"), RightAlign3(number));
                        }
                    } else {
                        out.SetValue(QStringLiteral("MtEv"), QString());
                    }
                    const int bracket = int(num("Bracket"));
                    // A bracket above 0 decides the text; without one the age range in Lo_Hi is
                    // used.
                    out.SetValue(QStringLiteral("AGEGROUP"),
                                 bracket > 0 ? DivisionName(bracket) : AgeGroupText(int(num("Lo_Hi"))));
                    out.SetValue(QStringLiteral("Lo_Hi"), v("Lo_Hi"));
                    const int event = int(num("Event"));
                    const qint32 distance = qint32(num("Distance"));
                    const QString unit = v("Event_YM").nzString();
                    // The standard and the fee exist for entry events only, so these two fields
                    // stay unset for results.
                    if (!forResults) {
                        out.SetValue(QStringLiteral("Cut"), CutText(qint32(num("Standard")), event, distance, unit));
                        out.SetValue(QStringLiteral("Fee"), v("FEE"));
                    }
                    out.SetValue(QStringLiteral("MtEvent"), v("MtEvent"));
                    // Relays pass their own number of legs; an individual event passes 4.
                    int legs = v("I_R").nzString() == kKindRelay ? int(num("AthsInRelay")) : 4;
                    out.SetValue(QStringLiteral("Distance"),
                                 distance == 0 ? QString() : EventDistanceText(distance, event, unit, legs));
                    out.SetValue(QStringLiteral("Event"),
                                 event >= 0 && event < int(gEventNames.size()) ? gEventNames[size_t(event)] : QString());
                    out.SetValue(QStringLiteral("Sex"), v("Sex"));
                    out.SetValue(QStringLiteral("I_R"), v("I_R"));
                    out.SetValue(QStringLiteral("EV_SPEC"), v("Ev_Spec"));
                    out.SetValue(QStringLiteral("Division"), v("Division"));
                    out.Update();
                }
                rows.Close();
                out.Close();
            });
            // Header and report come after the transaction has ended, so the report finds the rows
            // committed.
            WriteReportHeader(title, sort, QString(), QString(), QString(), QString());
            RunReport(sys::ProgramFolder() + QStringLiteral("/Reports/TFEvent.RPT"),
                      {.title = GetLocalText(1760, QStringLiteral("Events for: "))});
        },
        ReportFailureOnceAs(QStringLiteral("frmEvent.EventsReport")));
}

// --- closing --------------------------------------------------------------------------------

void frmEvent::Unload()
{
    ui::CloseForm(this);
}

// Releases the grid, model and recordsets before Unloaded goes out, so whoever listens hears it
// with the lists closed and forResults back at false. Both the exit commands and the window's own
// close button end up here.
void frmEvent::closeEvent(QCloseEvent* e)
{
    ui::CloseOnce(e, unloaded_, [this] {
        ui::ReleaseBrowserLists(TDBGEvents, model_.get(), clone_, list_);
        forResults = false;
        emit Unloaded();
    });
}

} // namespace ks
