/*
 * Shows the teams through one recordset, list_, which model_ feeds to the grid and which is
 * reopened whenever the sort order or the set of teams changes. Menus, toolbar, row activation and
 * the Delete key meet in SSCTool_Click, which decides what an empty list permits. Reading a team
 * first moves list_ to the grid's row, so the grid position decides which record is read. GetTeams
 * goes back to the first row, so code that wants to stay on a team notes its key beforehand and
 * calls goToTeam afterwards. gCurrentTeam and gTeamCount carry the selection and the count to the
 * rest of the program.
 */
#include "roster/frmTeam.h"

#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "core/FavoriteFilters.h"
#include "core/LookupArrays.h"
#include "core/Merges.h"
#include "core/WindowOpeners.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/PasswordFile.h"
#include "data/ResultKinds.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Host.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/WindowKit.h"
#include "roster/TeamForms.h"
#include "roster/frmCoaches.h"
#include "roster/frmGroup.h"
#include "roster/frmTeamMaint.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include <optional>

namespace ks {

namespace {

constexpr int kTeamNoTeams = 2809; // "No teams have been added yet."

// One statement of the team delete, every placeholder of it the team's key; false when the answer
// to a failure was to leave.
bool TeamDeleteStep(const QString& sql, qint32 team)
{
    db::Params params;
    // Adds the key once per question mark, so a statement with two placeholders gets it twice. A
    // question mark inside a quoted text would be counted too, so the statements must not contain
    // one.
    for (int i = int(sql.count(QLatin1Char('?'))); i > 0; --i)
        params.add(db::Variant(team));
    // A count of zero still has a value, so a team without relays or coaches does not stop the
    // delete.
    return ExecuteCounted(QStringLiteral("frmTeam.DeleteOneTeam"), sql, params).has_value();
}

} // namespace

frmTeam* OpenTeamBrowser()
{
    // The forms are looked up by name and then cast, so that a form which merely carries the name
    // is passed over.
    for (QWidget* w : ui::OpenForms::instance().named(QStringLiteral("frmTeam")))
        if (auto* t = qobject_cast<frmTeam*>(w))
            return t;
    return nullptr;
}

frmTeam::frmTeam(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Team Browser"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    resize(900, 500);
    auto* outer = new QVBoxLayout(this);
    menuBar = new QMenuBar(this);
    // The number is the index of the toolbar button, not the place in the menu: Coaches is 6
    // although it comes before Print, which is 4. Both ways in therefore run the same case of
    // SSCTool_Click.
    mnuAdd = ui::AddMenuItem(menuBar, "mnuAdd", "&Add", [this] { SSCTool_Click(0); });
    mnuEdit = ui::AddMenuItem(menuBar, "mnuEdit", "&Edit", [this] { SSCTool_Click(1); });
    mnuDelete = ui::AddMenuItem(menuBar, "mnuDelete", "&Delete", [this] { SSCTool_Click(2); });
    mnuResults = ui::AddMenuItem(menuBar, "mnuResults", "&Results", [this] { SSCTool_Click(3); });
    mnuCoaches = ui::AddMenuItem(menuBar, "mnuCoaches", "&Coaches", [this] { SSCTool_Click(6); });
    mnuMaintenance = menuBar->addMenu(QStringLiteral("&Maintenance"));
    mnuMaintenance->setObjectName(QStringLiteral("mnuMaintenance"));
    mnuMaint1 =
        mnuMaintenance->addAction(QStringLiteral("&Group/Subgroup/School Yr Update"), this, [this] { mnuMaint_Click(1); });
    mnuMaint1->setObjectName(QStringLiteral("mnuMaint(1)"));
    mnuSchoolYear =
        mnuMaintenance->addAction(QStringLiteral("&Increment All Class Years by one"), this, [this] { mnuSchoolYear_Click(); });
    mnuSchoolYear->setObjectName(QStringLiteral("mnuSchoolYear"));
    mnuMoveAthletes = mnuMaintenance->addAction(QStringLiteral("&Move all Athletes to the same team"), this,
                                                [this] { mnuMoveAthletes_Click(); });
    mnuMoveAthletes->setObjectName(QStringLiteral("mnuMoveAthletes"));
    mnuPrint = ui::AddMenuItem(menuBar, "mnuPrint", "&Print", [this] { SSCTool_Click(4); });
    mnuHelp = ui::AddMenuItem(menuBar, "mnuHelp", "&Help", [this] { ui::ShowHelp(this); });
    outer->setMenuBar(menuBar);

    // clang-format off
    vsETools = ui::MakeToolBar(this,
                                  {{0, "Add", "Add New Team"}, {1, "Edit", "Edit Current Team"},
                                   {2, "Delete", "Delete Current Team"}, {3, "Results", "Results"}, {6, "Coaches", "Coaches"},
                                   {4, "Print", "Print"}, {5, "Exit", "Exit this Form"}},
                                  [this](int i) { SSCTool_Click(i); }, [this](int i, QAction* a) { SSCTool[size_t(i)] = a; });
    // clang-format on
    outer->addWidget(vsETools);

    auto* letters = new QWidget(this);
    letters->setObjectName(QStringLiteral("vsELetters"));
    auto* ll = new QHBoxLayout(letters);
    ll->setContentsMargins(0, 0, 0, 0);
    ll->setSpacing(0);
    for (int i = 0; i < 26; ++i) {
        // The ampersand makes the letter a keyboard mnemonic. Button 0 is A and button 25 is Z,
        // and cmdLetter_Click turns the index back into the letter by the same sum.
        const QString caption = QStringLiteral("&") + QChar(u'A' + i);
        QPushButton* b = ui::MakeButton(letters, ui::ArrayName(QStringLiteral("cmdLetter"), i), caption.toLatin1().constData());
        b->setFixedSize(24, 18);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdLetter_Click(i); });
        ll->addWidget(b);
        cmdLetter[size_t(i)] = b;
    }
    ll->addStretch(1);
    outer->addWidget(letters);

    TDBGTeams = new ui::DataGrid(this, QStringLiteral("TDBGTeams"));
    TDBGTeams->setReadOnly(true);
    // Dragging and dropping rows is how teams are merged: TDBGTeams_DragCell notes the source and
    // TDBGTeams_DropRow asks and merges.
    TDBGTeams->setDragRows(true);
    TDBGTeams->setDropRows(true);
    connect(TDBGTeams, &ui::DataGrid::HeadClick, this, &frmTeam::TDBGTeams_HeadClick);
    connect(TDBGTeams, &ui::DataGrid::RowColChange, this, [this](int, int) { TDBGTeams_RowColChange(); });
    connect(TDBGTeams, &ui::DataGrid::RowActivated, this, [this](int) { SSCTool_Click(1); });
    connect(TDBGTeams, &ui::DataGrid::DragCell, this, &frmTeam::TDBGTeams_DragCell);
    connect(TDBGTeams, &ui::DataGrid::DropRow, this, &frmTeam::TDBGTeams_DropRow);
    // The window sees its keys before the grid does.
    connect(TDBGTeams, &ui::DataGrid::KeyDown, this, [this](int& key, Qt::KeyboardModifiers) {
        // The key comes by reference, so setting it to 0 takes it away from whatever looks at it
        // after this handler. Without that the same key press could reach keyPressEvent as well
        // and ask about the delete twice.
        if (key == Qt::Key_Delete && !listEmpty()) {
            key = 0;
            SSCTool_Click(2);
        }
    });
    outer->addWidget(TDBGTeams, 1);

    formLoad(QStringLiteral("frmTeam"));
    // Has to exist before ConfigureTeamsGrid, which hands the pointer to the grid, and before the
    // first GetTeams, which puts the recordset into it.
    model_ = std::make_unique<ui::RecordsetModel>();
    sortField_ = QStringLiteral("TCode");
    ConfigureTeamsGrid();
    // Stands in for a click on the first heading: it sets the sort field, colours the heading and
    // loads the list for the first time, so the code below can already count rows.
    TDBGTeams_HeadClick(0);
    // A favourite team is looked up by its code in column 0, ignoring case, so "abc" finds "ABC".
    // If no row matches, the first row is chosen; if there are no teams at all, the favourite is
    // forgotten.
    if (!gFavTeam.isEmpty()) {
        if (listEmpty()) {
            gFavTeam.clear();
        } else {
            int row = 0;
            for (int r = 0; r < TDBGTeams->rowCount(); ++r)
                if (TDBGTeams->cellText(r, 0).compare(gFavTeam, Qt::CaseInsensitive) == 0) {
                    row = r;
                    break;
                }
            TDBGTeams->setRow(row);
        }
    }
}

