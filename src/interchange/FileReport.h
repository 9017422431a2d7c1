#pragma once
// The Export/Import File Report: what a loaded interchange file holds, walked group by group as
// the import walks it, written as report rows instead of being stored, then printed by event, by
// name, or as athletes and teams only. Nothing of the team database is read or written.
#include <QString>
#include <QtGlobal>

namespace ks {

namespace ui {
class RunningWork;
}

class ImportFeedback;
class InterchangeFile;

// What the file report is asked for: the variant (0 by event, 1 by name, 2 athletes and teams
// only), the one-team box, the competitor numbers box, and the file type's text as the dialog
// shows it (the title of a type without one of its own).
struct FileReportChoices {
    int variant = 0;
    QString oneTeam;
    bool includeCompNo = false;
    QString typeText;
};

// How the walk of a file's lines ended, and what it found.
enum class FileReportEnd : unsigned char { Done, FileError, Stopped };
struct FileReportWalk {
    FileReportEnd end = FileReportEnd::Done;
    qsizetype line = 0;          // the line the walk stopped at
    bool individualRows = false; // an individual row was written
    bool relayGroups = false;    // the file has relay groups (of any team)
};
// The walk alone: the report rows of FILE written into the emptied report tables, in one
// transaction; what was written stays when the walk stops. An engine failure reaches the caller.
FileReportWalk WriteFileReportRows(ImportFeedback& feedback, const FileReportChoices& choices, const InterchangeFile& file,
                                   ui::RunningWork* work = nullptr);

// Reports FILE (line 0 its header), showing progress and counts on FEEDBACK and yielding through
// WORK when given (its stop request, or FEEDBACK's cancelAsked, stops it).
// FILENAME is printed on the report and named in messages. True when the walk reached the end
// and the reports were shown.
bool CV3Report(ImportFeedback& feedback, const FileReportChoices& choices, const QString& fileName, const InterchangeFile& file,
               ui::RunningWork* work = nullptr);

} // namespace ks
