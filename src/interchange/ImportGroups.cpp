#include "interchange/ImportGroups.h"

#include "base/LocalText.h"
#include "interchange/ImportLog.h"
#include "interchange/ImportOptions.h"
#include "interchange/InterchangeFile.h"
#include "platform/ui/Host.h"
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
    {"B1", kMeetFollow, false},   {"C1", kTeamFollow, false},   {"C8", kCoachFollow, false},
    {"D1", kAthleteFollow, false}, {"E1", kResultFollow, true}, {"F1", kRelayFollow, true},
};

constexpr const char* kLoneCodes[] = {"C2", "C3", "C4", "C5", "D2", "D3", "D4", "D5", "E2", "F2"};

bool LineCodeIs(const InterchangeFile& file, qsizetype i, const char* code)
{
    const QByteArrayView line = file.line(i);
    return line.size() >= 2 && line[0] == code[0] && line[1] == code[1];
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
        if (LineCodeIs(file, last + 1, follow[next])) {
            ++last;
            if (!repeat)
                ++next;
        } else if (repeat) {
            break;
        } else {
            ++next;
        }
    }
    return last;
}

LineGroup GroupAt(const InterchangeFile& file, qsizetype i)
{
    LineGroup g{.code = file.code(i), .first = i, .last = i};
    for (const GroupShape& shape : kShapes) {
        if (LineCodeIs(file, i, shape.code)) {
            g.last = GroupEnd(file, i, shape.follow, shape.repeat);
            return g;
        }
    }
    for (const char* lone : kLoneCodes)
        if (LineCodeIs(file, i, lone))
            g.lone = true;
    return g;
}

ParseOutcome ReadImportLine(const InterchangeFile& file, qsizetype i, const QString& code, const ParseOptions& options)
{
    const QByteArrayView line = file.line(i);
    if (code == QLatin1String("B1"))
        return LoadCV3B1Rec(line);
    if (code == QLatin1String("B2"))
        return LoadCV3B2Rec(line);
    if (code == QLatin1String("C1"))
        return LoadCV3C1Rec(line);
    if (code == QLatin1String("C2"))
        return LoadCV3C2Rec(line);
    if (code == QLatin1String("C3"))
        return LoadCV3C3Rec(line);
    if (code == QLatin1String("C4"))
        return LoadCV3C4Rec(line);
    if (code == QLatin1String("C7"))
        return LoadCV3C7Rec(line);
    if (code == QLatin1String("C8") || code == QLatin1String("C9"))
        return LoadCV3CoachesRec(line, code);
    if (code.startsWith(QLatin1Char('D')))
        return LoadCV3AthleteRec(line, code, options);
    if (code.startsWith(QLatin1Char('E'))) {
        ParseOutcome outcome = LoadCV3EventRec(line, code, options);
        if (outcome.ok() && code == QLatin1String("E3") && gImpEvent.ComponentNo > kComponents)
            outcome = ParseOutcome{.reason = LineFaultReason::TooLarge, .field = "ComponentNo"};
        return outcome;
    }
    if (code == QLatin1String("F1") || code == QLatin1String("F2"))
        return LoadCV3RelayRec(line, code);
    return {};
}

LeftOutLines CheckImportLines(const InterchangeFile& file, const ParseOptions& options, ImportLog& log)
{
    LeftOutLines out;
    for (qsizetype i = 1; i < file.size();) {
        const LineGroup g = GroupAt(file, i);
        i = g.last + 1;
        if (g.lone) {
            out.add(g.first, LoneLineReason());
            log.writeLine(g.first, LoneLineReason(), file.text(g.first));
            continue;
        }
        for (qsizetype k = g.first; k <= g.last; ++k) {
            const QString code = file.code(k);
            const ParseOutcome outcome = ReadImportLine(file, k, code, options);
            if (outcome.ok())
                continue;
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
    }
    return out;
}

bool ImportYield::stopAsked(ui::RunningWork* work)
{
    if (!sinceYield_.isValid())
        sinceYield_.start();
    if (sinceYield_.elapsed() >= kYieldMs) {
        sinceYield_.restart();
        if (work != nullptr && work->yield())
            gImportRunning = false;
    }
    return !gImportRunning;
}

QString ImportLineMessage(const QString& fileName, const InterchangeFile& file, qsizetype i)
{
    const QString text = file.text(i);
    return QStringLiteral("File processing error for file: ") + fileName + QLatin1Char('\r')
           + QStringLiteral("The error is on line: ") + QString::number(i) + QLatin1Char('\r')
           + QStringLiteral("The problem line is listed below in two parts: ") + QLatin1Char('\r') + QStringLiteral(">>")
           + text.left(80) + QStringLiteral("<<") + QLatin1Char('\r') + QStringLiteral(">>") + text.mid(80)
           + QStringLiteral("<<") + QLatin1Char('\r');
}

QString NothingImported()
{
    return GetLocalText(3587, QStringLiteral("Nothing of this file was imported."));
}

QString AbortedByUser()
{
    return GetLocalText(3594, QStringLiteral("Import aborted by user.")) + QStringLiteral("\r\n");
}

bool GoOnWithout(const LeftOutLines& leftOut)
{
    if (leftOut.size() == 0)
        return true;
    const QString text = GetLocalText(3588, QStringLiteral("%1 lines of this file cannot be read and will be left out; "
                                                           "IMPERR.LOG lists them."))
                             .arg(leftOut.size())
                         + QLatin1Char('\n')
                         + GetLocalText(3589, QStringLiteral("Do you want to import the rest of the file?"));
    return ui::MsgBox(text, ui::vbYesNo, ui::ProgramTitle()) == ui::vbYes;
}

QString LoneLineReason()
{
    return GetLocalText(3584, QStringLiteral("The line is not in a group of its kind."));
}

QString WithItsGroupReason()
{
    return GetLocalText(3585, QStringLiteral("Left out with a line of its group that cannot be read."));
}

QString NoMeetReason()
{
    return GetLocalText(3586, QStringLiteral("Left out: no meet of the file to store it in."));
}

} // namespace ks
