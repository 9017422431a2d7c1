#pragma once
// The record groups of an interchange file as the import walks them (a meet, a team, a coach, an
// athlete, a result, a relay, each first line with the lines it takes after it), the reading of
// one line into its parsed record, and the check pass that finds every line that cannot be read
// before anything is stored.
#include "interchange/RecordParsers.h"

#include <QElapsedTimer>
#include <QHash>
#include <QString>

#include <span>
#include <unordered_map>

namespace ks {

namespace ui {
class RunningWork;
}

class ImportLog;
class RunCancel;
class InterchangeFile;

struct LineGroup {
    QString code; // the record code of its first line
    qsizetype first = 0;
    qsizetype last = 0;
    bool known = true;    // its code is one the import reads
    bool lone = false;    // a line that only continues a group, met on its own
    bool ignored = false; // one such line that is passed over (logged, not stored)
};

// The group starting at line I.
LineGroup GroupAt(const InterchangeFile& file, qsizetype i);
// The last line of the group starting at line I that takes the codes FOLLOW after its first, in
// their order, each once, or the first of them any number of times (REPEAT).
qsizetype GroupEnd(const InterchangeFile& file, qsizetype i, std::span<const char* const> follow, bool repeat);

// Reads line I (of CODE) into its parsed record of RECORDS; lines read whole elsewhere (coach
// names, runner lines) read as fine. A component past the tenth is a fault of its line.
ParseOutcome ReadImportLine(const InterchangeFile& file, qsizetype i, const QString& code, const ParseOptions& options,
                            ImpRecords& records);

// The lines left out of the store pass, with the reason of each.
class LeftOutLines {
public:
    bool contains(qsizetype line) const { return reasons_.contains(line); }
    qsizetype size() const { return reasons_.size(); }
    void add(qsizetype line, const QString& reason) { reasons_.insert(line, reason); }

private:
    QHash<qsizetype, QString> reasons_;
};

// The meet and team records of a file's meet and team groups by their first lines, as the check
// pass read them: the passes after it take them from here instead of reading those lines again.
// They are few beside the file's other lines, so keeping them costs little.
struct GroupRecords {
    std::unordered_map<qsizetype, ImpMeet> meets;
    std::unordered_map<qsizetype, ImpTeam> teams;
};

// Reads every line of FILE: a group with a line that cannot be read is left out whole (a result
// or relay result line alone, without the rest of its group), and each of its lines written to
// LOG with its reason. GROUPS, when given, receives the records of the meet and team groups.
LeftOutLines CheckImportLines(const InterchangeFile& file, const ParseOptions& options, ImportLog& log,
                              GroupRecords* groups = nullptr);

// Lets the window answer now and then (not after every group, which costs more than the group);
// true when the run is to stop: CANCEL says the user asked so, or WORK was asked to.
class ImportYield {
public:
    bool stopAsked(RunCancel& cancel, ui::RunningWork* work);

private:
    QElapsedTimer sinceYield_;
    bool stopped_ = false;
};

// The stop message naming line I of FILE.
QString ImportLineMessage(const QString& fileName, const InterchangeFile& file, qsizetype i);
QString NothingImported();
QString AbortedByUser();
// Tells the user how many lines cannot be read; false when the user stops here.
bool GoOnWithout(const LeftOutLines& leftOut);

// The texts of the reasons a line is left out for.
QString LoneLineReason();
QString WithItsGroupReason();
QString NoMeetReason();
QString UnknownCodeReason();
QString OwnerUnreadReason();
QString RunnerLegReason();
// Why a line read well is not stored: the exception report's reason ("1", "4", "P") and the rest.
QString KeptOutReason(const QString& reason);
QString AthleteNotAddedReason();
QString OutsideDatesReason();
QString TeamNotImportedReason();

} // namespace ks
