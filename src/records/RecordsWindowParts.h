#pragma once
// What the Records and Standards windows build alike: their menus, the opening steps that tell a
// failure and go on, the filter bar (sex, age group, age division, event, distance) and the age
// group entries of the age-group filter.
#include "platform/ui/FormBase.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QWidget;

namespace ks {

namespace db {
class Recordset;
}

namespace ui {
class DataGrid;
class MultiColumnCombo;
class RecordsetModel;
class OptionArray;
}

namespace recordsparts {

// An item NAME of MENU running WORK.
QAction* AddItem(QMenu* menu, const char* name, const char* text, std::function<void()> work);
// A drop-down menu NAME of BAR.
QMenu* AddMenu(QMenuBar* bar, const char* name, const char* title);

// The caption rows both windows have (menus, filter labels, sex options, tool tips 3, 4, 7) and
// then OWN.
std::vector<ui::CaptionItem> BrowserCaptions(std::initializer_list<ui::CaptionItem> own);

// Runs one step of opening OWNER: a failure is told ("Form_Load: ...") and the opening goes on.
void LoadStep(QWidget* owner, const std::function<void()>& work);

// The filter bar vsEFilter and its controls.
struct FilterBar {
    QWidget* panel = nullptr;
    ui::OptionArray* optSex = nullptr; // 0 Male, 1 Female, 2 the third caption
    QLabel* lblAgeGroups = nullptr;
    QComboBox* cboAgeGroup = nullptr;
    QLabel* lblDivision = nullptr;
    ui::MultiColumnCombo* cboDivision = nullptr;
    QComboBox* ComboArray4 = nullptr; // ComboArray(4), the event filter
    QLineEdit* txtDist = nullptr;
};

struct FilterTexts {
    const char* both;       // the third sex option
    const char* ageGroups;  // lblAgeGroups
    const char* division;   // lblDivision
    const char* event;      // LabelArray(4)
    bool sexPanel;          // the sex options sit on a panel SSPanel1
};

// Makes the filter bar on FORM. A changed sex, age group, division or event runs REQUERY; a
// distance typed runs DISTANCEDONE.
FilterBar MakeFilterBar(QWidget* form, const FilterTexts& texts, const std::function<void()>& requery,
                        const std::function<void()>& distanceDone);

// The entries of an age-group filter for the rows of LIST, each age pair once in the order of the
// rows ("Open", "12 & Under", "40 & Over", "13 - 14"); KEYS gets each pair as four digits
// ("1314"). SKIPUNSET leaves out the pair 0 - 0.
QStringList AgeGroupEntries(const db::Recordset& list, QStringList& keys, bool skipUnset);

// The columns of a grid row a removal question names.
struct RowColumns {
    int gen, low, high, distance, event;
};

// The question before row ROW of GRID goes: HEAD, then the sex after SEXLABEL, the low and high
// ages, the distance and the event, and END.
QString RemoveRowQuestion(const ui::DataGrid& grid, int row, const RowColumns& cols, const QString& head,
                          const QString& sexLabel, const QString& lowLabel, const QString& end);

// Removes the current row of LIST, the rows GRID shows through MODEL, under the handler as SOURCE
// (TOCURRENTROW first puts LIST on the grid's row) and shows the row after it; false when the
// handler gave up.
bool DeleteCurrentRow(const QString& source, ui::DataGrid* grid, ui::RecordsetModel* model, db::Recordset& list,
                      const std::function<void()>& toCurrentRow);

} // namespace recordsparts
} // namespace ks
