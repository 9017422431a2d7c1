#include "interchange/EntryRows.h"

#include "base/LocalText.h"
#include "core/Ages.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/SharedRecordsets.h"
#include "data/TeamDatabaseState.h"
#include "interchange/AthleteMatching.h"
#include "interchange/FileNumber.h"
#include "interchange/ImportOptions.h"
#include "interchange/MeetEventMatching.h"
#include "interchange/RecordParsers.h"
#include "platform/db/Recordset.h"

#include <QHash>

namespace ks {

namespace {

// The import meet's entry events by number and letter (upper case; a null letter apart from an
// empty one, since a line without a letter meets an empty one first).
struct KeptEntryEventList {
    qint32 meet = -1;
    QHash<QString, MeetEntryEvent> byKey;
};

KeptEntryEventList& KeptEntryEvents()
{
    static KeptEntryEventList kept;
    return kept;
}

QString EntryEventKey(int number, const QString& letter, bool null)
{
    return QString::number(number) + (null ? QStringLiteral("|null") : QLatin1Char('|') + letter.trimmed().toUpper());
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
        const QString key = EntryEventKey(int(rs.Value(1).nzLong()), rs.Value(2).nzString(), rs.Value(2).isNull());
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
    return code.size() >= 6 && letters.contains(code.at(4).toUpper()) && letters.contains(code.at(5).toUpper());
}

// The division of a new event: an age division by the line's abbreviation, else by its code;
// without a code, the abbreviation as a plain division (registered as a division code), which
// comes back.
QString SetNewEntryEventDivision(const ResultEventLine& line)
{
    const QString abbr = line.division.trimmed();
    if (AgeCodeUsable(line.ageCode)) {
        int bracket = 0;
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
    if (abbr.isEmpty() || abbr == QLatin1String("0"))
        return QString();
    AddCode(4, abbr, GetLocalText(137, QStringLiteral("Division")));
    gCodesChanged = true;
    gRsMtEvent.SetValue(QStringLiteral("Division"), db::Variant(abbr));
    return abbr;
}

} // namespace

const MeetEntryEvent* FindMeetEntryEvent(qint32 meet, int number, const QString& letter)
{
    if (KeptEntryEvents().meet != meet)
        LoadKeptEntryEvents(meet);
    const QHash<QString, MeetEntryEvent>& events = KeptEntryEvents().byKey;
    auto it = events.constFind(EntryEventKey(number, letter, false));
    if (it == events.constEnd())
        it = events.constFind(EntryEventKey(number, QString(), true));
    return it == events.constEnd() ? nullptr : &it.value();
}

void ForgetMeetEntryEvents()
{
    KeptEntryEvents().meet = -1;
    KeptEntryEvents().byKey.clear();
}

qint32 GetMeetEntryEvent(ResultEventLine line)
{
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
    const QString division = SetNewEntryEventDivision(line);
    gRsMtEvent.SetValue(QStringLiteral("Session"), db::Variant(1));
    gRsMtEvent.SetValue(QStringLiteral("Event_YM"), db::Variant(line.unit));
    // Every event an import adds says which way its standard is met.
    gRsMtEvent.SetValue(QStringLiteral("BetterThan"), db::Variant(true));
    if (line.runners > 0)
        gRsMtEvent.SetValue(QStringLiteral("AthsInRelay"), db::Variant(line.runners));
    const qint32 key = qint32(gRsMtEvent.Value(QStringLiteral("MtEvent")).nzLong());
    gRsMtEvent.Update();
    KeptEntryEvents().byKey.insert(EntryEventKey(line.eventNo, line.suffix, false),
                        MeetEntryEvent{.key = key, .sex = line.sex, .event = line.event, .distance = line.distance,
                                       .loHi = line.loHi, .division = division, .runners = line.runners});
    return key;
}

void SaveEntry(const EntryToSave& e)
{
    const qint32 meet = CurrentImportMeet();
    db::Recordset& rs = EntryTable(QStringLiteral("Meet"));
    rs.Seek(QStringLiteral("="), {db::Variant(meet), db::Variant(e.mtEvent), db::Variant(gImpAthleteId), db::Variant(e.iR)});
    if (rs.NoMatch())
        rs.AddNew();
    else
        rs.Edit();
    rs.SetValue(QStringLiteral("Athlete"), db::Variant(gImpAthleteId));
    rs.SetValue(QStringLiteral("Meet"), db::Variant(meet));
    rs.SetValue(QStringLiteral("MtEvent"), db::Variant(e.mtEvent));
    rs.SetValue(QStringLiteral("Team"), db::Variant(gCurrentTeam));
    if (e.ownSeed) {
        rs.SetValue(QStringLiteral("Score"), db::Variant(e.seed));
        if (e.markText == QLatin1String("NT"))
            rs.SetValue(QStringLiteral("Misc"), db::Variant(QStringLiteral("N")));
    }
    rs.SetValue(QStringLiteral("Ex"), db::Variant(e.ex));
    rs.SetValue(QStringLiteral("I_R"), db::Variant(e.iR));
    rs.SetValue(QStringLiteral("Heat"), db::Variant(e.heat));
    rs.SetValue(QStringLiteral("Lane"), db::Variant(e.lane));
    rs.SetValue(QStringLiteral("English"), db::Variant(e.unit));
    rs.Update();
}

void ProcessCV3EventInfo()
{
    const ImpEvent& ev = gImpEvent;
    ResultEventLine line = EventLineOf(ev, QStringLiteral("I"));
    line.unit = ev.SeedUnit;
    const qint32 key = GetMeetEntryEvent(line);
    SaveEntry(EntryToSave{.markText = ev.SeedText,
                          .seed = ev.SeedScore,
                          .iR = QStringLiteral("I"),
                          .mtEvent = key,
                          .ex = ev.Ex,
                          .ownSeed = ev.SeedCustom == QLatin1String("C"),
                          .heat = ev.Heat,
                          .lane = ev.Lane,
                          .unit = ev.SeedUnit});
}

} // namespace ks
