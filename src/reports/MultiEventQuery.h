#pragma once
// The rows of the combined-event report: the ranking service numbers the totals that pass the
// filters (TRANK keeps each total before its components), then the listed totals and their
// components are read in report order, by TRANK or by athlete.
#include "core/FilterSQL.h"
#include "core/RankingService.h"
#include "platform/db/Recordset.h"
#include "platform/db/Types.h"

#include <QDate>
#include <QString>

namespace ks {

// The form's choices as the query reads them.
struct MultiEventChoices {
    qint32 meet = 0; // gCurrentMeet: 0 all meets
    GroupChoices groups;
    bool inactive = false; // chkInactive
    int sex = 3;           // SSOSex: 0 male, 1 female, 3 all
    QString venue;         // "O", "I" or "" (both)
    int divisionRow = 0;   // cboDivision's row; 0 all
    bool divisionIsBracket = false;
    int bracket = 0;  // the chosen row's bracket id
    QString division; // the chosen row's division code
    bool since = false;
    QDate sinceDate; // invalid: no date in the box
    bool until = false;
    QDate untilDate;
    QString meetType; // the chosen meet type's code; empty for all
    int event = 0;    // 23 to 30; 0 all
    int topN = 1;
    bool sortByEvent = true;
};

// The sex condition of the SSOSex option: empty for all.
QString MultiEventSexFilter(int sex);

// The statement and its bound values.
struct MultiEventStatement {
    QString sql;
    db::Params params;
};
MultiEventStatement MultiEventSql(const MultiEventChoices& c);

// What the ranking service is asked for.
RankingRequest MultiEventRanking(const MultiEventChoices& c);

} // namespace ks