// model_ is a member and dies before the base class deletes the child widgets, so the grid must
// drop its pointer first. closeEvent does the same release, but a window can be destroyed without
// having been closed.
frmTeam::~frmTeam()
{
    TDBGTeams->setModel(nullptr);
    ui::ReleaseList(model_.get(), list_);
}

void frmTeam::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    // Each entry gives an object name, an array index or -1 for a single control, the property to
    // set and the text number. The empty name stands for the window itself. Names must match the
    // object names given in the constructor.
    static const std::vector<ui::CaptionItem> table = {
        {QString(), -1, P::Caption, 440},
        {QStringLiteral("mnuAdd"), -1, P::Caption, 302},
        {QStringLiteral("mnuCoaches"), -1, P::Caption, 446},
        {QStringLiteral("mnuDelete"), -1, P::Caption, 286},
        {QStringLiteral("mnuEdit"), -1, P::Caption, 303},
        {QStringLiteral("mnuHelp"), -1, P::Caption, 95},
        {QStringLiteral("mnuMaint"), 1, P::Caption, 448},
        {QStringLiteral("mnuMaintenance"), -1, P::Caption, 447},
        {QStringLiteral("mnuMoveAthletes"), -1, P::Caption, 450},
        {QStringLiteral("mnuPrint"), -1, P::Caption, 162},
        {QStringLiteral("mnuResults"), -1, P::Caption, 305},
        {QStringLiteral("mnuSchoolYear"), -1, P::Caption, 449},
        {QStringLiteral("SSCTool"), 0, P::ToolTip, 442},
        {QStringLiteral("SSCTool"), 1, P::ToolTip, 443},
        {QStringLiteral("SSCTool"), 2, P::ToolTip, 444},
        {QStringLiteral("SSCTool"), 3, P::ToolTip, 297},
        {QStringLiteral("SSCTool"), 4, P::ToolTip, 145},
        {QStringLiteral("SSCTool"), 5, P::ToolTip, 146},
        {QStringLiteral("SSCTool"), 6, P::ToolTip, 445},
    };
    ui::ApplyCaptions(this, table);
    // The title of the submenu is also set directly on the QMenu. When the text is empty, the
    // title from the constructor stays.
    if (mnuMaintenance && !GetLocalText(447).isEmpty())
        mnuMaintenance->setTitle(GetLocalText(447));
}

