#pragma once
// Which stored meet receives a results file's meet line: the same name and start date, a meet of
// the same start date the user accepts, or a new meet. The meet settled on is the current row of
// gRsMeet; a meet outside the date window is skipped.
#include <QDate>
#include <QString>

#include <unordered_map>
#include <vector>

namespace ks {

class ImportLog;
class InterchangeFile;
class MatchQuestions;
struct ImpMeet;
struct ImportOptions;

extern int gNamelessMeetCount; // meets named MEET0, MEET1, ... since the program started

// What a new meet is stored with beside the line's fields.
struct NewMeetChoices {
    bool indoors = false; // the dialog's indoor/outdoor choice
};

// What the check pass decided for one meet line of a file, before anything is stored: left out by
// the date window, a stored meet, the meet an earlier line of the same file adds, or a new meet.
struct MeetDecision {
    enum Kind : unsigned char { Skip, Stored, SameAsLine, New };
    Kind kind = New;
    qint32 meet = 0;    // Stored: its key
    qsizetype line = 0; // SameAsLine: the earlier meet line
    QString name;       // the name and start date the meet is stored under
    QDate start;
};

// The meets a file adds, by the lines that add them.
struct FileMeet {
    qsizetype line = 0;
    QString name;
    QDate start;
};

// Decides MEET, read from meet line LINE, with the run's OPTIONS (its date window): the
// nameless-meet and date-window notices and the "Same Meet" question go to QUESTIONS, the log
// records of a missing date to LOG; against the stored meets and ADDED, the meets of the file's
// earlier lines (a new one joins them). MEET's name and start date are filled in where missing.
MeetDecision DecideMeetRec(ImpMeet& meet, const ImportOptions& options, MatchQuestions& questions, ImportLog& log,
                           std::vector<FileMeet>& added, qsizetype line);
// How a meet line was stored: left out by the date window, or on a meet that groups by age
// divisions (its new events take brackets).
struct MeetStored {
    bool skipped = false;
    bool bracket = false;
};
// Carries out DECISION for MEET, read from meet line LINE: gRsMeet on the meet (added for a new
// one, its key in KEYS by line).
MeetStored StoreMeetDecision(const MeetDecision& decision, ImpMeet& meet, qsizetype line, const InterchangeFile& file,
                             const NewMeetChoices& choices, std::unordered_map<qsizetype, qint32>& keys);

// The question whether MEET and the stored meet STOREDNAME of its start date are one meet.
QString SameMeetQuestion(const ImpMeet& meet, const QString& storedName);

// How a meet line was settled at once: OK false when the error handler said to leave; SKIPPED for
// a meet outside the date window.
struct MeetSettled {
    bool ok = true;
    bool skipped = false;
    bool bracket = false; // the meet groups by age divisions
};
// Finds or adds MEET (its name and start date may be filled in) at once.
MeetSettled ProcessMeetRec(ImpMeet& meet, const ImportOptions& options, MatchQuestions& questions, const InterchangeFile& file,
                           ImportLog& log, const NewMeetChoices& choices = {});

} // namespace ks
