/*
 * Shows the coaches of one team in a grid and sends the menu and toolbar commands through
 * SSCTool_Click, which reloads the list after adding, editing, deleting or printing. Two
 * recordsets work side by side: list_ feeds the grid's model and marks the current coach, while
 * its clone is moved from row to row to work out the unbound columns and row colours. The flag
 * busy_ keeps the grid off the clone while a command runs, and unloaded_ makes the closing work
 * run once. The model has to let go of a recordset before that is closed or replaced.
 */
#include "roster/frmCoaches.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "core/WindowOpeners.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/Types.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Host.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/WindowKit.h"
#include "roster/TeamForms.h"
#include "roster/frmCoachMt.h"
#include "roster/frmTeam.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace ks {

namespace {

// Positions, counted from 0, in the column list of ConfigureCoachGrid. A column inserted before
// one of these shifts its number.
enum CoachColumn { ccPrimaryFor = 3, ccCoachFor = 4, ccExport = 6 };

} // namespace

frmCoaches::frmCoaches(qint32 team, QWidget* parent) : ui::Form(parent), theTeam(team)
{
    setWindowTitle(QStringLiteral("Coaches"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    resize(820, 400);
    auto* outer = new QVBoxLayout(this);
    menuBar = new QMenuBar(this);
    mnuCoaches = menuBar->addMenu(QStringLiteral("&Coaches"));
    mnuCoaches->setObjectName(QStringLiteral("mnuCoaches"));
    const char* const coachRows[3] = {"&Add New Coach", "&Edit Current Coach", "&Delete Current Coach"};
    for (int i = 0; i < 3; ++i) {
        // The rows use the same numbers as the toolbar buttons, so both ways in share one handler;
        // Exit below passes 4 for the same reason.
        mnuCoach[size_t(i)] = mnuCoaches->addAction(QString::fromLatin1(coachRows[i]), this, [this, i] { SSCTool_Click(i); });
        mnuCoach[size_t(i)]->setObjectName(ui::ArrayName(QStringLiteral("mnuCoach"), i));
    }
    mnuCoaches->addSeparator();
    mnuExit = mnuCoaches->addAction(QStringLiteral("E&xit"), this, [this] { SSCTool_Click(4); });
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    mnuAdd = ui::AddMenuItem(menuBar, "mnuAdd", "&Add", [this] { SSCTool_Click(0); });
    mnuEdit = ui::AddMenuItem(menuBar, "mnuEdit", "&Edit", [this] { SSCTool_Click(1); });
    mnuDelete = ui::AddMenuItem(menuBar, "mnuDelete", "&Delete", [this] { SSCTool_Click(2); });
    mnuPrint = ui::AddMenuItem(menuBar, "mnuPrint", "&Print", [this] { mnuPrint_Click(); });
    mnuHelp = ui::AddMenuItem(menuBar, "mnuHelp", "&Help", [this] { ui::ShowHelp(this); });
    outer->setMenuBar(menuBar);

    vsETools = ui::MakeToolBar(
        this,
        {{0, "Add", "Add New Coach"},
         {1, "Edit", "Edit Current Coach"},
         {2, "Delete", "Delete Current Coach"},
         {3, "Print", "Print"},
         {4, "Exit", "Exit this Form"},
         {5, "Main", "Exit to Main Form"}},
        [this](int i) { SSCTool_Click(i); }, [this](int i, QAction* a) { SSCTool[size_t(i)] = a; });
    outer->addWidget(vsETools);

    TDBGCoaches = new ui::DataGrid(this, QStringLiteral("TDBGCoaches"));
    connect(TDBGCoaches, &ui::DataGrid::RowActivated, this, [this](int) { SSCTool_Click(1); });
    // A switched export flag is stored at once.
    connect(TDBGCoaches, &ui::DataGrid::AfterColUpdate, this, [this](int col) {
        if (col == ccExport)
            model_->submit();
    });
    // Delete pressed in the grid arrives here, while keyPressEvent handles it for the window. Both
    // call DeleteOneCoach directly and do nothing on an empty list, without the message that
    // SSCTool_Click shows.
    connect(TDBGCoaches, &ui::DataGrid::KeyDown, this, [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Delete) {
            key = 0;
            if (!listEmpty())
                DeleteOneCoach();
        }
    });
    outer->addWidget(TDBGCoaches, 1);

    formLoad(QStringLiteral("frmCoaches"));
    // The grid setup hands this model to the grid and GetCoaches fills it, so the three calls have
    // to stay in this order.
    model_ = ui::MakeListModel(this);
    ConfigureCoachGrid();
    GetCoaches();
}

// The grid is a child widget and is destroyed by the base class, after the members of this class.
// It must drop the model first or it would be left pointing at a deleted one.
frmCoaches::~frmCoaches()
{
    TDBGCoaches->setModel(nullptr);
    ui::ReleaseList(model_.get(), list_);
    clone_.Close();
}

void frmCoaches::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    static const std::vector<ui::CaptionItem> table = {
        {QString(), -1, P::Caption, 445},
        {QStringLiteral("mnuAdd"), -1, P::Caption, 302},
        {QStringLiteral("mnuCoach"), 0, P::Caption, 848},
        {QStringLiteral("mnuCoach"), 1, P::Caption, 849},
        {QStringLiteral("mnuCoach"), 2, P::Caption, 850},
        {QStringLiteral("mnuDelete"), -1, P::Caption, 286},
        {QStringLiteral("mnuEdit"), -1, P::Caption, 303},
        {QStringLiteral("mnuExit"), -1, P::Caption, 44},
        {QStringLiteral("mnuHelp"), -1, P::Caption, 95},
        {QStringLiteral("mnuPrint"), -1, P::Caption, 162},
        {QStringLiteral("SSCTool"), 0, P::ToolTip, 844},
        {QStringLiteral("SSCTool"), 1, P::ToolTip, 846},
        {QStringLiteral("SSCTool"), 2, P::ToolTip, 845},
        {QStringLiteral("SSCTool"), 3, P::ToolTip, 145},
        {QStringLiteral("SSCTool"), 4, P::ToolTip, 146},
        {QStringLiteral("SSCTool"), 5, P::ToolTip, 151},
    };
    ui::ApplyCaptions(this, table);
    // An empty local text keeps the title given in the constructor.
    if (mnuCoaches && !GetLocalText(446).isEmpty())
        mnuCoaches->setTitle(GetLocalText(446));
}