void frmTeam::ConfigureTeamsGrid()
{
    // One grid column: number of the heading text, field of the team table, width, and the
    // alignments of cells and heading, which may differ. Day, for instance, has right-aligned
    // numbers under a centred heading.
    struct Col {
        int id;
        const char* field;
        int width;
        Qt::Alignment cell;
        Qt::Alignment head;
    };
    const Qt::Alignment L = Qt::AlignLeft, R = Qt::AlignRight, C = Qt::AlignHCenter;
    // clang-format off
    const Col cols[] = {{890, "TCode", 794, L, L},   {1010, "TName", 2500, L, L}, {2812, "Short", 1500, L, L},
                        {1458, "EMail", 2000, L, L}, {2813, "Day", 1170, R, C},   {2814, "Eve", 1170, R, C},
                        {2815, "Fax", 1170, R, C},   {2816, "MailTo", 2000, L, L}, {2817, "TAddr", 1544, L, L},
                        {2818, "TCity", 1544, L, L}, {2819, "TState", 615, L, C}, {2820, "TZip", 945, L, L}};
    // The columns are rebuilt from nothing, so a second call does not double them. The model is
    // attached last, when the fields it has to supply are known.
    RunHandledStep([&] {
        TDBGTeams->clearColumns();
        ui::SetGridLook(TDBGTeams);
        // The order of this table is relied on elsewhere: TDBGTeams_HeadClick takes columns 0, 1,
        // 9 and 10 as code, name, city and state, and the constructor reads the code from column
        // 0. Moving or inserting a column means changing those numbers too.
        for (const Col& c : cols) {
            const int i = ui::AddGridColumn(TDBGTeams, GetLocalText(c.id), QString::fromLatin1(c.field), c.width, c.cell, true);
            TDBGTeams->column(i).headAlignment = c.head | Qt::AlignVCenter;
        }
        // A narrow closing column without heading or field. It comes after the table's columns and
        // so does not shift their numbers.
        ui::AddGridColumn(TDBGTeams, QString(), QString(), 45, Qt::AlignLeft, true);
        TDBGTeams->setSplitCount(2);
        // Code, name and short name, the first three columns, stay in place while the others
        // scroll.
        TDBGTeams->setFixedColumns(3);
        TDBGTeams->setRecordSelectors(1, false);
        TDBGTeams->applyColumns();
        TDBGTeams->setModel(model_.get());
    }, ReportFailureAs(QStringLiteral("frmTeam.ConfigureTeamsGrid")));
    // clang-format on
}

