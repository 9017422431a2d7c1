/*
 * Turns the filter settings of a results browser into one SQL text, and decides whether results
 * must be ranked afresh before that text is read. The small functions give a clause, or an empty
 * string where a setting asks for nothing, so the builder can append their answers
 * unconditionally. The builder collects a result part and an athlete part, adds the order, and
 * fills a ranking request when the stored ranks do not fit the chosen filters. That request has to
 * be run before the SQL is opened, because the text then reads TRANK. The current meet and team
 * come from globals, and building can change the current meet.
 */
#include "results/TeamResultsQuery.h"

#include "base/NumberText.h"
#include "core/Ages.h"
#include "core/EventKinds.h"
#include "core/LookupArrays.h"
#include "core/frmReRank.h"
#include "data/CurrentSelection.h"
#include "data/GetOptions.h"
#include "data/ResultKinds.h"
#include "platform/db/Types.h"
#include "platform/db/sql/Translator.h"
#include "platform/ui/Host.h"

#include <algorithm>

namespace ks {

namespace {

// A typed number to the nearest whole number, kept to LOW..HIGH.
int ClampedWhole(const QString& text, int low, int high)
{
    // Limited while still a double: converting a value beyond int's range to int is undefined in
    // C++, so a huge typed number must be cut down before the cast.
    const double v = RoundHalfEven(ValText(text.trimmed()));
    return int(std::clamp(v, double(low), double(high)));
}

} // namespace

QString RelayLegFilter()
{
    return QStringLiteral(" AND (RESULT.I_R='%1' OR RESULT.I_R='%2') ").arg(kKindIndividual, kKindRelayLeg);
}

QString ResultSexFilter(int sexOption, bool relays)
{
    // Option 2 adds no clause; 0 gives M and every other value falls to F.
    if (sexOption == 2)
        return QString();
    const QString letter = sexOption == 0 ? QStringLiteral("M") : QStringLiteral("F");
    return (relays ? QStringLiteral(" and Relay.Sex='") : QStringLiteral(" and Athlete.Sex='")) + letter + QLatin1Char('\'');
}

int EventOffsetOf(int trackField)
{
    return trackField == tfField ? kEventMarathon : trackField == tfMulti ? kLastRelayEvent : 0;
}

int EventCodeOfRow(int row, int trackField)
{
    if (row <= 0)
        return 0;
    // Super Weight does not follow the row arithmetic, so its row is caught first. With Field, row
    // 3 gives 3 + 8 = 11, while row 11 gives 31 instead of 19.
    if ((trackField == tfAll && row == 19) || (trackField == tfField && row == 11))
        return kEventSuperWeight;
    return row + EventOffsetOf(trackField);
}

QString EventKindFilter(int trackField, bool showSub)
{
    switch (trackField) {
    case tfTrack: return QStringLiteral(" AND RESULT.EVENT<%1").arg(kEventHighJump);
    case tfField:
        return QStringLiteral(" AND (Result.Event>%1 and Result.Event<%2 or Result.Event=%3)")
            .arg(kEventMarathon)
            .arg(kEventWeightThrow)
            .arg(kEventSuperWeight);
    case tfMulti:
        // Code 31 lies above the last relay code, 22, so the "greater than" test alone would let
        // Super Weight in among the combined events. Both endings close the bracket opened here;
        // it keeps the OR from escaping the other AND clauses.
        return QStringLiteral(" AND RESULT.EVENT<>%1 AND (Result.Event>%2").arg(kEventSuperWeight).arg(kLastRelayEvent)
               + (showSub ? QStringLiteral(" OR VAL(MultiResultID & '')>0)") : QStringLiteral(")"));
    default: return QString();
    }
}

QString EventFilter(int code, bool multiWithSub)
{
    if (code <= 0)
        return QString();
    if (multiWithSub)
        return QStringLiteral(" AND (Result.Event=") + QString::number(code) + QStringLiteral(" or VAL(MultiResultID & '')>0)");
    return QStringLiteral(" AND Result.Event=") + QString::number(code);
}

QString DistanceFilter(const QString& distanceText)
{
    // Rounding comes before the test, so a typed 0.4 becomes 0 and sets no filter. The upper cap
    // is the largest signed 32-bit number.
    const double d = RoundHalfEven(ValText(distanceText.trimmed()));
    if (!(d > 0))
        return QString();
    return QStringLiteral(" and Result.Distance=") + NumberSql(std::min(d, 2147483647.0));
}

SinceDateClause SinceDateFilter(bool useSince, const QDate& since, const QDate& today)
{
    SinceDateClause c;
    if (!useSince || !since.isValid())
        return c;
    c.changesRanking = true;
    // With today the 10th, a since date of the 8th is 2 days back and limits the meets; the 9th
    // gives 1 and a future date a negative count, so neither adds a clause. All of them still set
    // changesRanking.
    if (since.daysTo(today) > 1) {
        c.sql = QStringLiteral(" AND MEET.START>=?");
        c.params.add(db::Variant(since));
    }
    return c;
}

QString MeetTypeFilter(const QString& meetType)
{
    if (meetType.trimmed().isEmpty())
        return QString();
    return QStringLiteral(" AND MEET.MTYPE=") + db::sql::QuoteText(meetType.trimmed());
}

QString SubEventFilter(bool showSub)
{
    // Joining '' turns a Null MultiResultID into empty text, which VAL reads as 0, so such a
    // result counts as standing alone. The OR keeps the combined events themselves whatever their
    // MultiResultID.
    return showSub ? QString() : QStringLiteral(" AND (VAL(MultiResultID & '')=0 or RESULT.EVENT>%1)").arg(kLastRelayEvent);
}

QString InOutFilter(const QString& inOut)
{
    return QStringLiteral(" AND MEET.OUT_DOOR=") + db::sql::QuoteText(inOut);
}

int FastestN(const QString& text)
{
    const int n = ClampedWhole(text, 0, 9999);
    // N = 0 would ask for ranks up to 0, so it is raised to 1; a typed 12000 has already been cut
    // to 9999.
    return n == 0 ? 1 : n;
}

QString TopNFilter(int n, bool ranked)
{
    // A TRank of 0 would pass the "<=N" test by itself, hence the extra lower bound for the ranked
    // case.
    return (ranked ? QStringLiteral(" AND TRank > 0 and TRank <=") : QStringLiteral(" AND Rank <=")) + QString::number(n);
}

int RelayAgeCode(const QString& low, const QString& high)
{
    // Ages 30 and 39 give 30 * 100 + 39 = 3039. Two empty boxes give 0, which the builder takes as
    // no age filter.
    return ClampedWhole(low, 0, 99) * 100 + ClampedWhole(high, 0, 99);
}

TeamResultsQuery BuildTeamResultsQuery(const TeamResultsFilters& f, const QDate& today)
{
    TeamResultsQuery q;
    QString s; // the result part
    QString w; // the athlete part

    if (f.relays) {
        s = RelayResultsSQL(f.teamRow);
        const int code = RelayAgeCode(f.ageLow, f.ageHigh);
        if (code != 0)
            w = QStringLiteral(" AND MTEVENT.LO_HI=") + QString::number(code);
    } else {
        s = IndividualResultsSQL() + RelayLegFilter();
        // The team's athletes first: the plan starts from their results, not from every result.
        if (gCurrentTeam != 0)
            s += QStringLiteral(" AND RESULT.ATHLETE IN (SELECT TEAMATH.ATHLETE FROM ATHLETE AS TEAMATH WHERE TEAMATH.TEAM=%1)")
                     .arg(gCurrentTeam);
        w = GroupFilterSQL(f.groups, f.includeInactive);
        if (ValText(f.ageLow.trimmed()) > 0 || ValText(f.ageHigh.trimmed()) > 0)
            w += BirthDateFilter(f.ageLow, f.ageHigh, gCurrentMeet > 0 ? MeetAgeUpDate() : today);
    }
    w += ResultSexFilter(f.sexOption, f.relays);

    if (f.divisionRow > 0) {
        if (f.useAgeDivisions)
            s += QStringLiteral(" AND MTEVENT.BRACKET=") + QString::number(f.divisionBracket);
        else
            s += QStringLiteral(" and MtEvent.Division=") + db::sql::QuoteText(f.divisionCode);
    }

    // Must stay ahead of the later tests of gCurrentMeet: SelectedMeetFilter can make the chosen
    // meet current, and the indoor/outdoor clause and the ranking request then follow the new
    // value.
    if (gCurrentMeet == 0)
        w += SelectedMeetFilter(f.meetRow, 0);
    else
        w += QStringLiteral(" AND RESULT.MEET=") + QString::number(gCurrentMeet);

    const bool inOutApplies = gCurrentMeet == 0 && f.inOutOption != 2;
    if (inOutApplies)
        w += InOutFilter(f.inOut);
    w += MeetKindFilter(f.meetKindRow);

    int eventCode = 0;
    if (f.eventRow == 0) {
        s += EventKindFilter(f.trackField, f.showSub);
    } else if (f.relays) {
        eventCode = f.eventRow + kEventOther;
        w += EventFilter(eventCode, false);
    } else {
        eventCode = EventCodeOfRow(f.eventRow, f.trackField);
        w += EventFilter(eventCode, f.multiWithSub());
    }
    s += DistanceFilter(f.distance);

    const SinceDateClause since = SinceDateFilter(f.useSince, f.since, today);
    s += since.sql;
    // The since date is the one bound parameter here. Another clause with a "?" would need its
    // value added in the order in which the marks stand in the final text, s before w.
    q.params = since.params;
    const bool meetTypeChosen = f.meetTypeRow > 0;
    if (meetTypeChosen)
        s += MeetTypeFilter(f.meetType);
    // Stored ranks do not take account of these three filters, so a Best list under any of them
    // needs a new ranking run.
    const bool changesRanking = since.changesRanking || meetTypeChosen || inOutApplies;

    s += SubEventFilter(f.showSub);

    const bool multi = f.multiWithSub();
    if (f.best || multi) {
        const int n = FastestN(f.fastest);
        // A plain Best list with none of those filters uses the stored Rank and runs nothing.
        // Combined events with components are ranked each time, even with Best off.
        if (changesRanking || multi) {
            q.runsRanking = true;
            RankingRequest& r = q.ranking;
            r.theGroup = f.groups.group.listIndex > 0 ? f.groups.group.value.trimmed() : QString();
            r.theSubGr = f.groups.subGroup.listIndex > 0 ? f.groups.subGroup.value.trimmed() : QString();
            if (f.sexOption != 2)
                r.theSex = f.sexOption == 0 ? QStringLiteral("M") : QStringLiteral("F");
            r.theTeam = gCurrentTeam;
            r.SinceDate = f.since.isValid() ? f.since : gNoDate;
            r.UntilDate = gNoDate;
            r.InOut = gCurrentMeet == 0 ? f.inOut : QString();
            r.theAthlete = 0;
            r.MeetType = meetTypeChosen ? f.meetType.trimmed() : QString();
            r.forRelay = f.relays && !multi;
            // TopN 0 stands for Best being off, and OneEvent stays 0 when no event row is chosen.
            if (multi) {
                r.forMultiFirstPass = true;
                r.forMultiEvents = true;
                r.theMeet = gCurrentMeet;
                r.TopN = f.best ? n : 0;
                r.SortByScore = f.sortByEvent;
                r.OneEvent = eventCode;
            }
            // The relay and combined passes do not clear TRANK themselves.
            r.ClearTRank = r.forRelay || multi;
        }
        // For combined events N has already gone into the request as TopN, so the query gets no
        // rank clause of its own.
        if (!multi)
            s += TopNFilter(n, q.runsRanking);
    }

    QString order;
    // This text starts with one more condition, so it has to follow the last filter directly. The
    // heading sorts in sortOrder and sortTail are not used here; sortByEvent alone picks the
    // order.
    if (multi) {
        order = f.sortByEvent ? QStringLiteral(" AND TRANK>1000 Order by TRANK")
                              : QStringLiteral(" AND TRANK>1000 Order by last,first, TRANK");
    } else {
        // An empty head with a tail such as ",Result.Event" would read "Order by ,Result.Event",
        // which is not valid SQL.
        QString head = f.relays ? f.relaySortOrder : f.sortOrder;
        // A head a sort left empty before a tail that starts with a comma: the opening head.
        if (head.trimmed().isEmpty() && f.sortTail.startsWith(QLatin1Char(',')))
            head = f.relays ? kDefaultRelaySort : QStringLiteral("Last,First");
        order = QStringLiteral(" Order by ") + head + f.sortTail;
    }
    q.sql = s + w + order;
    return q;
}

void RunTeamResultsRanking(const TeamResultsQuery& query, bool showWindow)
{
    if (!query.runsRanking)
        return;
    if (!showWindow) {
        RunRankingService(query.ranking);
        return;
    }
    frmReRank rerank;
    // Assigns just the request part of the window object and leaves its other members as
    // constructed; this has to happen before the window is shown.
    static_cast<RankingRequest&>(rerank) = query.ranking;
    ui::ShowModal(rerank);
}

} // namespace ks
