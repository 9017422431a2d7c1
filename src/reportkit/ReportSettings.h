#pragma once
// The report settings record the report forms share with the memorized reports: the forms' change
// handlers copy each choice into gRptSettings, a memorized report stores it in a CUSTOMRPTS row
// and loads it back, and the report form puts it onto its controls with the apply routines.

#include <QDate>
#include <QString>

namespace ks {

namespace db {
class Recordset;
}

struct ReportSettings {
    QString Team = QStringLiteral("0"); // the chosen team's key as decimal text; "0" all teams
    QString Group;                      // CSCboGroup(0), (1), (2)
    QString SubGr;
    QString Class;
    int Sortby = 2;        // optSort
    int Sex = 0;           // SSOSex: the index of the form's own sex option
    int Prelim = 2;        // optInOut: 0 outdoor, 1 indoor, 2 both
    int Splits = 0;        // SSOSplits
    int I_R = 0;           // SSOI_R; 2 for the meet report's SSOEvent(2)
    int Grouping = 0;      // optOrder
    int AgeGroups = 0;     // SSOAgeGroup
    QString MeetType;      // CSCboMeetType
    int LabelIndex = 0;    // cboDivision: the division's key, or its list index
    int theEvent = 0;      // ComboArray(4)'s list index
    QString Distance;      // txtDist
    int RelaySwimmers = 0; // the individual/relay choice of a loaded meet memorized report
    bool chkStandards = false;
    QString StdName; // the standards set chosen (gCurrentStandard)
    bool chkRecords = false;
    QString RecName; // cboRecords' text
    bool chkNamesOnly = false;
    bool chkInactive = false;
    bool chkSince = false;
    bool chkActual = false;
    bool chkNoTimes = false;
    bool chkOnlyElig = false;
    bool chkChronological = false;
    bool chkUntil = false;
    bool chkBest = false;
    QDate SinceDate;       // kept by a reset
    QDate UntilDate;       // kept by a reset
    int Orientation = 0;   // SSOOrient
    int TopN = 1;          // CSSpinTopN
    QString Name;          // the memorized report loaded last; kept by a reset
    bool chkGoals = false; // kept by a reset
    int ColIndex = 0;      // optCol; kept by a reset
};

extern ReportSettings gRptSettings;

// Memorized report types (CUSTOMRPTS.Type).
enum MemorizedReportType : int {
    mrTopMarks = 0,
    mrTopMarksSpreadsheet = 1,
    mrMeetResults = 2,
    mrMeetEntries = 3,
    mrMeetEligibility = 4,
    mrEntryFees = 5,
    mrEntryLabels = 6,
    mrResultLabels = 7,
    mrImprovementLabels = 8,
    mrEntrySpreadsheet = 9,
};

// Back to the defaults; SinceDate, UntilDate, Name, chkGoals and ColIndex keep their values.
void ResetReportSettings();

// Writes NAME (at most 30 characters), TYPE and the members stored for TYPE into ROW, a
// CUSTOMRPTS row being added or edited; the caller saves it. Texts are cut to their columns.
void StoreReportSettings(db::Recordset& row, const QString& name, int type);
// Loads the members kept for the row's type from ROW (a CUSTOMRPTS row) into gRptSettings.
void LoadReportSettings(const db::Recordset& row);

} // namespace ks
