/*
 * Shows the BRACKET rows in an editable grid bound to one open recordset, list_, through model_.
 * Cell edits are checked before the grid accepts them, and work that needs the edit finished, a
 * merge or a reload after an age change, is posted to run later. Adding, merging and deleting go
 * to the table by SQL, after which GetDivisions reopens the list so that the grid catches up. Grid
 * row numbers double as positions in list_, so code moves list_ to the row before it reads an id.
 * Closing writes the pending edit, lets go of the list and then clears out rows without an
 * abbreviation.
 */
#include "setup/frmDivision.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Host.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/WindowKit.h"
#include "setup/HandTimesAndDashes.h"
#include "setup/SetupControls.h"

#include <QLabel>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace ks {

namespace {

// The order must match the AddGridColumn calls in ConfigureDivisionGrid, because these values are
// used as grid column numbers. LOW_AGE is added third, so colLowAge is 2. afterAge also relies on
// the neighbours when it steps one column left or right.
enum DivisionColumn { colAbbr, colName, colLowAge, colHighAge, colLowRule, colHighRule, colBlank };

// Maps the letter stored in LOW_YRDAT or HIGH_YRDAT to a readable text and offers the choices in a
// drop-down. addDivision writes 'Y' into both fields, so that letter must stay in this list for
// new rows to show a text.
ui::ValueItems DateRuleItems()
{
    ui::ValueItems items;
    items.translate = true;
    items.presentation = ui::ValuePresentation::ComboBox;
    items.items = {{QStringLiteral("Y"), GetLocalText(1623), QString()},
                   {QStringLiteral("D"), GetLocalText(1624), QString()},
                   {QStringLiteral("L"), GetLocalText(1625), QString()}};
    return items;
}

} // namespace

// The model has to exist before ConfigureDivisionGrid, which hands it to the grid, and before
// GetDivisions, which gives it the recordset.
frmDivision::frmDivision(QWidget* parent) : ui::Dialog(parent)
{
    setWindowTitle(QStringLiteral("Age Divisions"));
    setModal(true);
    resize(640, 380);
    auto* outer = new QVBoxLayout(this);
    // One call supplies the menu bar, its actions and the tool bar, and fills SSCTool; the
    // callback sends a click to SSCTool_Click with its index.
    std::tie(menuBar, mnuAdd, mnuDelete, mnuHelp, vsETools) = setup::MakeAddDeleteBars(
        this, outer, [this](int i) { SSCTool_Click(i); }, SSCTool);
    TDBGDivision = new ui::DataGrid(this, QStringLiteral("TDBGDivision"));
    connect(TDBGDivision, &ui::DataGrid::BeforeColUpdate, this, &frmDivision::TDBGDivision_BeforeColUpdate);
    connect(TDBGDivision, &ui::DataGrid::KeyDown, this, &frmDivision::TDBGDivision_KeyDown);
    outer->addWidget(TDBGDivision, 1);
    pnlInfo = ui::MakeInfoPanel(this, QStringLiteral("pnlInfo"));
    outer->addWidget(pnlInfo);

    formLoad(QStringLiteral("frmDivision"));
    ShowInfo();
    model_ = ui::MakeListModel(this);
    ConfigureDivisionGrid();
    GetDivisions();
}

// The grid is a child widget and is destroyed by the base class after model_ is gone, so it must
// drop its pointer to the model here first.
frmDivision::~frmDivision()
{
    TDBGDivision->setModel(nullptr);
    ui::ReleaseList(model_.get(), list_);
}

void frmDivision::LoadFormStrings()
{
    ui::ApplyCaptions(this, setup::AddDeleteCaptions(607));
}

// The three texts are joined with nothing between them, so any space or line break has to be part
// of the texts themselves.
void frmDivision::ShowInfo()
{
    pnlInfo->setText(GetLocalText(1316) + GetLocalText(1632) + GetLocalText(1633));
}

