#pragma once
// The loaders of the drop-downs most forms share: a form passes itself, the loader finds the
// drop-down by its control name, fills it from the open team database or an in-memory array and
// selects a row. Rows are texts with ";" between columns, the first column holding what the form
// reads. Forms call them when they load and whenever a choice changes what a list holds.
#include <QComboBox>
#include <QString>
#include <QWidget>
#include <QtGlobal>

#include <span>
#include <vector>

namespace ks {

// One record file (RECNAME row) behind row i + 1 of the record-file drop-down.
struct RecordFileEntry {
    qint32 Record = 0;
    QString Descript;
    QString AgeGroups;
    QString Flag;
    QString OutDoor;
};
// The record files last listed, in row order, followed by one spare entry.
extern std::vector<RecordFileEntry> gRecordFiles;

// Adds ARRAY's entries LOW to HIGH to COMBO (a plain list: the event drop-downs), and entry 31
// (Super Weight) after them when HIGH is 18; selects row 0. Appends to what COMBO holds.
void FillComboFromArray(QComboBox* combo, std::span<const QString> array, int low, int high);

// cboStandards: a blank row, "MULT;Multiple Standards" when several sets are chosen for display
// (not on frmStan and frmExStd), then StdFile;Descript per STDNAME row; the current standard is
// selected. No set empties gCurrentStandard.
void LoadStandardsCombo(QWidget* form);

// cboRecords: a blank row, then Record;Descript-In or -Out per RECNAME row by Record, refilling
// gRecordFiles; the current record file is selected. No file sets gCurrentRecordFile to 0.
void LoadRecordsCombo(QWidget* form);

// CSCboCountry and CSCboState from the Country and States tables of the system database file
// in the program folder (its own connection): a blank row, then Code;Name.
void LoadSysCombos(QWidget* form, bool loadStates, bool loadCountries);

// Appends to CSCboGroup(0), (1), (2) the row " ; " and the codes of types 0, 1 and 2 of gCodes
// (Abbr;Desc); selects row 0 of each.
void LoadGroupCombos(QWidget* form);

// cboDivision: " ; " and the event divisions (type 4) of gCodes; nothing selected.
void LoadDivisionCombo(QWidget* form);

// cboSession: the sessions of the current meet's events in TABLE ("MTEVENT" or "MTEVENTE"),
// number and letter (1, 2, 2A), after a blank row; no session leaves it empty.
void LoadSessionCombo(QWidget* form, const QString& table);

// cboDivision: "0;;;" and id;name;low age;high age per age division by low age (every division,
// or with FORRESULTS those of the current meet's result events), refilling gBracketNames.
// With FORRESULTS and no current meet only frmRptMultiEvent and frmRptTopTimes list (the
// divisions of every meet's result events); other forms keep the list as it was.
void LoadBracketCombo(QWidget* form, bool forResults);

// Appends to CScboMeetKind a blank row and the kinds T&F, CC and RR; the row number is the meet
// kind that LoadMeetArray and MeetKindFilter take.
void LoadMeetKindCombo(QWidget* form);

// CSCboMeetType: a blank row and the meet types (CODE type 3) by Abbr; no meet type leaves the
// drop-down as it was.
void LoadMeetTypeCombo(QWidget* form);

// CSCboTeam(INDEX): the row " ;" and TCode;TName per gTeams entry; row r is entry r - 1.
void LoadTeamCombo(QWidget* form, int index);

// cboLayout: a row of id 0, then ID;Name;True/False (portrait) per custom layout by name; with no
// layout the single row "0;No Layouts".
void LoadLayoutCombo(QWidget* form);

// The description of region CODE (CODE type 5); empty when there is none.
QString RegionName(const QString& code);

// cboRegion: a blank row and the regions by Abbr, CODE selected (else the blank row); no region
// leaves it empty.
void LoadRegionCombo(QWidget* form, const QString& code);

} // namespace ks
