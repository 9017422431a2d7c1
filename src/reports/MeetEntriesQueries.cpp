/*
 * Builds the SQL of the entries query from the form's options, opens it, and separately chooses
 * the report's template name and titles from the same options. The query is a base statement, a
 * filter and an order list joined in that order. The condition helpers here return an empty text
 * when their option is unset and otherwise start with AND, so they can be appended without a test
 * but need a base that already has a WHERE clause.
 */
#include "reports/MeetEntriesQueries.h"

#include "base/LocalText.h"
#include "base/NumberText.h"
#include "core/EventKinds.h"
#include "core/FilterSQL.h"
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Types.h"
#include "platform/ui/Host.h"
#include "reports/MeetReportQueries.h"
#include "reportkit/ReportSettings.h"

#include <QCoreApplication>

namespace ks {

namespace {

QString EntryNum(double v)
{
    return NumberSql(v);
}

// Under grouping D the division is compared as a number with BRACKET, under O as quoted text with
// DIVISION. Under any other grouping a chosen row adds no condition.
QString EntryDivisionCondition(const MeetReportOptions& o)
{
    if (o.divisionRow <= 0)
        return QString();
    if (o.meetAgeGroups == QLatin1String("D"))
        return QStringLiteral(" AND MTEVENTe.BRACKET=") + EntryNum(ValText(o.division));
    if (o.meetAgeGroups == QLatin1String("O"))
        return QStringLiteral(" AND MTEVENTE.DIVISION=") + db::QuoteText(o.division.trimmed());
    return QString();
}

// Individual positions equal the event number up to kEventOther, and any position beyond it means
// kEventSuperWeight. Relay positions count on from kEventOther, so position 1 is kEventOther + 1.
QString EntryEventCondition(const MeetReportOptions& o, bool relay)
{
    const int p = o.eventPosition;
    if (p <= 0)
        return QString();
    if (relay)
        return QStringLiteral(" AND MTEVENTE.EVENT=") + EntryNum(p + kEventOther);
    return QStringLiteral(" AND Event=") + EntryNum(p > kEventOther ? kEventSuperWeight : p);
}

QString EntryDistanceCondition(const MeetReportOptions& o, bool relay)
{
    const double d = ValText(o.distance);
    if (d <= 0)
        return QString();
    // The Mile Run keeps its distance in tenths of a mile.
    const bool mile = !relay && o.eventPosition == kEventMileRun;
    // One mile typed for the Mile Run is searched as 10; other events use the number as typed.
    return QStringLiteral(" AND MTEVENTE.DISTANCE=") + EntryNum(mile ? d * 10 : d);
}

} // namespace

// Sorts 0 and 1, like 2 and 3, share an order because they differ only in the page break that
// GetEntryTitles sets.
QString EntryOrderList(const MeetReportOptions& o, bool byAgeTag)
{
    switch (o.sort) {
    case 0:
    case 1: return QStringLiteral("MTEV,MTEVX,LAST,FIRST");
    case 2:
    case 3: return QStringLiteral("ATHLETE.SEX,LAST,FIRST,MTEV,MTEVX");
    case 4:
        if (o.forLabels && o.forEntry)
            return QStringLiteral("COMP_NO,LAST,FIRST");
        if (byAgeTag)
            return QStringLiteral("ATHLETE.SEX,LAST,FIRST");
        return QStringLiteral("ATHLETE.SEX,BIRTH,LAST,FIRST,MTEV,MTEVX");
    default:
        // Division meets order by BRACKET where the others order by the event's age range.
        if (o.meetAgeGroups == QLatin1String("D"))
            return QStringLiteral("EVENT,DISTANCE,BRACKET,ATHLETE.SEX");
        return QStringLiteral("EVENT,DISTANCE,MTEVENTE.LO_HI,ATHLETE.SEX");
    }
}

QString GetMeetEntriesSQL(const MeetReportOptions& o, const MeetEntriesChoice& c, qint32 meet)
{
    QString base;
    QString filter;
    if (c.relay) {
        base = RelayEntriesSQL();
        filter = RelaySexFilter(o.sex == 0, o.sex == 1);
    } else {
        base = IndividualEntriesSQL(c.withRelayRunners);
        filter = GetIndividualMeetFilter(o);
    }
    filter += EntryDivisionCondition(o);
    if (o.sessionRow > 0)
        base += SessionFilter(o.session);
    // The meet is fixed on the entry and on the event, and for relays on the relay too, so rows of
    // another meet cannot join in.
    filter += QStringLiteral(" AND ENTRY.MEET=") + EntryNum(meet) + QStringLiteral(" AND MTEVENTE.MEET=") + EntryNum(meet);
    if (c.relay)
        filter += QStringLiteral(" AND RELAY.MEET=") + EntryNum(meet);
    filter += EntryEventCondition(o, c.relay);
    filter += EntryDistanceCondition(o, c.relay);
    if (o.team > 0)
        base += QStringLiteral(" AND ENTRY.TEAM=") + EntryNum(o.team);
    filter += EventNumberCondition(o);
    return base + filter + QStringLiteral(" Order by ")
           + (c.relay ? QStringLiteral("MTEV,MTEVX,Letter") : EntryOrderList(o, c.byAgeTag));
}

bool GetMeetEntries(const MeetReportOptions& o, const MeetEntriesChoice& c, db::Recordset& rs)
{
    QCoreApplication::processEvents();
    qint32 meet = o.meet;
    // With no meet in the options, SelectedMeetFilter runs first and the meet is then taken from
    // gCurrentMeet; the call's own result is not used.
    if (meet == 0) {
        SelectedMeetFilter(o.meetListRow, 1);
        meet = gCurrentMeet;
    }
    if (meet == 0) {
        ui::MsgBox(GetLocalText(2609, "No meet found."));
        return false;
    }
    rs.Close();
    rs = gDb.OpenRecordset(GetMeetEntriesSQL(o, c, meet), db::dbOpenDynaset);
    // An empty result gives false without a message, and the recordset stays open.
    return !rs.Eof();
}

EntryTitles GetEntryTitles(const MeetReportOptions& o, bool individual, bool both, bool proof, bool lineUp)
{
    EntryTitles t;
    // Labels leave early: file and title stay empty, and the grouping comes from the report
    // settings.
    if (o.forLabels) {
        t.caption = GetLocalText(789, "Tag Labels");
        t.grouping = gRptSettings.Sortby;
        return t;
    }
    // Sort 1 takes the line-up template even with the box unticked; sort 0 needs the box.
    const bool lineUpNamed = (lineUp && o.sort == 0) || o.sort == 1;
    if (individual) {
        t.file = QStringLiteral("DUVEntries");
        switch (o.sort) {
        // clang-format off
        case 0: t.file += QStringLiteral("Event"); t.grouping = 2; break;
        case 1: t.file += QStringLiteral("Event"); t.grouping = 2; t.onePerPage = true; break;
        case 2: t.grouping = both ? 6 : 0; break;
        case 3: t.grouping = 3; t.onePerPage = true; break;
        case 4: t.grouping = 1; t.subTitle = GetLocalText(2603, " (by Age)"); break;
        // clang-format on
        default:
            t.file += QStringLiteral("EventDistance");
            t.grouping = 4;
            t.subTitle = GetLocalText(2604, " (by Event and Distance)");
            break;
        }
        // Proof takes precedence over line-up. Sort 0 with proof gives DUVEntriesEventProof.rpt
        // with grouping 2; sort 2 has its grouping replaced by 7.
        if (proof) {
            t.file += QStringLiteral("Proof");
            if (o.sort == 2)
                t.grouping = 7;
        } else if (lineUpNamed) {
            t.file += QStringLiteral("LineUp");
        }
        t.title = GetLocalText(2605, "Individual Meet Entries Report ") + t.subTitle;
    } else {
        t.file = QStringLiteral("TFREntries");
        t.grouping = 5;
        if (proof)
            t.file += QStringLiteral("Proof");
        else if (lineUpNamed)
            t.file += QStringLiteral("LineUp");
        t.subTitle = GetLocalText(2607, "(by Event Number)");
        t.title = GetLocalText(2606, "Relay Entries ");
    }
    if (o.sessionRow > 0)
        t.title += GetLocalText(2567, " - Session: ") + o.session;
    // Comes last because the name is built up by appending parts.
    t.file += QStringLiteral(".rpt");
    t.caption = GetLocalText(2608, "Entry Report");
    return t;
}

} // namespace ks