void frmDivision::ConfigureDivisionGrid()
{
    ui::DataGrid* g = TDBGDivision;
    // Runs one stage of the setup and turns an exception into a message, so a failure in the first
    // stage still lets the second one add the columns and attach the model.
    auto step = [this](const std::function<void()>& f) {
        try {
            f();
        } catch (const std::exception& e) {
            ui::MsgBox(QString::fromUtf8(e.what()), ui::vbOKOnly, QString(), this);
        }
    };
    step([&] {
        // Old columns go first, so calling this method again does not add a second set.
        g->clearColumns();
        ui::SetGridLook(g);
        g->setHeaderHeight(480);
    });
    step([&] {
        const QString br = QStringLiteral("\n");
        // clang-format off
        ui::AddGridColumn(g, QStringLiteral("Abbr") + br + QStringLiteral("Div"), QStringLiteral("ABBR"), 700, Qt::AlignHCenter, false, 3);
        ui::AddGridColumn(g, GetLocalText(723) + br + GetLocalText(137), QStringLiteral("BRACK_NAME"), 1500, Qt::AlignLeft, false, 15);
        ui::AddGridColumn(g, GetLocalText(180) + br + GetLocalText(1620), QStringLiteral("LOW_AGE"), 705, Qt::AlignRight, false, 2);
        ui::AddGridColumn(g, GetLocalText(180) + br + GetLocalText(1621), QStringLiteral("HIGH_AGE"), 705, Qt::AlignRight, false, 2);
        // AddGridColumn returns the column's index, which is needed below to attach the drop-down
        // choices.
        const int low = ui::AddGridColumn(g, GetLocalText(1622) + br + GetLocalText(141), QStringLiteral("LOW_YRDAT"), 1700, Qt::AlignRight);
        const int high = ui::AddGridColumn(g, GetLocalText(1622) + br + GetLocalText(140), QStringLiteral("HIGH_YRDAT"), 1700, Qt::AlignRight);
        // clang-format on
        g->column(low).valueItems = DateRuleItems();
        g->column(high).valueItems = DateRuleItems();
        ui::AddGridColumn(g, QString(), QString(), 45);
        g->applyColumns();
        // The model is attached last, when the columns and their choices are in place.
        g->setModel(model_.get());
    });
}

// Reloads the whole list and puts the cursor on the first row. The order by id matters: it makes
// the last row hold the highest id, and addDivision counts on it to find the row it has just
// inserted. If the query fails, the failure is reported and the grid is still rebound.
void frmDivision::GetDivisions()
{
    RunHandledStep(
        [this] {
            // The model lets go of the old recordset before that is closed, so it is not left
            // working on a closed list.
            model_->setRecordset(db::Recordset());
            list_.Close();
            list_ = gDb.OpenRecordset(QStringLiteral("select * from Bracket order by Bracket"), db::dbOpenDynaset);
            model_->setRecordset(list_);
            highestId_ = 0;
            // Bof and Eof are both true only for an empty set, where MoveLast has no row to go to;
            // highestId_ then stays 0. With ids 1, 2 and 7 it becomes 7.
            if (!(list_.Bof() && list_.Eof())) {
                list_.MoveLast();
                highestId_ = int(list_.Value(QStringLiteral("BRACKET")).nzLong());
                list_.MoveFirst();
            }
        },
        ReportFailureAs(QStringLiteral("frmDivision.GetDivisions")));
    TDBGDivision->rebind();
    if (TDBGDivision->rowCount() > 0)
        TDBGDivision->setRow(0);
}

// Finds the row by walking list_ in step with the grid. If no row has the id, the grid keeps its
// current row, but list_ is left on the last position tried.
void frmDivision::selectId(int id)
{
    for (int r = 0; r < TDBGDivision->rowCount(); ++r) {
        list_.SetAbsolutePosition(r);
        if (int(list_.Value(QStringLiteral("BRACKET")).nzLong()) == id) {
            TDBGDivision->setRow(r);
            return;
        }
    }
}

