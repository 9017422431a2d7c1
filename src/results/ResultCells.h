#pragma once
// What the results-by-name and results-by-event windows share about their result cells: the
// round groups of columns, the text of a cell drawn from the stored RESULT row, the units a typed
// mark is read in, the commit of a typed cell through the result writers, and the window's own
// meet, credited team and athlete put back into the current selection before each write.
#include "core/FilterSQL.h"
#include "core/FormHelpers.h"
#include "core/OpenOnce.h"
#include "core/ResultWriters.h"
#include "data/CurrentSelection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/OpenForms.h"

#include <QColor>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <QDate>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QToolBar;
class QVBoxLayout;

namespace ks {

namespace db {
class Recordset;
}
namespace ui {
class DataGrid;
class MultiColumnCombo;
class RecordsetModel;
class RibbonToggle;
struct GridColumn;
struct GridStyle;
} // namespace ui

// The kinds of result cell, in the order the cell text is asked for.
enum ResultCellKind : int { kCellMark = 0, kCellPlace = 1, kCellDQ = 2, kCellPoints = 3, kCellWind = 4 };

// One round's columns of a results grid; -1 where the round has no such column.
struct RoundGroup {
    QLatin1StringView round; // the F_P letter the group shows and writes
    int mark;
    int dq;
    int wind;
    int place;
    int points;
};

// The round and kind of a grid column; none for a column outside the groups.
struct RoundCell {
    QString round;
    int kind = kCellMark;
};
std::optional<RoundCell> RoundCellOf(std::span<const RoundGroup> groups, int col);
// Every column of GROUP that is not -1, mark first.
QList<int> RoundColumns(const RoundGroup& group);

// The cell text of KIND for the individual result (MEET, ATHLETE, "I", MTEVENT, ROUND), sought on
// the shared RESULT cursor: the mark or status word (an exhibition with its X), the place as
// stored, "True"/"False" for the DQ box, the points, the wind; empty when there is no row.
QString ResultValue(qint32 meet, qint32 athlete, qint32 mtEvent, const QString& round, int kind);

// The mark text of a stored result: the status word when it has no score, points for combined
// events, a field mark in its unit, or a time (a hand time ending in "h"); Ex in front.
QString StoredMarkText(qint32 score, int status, int event, qint32 distance, const QString& markYD, const QString& timing,
                       const QString& exhibition);

// Stores what was typed (or ticked) into a result cell of KIND and ROUND of EVENT for the current
// athlete through the one writer of that kind. OLD is the cell's value before the edit. False
// when the edit is to be cancelled: an emptied mark (after text 2415), a mark the parser refused,
// or a writer that refused; PLACEPOINTSCANCEL also cancels a refused place or points.
bool CommitResultCell(int kind, const QString& round, const QVariant& typed, const QVariant& old, const MeetEventInfo& event,
                      bool placePointsCancel);

// The place cell's display: empty for 0.
QString PlaceText(const QVariant& value);

// Makes COL a DQ check box: the two pictures, a click cycles it.
void MakeCheckBoxColumn(ui::GridColumn& col);

// The backgrounds of the results grids.
inline const QColor kDisqualifiedBack{255, 192, 192}; // DQ cells, exhibition marks
inline const QColor kComponentBack{255, 192, 255};    // component events of combined events

// The window's own meet, credited team and current athlete, put into gCurrentMeet, gCurrentTeam
// and gCurrentAthlete: another window may have changed them since.
void ApplyWindowSelection(qint32 meet, qint32 team, qint32 athlete);

// --- what both windows are built from ---------------------------------------------------

// One column of a grid laid out in code; an empty FIELD is an unbound column.
struct ColumnSpec {
    QString caption;
    const char* field;
    int width;
    Qt::Alignment align;
    Qt::Alignment head;
};
// The column of SPEC, named after its field (or "col<INDEX>").
ui::GridColumn MakeColumn(const ColumnSpec& spec, int index);
// The seventeen result columns of the four rounds, captioned "round word" over "field word":
// Finals mark, DQ, wind, place, points; then mark, DQ, wind, place of the other three. DQWIDTHS
// and PLACEWIDTHS per round; SEMIDQ heads the semi-final DQ, SEMIWORD its wind and place.
std::vector<ColumnSpec> RoundColumnSpecs(const std::array<int, 4>& dqWidths, const std::array<int, 4>& placeWidths,
                                         const QString& semiDq, const QString& semiWord);

// The meet a results window works on, read once as it opens (gMeetStart and gMeetEnd are set).
struct WindowMeet {
    qint32 meet = 0;
    QString ageGroups;
    bool outdoor = false;
    QDate ageUp;     // gNoDate when the meet has none
    QString caption; // the start date, two blanks and the name
};
// False when there is no such meet.
bool ReadWindowMeet(qint32 meet, WindowMeet& out);

// Runs STEP of FORM's PROC under the common error handler; false when its answer was to leave.
bool ResultsStep(const char* form, const char* proc, const std::function<void()>& step);

// Opens SQL as LIST (a dynaset), CLONE a second cursor over it, and binds GRID to it through
// MODEL (made on first use), under FORM's PROC; false when the error handler's answer was to leave.
bool BindList(const char* form, const char* proc, const QString& sql, db::Recordset& list, db::Recordset& clone,
              std::unique_ptr<ui::RecordsetModel>& model, ui::DataGrid& grid);

// The opener of a results window W (one at a time): the open one comes forward; a new one is
// shown when its load step ran to its end. Nullptr without a current meet.
template <class W>
W* ShowResultsWindow(const char* name, QWidget* owner)
{
    if (gCurrentMeet == 0)
        return nullptr;
    return OpenOnce<W>(QLatin1String(name), owner,
                       {.load =
                            [](W& form) {
                                if (form.loaded())
                                    return true;
                                form.close();
                                return false;
                            },
                        .cameForward =
                            [](W& open) {
                                open.show();
                                open.raise();
                                open.activateWindow();
                            }});
}

// A tool button SSCTool(index) with its text and tool tip.
struct ToolButtonSpec {
    int index;
    const char* text;
    const char* tip;
};
// Adds BUTTONS to BAR into TOOLS (by index); a click calls CLICK with the index.
void AddToolButtons(QToolBar* bar, std::span<const ToolButtonSpec> buttons, std::array<QAction*, 9>& tools,
                    const std::function<void(int)>& click);
// The menu item NAME with TEXT in MENU; choosing it calls CLICK.
QAction* AddMenuItem(QMenu* menu, const char* name, const char* text, const std::function<void()>& click);
// On BAR: the label lblFilter(6) "Results for Team" and its drop-down CSCboTeam(1), then the four
// round toggles SSRibShow(0) to (3), semi-finals and quarter-finals pressed (hidden). A click on
// a toggle calls TOGGLED with its index. The Splits and Print commands (SSCTool 0 and 5 and their
// menu items) are enabled as far as the windows they open are in the program.
struct ResultsToolBar {
    QLabel*& teamLabel;
    ui::MultiColumnCombo*& team;
    std::array<ui::RibbonToggle*, 4>& rounds;
    std::array<QAction*, 9>& tools;
    QAction* splitsMenu;
    QAction* printMenu;
};
void AddResultsToolBar(QWidget* form, QToolBar* bar, const ResultsToolBar& parts, const std::function<void(int)>& toggled);
// The letter buttons cmdLetter(0) to (25), "&A" to "&Z", into ROW.
void AddLetterButtons(QWidget* parent, QHBoxLayout* row, std::array<QPushButton*, 26>& letters,
                      const std::function<void(int)>& click);

// The choices of a filter panel's group, subgroup and school-year drop-downs.
GroupChoices GroupChoicesOf(const std::array<ui::MultiColumnCombo*, 3>& combos);
// The team of row ROW of a team drop-down (row k is gTeams entry k - 1); 0 for the blank row.
qint32 TeamOfComboRow(int row);
// Moves GRID to the first row of LIST (its recordset) whose last name sorts at or after TEXT;
// an empty TEXT moves to the first row.
void FindLastName(ui::DataGrid& grid, const db::Recordset& list, const QString& text);

// The controls, state and lists both results windows have, under the same names.
struct ResultsWindowParts {
    ui::DataGrid* TDBGAthlete = nullptr;
    std::array<ui::MultiColumnCombo*, 3> CSCboGroup{};
    std::array<ui::MultiColumnCombo*, 2> CSCboTeam{}; // 0 the filter, 1 "Results for Team"
    QCheckBox* chkInactive = nullptr;
    QCheckBox* chkComp = nullptr;
    ui::MultiColumnCombo* cboDivision = nullptr;
    QComboBox* cboSession = nullptr;
    QLabel* lblDivision = nullptr;
    QLabel* lblSession = nullptr;
    std::array<QLabel*, 7> lblFilter{};
    std::array<QPushButton*, 26> cmdLetter{};
    std::array<QAction*, 9> SSCTool{};
    std::array<ui::RibbonToggle*, 4> SSRibShow{};
    QAction* mnuSplits = nullptr;
    QAction* mnuFind = nullptr;
    QAction* mnuPrint = nullptr;
    QAction* mnuCalc = nullptr;
    QAction* mnuHelp = nullptr;
    QMenu* mnuView = nullptr;

