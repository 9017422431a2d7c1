#pragma once
// What the meet report loaders read of the meet report form: its mode, the chosen meet (or meets)
// and every filter and option of its controls, taken as one value when a report is built, so
// that the queries and the row writers can be run and tested without the window.
#include "core/FilterSQL.h"

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <vector>

namespace ks {

// The event kind of the form's "Event Filters" frame.
enum class MeetEventKind { Individual = 0, Relay = 1, Both = 2 };

struct MeetReportOptions {
    // The mode members of the form.
    bool forLabels = false;
    bool forImprove = false;
    bool forEntry = false;

    // The meets: the chosen ones when several are chosen, else the current meet; with none the
    // row the meet list shows (its meet is gMeetIds entry row + 1).
    bool hasMulti = false;
    std::vector<qint32> multiMeets;
    qint32 meet = 0;
    int meetListRow = -1;
    // The meet chosen in the form's meet box, as the form read it.
    QString meetAgeGroups; // "A", "D" or "O"
    QString meetOutDoor;   // "I" or "O"
    QString meetKind;      // "T", "C" or "R"
    QDate meetStart;

    // Which results.
    MeetEventKind eventKind = MeetEventKind::Individual;
    bool relayMode = false; // the relay form of the queries and loaders
    int eventPosition = 0;  // ComboArray(4): 0 all; individual 1-18 codes, 19 code 31; relay 1-4
    QString distance;       // txtDist
    int sessionRow = 0;     // cboSession: a session from row 1, none at 0 or -1
    QString session;
    int divisionRow = 0; // cboDivision
    QString division;    // its first column: the bracket key or the event division
    qint32 team = 0;     // the team of the team box; 0 none
    GroupChoices groups;
    bool includeInactive = false;
    int sex = 3;             // 0 male, 1 female, 2 mixed, 3 all
    bool bestOnly = false;   // "Personal Bests Only"
    bool firstSwims = false; // "Include First Time Performance"
    bool useSince = false;   // "Use Since Date for Improvements"
    QDate since;             // invalid: no date in the box
    int sort = 0;            // optSort
    QString eventFrom;       // txtEvent(0), (1): label modes only
    QString eventTo;
    int places = 0; // CSSpinPlaces
    bool placesVisible = true;
    bool participant = false;   // "Participation Award"
    bool notPlacedOnly = false; // optParticipate(1)
    bool includeDQ = false;

    // How rows are written.
    bool birthDate = false; // ticked and enabled
    bool registrationId = false;
    bool compNo = false;
    QString ageLow; // txtAge(0), (1)
    QString ageHigh;
    bool standards = false;
    bool windReading = false; // ticked and enabled
    bool noImprove = false;
    bool percent = false;
    int splits = 0;             // 0 none, 1 cumulative, 2 subtractive
    bool bestRoundOnly = false; // "Best" of the result filter
};

// What a loader reports while it runs: the wait panel's percentage, and after every source row
// whether the person asked to cancel (the call lets the window handle its pending events first
// and clears the request it answers).
struct MeetReportProgress {
    std::function<void(int)> flood;
    std::function<bool()> cancelled;
};

} // namespace ks
