#pragma once
// The meet-events import without a window: a meet-event file read and its meet line tested, then
// a new meet with every event, the division codes and age divisions its events need and its
// entry charges, written in one transaction.
#include "interchange/MeetEventFile.h"

namespace ks {

struct MeetEventFileRead {
    QString refusal;   // why the file cannot be imported (the user is shown it); empty when it can
    QStringList lines; // the meet line and the event lines
    MeetEventMeet meet;
};

// Reads the file at PATH and tests its meet line: its format, its integrity check, its start
// date, and that no stored meet has its name and start date.
MeetEventFileRead ReadMeetEventFile(const QString& path);

struct MeetEventsResult {
    qint32 meet = 0;             // the new meet's key
    int count = 0;               // event lines read, repeats included
    bool divisionsAdded = false; // division codes were offered to the code table
};

// Adds the meet of FILE and its events. An event line that lacks a field throws; nothing is
// written then.
MeetEventsResult ImportMeetEvents(const MeetEventFileRead& file);

} // namespace ks