// Inserts a row with default values, reloads and opens its abbreviation cell for typing. The row
// is written before the user enters anything; if the abbreviation stays blank, done() removes it.
void frmDivision::addDivision()
{
    const bool ok = RunHandledStep(
        [this] {
            // An unfinished edit is written first, because GetDivisions will throw away the
            // current list.
            model_->submit();
            // The new id is taken from the table as the row is written, so it never repeats one.
            db::Transaction transaction(gDb);
            db::Recordset top = gDb.OpenRecordset(QStringLiteral("SELECT Max(BRACKET) AS Top FROM BRACKET"), db::dbOpenSnapshot);
            // With a highest id of 7 the new row gets 8. In an empty table Max gives Null, which
            // nzLong turns into 0, so the first id is 1.
            const int id = int(top.Value(0).nzLong()) + 1;
            top.Close();
            gDb.Execute(
                QStringLiteral("INSERT INTO BRACKET (BRACKET, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT, ABBR, BRACK_NAME) "
                               "VALUES (?, 0, 99, 'Y', 'Y', '', '')"),
                0, db::Params{db::Variant::fromInteger(id)});
            transaction.commit();
        },
        ReportFailureAs(QStringLiteral("frmDivision.Add")));
    if (!ok)
        return;
    GetDivisions();
    // The new row has the highest id and the list is sorted by id, so it is the last one.
    if (TDBGDivision->rowCount() > 0) {
        TDBGDivision->setRow(TDBGDivision->rowCount() - 1);
        TDBGDivision->setCol(colAbbr);
        TDBGDivision->setEditActive(true);
    }
}

// Remembers how the user is leaving the cell, for afterAge to read later. Qt reports Shift+Tab as
// Key_Backtab or as Key_Tab with Shift, so both forms are tested. At most one flag is true, and
// another key such as Enter clears both.
void frmDivision::TDBGDivision_KeyDown(int& key, Qt::KeyboardModifiers modifiers)
{
    tabKey_ = key == Qt::Key_Tab || key == Qt::Key_Backtab;
    shiftTabKey_ = key == Qt::Key_Backtab || (key == Qt::Key_Tab && (modifiers & Qt::ShiftModifier));
    if (shiftTabKey_)
        tabKey_ = false;
}

// Decides whether the typed value may enter the cell; setting cancel refuses it. A name must not
// be blank, an abbreviation may lead to a merge, and an age must pass TypedAgeFits. Columns
// without a case are accepted as typed.
void frmDivision::TDBGDivision_BeforeColUpdate(int col, const QVariant&, bool& cancel)
{
    const QVariant typed = TDBGDivision->pendingValue();
    const QString text = typed.toString().trimmed();
    const int row = TDBGDivision->row();
    switch (col) {
    case colName: cancel = text.isEmpty(); return;
    case colAbbr: {
        if (text.isEmpty()) {
            cancel = true;
            return;
        }
        // Without a row and an open list there is no id to leave out of the search below, so the
        // edit is refused.
        if (row < 0 || !list_.IsOpen()) {
            cancel = true;
            return;
        }
        // The division's own id is needed so that the query does not find the edited row itself.
        list_.SetAbsolutePosition(row);
        const int id = int(list_.Value(QStringLiteral("BRACKET")).nzLong());
        const int low = int(TDBGDivision->cellValue(row, colLowAge).toLongLong());
        const int high = int(TDBGDivision->cellValue(row, colHighAge).toLongLong());
        db::Recordset match;
        RunHandledStep(
            [&] {
                match = gDb.OpenRecordset(
                    QStringLiteral("SELECT BRACKET, LOW_AGE, HIGH_AGE FROM BRACKET WHERE UCase(ABBR)=? AND BRACKET<>?"),
                    db::dbOpenSnapshot, 0, db::Params{db::Variant(typed.toString().toUpper()), db::Variant::fromInteger(id)});
            },
            ReportFailureAs(QStringLiteral("frmDivision.BeforeColUpdate")));
        if (!match.IsOpen() || match.Eof())
            return; // a new abbreviation (or only its letter case changed)
        const int other = int(match.Value(0).nzLong());
        // Only equal age ranges can merge. If both divisions are 11 to 12 the user is asked; if
        // one is 11 to 12 and the other 13 to 14, a message appears and the edit is refused.
        const bool sameAges = match.Value(1).nzLong() == low && match.Value(2).nzLong() == high;
        match.Close();
        if (!sameAges) {
            ui::MsgBox(GetLocalText(1637), ui::vbOKOnly, QString(), this);
            cancel = true;
            return;
        }
        const QString question =
            GetLocalText(1634) + QStringLiteral("\r") + GetLocalText(1635) + QStringLiteral("\r") + GetLocalText(1636);
        if (ui::MsgBox(question, ui::vbYesNo, QString(), this) != ui::vbYes) {
            cancel = true;
            return;
        }
        // The merge runs once the grid has taken the edit.
        mergeFrom_ = id;
        // The edited division is the one that disappears, and the one already holding the
        // abbreviation stays.
        mergeInto_ = other;
        mergePending_ = true;
        TDBGDivision->postMessage([this] { afterMerge(); });
        return;
    }
    case colLowAge:
    case colHighAge: {
        // Ages are one or two digits.
        if (!setup::TypedAgeFits(*TDBGDivision, col, colLowAge, colHighAge, 2)) {
            cancel = true; // the info panel states the rule
            return;
        }
        // The cursor may have moved by the time the posted call runs, so the edited column is kept
        // here.
        editedAgeColumn_ = col;
        TDBGDivision->postMessage([this] { afterAge(); });
        return;
    }
    default: return;
    }
}