void frmTeam::GetTeams()
{
    // A column name cannot be passed as a placeholder, so it is joined into the statement.
    // sortField_ takes its values from the fixed names in the constructor and in
    // TDBGTeams_HeadClick.
    const QString sql = QStringLiteral("select * from team Order by ") + sortField_;
    RunHandledStep(
        [&] {
            // The model gets an empty recordset before list_ is closed, so that it does not read
            // from a closed one. If opening then fails, the model still holds the empty one.
            model_->setRecordset(db::Recordset());
            list_.Close();
            // A dynaset can be edited and has bookmarks; DeleteOneTeam removes the team row
            // through it, and goToTeam and cmdLetter_Click jump by bookmark.
            list_ = gDb.OpenRecordset(sql, db::dbOpenDynaset);
            model_->setRecordset(list_);
        },
        ReportFailureAs(QStringLiteral("frmTeam.GetTeams")));
    TDBGTeams->rebind();
    gTeamCount = TDBGTeams->rowCount();
    // An empty list skips this block, so gCurrentTeam keeps its former value while gTeamCount is
    // already 0.
    if (TDBGTeams->rowCount() > 0) {
        TDBGTeams->setRow(0);
        TDBGTeams_RowColChange();
    }
}

bool frmTeam::listEmpty() const
{
    return TDBGTeams->rowCount() == 0;
}

bool frmTeam::toCurrentRow()
{
    return ui::ToGridRow(*TDBGTeams, list_);
}

db::Variant frmTeam::CurrentTeamField(const QString& field)
{
    // The row is gone (another user deleted the team): no current team.
    return IgnoreFailureOr(db::Variant::null(), [&] { return toCurrentRow() ? list_.Value(field) : db::Variant::null(); });
}

// Null becomes 0, which the callers take to mean no team: DeleteOneTeam and TDBGTeams_DropRow stop
// on it.
qint32 frmTeam::CurrentTeamId()
{
    return qint32(CurrentTeamField(QStringLiteral("Team")).nzLong());
}

QString frmTeam::CurrentTeamCode()
{
    return CurrentTeamField(QStringLiteral("TCode")).nzString();
}

void frmTeam::goToTeam(qint32 team)
{
    if (listEmpty())
        return;
    bool found = false;
    // A team that cannot be found again leaves the list at its first row, as one gone.
    IgnoreFailure([&] {
        // Searching in a clone leaves list_ where it is until a match is certain. A clone shares
        // its bookmarks with the original, so the position found can be handed over.
        db::Recordset finder = list_.Clone();
        finder.FindFirst(QStringLiteral("Team = ?"), {db::Variant(team)});
        if (!finder.NoMatch()) {
            list_.SetBookmark(finder.GetBookmark());
            // Moving the recordset does not by itself move the grid; this brings the grid to the
            // record before TDBGTeams_RowColChange reads the team from the grid's row.
            model_->syncFromRecordset();
            TDBGTeams_RowColChange();
            found = true;
        }
    });
    if (found)
        return;
    TDBGTeams->setRow(0);
    TDBGTeams_RowColChange();
}

void frmTeam::SetHeaderColor(int col)
{
    // Colouring is decoration only.
    IgnoreFailure([&] {
        TDBGTeams->highlightHeading(col, QColor(255, 255, 0));
        // Noted after the colouring, so if that fails, highlightedColumn() still names the heading
        // coloured before.
        highlighted_ = col;
    });
}

