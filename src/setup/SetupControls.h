#pragma once
// What the age-group and division grids share: their menu and tool bar for adding and deleting
// rows, with its captions, and the check of an age typed into a low / high pair.
#include "platform/ui/FormBase.h"

#include <array>
#include <functional>
#include <tuple>
#include <vector>

class QAction;
class QBoxLayout;
class QMenuBar;
class QToolBar;
class QWidget;

namespace ks::ui {
class DataGrid;
}

namespace ks::setup {

// The menu (Add, Delete, Help) and tool bar (Add 0, Delete 2, Exit 4) of a grid whose rows are
// added and deleted, set on OUTER; the rows and tools run CLICK(tool index), Help the form's help.
// Returns the menu bar, its Add, Delete and Help rows and the tool bar.
std::tuple<QMenuBar*, QAction*, QAction*, QAction*, QToolBar*>
MakeAddDeleteBars(QWidget* form, QBoxLayout* outer, const std::function<void(int)>& click, std::array<QAction*, 5>& tool);
// Their captions, with the form's own caption CAPTIONID.
std::vector<ui::CaptionItem> AddDeleteCaptions(int captionId);

// Whether the age typed in GRID's current row, in column COL of the pair LOWCOL/HIGHCOL, is a
// whole number of at most DIGITS digits that keeps the low age no higher than the high one.
bool TypedAgeFits(const ui::DataGrid& grid, int col, int lowCol, int highCol, int digits);

} // namespace ks::setup
