#pragma once
// What the Records and Standards windows build alike: their menus, the filter bar (sex, age group,
// age division, event, distance) and the age group entries of the age-group filter. What every
// window is built with is in platform/ui/WindowKit.h and base/WindowSteps.h.
#include "platform/ui/FormBase.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QObject;
class QToolBar;
class QWidget;

namespace ks {

namespace db {
class Recordset;
}

namespace ui {
class DataGrid;
class MultiColumnCombo;
class OptionArray;
} // namespace ui

namespace recordsparts {

// The chooser NAME of the sets on TOOLS, after its label lblCombo(0) showing LABEL.
ui::MultiColumnCombo* AddSetChooser(QToolBar* tools, const char* label, const char* name);

// The age groupings a new file or set may have ("Age Group", "Age Division", "Open").
QStringList GroupingEntries();
// The age-grouping chooser cboMeetAge of FORM, with none chosen.
QComboBox* MakeGroupingCombo(QWidget* form);
// Puts the groupings in COMBO anew, keeping the chosen entry (after a language change).
void RefillGroupings(QComboBox* combo);

// The frame ssfCopy titled TITLE with the chooser NAME of the file or set to copy, after its label
// lblCombo(0) showing LABEL.
struct CopyChooser {
    QGroupBox* frame = nullptr;
    ui::MultiColumnCombo* chooser = nullptr;
};
CopyChooser MakeCopyChooser(QWidget* form, const char* title, const char* label, const char* name);

// The caption rows both windows have (menus, filter labels, sex options, tool tips 3, 4, 7) and
// then OWN.
std::vector<ui::CaptionItem> BrowserCaptions(std::initializer_list<ui::CaptionItem> own);

// The name of event CODE; empty for a code without one.
QString EventName(int code);
// Refills the event filter COMBO with the events of codes 0 to 18.
void FillEventFilter(QComboBox* combo);

// The controls and the filter and sort state both windows keep, by the names the windows use.
struct BrowserControls {
    ui::OptionArray* optSex = nullptr; // 0 Male, 1 Female, 2 both
    QComboBox* cboAgeGroup = nullptr;
    ui::MultiColumnCombo* cboDivision = nullptr;
    QComboBox* ComboArray4 = nullptr; // ComboArray(4), the event filter
    QLineEdit* txtDist = nullptr;
    QLabel* lblAgeGroups = nullptr;
    QLabel* lblDivision = nullptr;
    QWidget* vsEFilter = nullptr;
    QToolBar* vsETools = nullptr;
    std::map<int, QAction*> SSCTool; // 0 add, 1 edit, 2 delete, 3 print, 4 exit, 7 filters (11 preview)
    QMenuBar* menuBar = nullptr;
    QAction* mnuCreate = nullptr;
    QAction* mnuAdd = nullptr;
    QAction* mnuEdit = nullptr;
    QAction* mnuDelete = nullptr;
    QAction* mnuFilters = nullptr;
    QAction* mnuHelp = nullptr;

    bool IsLoading = false;
    QString SortOrder;
    bool IRDescending = false;
    int SortColumn = 0;
    QStringList AgeGroupKeys;
};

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
    const char* both;      // the third sex option
    const char* ageGroups; // lblAgeGroups
    const char* division;  // lblDivision
    const char* event;     // LabelArray(4)
    bool sexPanel;         // the sex options sit on a panel SSPanel1
};

// Makes the filter bar on FORM. A changed sex, age group, division or event runs REQUERY; a
// distance typed runs DISTANCEDONE.
FilterBar MakeFilterBar(QWidget* form, const FilterTexts& texts, const std::function<void()>& requery,
                        const std::function<void()>& distanceDone);

// Puts the controls of BAR in FORM's members of the same names.
void TakeFilterBar(BrowserControls& form, const FilterBar& bar);

// The Add, Edit and Delete menus mnuAdd, mnuEdit, mnuDelete of FORM's menu bar (running tools 0, 1
// and 2 through TOOL) and the View menu with its checkable Filters item mnuFilters running FILTERS.
void AddEditMenus(BrowserControls& form, const std::function<void(int)>& tool, std::function<void()> filters);

// Shows the filter bar BAR above GRID while FILTERS is checked, else hides it. A click that is not
// the menu's own (SENDER, e.g. the tool button) flips the check mark first.
void ToggleFilterBar(QAction* filters, const QObject* sender, QWidget* bar, QWidget* grid);

// The clauses the sex option SEX (2 both) and the age group entry AGEENTRY (0 all, else a pair of
// KEYS) add to a filter's query.
QString SexAndAgeClauses(int sex, int ageEntry, const QStringList& keys);
// The clauses the event-filter entry EVENTENTRY (0 all, 19 Super Weight) and the typed DISTANCE
// add to a filter's query.
QString EventAndDistanceClauses(int eventEntry, const QString& distance);

// Refills the age-group filter COMBO with "All" and, when CHOSEN and LIST has rows, the entries of
// LIST (see AgeGroupEntries), and chooses "All"; LOADING is held while it fills.
void FillAgeGroupFilter(QComboBox* combo, QStringList& keys, bool& loading, const db::Recordset& list, bool chosen,
                        bool skipUnset);

// Reads the mark TYPED for EVENT over DISTANCE in UNIT into SCORE and TIMING; false when it is no
// mark (a status word is told "Invalid Mark" on OWNER).
bool ReadTypedMark(QWidget* owner, QString& typed, int event, qint32 distance, QString& unit, qint32& score, QString& timing);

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
QString RemoveRowQuestion(const ui::DataGrid& grid, int row, const RowColumns& cols, const QString& head, const QString& sexLabel,
                          const QString& lowLabel, const QString& end);

} // namespace recordsparts
} // namespace ks
