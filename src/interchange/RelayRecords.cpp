/*
 * Turns an entry or result row of a relay into interchange lines by placing text at fixed columns.
 * The functions ending in Line build a line without writing it, and the CV3 functions pass that
 * line on to the writer. F1 and F3 depend on gRsExpRelay: SeekKey moves it to the relay's row and
 * later reads take their values from there, so the seek must come first. F2 is built from the row
 * alone. The athlete export at the end reads its runners from the same relay row.
 */
#include "interchange/RelayRecords.h"

#include "core/Ages.h"
#include "core/BestMarks.h"
#include "data/ResultKinds.h"
#include "interchange/AthleteRecords.h"
#include "interchange/EventRecords.h"
#include "interchange/ExportFields.h"
#include "interchange/ExportLookups.h"
#include "interchange/HeaderRecord.h"
#include "interchange/InterchangeLine.h"
#include "interchange/InterchangeWriter.h"
#include "interchange/MeetRecords.h"
#include "interchange/RecordLayouts.h"
#include "platform/db/Recordset.h"

#include <array>

namespace ks {

namespace {

using layout::F1;
using layout::F2;

constexpr int kRelayLegs = 8;
// Columns taken by one leg on F3: sex, five for the runner number, five for the name, the round
// and the leg number.
constexpr int kRunnerSlot = 13;

// Reads the row gRsExpRelay stands on, so call it just after a successful SeekKey; a null letter
// gives an empty string.
QString Letter()
{
    return gRsExpRelay.Value(QStringLiteral("LETTER")).nzString();
}

// Tcode takes at most four characters; a longer code depends on the PutPart call for the Tcode+
// column.
void PutTeamCode(InterchangeLine& line, const QString& code)
{
    line.put(Col(F1, "Tcode"), code.left(4));
    PutPart(line, Col(F1, "Tcode+"), code, 5);
}

// A count of zero or less is replaced by NONE: entries pass 4, so an unset count is exported as
// "4", while results pass 0 and show "0".
QString RunnerCount(int count, int none)
{
    return QString::number(count > 0 ? count : none).left(1);
}

// The seed columns of an entry's F1 line.
void PutRelaySeed(InterchangeLine& line, const ExpEntryRow& r, const QString& letter)
{
    // Looked up ahead of the cases because the three without an entry seed still take their course
    // unit from this mark.
    const BestMark best =
        GetFastestRelay({}, r.ENTRY_TEAM, r.MTEVENTE_DISTANCE, r.MTEVENTE_EVENT, r.MTEVENTE_EVENT_YM, r.MTEVENTE_LO_HI,
                        r.MTEVENTE_SEX, gExportUseSince, gExportSinceDate, gExportBestMeetType);
    QString seed = QStringLiteral("0");
    // The entry's own seed wins over the team's best mark, and its units then come from the event.
    if (r.ENTRY_SCORE != 0) {
        seed = HundredthsText(r.ENTRY_SCORE);
        line.put(Col(F1, "SeedTiming"), r.ENTRY_TIMING);
        line.put(Col(F1, "Course"), r.MTEVENTE_EVENT_YM);
        line.put(Col(F1, "SeedUnit"), r.MTEVENTE_EVENT_YM);
        line.put(Col(F1, "SeedCustom"), QStringLiteral("C"));
    } else if (r.ENTRY_MISC == QLatin1String("N")) {
        // Here the seed stays "0" and just the course column is filled.
        line.put(Col(F1, "Course"), best.Mark_YD);
    } else if (letter == QLatin1String("A") && best.Score != 0) {
        // The best relay's time as run: its hand-time letter travels beside it.
        seed = HundredthsText(best.Score);
        line.put(Col(F1, "Course"), best.Mark_YD);
        line.put(Col(F1, "SeedUnit"), best.Mark_YD);
        line.put(Col(F1, "SeedTiming"), best.Timing);
    } else {
        // Reached by relays other than "A", and by "A" when the best score is 0: the unit and
        // timing are written beside a seed of "0".
        line.put(Col(F1, "Course"), best.Mark_YD);
        line.put(Col(F1, "SeedUnit"), best.Mark_YD);
        line.put(Col(F1, "SeedTiming"), best.Timing);
    }
    line.put(Col(F1, "SeedScore"), seed);
}

} // namespace

// ENTRY_ATHLETE holds the relay's key here. When the seek fails, LINE is left as the caller passed
// it.
bool F1EntryLine(const ExpEntryRow& r, InterchangeLine& line)
{
    if (!SeekKey(gRsExpRelay, r.ENTRY_ATHLETE))
        return false;
    const QString letter = Letter();
    line = CodeLine("F1");
    PutTeamCode(line, r.TEAM_TCODE);
    line.put(Col(F1, "RelayLetter"), letter);
    line.put(8, 9, QStringLiteral(" 0"));
    line.put(Col(F1, "EvSex"), r.MTEVENTE_SEX);
    line.put(Col(F1, "Distance"), QString::number(r.MTEVENTE_DISTANCE));
    line.put(Col(F1, "Event"), EventCodeLetter(r.MTEVENTE_EVENT));
    // A positive bracket describes the age group by its code, number and abbreviation; otherwise
    // the Lo_Hi range and any non-blank division text are used.
    if (r.MTEVENTE_BRACKET > 0) {
        line.put(23, 32, BracketExportCode(BracketIndex(r.MTEVENTE_BRACKET)));
        line.put(Col(F1, "DivisionCode"), QString::number(r.MTEVENTE_BRACKET).left(2));
        line.put(Col(F1, "Division"), BracketAbbr(r.MTEVENTE_BRACKET));
    } else {
        // Padded to four digits, so 910 becomes "0910" and 0 becomes "0000".
        line.put(Col(F1, "Lo_Hi"), QString::number(r.MTEVENTE_LO_HI).rightJustified(4, QLatin1Char('0')));
        if (!r.MTEVENTE_DIVISION.trimmed().isEmpty())
            line.put(Col(F1, "Division"), r.MTEVENTE_DIVISION);
    }
    PutRelaySeed(line, r, letter);
    line.put(Col(F1, "MtevText"), QString::number(r.MTEVENTE_MTEV));
    line.put(Col(F1, "MtevX"), r.MTEVENTE_MTEVX);
    line.put(Col(F1, "EntryEx"), r.ENTRY_EX);
    line.put(Col(F1, "AthsInRelay"), RunnerCount(r.MTEVENTE_ATHSINRELAY, 4));
    return true;
}

// A heat or lane of zero means not assigned, and its columns stay blank.
InterchangeLine F2EntryLine(const ExpEntryRow& r)
{
    InterchangeLine line = CodeLine("F2");
    line.put(Col(F2, "F_P"), QString(kRoundPrelim));
    if (r.ENTRY_HEAT > 0)
        line.put(Col(F2, "Heat"), QString::number(r.ENTRY_HEAT));
    if (r.ENTRY_LANE > 0)
        line.put(Col(F2, "Lane"), QString::number(r.ENTRY_LANE));
    return line;
}

// As for entries, the athlete field of the row carries the relay's key, and LINE is untouched on
// failure.
bool F1ResultLine(const ExpResultRow& r, bool forBest, InterchangeLine& line)
{
    if (!SeekKey(gRsExpRelay, r.RESULT_ATHLETE))
        return false;
    line = CodeLine("F1");
    PutTeamCode(line, r.TEAM_TCODE);
    line.put(Col(F1, "RelayLetter"), Letter());
    line.put(Col(F1, "EvSex"), r.MTEVENT_SEX);
    line.put(Col(F1, "Distance"), QString::number(r.RESULT_DISTANCE));
    line.put(Col(F1, "Event"), EventCodeLetter(r.RESULT_EVENT));
    line.put(Col(F1, "Lo_Hi"), QString::number(r.MTEVENT_LO_HI));
    line.put(Col(F1, "Bracket"), BracketCode(r.MTEVENT_BRACKET));
    line.put(Col(F1, "SeedUnit"), r.MTEVENT_EVENT_YM);
    line.put(Col(F1, "Points"), HundredthsText(r.RESULT_POINTS));
    // A best-marks file leaves these columns blank: its rows come from many meets but are written
    // under a single meet heading.
    if (!forBest) {
        line.put(Col(F1, "MtevText"), QString::number(r.MTEVENT_MTEV));
        line.put(Col(F1, "MtevX"), r.MTEVENT_MTEVX);
    }
    line.put(Col(F1, "AthsInRelay"), RunnerCount(r.MTEVENT_ATHSINRELAY, 0));
    return true;
}

InterchangeLine F2ResultLine(const ExpResultRow& r)
{
    InterchangeLine line = CodeLine("F2");
    line.put(Col(F2, "F_P"), r.RESULT_F_P);
    // A null score leaves the columns blank, whereas a stored zero is still written.
    if (!r.RESULT_SCORE_NULL)
        line.put(Col(F2, "Score"), HundredthsText(r.RESULT_SCORE));
    line.put(Col(F2, "Mark_YD"), r.RESULT_MARK_YD);
    if (r.RESULT_NT != 0)
        line.put(Col(F2, "NtCode"), MarkTypeLetter(r.RESULT_NT).left(1));
    line.put(Col(F2, "Timing"), r.RESULT_TIMING);
    line.put(Col(F2, "Ex"), r.RESULT_EX);
    line.putRight(31, 35, QString::number(r.RESULT_PLACE));
    return line;
}

// The relay row gives the runners' keys, then each key is sought in the athlete table. A relay
// without runners still gives a line, holding just its code.
bool F3Line(qint32 relay, const QString& stage, InterchangeLine& line)
{
    if (!SeekKey(gRsExpRelay, relay))
        return false;
    std::array<qint32, kRelayLegs> runners{};
    // Fields ATH(1) to ATH(8) fill indexes 0 to 7; a null field becomes 0, which means no runner.
    for (int n = 0; n < kRelayLegs; ++n)
        runners[n] = qint32(gRsExpRelay.Value(QStringLiteral("ATH(%1)").arg(n + 1)).nzLong());
    const QString code = stage.isEmpty() ? QString(kRoundFinal) : stage.left(1);
    line = CodeLine("F3");
    for (int n = 0; n < kRelayLegs; ++n) {
        // A runner who is gone leaves the leg blank; the other legs keep their runners.
        if (runners[n] == 0 || !SeekKey(gRsExpAthlete, runners[n]))
            continue;
        // Leg 1 fills columns 3 to 15, leg 3 starts at 3 + 13 * 2 = 29, and leg 8 fills 94 to 106.
        // The position follows the leg, so a skipped runner does not shift the others.
        const int s = 3 + kRunnerSlot * n;
        line.put(s, s, gRsExpAthlete.Value(QStringLiteral("Sex")).nzString());
        line.putRight(s + 1, s + 5, QString::number(runners[n]));
        line.put(s + 6, s + 10, gRsExpAthlete.Value(QStringLiteral("Last")).nzString().left(5));
        line.put(s + 11, s + 11, code);
        line.put(s + 12, s + 12, QString::number(n + 1));
    }
    return true;
}

bool CV3F1RecordEntries(const ExpEntryRow& row, InterchangeWriter& writer)
{
    InterchangeLine line;
    // The writer is not called when the relay is gone, so false covers both outcomes.
    return F1EntryLine(row, line) && writer.put(line);
}

bool CV3F2RecordEntries(const ExpEntryRow& row, InterchangeWriter& writer)
{
    InterchangeLine line = F2EntryLine(row);
    return writer.put(line);
}

bool CV3F1RecordResults(const ExpResultRow& row, InterchangeWriter& writer, bool forBest)
{
    InterchangeLine line;
    return F1ResultLine(row, forBest, line) && writer.put(line);
}

bool CV3F2RecordResults(const ExpResultRow& row, InterchangeWriter& writer)
{
    InterchangeLine line = F2ResultLine(row);
    return writer.put(line);
}

bool CV3F3Record(qint32 relay, InterchangeWriter& writer, const QString& stage)
{
    InterchangeLine line;
    return F3Line(relay, stage, line) && writer.put(line);
}

void ExportAthleteDetail(qint32 relay, InterchangeWriter& writer, const QDate& ageDate,
                         const std::function<bool(qint32)>& lacksResults)
{
    if (!SeekKey(gRsExpRelay, relay))
        return;
    // The keys are copied first, so the loop below does not depend on gRsExpRelay staying on this
    // relay.
    std::array<qint32, 4> runners{};
    for (int n = 0; n < 4; ++n)
        runners[n] = qint32(gRsExpRelay.Value(QStringLiteral("ATH(%1)").arg(n + 1)).nzLong());
    // An empty function tests as false and selects AthleteLacksResults. The result check runs
    // last, after empty legs and missing athletes have been ruled out.
    for (const qint32 runner : runners)
        if (runner != 0 && SeekKey(gRsExpAthlete, runner) && (lacksResults ? lacksResults(runner) : AthleteLacksResults(runner)))
            CV3AthDetailRecords(runner, writer, false, ageDate);
}

} // namespace ks
