#pragma once
// Competitor labels by number: the same number of identical labels for every athlete of the meet's
// entries or of the team's roster, as rows of the report table RMEETI.
#include "core/FilterSQL.h"

#include <QString>
#include <QtGlobal>

namespace ks {

// What the labels read of the form.
struct LabelsByNumberChoice {
    qint32 oneAthlete = 0;   // the athlete of "One Athlete"; 0 every athlete
    bool fromRoster = false; // "Use Team Rosters"; else the meet's entries
    int sex = 3;             // 0 male, 1 female, 2 mixed, 3 all
    GroupChoices groups;
    int divisionRow = 0;   // the division box's row; 0 no division chosen
    QString divisionName;  // the chosen division's name
    int perAthlete = 1;    // "Number of Labels/Athlete"
    QString meetAgeGroups; // "A", "D" or "O"
};

// The athlete key at the start of a row of the athlete box ("12;Last, First I"); 0 for a text
// without its key.
qint32 AthleteKeyOfListText(const QString& text);

// Empties RMEETI and writes PERATHLETE rows for each athlete of the current meet's individual
// entries (one set per distinct age group of the athlete's events) or of the current team's active
// roster, in name order; with a division chosen only the rows of that division. False, with RMEETI
// as it was, when no athlete was found; false after the failure's description when a step failed.
bool GetLabelsByNumber(const LabelsByNumberChoice& c);

} // namespace ks