QString frmCoaches::PrimaryForText(bool male, bool female)
{
    if (male && female)
        return QStringLiteral("Women and Men");
    if (male)
        return QStringLiteral("Men Only");
    if (female)
        return QStringLiteral("Women Only");
    return QStringLiteral(" ");
}

QString frmCoaches::CoachForText(bool maleOnly, bool femaleOnly)
{
    if (maleOnly && !femaleOnly)
        return QStringLiteral("Men Only");
    if (femaleOnly && !maleOnly)
        return QStringLiteral("Women Only");
    return QStringLiteral(" ");
}

// Moves the clone to the grid row being drawn, so that list_ keeps its place on the current coach.
// False means that there is no row to read: a command is running, the list is empty or the clone
// is closed. Callers then leave the cell or the style as it is.
bool frmCoaches::positionClone(const QVariant& bookmark)
{
    if (busy_ || listEmpty() || !clone_.IsOpen())
        return false;
    clone_.SetBookmark(ui::RecordsetModel::toBookmark(bookmark));
    return true;
}

void frmCoaches::ConfigureCoachGrid()
{
    ui::DataGrid* g = TDBGCoaches;
    struct Col {
        int id; // 0: the fixed caption
        const char* caption;
        const char* field;
        int width;
        Qt::Alignment cell;
        Qt::Alignment head;
    };
    const Qt::Alignment L = Qt::AlignLeft, C = Qt::AlignHCenter;
    // An empty field name makes a column unbound. The fourth and fifth are filled by
    // unboundColumnFetch, which returns nothing for the narrow last one.
    const Col cols[] = {
        {182, "", "CLastName", 1500, L, L}, {183, "", "cFirstName", 1500, L, L}, {903, "", "CTitle", 1500, L, L},
        {6399, "", "", 1500, L, L},         {6400, "", "", 1200, L, L},          {138, "", "TCode", 600, C, C},
        {0, "Export", "Export", 600, C, C}, {904, "", "CPhone", 1500, L, C},     {0, "Mobile", "CCell", 1500, L, C},
        {1458, "", "CEMail", 1500, L, L},   {1459, "", "Cert1", 1500, L, C},     {1460, "", "Cert2", 1500, L, C},
        {6401, "", "Cert3", 1500, L, C},    {1461, "", "Cert4", 1500, L, C},     {0, "", "", 45, L, L}};
    // A step that fails is shown and the rest of the grid is still built.
    auto step = [this](const std::function<void()>& f) {
        try {
            f();
        } catch (const std::exception& e) {
            ui::MsgBox(QString::fromUtf8(e.what()), ui::vbOKOnly, QString(), this);
        }
    };
    step([g] { ui::SetGridLook(g); });
    step([g] { g->clearColumns(); });
    for (const Col& c : cols)
        step([&] {
            const QString caption = c.id ? GetLocalText(c.id) : QString::fromLatin1(c.caption);
            const int i = ui::AddGridColumn(g, caption, QString::fromLatin1(c.field), c.width, c.cell, true);
            g->column(i).headAlignment = c.head | Qt::AlignVCenter;
            // The export flag is the one column unlocked here; a change to it is submitted by the
            // AfterColUpdate handler in the constructor.
            if (i == ccExport) {
                g->column(i).locked = false;
                g->column(i).valueItems = ui::CheckBoxItems();
            }
        });
    step([this, g] {
        // Called for a cell without a field. The column is tested first, so the clone isn't moved
        // for a column that has no text to work out.
        g->unboundColumnFetch = [this](const QVariant& bookmark, int col) -> QVariant {
            if ((col != ccPrimaryFor && col != ccCoachFor) || !positionClone(bookmark))
                return {};
            if (col == ccPrimaryFor)
                return PrimaryForText(clone_.Value(QStringLiteral("PrimaryMale")).nzBool(),
                                      clone_.Value(QStringLiteral("PrimaryFemale")).nzBool());
            return CoachForText(clone_.Value(QStringLiteral("MaleOnly")).nzBool(),
                                clone_.Value(QStringLiteral("FemaleOnly")).nzBool());
        };
        // Green marks a primary head coach of either group, white all others. White is set
        // explicitly, so the result doesn't depend on what the style held before.
        g->fetchRowStyle = [this](const QVariant& bookmark, ui::GridStyle& style) {
            if (!positionClone(bookmark))
                return;
            const bool primary =
                clone_.Value(QStringLiteral("PrimaryMale")).nzBool() || clone_.Value(QStringLiteral("PrimaryFemale")).nzBool();
            style.backColor = primary ? QColor(192, 255, 192) : QColor(255, 255, 255);
        };
        g->applyColumns();
        g->setModel(model_.get());
    });
}

