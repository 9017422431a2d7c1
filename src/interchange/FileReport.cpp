/*
 * Walks a loaded interchange file once, turns its groups into rows of the report tables and then
 * prints them. CV3Report drives it: WriteFileReportRows lets a ReportWalk go through the lines and
 * closes the tables, and only then are titles and templates chosen and the reports run. The walk
 * keeps one set of records, so the meet, team and athlete last read supply columns of the rows
 * that follow. A false from a group handler ends the walk with line_ where it stopped, and the
 * error message is made from that line.
 */
#include "interchange/FileReport.h"

#include "base/ErrorHandler.h"
#include "base/LocalText.h"
#include "core/EventCodes.h"
#include "interchange/FileReportRows.h"
#include "interchange/ImportFeedback.h"
#include "interchange/ImportGroups.h"
#include "interchange/ImportLog.h"
#include "interchange/ImportOptions.h"
#include "interchange/ImportTables.h"
#include "interchange/InterchangeFile.h"
#include "interchange/RelayImport.h"
#include "platform/ui/Host.h"

#include <optional>
#include <span>

namespace ks {

namespace {

constexpr const char* kReportTeamFollow[] = {"C2", "C3", "C4", "C5"};
constexpr const char* kReportAthleteFollow[] = {"D2", "D3", "D4", "D5", "D6", "D7", "D8", "D9", "DA"};
constexpr const char* kReportResultFollow[] = {"E2"};
constexpr const char* kReportRelayFollow[] = {"F2"};

bool ReportCodeIn(const InterchangeFile& file, qsizetype i, std::initializer_list<const char*> codes)
{
    for (const char* c : codes)
        if (file.codeIs(i, c))
            return true;
    return false;
}

// Holds the walk's state across groups: line_ is the last line taken, and records_ carries what
// earlier groups read. rosterFile_ is initialised from file_, so file_ must stay declared before
// it.
class ReportWalk {
public:
    ReportWalk(ImportFeedback& feedback, const FileReportChoices& choices, const InterchangeFile& file, FileReportTables& tables,
               ui::RunningWork* work)
        : feedback_(feedback), file_(file), tables_(tables), work_(work), filter_(choices.oneTeam.trimmed().toUpper()),
          entries_(gFileHasEntries)
    {
        options_.entries = entries_;
        options_.includeCompNo = choices.includeCompNo;
        runners_.build(file);
    }

    FileReportEnd run();
    qsizetype line() const { return line_; }
    bool individualRows() const { return individualRows_; }
    bool relayGroupsSeen() const { return relaySeen_; }

private:
    bool group();
    bool meet();
    bool team();
    bool athlete();
    bool result();
    bool relay();
    bool read(qsizetype i) { return ReadImportLine(file_, i, file_.code(i), options_, records_).ok(); }
    // Reads the lines after the group's first that GroupEnd gives it.
    bool readFollowing(std::span<const char* const> follow, bool repeat)
    {
        const qsizetype last = GroupEnd(file_, line_, follow, repeat);
        // line_ moves before each read, so on failure it rests on the line that could not be read.
        while (line_ < last)
            if (!read(++line_))
                return false;
        return true;
    }
    // Tells the user which kind of line stands without its group, then returns false so that
    // group() can pass it to run() as a file error.
    bool lone(int id, const char* text)
    {
        ui::MsgBox(GetLocalText(id, QLatin1String(text)), ui::vbOKOnly);
        return false;
    }
    void counted(int index)
    {
        ++counts_[std::size_t(index)];
        ShowImportCount(feedback_, counts_, index);
    }

