#pragma once
// The query of the results browsers: the filter fragments both browsers share (each begins with a
// blank and AND, so their order does not change the rows), and the whole query of the team
// results window built from its filter settings, with the ranking run it needs first.
#include "core/FilterSQL.h"
#include "core/RankingService.h"
#include "platform/db/Params.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

namespace ks {

// The track/field choice of the browsers (optTF).
enum TrackFieldChoice : int { tfAll = 0, tfTrack = 1, tfField = 2, tfMulti = 3 };

// " AND (RESULT.I_R='I' OR RESULT.I_R='N') ": individual results with the relay legs saved from
// the split editor.
QString RelayLegFilter();
// The sex option (0 male, 1 female, 2 both) on the relay or the athlete.
QString ResultSexFilter(int sexOption, bool relays);
// What EventOffset is for a track/field choice: 0 All and Track, 8 Field, 22 Multi.
int EventOffsetOf(int trackField);
// The event code of row ROW of the event list of a track/field choice: ROW + offset, except the
// last row of the All and Field lists, which is Super Weight (31). 0 for row 0.
int EventCodeOfRow(int row, int trackField);
// The event-kind clause when no event is chosen: Track codes 1 to 8, Field 9 to 16 and 31, Multi
// the combined events (with their components when SHOWSUB).
QString EventKindFilter(int trackField, bool showSub);
// The chosen event: " AND Result.Event=<code>", with the components of combined events when
// MULTIWITHSUB. Empty for code 0.
QString EventFilter(int code, bool multiWithSub);
// " and Result.Distance=<n>" for a typed distance above 0.
QString DistanceFilter(const QString& distanceText);
// A since date in use counts as a filter that changes the ranking; it limits the meets (its
// clause, the date bound as a parameter) only when it lies two days or more before TODAY.
struct SinceDateClause {
    QString sql;
    db::Params params;
    bool changesRanking = false;
};
SinceDateClause SinceDateFilter(bool useSince, const QDate& since, const QDate& today);
// " AND MEET.MTYPE='<code>'" (the code quoted by the engine); empty for no code.
QString MeetTypeFilter(const QString& meetType);
// Hides the component results of combined events unless SHOWSUB.
QString SubEventFilter(bool showSub);
// " AND MEET.OUT_DOOR='<letter>'".
QString InOutFilter(const QString& inOut);
// N of a Best filter: the leading number of the typed text to the nearest whole number, kept to
// 1 to 9999 (an empty box, 0 or a text without a number give 1).
int FastestN(const QString& text);
// " AND TRank > 0 and TRank <=N" after a ranking run, else " AND Rank <=N".
QString TopNFilter(int n, bool ranked);
// The age code of a relays view's two age boxes (low x 100 + high), each kept to 0 to 99.
int RelayAgeCode(const QString& low, const QString& high);

// The team results window's filter settings, as its controls hold them.
struct TeamResultsFilters {
    bool relays = false;          // mnuRelays
    QString ageLow, ageHigh;      // txtAge(0), txtAge(1)
    GroupChoices groups;          // CSCboGroup(0..2)
    bool includeInactive = false; // chkInactive
    int sexOption = 2;            // optSex: 0 male, 1 female, 2 both
    int teamRow = 0;              // CSCboTeam(0)
    int divisionRow = 0;          // cboDivision
    QString divisionCode;         // its code (an event division) ...
    int divisionBracket = 0;      // ... or its age division
    bool useAgeDivisions = false;
    int meetRow = 0;        // cboMeets (0: All Meets)
    int inOutOption = 2;    // optInOut: 0 outdoors, 1 indoors, 2 all
    QString inOut;          // "O", "I" or ""
    int meetKindRow = 0;    // CSCboMeetKind
    int trackField = tfAll; // optTF
    int eventRow = 0;       // ComboArray(4)
    QString distance;       // txtDist
    bool useSince = false;  // SSCFilter(4)
    QDate since;            // SSDateSince (invalid: none)
    int meetTypeRow = 0;    // CSCboMeetType
    QString meetType;       // its code
    bool showSub = false;   // chkShowSub
    bool best = false;      // SSCFilter(0)
    QString fastest;        // txtFastest
    QString sortOrder = QStringLiteral("Last,First");
    QString relaySortOrder = QStringLiteral("MTEV,MTEVX,Letter");
    QString sortTail = QStringLiteral(",Result.Event,Result.Distance,Result.Ev_Spec & '',SORT_ID;");
    bool sortByEvent = false;

    // "Multi" with "Show Sub Events": combined events listed with their components.
    bool multiWithSub() const { return trackField == tfMulti && showSub; }
};

// The relay ordering head when a sort left it empty: the opening one.
inline const QString kDefaultRelaySort = QStringLiteral("MTEV,MTEVX,Letter");

// The built query: its text and parameters, and the ranking run that must come first (with the
// TRANK reset that run owns).
struct TeamResultsQuery {
    QString sql;
    db::Params params;
    bool runsRanking = false;
    RankingRequest ranking;
};

// Builds the query of FILTERS as the window runs it on TODAY. Reads gCurrentMeet and gCurrentTeam;
// with no current meet, a meet chosen in the list becomes the current meet (SelectedMeetFilter).
TeamResultsQuery BuildTeamResultsQuery(const TeamResultsFilters& filters, const QDate& today);

// Runs the ranking QUERY asks for (through the ranking window when SHOWWINDOW, else directly).
void RunTeamResultsRanking(const TeamResultsQuery& query, bool showWindow);

} // namespace ks
