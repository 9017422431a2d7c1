/*
 * Finds or creates the MTEVENT row an imported line belongs to and returns its key. GetMeetEvent
 * takes the meet from gRsMeet's current row, asks the run's memory first when it is switched on,
 * and otherwise goes to FindOrAddMeetEvent, which tries the event number, then the description,
 * then adds a row. New rows are built on the shared recordset gRsMtEvent: StartNewEvent opens the
 * row, further fields are set, StoreNewEvent writes it, and nothing else may move gRsMtEvent in
 * between. GetMeetSubEvent does the same for the parts of a combined event, by query and without
 * the memory.
 */
#include "interchange/MeetEventMatching.h"

#include "data/DatabaseGlobals.h"
#include "data/ResultKinds.h"
#include "data/TeamDatabaseState.h"
#include "interchange/AthleteMatching.h"
#include "interchange/FileNumber.h"
#include "interchange/ImportOptions.h"
#include "interchange/MeetMatching.h"
#include "interchange/RecordParsers.h"

#include <QHash>
#include <QStringList>

namespace ks {

namespace {

// The events the run under way found or made, by what the line says of them: most lines of a file name
// an event met before, and the description lookup is a query.
struct KnownEvent {
    qint32 key = 0;
    // Division and runners as the look-up left them in the line; a later hit copies them back, so
    // a remembered event gives the same result as a fresh one.
    QString division;
    int runners = 0;
};
// What a line says of its event in MEET, as the look-up reads it: compared field by field, with
// no text built for each line.
struct EventLineId {
    // Holds the line's values before the look-up changes them, so two lines saying the same thing
    // meet even if the first one's division or runners were filled in afterwards.
    qint32 meet = 0, distance = 0;
    int event = 0, loHi = 0, eventNo = 0, runners = 0;
    QString sex, suffix, iR, ageCode, divisionCode, unit, note, division, meetGroups;
    bool operator==(const EventLineId&) const = default;
};
// QHash needs equal ids to hash equally, so a field hashed here must also take part in operator==.
size_t qHash(const EventLineId& l, size_t seed = 0)
{
    return qHashMulti(seed, l.meet, l.distance, l.event, l.loHi, l.eventNo, l.runners, l.sex, l.suffix, l.iR, l.ageCode,
                      l.divisionCode, l.unit, l.note, l.division, l.meetGroups);
}
QHash<EventLineId, KnownEvent>& KnownEvents()
{
    static QHash<EventLineId, KnownEvent> events;
    return events;
}

// The suffix is trimmed as FindOrAddMeetEvent trims it, so "A" and "A " share one entry. The other
// texts are taken as they stand; a difference in blanks there costs one more look-up.
EventLineId EventLineKey(qint32 meet, const ResultEventLine& l)
{
    return EventLineId{.meet = meet,
                       .distance = l.distance,
                       .event = l.event,
                       .loHi = l.loHi,
                       .eventNo = l.eventNo,
                       .runners = l.runners,
                       .sex = l.sex,
                       .suffix = l.suffix.trimmed(),
                       .iR = l.iR,
                       .ageCode = l.ageCode,
                       .divisionCode = l.divisionCode,
                       .unit = l.unit,
                       .note = l.note,
                       .division = l.division,
                       .meetGroups = l.meetGroups};
}

// The event found by number is this line's event: a number the file reuses for another event
// (or that an earlier import gave another one) never takes the line's results.
bool IsLinesEvent(const ResultEventLine& line)
{
    return gRsMtEvent.Value(QStringLiteral("Event")).nzLong() == line.event
           && gRsMtEvent.Value(QStringLiteral("Distance")).nzLong() == line.distance
           && gRsMtEvent.Value(QStringLiteral("Sex")).nzString() == line.sex;
}

// Returns 0 both when no row has the number and suffix and when the row found is another event.
// NoMatch is tested first because IsLinesEvent reads the row gRsMtEvent stands on.
qint32 KeyOfNumber(qint32 meet, int number, const db::Variant& suffix, const ResultEventLine& line)
{
    gRsMtEvent.SetIndex(QStringLiteral("MtEv"));
    gRsMtEvent.Seek(QStringLiteral("="), {db::Variant(meet), db::Variant(number), suffix});
    if (gRsMtEvent.NoMatch() || !IsLinesEvent(line))
        return 0;
    return qint32(gRsMtEvent.Value(QStringLiteral("MtEvent")).nzLong());
}

// Asks whether any event of the meet holds this number and suffix, whatever its distance or sex.
// Nz lets an empty SUFFIX match rows that store null as well as empty text.
bool NumberTaken(qint32 meet, int number, const QString& suffix)
{
    db::Recordset rs =
        gDb.OpenRecordset(QStringLiteral("SELECT MtEvent FROM MTEVENT WHERE Meet = ? AND MTEV = ? AND Nz(MTEVX, '') = ?"),
                          db::dbOpenSnapshot, 0, {db::Variant(meet), db::Variant(number), db::Variant(suffix)});
    return !rs.Eof();
}

// One above the highest number in use, so gaps are not filled: events 1, 2 and 27 give 28.
int NextFreeNumber(qint32 meet)
{
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT MAX(MTEV) FROM MTEVENT WHERE Meet = ?"), db::dbOpenSnapshot, 0,
                                         {db::Variant(meet)});
    return int(rs.Value(0).nzLong()) + 1;
}

// Looks the event up by what it is, not by its number. Components of combined events are left out
// by the MultiEventID test, so a plain 100 does not land on the 100 of a combined event.
qint32 KeyOfDescription(qint32 meet, const ResultEventLine& line)
{
    QString sql = QStringLiteral("SELECT MtEvent FROM MTEVENT WHERE Meet = ? AND Distance = ? AND Event = ? AND I_R = ? "
                                 "AND Sex = ? AND Nz(MultiEventID, 0) = 0");
    db::Params params{db::Variant(meet), db::Variant(line.distance), db::Variant(line.event), db::Variant(line.iR),
                      db::Variant(line.sex)};
    const int division = WholeNumberOf(line.divisionCode);
    // In a "D" file the division number is compared with Bracket and the line's age range is not
    // compared; otherwise Lo_Hi must agree, and the division code is compared as text. Without a
    // division number neither column narrows the search.
    if (line.meetGroups == QLatin1String("D")) {
        if (division > 0) {
            sql += QStringLiteral(" AND Bracket = ?");
            params.add(db::Variant(division));
        }
    } else {
        sql += QStringLiteral(" AND Lo_Hi = ?");
        params.add(db::Variant(line.loHi));
        if (division > 0) {
            sql += QStringLiteral(" AND Division = ?");
            params.add(db::Variant(line.divisionCode));
        }
    }
    // When several events fit, the lowest key is taken, so repeated look-ups agree on one event.
    db::Recordset rs = gDb.OpenRecordset(sql + QStringLiteral(" ORDER BY MtEvent"), db::dbOpenSnapshot, 0, params);
    return rs.Eof() ? 0 : qint32(rs.Value(0).nzLong());
}

// The division or bracket of a new event; ADDCODE adds a division as a code.
void SetDivisionOfNew(ResultEventLine& line, bool addCode)
{
    // Without a division number the new row gets neither division nor bracket and keeps the Lo_Hi
    // that StartNewEvent gave it.
    if (WholeNumberOf(line.divisionCode) == 0)
        return;
    if (!line.bracketMeet) {
        if (line.division.trimmed().isEmpty())
            line.division = line.divisionCode.trimmed();
        if (addCode) {
            AddCode(4, line.division, line.division);
            line.codeAdded = true;
        }
        gRsMtEvent.SetValue(QStringLiteral("Division"), db::Variant(line.division));
        return;
    }
    // Whatever abbr holds after GetBracket becomes the line's division, which is how the caller
    // learns it.
    QString abbr = line.division;
    gRsMtEvent.SetValue(QStringLiteral("Bracket"), db::Variant(GetBracket(line.ageCode, abbr, line.divisionCode, false, {})));
    line.division = abbr;
    // Replaces the Lo_Hi set by StartNewEvent with the range from the bracket code: "0910" gives 9
    // * 100 + 10 = 910.
    gRsMtEvent.SetValue(QStringLiteral("Lo_Hi"),
                        db::Variant(WholeNumberOf(line.ageCode.mid(0, 2)) * 100 + WholeNumberOf(line.ageCode.mid(2, 2))));
}

void StartNewEvent(qint32 meet, const ResultEventLine& line, int number, const QString& suffix)
{
    gRsMtEvent.AddNew();
    gRsMtEvent.SetValue(QStringLiteral("Meet"), db::Variant(meet));
    gRsMtEvent.SetValue(QStringLiteral("Distance"), db::Variant(line.distance));
    gRsMtEvent.SetValue(QStringLiteral("Event"), db::Variant(line.event));
    gRsMtEvent.SetValue(QStringLiteral("Ev_Spec"), db::Variant(line.note));
    gRsMtEvent.SetValue(QStringLiteral("Sex"), db::Variant(line.sex));
    gRsMtEvent.SetValue(QStringLiteral("Lo_Hi"), db::Variant(line.loHi));
    gRsMtEvent.SetValue(QStringLiteral("Event_YM"), db::Variant(line.unit));
    gRsMtEvent.SetValue(QStringLiteral("MTEV"), db::Variant(number));
    gRsMtEvent.SetValue(QStringLiteral("MTEVX"), db::Variant(suffix.trimmed()));
    gRsMtEvent.SetValue(QStringLiteral("I_R"), db::Variant(line.iR));
}

// The key is read after moving to the LastModified row, which is the one just stored; gRsMtEvent
// is left standing on it.
qint32 StoreNewEvent()
{
    gRsMtEvent.Update();
    gRsMtEvent.SetBookmark(gRsMtEvent.LastModified());
    return qint32(gRsMtEvent.Value(QStringLiteral("MtEvent")).nzLong());
}

} // namespace

