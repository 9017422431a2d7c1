/*
 * Chooses the seed text of one entry by trying sources in a fixed order: the no-mark flag, then
 * the score typed with the entry, then a search of the results. The first source that applies
 * returns at once, so a typed score hides any better result. Along the way it fills the caller's
 * record, whose sort value must fit the text returned. Fields are read through a helper that
 * accepts several column names, since the entries queries name the same column differently.
 */
#include "reports/EntrySeedMarks.h"

#include "core/Ages.h"
#include "core/BestMarks.h"
#include "core/EventKinds.h"
#include "data/GetOptions.h"
#include "data/ResultKinds.h"
#include "platform/db/Recordset.h"

namespace ks {

namespace {

// A column by its name in the entries query; a query that names it otherwise (a column whose
// name is unique in the query carries no table, one that is not gets its table) by the names after
// it. A column by none of the names is the engine's error.
db::Variant Column(const db::Recordset& rs, std::initializer_list<const char*> names)
{
    // Names form the outer loop, so an earlier name wins over a later one wherever the columns
    // stand in the query.
    for (const char* name : names)
        for (int i = 0; i < rs.FieldCount(); ++i)
            if (rs.Fields(i).Name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return rs.Value(i);
    return rs.Value(QLatin1String(*names.begin()));
}

QString ColumnText(const db::Recordset& rs, std::initializer_list<const char*> names)
{
    return Column(rs, names).nzString();
}

qint32 ColumnNumber(const db::Recordset& rs, std::initializer_list<const char*> names)
{
    return qint32(Column(rs, names).nzLong());
}

} // namespace

SeedMarkRecord GetBestMark(const BestMarkRequest& r)
{
    // Relays are sought by team, Lo_Hi and sex, single athletes by their key and the event's note;
    // the request fields of the other kind are ignored. The record below is filled by position, so
    // its values must follow the order of its fields.
    const BestMark m =
        r.relay
            ? GetFastestRelay(r.standard, r.key, r.distance, r.event, r.course, r.loHi, r.sex, r.useSince, r.since, r.meetType)
            : BestMarkText(r.standard, r.key, r.distance, r.event, r.course, r.evSpec, r.useSince, r.since, r.meetType);
    return SeedMarkRecord{m.Score, m.Mark_YD, m.Timing, m.MarkText, m.Sort_ID, m.Meet};
}

QString GetEntrySeedMark(const db::Recordset& entries, SeedMarkRecord& record, const QString& meetType)
{
    if (ColumnText(entries, {"Misc"}) == QLatin1String("N")) {
        const int event = ColumnText(entries, {"MtEventE.I_R", "I_R"}) == kKindRelay
                              ? ColumnNumber(entries, {"Relay.Event"})
                              : ColumnNumber(entries, {"Event", "MtEventE.Event"});
        // Only the sort value is written here; the record's other fields keep what the caller had
        // in them.
        record.SortValue = 0;
        return NoMarkCode(event);
    }

    // Best marks count from the meet's since date on, when it has one.
    QDate since = FieldDate(Column(entries, {"Since", "Meet.Since"}));
    const bool useSince = since.isValid() && since != gNoDate;
    if (!since.isValid())
        since = gNoDate;
    StandardPair standard;
    standard.Standard = ColumnNumber(entries, {"Standard", "MtEventE.Standard"});
    standard.BetterThan = Column(entries, {"BetterThan", "MtEventE.BetterThan"}).nzBool();

    const bool relay = ColumnText(entries, {"Entry.I_R", "I_R"}) == kKindRelay;
    const int event = relay ? ColumnNumber(entries, {"Relay.Event"}) : ColumnNumber(entries, {"Event", "MtEventE.Event"});
    const qint32 distance =
        relay ? ColumnNumber(entries, {"Relay.Distance"}) : ColumnNumber(entries, {"Distance", "MtEventE.Distance"});

    // Zero means that no mark was typed, and the entry goes on to the best-mark search.
    const qint32 score = ColumnNumber(entries, {"Score", "Entry.Score"});
    if (score != 0) {
        QString mark;
        // Points are tested before distance, so a points event is never shown as a time even when
        // its row has a distance.
        if (IsMarkedInPoints(event))
            mark = MarkToText(score);
        else if (distance != 0)
            mark = FormatTime(score, false);
        else if (ColumnText(entries, {"English"}) == QLatin1String("E"))
            mark = FormatEnglish(score, false);
        else
            mark = FormatMetric(score);
        record.SortValue = score;
        return ColumnText(entries, {"Ex", "Entry.Ex"}) + mark;
    }

    BestMarkRequest request;
    request.relay = relay;
    request.standard = standard;
    request.distance = distance;
    request.event = event;
    request.course = ColumnText(entries, {"Event_YM"});
    request.useSince = useSince;
    request.since = since;
    request.meetType = meetType;
    if (relay) {
        // Only a team's "A" relay may take the team's best mark; a "B" relay gets "NT" with score,
        // sort value and meet cleared, so nothing lingers from the entry before.
        if (ColumnText(entries, {"Letter"}) != QLatin1String("A")) {
            record.MarkScore = 0;
            record.SortValue = 0;
            record.MarkMeet = 0;
            return QStringLiteral("NT");
        }
        request.key = ColumnNumber(entries, {"Entry.Team", "Team"});
        request.loHi = ColumnNumber(entries, {"MtEvente.Lo_Hi", "Lo_Hi"});
        request.sex = ColumnText(entries, {"MtEvente.Sex", "Sex"});
        // This replaces the whole record, so the sort value has to be set after it. A score below
        // 1 means that no relay mark was found.
        record = GetBestMark(request);
        if (record.MarkScore < 1) {
            record.MarkMeet = 0;
            return QStringLiteral("NT");
        }
        record.SortValue = record.MarkScore;
        return FormatTime(record.MarkScore, true);
    }
    request.key = ColumnNumber(entries, {"Entry.Athlete", "Athlete"});
    request.evSpec = ColumnText(entries, {"Ev_Spec", "MtEventE.Ev_Spec"});
    // For an athlete the record is passed on as found, including its sort value, and its text
    // already covers the case without a mark.
    record = GetBestMark(request);
    return record.MarkText;
}

} // namespace ks