void frmTeam::TDBGTeams_HeadClick(int col)
{
    // The headings that sort, by column number. A click on another heading, such as 3 for e-mail,
    // changes neither order nor colour.
    static const QHash<int, QString> fields = {
        {0, QStringLiteral("TCode")}, {1, QStringLiteral("TName")}, {9, QStringLiteral("TCity")}, {10, QStringLiteral("TState")}};
    const auto it = fields.constFind(col);
    if (it == fields.constEnd())
        return;
    // Set before GetTeams, which builds its ORDER BY from it.
    sortField_ = *it;
    SetHeaderColor(col);
    GetTeams();
}

// Jumps to a code that starts with the letter or, failing that, to the next one after it. With the
// list sorted by code and holding ABC, LAK and NOR, M (index 12) lands on NOR, while Z finds
// nothing and the row stays.
void frmTeam::cmdLetter_Click(int index)
{
    if (gTeamCount == 0 || listEmpty() || index < 0 || index > 25)
        return;
    // A failed look-up leaves the current row where it was.
    IgnoreFailure([&] {
        const QString letter(QChar(u'A' + index));
        db::Recordset finder = list_.Clone();
        finder.FindFirst(QStringLiteral("TCode >= ?"), {db::Variant(letter)});
        if (finder.NoMatch())
            return;
        list_.SetBookmark(finder.GetBookmark());
        model_->syncFromRecordset();
    });
}

// Keeps gCurrentTeam in step with the grid. Besides the grid's signal, GetTeams and goToTeam call
// it directly after they have placed the row.
void frmTeam::TDBGTeams_RowColChange()
{
    if (listEmpty())
        return;
    IgnoreFailure([this] { gCurrentTeam = CurrentTeamId(); }); // a row gone since: the current team stays
}

void frmTeam::keyPressEvent(QKeyEvent* e)
{
    // Catches Delete when the window itself receives the key. With an empty list the key goes on
    // to the base class, so no message about missing teams appears.
    if (e->key() == Qt::Key_Delete && !listEmpty()) {
        SSCTool_Click(2);
        return;
    }
    ui::Form::keyPressEvent(e);
}

// Runs the dialog modally and reloads the list whatever its outcome, since the dialog may have
// saved several teams before it was cancelled. After editing, the list returns to the team; after
// adding, it stays on the first row.
void frmTeam::openMaintenance(bool forEdit)
{
    frmTeamMaint dialog(this, forEdit, this);
    ui::ShowModal(dialog);
    // Has to be read before GetTeams, which selects the first row and thereby overwrites
    // gCurrentTeam.
    const qint32 current = gCurrentTeam; // a merge leaves the team it kept here
    GetTeams();
    if (forEdit)
        goToTeam(current);
}

void frmTeam::openCoaches()
{
    // Closes the coaches window opened earlier from here, so there is one per browser. coaches_ is
    // a QPointer and turns null when its window is destroyed, so the test also holds after the
    // user closed it.
    if (coaches_)
        coaches_->Unload();
    const qint32 team = CurrentTeamId();
    auto* coaches = new frmCoaches(team, nullptr);
    coaches_ = coaches;
    // Beside the browser in the main window, which then owns it; a window of its own otherwise.
    QMdiArea* area = nullptr;
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        area = frame->mdiArea();
    // The size the window asks for (its columns), which a new frame would not give it.
    const QSize asked = coaches->size();
    QMdiSubWindow* frame = area ? area->addSubWindow(coaches) : nullptr;
    if (frame)
        frame->setAttribute(Qt::WA_DeleteOnClose);
    else
        coaches->setAttribute(Qt::WA_DeleteOnClose);
    emit CoachesOpened(coaches);
    coaches->show();
    if (frame) {
        // Shown, the frame tells its title bar and borders; it grows as far as the area has room.
        const QSize decoration = frame->size() - coaches->size();
        const QSize room = area->viewport()->size();
        // With 600x300 asked for, 10x30 of decoration and an area of 800x400, the frame becomes
        // 610x330. In an area 500 wide it would stop at 500, but it does not shrink below the size
        // it already has.
        frame->resize((asked + decoration).boundedTo(room).expandedTo(frame->size()));
        // Shifts the frame back inside the area: at x = 300 with 800 of room and a width of 610 it
        // moves to 190. For a frame larger than the area the difference is negative, and 0 keeps
        // its top left corner in view.
        frame->move(qMax(0, qMin(frame->x(), room.width() - frame->width())),
                    qMax(0, qMin(frame->y(), room.height() - frame->height())));
    }
}

