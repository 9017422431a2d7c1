#pragma once
// What the set-up forms share: their controls made with their names in one call, an option
// array with none selected, and a procedure's steps under the common error handler.
#include "platform/db/Variant.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/OptionArray.h"

#include <QString>
#include <Qt>
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

class QAction;
class QBoxLayout;
class QCheckBox;
class QCloseEvent;
class QMenuBar;
class QToolBar;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace ks::db {
class Database;
class Recordset;
}

namespace ks::ui {
class DataGrid;
class RecordsetModel;
}

namespace ks::setup {

// A menu bar entry NAME ("mnuAdd") with TEXT that runs WORK.
QAction* AddMenuItem(QMenuBar* bar, const char* name, const char* text, std::function<void()> work);

// A form's tool bar vsETools: one button SSCTool(index) per tool, each running CLICK(index).
struct ToolButton {
    int index;
    const char* text;
    const char* tip;
};
QToolBar* MakeToolBar(QWidget* form, std::initializer_list<ToolButton> tools, const std::function<void(int)>& click,
                      const std::function<void(int, QAction*)>& keep);

// The menu (Add, Delete, Help) and tool bar (Add 0, Delete 2, Exit 4) of a grid whose rows are
// added and deleted, set on OUTER; the rows and tools run CLICK(tool index), Help the form's help.
// Returns the menu bar, its Add, Delete and Help rows and the tool bar.
std::tuple<QMenuBar*, QAction*, QAction*, QAction*, QToolBar*>
MakeAddDeleteBars(QWidget* form, QBoxLayout* outer, const std::function<void(int)>& click, std::array<QAction*, 5>& tool);
// Their captions, with the form's own caption CAPTIONID.
std::vector<ui::CaptionItem> AddDeleteCaptions(int captionId);

// The word-wrapped info panel NAME under a form's grid.
QLabel* MakeInfoPanel(QWidget* parent, const QString& name);

// Buttons NAME(0), NAME(1), ... with TEXTS added to LAYOUT, each running CLICK(index); KEEP gets each.
void MakeButtons(QWidget* parent, const QString& name, std::initializer_list<const char*> texts, QBoxLayout* layout,
                 const std::function<void(int)>& click, const std::function<void(int, QPushButton*)>& keep);

// Adds a row of VALUES (field name, value) to the table recordset RS and makes it current.
void AddRowWith(db::Recordset& rs, std::initializer_list<std::pair<const char*, db::Variant>> values);

// The model of an editable grid's list; an edit the engine refuses is shown over FORM.
std::unique_ptr<ui::RecordsetModel> MakeListModel(QWidget* form);

// A grid's list released: the model lets go of it first, then it closes.
void ReleaseList(ui::RecordsetModel* model, db::Recordset& list);

// GRID shows the changes to LIST on the row that was current before.
void ShowListChanges(ui::DataGrid* grid, ui::RecordsetModel* model, db::Recordset& list);

// Closes FORM's window: the frame it stands in inside the main window, or FORM itself.
void CloseFormWindow(QWidget* form);

// Accepts the close E; the first time only, LASTWORK runs (what the form lets go of, its
// Unloaded signal) and UNLOADED is set, so that a second close does nothing more.
void CloseOnce(QCloseEvent* e, bool& unloaded, const std::function<void()>& lastWork);

// Runs WORK as one transaction of DATABASE: all of its changes stay, or none (the failure goes on).
void InOneTransaction(db::Database& database, const std::function<void()>& work);

// The set-up grids' look: Arial 8, the current row white on blue, a bold blue caption.
void SetGridLook(ui::DataGrid* grid);
// Appends a column bound to FIELD (empty: unbound), WIDTH twips wide, its heading centred.
int AddGridColumn(ui::DataGrid* grid, const QString& caption, const QString& field, int width,
                  Qt::Alignment alignment = Qt::AlignLeft, bool locked = false, int maxLength = 0);

QCheckBox* MakeCheck(QWidget* parent, const char* name, const char* text);
QLineEdit* MakeLine(QWidget* parent, const QString& name, int maxLength);
QPushButton* MakeButton(QWidget* parent, const QString& name, const char* text);
QGroupBox* MakeFrame(QWidget* parent, const QString& name, const char* title);
// Adds option INDEX with TEXT to OPTIONS, its button placed in LAYOUT.
QRadioButton* AddOption(ui::OptionArray* options, int index, const char* text, QLayout* layout);
// A new option array NAME of FORM, its options TEXTS numbered from 0 and placed in LAYOUT.
ui::OptionArray* MakeOptions(QWidget* form, const QString& name, std::initializer_list<const char*> texts,
                             QLayout* layout);
// No option of OPTIONS selected (as a new database's empty field shows them).
void ClearOptions(ui::OptionArray* options);
// Selects option INDEX without running its click handler; none when INDEX is not an option.
void ShowOption(ui::OptionArray* options, int index);

// Runs STEP of the procedure SOURCE ("frmCodes.GetCodes"); a failure is reported through the
// common error handler, whose answer repeats it, goes on (true) or leaves (false).
bool Step(const QString& source, const std::function<void()>& step);

// Whether the age typed in GRID's current row, in column COL of the pair LOWCOL/HIGHCOL, is a
// whole number of at most DIGITS digits that keeps the low age no higher than the high one.
bool TypedAgeFits(const ui::DataGrid& grid, int col, int lowCol, int highCol, int digits);

// The leading number of TEXT as the engine's Val reads it ("12abc" 12, "abc" 0).
double LeadingNumber(const QString& text);

} // namespace ks::setup