    QString AthleteOrder;
    int SortedColumn = 0;
    QString MeetAgeGroups;
    bool IsOutdoor = false;
    QDate AgeUpDate;
    MeetEventInfo CurrentEvent;

    // Whether the load step ran to its end (a failure there closes the window).
    bool loaded() const { return loaded_; }
    // The meet the window works on.
    qint32 meet() const { return meet_; }
    // Marks the sorted column's heading in the athlete grid.
    void SetHeaderColor(int col);

protected:
    qint32 meet_ = 0;
    qint32 resultsTeam_ = 0; // the team chosen in "Results for Team"; 0 none
    bool loaded_ = false;
    bool closing_ = false;
    db::Recordset athletes_;
    db::Recordset events_;
    std::unique_ptr<ui::RecordsetModel> athleteModel_;
    std::unique_ptr<ui::RecordsetModel> eventModel_;
    QString meetCaption_;
};

// --- what both windows do alike --------------------------------------------------------

// The Form_Load step of FORM: reads gCurrentMeet into the window's meet fields and makes it the
// current meet. False when the step failed or there is no such meet.
bool LoadWindowMeet(const char* form, qint32& meet, QString& ageGroups, bool& outdoor, QDate& ageUp, QString& caption);
// The favourite filter's groups and team, and its team in "Results for Team" (RESULTSTEAM).
void ApplyFavoriteTeam(QWidget* form, ui::MultiColumnCombo* resultsTeam);
// Fills both team drop-downs and the session drop-down; the session controls show only when
// the meet has sessions.
void LoadTeamAndSessionCombos(QWidget* form, QLabel* sessionLabel, QComboBox* sessions);
// A choice in "Results for Team" (1) or the team filter (0) calls TEAMCLICK with the index, a
// choice in a group drop-down calls GROUPCHANGED.
void ConnectFilterCombos(QWidget* form, const std::array<ui::MultiColumnCombo*, 2>& teams,
                         const std::array<ui::MultiColumnCombo*, 3>& groups, const std::function<void(int)>& teamClick,
                         const std::function<void()>& groupChanged);

// The menu bar of a results window: "&Results" with Splits, Find, Print and Time Calc (the tool
// buttons 0, 4, 5 and 8), "&View" (its items added by VIEWITEMS) and "&Help".
struct ResultsMenus {
    QAction*& splits;
    QAction*& find;
    QAction*& print;
    QAction*& calc;
    QAction*& help;
    QMenu*& view;
};
void AddResultsMenus(QWidget* form, QVBoxLayout* outer, const ResultsMenus& menus, const std::function<void(int)>& tool,
                     const std::function<void(QMenu*)>& viewItems);
// The tool bar vsETools: BUTTONS (a click calls CLICK with the index), then AddResultsToolBar.
void AddResultsTools(QWidget* form, QVBoxLayout* outer, std::span<const ToolButtonSpec> buttons, const ResultsToolBar& parts,
                     const std::function<void(int)>& click, const std::function<void(int)>& toggled);
// The tools both windows have alike: Main (MAINTOOL) closes the meet browser and FORM, Find (4)
// asks for a last name in ATHLETES (its list LIST), Print (5) the meet report of MEET, Exit (6),
// Calc (8). False for any other index.
bool RunSharedTool(QWidget* form, int index, int mainTool, qint32 meet, ui::DataGrid& athletes, const db::Recordset& list);

// BindList, closing FORM when it fails (false then); else GRID moves to its first row, or
// WHENEMPTY runs when there is none.
bool ListIntoGrid(QWidget* form, const char* formName, const char* proc, const QString& sql, db::Recordset& list,
                  db::Recordset& clone, std::unique_ptr<ui::RecordsetModel>& model, ui::DataGrid& grid,
                  const std::function<void()>& whenEmpty);

// A result cell's text of KIND and ROUND on the row being drawn.
using RoundCellText = std::function<QString(int kind, const QString& round)>;
// What a round column COL shows: the DQ box ticked or not, else the cell text; none outside the
// groups.
QVariant RoundCellData(std::span<const RoundGroup> groups, int col, const RoundCellText& text);
// The DQ background on a ticked DQ cell.
void StyleDisqualifiedCell(std::span<const RoundGroup> groups, int col, const RoundCellText& text, ui::GridStyle& style);
// What every round column of CELL's kind has: the place a three-digit mask, the DQ box its own
// style, the mark the exhibition style on an X.
void SetRoundColumnTraits(ui::GridColumn& c, const std::optional<RoundCell>& cell);
// The style ExhibStyle of exhibition marks.
void AddExhibitionStyle(ui::DataGrid& grid);
// Commits the typed value of round column COL of GRID (SELECT puts the window's selection back
// first) and draws the row again; CANCEL when the edit is to be undone.
void CommitTypedRoundCell(std::span<const RoundGroup> groups, int col, ui::DataGrid& grid, const QVariant& old,
                          const MeetEventInfo& event, bool placePointsCancel, const std::function<void()>& select, bool& cancel);
// A person moving in the grid types over the whole cell; the DQ boxes are clicked.
void TypeOverRoundCell(std::span<const RoundGroup> groups, ui::DataGrid& grid);
// A right click on a row of GRID calls SHOW with the column under X.
void SplitsOnRightClick(ui::DataGrid& grid, Qt::MouseButton button, int x, int y, const std::function<void(int)>& show);

} // namespace ks
