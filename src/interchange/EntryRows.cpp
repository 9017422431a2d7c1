/*
 * Stores the entries of an imported meet while keeping the meet's events and entry rows in memory.
 * ProcessCV3EventInfo turns a parsed line into an event key through GetMeetEntryEvent, then passes
 * key and entry to SaveEntry, which decides what becomes of the seed and calls WriteEntryRow. Two
 * static lists, one of events and one of rows, hold a single meet each and are filled on first
 * use. They must change together with the tables, or later lines would miss what earlier ones
 * stored. ForgetMeetEntryEvents empties both.
 */
#include "interchange/EntryRows.h"

#include "base/LocalText.h"
#include "core/Ages.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/ResultKinds.h"
#include "data/SharedRecordsets.h"
#include "data/TeamDatabaseState.h"
#include "interchange/AthleteMatching.h"
#include "interchange/FileNumber.h"
#include "interchange/ImportOptions.h"
#include "interchange/MeetEventMatching.h"
#include "interchange/RecordParsers.h"
#include "platform/db/Recordset.h"

#include <QHash>

#include <unordered_map>

namespace ks {

namespace {

// The import meet's entry events by number and letter (upper case; a null letter apart from an
// empty one, since a line without a letter meets an empty one first).
struct KeptEntryEventList {
    // -1 stands for nothing read yet, so the first lookup for a meet loads its events.
    qint32 meet = -1;
    QHash<quint64, MeetEntryEvent> byKey;
};

KeptEntryEventList& KeptEntryEvents()
{
    static KeptEntryEventList kept;
    return kept;
}

// A letter is one character (MTEVX holds one).
quint64 EntryEventKey(int number, const QString& letter, bool null)
{
    // The number sits above the low 20 bits, the letter within them. Number 12 with letter "a"
    // gives 12 × 1048576 + 65 = 12582977, the same as with "A". A null letter takes 0x1ffff, which
    // no UTF-16 unit reaches, and an empty one takes 0, so the two stay distinct.
    const QString trimmed = letter.trimmed();
    const quint64 character = null ? 0x1ffff : trimmed.isEmpty() ? 0 : quint64(trimmed.at(0).toUpper().unicode());
    return (quint64(quint32(number)) << 20) | character;
}

void LoadKeptEntryEvents(qint32 meet)
{
    KeptEntryEventList& kept = KeptEntryEvents();
    kept.meet = meet;
    kept.byKey.clear();
    db::Recordset rs = gDb.OpenRecordset(
        QStringLiteral("SELECT MtEvent, MTEV, MTEVX, Sex, Event, Distance, Lo_Hi, Division, AthsInRelay FROM MTEVENTE "
                       "WHERE Meet = ? ORDER BY MtEvent"),
        db::dbOpenSnapshot, 0, {db::Variant(meet)});
    for (; !rs.Eof(); rs.MoveNext()) {
        const quint64 key = EntryEventKey(int(rs.Value(1).nzLong()), rs.Value(2).nzString(), rs.Value(2).isNull());
        // Rows arrive by ascending MtEvent, so of two events with the same number and letter the
        // one with the lowest key is kept.
        if (kept.byKey.contains(key))
            continue;
        kept.byKey.insert(key, MeetEntryEvent{.key = qint32(rs.Value(0).nzLong()),
                                              .sex = rs.Value(3).nzString(),
                                              .event = int(rs.Value(4).nzLong()),
                                              .distance = qint32(rs.Value(5).nzLong()),
                                              .loHi = int(rs.Value(6).nzLong()),
                                              .division = rs.Value(7).nzString(),
                                              .runners = int(rs.Value(8).nzLong())});
    }
    rs.Close();
}

// An age-division code that names its ages and year-date letters (LLHH and two of Y, L, D).
bool AgeCodeUsable(const QString& code)
{
    static const QString letters = QStringLiteral("YLD");
    // The size test comes first because at(4) and at(5) need six characters. "1112YL" passes;
    // "1112" and "1112XY" do not.
    return code.size() >= 6 && letters.contains(code.at(4).toUpper()) && letters.contains(code.at(5).toUpper());
}

// The division of a new event: an age division by the line's abbreviation, else by its code;
// without a code, the abbreviation as a plain division (registered as a division code), which
// comes back.
QString SetNewEntryEventDivision(const ResultEventLine& line, bool& codeAdded)
{
    // Runs between AddNew and Update of gRsMtEvent and writes into that pending row. An age
    // division goes into Bracket and returns an empty text, as Division is then left unset; the
    // caller keeps the returned text with the event.
    const QString abbr = line.division.trimmed();
    if (AgeCodeUsable(line.ageCode)) {
        int bracket = 0;
        // An abbreviation already in gBrackets wins over the line's code, ignoring case. A blank
        // abbreviation matches nothing here, so GetBracket is then asked with the code.
        for (const BracketEntry& b : gBrackets)
            if (!abbr.isEmpty() && b.abbr.trimmed().compare(abbr, Qt::CaseInsensitive) == 0) {
                bracket = b.bracket;
                break;
            }
        if (bracket == 0) {
            QString made = abbr;
            bracket = GetBracket(line.ageCode, made, line.divisionCode, false, QString());
        }
        if (bracket > 0)
            gRsMtEvent.SetValue(QStringLiteral("Bracket"), db::Variant(bracket));
        return QString();
    }
    // The abbreviation "0" counts as no division, just like a blank one.
    if (abbr.isEmpty() || abbr == QLatin1String("0"))
        return QString();
    AddCode(4, abbr, GetLocalText(137, QStringLiteral("Division")));
    codeAdded = true;
    gRsMtEvent.SetValue(QStringLiteral("Division"), db::Variant(abbr));
    return abbr;
}

// The import meet's entry rows by event, athlete and kind, as stored.
struct KeptEntryRow {
    qint32 key = 0;
    qint32 team = 0;
    qint32 score = 0;
    QString ex, misc, english;
    int heat = 0, lane = 0;
};

struct EntryRowKey {
    qint32 mtEvent;
    qint32 athlete;
    char16_t kind;
    bool operator==(const EntryRowKey&) const = default;
};

struct EntryRowKeyHash {
    std::size_t operator()(const EntryRowKey& k) const
    {
        // The kind's bits overlap the upper part of the event number, so different keys may share
        // a hash; the comparison of all three members still tells them apart.
        return std::hash<quint64>()((quint64(quint32(k.mtEvent)) << 32) ^ quint64(quint32(k.athlete)) ^ (quint64(k.kind) << 48));
    }
};

struct KeptEntryRowList {
    qint32 meet = -1;
    std::unordered_map<EntryRowKey, KeptEntryRow, EntryRowKeyHash> rows;
};

KeptEntryRowList& KeptEntryRows()
{
    static KeptEntryRowList kept;
    return kept;
}

EntryRowKey KeyOfEntry(qint32 mtEvent, qint32 athlete, const QString& iR)
{
    // Only the first character of the kind counts, in upper case, and a missing one becomes a
    // space. Stored rows and new values must both get their keys here, or an existing row would
    // not be found.
    return EntryRowKey{mtEvent, athlete, iR.isEmpty() ? u' ' : iR.at(0).toUpper().unicode()};
}

std::unordered_map<EntryRowKey, KeptEntryRow, EntryRowKeyHash>& EntryRowsOf(qint32 meet)
{
    KeptEntryRowList& kept = KeptEntryRows();
    // Asking for another meet drops the rows kept for the previous one. The reference returned is
    // to the static map itself, so what WriteEntryRow changes in it is there for the next call.
    if (kept.meet == meet)
        return kept.rows;
    kept.meet = meet;
    kept.rows.clear();
    db::Recordset rs = gDb.OpenRecordset(
        QStringLiteral("SELECT Entry, MtEvent, Athlete, I_R, Team, Score, Ex, Misc, English, Heat, Lane FROM ENTRY "
                       "WHERE Meet = ? ORDER BY Entry"),
        db::dbOpenSnapshot, 0, {db::Variant(meet)});
    for (; !rs.Eof(); rs.MoveNext())
        // A converted database may hold a row twice: the first is the one written to.
        kept.rows.emplace(KeyOfEntry(qint32(rs.Value(1).nzLong()), qint32(rs.Value(2).nzLong()), rs.Value(3).nzString()),
                          KeptEntryRow{.key = qint32(rs.Value(0).nzLong()),
                                       .team = qint32(rs.Value(4).nzLong()),
                                       .score = qint32(rs.Value(5).nzLong()),
                                       .ex = rs.Value(6).nzString(),
                                       .misc = rs.Value(7).nzString(),
                                       .english = rs.Value(8).nzString(),
                                       .heat = int(rs.Value(9).nzLong()),
                                       .lane = int(rs.Value(10).nzLong())});
    rs.Close();
    return kept.rows;
}

bool Holds(const KeptEntryRow& row, const EntryRowValues& v)
{
    // An unset optional agrees with whatever is stored, because it would not be written anyway.
    // Team, heat, lane and unit are compared every time.
    return row.team == v.team && (!v.score || row.score == *v.score) && (!v.ex || row.ex == *v.ex)
           && (!v.misc || row.misc == *v.misc) && row.heat == v.heat && row.lane == v.lane && row.english == v.english;
}

} // namespace

void WriteEntryRow(const EntryRowValues& v)
{
    const qint32 meet = CurrentImportMeet();
    auto& rows = EntryRowsOf(meet);
    const EntryRowKey key = KeyOfEntry(v.mtEvent, v.athlete, v.iR);
    const auto found = rows.find(key);
    // An entry that already matches ends here without touching the table, so importing the same
    // values again writes nothing.
    if (found != rows.end() && Holds(found->second, v))
        return;
    db::Recordset& rs = EntryTable(QStringLiteral("ZID"));
    if (found == rows.end()) {
        rs.AddNew();
        rs.SetValue(QStringLiteral("Meet"), db::Variant(meet));
        rs.SetValue(QStringLiteral("MtEvent"), db::Variant(v.mtEvent));
        rs.SetValue(QStringLiteral("Athlete"), db::Variant(v.athlete));
        rs.SetValue(QStringLiteral("I_R"), db::Variant(v.iR));
    } else {
        // Edit works on the current row, so the shared recordset must first be moved to the stored
        // row by its key.
        rs.Seek(QStringLiteral("="), db::Variant(found->second.key));
        rs.Edit();
    }
    rs.SetValue(QStringLiteral("Team"), db::Variant(v.team));
    if (v.score)
        rs.SetValue(QStringLiteral("Score"), db::Variant(*v.score));
    if (v.ex)
        rs.SetValue(QStringLiteral("Ex"), db::Variant(*v.ex));
    if (v.misc)
        rs.SetValue(QStringLiteral("Misc"), db::Variant(*v.misc));
    rs.SetValue(QStringLiteral("Heat"), db::Variant(v.heat));
    rs.SetValue(QStringLiteral("Lane"), db::Variant(v.lane));
    rs.SetValue(QStringLiteral("English"), db::Variant(v.english));
    // From here the kept copy follows the row, so the next line for the same event, athlete and
    // kind updates instead of adding. Optionals that are unset leave the kept value alone, as they
    // leave the column.
    KeptEntryRow& kept = found == rows.end() ? rows[key] : found->second;
    // The new row's key, or the one just sought.
    kept.key = qint32(rs.Value(QStringLiteral("Entry")).nzLong());
    rs.Update();
    kept.team = v.team;
    if (v.score)
        kept.score = *v.score;
    if (v.ex)
        kept.ex = *v.ex;
    if (v.misc)
        kept.misc = *v.misc;
    kept.heat = v.heat;
    kept.lane = v.lane;
    kept.english = v.english;
}

const MeetEntryEvent* FindMeetEntryEvent(qint32 meet, int number, const QString& letter)
{
    if (KeptEntryEvents().meet != meet)
        LoadKeptEntryEvents(meet);
    const QHash<quint64, MeetEntryEvent>& events = KeptEntryEvents().byKey;
    auto it = events.constFind(EntryEventKey(number, letter, false));
    // The second try serves lines with a letter too: number 12 with letter B falls back to the
    // event 12 whose letter is null. An event stored with an empty letter is reached by the first
    // lookup only.
    if (it == events.constEnd())
        it = events.constFind(EntryEventKey(number, QString(), true));
    // The pointer leads into the kept list. Copy what is needed before events are inserted,
    // reloaded or forgotten, since each of these may move or remove the element.
    return it == events.constEnd() ? nullptr : &it.value();
}

void ForgetMeetEntryEvents()
{
    // The meet goes back to -1 as well, so the next lookup reads the tables again even for the
    // same meet.
    KeptEntryEvents() = {};
    KeptEntryRows() = {};
}

qint32 GetMeetEntryEvent(ResultEventLine line, bool& codeAdded)
{
    // Only a suffix worth 1 to 9 is joined; "10" stays a suffix. The test for number 0 comes
    // afterwards, so number 0 with suffix 4 becomes event 4 and is not turned away.
    const int digit = WholeNumberOf(line.suffix);
    if (digit > 0 && digit <= 9) {
        line.eventNo = line.eventNo * 10 + digit;
        line.suffix.clear();
    }
    if (line.eventNo == 0)
        return 0;
    const qint32 meet = CurrentImportMeet();
    line.suffix = line.suffix.trimmed();
    if (const MeetEntryEvent* found = FindMeetEntryEvent(meet, line.eventNo, line.suffix))
        return found->key;
    gRsMtEvent.AddNew();
    gRsMtEvent.SetValue(QStringLiteral("Meet"), db::Variant(meet));
    gRsMtEvent.SetValue(QStringLiteral("Distance"), db::Variant(line.distance));
    gRsMtEvent.SetValue(QStringLiteral("Event"), db::Variant(line.event));
    gRsMtEvent.SetValue(QStringLiteral("Sex"), db::Variant(line.sex));
    gRsMtEvent.SetValue(QStringLiteral("Lo_Hi"), db::Variant(line.loHi));
    gRsMtEvent.SetValue(QStringLiteral("MTEV"), db::Variant(line.eventNo));
    gRsMtEvent.SetValue(QStringLiteral("MTEVX"), db::Variant(line.suffix));
    if (!line.note.isEmpty())
        gRsMtEvent.SetValue(QStringLiteral("Ev_Spec"), db::Variant(line.note));
    gRsMtEvent.SetValue(QStringLiteral("I_R"), db::Variant(line.iR));
    const QString division = SetNewEntryEventDivision(line, codeAdded);
    gRsMtEvent.SetValue(QStringLiteral("Session"), db::Variant(1));
    gRsMtEvent.SetValue(QStringLiteral("Event_YM"), db::Variant(line.unit));
    // Every event an import adds says which way its standard is met.
    gRsMtEvent.SetValue(QStringLiteral("BetterThan"), db::Variant(true));
    if (line.runners > 0)
        gRsMtEvent.SetValue(QStringLiteral("AthsInRelay"), db::Variant(line.runners));
    // The key is taken from the pending row before Update. The lookup above has already loaded
    // this meet's list, so the insert below lands in the right one, and the next line with this
    // number and letter reuses the event.
    const qint32 key = qint32(gRsMtEvent.Value(QStringLiteral("MtEvent")).nzLong());
    gRsMtEvent.Update();
    // clang-format off
    KeptEntryEvents().byKey.insert(EntryEventKey(line.eventNo, line.suffix, false),
                        MeetEntryEvent{.key = key, .sex = line.sex, .event = line.event, .distance = line.distance,
                                       .loHi = line.loHi, .division = division, .runners = line.runners});
    // clang-format on
    return key;
}

void SaveEntry(const EntryToSave& e)
{
    EntryRowValues v;
    v.mtEvent = e.mtEvent;
    v.athlete = e.athlete;
    v.iR = e.iR;
    // The team is not part of the entry passed in: gCurrentTeam must be set before entries are
    // saved.
    v.team = gCurrentTeam;
    // Always set, so an empty Ex overwrites a stored one, unlike score and misc.
    v.ex = e.ex;
    v.heat = e.heat;
    v.lane = e.lane;
    v.english = e.unit;
    // An own seed of 1250 sets the score and empties misc, while the text "NT" sets misc to "N".
    // An own seed of 0 with any other text writes the score and leaves misc. A seed that is not
    // the entry's own leaves both unset.
    if (e.ownSeed) {
        v.score = e.seed;
        if (e.markText == QLatin1String("NT"))
            v.misc = QStringLiteral("N");
        else if (e.seed != 0)
            v.misc = QString(); // a stored "NT" would hide the mark in every window
    }
    WriteEntryRow(v);
}

void ProcessCV3EventInfo(const ImpRecords& records, qint32 athlete, bool& codeAdded)
{
    const ImpEvent& ev = records.event;
    ResultEventLine line = EventLineOf(ev, QString(kKindIndividual), records.meet.AgeGroups);
    // The seed's unit goes into the line because a newly created event takes its Event_YM from
    // there.
    line.unit = ev.SeedUnit;
    const qint32 key = GetMeetEntryEvent(line, codeAdded);
    // The letter C in SeedCustom marks the seed as the entry's own; PutSeed in the export writes
    // the same letter beside an entry's stored score.
    SaveEntry(EntryToSave{.athlete = athlete,
                          .markText = ev.SeedText,
                          .seed = ev.SeedScore,
                          .iR = QString(kKindIndividual),
                          .mtEvent = key,
                          .ex = ev.Ex,
                          .ownSeed = ev.SeedCustom == QLatin1String("C"),
                          .heat = ev.Heat,
                          .lane = ev.Lane,
                          .unit = ev.SeedUnit});
}

} // namespace ks
