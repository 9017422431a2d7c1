#include "interchange/ImportRun.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/RankPasses.h"
#include "data/RanksPending.h"
#include "interchange/AthleteDetails.h"
#include "interchange/AthleteMatching.h"
#include "interchange/CoachImport.h"
#include "interchange/FreshMeetRows.h"
#include "interchange/ImportFeedback.h"
#include "interchange/ImportGroups.h"
#include "interchange/ImportLog.h"
#include "interchange/ImportTables.h"
#include "interchange/InterchangeFile.h"
#include "interchange/MeetEventMatching.h"
#include "interchange/RelayImport.h"
#include "interchange/ResultImport.h"
#include "interchange/TeamMatching.h"
#include "platform/db/IndexesAside.h"
#include "platform/db/Transaction.h"
#include "platform/ui/RunningWork.h"

#include <algorithm>
#include <optional>

namespace ks {

namespace {

// The meet of every meet line and the team of every team line, decided before anything is
// stored: the store pass asks nothing.
struct GroupDecisions {
    std::unordered_map<qsizetype, MeetDecision> meets;
    std::unordered_map<qsizetype, TeamDecision> teams;
};

// Decides the meet and team groups of the file from their records as the check pass read them (a
// meet's name and start date are filled in there).
GroupDecisions DecideGroups(const LeftOutLines& leftOut, GroupRecords& groups, const ImportOptions& run,
                            MatchQuestions& questions, bool results, ImportLog& log, qsizetype& at)
{
    GroupDecisions decisions;
    std::vector<FileMeet> meets;
    std::vector<FileTeam> teams;
    // The check pass kept the record of every meet and team group it did not leave out: those
    // groups, in the file's order, without walking its other lines again.
    std::vector<qsizetype> firsts;
    firsts.reserve((results ? groups.meets.size() : 0) + groups.teams.size());
    if (results)
        for (const auto& [first, meet] : groups.meets)
            firsts.push_back(first);
    for (const auto& [first, team] : groups.teams)
        firsts.push_back(first);
    std::sort(firsts.begin(), firsts.end());
    for (const qsizetype first : firsts) {
        at = first;
        if (leftOut.contains(first))
            continue;
        if (const auto meet = groups.meets.find(first); meet != groups.meets.end())
            decisions.meets[first] = DecideMeetRec(meet->second, run, questions, log, meets, first);
        else
            decisions.teams[first] = DecideTeamRec(groups.teams.at(first), run, questions, teams, first);
    }
    return decisions;
}

// Why the store pass ended before the last line.
enum class StoreEnd : unsigned char { Done, Stopped, Failed };

// One store pass over the file.
class StorePass {
public:
    StorePass(ImportFeedback& feedback, const ImportRunSettings& settings, const ImportOptions& run, const InterchangeFile& file,
              const LeftOutLines& leftOut, const GroupRecords& groups, const GroupDecisions& decisions, ImportLog& log,
              ui::RunningWork* work)
        : feedback_(feedback), settings_(settings), run_(run), file_(file), leftOut_(leftOut), groups_(groups),
          decisions_(decisions), log_(log), work_(work), fresh_(file.size())
    {
        options_.includeCompNo = run.IncludeCompNo;
        details_.firstAthlete = settings.kind == ImportRunKind::Roster;
        details_.addNew = run.AddNew;
        resultRun_.overlay = run.OverlayResults;
        resultRun_.fresh = &fresh_;
        touched_.relays = run.ImportRelays;
        runners_.build(file);
    }

