#pragma once
// The storing half of the entries import: the meet's entry event of an entry line, found by its
// number and letter or created, and the entry row of the current athlete (or relay team) in it,
// added or updated.
#include "data/ResultKinds.h"
#include "interchange/MeetEventMatching.h"

#include <QString>

#include <optional>
#include <QtGlobal>

namespace ks {

struct ImpRecords;

// A stored entry event of the import's meet, as the import compares and uses it.
struct MeetEntryEvent {
    qint32 key = 0;
    QString sex;
    int event = 0;
    qint32 distance = 0;
    int loHi = 0;
    QString division;
    int runners = 0;
};

// The entry event of MEET with NUMBER and LETTER, else the one of NUMBER without a letter (an
// empty LETTER first meets an empty one); null when the meet has neither. The meet's events are
// read once and kept until ForgetMeetEntryEvents.
const MeetEntryEvent* FindMeetEntryEvent(qint32 meet, int number, const QString& letter);
// Forgets the kept events and entry rows (at the start and end of every pass: a rollback may take
// them back).
void ForgetMeetEntryEvents();

// The key of the current meet's entry event of LINE (its unit the seed's; its division the
// three-character abbreviation, its age code the six-character code): a digit suffix joins the number (12 with
// 3 is 123); found by number and letter, else created. 0 for event number 0. CODEADDED is set
// when a new event's division was added as a code.
qint32 GetMeetEntryEvent(ResultEventLine line, bool& codeAdded);

// One entry row to store in the current meet.
struct EntryToSave {
    qint32 athlete = 0; // the athlete, or a relay entry's RELAY row
    QString markText;
    qint32 seed = 0;
    QString iR = QString(kKindIndividual);
    qint32 mtEvent = 0;
    QString ex;
    bool ownSeed = false; // the seed is the entry's own: stored on a new and an existing row
    int heat = 0;
    int lane = 0;
    QString unit;
};

// The values one entry row is to hold; an empty optional leaves the column as it is (a new row:
// its default).
struct EntryRowValues {
    qint32 mtEvent = 0;
    qint32 athlete = 0;
    QString iR;
    qint32 team = 0;
    std::optional<qint32> score;
    std::optional<QString> ex;
    std::optional<QString> misc;
    int heat = 0;
    int lane = 0;
    QString english;
};
// Adds the entry row of the current meet, event, athlete and kind of VALUES, or brings the stored
// one to VALUES (not touched when it holds them already). The meet's rows are read once and kept
// until ForgetMeetEntryEvents.
void WriteEntryRow(const EntryRowValues& values);

// Adds or updates the entry row of (current meet, event, athlete, kind). A seed that is
// not the entry's own is never written: a new row keeps no seed, a stored one keeps its own.
void SaveEntry(const EntryToSave& entry);

// Stores the entry of the entry line of RECORDS for ATHLETE in its event of the meet of RECORDS
// (CODEADDED as GetMeetEntryEvent's).
void ProcessCV3EventInfo(const ImpRecords& records, qint32 athlete, bool& codeAdded);

} // namespace ks
