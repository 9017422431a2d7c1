/*
 * Turns entry and result rows of the database into the E1 and E2 lines of an export file. A caller
 * builds its query from the column lists, reads each row into a plain struct with ReadEntryRow or
 * ReadResultRow, and passes it to the CV3 functions, which lay out one line and give it to the
 * writer. Columns are placed through the E1 and E2 layouts that the parsers use too, so the two
 * sides must stay in step. Entry lines also depend on the shared gRsExpAthlete recordset and on
 * the export's best-mark settings.
 */
#include "interchange/EventRecords.h"

#include "core/Ages.h"
#include "core/BestMarks.h"
#include "core/EventKinds.h"
#include "core/MarkFormatting.h"
#include "data/ResultKinds.h"
#include "interchange/ExportFields.h"
#include "interchange/ExportLookups.h"
#include "interchange/HeaderRecord.h"
#include "interchange/InterchangeLine.h"
#include "interchange/InterchangeWriter.h"
#include "interchange/MeetRecords.h"
#include "interchange/RecordLayouts.h"
#include "platform/db/Recordset.h"

#include <cstdlib>

namespace ks {

namespace {

using layout::E1;
using layout::E2;

constexpr int kExportMileRun = 3;

QString KeyText(qint32 key)
{
    return QString::number(key); // right-aligned: a longer key keeps its last five digits
}

// The age range or division of an entry event: " 099" and the division's code, or LO_HI as four
// digits and nothing.
void PutEntryAges(InterchangeLine& line, int bracket, int loHi, int rangeFirst, int codeFirst)
{
    // An entry event has either a bracket or a plain range. With a bracket, the first four
    // characters of its code go to the range columns and up to six more to the code columns.
    // Without one, LO_HI 910 is written as "0910" and the code columns stay empty.
    if (bracket > 0) {
        const QString code = BracketExportCode(BracketIndex(bracket));
        line.put(rangeFirst, rangeFirst + 3, code.left(4));
        line.put(codeFirst, codeFirst + 5, code.mid(4, 6));
    } else {
        line.put(rangeFirst, rangeFirst + 3, QString::number(loHi).rightJustified(4, QLatin1Char('0')));
    }
}

// The seed columns of an entry's E1 line.
void PutSeed(InterchangeLine& line, const ExpEntryRow& r, bool noTimes, const StoredBestMarks* seeds)
{
    // Field marks are stored negative, so the sign is dropped before anything is compared or
    // written. The cases below are tried in order, and the first that fits writes the seed.
    const qint32 s = std::abs(r.ENTRY_SCORE);
    // Without times the seed is a plain zero, with no unit, timing or custom mark, even when the
    // entry has a score.
    if (noTimes) {
        line.put(Col(E1, "SeedScore"), QStringLiteral("0.00"));
        return;
    }
    // An entry marked N has no time on purpose, so it must be caught before the next case, which
    // would look up the athlete's best mark for it.
    if (s == 0 && r.ENTRY_MISC == QLatin1String("N")) {
        line.put(Col(E1, "SeedScore"), QStringLiteral("0"));
        return;
    }
    if (s == 0) {
        // The marks in SEEDS are used only when the export has neither a since-date nor a meet
        // type to filter by. With either set, or without SEEDS, each entry asks BestMarkText,
        // which is given those filters.
        const bool stored = seeds != nullptr && !gExportUseSince && gExportBestMeetType.isEmpty();
        const BestMark best = stored ? seeds->fastest(r.ENTRY_ATHLETE, r.MTEVENTE_DISTANCE, r.MTEVENTE_EVENT, r.MTEVENTE_EVENT_YM,
                                                      r.MTEVENTE_EV_SPEC)
                                     : BestMarkText({r.MTEVENTE_STANDARD, r.MTEVENTE_BETTERTHAN}, r.ENTRY_ATHLETE,
                                                    r.MTEVENTE_DISTANCE, r.MTEVENTE_EVENT, r.MTEVENTE_EVENT_YM,
                                                    r.MTEVENTE_EV_SPEC, gExportUseSince, gExportSinceDate, gExportBestMeetType);
        // A best mark of 0 means none was found and is written as "0". The custom mark stays blank
        // here, so an import does not take a looked-up mark for the entry's own seed.
        line.put(Col(E1, "SeedScore"), best.Score != 0 ? HundredthsText(best.Score) : QStringLiteral("0"));
        line.put(Col(E1, "SeedUnit"), best.Mark_YD);
        line.put(Col(E1, "SeedTiming"), best.Timing);
        return;
    }
    // Distance 0 means a field mark or points, which is written as metric text without its last
    // character. A time of 1234 becomes "12.34" and brings its timing along.
    if (r.MTEVENTE_DISTANCE == 0) {
        line.put(Col(E1, "SeedScore"), FormatMetric(s).chopped(1));
    } else {
        line.put(Col(E1, "SeedScore"), HundredthsText(s));
        line.put(Col(E1, "SeedTiming"), r.ENTRY_TIMING);
    }
    line.put(Col(E1, "SeedUnit"), r.ENTRY_ENGLISH);
    // Marks the seed as the entry's own; ProcessCV3EventInfo stores an imported seed only when it
    // finds this letter.
    line.put(Col(E1, "SeedCustom"), QStringLiteral("C"));
}

QString KindLetter(qint32 distance, int event)
{
    // A distance above 0 means a timed event. The rest divide into field events, F, and those
    // marked in points, M.
    if (distance > 0)
        return QStringLiteral("T");
    return !IsMarkedInPoints(event) ? QStringLiteral("F") : QStringLiteral("M");
}

} // namespace

QString EntryRowColumns()
{
    // Each column gets an alias of table and column name, since ENTRY and MTEVENTE may share names
    // and ReadEntryRow looks values up by alias. The query around this list must join ENTRY,
    // MTEVENTE and TEAM, and a column added here needs its line in the reader.
    return QStringLiteral(
        "ENTRY.Entry AS ENTRY_ENTRY, ENTRY.Meet AS ENTRY_MEET, ENTRY.Team AS ENTRY_TEAM, ENTRY.Athlete AS ENTRY_ATHLETE, "
        "ENTRY.I_R AS ENTRY_I_R, ENTRY.Misc AS ENTRY_MISC, ENTRY.Timing AS ENTRY_TIMING, ENTRY.Ex AS ENTRY_EX, "
        "ENTRY.English AS ENTRY_ENGLISH, ENTRY.Score AS ENTRY_SCORE, ENTRY.HEAT AS ENTRY_HEAT, ENTRY.LANE AS ENTRY_LANE, "
        "MTEVENTE.DISTANCE AS MTEVENTE_DISTANCE, MTEVENTE.EVENT AS MTEVENTE_EVENT, MTEVENTE.BRACKET AS MTEVENTE_BRACKET, "
        "MTEVENTE.LO_HI AS MTEVENTE_LO_HI, MTEVENTE.MTEV AS MTEVENTE_MTEV, MTEVENTE.AthsInRelay AS MTEVENTE_ATHSINRELAY, "
        "MTEVENTE.SEX AS MTEVENTE_SEX, MTEVENTE.DIVISION AS MTEVENTE_DIVISION, MTEVENTE.MTEVX AS MTEVENTE_MTEVX, "
        "MTEVENTE.EVENT_YM AS MTEVENTE_EVENT_YM, MTEVENTE.EV_SPEC AS MTEVENTE_EV_SPEC, "
        "MTEVENTE.STANDARD AS MTEVENTE_STANDARD, MTEVENTE.BETTERTHAN AS MTEVENTE_BETTERTHAN, TEAM.TCode AS TEAM_TCODE");
}

QString ResultRowColumns()
{
    // Needs RESULT, MTEVENT, MEET and TEAM in the query. ReadResultRow also reads ATHLETE_SEX and
    // ATHLETE_LAST, which are not in this list, so the query has to supply them itself.
    return QStringLiteral(
        "RESULT.RESULT AS RESULT_RESULT, RESULT.MEET AS RESULT_MEET, RESULT.TEAM AS RESULT_TEAM, "
        "RESULT.ATHLETE AS RESULT_ATHLETE, RESULT.EVENT AS RESULT_EVENT, RESULT.NT AS RESULT_NT, "
        "RESULT.PLACE AS RESULT_PLACE, RESULT.DISTANCE AS RESULT_DISTANCE, RESULT.SCORE AS RESULT_SCORE, "
        "RESULT.POINTS AS RESULT_POINTS, RESULT.EV_SPEC AS RESULT_EV_SPEC, RESULT.F_P AS RESULT_F_P, "
        "RESULT.MARK_YD AS RESULT_MARK_YD, RESULT.TIMING AS RESULT_TIMING, RESULT.WIND AS RESULT_WIND, "
        "RESULT.EX AS RESULT_EX, MTEVENT.SEX AS MTEVENT_SEX, MTEVENT.MTEVX AS MTEVENT_MTEVX, "
        "MTEVENT.EVENT_YM AS MTEVENT_EVENT_YM, MTEVENT.LO_HI AS MTEVENT_LO_HI, MTEVENT.BRACKET AS MTEVENT_BRACKET, "
        "MTEVENT.MTEV AS MTEVENT_MTEV, MTEVENT.AthsInRelay AS MTEVENT_ATHSINRELAY, MEET.AGEGROUPS AS MEET_AGEGROUPS, "
        "MEET.AGEUP AS MEET_AGEUP, TEAM.TCode AS TEAM_TCODE");
}

ExpEntryRow ReadEntryRow(const db::Recordset& rs)
{
    // Values are fetched by alias and not by position, so the order of the columns in the query
    // does not matter, but each alias has to be present.
    ExpEntryRow r;
    r.ENTRY_ENTRY = RowNumber(rs, QStringLiteral("ENTRY_ENTRY"));
    r.ENTRY_MEET = RowNumber(rs, QStringLiteral("ENTRY_MEET"));
    r.ENTRY_TEAM = RowNumber(rs, QStringLiteral("ENTRY_TEAM"));
    r.ENTRY_ATHLETE = RowNumber(rs, QStringLiteral("ENTRY_ATHLETE"));
    r.ENTRY_I_R = RowText(rs, QStringLiteral("ENTRY_I_R"));
    r.ENTRY_MISC = RowText(rs, QStringLiteral("ENTRY_MISC"));
    r.ENTRY_TIMING = RowText(rs, QStringLiteral("ENTRY_TIMING"));
    r.ENTRY_EX = RowText(rs, QStringLiteral("ENTRY_EX"));
    r.ENTRY_ENGLISH = RowText(rs, QStringLiteral("ENTRY_ENGLISH"));
    r.ENTRY_SCORE = RowNumber(rs, QStringLiteral("ENTRY_SCORE"));
    r.ENTRY_HEAT = RowNumber(rs, QStringLiteral("ENTRY_HEAT"));
    r.ENTRY_LANE = RowNumber(rs, QStringLiteral("ENTRY_LANE"));
    r.MTEVENTE_DISTANCE = RowNumber(rs, QStringLiteral("MTEVENTE_DISTANCE"));
    r.MTEVENTE_EVENT = RowNumber(rs, QStringLiteral("MTEVENTE_EVENT"));
    r.MTEVENTE_BRACKET = RowNumber(rs, QStringLiteral("MTEVENTE_BRACKET"));
    r.MTEVENTE_LO_HI = RowNumber(rs, QStringLiteral("MTEVENTE_LO_HI"));
    r.MTEVENTE_MTEV = RowNumber(rs, QStringLiteral("MTEVENTE_MTEV"));
    r.MTEVENTE_ATHSINRELAY = RowNumber(rs, QStringLiteral("MTEVENTE_ATHSINRELAY"));
    r.MTEVENTE_SEX = RowText(rs, QStringLiteral("MTEVENTE_SEX"));
    r.MTEVENTE_DIVISION = RowText(rs, QStringLiteral("MTEVENTE_DIVISION"));
    r.MTEVENTE_MTEVX = RowText(rs, QStringLiteral("MTEVENTE_MTEVX"));
    r.MTEVENTE_EVENT_YM = RowText(rs, QStringLiteral("MTEVENTE_EVENT_YM"));
    r.MTEVENTE_EV_SPEC = RowText(rs, QStringLiteral("MTEVENTE_EV_SPEC"));
    r.MTEVENTE_STANDARD = RowNumber(rs, QStringLiteral("MTEVENTE_STANDARD"));
    r.MTEVENTE_BETTERTHAN = rs.Value(QStringLiteral("MTEVENTE_BETTERTHAN")).nzBool();
    r.TEAM_TCODE = RowText(rs, QStringLiteral("TEAM_TCODE"));
    return r;
}

ExpResultRow ReadResultRow(const db::Recordset& rs)
{
    ExpResultRow r;
    r.RESULT_RESULT = RowNumber(rs, "RESULT_RESULT");
    r.RESULT_MEET = RowNumber(rs, "RESULT_MEET");
    r.RESULT_TEAM = RowNumber(rs, "RESULT_TEAM");
    r.RESULT_ATHLETE = RowNumber(rs, "RESULT_ATHLETE");
    r.RESULT_EVENT = RowNumber(rs, "RESULT_EVENT");
    r.RESULT_NT = RowNumber(rs, "RESULT_NT");
    r.RESULT_PLACE = RowNumber(rs, "RESULT_PLACE");
    r.RESULT_DISTANCE = RowNumber(rs, "RESULT_DISTANCE");
    r.RESULT_SCORE = RowNumber(rs, "RESULT_SCORE");
    // Kept beside the score because the number alone cannot tell a missing score from one of 0.
    r.RESULT_SCORE_NULL = rs.Value(QStringLiteral("RESULT_SCORE")).isNullOrEmpty();
    r.RESULT_POINTS = RowNumber(rs, "RESULT_POINTS");
    r.RESULT_EV_SPEC = RowText(rs, "RESULT_EV_SPEC");
    r.RESULT_F_P = RowText(rs, "RESULT_F_P");
    r.RESULT_MARK_YD = RowText(rs, "RESULT_MARK_YD");
    r.RESULT_TIMING = RowText(rs, "RESULT_TIMING");
    r.RESULT_WIND = RowText(rs, "RESULT_WIND");
    r.RESULT_EX = RowText(rs, "RESULT_EX");
    r.MTEVENT_SEX = RowText(rs, "MTEVENT_SEX");
    r.MTEVENT_MTEVX = RowText(rs, "MTEVENT_MTEVX");
    r.MTEVENT_EVENT_YM = RowText(rs, "MTEVENT_EVENT_YM");
    r.MTEVENT_LO_HI = RowNumber(rs, "MTEVENT_LO_HI");
    r.MTEVENT_BRACKET = RowNumber(rs, "MTEVENT_BRACKET");
    r.MTEVENT_MTEV = RowNumber(rs, "MTEVENT_MTEV");
    r.MTEVENT_ATHSINRELAY = RowNumber(rs, "MTEVENT_ATHSINRELAY");
    r.MEET_AGEGROUPS = RowText(rs, "MEET_AGEGROUPS");
    const db::Variant ageUp = rs.Value(QStringLiteral("MEET_AGEUP"));
    // A meet without an age-up date gives an invalid QDate, which callers can test with isValid.
    r.MEET_AGEUP = ageUp.isNullOrEmpty() ? QDate() : ageUp.toDate();
    r.ATHLETE_SEX = RowText(rs, "ATHLETE_SEX");
    r.ATHLETE_LAST = RowText(rs, "ATHLETE_LAST");
    r.TEAM_TCODE = RowText(rs, "TEAM_TCODE");
    return r;
}

QString DistanceText(qint32 distance, int event)
{
    // Only this event keeps its distance in tenths: 15 is written as "1.5" and 20 as "2", while a
    // distance of 400 in another event stays "400".
    if (event != kExportMileRun)
        return QString::number(distance);
    return distance % 10 == 0 ? QString::number(distance / 10) : QString::number(distance / 10.0, 'f', 1);
}

QString HundredthsText(qint32 value)
{
    // The sign is dropped, so a stored field mark of -525 gives "5.25"; 1234 gives "12.34" and 0
    // gives "0.00". Callers that want something else for zero must test for it first.
    return QString::number(std::abs(value) / 100.0, 'f', 2);
}

void PutEventNote(InterchangeLine& line, const QString& note)
{
    // The readers take the first eight characters from the note's own columns and the rest from
    // the columns before them.
    constexpr const LineField& own = Col(E1, "Ev_Spec");
    // First and last column both belong to the field, hence the one added. A note of ten
    // characters puts eight here and the last two in the overflow columns.
    constexpr int width = own.last - own.first + 1;
    line.put(own, note.left(width));
    if (note.size() > width)
        line.put(Col(E1, "Ev_Spec+"), note.mid(width));
}

bool E1EntryLine(const ExpEntryRow& r, bool noTimes, InterchangeLine& line, const StoredBestMarks* seeds)
{
    // The athlete's row has to be current in gRsExpAthlete before sex and name are read from it.
    // When the athlete is not found, the result is false and LINE stays as it was.
    if (!OnKey(gRsExpAthlete, QStringLiteral("Athlete"), r.ENTRY_ATHLETE))
        return false;
    line = CodeLine("E1");
    line.put(Col(E1, "Sex"), gRsExpAthlete.Value(QStringLiteral("Sex")).nzString());
    line.put(Col(E1, "Athlete"), KeyText(r.ENTRY_ATHLETE));
    line.put(Col(E1, "Last"), gRsExpAthlete.Value(QStringLiteral("Last")).nzString().left(5));
    line.put(Col(E1, "Kind"), KindLetter(r.MTEVENTE_DISTANCE, r.MTEVENTE_EVENT));
    line.put(Col(E1, "EvSex"), r.MTEVENTE_SEX);
    line.put(Col(E1, "Distance"), DistanceText(r.MTEVENTE_DISTANCE, r.MTEVENTE_EVENT));
    line.put(Col(E1, "Event"), EventCodeLetter(r.MTEVENTE_EVENT));
    // The range goes to columns 23 to 26 and the rest of the division's code to 27 to 32.
    PutEntryAges(line, r.MTEVENTE_BRACKET, r.MTEVENTE_LO_HI, 23, 27);
    line.put(Col(E1, "Course"), r.MTEVENTE_EVENT_YM);
    PutSeed(line, r, noTimes, seeds);
    line.put(Col(E1, "MtevText"), QString::number(r.MTEVENTE_MTEV));
    // The bracket's number goes out as the division code. On import a number above 0 there makes
    // AgeRangeOf take the ages from the division's code. A plain division writes its text alone
    // and leaves that column blank.
    if (r.MTEVENTE_BRACKET > 0) {
        line.put(Col(E1, "DivisionCode"), QString::number(r.MTEVENTE_BRACKET));
        line.put(Col(E1, "Division"), BracketAbbr(r.MTEVENTE_BRACKET));
    } else if (!r.MTEVENTE_DIVISION.trimmed().isEmpty()) {
        line.put(Col(E1, "Division"), r.MTEVENTE_DIVISION);
    }
    line.put(Col(E1, "Ex"), r.ENTRY_EX);
    line.put(Col(E1, "MtevX"), r.MTEVENTE_MTEVX);
    line.put(Col(E1, "EntryEx"), r.ENTRY_EX);
    PutEventNote(line, r.MTEVENTE_EV_SPEC);
    return true;
}

InterchangeLine E2EntryLine(const ExpEntryRow& r)
{
    InterchangeLine line = CodeLine("E2");
    // The line holds the round, one character of Ex, heat and lane, but no mark, which is why
    // ReadE2 does not ask for one in an entries file.
    line.put(Col(E2, "F_P"), QString(kRoundPrelim));
    line.put(Col(E2, "Ex"), r.ENTRY_EX.right(1));
    // Heat and lane 0 mean not yet assigned and leave their columns blank.
    if (r.ENTRY_HEAT > 0)
        line.put(Col(E2, "Heat"), QString::number(r.ENTRY_HEAT));
    if (r.ENTRY_LANE > 0)
        line.put(Col(E2, "Lane"), QString::number(r.ENTRY_LANE));
    return line;
}

InterchangeLine E1ResultLine(const ExpResultRow& r, bool forBest)
{
    InterchangeLine line = CodeLine("E1");
    line.put(Col(E1, "Sex"), r.ATHLETE_SEX);
    line.put(Col(E1, "Athlete"), KeyText(r.RESULT_ATHLETE));
    line.put(Col(E1, "Last"), r.ATHLETE_LAST.left(5));
    line.put(Col(E1, "Kind"), r.ATHLETE_SEX);
    line.put(Col(E1, "EvSex"), r.MTEVENT_SEX);
    line.put(Col(E1, "Distance"), DistanceText(r.RESULT_DISTANCE, r.RESULT_EVENT));
    line.put(Col(E1, "Event"), EventCodeLetter(r.RESULT_EVENT));
    // Written without leading zeros, unlike the four digits that PutEntryAges gives an entry.
    line.put(Col(E1, "Lo_Hi"), QString::number(r.MTEVENT_LO_HI));
    line.put(Col(E1, "Bracket"), BracketCode(r.MTEVENT_BRACKET));
    line.put(Col(E1, "Points"), HundredthsText(r.RESULT_POINTS));
    // A line for best marks leaves out the number and letter of the meet's event.
    if (!forBest) {
        line.put(Col(E1, "MtevText"), QString::number(r.MTEVENT_MTEV));
        line.put(Col(E1, "MtevX"), r.MTEVENT_MTEVX);
    }
    PutEventNote(line, r.RESULT_EV_SPEC);
    return line;
}

InterchangeLine E2ResultLine(const ExpResultRow& r)
{
    InterchangeLine line = CodeLine("E2");
    line.put(Col(E2, "F_P"), r.RESULT_F_P);
    // A field mark loses its minus sign here; the parser puts it back when it finds distance 0 on
    // the E1 line. That makes the E1 line before this one necessary for reading it.
    line.put(Col(E2, "Score"), HundredthsText(r.RESULT_SCORE));
    line.put(Col(E2, "Mark_YD"), r.RESULT_MARK_YD);
    // A type of 0 means an ordinary mark, so the column is left blank.
    if (r.RESULT_NT != 0)
        line.put(Col(E2, "NtCode"), MarkTypeLetter(r.RESULT_NT).left(1));
    line.put(Col(E2, "Timing"), r.RESULT_TIMING);
    line.put(Col(E2, "Wind"), r.RESULT_WIND);
    line.put(Col(E2, "Ex"), r.RESULT_EX);
    line.put(Col(E2, "AgeGroups"), r.MEET_AGEGROUPS);
    // The place is set by column numbers and not through the layout, so moving the field in the
    // layout would not move it here. The columns of a second result are left unfilled, as each row
    // holds one.
    line.putRight(50, 53, QString::number(r.RESULT_PLACE));
    return line;
}

bool CV3E1RecordEntries(const ExpEntryRow& row, InterchangeWriter& writer, bool noTimes, const StoredBestMarks* seeds)
{
    InterchangeLine line;
    // False means either that the athlete was not found, in which case nothing reaches the writer,
    // or that the writer returned false.
    return E1EntryLine(row, noTimes, line, seeds) && writer.put(line);
}

bool CV3E2RecordEntries(const ExpEntryRow& row, InterchangeWriter& writer)
{
    // Belongs straight after the E1 line of the same entry, because an E2 line names neither
    // athlete nor event.
    InterchangeLine line = E2EntryLine(row);
    return writer.put(line);
}

bool CV3E1RecordResults(const ExpResultRow& row, InterchangeWriter& writer, bool forBest)
{
    // The row already carries the athlete's sex and name, so no lookup can fail here and the
    // result is the writer's alone.
    InterchangeLine line = E1ResultLine(row, forBest);
    return writer.put(line);
}

bool CV3E2RecordResults(const ExpResultRow& row, InterchangeWriter& writer)
{
    // Must follow the E1 line of the same result, which gives the reader the event and distance it
    // needs for the mark.
    InterchangeLine line = E2ResultLine(row);
    return writer.put(line);
}

} // namespace ks