void frmTeam::SSCTool_Click(int index)
{
    // Adding (0) and leaving (5) need no current team; the other buttons do and stop here when the
    // list is empty.
    if (index != 0 && index != 5 && listEmpty()) {
        ui::MsgBox(GetLocalText(kTeamNoTeams), ui::vbOKOnly, QString(), this);
        return;
    }
    switch (index) {
    case 0: openMaintenance(false); break;
    case 1:
        if (gTeamCount != 0)
            openMaintenance(true);
        break;
    case 2:
        // Removing a team takes its athletes and all they did with it: only the administrator,
        // and only while nobody else has the file open.
        if (!gSingleUser || gUserLevel != 1) {
            ui::MsgBox(GetLocalText(3385) + GetLocalText(2811), ui::vbOKOnly, QString(), this);
            return;
        }
        DeleteOneTeam();
        break;
    // The team key travels as a named argument, so the results window does not depend on a later
    // change of row here.
    case 3: OpenWindow(QStringLiteral("frmTeamResults"), this, {{QStringLiteral("team"), CurrentTeamId()}}); break;
    case 4: OpenWindow(QStringLiteral("frmRptTeams"), this); break;
    case 5: Unload(); break;
    case 6: openCoaches(); break;
    default: break;
    }
}

// Asks, then deletes the dependent rows, the team row and commits, all in one transaction. The
// flag left is set once a step is to end the work, and the steps after it are then skipped.
void frmTeam::DeleteOneTeam()
{
    const qint32 team = CurrentTeamId();
    if (team == 0)
        return;
    const QString code = CurrentTeamCode().trimmed();
    const QString name = CurrentTeamField(QStringLiteral("TName")).nzString().trimmed();
    const QString question = QStringLiteral("Warning: This action will remove the selected Team,")
                             + QStringLiteral(" the Athletes on that team, and ALL of their results and splits.")
                             + QStringLiteral("\r\n\r\n") + QStringLiteral("Do you still want to remove: ") + code
                             + QLatin1Char(' ') + name + QStringLiteral("?");
    const bool yes = ui::MsgBox(question, ui::vbYesNo, GetLocalText(2792), this) == ui::vbYes;
    gCurrentTeam = 0;
    gCurrentAthlete = 0;
    if (!yes)
        return;

    // What the question promises goes together: the team's athletes with their details and
    // recruiting sheets, everything they did under any team (relay rows excepted, they belong to
    // the relay's team) with the splits of those results, and the team's own results, entries,
    // relays and coaches.
    const QString athletes = QStringLiteral("(SELECT Athlete FROM ATHLETE WHERE Team=?)");
    // For team 7 this picks rows stored under team 7 and also non-relay rows of team 7's athletes
    // under other teams. The test for Null is needed because a comparison with Null is not true
    // and would leave those rows behind. It holds two placeholders, which TeamDeleteStep fills
    // with the same key.
    const QString own =
        QStringLiteral("TEAM=? OR ((I_R IS NULL OR I_R<>'%1') AND ATHLETE IN ").arg(kKindRelay) + athletes + QStringLiteral(")");
    // The order matters. Splits are found through RESULT, so they go before it; results, entries,
    // ATHINFO and ATHRECR are found through ATHLETE, so the athletes go after them. Turned round,
    // the subqueries would find nothing and the rows would stay.
    const QStringList statements = {
        QStringLiteral("DELETE FROM SPLITS WHERE SplitID IN (SELECT RESULT FROM RESULT WHERE ") + own + QStringLiteral(")"),
        QStringLiteral("DELETE FROM RESULT WHERE ") + own,
        QStringLiteral("DELETE FROM RELAY WHERE TEAM=?"),
        QStringLiteral("DELETE FROM ENTRY WHERE ") + own,
        QStringLiteral("DELETE FROM ATHINFO WHERE Athlete IN ") + athletes,
        QStringLiteral("DELETE FROM ATHRECR WHERE Athlete IN ") + athletes,
        QStringLiteral("DELETE FROM ATHLETE WHERE TEAM=?"),
        QStringLiteral("DELETE FROM COACHES WHERE TEAM=?"),
    };
    // Held in an optional so that it can be started inside a handled step and ended at a chosen
    // point, before the list is read again.
    std::optional<db::Transaction> transaction;
    bool left = !RunHandledStep([&] { transaction.emplace(gDb); }, ReportFailureAs(QStringLiteral("frmTeam.DeleteOneTeam")));
    for (const QString& sql : statements)
        if (!left)
            left = !TeamDeleteStep(sql, team);
    db::Bookmark next;
    // The team row goes last and through list_ rather than by statement, so the recordset itself
    // knows of the deletion and RowAfterDelete can name the row to show next.
    if (!left)
        left = !RunHandledStep(
            [&] {
                toCurrentRow();
                list_.Delete();
                next = ui::RowAfterDelete(list_);
            },
            ReportFailureAs(QStringLiteral("frmTeam.DeleteOneTeam")));
    if (!left)
        left = !RunHandledStep([&] { transaction->commit(); }, ReportFailureAs(QStringLiteral("frmTeam.DeleteOneTeam")));
    transaction.reset(); // a delete that did not go through is taken back whole
    // The rollback brings back what was deleted, so the list is opened afresh before the window
    // closes.
    if (left) {
        GetTeams();
        Unload();
        return;
    }
    model_->refresh();
    TDBGTeams->rebind();
    // The bookmark is applied after the refresh and rebind, so that the row chosen is not lost
    // again by them.
    if (next.isValid()) {
        list_.SetBookmark(next);
        model_->syncFromRecordset();
    }
    // Repeated because moving the row just above can set gCurrentTeam again through
    // TDBGTeams_RowColChange.
    gCurrentTeam = 0;
    gCurrentAthlete = 0;
}