    StoreEnd run();
    qsizetype line() const { return line_; }
    bool keptOutAny() const { return keptOut_; }
    const TouchedGroups& touched() const { return touched_; }
    // Codes were added: the lookup arrays are read again at the end.
    bool codesChanged() const { return resultRun_.codesChanged || details_.codesChanged; }
    const ImportCounts& counts() const { return counts_; }

private:
    bool results() const { return settings_.kind == ImportRunKind::Results; }
    void counted(int index)
    {
        ++counts_[std::size_t(index)];
        if (results())
            ShowImportCount(feedback_, counts_, index);
    }
    bool read(qsizetype i) { return ReadImportLine(file_, i, file_.code(i), options_, records_).ok(); }
    bool storeGroup(const LineGroup& g);
    bool meetGroup(const LineGroup& g);
    bool teamGroup(const LineGroup& g);
    void coachGroup(const LineGroup& g);
    void athleteGroup(const LineGroup& g);
    void resultGroup(const LineGroup& g);
    void relayGroup(const LineGroup& g);
    // Writes every line of G to the log with REASON: not stored.
    void logGroup(const LineGroup& g, const QString& reason);
    void keepOut(const QString& reason, bool relay, const LineGroup& lines);

    ImportFeedback& feedback_;
    const ImportRunSettings& settings_;
    const ImportOptions& run_;
    const InterchangeFile& file_;
    const LeftOutLines& leftOut_;
    const GroupRecords& groups_;
    const GroupDecisions& decisions_;
    std::unordered_map<qsizetype, qint32> meetKeys_; // the meets and teams this pass added, by line
    std::unordered_map<qsizetype, qint32> teamKeys_;
    ImportLog& log_;
    ui::RunningWork* work_;
    ParseOptions options_;
    ImpRecords records_; // what the lines read so far left
    AthleteDetailsRun details_;
    RunnerLines runners_;
    LineResults last_;      // the results the last result line stored
    LineResults lastRelay_; // and those of the relay group's last relay result line
    TouchedGroups touched_;
    FreshMeetRows fresh_; // the meets this pass added and the rows written into them
    ResultRun resultRun_;
    ImportCounts counts_{};
    const bool rosterFile_ = IsRosterFile(file_.line(0));
    qint32 athlete_ = 0;     // the stored athlete of the athlete line before, whose results follow it
    bool skipTeam_ = false;  // the team line before is left out, and the lines of its team with it
    bool otherTeam_ = false; // ... as a team the One Team box leaves out
    bool meetReady_ = false;
    bool keptOut_ = false;
    qsizetype line_ = 0;
    int shownPercent_ = -1;
    ImportYield yield_;
};

StoreEnd StorePass::run()
{
    // A large file's athletes are mostly matched against few stored ones, or none.
    std::optional<AthleteMatchCache> matches;
    if (file_.size() >= kBulkFileLines)
        matches.emplace();
    for (qsizetype i = 1; i < file_.size();) {
        const int percent = int(i * 100 / file_.size());
        if (percent != shownPercent_) {
            shownPercent_ = percent;
            feedback_.progress(percent, true);
        }
        const LineGroup g = GroupAt(file_, i);
        line_ = g.first;
        i = g.last + 1;
        if (!storeGroup(g))
            return StoreEnd::Failed;
        if (yield_.stopAsked(feedback_, work_))
            return StoreEnd::Stopped;
    }
    return StoreEnd::Done;
}

bool StorePass::storeGroup(const LineGroup& g)
{
    if (g.code != QLatin1String("F3"))
        lastRelay_.clear(); // a runner line gives its runners to its own group only
    if (g.lone)
        return true; // logged by the check pass
    if (leftOut_.contains(g.first)) {
        // A team or athlete that cannot be read takes nothing that follows it: its lines are
        // not stored under the team or athlete before (nor are those after a line of no code
        // the import reads, standing where one of them must stand).
        if (g.code == QLatin1String("C1")) {
            skipTeam_ = true;
            otherTeam_ = false;
        }
        if (g.code == QLatin1String("C1") || g.code == QLatin1String("D1") || !g.known)
            athlete_ = 0;
        if (g.code == QLatin1String("B1"))
            meetReady_ = false;
        return true;
    }
    if (g.code == QLatin1String("B1"))
        return meetGroup(g);
    if (g.code == QLatin1String("C1"))
        return teamGroup(g);
    if (g.code == QLatin1String("C8"))
        coachGroup(g);
    else if (g.code == QLatin1String("D1"))
        athleteGroup(g);
    else if (g.code == QLatin1String("E1") || g.code == QLatin1String("E3") || g.code == QLatin1String("F1")
             || g.code == QLatin1String("F3")) {
        // No result without its own meet: before the first meet line, or after a meet the date
        // window skips, the lines wait for the next meet line.
        if (!meetReady_) {
            logGroup(g, NoMeetReason());
            return true;
        }
        if (g.code == QLatin1String("E1"))
            resultGroup(g);
        else if (g.code == QLatin1String("F1"))
            relayGroup(g);
        else if (g.code == QLatin1String("E3")) {
            read(g.first);
            ProcessCV3SubEvent(records_, athlete_, resultRun_);
            if (athlete_ != 0) {
                touched_.athletes.insert(athlete_);
                touched_.events.insert(records_.event.Event);
            }
        } else if (!skipTeam_ && run_.ImportRelays) {
            ProcessRelayRunners(file_, runners_, file_.line(g.first), lastRelay_, run_.AddNew);
        } else {
            logGroup(g, skipTeam_ ? TeamNotImportedReason() : KeptOutReason(QStringLiteral("P")));
        }
    }
    return true;
}

bool StorePass::meetGroup(const LineGroup& g)
{
    records_.meet = groups_.meets.at(g.first);
    if (results()) {
        const MeetDecision& decision = decisions_.meets.at(g.first);
        feedback_.meetInfo(decision.name, QString());
        const MeetStored stored = StoreMeetDecision(decision, records_.meet, g.first, file_, settings_.meet, meetKeys_);
        if (decision.kind == MeetDecision::New)
            fresh_.addMeet(CurrentImportMeet());
        resultRun_.bracketMeet = stored.bracket;
        meetReady_ = !stored.skipped;
        if (stored.skipped)
            logGroup(g, OutsideDatesReason());
    }
    counted(0);
    return true;
}

bool StorePass::teamGroup(const LineGroup& g)
{
    ImpTeam& team = records_.team;
    team = groups_.teams.at(g.first);
    athlete_ = 0; // a team line ends the athlete before it
    QStringList coaches;
    qsizetype k = g.first;
    coaches << team.HeadCoach.trimmed() << team.AsstCoach.trimmed();
    while (k < g.last && (file_.code(k + 1) == QLatin1String("C2") || file_.code(k + 1) == QLatin1String("C3")))
        ++k;
    LoadCV3C6Tails(file_, k, g.last, team);
    const TeamSettled settled = StoreTeamDecision(decisions_.teams.at(g.first), team, g.first, teamKeys_);
    skipTeam_ = settled.skipped;
    otherTeam_ = settled.otherTeam;
    QStringList named; // the coach names of the C4, C5 and C6 lines
    for (++k; k <= g.last; ++k) {
        const QString code = file_.code(k);
        if (code == QLatin1String("C4") || code == QLatin1String("C5"))
            named << CoachNamesOfLine(file_.line(k));
        else if (code == QLatin1String("C6"))
            named << CoachNamesOfLine(file_.line(k).first(std::min<qsizetype>(62, file_.line(k).size())));
    }
    if (skipTeam_) {
        logGroup(g, TeamNotImportedReason());
        return true;
    }
    if (run_.AddNew) {
        if (!team.Region.trimmed().isEmpty() || !team.Contact.trimmed().isEmpty())
            UpdateTeamRegionContact(team);
        for (int c = 0; c < 2; ++c)
            if (!coaches[c].isEmpty())
                AddTeamCoach(coaches[c], c == 0, &log_);
        for (const QString& name : named)
            if (!AddTeamCoach(name, false, &log_))
                break;
    }
    counted(1);
    return true;
}

void StorePass::coachGroup(const LineGroup& g)
{
    records_.coach = ImpCoach();
    read(g.first);
    if (g.last == g.first)
        return;
    read(g.last);
    if (!skipTeam_)
        SaveImpCoach(records_.coach, &log_);
    else
        logGroup(g, TeamNotImportedReason());
}

void StorePass::athleteGroup(const LineGroup& g)
{
    const ImpAthlete& a = records_.athlete;
    ClearAthInfoFields(records_.athlete);
    athlete_ = 0;
    bool details = false;
    for (qsizetype k = g.first; k <= g.last; ++k) {
        read(k);
        details = details || file_.code(k) == QLatin1String("D2");
    }
    if (skipTeam_) {
        logGroup(g, TeamNotImportedReason());
        return;
    }
    athlete_ = GetCurrentAth(a, gCurrentTeam);
    if (athlete_ == 0) {
        if (!run_.AddNew) {
            logGroup(g, AthleteNotAddedReason());
            return;
        }
        athlete_ = AddNewAthlete(NewAthleteOfImport(a));
    }
    runners_.resolved(g.first, athlete_);
    if (details)
        ProcessCV3AthInfo(a, athlete_, !results() && settings_.overlayDetails, details_);
    if (!results() && settings_.overlayGroups)
        UpdateAthleteGroups(a, athlete_, true);
    if (rosterFile_)
        counted(2);
    if (run_.IncludeCompNo)
        UpdateCompetitorNumber(a, athlete_);
}

void StorePass::keepOut(const QString& reason, bool relay, const LineGroup& lines)
{
    keptOut_ = true;
    logGroup(lines, KeptOutReason(reason));
    feedback_.keptOut(KeptOutResult{.reason = reason,
                                    .relay = relay,
                                    .rosterFile = rosterFile_,
                                    .otherTeam = skipTeam_ && otherTeam_,
                                    .meet = records_.meet,
                                    .team = records_.team,
                                    .athlete = records_.athlete,
                                    .event = records_.event,
                                    .relayRecord = records_.relay});
}

void StorePass::resultGroup(const LineGroup& g)
{
    read(g.first);
    for (qsizetype k = g.first + 1; k <= g.last; ++k) {
        if (leftOut_.contains(k) || !read(k))
            continue; // logged by the check pass
        GetAthleteTeam(records_, athlete_, resultRun_, last_);
        if (last_.key[0] != 0 || last_.key[1] != 0) {
            touched_.athletes.insert(athlete_);
            touched_.events.insert(records_.event.Event);
        }
        const LineGroup line{.code = file_.code(k), .first = k, .last = k};
        if (!skipTeam_ && athlete_ != 0) {
            if (last_.kept) {
                keepOut(QStringLiteral("1"), false, line);
            } else {
                counted(2);
            }
        } else if (athlete_ == 0) {
            keepOut(QStringLiteral("4"), false, line);
        }
    }
}

void StorePass::relayGroup(const LineGroup& g)
{
    read(g.first);
    lastRelay_.clear();
    for (qsizetype k = g.first + 1; k <= g.last; ++k) {
        if (leftOut_.contains(k) || !read(k))
            continue;
        if (run_.ImportRelays && !skipTeam_) {
            ProcessRelayRec(records_, resultRun_, lastRelay_);
            if (lastRelay_.kept)
                logGroup(LineGroup{.code = file_.code(k), .first = k, .last = k}, KeptOutReason(QStringLiteral("1")));
            touched_.teams.insert(gCurrentTeam);
            touched_.relayEvents.insert(records_.relay.Event);
            counted(3);
        }
    }
    if (!run_.ImportRelays)
        keepOut(QStringLiteral("P"), true, g);
    else if (skipTeam_)
        logGroup(g, TeamNotImportedReason());
}

void StorePass::logGroup(const LineGroup& g, const QString& reason)
{
    for (qsizetype k = g.first; k <= g.last; ++k)
        if (!leftOut_.contains(k))
            log_.writeLine(k, reason, file_.text(k));
}

// CODESCHANGED: the run added codes, which the lookup arrays do not hold yet.
void EndOfRun(ImportLog& log, bool codesChanged)
{
    KeepImportEvents(false);
    log.close();
    if (codesChanged)
        GetGroups();
}

} // namespace

ImportOptions RunOptionsOf(const ImportRunSettings& settings)
{
    ImportOptions o = settings.kind == ImportRunKind::Results ? ReadImportOptions(settings.choices) : ImportOptions();
    o.AddNew = settings.addNew;
    o.IncludeCompNo = settings.includeCompNo;
    return o;
}

namespace {

// More keys than this rank the whole database: a statement binds a limited number of values, and
// a file that names so many touches most of it anyway.
constexpr qsizetype kMostScopeKeys = 4000;

// RESULT rows of the KEYS of COLUMN and the EVENTS; nothing when there is nothing to rank, and
// the whole database when they are too many to bind, or when every row of it is the file's
// (ONLYFILES: the same rows, without the condition tested on each). FEWROWS: a small file's,
// ranked at once.
std::optional<RankScope> ScopeOf(const QString& column, const QSet<qint32>& keys, const QSet<int>& events, bool fewRows,
                                 bool onlyFiles)
{
    if (keys.isEmpty() || events.isEmpty())
        return std::nullopt;
    if (onlyFiles || keys.size() + events.size() > kMostScopeKeys)
        return RankScope();
    RankScope scope;
    scope.fewRows = fewRows;
    const auto markers = [&scope](const auto& values) {
        QStringList marks;
        for (const auto v : values) {
            scope.params.add(db::Variant(qint32(v)));
            marks << QStringLiteral("?");
        }
        return marks.join(QLatin1Char(','));
    };
    const QString keyMarks = markers(keys);
    const QString eventMarks = markers(events);
    scope.where = QStringLiteral("RESULT.%1 IN (%2) AND RESULT.EVENT IN (%3)").arg(column, keyMarks, eventMarks);
    return scope;
}

// The rows RESULT holds before the store pass of FILE when it is a large one, -1 for a small one.
// A large file may bring more results than the team database holds: its store pass then writes
// RESULT without its plain indexes and builds them once at the end.
qint64 ResultsBeforeLargeFile(const InterchangeFile& file)
{
    if (file.size() < kBulkFileLines)
        return -1;
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM RESULT"), db::dbOpenSnapshot);
    return rs.Value(0).nzLong();
}

} // namespace

void ReRankAfterImport(ImportFeedback& feedback, const TouchedGroups& touched, qsizetype fileLines, bool onlyFilesRows)
{
    // A small file's groups are few: ranked at once, with no read to size a percentage first.
    const bool few = fileLines < kBulkFileLines;
    feedback.rankCaption(GetLocalText(3590, QStringLiteral("Updating Rank")));
    feedback.statusText(GetLocalText(3591, QStringLiteral(" Updating Result Rankings... ")));
    PassProgress progress{.flood = [&feedback](int percent) { feedback.progress(percent, true); },
                          .hide = [&feedback] { feedback.progress(0, false); }};
    // One commit for every pass, and the mark goes with it; each pass is a savepoint of it.
    const QString source = QStringLiteral("basCV3Imp.ReRankAfterImport");
    std::optional<db::Transaction> transaction;
    RunHandledStep([&] { transaction.emplace(gDb); }, ReportFailureAs(source));
    if (const auto scope = ScopeOf(QStringLiteral("ATHLETE"), touched.athletes, touched.events, few, onlyFilesRows))
        AddRankIndividual(progress, *scope);
    if (touched.relays) {
        feedback.rankCaption(GetLocalText(3592, QStringLiteral("Updating Relay Rank")));
        if (const auto scope = ScopeOf(QStringLiteral("TEAM"), touched.teams, touched.relayEvents, few, onlyFilesRows))
            AddRankRelay(progress, *scope);
    }
    feedback.rankCaption(QString());
    IgnoreFailure([] { ClearRanksPending(gDb); });
    if (transaction)
        RunHandledStep([&] { transaction->commit(); }, ReportFailureAs(source));
    feedback.progress(0, false);
}

bool CV3Import(ImportFeedback& feedback, const ImportRunSettings& settings, const QString& fileName, const InterchangeFile& file,
               ui::RunningWork* work)
{
    const ImportOptions run = RunOptionsOf(settings);
    ImportLog log;
    log.open();
    feedback.progress(0, true);
    KeepImportEvents(true);
    // CODESCHANGED: a store pass added codes (taken back with its rows, so read again too).
    const auto incomplete = [&](const QString& message, bool codesChanged = false) {
        if (!message.isEmpty())
            feedback.stopped(message);
        feedback.progress(0, false);
        feedback.statusText(GetLocalText(3593, QStringLiteral(" Import Incomplete ")));
        EndOfRun(log, codesChanged);
        return false;
    };
    ParseOptions options;
    options.includeCompNo = run.IncludeCompNo;
    LeftOutLines leftOut;
    GroupRecords groups;
    GroupDecisions decisions;
    qsizetype checked = 0;
    try {
        leftOut = CheckImportLines(file, options, log, &groups);
        decisions = DecideGroups(leftOut, groups, run, feedback, settings.kind == ImportRunKind::Results, log, checked);
    } catch (const std::exception& e) {
        return incomplete(ImportLineMessage(fileName, file, checked) + QString::fromUtf8(e.what()) + QLatin1Char('\r')
                          + NothingImported());
    }
    if (leftOut.size() > 0 && !feedback.importRestWithout(leftOut.size()))
        return incomplete(NothingImported());
    StorePass pass(feedback, settings, run, file, leftOut, groups, decisions, log, work);
    const bool results = settings.kind == ImportRunKind::Results;
    StoreEnd end = StoreEnd::Failed;
    bool ranked = false;
    QString failure;
    // RESULT held no row before this run: every row the re-rank meets is one this file stored.
    bool onlyFilesRows = false;
    try {
        db::Transaction tx(gDb);
        std::optional<db::IndexesAside> aside;
        const qint64 before = results ? ResultsBeforeLargeFile(file) : -1;
        onlyFilesRows = before == 0;
        if (before >= 0 && before <= file.size())
            aside.emplace(gDb, QStringLiteral("RESULT"));
        end = pass.run();
        if (end == StoreEnd::Done && results)
            SetRanksPending(gDb); // stands with the stored rows until the re-rank has committed
        if (end == StoreEnd::Done && aside && aside->any()) {
            // The ranks are placed before the indexes that hold them are built, and commit with
            // the rows.
            ReRankAfterImport(feedback, pass.touched(), file.size(), onlyFilesRows);
            aside->restore();
            ranked = true;
        }
        if (end == StoreEnd::Done)
            tx.commit();
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    if (end != StoreEnd::Done)
        ForgetImportEvents(); // their rows were taken back
    if (end == StoreEnd::Stopped)
        return incomplete(AbortedByUser() + NothingImported(), pass.codesChanged());
    if (end != StoreEnd::Done)
        return incomplete(ImportLineMessage(fileName, file, pass.line()) + failure + QLatin1Char('\r') + NothingImported(),
                          pass.codesChanged());
    feedback.progress(0, false);
    if (results && !ranked) {
        ReRankAfterImport(feedback, pass.touched(), file.size(), onlyFilesRows);
    } else if (!results)
        feedback.rosterImported(pass.counts()[2]);
    feedback.statusText(GetLocalText(3596, QStringLiteral(" Import Successful ")));
    if (log.linesWritten() > 0)
        log.write(
            GetLocalText(3666, QStringLiteral("%1 lines of the file were not stored, or not whole.")).arg(log.linesWritten()));
    if (pass.keptOutAny() && feedback.canShowExceptionReport() && feedback.wantsExceptionReport())
        feedback.showExceptionReport();
    EndOfRun(log, pass.codesChanged());
    return true;
}

} // namespace ks
