#include "reports/MultiEventQuery.h"

#include "base/Clock.h"
#include "data/CurrentSelection.h"
#include "data/GetOptions.h"

namespace ks {

QString MultiEventSexFilter(int sex)
{
    if (sex == 0)
        return QStringLiteral(" and Athlete.Sex='M'");
    if (sex == 1)
        return QStringLiteral(" and Athlete.Sex='F'");
    return QString();
}

namespace {

// A date in the box that lies at least two days back bounds the meets in the query itself; a
// later date bounds only the ranking. An empty date lies 0 days back.
bool BoundsQuery(bool ticked, const QDate& date)
{
    return ticked && date.daysTo(Today()) > 1;
}

} // namespace

MultiEventStatement MultiEventSql(const MultiEventChoices& c)
{
    MultiEventStatement s;
    // The stored combined-event ranks are tested first among the result's own conditions too:
    // SQLite tests them in the order written, and they leave out nearly every result before the
    // event test reads the multi-result link of each. The statement still ends as it did.
    s.sql = IndividualResultsSQL() + QStringLiteral(" AND TRANK>1000");
    QString athletes = GroupFilterSQL(c.groups, c.inactive) + MultiEventSexFilter(c.sex);
    if (c.meet != 0)
        athletes += QStringLiteral(" AND RESULT.MEET=") + QString::number(c.meet);
    else if (!c.venue.isEmpty()) {
        athletes += QStringLiteral(" AND MEET.OUT_DOOR=?");
        s.params.add(db::Variant(c.venue));
    }
    s.sql += athletes;
    if (c.divisionRow > 0) {
        if (c.divisionIsBracket) {
            s.sql += QStringLiteral(" AND MTEVENT.BRACKET=") + QString::number(c.bracket);
        } else {
            s.sql += QStringLiteral(" and MtEvent.Division=?");
            s.params.add(db::Variant(c.division));
        }
    }
    s.sql += QStringLiteral(" AND (Result.Event>21 OR VAL(MultiResultID & '')>0)");
    if (BoundsQuery(c.since, c.sinceDate)) {
        s.sql += QStringLiteral(" AND MEET.START>=?");
        s.params.add(db::Variant(c.sinceDate));
    }
    if (BoundsQuery(c.until, c.untilDate)) {
        s.sql += QStringLiteral(" AND MEET.START<=?");
        s.params.add(db::Variant(c.untilDate));
    }
    if (!c.meetType.isEmpty()) {
        s.sql += QStringLiteral(" AND MEET.MTYPE=?");
        s.params.add(db::Variant(c.meetType));
    }
    if (c.event > 0)
        s.sql +=
            QStringLiteral(" AND (Result.Event=") + QString::number(c.event) + QStringLiteral(" or VAL(MultiResultID & '')>0)");
    s.sql += c.sortByEvent ? QStringLiteral(" AND TRANK>1000 Order by TRANK")
                           : QStringLiteral(" AND TRANK>1000 Order by last,first, TRANK");
    return s;
}

RankingRequest MultiEventRanking(const MultiEventChoices& c)
{
    RankingRequest r;
    r.theGroup = c.groups.group.listIndex > 0 ? c.groups.group.value.trimmed() : QString();
    r.theSubGr = c.groups.subGroup.listIndex > 0 ? c.groups.subGroup.value.trimmed() : QString();
    if (c.sex == 0 || c.sex == 1)
        r.theSex = c.sex == 0 ? QStringLiteral("M") : QStringLiteral("F");
    r.theTeam = gCurrentTeam;
    r.SinceDate = c.since && c.sinceDate.isValid() ? c.sinceDate : gNoDate;
    r.UntilDate = c.until && c.untilDate.isValid() ? c.untilDate : gNoDate;
    r.MeetType = c.meetType;
    r.InOut = c.venue;
    r.theAthlete = 0;
    r.forMultiFirstPass = true;
    r.forMultiEvents = true;
    r.theMeet = c.meet;
    r.TopN = c.topN > 0 ? c.topN : 0;
    r.SortByScore = c.sortByEvent;
    r.OneEvent = c.event;
    // The combined-event passes number only what they rank: every older number goes first.
    r.ClearTRank = true;
    return r;
}

} // namespace ks
