#pragma once
// The team results grid: its 27 columns in two panes, the cells worked out from a listed row
// (age, distance, mark, converted mark, standard, event age group), the display texts of some
// stored cells, the row and cell colours, and the sorting by a click on a heading.
#include "results/TeamResultsQuery.h"

#include <QColor>
#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>

#include <optional>

namespace ks {

namespace db {
class Recordset;
class Variant;
} // namespace db
namespace ui {
class DataGrid;
}

// The grid's columns. The two name columns swap with the first-name-first option: column 2 holds
// the last name normally and the first name with the option on.
enum TeamResultsColumn : int {
    colRelayTeam = 0,
    colLetter = 1,
    colName1 = 2,
    colName2 = 3,
    colMI = 4,
    colGen = 5,
    colAge = 6,
    colCompNo = 7,
    colTeam = 8,
    colDistance = 9,
    colEvent = 10,
    colNote = 11,
    colMark = 12,
    colConvert = 13,
    colWind = 14,
    colIR = 15,
    colFP = 16,
    colStan = 17,
    colPlace = 18,
    colPoints = 19,
    colEventNumber = 20,
    colDiv = 21,
    colEventSex = 22,
    colEventAge = 23,
    colStart = 24,
    colMeet = 25,
    colSpacer = 26,
    kTeamResultsColumns = 27,
};

// The column of the last name (2, or 3 with first names first).
int LastNameColumn();

// A listed row read by field name: a name the query gives twice is asked for qualified
// ("MtEvent.Sex") and a qualified name that the query gives once is found by its field name.
class ResultRowFields {
public:
    ResultRowFields() = default;
    explicit ResultRowFields(const db::Recordset& rs);
    // The ordinal of NAME; -1 when the row has no such field.
    int ordinal(const QString& name) const;

private:
    QHash<QString, int> ordinals_;
};

class ResultRow {
public:
    ResultRow(const db::Recordset& rs, const ResultRowFields& fields) : rs_(rs), fields_(fields) {}
    db::Variant value(const QString& name) const;
    QString text(const QString& name) const;
    // The field's text read as a number (empty: 0).
    double number(const QString& name) const;
    QDate date(const QString& name) const;

private:
    const db::Recordset& rs_;
    const ResultRowFields& fields_;
};

// What the worked-out cells depend on besides the row.
struct TeamResultsCellContext {
    bool relays = false;         // the relays view
    bool standardsShown = false; // chkStandards
};

// The athlete's age as the Age column shows it: the event's division rule for meets grouped by
// divisions, else the age on the meet's age-up date, else on its start; 0 without a birth date.
int ShownAge(const ResultRow& row);
// The worked-out cell of COL (6, 9, 12, 13, 17, 23); an invalid value for the others.
QVariant TeamResultsCell(const ResultRow& row, int col, const TeamResultsCellContext& context);
// The display text of a stored cell of COL (names, event, I/R, place, points); VALUE as text for
// the others.
QString TeamResultsDisplayText(int col, const QVariant& value);
// The background of a row: relay legs light red, components of combined events light violet.
std::optional<QColor> TeamResultsRowColor(const ResultRow& row);
// The I/R cell of a relay leg: light red.
bool IsRelayLegRow(const ResultRow& row);

inline const QColor kLightRed(255, 192, 192);
inline const QColor kLightViolet(255, 192, 255);

// Builds the 27 columns, the panes and the styles; DROPDOWN is the relay runners' list of column 0.
void ConfigureTeamResultsGrid(ui::DataGrid* grid, ui::DataGrid* dropDown);

// The toggling directions of the Gen, Age and Start Date sorts, and the marked heading.
struct HeaderSortState {
    bool sexAscending = true;
    bool birthAscending = true;
    bool startAscending = true;
    int sortedCol = 0;
};
// A click on the heading of COL: sets the orders of FILTERS and the state, and answers the column
// to mark; none for a heading that does not sort (the list is then not read again).
std::optional<int> ApplyHeaderSort(int col, TeamResultsFilters& filters, HeaderSortState& state);

} // namespace ks