// Remembers key and name of the dragged team now, because the drop moves the grid to the target
// row. CurrentTeamId has placed list_ on the dragged row, so the name can be read from it
// directly.
void frmTeam::TDBGTeams_DragCell(int, int row, int col)
{
    // A row that cannot be read is no team to drag.
    const bool read = IgnoreFailure([&] {
        TDBGTeams->setRow(row);
        TDBGTeams->setCol(col);
        draggedTeam_ = CurrentTeamId();
        draggedName_ = list_.Value(QStringLiteral("TName")).nzString().trimmed();
    });
    if (!read) {
        // Key 0 makes TDBGTeams_DropRow do nothing, so a team left over from an earlier drag
        // cannot be merged by mistake.
        draggedTeam_ = 0;
        draggedName_.clear();
    }
}

void frmTeam::TDBGTeams_DropRow(const ui::GridDrop& drop)
{
    // A drop that fails ends the merge without a word: the merge itself reports its own failures.
    IgnoreFailure([&] {
        if (drop.row < 0 || draggedTeam_ == 0)
            return;
        TDBGTeams->setRow(drop.row);
        const qint32 target = CurrentTeamId();
        // Dropping a team on itself, or on a row whose team cannot be read, ends here without a
        // question.
        if (target == draggedTeam_ || target == 0)
            return;
        const QString targetName = list_.Value(QStringLiteral("TName")).nzString().trimmed();
        const QString question = GetLocalText(3392) + QStringLiteral("\r\r")
                                 + QStringLiteral("Merge all Team info, coaches, results and entries for : ")
                                 + QStringLiteral("\r") + draggedName_ + QStringLiteral("\r") + QStringLiteral("into : ")
                                 + QStringLiteral("\r") + targetName + QStringLiteral("?");
        if (ui::MsgBox(question, ui::vbYesNo, QString(), this) != ui::vbYes)
            return;
        gCurrentTeam = target;
        // The dragged team is the one given up, the target the one kept: dragging 12 onto 5 calls
        // MergeTeam(12, 5). The list is then reloaded and goToTeam(5) selects the kept team, as
        // GetTeams alone would stop at the first row.
        if (MergeTeam(draggedTeam_, target)) {
            GetTeams();
            goToTeam(target);
        } else {
            ui::MsgBox(GetLocalText(1335), ui::vbOKOnly, QString(), this);
        }
    });
}

void frmTeam::mnuMaint_Click(int index)
{
    // The menu has the one entry with index 1; other numbers are ignored.
    if (index != 1)
        return;
    frmGroup dialog(this);
    ui::ShowModal(dialog);
}