void frmDivision::MergeDivisions(int oldId, int newId)
{
    // The new id comes first because the parameters follow the order of the question marks: set,
    // then where. Merging 5 into 3 gives {3, 5}, and the same pair serves every update.
    const db::Params ids{db::Variant::fromInteger(newId), db::Variant::fromInteger(oldId)};
    db::Transaction transaction(gDb);
    for (const char* table : {"MtEvent", "MtEvente", "Records"})
        gDb.Execute(QStringLiteral("Update %1 set Bracket=? where bracket=?").arg(QLatin1String(table)), 0, ids);
    // These table names come from a list built at run time, so they pass through BracketName
    // before they go into the SQL.
    for (const QString& table : StandardSetTables())
        gDb.Execute(QStringLiteral("Update %1 set Bracket=? where bracket=?").arg(db::BracketName(table)), 0, ids);
    // The row goes last, once the tables above point to the other division. An exception on the
    // way skips the commit.
    gDb.Execute(QStringLiteral("DELETE FROM BRACKET WHERE BRACKET=?"), 0, db::Params{db::Variant::fromInteger(oldId)});
    transaction.commit();
}

// Runs from the message posted by the abbreviation check. The list is reloaded even when the merge
// fails, so the grid again shows what the table holds.
void frmDivision::afterMerge()
{
    model_->revert(); // the edited row goes with the merge
    RunHandledStep([this] { MergeDivisions(mergeFrom_, mergeInto_); },
                   ReportFailureAs(QStringLiteral("frmDivision.MergeDivisions")));
    mergePending_ = false;
    GetDivisions();
}

// Writes the new age, reloads the rows and puts the cursor back where the user was heading. The
// row number is read first, since the reload can move the cursor.
void frmDivision::afterAge()
{
    const int row = TDBGDivision->row();
    int id = -1;
    RunHandledStep(
        [&] {
            model_->submit();
            if (row >= 0) {
                list_.SetAbsolutePosition(row);
                // The id is read before Requery and used afterwards to find the division again. It
                // stays -1 if there was no row or the write failed, and then no row is selected.
                id = int(list_.Value(QStringLiteral("BRACKET")).nzLong());
            }
            list_.Requery();
            model_->refresh();
        },
        ReportFailureAs(QStringLiteral("frmDivision.PostEvent")));
    TDBGDivision->rebind();
    if (id >= 0)
        selectId(id);
    // After an edit in the low age column (2), Tab goes to 3 and Shift+Tab to 1. With another key
    // the column is left alone.
    if (shiftTabKey_)
        TDBGDivision->setCol(editedAgeColumn_ - 1);
    else if (tabKey_)
        TDBGDivision->setCol(editedAgeColumn_ + 1);
    mergePending_ = false;
}

