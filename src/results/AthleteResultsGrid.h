#pragma once
// The athlete results grid: its 17 columns, the cells worked out from a listed row (distance,
// mark, converted mark, standard met, the event's age group, the athlete's age), the display
// texts of some stored cells and the row colours.
#include "results/TeamResultsGrid.h"

#include <QColor>
#include <QString>
#include <QVariant>
#include <optional>

namespace ks {

namespace ui {
class DataGrid;
}

enum AthleteResultsColumn : int {
    arDistance = 0,
    arEvent = 1,
    arNote = 2,
    arMark = 3,
    arConvert = 4,
    arIR = 5,
    arWind = 6,
    arFP = 7,
    arStand = 8,
    arMeetEvent = 9,
    arEventAge = 10,
    arAthleteAge = 11,
    arEventGen = 12,
    arPlace = 13,
    arPoints = 14,
    arStart = 15,
    arMeet = 16,
    kAthleteResultsColumns = 17,
};

inline const QColor kGoalYellow(255, 255, 0);

// The age the Stand column looks a standard up with, from the row alone: at an age-group meet
// ("A") the age on its age-up date (else on its start; 0 for a goal's 01/01/1950 meet); none
// (nullopt) for any other meet or without a birth date.
std::optional<int> StandardAgeOf(const ResultRow& row);

// The worked-out cell of COL (0, 3, 4, 8, 10, 11); an invalid value for the others.
// STANDARDSSHOWN is the Show Standards box; STANDARDAGE is set to the age the Stand cell
// worked out, when it worked one out.
QVariant AthleteResultsCell(const ResultRow& row, int col, bool standardsShown, int& standardAge);

// The display text of a stored cell (event, I/R, wind, place, points); VALUE as text otherwise.
QString AthleteResultsDisplayText(int col, const QVariant& value);

// Relay legs light red, goals yellow, components of combined events light violet.
std::optional<QColor> AthleteResultsRowColor(const ResultRow& row);

// Builds the 17 columns and the styles.
void ConfigureResultsGrid(ui::DataGrid* grid);

} // namespace ks
