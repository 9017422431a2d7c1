// The individual event lines E1 to E3 and the relay lines F1 and F2: marks become the program's
// scores (hundredths; field marks and points negative) and their display texts.
#include "core/EventCodes.h"
#include "core/EventKinds.h"
#include "core/MarkFormatting.h"
#include "interchange/FieldReader.h"
#include "interchange/RecordParsers.h"

namespace ks {

QString EventSexLetter(const QString& letter)
{
    // X is kept, M and B both give M, and whatever else the column holds, blank included, gives F.
    if (letter == QLatin1String("X"))
        return letter;
    if (letter == QLatin1String("M") || letter == QLatin1String("B"))
        return QStringLiteral("M");
    return QStringLiteral("F");
}

namespace {

using namespace layout;

QString WindText(const QString& wind)
{
    // Only the exact text "-0.0" is replaced; "0.0" and all other readings pass through unchanged.
    return wind == QLatin1String("-0.0") ? QStringLiteral("NWI") : wind;
}

// A distance: the Mile Run's in tenths of a mile, taken before rounding (1.5 gives 15).
qint32 DistanceOf(FieldReader& r, const LineField& f, int event)
{
    return r.longValue(f, event == kEventMileRun ? 1 : 0);
}

// A mark of an event of DISTANCE: a field mark or points (distance 0) by the number rule,
// negated; a time as plain seconds.
qint32 MarkOf(FieldReader& r, const LineField& f, qint32 distance, bool required)
{
    // A field mark of 5.25 becomes -525, so a better mark is the smaller number, as with times.
    // REQUIRED has no effect in this branch: it reaches only the reading of times.
    if (distance == 0)
        return -r.longValue(f, 2);
    return r.plainMark(f, required);
}

// The age range: with an age-division key, the first four characters of the division's code.
qint16 AgeRangeOf(FieldReader& r, const LineField& loHi, const QString& bracket, const QString& divisionCode)
{
    // The written range is read even when the division's code replaces it, so a faulty number in
    // these columns is reported either way. CheckEventLine relies on this and reads just the
    // column.
    const qint16 written = r.integer(loHi);
    if (WholeNumberOf(divisionCode) <= 0)
        return written;
    // With division key 7 and code "1112YL" the range is 1112. The bounds keep the number within
    // what a qint16 can hold.
    return qint16(qBound(0, WholeNumberOf(bracket.left(4)), 32767));
}

void ReadE1(FieldReader& r, ImpEvent& e)
{
    // The order matters: the event decides how the distance is scaled, the distance how the seed
    // is read, and the bracket and division code must be there before the age range.
    // CheckEventLine repeats the order of the numbers, so a change here belongs there too.
    e.EvSex = EventSexLetter(r.text(Col(E1, "EvSex")));
    e.Event = qint16(EventCodeFromLetter(r.text(Col(E1, "Event"))));
    e.Distance = DistanceOf(r, Col(E1, "Distance"), e.Event);
    e.Bracket = r.text(Col(E1, "Bracket"));
    e.DivisionCode = r.text(Col(E1, "DivisionCode"));
    e.Lo_Hi = AgeRangeOf(r, Col(E1, "Lo_Hi"), e.Bracket, e.DivisionCode);
    e.MtevText = r.text(Col(E1, "MtevText"));
    e.MtevX = r.text(Col(E1, "MtevX"));
    e.Points = r.integer(Col(E1, "Points"), 2);
    e.SeedScore = MarkOf(r, Col(E1, "SeedScore"), e.Distance, false);
    e.Course = r.text(Col(E1, "Course")).toUpper();
    const QString seedUnit = r.text(Col(E1, "SeedUnit")).toUpper();
    // A seed unit other than M or E falls back to the course, which therefore has to be read
    // first.
    e.SeedUnit = (seedUnit == QLatin1String("M") || seedUnit == QLatin1String("E")) ? seedUnit : e.Course;
    // With a zero seed the text, timing, Ex and custom mark are not read, and the event keeps the
    // values it came in with.
    if (e.SeedScore != 0) {
        e.SeedText = MarkText(e.SeedScore, e.Event, e.SeedUnit);
        e.SeedTiming = r.text(Col(E1, "SeedTiming"));
        e.EntryEx = r.text(Col(E1, "EntryEx"));
        e.SeedCustom = r.text(Col(E1, "SeedCustom"));
    }
    e.Division = r.text(Col(E1, "Division"));
    // The note lies in two column ranges; PutEventNote in the export splits it the same way, with
    // its beginning in the first.
    e.Ev_Spec = r.text(Col(E1, "Ev_Spec")) + r.text(Col(E1, "Ev_Spec+"));
}

// The result columns 3-20 that E2 and E3 share (E3's table repeats E2's columns there).
void ReadFirstResult(FieldReader& r, ImpEvent& e, bool markRequired)
{
    // Event and distance must already be set, since they decide how the mark is read and shown: an
    // E3 line brings its own, an E2 line uses those of the E1 before it.
    e.F_P = r.text(Col(E2, "F_P"));
    e.Score = MarkOf(r, Col(E2, "Score"), e.Distance, markRequired);
    const QString unit = r.text(Col(E2, "Mark_YD"));
    // A blank unit counts as M, and it is settled before the mark's text is made from it.
    e.Mark_YD = unit.trimmed().isEmpty() ? QStringLiteral("M") : unit;
    e.MarkText = MarkText(e.Score, e.Event, e.Mark_YD);
    e.NtCode = r.text(Col(E2, "NtCode"));
    e.Timing = r.text(Col(E2, "Timing"));
    e.Wind = WindText(r.text(Col(E2, "Wind")));
    e.Ex = r.text(Col(E2, "Ex"));
}

void ReadE2(FieldReader& r, ImpEvent& e, const ParseOptions& options)
{
    // An entry's E2 carries its heat and lane and no mark.
    const bool markRequired = !options.entries && e.Distance != 0;
    // An E2 line names neither event nor distance, so the caller has to pass the same event that
    // the E1 line filled. Only a timed result must have a mark; field marks and entries may go
    // without.
    ReadFirstResult(r, e, markRequired);
    e.Heat = r.integer(Col(E2, "Heat"));
    e.Lane = r.integer(Col(E2, "Lane"));
    e.Place = r.integer(Col(E2, "Place"));
    e.F_P2 = r.text(Col(E2, "F_P2"));
    // The second mark is optional in results as well, and its unit is taken as written, without
    // the fallback to M.
    e.Score2 = MarkOf(r, Col(E2, "Score2"), e.Distance, false);
    e.Mark_YD2 = r.text(Col(E2, "Mark_YD2"));
    e.MarkText2 = MarkText(e.Score2, e.Event, e.Mark_YD2);
    e.NtCode2 = r.text(Col(E2, "NtCode2"));
    e.Timing2 = r.text(Col(E2, "Timing2"));
    e.Wind2 = WindText(r.text(Col(E2, "Wind2")));
    e.Ex2 = r.text(Col(E2, "Ex2"));
    e.Place2 = r.integer(Col(E2, "Place2"));
}

void ReadE3(FieldReader& r, ImpEvent& e)
{
    // The line replaces event and distance with its own before any mark is read, as both marks
    // depend on them.
    e.Event = qint16(EventCodeFromLetter(r.text(Col(E3, "Event"))));
    e.Distance = DistanceOf(r, Col(E3, "Distance"), e.Event);
    e.SeedScore = MarkOf(r, Col(E3, "SeedScore"), e.Distance, false);
    e.Points = qint16(-r.integer(Col(E3, "Points")));
    e.ComponentNo = r.integer(Col(E3, "ComponentNo"));
    e.Place = r.integer(Col(E3, "Place"));
    ReadFirstResult(r, e, e.Distance != 0);
}

void ReadF1(FieldReader& r, ImpRelay& f)
{
    // The team code is put together from two separate column ranges.
    f.Tcode = r.text(Col(F1, "Tcode")) + r.text(Col(F1, "Tcode+"));
    f.RelayLetter = r.text(Col(F1, "RelayLetter"));
    f.EvSex = EventSexLetter(r.text(Col(F1, "EvSex")));
    f.Event = qint16(EventCodeFromLetter(r.text(Col(F1, "Event"))));
    f.Distance = DistanceOf(r, Col(F1, "Distance"), f.Event);
    f.Bracket = r.text(Col(F1, "Bracket"));
    f.MtevText = r.text(Col(F1, "MtevText"));
    f.MtevX = r.text(Col(F1, "MtevX"));
    f.Points = r.integer(Col(F1, "Points"), 2);
    f.DivisionCode = r.text(Col(F1, "DivisionCode"));
    f.Lo_Hi = AgeRangeOf(r, Col(F1, "Lo_Hi"), f.Bracket, f.DivisionCode);
    // Relay seeds are read and shown as times without looking at the distance, unlike the marks of
    // individual events. A missing one is no fault.
    f.SeedScore = r.plainMark(Col(F1, "SeedScore"), false);
    f.SeedText = FormatTime(f.SeedScore, false);
    f.SeedUnit = r.text(Col(F1, "SeedUnit"));
    f.SeedCustom = r.text(Col(F1, "SeedCustom"));
    f.EntryEx = r.text(Col(F1, "EntryEx"));
    f.Division = r.text(Col(F1, "Division"));
    f.AthsInRelay = r.integer(Col(F1, "AthsInRelay"));
    f.Ev_Spec = r.text(Col(F1, "Ev_Spec")) + r.text(Col(F1, "Ev_Spec+"));
}

void ReadF2(FieldReader& r, ImpRelay& f)
{
    // Neither mark is required and neither depends on the F1 line, so this line can be read
    // without the relay's distance. The other F1 fields in the relay stay as they are.
    f.F_P = r.text(Col(F2, "F_P"));
    f.Score = r.plainMark(Col(F2, "Score"), false);
    f.MarkText = FormatTime(f.Score, false);
    f.Mark_YD = r.text(Col(F2, "Mark_YD"));
    f.NtCode = r.text(Col(F2, "NtCode"));
    f.Timing = r.text(Col(F2, "Timing"));
    f.Ex = r.text(Col(F2, "Ex"));
    f.Heat = r.integer(Col(F2, "Heat"));
    f.Lane = r.integer(Col(F2, "Lane"));
    f.Place = r.integer(Col(F2, "Place"));
    f.F_P2 = r.text(Col(F2, "F_P2"));
    f.Score2 = r.plainMark(Col(F2, "Score2"), false);
    f.MarkText2 = FormatTime(f.Score2, false);
    f.Mark_YD2 = r.text(Col(F2, "Mark_YD2"));
    f.NtCode2 = r.text(Col(F2, "NtCode2"));
    f.Timing2 = r.text(Col(F2, "Timing2"));
    f.Ex2 = r.text(Col(F2, "Ex2"));
    f.Place2 = r.integer(Col(F2, "Place2"));
}

bool Is(QStringView code, char a, char b)
{
    // The code must have exactly two characters in the same case, so "e1" or "E1 " does not match.
    return code.size() == 2 && code[0] == QLatin1Char(a) && code[1] == QLatin1Char(b);
}

// What a checked event line keeps of its record.
struct CheckedEvent {
    // Event and distance have to outlive a single check, because the E2 line that follows an E1 is
    // checked with them.
    qint16 event = 0;
    qint32 distance = 0;
    qint16 componentNo = 0;
};

// The numbers of event line CODE in the order ReadE1, ReadE2 and ReadE3 read them, each read and
// checked as they read it: the same first fault, without the texts (which never fault).
void CheckEventLine(FieldReader& r, QStringView code, CheckedEvent& e, const ParseOptions& options)
{
    // The values read are mostly thrown away: the calls are made for the faults the reader
    // records. Adding a number to a Read function without adding it here would let a check pass a
    // line that the real load refuses.
    if (Is(code, 'E', '1')) {
        e.event = qint16(EventCodeFromLetter(r.text(Col(E1, "Event"))));
        e.distance = DistanceOf(r, Col(E1, "Distance"), e.event);
        r.integer(Col(E1, "Lo_Hi"));
        r.integer(Col(E1, "Points"), 2);
        MarkOf(r, Col(E1, "SeedScore"), e.distance, false);
    } else if (Is(code, 'E', '2')) {
        MarkOf(r, Col(E2, "Score"), e.distance, !options.entries && e.distance != 0);
        r.integer(Col(E2, "Heat"));
        r.integer(Col(E2, "Lane"));
        r.integer(Col(E2, "Place"));
        MarkOf(r, Col(E2, "Score2"), e.distance, false);
        r.integer(Col(E2, "Place2"));
    } else {
        e.event = qint16(EventCodeFromLetter(r.text(Col(E3, "Event"))));
        e.distance = DistanceOf(r, Col(E3, "Distance"), e.event);
        MarkOf(r, Col(E3, "SeedScore"), e.distance, false);
        r.integer(Col(E3, "Points"));
        e.componentNo = r.integer(Col(E3, "ComponentNo"));
        r.integer(Col(E3, "Place"));
        // The result mark comes last and from E2's columns, as ReadE3 calls ReadFirstResult last.
        MarkOf(r, Col(E2, "Score"), e.distance, e.distance != 0);
    }
}

} // namespace

ParseOutcome LoadCV3EventRec(QByteArrayView line, QStringView code, ImpEvent& event, const ParseOptions& options)
{
    // Any other code gives a default outcome and leaves the event untouched.
    if (!Is(code, 'E', '1') && !Is(code, 'E', '2') && !Is(code, 'E', '3'))
        return {};
    if (options.checkOnly) {
        // A check starts from the event and distance of the line before and hands back just three
        // numbers, enough for the next line to be checked like a full load. The texts and marks in
        // the event are not filled.
        CheckedEvent e{.event = event.Event, .distance = event.Distance, .componentNo = event.ComponentNo};
        FieldReader r(line);
        CheckEventLine(r, code, e, options);
        if (r.ok()) {
            event.Event = e.event;
            event.Distance = e.distance;
            event.ComponentNo = e.componentNo;
        }
        return r.outcome();
    }
    // The line is read into a copy that replaces the event only when no fault was found, so a bad
    // line leaves the earlier values whole.
    ImpEvent e = event;
    FieldReader r(line);
    if (Is(code, 'E', '1'))
        ReadE1(r, e);
    else if (Is(code, 'E', '2'))
        ReadE2(r, e, options);
    else
        ReadE3(r, e);
    if (r.ok())
        event = std::move(e);
    return r.outcome();
}

ParseOutcome LoadCV3RelayRec(QByteArrayView line, QStringView code, ImpRelay& relay)
{
    if (!Is(code, 'F', '1') && !Is(code, 'F', '2'))
        return {};
    // Works on a copy as the event loader does: F2 adds its results to what F1 left in the relay,
    // and a faulty line changes nothing.
    ImpRelay f = relay;
    FieldReader r(line);
    if (Is(code, 'F', '1'))
        ReadF1(r, f);
    else
        ReadF2(r, f);
    if (r.ok())
        relay = std::move(f);
    return r.outcome();
}

} // namespace ks