// Tells whether a result or entry belongs to an event of this division. Those tables hold no
// direct test here, so they are joined to their event table on mtevent. One row found is enough.
// Errors pass to the caller.
bool frmDivision::HasBracketRecords(const QString& table, const QString& eventTable, int id)
{
    const QString sql = QStringLiteral("select bracket from [%1] inner join [%2] on [%1].mtevent = [%2].mtevent where bracket=%3")
                            .arg(table, eventTable, QString::number(id));
    db::Recordset rs = gDb.OpenRecordset(sql, db::dbOpenSnapshot);
    const bool found = !rs.Eof();
    rs.Close();
    return found;
}

// Refuses, with a message, when results or entries use the division. It neither asks for
// confirmation nor reloads the grid; SSCTool_Click does both and also reports an exception thrown
// here.
void frmDivision::DeleteOneDivision()
{
    const int row = TDBGDivision->row();
    if (row < 0)
        return;
    list_.SetAbsolutePosition(row);
    const int id = int(list_.Value(QStringLiteral("BRACKET")).nzLong());
    if (HasBracketRecords(QStringLiteral("Result"), QStringLiteral("MTEVENT"), id)) {
        ui::MsgBox(GetLocalText(1630), ui::vbOKOnly, QString(), this);
        return;
    }
    if (HasBracketRecords(QStringLiteral("Entry"), QStringLiteral("MTEVENTE"), id)) {
        ui::MsgBox(GetLocalText(1631), ui::vbOKOnly, QString(), this);
        return;
    }
    gDb.Execute(QStringLiteral("DELETE FROM BRACKET WHERE BRACKET=?"), 0, db::Params{db::Variant::fromInteger(id)});
}

// The index is the position in SSCTool, shared by the menu and the tool bar.
void frmDivision::SSCTool_Click(int index)
{
    switch (index) {
    case 0: addDivision(); break;
    case 2: {
        const int row = TDBGDivision->row();
        if (row < 0)
            return;
        auto cell = [&](int col) { return TDBGDivision->cellText(row, col); };
        const QString question = GetLocalText(1627) + cell(colAbbr) + QStringLiteral("\r") + GetLocalText(1628) + cell(colName)
                                 + QStringLiteral("\r") + GetLocalText(1312) + cell(colLowAge) + QStringLiteral("\r")
                                 + GetLocalText(1313) + cell(colHighAge) + GetLocalText(1314);
        if (ui::MsgBox(question, ui::vbYesNo, GetLocalText(1629), this) != ui::vbYes)
            return;
        RunHandledStep(
            [this] {
                // The pending edit is settled before the row under it is deleted.
                model_->submit();
                DeleteOneDivision();
            },
            ReportFailureAs(QStringLiteral("frmDivision.DeleteOneDivision")));
        GetDivisions();
        break;
    }
    case 4: reject(); break;
    default: break;
    }
}

// The closed_ flag makes the clean-up run once, even if done() is called again. The order counts:
// the last edit is written first, so an abbreviation just typed saves its row from the DELETE, and
// the grid and model let go of the list before it closes.
void frmDivision::done(int result)
{
    if (!closed_) {
        closed_ = true;
        model_->submit();
        TDBGDivision->setModel(nullptr);
        model_->setRecordset(db::Recordset());
        IgnoreFailure([&] { list_.Close(); }); // the list goes with the window whether or not it closes
        // Stays 0 if the DELETE fails, so the message about removed rows is not shown.
        qint64 removed = 0;
        RunHandledStep(
            [&] {
                // Joining '' to ABBR turns Null into an empty text, so Null, empty and all-space
                // abbreviations are treated alike.
                gDb.Execute(QStringLiteral("DELETE * FROM BRACKET WHERE TRIM(ABBR & '') = ''"));
                removed = gDb.RecordsAffected();
            },
            ReportFailureAs(QStringLiteral("frmDivision.Form_QueryUnload")));
        if (removed > 0)
            ui::MsgBox(GetLocalText(1626), ui::vbOKOnly, QString(), this);
    }
    ui::Dialog::done(result);
}

} // namespace ks
