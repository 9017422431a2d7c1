/*
 * Divides an interchange file into groups of lines, reads single lines into parsed records, and
 * finds before the store pass which lines must stay out of it. CheckImportLines walks the file
 * with GroupAt, reads the grouped lines through ReadImportLine and gathers the faulty ones in a
 * LeftOutLines. StorePass in ImportRun.cpp walks the same file with the same two functions and
 * looks lines up there by index, so a change to the grouping shifts both walks alike. ImportYield
 * lets the store pass be stopped between groups, and the remaining functions give the texts for
 * the log and the user.
 */
#include "interchange/ImportGroups.h"

#include "base/LocalText.h"
#include "interchange/ImportLog.h"
#include "interchange/ImportMessages.h"
#include "interchange/ImportOptions.h"
#include "interchange/InterchangeFile.h"
#include "interchange/RelayImport.h"
#include "interchange/RunQuestions.h"
#include "platform/ui/RunningWork.h"

#include <span>

namespace ks {

namespace {

constexpr int kComponents = 10;
constexpr int kYieldMs = 100; // how long the walk runs between letting the window answer

// The lines a group takes after its first, in their order, and whether one may repeat.
struct GroupShape {
    const char* code;
    std::span<const char* const> follow;
    // With repeat only the first code of follow is ever tested, so a repeating shape can name one
    // code only.
    bool repeat;
};

constexpr const char* kMeetFollow[] = {"B2"};
constexpr const char* kTeamFollow[] = {"C2", "C3", "C4", "C5", "C6", "C7"};
constexpr const char* kCoachFollow[] = {"C9"};
constexpr const char* kAthleteFollow[] = {"D2", "D3", "D4", "D5", "D6", "D7", "D8", "D9",
                                          "DA", "DB", "DC", "DD", "DE", "DG", "DH", "DI"};
constexpr const char* kResultFollow[] = {"E2"};
constexpr const char* kRelayFollow[] = {"F2"};

constexpr GroupShape kShapes[] = {
    {"B1", kMeetFollow, false},    {"C1", kTeamFollow, false},  {"C8", kCoachFollow, false},
    {"D1", kAthleteFollow, false}, {"E1", kResultFollow, true}, {"F1", kRelayFollow, true},
};

// Met outside their group, these are left out and counted in the question put to the user; the
// codes of kIgnoredAlone are only logged.
constexpr const char* kLoneCodes[] = {"C2", "C3", "C4", "C5", "D2", "D3", "D4", "D5", "E2", "F2"};

// The record codes the walk reads; a line of any other code is passed over.
constexpr const char* kImportCodes[] = {"B1", "B2", "C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "D1",
                                        "D2", "D3", "D4", "D5", "D6", "D7", "D8", "D9", "DA", "DB", "DC", "DD",
                                        "DE", "DF", "DG", "DH", "DI", "E1", "E2", "E3", "F1", "F2", "F3"};
// Lines that continue a group and are passed over when met alone.
constexpr const char* kIgnoredAlone[] = {"B2", "C6", "C7", "C9", "D6", "D7", "D8", "D9", "DA",
                                         "DB", "DC", "DD", "DE", "DF", "DG", "DH", "DI"};
// What only an athlete's lines are followed by, and only a team's.
constexpr const char* kAthleteFollowers[] = {"D2", "D3", "D4", "D5", "D6", "D7", "D8", "D9", "DA", "DB",
                                             "DC", "DD", "DE", "DF", "DG", "DH", "DI", "E1", "E2", "E3"};
constexpr const char* kTeamFollowers[] = {"C2", "C3", "C4", "C5", "C6", "C7"};
// The lines that end what an unreadable athlete's or team's line takes with it.
constexpr const char* kAthleteSpanEnds[] = {"B1", "C1", "C8", "D1", "F1"};
// A team's span runs on over coach, athlete, result and relay lines, since they all belong to the
// team that cannot be read.
constexpr const char* kTeamSpanEnds[] = {"B1", "C1"};

bool CodeIsOneOf(const InterchangeFile& file, qsizetype i, std::span<const char* const> codes)
{
    for (const char* code : codes)
        if (file.codeIs(i, code))
            return true;
    return false;
}

bool IsImportCode(const InterchangeFile& file, qsizetype i)
{
    return CodeIsOneOf(file, i, kImportCodes);
}

enum class Owner : unsigned char { None, Athlete, Team };

// Whose line the unreadable line I was, by the line after it.
Owner OwnerOfFollowers(const InterchangeFile& file, qsizetype i)
{
    // The last line of the file has no follower to tell whose it was.
    if (i + 1 >= file.size())
        return Owner::None;
    if (CodeIsOneOf(file, i + 1, kAthleteFollowers))
        return Owner::Athlete;
    if (CodeIsOneOf(file, i + 1, kTeamFollowers))
        return Owner::Team;
    return Owner::None;
}

bool EndsOwnerSpan(const InterchangeFile& file, qsizetype i, Owner owner)
{
    // The two arrays differ in length, so each arm is made a span to give the conditional one
    // type.
    return CodeIsOneOf(file, i,
                       owner == Owner::Team ? std::span<const char* const>(kTeamSpanEnds)
                                            : std::span<const char* const>(kAthleteSpanEnds));
}

// A runner slot that names a runner under a leg no relay has.
bool HasRunnerOutOfRange(QByteArrayView line)
{
    for (int k = 0; k < kRunnerSlots; ++k) {
        const RunnerSlot slot = SlotOf(line, k);
        // An empty slot is no fault, whatever its leg reads: only a slot with an id or letters has
        // its leg tested.
        if ((!slot.id.trimmed().isEmpty() || !slot.letters.trimmed().isEmpty()) && (slot.leg < 1 || slot.leg > kRunnerSlots))
            return true;
    }
    return false;
}

// A line of a result or relay group that can fail alone: the rest of its group is stored.
bool FailsAlone(const QString& code)
{
    return code == QLatin1String("E2") || code == QLatin1String("F2");
}

} // namespace

qsizetype GroupEnd(const InterchangeFile& file, qsizetype i, std::span<const char* const> follow, bool repeat)
{
    qsizetype last = i;
    std::size_t next = 0;
    while (last + 1 < file.size() && next < follow.size()) {
        if (file.codeIs(last + 1, follow[next])) {
            ++last;
            if (!repeat)
                ++next;
        } else if (repeat) {
            break;
        } else {
            // A follow code the file lacks is skipped for good. For the lines C1, C3, C2 the group
            // is C1 and C3; the C2 comes too late and is then met as a lone line.
            ++next;
        }
    }
    return last;
}

LineGroup GroupAt(const InterchangeFile& file, qsizetype i)
{
    LineGroup g{.code = file.code(i), .first = i, .last = i};
    for (const GroupShape& shape : kShapes) {
        if (file.codeIs(i, shape.code)) {
            g.last = GroupEnd(file, i, shape.follow, shape.repeat);
            return g;
        }
    }
    // Only a code that opens no shape gets this far. E3 and F3 come out known but neither lone nor
    // ignored, so each is a valid group of one line.
    g.known = IsImportCode(file, i);
    g.lone = CodeIsOneOf(file, i, kLoneCodes);
    g.ignored = CodeIsOneOf(file, i, kIgnoredAlone);
    return g;
}

ParseOutcome ReadImportLine(const InterchangeFile& file, qsizetype i, const QString& code, const ParseOptions& options,
                            ImpRecords& records)
{
    const QByteArrayView line = file.line(i);
    // The code's letters, the second only of a code of two: every line is read here twice.
    const char16_t letter = code.isEmpty() ? 0 : code.front().unicode();
    // A code of any other length gets 0 here and so matches none of the digit cases below.
    const char16_t digit = code.size() == 2 ? code.back().unicode() : 0;
    switch (letter) {
    case 'B':
        if (digit == '1')
            return LoadCV3B1Rec(line, records.meet);
        if (digit == '2')
            return LoadCV3B2Rec(line, records.meet);
        break;
    case 'C':
        switch (digit) {
        case '1': return LoadCV3C1Rec(line, records.team);
        case '2': return LoadCV3C2Rec(line, records.team);
        case '3': return LoadCV3C3Rec(line, records.team);
        case '4': return LoadCV3C4Rec(line, records.team);
        case '7': return LoadCV3C7Rec(line, records.team);
        case '8':
        case '9': return LoadCV3CoachesRec(line, code, records.coach);
        default: break;
        }
        break;
    case 'D': return LoadCV3AthleteRec(line, code, records.athlete, options);
    case 'E': {
        ParseOutcome outcome = LoadCV3EventRec(line, code, records.event, options);
        // Tested only once the parser has accepted the line, so a fault of the parser's own keeps
        // its reason. Component 10 passes, 11 is TooLarge.
        if (outcome.ok() && digit == '3' && records.event.ComponentNo > kComponents)
            outcome = ParseOutcome{.reason = LineFaultReason::TooLarge, .field = "ComponentNo"};
        return outcome;
    }
    case 'F':
        if (digit == '1' || digit == '2')
            return LoadCV3RelayRec(line, code, records.relay);
        break;
    default: break;
    }
    // C5, C6 and F3 lines end here as well and count as read; StorePass takes their names and
    // runners from the raw line.
    return {};
}

LeftOutLines CheckImportLines(const InterchangeFile& file, const ParseOptions& parse, ImportLog& log, GroupRecords* groups)
{
    // Of an event line only its faults are wanted here: its record is read again where it is stored.
    ParseOptions options = parse;
    options.checkOnly = true;
    LeftOutLines out;
    ImpRecords records; // what the lines read so far left: the check stores nothing of it
    for (qsizetype i = 1; i < file.size();) {
        const LineGroup g = GroupAt(file, i);
        // Moved on before any of the continues below, which would otherwise meet the same group
        // again without end.
        i = g.last + 1;
        if (!g.known) {
            log.writeLine(g.first, UnknownCodeReason(), file.text(g.first));
            // A line that stands where an athlete's or a team's line must stand was that line:
            // what follows it belongs to it, not to the athlete or team before.
            const Owner owner = OwnerOfFollowers(file, g.first);
            // Logged but not added to the left-out lines, so it does not count in the question to
            // the user. The store pass has no branch for its code and passes over it.
            if (owner == Owner::None)
                continue;
            out.add(g.first, UnknownCodeReason());
            for (; i < file.size() && !EndsOwnerSpan(file, i, owner); ++i) {
                out.add(i, OwnerUnreadReason());
                log.writeLine(i, OwnerUnreadReason(), file.text(i));
            }
            continue;
        }
        if (g.ignored) {
            log.writeLine(g.first, LoneLineReason(), file.text(g.first));
            continue;
        }
        // This logs the line without leaving it out, so the store pass can still give it to
        // ProcessRelayRunners.
        if (file.codeIs(g.first, "F3") && HasRunnerOutOfRange(file.line(g.first)))
            log.writeLine(g.first, RunnerLegReason(), file.text(g.first));
        if (g.lone) {
            out.add(g.first, LoneLineReason());
            log.writeLine(g.first, LoneLineReason(), file.text(g.first));
            continue;
        }
        const bool team = file.codeIs(g.first, "C1");
        if (team)
            records.team = ImpTeam(); // a team's record holds its own lines only
        for (qsizetype k = g.first; k <= g.last; ++k) {
            const QString code = file.code(k);
            const ParseOutcome outcome = ReadImportLine(file, k, code, options, records);
            if (outcome.ok())
                continue;
            // The loop goes on after such a line, so several E2 lines under one E1 can each fail
            // with their own reason while the others are stored. The store pass therefore tests
            // every E2 and F2 line by its own index, not just the group's first.
            if (k != g.first && FailsAlone(code)) {
                out.add(k, outcome.text());
                log.writeLine(k, outcome.text(), file.text(k));
                continue;
            }
            for (qsizetype m = g.first; m <= g.last; ++m) {
                const QString reason = m == k ? outcome.text() : WithItsGroupReason();
                out.add(m, reason);
                log.writeLine(m, reason, file.text(m));
            }
            break;
        }
        // Only groups read without a fault are handed on. The later passes fetch a team's record
        // with at(), which throws for a missing key, so they must test the left-out lines first.
        if (groups == nullptr || out.contains(g.first))
            continue;
        if (team)
            groups->teams.emplace(g.first, records.team);
        else if (file.codeIs(g.first, "B1"))
            groups->meets.emplace(g.first, records.meet);
    }
    return out;
}

bool ImportYield::stopAsked(RunCancel& cancel, ui::RunningWork* work)
{
    // The first call only starts the clock, so the window gets its first turn no sooner than
    // kYieldMs after it.
    if (!sinceYield_.isValid())
        sinceYield_.start();
    if (sinceYield_.elapsed() >= kYieldMs) {
        // Restarted before the yield, so the time the window takes counts towards the next
        // interval.
        sinceYield_.restart();
        if (work != nullptr && work->yield())
            stopped_ = true;
    }
    // The cancel question is asked on every call, not just when the window had its turn. Once set,
    // stopped_ stays set, and later calls return true without asking again.
    stopped_ = stopped_ || cancel.cancelAsked();
    return stopped_;
}

QString ImportLineMessage(const QString& fileName, const InterchangeFile& file, qsizetype i)
{
    const QString text = file.text(i);
    // The number shown is the line's index, counted from 0 at the header. A line of 100 characters
    // is shown as 80 and 20; one of 80 or fewer leaves the second pair of marks empty. The text
    // ends in a line break because CV3Import appends the failure and NothingImported to it.
    return QStringLiteral("File processing error for file: ") + fileName + QLatin1Char('\r')
           + QStringLiteral("The error is on line: ") + QString::number(i) + QLatin1Char('\r')
           + QStringLiteral("The problem line is listed below in two parts: ") + QLatin1Char('\r') + QStringLiteral(">>")
           + text.left(80) + QStringLiteral("<<") + QLatin1Char('\r') + QStringLiteral(">>") + text.mid(80) + QStringLiteral("<<")
           + QLatin1Char('\r');
}

QString NothingImported()
{
    return GetLocalText(3587, QStringLiteral("Nothing of this file was imported."));
}

QString AbortedByUser()
{
    // The line break at the end separates this from NothingImported, which CV3Import appends
    // directly.
    return GetLocalText(3594, QStringLiteral("Import aborted by user.")) + QStringLiteral("\r\n");
}

bool GoOnWithout(const LeftOutLines& leftOut)
{
    // With nothing left out the box is not shown and the run goes on.
    return leftOut.size() == 0 || AskImportRestWithout(leftOut.size());
}

QString LoneLineReason()
{
    return GetLocalText(3584, QStringLiteral("The line is not in a group of its kind."));
}

QString WithItsGroupReason()
{
    return GetLocalText(3585, QStringLiteral("Left out with a line of its group that cannot be read."));
}

QString UnknownCodeReason()
{
    return GetLocalText(3660, QStringLiteral("The line's record code is not one the import reads."));
}

QString OwnerUnreadReason()
{
    return GetLocalText(3661, QStringLiteral("Left out: the athlete or team line before it cannot be read."));
}

QString RunnerLegReason()
{
    return GetLocalText(3662, QStringLiteral("A runner's leg is not 1 to 8: that runner is left out."));
}

QString KeptOutReason(const QString& reason)
{
    if (reason == QLatin1String("1"))
        return GetLocalText(3663, QStringLiteral("Not stored: the same result is stored already and was kept."));
    if (reason == QLatin1String("4"))
        return AthleteNotAddedReason();
    // Every reason but "1" and "4" ends here, "P" among them, so a new reason needs its own test
    // above this line.
    return GetLocalText(3665, QStringLiteral("Not stored: relays are not imported."));
}

QString AthleteNotAddedReason()
{
    return GetLocalText(3664, QStringLiteral("Not stored: the athlete is not in the database and was not added."));
}

QString OutsideDatesReason()
{
    return GetLocalText(3667, QStringLiteral("Not stored: the meet starts outside the dates chosen."));
}

QString TeamNotImportedReason()
{
    return GetLocalText(3668, QStringLiteral("Not stored: its team is not imported."));
}

QString NoMeetReason()
{
    return GetLocalText(3586, QStringLiteral("Left out: no meet of the file to store it in."));
}

} // namespace ks
