#pragma once
// The athlete rows of the athlete reports: one display-ready RATHINFO row per athlete a report
// form's filters choose (names, age, registration numbers, team and, on request, the contact,
// medical and custom details), for rosters, lists, labels, the recruiting sheet and the meet
// report form's roster labels.
#include "reportkit/ReportForm.h"

#include <QString>
#include <QtGlobal>
#include <optional>

namespace ks {

// What one load asks for; the defaults give a plain roster of every athlete the filters choose.
struct AthleteLoadOptions {
    bool withDetails = false; // read each athlete's ATHINFO row
    qint32 singleAthlete = 0; // above 0: this athlete alone, the form's filters unread
    QString orderClause = {}; // appended to the query as it stands (" Order by Last,First,Initial")
    bool inactiveOnly = false;
    bool withMedical = false;
    bool withCustom = false;        // the custom captions and values; nothing when all captions are blank
    bool forMailing = false;        // the address UseMailTo (or the second pass) chooses
    bool useAgeRange = false;       // the form's age boxes
    bool usePhonePrompts = false;   // the three captions are the phone captions
    bool secondAddressPass = false; // keep the rows there; add the second address of UseBoth athletes
    int birthMonth = 0;             // 1 to 12: only athletes born that month
    int division = 0;               // the age division chosen (a bracket id), 0 for none
    // Set by the athlete reports form only: true puts the athlete's name on every label, false
    // fills an empty addressee of a row with an address from the athlete's name.
    std::optional<bool> useAthletesName = std::nullopt;
};

// Empties RATHINFO (unless a second-address pass) and fills it as OPTIONS say, in one
// transaction. True when RATHINFO then holds a row; false when nobody is chosen, when the custom
// captions are all blank, or after a failure (reported as "basReport.GetAthletesForReports").
bool GetAthletesForReports(const ReportFilterValues& form, const AthleteLoadOptions& options);

} // namespace ks