// Runs the query again and puts the grid on its first row, so a caller that wants to keep the
// position has to restore it afterwards. The inner join supplies TCode and leaves out coaches
// whose team has no row. Both tables have a Team field, hence the qualified names.
void frmCoaches::GetCoaches()
{
    const QString sql = QStringLiteral("select * from Coaches ") + QStringLiteral("inner join Team on Coaches.Team = Team.Team ")
                        + QStringLiteral("where Coaches.Team=") + QString::number(theTeam)
                        + QStringLiteral(" order by CLastName, cFirstName");
    const bool goOn = RunHandledStep(
        [&] {
            // The model gets an empty recordset before the old ones are closed, so it isn't left
            // reading a closed list. The clone is made from the new list because its bookmarks
            // have to fit the rows the grid shows.
            model_->setRecordset(db::Recordset());
            clone_.Close();
            list_.Close();
            list_ = gDb.OpenRecordset(sql, db::dbOpenDynaset);
            clone_ = list_.Clone();
            model_->setRecordset(list_);
        },
        ReportFailureAs(QStringLiteral("frmCoaches.GetCoaches")));
    TDBGCoaches->rebind();
    TDBGCoaches->refresh();
    if (TDBGCoaches->rowCount() > 0)
        TDBGCoaches->setRow(0);
    // A list that can't be read closes the window instead of leaving an empty grid that looks like
    // a team without coaches.
    if (!goOn)
        Unload();
}

bool frmCoaches::listEmpty() const
{
    return TDBGCoaches->rowCount() == 0;
}

