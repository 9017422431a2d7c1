#pragma once
// The choices of the top-marks form, taken from its controls when "Create Report" is pressed, so
// that the query, the table builders and the print flow run without the form: a click while the
// run yields to the message queue changes nothing of the run in hand. The form's own state that
// the run writes back (template, title, sort, the flags of the layout) travels in TopMarksRun.
#include "core/FilterSQL.h"
#include "reportkit/ReportFormBinding.h"

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <functional>

namespace ks {

// Option indexes as the form numbers its buttons.
enum TopMarksSort : int { tmsName = 0, tmsNamePerPage = 1, tmsEvent = 2, tmsEventCurrentAge = 3 };
enum TopMarksVenue : int { tmvOutdoors = 0, tmvIndoors = 1, tmvBoth = 2 };
enum TopMarksCompare : int { tmcEqual = 0, tmcGreater = 1, tmcLess = 2 };

struct TopMarksOptions {
    // The variant the caller chose.
    bool forRecords = false;
    bool forSpreadSheet = false;

    // Meet filters: cboMeets' row (0 "All Meets") and that meet's key; kind and type rows and texts.
    int meetRow = 0;
    qint32 meetId = 0;
    int meetKindRow = 0;
    QString meetKindText;
    int meetTypeRow = 0;
    QString meetTypeKey;

    // Athlete filters.
    int teamRow = 0;
    GroupChoices groups;
    bool inactive = false;
    int regionRow = 0;
    QString regionKey;
    int sex = 3;                               // SSOSex: 0 male, 1 female, 3 all
    QString ageGrouping = QStringLiteral("O"); // "O" open, "A" age groups, "D" age divisions
    QString lowAge, highAge;                   // txtAge(0), txtAge(1) as typed
    int divisionRow = 0;
    QString divisionText; // cboDivision's key column: the bracket's key or the division

    // Events.
    bool relay = false; // SSOI_R(1)
    int eventRow = 0;   // ComboArray(4)'s row
    QString eventName;
    QString distanceText; // txtDist as typed
    int distanceCompare = tmcEqual;
    bool ignoreNotes = false; // chkNotes
    int venue = tmvBoth;      // optInOut
    int eventClass = 0;       // optEvents: 0 all, 1 track, 2 field, 3 multi
    bool relayLegs = false;
    bool onlyRelayLegs = false;
    bool goals = false;

    // Dates: the boxes' dates, invalid when a box holds none.
    bool since = false;
    QDate sinceBox;
    bool until = false;
    QDate untilBox;
    bool chronological = false;
    int improve = -1;  // optImprove selected, -1 none
    int baseLine = -1; // optBaseLine selected, -1 none
    bool percent = false;

    int topN = 1; // CSSpinTopN's value
    bool standards = false;
    bool windReading = false;
    int wind = 0;        // optWind
    bool points = false; // Points/Places ticked and enabled
    bool birthdate = false;
    bool registration = false;
    bool compNo = false;         // ticked and enabled
    int splits = 0;              // SSOSplits
    int sort = tmsEvent;         // optSort
    int customOrder = 0;         // optOrder: 0 publication, 1 custom
    int column = 0;              // optCol: 0 to 2 columns, 3 flat HTML
    int sortSS = 0;              // optSortSS
    bool allRecords = false;     // chkAllRecords
    bool recordHeaders = false;  // chkHeaders
    bool selectedRecord = false; // chkRecords
    bool ties = false;           // chkTies
    bool updateRecords = false;  // chkUpdateRecords, ticked and enabled
    bool noRunners = false;      // chkNoRunners

    // The improvement mode: chronological with a kind of improvement chosen.
    bool improvementMode() const { return chronological && improve >= 0; }
    // The dates of the boxes when ticked and readable; invalid otherwise.
    QDate sinceDate() const { return since ? sinceBox : QDate(); }
    QDate untilDate() const { return until ? untilBox : QDate(); }
};

// What the run hands on from step to step and back to the form.
struct TopMarksRun {
    QString reportPath; // the template
    QString reportTitle;
    QString sortNameFields;
    QString sortFields = QStringLiteral("Result.Event,Result.Distance,Result.Ev_Spec & '',Sort_id,NT;");
    bool groupByEvent = true;
    bool pagePerAthlete = false;
    int topN = 0; // taken from the spin by the query
    bool singleMeet = false;
    bool teamChosen = false;
    bool isCrossCountryMeet = false;
    bool bestOnly = false;
};

// How a long step reports and is stopped: the wait panels of the form, a turn for the message
// queue after each row, and the cancel flag the wait panel's Cancel button sets.
struct TopMarksFeedback {
    ReportFormControls panels;   // SSPWait and SSPInfo
    std::function<void()> yield; // lets pending window messages run
    bool* cancelRequested = nullptr;
};

} // namespace ks
