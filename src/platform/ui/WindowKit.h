#pragma once
// What the windows are built with: controls made with their names in one call, menus and tool
// bars, option arrays, a grid over a recordset list, closing a window, and a form's controls
// reached by name ("cboMeets", or element 2 of the control array "CSCboGroup": "CSCboGroup(2)").
#include "platform/db/Variant.h"
#include "platform/sys/Error.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/OptionArray.h"

#include <QComboBox>
#include <QString>
#include <QWidget>
#include <Qt>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

class QAction;
class QBoxLayout;
class QCheckBox;
class QCloseEvent;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QToolBar;

namespace ks::db {
struct Bookmark;
class Recordset;
} // namespace ks::db

namespace ks::ui {

class DataGrid;
struct GridColumn;
class RecordsetModel;

// --- Controls -------------------------------------------------------------------------------

QCheckBox* MakeCheck(QWidget* parent, const char* name, const char* text);
QLineEdit* MakeLine(QWidget* parent, const QString& name, int maxLength);
QPushButton* MakeButton(QWidget* parent, const QString& name, const char* text);
QGroupBox* MakeFrame(QWidget* parent, const QString& name, const char* title);
// The word-wrapped info panel NAME under a form's grid.
QLabel* MakeInfoPanel(QWidget* parent, const QString& name);

// Buttons NAME(0), NAME(1), ... with TEXTS added to LAYOUT, each running CLICK(index); KEEP gets each.
void MakeButtons(QWidget* parent, const QString& name, std::initializer_list<const char*> texts, QBoxLayout* layout,
                 const std::function<void(int)>& click, const std::function<void(int, QPushButton*)>& keep);
// The same buttons in a row at the right under OUTER.
void AddButtonRow(QWidget* parent, QBoxLayout* outer, const QString& name, std::initializer_list<const char*> texts,
                  const std::function<void(int)>& click, const std::function<void(int, QPushButton*)>& keep);

// --- Menus and tool bar ---------------------------------------------------------------------

// A menu bar entry NAME ("mnuAdd") with TEXT that runs WORK.
QAction* AddMenuItem(QMenuBar* bar, const char* name, const char* text, std::function<void()> work);
// An item NAME of MENU running WORK.
QAction* AddMenuItem(QMenu* menu, const char* name, const char* text, std::function<void()> work);
// A drop-down menu NAME of BAR.
QMenu* AddMenu(QMenuBar* bar, const char* name, const char* title);

// A form's tool bar vsETools: one button SSCTool(index) per tool, each running CLICK(index).
struct ToolButton {
    int index;
    const char* text;
    const char* tip;
};
QToolBar* MakeToolBar(QWidget* form, std::initializer_list<ToolButton> tools, const std::function<void(int)>& click,
                      const std::function<void(int, QAction*)>& keep);
// The word WORD of a tool button in the interface language, and its text id (0: the same word in
// every language).
QString ToolCaptionText(const QString& word);
int ToolCaptionId(const QString& word);

// --- Option arrays --------------------------------------------------------------------------

// Adds option INDEX with TEXT to OPTIONS, its button placed in LAYOUT.
QRadioButton* AddOption(OptionArray* options, int index, const char* text, QLayout* layout);
// A new option array NAME of FORM, its options TEXTS numbered from 0 and placed in LAYOUT.
OptionArray* MakeOptions(QWidget* form, const QString& name, std::initializer_list<const char*> texts, QLayout* layout);
// No option of OPTIONS selected (as a new database's empty field shows them).
void ClearOptions(OptionArray* options);
// Selects option INDEX without running its click handler; none when INDEX is not an option.
void ShowOption(OptionArray* options, int index);

// --- A grid over a recordset list -----------------------------------------------------------

// The browsers' grid look: Arial 8, the current row white on blue, a bold blue caption.
void SetGridLook(DataGrid* grid);
// Appends a column bound to FIELD (empty: unbound), WIDTH twips wide, its heading centred.
int AddGridColumn(DataGrid* grid, const QString& caption, const QString& field, int width,
                  Qt::Alignment alignment = Qt::AlignLeft, bool locked = false, int maxLength = 0);

// One column of a browser grid: FIELD empty for an unbound one, FORMAT its number format.
struct ListColumn {
    QString caption;
    const char* field;
    int width;
    Qt::Alignment align;
    bool locked;
    int maxLength;
    const char* format = "";
};
// Clears GRID, gives it the browsers' look and heading height and adds COLUMNS; ADJUST(index in
// COLUMNS, column), when given, then sets what is that column's own.
void SetGridColumns(DataGrid* grid, std::initializer_list<ListColumn> columns,
                    const std::function<void(int, GridColumn&)>& adjust = {});

// The model of an editable grid's list; an edit the engine refuses is shown over FORM.
std::unique_ptr<RecordsetModel> MakeListModel(QWidget* form);

// Adds a row of VALUES (field name, value) to the table recordset RS and makes it current.
void AddRowWith(db::Recordset& rs, std::initializer_list<std::pair<const char*, db::Variant>> values);

// GRID shows LIST's rows through MODEL anew, on AT when it is valid (true then).
bool ShowListAt(DataGrid* grid, RecordsetModel* model, db::Recordset& list, const db::Bookmark& at);
// GRID shows the changes to LIST on the row that was current before.
void ShowListChanges(DataGrid* grid, RecordsetModel* model, db::Recordset& list);
// After a delete: CLONE is taken again and GRID shows LIST's rows, on NEXT when it is valid
// (true then).
bool ShowRowsAfterDelete(DataGrid* grid, RecordsetModel* model, db::Recordset& clone, db::Recordset& list,
                         const db::Bookmark& next);
// Shows the rows GRID has after a query, from its first row on.
void ShowFromFirstRow(DataGrid* grid);
// Marks heading COL of GRID as the sorted one and keeps it in SORTCOLUMN.
void HighlightSortHeading(DataGrid* grid, int col, int& sortColumn);
// Has GRID read its current row again once the edit in hand is through.
void RefetchCurrentRowLater(DataGrid* grid);

// A grid's list released: the model lets go of it first, then it closes.
void ReleaseList(RecordsetModel* model, db::Recordset& list);
// A closing browser's lists let go: GRID of MODEL, MODEL of LIST, then CLONE and LIST close.
// Nothing here may stop the window closing.
void ReleaseBrowserLists(DataGrid* grid, RecordsetModel* model, db::Recordset& clone, db::Recordset& list);

// --- Closing --------------------------------------------------------------------------------

// Closes FORM's window: the frame it stands in inside the main window, or FORM itself.
void CloseForm(QWidget* form);

// Accepts the close E; the first time only, LASTWORK runs (what the form lets go of, its
// Unloaded signal) and UNLOADED is set, so that a second close does nothing more.
void CloseOnce(QCloseEvent* e, bool& unloaded, const std::function<void()>& lastWork);

// --- Controls by name -----------------------------------------------------------------------

// The run-time error of a form that lacks a control a routine names.
inline constexpr int errControlNotFound = 438;

// The control NAME (element INDEX of a control array when INDEX >= 0) of FORM as a T; throws
// ks::Error 438 when the form has no such control.
template <class T>
T* FormControl(QWidget* form, const QString& name, int index = -1)
{
    const QString full = index >= 0 ? ArrayName(name, index) : name;
    T* control = nullptr;
    if (form) {
        if (form->objectName() == full)
            control = dynamic_cast<T*>(form);
        if (!control)
            control = form->findChild<T*>(full);
    }
    if (!control)
        throw Error(errControlNotFound, QStringLiteral("Object doesn't support this property or method: %1").arg(full));
    return control;
}

// Rows of a drop-down: a multi-column combo takes the row's columns, a plain list the text.
void ClearComboRows(QComboBox* combo);
void AddComboRow(QComboBox* combo, const QString& row);
// The row's text, columns joined by ";".
QString ComboRowText(const QComboBox* combo, int row);

} // namespace ks::ui
