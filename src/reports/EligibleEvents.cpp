/*
 * Turns an event query into a flat list of slots, so that a grid can go from an event's label to
 * its column and from there to the code, distance and standard kept beside it. The list builders
 * and the label search must agree on stride and label text, because the search compares exact
 * strings at every third or fifth slot. Cell texts come from the host's own mark function when it
 * has one, else from the best-mark look-up, fed with an event key that can be read once and reused
 * for many athletes. The remaining helpers build filter text, begin a report row and count ages.
 */
#include "reports/EligibleEvents.h"

#include "base/NumberText.h"
#include "core/Ages.h"
#include "core/BestMarks.h"
#include "core/EventKinds.h"
#include "core/FilterSQL.h"
#include "core/MarkFormatting.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/Types.h"
#include "reportkit/ReportRowWriter.h"
#include "reportkit/ReportText.h"

#include <QStringList>

namespace ks {

namespace {

// Fills a fresh list of SIZE slots from the first EVENTS rows of SQL, STRIDE slots an event,
// the standard at STANDARD(slot).
bool FillEventList(EligibleEventList& list, const QString& sql, const db::Params& params, size_t size, int stride, int events,
                   const std::function<int(int)>& standardSlot)
{
    db::Recordset rs = gDb.OpenRecordset(sql, db::dbOpenSnapshot, 0, params);
    if (rs.Eof()) {
        rs.Close();
        return false;
    }
    // The new list replaces LIST only after the last row is read, so the early return above leaves
    // the caller's events untouched. Slots past the last event stay Null, which FindLabel skips.
    EligibleEventList fresh(size, db::Variant::null());
    // Rows past EVENTS are ignored. With stride 3 the fifth row starts at slot 12: label in 12,
    // code in 13, distance in 14, and the standard in 48 + 12 / 3 = 52.
    for (int slot = 0; !rs.Eof() && slot < events * stride; slot += stride, rs.MoveNext()) {
        fresh[size_t(slot)] = db::Variant(EligibleEventLabel(rs));
        fresh[size_t(standardSlot(slot))] = db::Variant(EligibleStandardText(rs));
        fresh[size_t(slot + 1)] = db::Variant(EligibleNumber(rs, "Event"));
        fresh[size_t(slot + 2)] = db::Variant(EligibleNumber(rs, "Distance"));
    }
    rs.Close();
    list = std::move(fresh);
    return true;
}

int FindLabel(const EligibleEventList& list, const QString& label, int stride, int last)
{
    for (int s = 0; s <= last && size_t(s) < list.size(); s += stride) {
        // The Null test matters because nzString turns Null into an empty text, so an unused slot
        // would otherwise match an empty label.
        const db::Variant& v = list[size_t(s)];
        if (!v.isNull() && v.nzString() == label)
            return s;
    }
    return -1;
}

} // namespace

QString EligibleText(const db::Recordset& rs, const char* name)
{
    return rs.Value(QString::fromLatin1(name)).nzString();
}

qint32 EligibleNumber(const db::Recordset& rs, const char* name)
{
    // A Null field reads as empty text and so as 0, which callers here take as "no distance" or
    // "no standard".
    return qint32(ValText(EligibleText(rs, name)));
}

void AddDistanceEventFilter(QString& sql, db::Params& params, const MeetReportOptions& options)
{
    // Each placeholder is appended together with its parameter. Parameters bind by position, so
    // SQL must already hold the placeholders of everything in PARAMS, in the same order.
    const double distance = ValText(options.distance);
    if (distance > 0) {
        sql += QStringLiteral(" AND DISTANCE=?");
        params.add(qint32(distance));
    }
    if (options.eventPosition > 0) {
        sql += QStringLiteral(" AND EVENT=?");
        params.add(options.eventPosition == 19 ? kEventSuperWeight : options.eventPosition);
    }
}

void BeginEligibleRow(ReportRowWriter& row, const db::Recordset& ath, int age, bool registrationId)
{
    // The row is only begun here; the caller adds its own columns and stores it. LAST and FIRST
    // keep the field text as read, while NAME is built from trimmed parts.
    row.addNew();
    row.set(QStringLiteral("Age"), db::Variant(age));
    const QString last = EligibleText(ath, "Last");
    const QString first = EligibleText(ath, "First");
    row.text(QStringLiteral("LAST"), last);
    row.text(QStringLiteral("FIRST"), first);
    row.text(QStringLiteral("NAME"), FormatAthleteName(last.trimmed(), first.trimmed(), EligibleText(ath, "Initial").trimmed(),
                                                       EligibleText(ath, "Pref").trimmed()));
    row.text(QStringLiteral("SEX"), EligibleText(ath, "Sex"));
    row.set(QStringLiteral("INACTIVE"), db::Variant(ath.Value(QStringLiteral("Inactive")).nzBool()));
    if (registrationId)
        row.text(QStringLiteral("ID_NO"), ReportCase(EligibleText(ath, "id_no")));
    row.text(QStringLiteral("CLASS"), EligibleText(ath, "Class"));
}

QString EligibilityHost::markOf(qint32 athlete, const db::Recordset& events) const
{
    if (eventTime)
        return eventTime(athlete, events);
    return EligibleTime(athlete, events, since, bestMeetType);
}

QString EligibilityHost::markOf(qint32 athlete, const db::Recordset& events, const EligibleEventKey& event) const
{
    // The host's function gets the recordset and not the key, so EVENTS must still stand on the
    // row EVENT was read from.
    if (eventTime)
        return eventTime(athlete, events);
    return EligibleTime(athlete, event, since, bestMeetType);
}

QString EligibleEventLabel(const QString& mtev, const QString& mtevx, const QString& division)
{
    // Reading MTEV as a number and writing it back drops padding, so the same event gives the same
    // label whichever query supplied it.
    QString number = QString::number(qint64(ValText(mtev))) + mtevx;
    return RightAlign3(number) + division.trimmed();
}

QString EligibleEventLabel(const db::Recordset& event)
{
    return EligibleEventLabel(EligibleText(event, "MTEV"), EligibleText(event, "MTEVX"), EligibleText(event, "Division"));
}

QString EligibleStandardText(const db::Recordset& event)
{
    const qint32 standard = EligibleNumber(event, "Standard");
    if (standard == 0)
        return QString();
    const int code = int(EligibleNumber(event, "Event"));
    // A distance decides first that the standard is a time; points and the English or metric unit
    // are looked at only for events without one.
    if (EligibleNumber(event, "Distance") != 0)
        return FormatTime(standard, false);
    if (IsMarkedInPoints(code))
        return MarkToText(standard);
    if (EligibleText(event, "Event_YM") == QLatin1String("E"))
        return FormatEnglish(standard, false);
    return FormatMetric(standard);
}

bool GetEligibleEventArray(EligibleEventList& list, const QString& sql, const db::Params& params)
{
    return FillEventList(list, sql, params, 65, 3, 16, [](int slot) { return 48 + slot / 3; });
}

bool GetEntryEventArray(EligibleEventList& list, const QString& sql, const db::Params& params)
{
    // The 23rd event starts at slot 110 and its standard lands in 113, inside the 116 slots.
    return FillEventList(list, sql, params, 116, 5, 23, [](int slot) { return slot + 3; });
}

int GetEligibleOffset(const EligibleEventList& list, const QString& label)
{
    return FindLabel(list, label, 3, 45);
}

int GetEligibleOffsetSS(const EligibleEventList& list, const QString& label, bool wide)
{
    // The wide search ends at slot 105, the 22nd event, so the 23rd event GetEntryEventArray may
    // load is never returned as a column.
    return FindLabel(list, label, 5, wide ? 105 : 45);
}

int AgeAtMeet(const QDate& reference, const QDate& birth)
{
    int years = reference.year() - birth.year();
    const int months = reference.month() - birth.month();
    // Born 11 March 2010, an athlete is 13 on 10 March 2024 and 14 a day later. A 29 February
    // birthday counts from 1 March in a common year.
    if (months < 0 || (months == 0 && reference.day() < birth.day()))
        --years;
    return years < 1 ? 1 : years;
}

QString GetMultiFilter(const std::vector<qint32>& meets)
{
    QStringList terms;
    // Entry 0 is not a chosen meet and is skipped. The brackets keep the OR terms from escaping
    // the AND in front of them.
    for (size_t i = 1; i < meets.size(); ++i)
        terms << QStringLiteral("RESULT.MEET=") + QString::number(meets[i]);
    return QStringLiteral(" AND (") + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

EligibleEventKey ReadEligibleEventKey(const db::Recordset& events)
{
    EligibleEventKey k;
    k.standard.Standard = EligibleNumber(events, "Standard");
    k.standard.BetterThan = events.Value(QStringLiteral("BetterThan")).nzBool();
    k.code = int(EligibleNumber(events, "Event"));
    k.distance = EligibleNumber(events, "Distance");
    k.unit = EligibleText(events, "Event_YM");
    k.note = EligibleText(events, "Ev_Spec");
    return k;
}

QString EligibleTime(qint32 athlete, const EligibleEventKey& event, const StoredBestMarks& marks)
{
    return WithMarkText(marks.fastest(athlete, event.distance, event.code, event.unit, event.note), event.standard,
                        event.distance, event.code)
        .MarkText;
}

QString EligibleTime(qint32 athlete, const EligibleEventKey& event, const QDate& since, const QString& meetType)
{
    // An unset date and gNoDate both mean that marks of any day count.
    const bool useDates = since.isValid() && since != gNoDate;
    return BestMarkText(event.standard, athlete, event.distance, event.code, event.unit, event.note, useDates, since, meetType)
        .MarkText;
}

QString EligibleTime(qint32 athlete, const db::Recordset& events, const QDate& since, const QString& meetType)
{
    return EligibleTime(athlete, ReadEligibleEventKey(events), since, meetType);
}

QString CompactMark(const QString& text)
{
    // The star is split off first because the padding sits behind it: "*     58.21" becomes
    // "*58.21".
    if (text.startsWith(QLatin1Char('*')))
        return QLatin1Char('*') + text.mid(1).trimmed();
    return text.trimmed();
}

QString EligibleDistanceText(qint32 distance, int event)
{
    if (distance == 0)
        return QString();
    // Mile Run distances are held in tenths of a mile: 31 shows as "3.1" and 10 as "1".
    if (event == kEventMileRun)
        return QString::number(distance / 10.0);
    return QString::number(distance);
}

} // namespace ks