qint32 CurrentImportMeet()
{
    return qint32(gRsMeet.Value(QStringLiteral("MEET")).nzLong());
}

bool& ImportEventsKept()
{
    static bool keeping = false;
    return keeping;
}

void ForgetImportEvents()
{
    KnownEvents().clear();
}

// Clears the memory on switching off as well as on, so keys from one run are not handed out in the
// next.
void KeepImportEvents(bool keep)
{
    ImportEventsKept() = keep;
    ForgetImportEvents();
}

qint32 GetMeetEvent(ResultEventLine& line)
{
    const qint32 meet = CurrentImportMeet();
    if (!ImportEventsKept())
        return FindOrAddMeetEvent(meet, line);
    // The id must be built before the look-up, which may change the line. A relay line with 0
    // runners that makes an event comes back with 4; the next such line still has 0, hits the
    // entry and is given 4.
    const EventLineId known = EventLineKey(meet, line);
    if (const auto it = KnownEvents().constFind(known); it != KnownEvents().cend()) {
        line.division = it->division;
        line.runners = it->runners;
        return it->key;
    }
    const qint32 key = FindOrAddMeetEvent(meet, line);
    if (key != 0)
        KnownEvents().insert(known, KnownEvent{key, line.division, line.runners});
    return key;
}

qint32 FindOrAddMeetEvent(qint32 meet, ResultEventLine& line)
{
    int number = line.eventNo;
    QString suffix = line.suffix.trimmed();
    const int digit = WholeNumberOf(suffix);
    // A suffix that is a number is joined to the event number: event 12 with suffix "3" is sought
    // as 123 without a suffix.
    if (digit != 0) {
        number = number * 10 + digit;
        suffix.clear();
    }
    if (number != 0) {
        // An empty suffix may be stored as nothing or as an empty text.
        std::vector<db::Variant> suffixes{db::Variant::null(), db::Variant(QString())};
        // The line's own suffix goes first, but 12A may still fall back to a stored 12 when event,
        // distance and sex agree.
        if (!suffix.isEmpty())
            suffixes.insert(suffixes.begin(), db::Variant(suffix));
        for (const db::Variant& s : suffixes)
            if (const qint32 key = KeyOfNumber(meet, number, s, line))
                return key;
    }
    if (const qint32 key = KeyOfDescription(meet, line))
        return key;
    // The file's number is kept only when it is free in the meet; if another event holds 12A and
    // the highest number is 30, the new event becomes 31 with no suffix.
    if (number == 0 || NumberTaken(meet, number, suffix)) {
        number = NextFreeNumber(meet);
        suffix.clear();
    }
    StartNewEvent(meet, line, number, suffix);
    if (line.iR == kKindRelay) {
        if (line.runners == 0)
            line.runners = 4;
        gRsMtEvent.SetValue(QStringLiteral("AthsInRelay"), db::Variant(line.runners));
    }
    SetDivisionOfNew(line, true);
    return StoreNewEvent();
}

