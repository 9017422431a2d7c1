#pragma once
// What the entries windows share: a grid's list replaced by a new query, a second cursor moved
// to a drawn row, the group filter of the three group combos, the head of the filter panel's
// table and what its age and sex filters run, a label, the opener's event count.
#include "platform/db/Recordset.h"
#include "platform/ui/ControlTable.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QRadioButton;
class QVariant;
class QWidget;

namespace ks {

namespace ui {
class DataGrid;
class MultiColumnCombo;
class RecordsetModel;
} // namespace ui

// Opens SQL as the dynaset LIST (closing the old one and CLONE), makes CLONE its second cursor
// and shows LIST in GRID through MODEL (made on first use).
void ReplaceGridList(ui::DataGrid* grid, std::unique_ptr<ui::RecordsetModel>& model, db::Recordset& list, db::Recordset& clone,
                     const QString& sql, const db::Params& params);

// Moves CLONE to the grid row BOOKMARK; false when it is not open or the row is gone.
bool PositionListClone(db::Recordset& clone, const QVariant& bookmark);

// The group, subgroup and school-year conditions of a window's three group combos.
QString EntriesGroupFilter(const std::array<ui::MultiColumnCombo*, 3>& combos);

// The head of the filter panel's table in "Entry by Event" and the Entries Browser: "Filter by:"
// (lblSort(1)) and the captions Team, Group, Subgroup, School Yr (lblFilter(0) to (3)) in row 0,
// over the team list CSCboTeam(0) and the group lists CSCboGroup(0) to (2) in row 1.
std::vector<ui::GridControl> GroupFilterRows(QLabel** sort, QLabel** captions, ui::MultiColumnCombo** team,
                                             ui::MultiColumnCombo** groups);

// Runs REQUERY, within FORM, when an age box AGES is left after typing or a sex option SEXES is
// clicked.
void ConnectAgeAndSexFilters(QWidget* form, const std::array<QLineEdit*, 2>& ages, const std::array<QRadioButton*, 3>& sexes,
                             const std::function<void()>& requery);

QLabel* EntriesLabel(QWidget* parent, const QString& name, const QString& text);

// The count SQL (a COUNT(*) with one MEET=? parameter) gives for the current meet; 0 without a
// current meet or when the count failed, reported as SOURCE.
qint64 CurrentMeetCount(const QString& sql, const QString& source);

} // namespace ks
