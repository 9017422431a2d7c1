#pragma once
// The individual results of a file: each result line of the current athlete, and each component
// line of a combined event, becomes RESULT rows of the current meet and team. A result already
// stored under its key is left alone or overwritten, as the overlay option says; ranks are given
// once the whole file is in.
#include "core/ResultWriters.h"
#include "data/ResultKinds.h"
#include <QString>
#include <QtGlobal>

namespace ks {

class FreshMeetRows;
struct ImpRecords;

// One RESULT row as the import writes it.
struct ResultToSave {
    qint32 athlete = 0; // the athlete, or a relay result's RELAY row
    QString markText;
    qint32 distance = 0;
    int event = 0;
    QString note;
    QString fp;
    QString unit;
    qint32 score = 0;
    QString iR = QString(kKindIndividual);
    int points = 0;
    int place = 0;
    qint32 mtEvent = 0;
    QString ex;
    QString timing;
    QString status; // trimmed
    QString wind;
    qint32 link = 0;      // the combined-event result a component belongs to
    bool overlay = false; // the run's "Overlay duplicate results": a row stored already is written over
};

// The results one line stored: their keys (0 for one not stored) and final/preliminary codes,
// the RELAY rows of a relay line's, and whether one was stored already and kept as it was.
struct LineResults {
    qint32 key[2] = {0, 0};
    QString fp[2];
    qint32 relay[2] = {0, 0};
    bool kept = false;
    void clear() { *this = LineResults(); }
};

// The fields of RESULT the import writes, by their places in the shared recordset: found by name
// once a run (the first row), not on every row.
struct ResultImportColumns {
    bool found = false;
    int athlete = -1, distance = -1, event = -1, meet = -1, note = -1, wind = -1, team = -1, fp = -1, mtEvent = -1, points = -1,
        place = -1, ex = -1, iR = -1, link = -1, key = -1;
    ResultMarkColumns mark;
    void find(const db::Recordset& rs);
};

// What the store pass gives its result steps, and what they carry from one line to the next.
struct ResultRun {
    bool overlay = false;           // "Overlay duplicate results": a row stored already is written over
    FreshMeetRows* fresh = nullptr; // the store pass's: spares the look-up of a row its new meets cannot hold yet
    qint32 multiEvent = 0;          // the meet event of the combined event met last
    qint32 multiResult = 0;         // that combined-event result, which its components link to
    bool bracketMeet = false;       // the current meet groups by age divisions
    bool codesChanged = false;      // a new event's division was added as a code
    ResultImportColumns columns;
};

// Stores R for the current meet; true when the row was stored already and R is not to overlay
// it (it is kept as it was). KEY receives the row's key and FP its final/preliminary code when
// the row was stored or kept. The fresh rows of RUN spare the look-up of a row its meets cannot
// hold yet, and learn the row stored.
bool SaveResult(const ResultToSave& r, ResultRun& run, qint32* key = nullptr, QString* fp = nullptr);
// The results of the result line of RECORDS (its event line with the marks of one E2 line) for
// ATHLETE, in the meet of RECORDS.
void GetAthleteTeam(const ImpRecords& records, qint32 athlete, ResultRun& run, LineResults& out);
// The component line (E3) of RECORDS for ATHLETE, linked to the combined-event result before it.
void ProcessCV3SubEvent(const ImpRecords& records, qint32 athlete, ResultRun& run);

} // namespace ks