// A stored component is recognised by its parent key, distance, event and sex; COMPONENTNO serves
// only to letter a new one.
qint32 GetMeetSubEvent(const ResultEventLine& line, int componentNo, qint32 parentKey)
{
    const qint32 meet = CurrentImportMeet();
    db::Recordset rs = gDb.OpenRecordset(
        QStringLiteral("SELECT MtEvent FROM MTEVENT WHERE Meet = ? AND Distance = ? AND Event = ? AND Sex = ? "
                       "AND MultiEventID = ? ORDER BY MtEvent"),
        db::dbOpenSnapshot, 0,
        {db::Variant(meet), db::Variant(line.distance), db::Variant(line.event), db::Variant(line.sex), db::Variant(parentKey)});
    if (!rs.Eof())
        return qint32(rs.Value(0).nzLong());
    rs.Close();
    // Components 1 to 9 are marked by their digit and the tenth by the letter O, which keeps the
    // mark to one character.
    const QString letter = componentNo >= 10 ? QStringLiteral("O") : QString::number(componentNo);
    StartNewEvent(meet, line, line.eventNo, letter);
    gRsMtEvent.SetValue(QStringLiteral("MultiEventID"), db::Variant(parentKey));
    // SetDivisionOfNew may change the line it is given, so it works on a copy; here no division
    // code is added.
    ResultEventLine copy = line;
    SetDivisionOfNew(copy, false);
    return StoreNewEvent();
}

} // namespace ks