// Moves list_ to the grid's current row as a side effect, which DeleteOneCoach relies on. A
// failure is swallowed and gives 0, and coach maintenance refuses 0 as a coach.
qint32 frmCoaches::CurrentCoachId()
{
    // The row is gone: no current coach.
    return IgnoreFailureOr(qint32(0), [this] {
        return ui::ToGridRow(*TDBGCoaches, list_) ? qint32(list_.Value(QStringLiteral("Coaches")).nzLong()) : qint32(0);
    });
}

void frmCoaches::DeleteOneCoach()
{
    const int row = TDBGCoaches->row();
    if (row < 0 || listEmpty())
        return;
    QString name;
    qint32 coach = 0;
    if (!RunHandledStep(
            [&] {
                // CurrentCoachId has to come first: it puts list_ on the grid's row, from which
                // the name for the question is then read.
                coach = CurrentCoachId();
                name = list_.Value(QStringLiteral("CName")).nzString();
            },
            ReportFailureAs(QStringLiteral("frmCoaches.DeleteOneCoach")))) {
        Unload();
        return;
    }
    const QString question = GetLocalText(1454) + QStringLiteral("\r") + GetLocalText(1455) + name + QStringLiteral(" ?");
    if (ui::MsgBox(question, ui::vbYesNo, GetLocalText(1456), this) != ui::vbYes)
        return;
    // Only the coach's own row goes, never the team row the list joins to it.
    if (!RunHandledStep(
            [&] { gDb.Execute(QStringLiteral("DELETE FROM COACHES WHERE Coaches=?"), db::dbFailOnError, {db::Variant(coach)}); },
            ReportFailureAs(QStringLiteral("frmCoaches.DeleteOneCoach")))) {
        Unload();
        return;
    }
    GetCoaches();
    // GetCoaches has just gone back to row 0, so the old position is restored, limited to the new
    // last row. Deleting row 4 of 5 leaves 4 rows and selects row 3; deleting row 1 selects the
    // coach who moved up into it.
    if (!listEmpty())
        TDBGCoaches->setRow(qMin(row, TDBGCoaches->rowCount() - 1));
}

void frmCoaches::openMaintenance(bool forEdit)
{
    frmCoachMt dialog(this, forEdit, this);
    ui::ShowModal(dialog);
}

void frmCoaches::SSCTool_Click(int index)
{
    // Edit and delete need a current coach; adding and printing also work on an empty list.
    if ((index == 1 || index == 2) && listEmpty()) {
        ui::MsgBox(GetLocalText(1457), ui::vbOKOnly, QString(), this);
        return;
    }
    if (index == 4) {
        Unload();
        return;
    }
    if (index == 5) {
        if (frmTeam* teams = OpenTeamBrowser())
            teams->Unload();
        Unload();
        return;
    }
    // The commands below can show message boxes or a modal dialog, during which the grid may be
    // repainted. With busy_ set, positionClone refuses and the clone isn't touched.
    busy_ = true;
    switch (index) {
    case 0: openMaintenance(false); break;
    case 1: openMaintenance(true); break;
    case 2: DeleteOneCoach(); break;
    case 3: mnuPrint_Click(); break;
    default: break;
    }
    // A failed delete has already closed the window and released the list, so it must not be
    // loaded again.
    if (unloaded_)
        return;
    // Has to be cleared before the reload, or the unbound columns and row colours would be refused
    // while the new rows are drawn.
    busy_ = false;
    GetCoaches();
}

void frmCoaches::mnuPrint_Click()
{
    OpenWindow(QStringLiteral("frmRptTeams"), this);
}

void frmCoaches::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Delete) {
        if (!listEmpty())
            DeleteOneCoach();
        return;
    }
    ui::Form::keyPressEvent(e);
}

void frmCoaches::Unload()
{
    ui::CloseForm(this);
}

void frmCoaches::closeEvent(QCloseEvent* e)
{
    // Closing can be requested more than once, for example by a failed step and then by the user.
    // The flag is set before anything else, so the release, the signal and the closing of the
    // frame happen a single time.
    if (!unloaded_) {
        unloaded_ = true;
        TDBGCoaches->setModel(nullptr);
        ui::ReleaseList(model_.get(), list_);
        IgnoreFailure([this] { clone_.Close(); }); // the copy goes with the window whether or not it closes
        emit Unloaded();
        CloseFrameLater(this);
    }
    e->accept();
}

} // namespace ks
