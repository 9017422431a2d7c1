#pragma once
// The query of the athlete results window: one athlete's results under the window's filters,
// built from the fragments the results browsers share, with the ranking run it needs first.
#include "core/RankingService.h"
#include "platform/db/Params.h"
#include "results/TeamResultsQuery.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

namespace ks {

// The opening head of the ordering: each event's results together.
inline const QString kAthleteResultsOpeningOrder = QStringLiteral("MtEvent.Event,MtEvent.Distance,Result.Ev_Spec & ''");

// The athlete results window's filter settings, as its controls hold them.
struct AthleteResultsFilters {
    qint32 athlete = 0;                            // theAthlete
    bool showLegs = false;                         // SSCFilter(3)
    bool showGoals = false;                        // SSCFilter(5)
    int meetRow = 0;                               // cboMeets (0: All Meets)
    int meetKindRow = 0;                           // CSCboMeetKind
    int trackField = tfAll;                        // optTF
    int eventRow = 0;                              // ComboArray(4)
    QString distance;                              // txtDist (as typed: a disabled box still filters)
    bool useSince = false;                         // SSCFilter(4)
    QDate since;                                   // SSDateSince (invalid: none)
    int inOutOption = 2;                           // optInOut: 0 outdoors, 1 indoors, 2 all
    QString inOut;                                 // InOutCode
    int meetTypeRow = 0;                           // CSCboMeetType
    QString meetType;                              // its code
    bool showSub = false;                          // chkShowSub
    bool best = false;                             // SSCFilter(0)
    bool chronological = false;                    // SSCFilter(1)
    QString fastest;                               // txtFastest
    QString orderBy = kAthleteResultsOpeningOrder; // OrderBy

    bool multiWithSub() const { return trackField == tfMulti && showSub; }
};

// The rows an athlete results list holds: individual results, and relay legs and goals when
// asked for.
QString ResultKindFilter(bool showLegs, bool showGoals);

// Builds the query of FILTERS on TODAY (its ranking run, for the athlete only, comes first).
// The meet chosen in the list becomes gCurrentMeet ("All Meets": 0).
TeamResultsQuery BuildAthleteResultsQuery(const AthleteResultsFilters& filters, const QDate& today);

} // namespace ks