void frmTeam::mnuSchoolYear_Click()
{
    const QString cr = QStringLiteral("\r");
    const QString question = GetLocalText(2797) + cr + GetLocalText(2798) + cr + GetLocalText(2799) + cr + GetLocalText(2800) + cr
                             + GetLocalText(2801) + cr + cr + GetLocalText(2802) + cr + GetLocalText(2803) + cr + cr
                             + GetLocalText(2795);
    if (ui::MsgBox(question, ui::vbYesNo, QString(), this) != ui::vbYes)
        return;
    // Seniors go first, so that every athlete moves exactly one year.
    const struct {
        const char* sql;
        // Number of the text shown after the count of changed rows; 0 stands for a step that
        // reports nothing.
        int reportId;
    } steps[] = {
        {"UPDATE ATHLETE SET CLASS='' WHERE CLASS='SR'", 2804},
        {"UPDATE ATHLETE SET CLASS='SR' WHERE CLASS='JR'", 2805},
        {"UPDATE ATHLETE SET CLASS='JR' WHERE CLASS='SO'", 2806},
        {"UPDATE ATHLETE SET CLASS='SO' WHERE CLASS='FR'", 2807},
        {"UPDATE ATHLETE SET CLASS=VAL(CLASS)+1 WHERE VAL(CLASS & '')>6 and VAL(CLASS & '')<13", 2808},
        {"UPDATE ATHLETE SET CLASS='' WHERE CLASS='13'", 0},
    };
    qint64 numeric = 0;
    // Grades written as numbers take two steps: 7 to 12 become 8 to 13, then 13 is emptied, as the
    // leaving seniors were. Joining an empty text to CLASS inside VAL turns Null into text, so
    // athletes without a class do not disturb the test.
    for (const auto& s : steps) {
        const std::optional<qint64> changed =
            ExecuteCounted(QStringLiteral("frmTeam.mnuSchoolYear_Click"), QString::fromLatin1(s.sql));
        if (!changed)
            return;
        // This count is held back and shown after the loop, when the step that empties grade 13
        // has run too.
        if (s.reportId == 2808)
            numeric = *changed;
        else if (s.reportId != 0)
            ui::MsgBox(QString::number(*changed) + GetLocalText(s.reportId), ui::vbOKOnly, QString(), this);
    }
    ui::MsgBox(QString::number(numeric) + GetLocalText(2808), ui::vbOKOnly, QString(), this);
}

void frmTeam::mnuMoveAthletes_Click()
{
    // Without a current team there is nowhere to move them.
    if (listEmpty()) {
        ui::MsgBox(GetLocalText(kTeamNoTeams), ui::vbOKOnly, QString(), this);
        return;
    }
    const qint32 team = CurrentTeamId();
    const QString name = CurrentTeamField(QStringLiteral("TName")).nzString();
    const QString question =
        GetLocalText(2793) + name + QStringLiteral("\r") + GetLocalText(2794) + QStringLiteral("\r\r") + GetLocalText(2795);
    if (ui::MsgBox(question, ui::vbYesNo, QString(), this) != ui::vbYes)
        return;
    // The same key fills both places, as the new team and as the one to leave out. Athletes
    // already in the team are not touched, so the count shown is that of athletes really moved.
    const std::optional<qint64> changed =
        ExecuteCounted(QStringLiteral("frmTeam.mnuMoveAthletes_Click"),
                       QStringLiteral("UPDATE ATHLETE SET TEAM=? WHERE TEAM <> ?"), {db::Variant(team), db::Variant(team)});
    if (!changed)
        return;
    ui::MsgBox(QString::number(*changed) + GetLocalText(2796) + name, ui::vbOKOnly, QString(), this);
}

void frmTeam::Unload()
{
    ui::CloseForm(this);
}

void frmTeam::closeEvent(QCloseEvent* e)
{
    // The close event can come more than once, as when the frame closes after its content; the
    // flag lets the release and the Unloaded signal happen once.
    if (!unloaded_) {
        unloaded_ = true;
        // Every team box of the program sees what was changed here.
        gTeamCount = GetTeamArray();
        // The grid lets go of the model before the recordset behind it is released, the same order
        // as in the destructor.
        TDBGTeams->setModel(nullptr);
        ui::ReleaseList(model_.get(), list_);
        emit Unloaded();
        CloseFrameLater(this);
    }
    e->accept();
}

} // namespace ks