    ImportFeedback& feedback_;
    const InterchangeFile& file_;
    FileReportTables& tables_;
    ui::RunningWork* work_;
    const QString filter_;
    const bool entries_;
    ParseOptions options_;
    ImpRecords records_;
    ImportCounts counts_{};
    const bool rosterFile_ = IsRosterFile(file_.line(0));
    RunnerLines runners_;
    ImportYield yield_;
    qsizetype line_ = 0;
    int shownPercent_ = -1;
    // Set by each C1 line and kept until the next, so it covers the athletes, events, relays and
    // runners in between.
    bool filteredOut_ = false;
    bool individualRows_ = false;
    bool relaySeen_ = false;
};

FileReportEnd ReportWalk::run()
{
    const qsizetype n = file_.size();
    for (line_ = 1; line_ < n; ++line_) {
        const int percent = int(line_ * 100 / n);
        if (percent != shownPercent_) {
            shownPercent_ = percent;
            feedback_.progress(percent, true);
        }
        if (!group())
            return FileReportEnd::FileError;
        if (yield_.stopAsked(feedback_, work_))
            return FileReportEnd::Stopped;
    }
    return FileReportEnd::Done;
}

bool ReportWalk::group()
{
    if (file_.codeIs(line_, "B1"))
        return meet();
    if (file_.codeIs(line_, "C1"))
        return team();
    if (file_.codeIs(line_, "D1"))
        return athlete();
    if (file_.codeIs(line_, "E1"))
        return result();
    if (file_.codeIs(line_, "F1"))
        return relay();
    // Runners go to the relay row before them. Under a filtered-out team no such row was added, so
    // the line is skipped; otherwise its runners could land on an earlier team's relay.
    if (file_.codeIs(line_, "F3"))
        return filteredOut_ || AddReportRunners(tables_, file_, runners_, file_.line(line_));
    if (ReportCodeIn(file_, line_, {"C2", "C3", "C4", "C5"}))
        return lone(10204, "Processing error on Team/Coaches Records.");
    if (ReportCodeIn(file_, line_, {"D2", "D3", "D4", "D5"}))
        return lone(10205, "Processing error on Athlete Records.");
    if (file_.codeIs(line_, "E2"))
        return lone(10206, "Processing error on Event Records.");
    if (file_.codeIs(line_, "F2"))
        return lone(10207, "Processing error on Relay Records.");
    return true; // nothing of the report's
}

bool ReportWalk::meet()
{
    if (!read(line_))
        return false;
    ShowMeetInfo(feedback_, file_.line(line_));
    if (line_ + 1 < file_.size() && file_.codeIs(line_ + 1, "B2") && !read(++line_))
        return false;
    counted(0);
    return true;
}

bool ReportWalk::team()
{
    if (!read(line_))
        return false;
    // An empty box lets every team through. Both sides are trimmed and upper-cased, so abc typed
    // in the box matches ABC.
    filteredOut_ = !filter_.isEmpty() && records_.team.Tcode.trimmed().toUpper() != filter_;
    // The continuation lines in their order, up to the first that is not next.
    for (const char* code : kReportTeamFollow) {
        // The codes must come without a gap: after C2 a C4 is not taken here, and group() then
        // refuses it as a lone line.
        if (line_ + 1 >= file_.size() || !file_.codeIs(line_ + 1, code))
            break;
        ++line_;
        if (code[1] <= '3' && !read(line_))
            return false; // C4 and C5 are passed over unread
    }
    counted(1);
    return true;
}

bool ReportWalk::athlete()
{
    if (!read(line_) || !readFollowing(kReportAthleteFollow, false))
        return false;
    // In other files an athlete gives no row here; it stays in records_ for the result lines after
    // it. Lines of a filtered-out team are still read, so an unreadable one there stops the report
    // too.
    if (rosterFile_ && !filteredOut_) {
        if (!AddFileReportRow(tables_, entries_, QString(), ReportRecordsOf(records_), rosterFile_))
            return false;
        individualRows_ = true;
        counted(2);
    }
    return true;
}

bool ReportWalk::result()
{
    // A result line of its own, never the result of the event before: an event without one
    // shows empty result columns.
    records_.event = ImpEvent();
    if (!read(line_) || !readFollowing(kReportResultFollow, true))
        return false;
    if (!filteredOut_) {
        if (!AddFileReportRow(tables_, entries_, QString(), ReportRecordsOf(records_), rosterFile_))
            return false;
        individualRows_ = true;
        counted(2);
    }
    return true;
}

bool ReportWalk::relay()
{
    // A relay's own marks only: a relay without a result line shows empty result columns.
    records_.relay = ImpRelay();
    if (!read(line_) || !readFollowing(kReportRelayFollow, true))
        return false;
    // Set before the filter is looked at, as relayGroups speaks of any team's relays.
    relaySeen_ = true;
    if (!filteredOut_) {
        if (!GetTTReportTitles(tables_, entries_, QString(), ReportRecordsOf(records_)))
            return false;
        counted(3);
    }
    return true;
}

QString ReportIncompleteText()
{
    return GetLocalText(10201, QStringLiteral(" Report Incomplete "));
}

} // namespace

// When run() throws, the destructor of the tables closes them instead, and the exception goes on
// to the caller.
FileReportWalk WriteFileReportRows(ImportFeedback& feedback, const FileReportChoices& choices, const InterchangeFile& file,
                                   ui::RunningWork* work)
{
    FileReportTables tables;
    LoadEventCodeLetters();
    ReportWalk walk(feedback, choices, file, tables, work);
    FileReportWalk out;
    out.end = walk.run();
    tables.close(); // what was written stays, also when the report stops here
    out.line = walk.line();
    out.individualRows = walk.individualRows();
    out.relayGroups = walk.relayGroupsSeen();
    return out;
}

bool CV3Report(ImportFeedback& feedback, const FileReportChoices& choices, const QString& fileName, const InterchangeFile& file,
               ui::RunningWork* work)
{
    // Held in an optional so that stop() can end the busy cursor before its message box opens.
    std::optional<ui::BusyCursor> busy(std::in_place);
    {
        ImportLog log; // emptied, as at the start of an import; the report writes nothing there
        log.open();
    }
    feedback.progress(0, true);
    ui::DoEvents();
    const auto stop = [&](const QString& message) {
        busy.reset();
        if (!message.isEmpty())
            ui::MsgBox(message, ui::vbOKOnly | ui::vbCritical, QStringLiteral("error"));
        feedback.statusText(ReportIncompleteText());
        return false;
    };
    try {
        const FileReportWalk walk = WriteFileReportRows(feedback, choices, file, work);
        if (walk.end == FileReportEnd::FileError)
            return stop(ImportLineMessage(fileName, file, walk.line));
        if (walk.end == FileReportEnd::Stopped)
            return stop(AbortedByUser());
        feedback.progress(100, true);
        SetFileReportTitles(choices.typeText);
        const bool athletesOnly = choices.variant == 2;
        QString code = GetFileReportTemplates(choices.variant == 0, athletesOnly);
        // The template code has four characters and this replaces the last: AE1R becomes AE1E for
        // a file with entries.
        code[3] = gFileHasEntries ? QLatin1Char('E') : QLatin1Char('R');
        // Without individual rows a message takes the report's place, and the relay report below
        // can still run.
        if (walk.individualRows)
            RunFileReport(gFileReportTemplate, gFileReportTitle, code, fileName);
        else
            ui::MsgBox(gFileHasEntries ? GetLocalText(10202, QStringLiteral("No Individual Entries in this file."))
                                       : GetLocalText(10203, QStringLiteral("No Individual Results in this file.")),
                       ui::vbOKOnly);
        // Athletes and teams only lists no relays.
        if (walk.relayGroups && !athletesOnly)
            RunFileReport(gFileReportRelayTemplate, gFileReportRelayTitle, code, fileName);
    } catch (...) {
        gErrSource = QStringLiteral("basImpCL.CV3Report");
        HandleError(true);
        // The empty text keeps stop() from opening a box of its own after HandleError.
        return stop(QString());
    }
    feedback.progress(100, false);
    busy.reset();
    feedback.statusText(GetLocalText(10200, QStringLiteral(" Report Successful ")));
    return true;
}

} // namespace ks
