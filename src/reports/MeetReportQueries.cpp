/*
 * Turns the options of the meet report form into one SQL text and opens it as a recordset.
 * GetMeetResultsSQL picks the relay or the individual form, collects conditions in two strings,
 * base and filter, and joins them before the order clause. The base already holds the WHERE, so
 * the condition pieces begin with " AND" and an unused option adds an empty text. GetMeetResults
 * runs the ranking service between building the SQL and opening it, so a filter on TRANK is
 * evaluated after the ranking.
 */
#include "reports/MeetReportQueries.h"

#include "base/NumberText.h"
#include "core/Ages.h"
#include "core/EventKinds.h"
#include "core/FilterSQL.h"
#include "core/LookupArrays.h"
#include "core/RankingService.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/ResultKinds.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Types.h"
#include "reports/EligibleEvents.h"

#include <QCoreApplication>

namespace ks {

bool gMeetResultsEveryColumn = false;

namespace {

// ResultJoinsSQL of WITH selecting of the joined tables only the columns the results loaders read
// of a row (ReadIndividualRow, ReadRelayRow): a row of every column costs its conversion column by
// column.
QString ResultJoinsOfLoaders(const QString& with)
{
    // The loaders find columns by name, so a column they newly read from a joined table must also
    // be added to the list below. A text without the "SELECT * " prefix is returned whole, because
    // the cut at the end relies on that prefix's length.
    const QString every = ResultJoinsSQL(with);
    const QString star = QStringLiteral("SELECT * ");
    if (gMeetResultsEveryColumn || !every.startsWith(star))
        return every;
    // The result's own columns all, the other tables' those the loaders read.
    QString columns = QStringLiteral(
        "RESULT.*, MTEVENT.SEX, MTEVENT.EVENT_YM, MTEVENT.MTEV, MTEVENT.MTEVX, MTEVENT.DIVISION, MTEVENT.BRACKET, "
        "MTEVENT.LO_HI, MTEVENT.AthsInRelay, TEAM.TEAM, TEAM.SHORT, TEAM.TCODE, TEAM.TNAME, TEAM.TTYPE, MEET.MNAME, "
        "MEET.START, MEET.[END], MEET.AGEUP, MEET.AGEGROUPS");
    if (with == QLatin1String("RELAY"))
        columns += QStringLiteral(", RELAY.SEX, RELAY.LO_HI, RELAY.LETTER");
    else
        columns += QStringLiteral(", ATHLETE.LAST, ATHLETE.FIRST, ATHLETE.INITIAL, ATHLETE.PREF, ATHLETE.BIRTH, "
                                  "ATHLETE.ID_NO, ATHLETE.SEX, ATHLETE.[GROUP], ATHLETE.SUBGR, ATHLETE.CLASS, "
                                  "ATHLETE.INACTIVE, ATHLETE.COMP_NO");
    return QStringLiteral("SELECT ") + columns + QLatin1Char(' ') + every.mid(star.size());
}

QString SqlNumber(double v)
{
    return NumberSql(v);
}

// The meets of the query: the chosen ones, the current one, or the one the meet list shows.
QString MeetCondition(const MeetReportOptions& o)
{
    if (o.hasMulti)
        return o.multiMeets.size() > 1 ? GetMultiFilter(o.multiMeets) : QString();
    if (o.meet != 0)
        return QStringLiteral(" AND RESULT.MEET=") + SqlNumber(o.meet);
    // The list has no "All Meets" row: the meet beside row p is gMeetIds entry p + 1.
    return SelectedMeetFilter(o.meetListRow, 1);
}

QString EventCondition(const MeetReportOptions& o)
{
    // Position 0 means no event is chosen. Relay positions count on from kEventOther, so position
    // 1 is event kEventOther + 1; an individual position above kEventOther stands for
    // kEventSuperWeight.
    const int p = o.eventPosition;
    if (p <= 0)
        return QString();
    if (o.relayMode)
        return QStringLiteral(" AND RESULT.EVENT=") + SqlNumber(p + kEventOther);
    return QStringLiteral(" AND Result.Event=") + SqlNumber(p > kEventOther ? kEventSuperWeight : p);
}

QString DistanceCondition(const MeetReportOptions& o)
{
    // A blank or zero box sets no limit. For the mile run a typed 1.5 is compared as 15; for other
    // events it stays 1.5.
    const double d = ValText(o.distance);
    if (d <= 0)
        return QString();
    // The Mile Run keeps its distance in tenths of a mile.
    const bool mile = !o.relayMode && o.eventPosition == kEventMileRun;
    return QStringLiteral(" and Result.Distance=") + SqlNumber(mile ? d * 10 : d);
}

QString DivisionCondition(const MeetReportOptions& o)
{
    // Row 0 sets no limit. Under "D" the division text is read as a bracket number, under "O" it
    // is compared as quoted text, and with other age group kinds the choice is ignored.
    if (o.divisionRow <= 0)
        return QString();
    if (o.meetAgeGroups == QLatin1String("D"))
        return QStringLiteral(" AND MTEVENT.BRACKET=") + SqlNumber(ValText(o.division));
    if (o.meetAgeGroups == QLatin1String("O"))
        return QStringLiteral(" AND MTEVENT.Division=") + db::QuoteText(o.division.trimmed());
    return QString();
}

// Applies to award labels only. With 3 places the plain labels take places 1 to 3; participant
// labels take everyone, or with notPlacedOnly those from 4th down and those without a place. With
// 0 places, a visible places box still asks for a place above 0 unless participant labels are
// wanted.
QString PlaceCondition(const MeetReportOptions& o)
{
    if (!o.forLabels || o.forImprove)
        return QString();
    const int n = o.places;
    if (n != 0 && o.participant) {
        // Joining '' to PLACE turns a Null into text that VAL reads as 0, so results without a
        // place match too.
        if (o.notPlacedOnly)
            return QStringLiteral(" AND (RESULT.PLACE>") + SqlNumber(n) + QStringLiteral(" OR VAL(RESULT.PLACE &'')=0)");
        return QString();
    }
    if (n != 0)
        return QStringLiteral(" AND RESULT.PLACE<=") + SqlNumber(n) + QStringLiteral(" AND RESULT.PLACE<>0");
    if (o.placesVisible && !o.participant)
        return QStringLiteral(" AND RESULT.PLACE>0");
    return QString();
}

// Repeats the ranking for the current team within the chosen group, subgroup and sex. List index 0
// passes an empty group, and a sex choice outside 0 to 2 leaves theSex at its default. For
// personal bests the meet's start becomes UntilDate.
void ReRank(const MeetReportOptions& o)
{
    RankingRequest r;
    r.theGroup = o.groups.group.listIndex > 0 ? o.groups.group.value.trimmed() : QString();
    r.theSubGr = o.groups.subGroup.listIndex > 0 ? o.groups.subGroup.value.trimmed() : QString();
    static const char* const sexes[] = {"M", "F", "X"};
    if (o.sex >= 0 && o.sex < 3)
        r.theSex = QString::fromLatin1(sexes[o.sex]);
    r.theTeam = gCurrentTeam;
    if (o.bestOnly)
        r.UntilDate = o.meetStart;
    if (o.since.isValid())
        r.SinceDate = o.since;
    r.theAthlete = 0;
    RunRankingService(r);
    QCoreApplication::processEvents();
}

} // namespace

QString EventNumberCondition(const MeetReportOptions& o)
{
    if (!o.forLabels)
        return QString();
    QString sql;
    // Halves round to the even number, so 2.5 becomes 2 and 3.5 becomes 4. Both ends are
    // inclusive, and an end of 0 or less stays open.
    const double from = RoundHalfEven(ValText(o.eventFrom));
    const double to = RoundHalfEven(ValText(o.eventTo));
    if (from > 0)
        sql += QStringLiteral(" AND VAL(MTEV & '') >=") + SqlNumber(from);
    if (to > 0)
        sql += QStringLiteral(" AND VAL(MTEV & '') <=") + SqlNumber(to);
    return sql;
}

QString GetIndividualMeetResultsSQL(const MeetReportOptions& o, bool& teamSelected)
{
    QString sql = ResultJoinsOfLoaders(QStringLiteral("ATHLETE")) + QStringLiteral(" WHERE Result.I_R='%1'").arg(kKindIndividual);
    teamSelected = o.team > 0;
    if (teamSelected)
        sql += TeamFilter(o.team);
    if (o.forLabels && !o.forImprove)
        sql += QStringLiteral(" AND RESULT.F_P='%1'").arg(kRoundFinal);
    return sql;
}

// Choices 0 and 1 want event and athlete of the same sex, so a man's result in a mixed event is
// left out. Choice 2 takes mixed events alone; choice 3 takes mixed events and those matching the
// athlete's sex, and in the entries modes adds no condition.
QString GetIndividualMeetFilter(const MeetReportOptions& o)
{
    QString sql = GroupComboFilter(o.groups);
    if (!o.includeInactive)
        sql += QStringLiteral(" and not Inactive");
    switch (o.sex) {
    case 0:
        sql += o.forEntry ? QStringLiteral(" and MtEvente.Sex='M'") : QStringLiteral(" and MtEvent.Sex='M' and Athlete.sex='M' ");
        break;
    case 1:
        sql += o.forEntry ? QStringLiteral(" and MtEvente.Sex='F'") : QStringLiteral(" and MtEvent.Sex='F' and Athlete.sex='F'");
        break;
    case 2: sql += o.forEntry ? QStringLiteral(" and MtEventE.Sex='X'") : QStringLiteral(" and MtEvent.Sex='X'"); break;
    case 3:
        if (!o.forEntry)
            sql += QStringLiteral(" and (MtEvent.Sex='X' or MtEvent.Sex=Athlete.sex)");
        break;
    default: break;
    }
    return sql;
}

MeetResultsQuery GetMeetResultsSQL(const MeetReportOptions& o)
{
    MeetResultsQuery q;
    QString base;
    QString filter;
    if (o.relayMode) {
        base = ResultJoinsOfLoaders(QStringLiteral("RELAY")) + QStringLiteral(" WHERE RESULT.I_R='%1'").arg(kKindRelay);
        filter = RelaySexFilter(o.sex == 0, o.sex == 1);
    } else {
        base = GetIndividualMeetResultsSQL(o, q.teamSelected);
        filter = GetIndividualMeetFilter(o);
    }
    filter += MeetCondition(o);
    filter += EventCondition(o);
    if (o.sessionRow > 0)
        base += SessionFilter(o.session);
    filter += DistanceCondition(o);
    // Keeps results whose MULTIRESULTID is 0 or Null, and also those of events above
    // kLastRelayEvent, whatever their MULTIRESULTID.
    filter += QStringLiteral(" AND (VAL(RESULT.MULTIRESULTID & '')=0 OR RESULT.EVENT>%1)").arg(kLastRelayEvent);
    filter += DivisionCondition(o);
    filter += EventNumberCondition(o);
    q.needReRank = o.useSince || o.bestOnly;
    if (o.bestOnly)
        filter += QStringLiteral(" AND TRANK=1");
    // For relays this is the one team condition; individual queries also carry TeamFilter from
    // GetIndividualMeetResultsSQL.
    if (o.team > 0)
        base += QStringLiteral(" AND RESULT.TEAM=") + SqlNumber(o.team);
    base += PlaceCondition(o);
    // Relay queries sort by event number because their column list has no athlete names to sort
    // by; individual ones do so only for labels with sort 0.
    const bool byEvent = o.relayMode || (o.forLabels && o.sort == 0);
    q.sql = base + filter + QStringLiteral(" Order by ") + (byEvent ? QStringLiteral("MTEV,MTEVX") : QStringLiteral("Last,First"))
            + QStringLiteral(",NT,Result.Event,Result.Distance,Score;");
    return q;
}

bool GetMeetResults(const MeetReportOptions& o, db::Recordset& rs, bool& teamSelected)
{
    QCoreApplication::processEvents();
    // The SQL is complete before ReRank, which lets pending window events run at its end; an
    // option changed by such an event no longer reaches this query.
    const MeetResultsQuery q = GetMeetResultsSQL(o);
    teamSelected = q.teamSelected;
    if (q.needReRank)
        ReRank(o);
    rs.Close();
    rs = gDb.OpenRecordset(q.sql, db::dbOpenDynaset);
    return !rs.Eof();
}

} // namespace ks
