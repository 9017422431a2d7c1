#include "core/RankingService.h"

#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "core/EventKinds.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/ResultKinds.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "platform/ui/Host.h"

#include <algorithm>
#include <optional>

namespace ks {

RankingRequest::RankingRequest() : SinceDate(gNoDate), UntilDate(gNoDate)
{}

namespace {

// The failures the passes met, whatever the answer to each: a run that met one may have left
// ranks unwritten.
int gFailuresMet = 0;

LookupFailureAnswer RankFailureAs(const QString& source)
{
    return [answer = ReportFailureAs(source)] {
        ++gFailuresMet;
        return answer();
    };
}

const QString kWind = QStringLiteral("Val(Nz(RESULT.WIND,''))");
const QString kMulti = QStringLiteral("Nz(RESULT.MultiResultID,0)");

// Conditions joined by AND, each value bound.
struct Conditions {
    QString sql;
    db::Params params;
    Conditions& add(const QString& condition)
    {
        sql += (sql.isEmpty() ? QString() : QStringLiteral(" AND ")) + condition;
        return *this;
    }
    Conditions& add(const QString& condition, const db::Variant& value)
    {
        add(condition);
        params.add(value);
        return *this;
    }
};

bool IsBound(const QDate& d)
{
    return d != gNoDate;
}

// Dates, meet type and venue: what every pass filters by.
void AddMeetFilters(Conditions& c, const RankingRequest& r)
{
    if (IsBound(r.SinceDate))
        c.add(QStringLiteral("MEET.START>=?"), db::Variant(r.SinceDate));
    if (IsBound(r.UntilDate))
        c.add(QStringLiteral("MEET.START<=?"), db::Variant(r.UntilDate));
    if (!r.MeetType.trimmed().isEmpty())
        c.add(QStringLiteral("MEET.MTYPE=?"), db::Variant(r.MeetType));
    if (!r.InOut.isEmpty())
        c.add(QStringLiteral("MEET.OUT_DOOR=?"), db::Variant(r.InOut));
}

// The athlete filters on the athlete's row.
void AddAthleteTableFilters(Conditions& c, const RankingRequest& r)
{
    if (r.theTeam != 0)
        c.add(QStringLiteral("ATHLETE.TEAM=?"), db::Variant(r.theTeam));
    if (!r.theGroup.isEmpty())
        c.add(QStringLiteral("ATHLETE.[GROUP]=?"), db::Variant(r.theGroup));
    if (!r.theSubGr.isEmpty())
        c.add(QStringLiteral("ATHLETE.SUBGR=?"), db::Variant(r.theSubGr));
    if (!r.theSex.isEmpty())
        c.add(QStringLiteral("ATHLETE.SEX=?"), db::Variant(r.theSex));
}

// The athlete filters on the result's row.
void AddAthleteResultFilters(Conditions& c, const RankingRequest& r)
{
    if (r.theAthlete != 0)
        c.add(QStringLiteral("RESULT.ATHLETE=?"), db::Variant(r.theAthlete));
    if (!r.theF_P.isEmpty())
        c.add(QStringLiteral("RESULT.F_P=?"), db::Variant(r.theF_P));
}

// The athlete filters of the individual and the field pass.
void AddAthleteFilters(Conditions& c, const RankingRequest& r)
{
    AddAthleteTableFilters(c, r);
    AddAthleteResultFilters(c, r);
}

const QString kBracketIs = QStringLiteral("MTEVENT.BRACKET=?");

// What only the running-event pass filters by on the result's row: the current meet, and which
// of the individual results and relay legs it ranks.
void AddRunningResultFilters(Conditions& c, const RankingRequest& r)
{
    if (r.theMeet != 0)
        c.add(QStringLiteral("RESULT.MEET=?"), db::Variant(gCurrentMeet));
    if (r.forRelayLeg)
        c.add(QStringLiteral("(RESULT.I_R='%1' OR RESULT.I_R='%2')").arg(kKindIndividual, kKindRelayLeg));
    else if (r.forRelayLegONLY)
        c.add(QStringLiteral("RESULT.I_R='%1'").arg(kKindRelayLeg));
    else
        c.add(QStringLiteral("RESULT.I_R='%1'").arg(kKindIndividual));
}

// What only the running-event pass filters by: the bracket, and the filters on the result's row.
void AddRunningFilters(Conditions& c, const RankingRequest& r)
{
    if (r.Bracket > 0)
        c.add(kBracketIs, db::Variant(r.Bracket));
    AddRunningResultFilters(c, r);
}

// A legal reading is at most 2.0 (4.0 for a combined-event component) and not 0, or "+0.0"; an
// illegal one is above its limit, and a reading that counts as 0 other than "+0.0" is none.
void AddWindFilter(Conditions& c, const RankingRequest& r)
{
    const QString text = QStringLiteral("Nz(RESULT.WIND,'')");
    if (r.Wind == 1)
        c.add(QStringLiteral("((%1<=2 OR (%1<=4 AND %2>0)) AND %1<>0 OR %3='+0.0')").arg(kWind, kMulti, text));
    else if (r.Wind == 2)
        c.add(QStringLiteral("(((%1>2 AND %2=0) OR (%1>4 AND %2>0)) OR %1=0 AND %3<>'+0.0')").arg(kWind, kMulti, text));
}

const QString kIndividualFrom =
    QStringLiteral("((RESULT INNER JOIN MEET ON RESULT.MEET=MEET.MEET) INNER JOIN ATHLETE ON RESULT.ATHLETE=ATHLETE.ATHLETE) "
                   "INNER JOIN MTEVENT ON RESULT.MTEVENT=MTEVENT.MTEVENT");

RankWalk TRankWalk(const QString& from, const Conditions& c, const QString& slice, const QStringList& order,
                   const QStringList& group)
{
    RankWalk w = MakeRankWalk(from, c.sql, slice, order, group);
    w.params = c.params;
    w.target = QStringLiteral("TRANK");
    w.noPlace = 0;
    return w;
}

void RunTRankWalk(const RankWalk& w, const RankingDisplay& display, const QString& pass)
{
    if (RunRankWalk(w, display.progress, RankFailureAs(QStringLiteral("frmReRank.") + pass)).left)
        ui::MsgBox(GetLocalText(2408, "Your Fastest Relays may not be ordered correctly.  Run repair."));
}

// Places 1 to this are encoded; a place above 999 would run into the next event's codes.
int PlaceLimit(const RankingRequest& r)
{
    return r.TopN > 0 ? std::min(r.TopN, 999) : 999;
}

// The scope of the combined-event statements: the current meet and team when asked.
void AddScope(Conditions& c, const RankingRequest& r)
{
    if (r.theMeet > 0)
        c.add(QStringLiteral("RESULT.MEET=?"), db::Variant(gCurrentMeet));
    if (r.theTeam > 0)
        c.add(QStringLiteral("RESULT.TEAM=?"), db::Variant(gCurrentTeam));
}

// The totals of C placed within the limit become codes. A place above 999 would read as a code
// (readers take every TRANK above 1000 for one), so it holds 0 instead.
// One statement, one scan: the places to encode (1 to the limit, at most 999) and the places
// above 999 that are no codes are apart before it, and an encoded place is neither afterwards.
void EncodeTotals(const Conditions& c, const RankingRequest& r)
{
    const db::Variant limit(PlaceLimit(r));
    db::Params params{limit};
    for (const db::Variant& v : c.params.positional)
        params.add(v);
    params.add(limit);
    gDb.Execute(
        QStringLiteral("UPDATE RESULT SET TRANK=IIf(RESULT.TRANK<=?, EVENT*100000+100*TRANK, 0) WHERE %1 AND "
                       "((RESULT.TRANK>=1 AND RESULT.TRANK<=?) OR (RESULT.TRANK>999 AND RESULT.TRANK<RESULT.EVENT*100000))")
            .arg(c.sql),
        0, params);
}

// Gives every component of the encoded totals of TOTALS (key, code) its total's code plus its
// number; ATHLETE limits the components to one athlete when not 0.
bool CodeComponents(const Conditions& totals, qint32 athlete, const RankingDisplay* display, const LookupFailureAnswer& onFailure)
{
    std::vector<std::pair<qint64, qint64>> encoded;
    if (!RunHandledStep(
            [&] {
                db::Recordset rs =
                    gDb.OpenRecordset(QStringLiteral("SELECT RESULT.TRANK, RESULT.MultiResultID FROM RESULT WHERE ") + totals.sql,
                                      db::dbOpenSnapshot, 0, totals.params);
                for (; !rs.Eof(); rs.MoveNext())
                    encoded.emplace_back(rs.Value(1).nzLong(), rs.Value(0).nzLong());
                rs.Close();
            },
            onFailure))
        return false;
    if (encoded.empty())
        return true;
    if (display) {
        if (display->stepText)
            display->stepText(GetLocalText(2409, "Sorting Multi-Event Subevents..."));
        display->progress.show(0);
    }
    QString components =
        QStringLiteral(
            "SELECT RESULT.RESULT, RESULT.TRANK, MTEVENT.MTEVX FROM RESULT INNER JOIN MTEVENT ON RESULT.MTEVENT=MTEVENT.MTEVENT "
            "WHERE RESULT.MultiResultID=? AND RESULT.EVENT<%1")
            .arg(kLastRelayEvent);
    if (athlete != 0)
        components += QStringLiteral(" AND RESULT.ATHLETE=?");
    components += QStringLiteral(" ORDER BY RESULT.MultiResultID, MTEVENT.MTEVX");
    int shown = 0;
    for (size_t k = 0; k < encoded.size(); ++k) {
        const auto& [multi, code] = encoded[k];
        if (multi > 0) {
            db::Params params{db::Variant(multi)};
            if (athlete != 0)
                params.add(db::Variant(athlete));
            const bool go = RunHandledStep(
                [&, code = code] {
                    db::Recordset rs = gDb.OpenRecordset(components, db::dbOpenSnapshot, 0, params);
                    for (; !rs.Eof(); rs.MoveNext()) {
                        const qint64 value = code + ComponentNumber(rs.Value(2).nzString());
                        if (rs.Value(1).isNullOrEmpty() || rs.Value(1).nzLong() != value)
                            gDb.Execute(QStringLiteral("UPDATE RESULT SET TRANK=? WHERE RESULT=?"), 0,
                                        db::Params{db::Variant(value), rs.Value(0)});
                    }
                    rs.Close();
                },
                onFailure);
            if (!go)
                return false;
        }
        const int percent = int(k * 100 / encoded.size());
        if (display && percent != shown) {
            shown = percent;
            display->progress.show(percent);
        }
    }
    return true;
}

void StepText(const RankingDisplay& display, int id, const char* english)
{
    if (display.stepText)
        display.stepText(GetLocalText(id, QString::fromLatin1(english)));
    ui::DoEvents();
}

// The rows the individual mode resets (SQLite SQL): every result, or for a run for one athlete
// that athlete's, so that another browser's ranks of other athletes stay.
Conditions ResetScope(const RankingRequest& r)
{
    Conditions reset;
    if (r.theAthlete != 0)
        reset.add(QStringLiteral("ATHLETE=?"), db::Variant(r.theAthlete)).add(QStringLiteral("I_R<>'%1'").arg(kKindRelay));
    else
        reset.add(QStringLiteral("TRUE"));
    return reset;
}

void WarnNotOrdered()
{
    ui::MsgBox(GetLocalText(2408, "Your Fastest Relays may not be ordered correctly.  Run repair."));
}

// The running-event walk of AddTRank, after its reset.
void RankRunningEvents(const RankingRequest& r, bool rankByBracket, const RankingDisplay& display)
{
    Conditions c;
    c.add(QStringLiteral("Nz(RESULT.NT,0)=0")).add(QStringLiteral("RESULT.DISTANCE>0"));
    AddMeetFilters(c, r);
    AddAthleteFilters(c, r);
    AddRunningFilters(c, r);
    AddWindFilter(c, r);

    QStringList order{QStringLiteral("RESULT.ATHLETE"), QStringLiteral("RESULT.DISTANCE"), QStringLiteral("RESULT.EVENT"),
                      QStringLiteral("Nz(MTEVENT.EVENT_YM,'')")};
    if (!r.NoNotes)
        order << QStringLiteral("Nz(RESULT.EV_SPEC,'')");
    QStringList group = order;
    const QString bracket = QStringLiteral("MTEVENT.BRACKET");
    const QString division = QStringLiteral("Nz(MTEVENT.DIVISION,'')");
    // By bracket the rows are ordered by bracket alone, even when divisions are ranked apart.
    if (rankByBracket)
        order << bracket;
    else if (r.forRecords)
        order << division;
    if (rankByBracket)
        group << bracket;
    if (r.forRecords)
        group << division;
    RunTRankWalk(TRankWalk(kIndividualFrom, c, QStringLiteral("RESULT.ATHLETE"), order, group), display,
                 QStringLiteral("AddTRank"));
}

} // namespace

qint32 CombinedEventCode(int event, int place, int component)
{
    return qint32(event) * 100000 + 100 * place + component;
}

int ComponentNumber(const QString& mtEvX)
{
    const QString x = mtEvX.trimmed().toUpper();
    if (x.size() != 1)
        return 0;
    const QChar c = x.at(0);
    if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
        return c.unicode() - '0';
    if (c == QLatin1Char('O') || c == QLatin1Char('A'))
        return 10;
    return 0;
}

void AddTRank(const RankingRequest& r, bool rankByBracket, const RankingDisplay& display)
{
    // Every result of the reset starts at 0; only the rows that hold something are written.
    const Conditions reset = ResetScope(r);
    if (!RunHandledStep(
            [&] {
                gDb.ExecuteNativeUnchecked(
                    QStringLiteral("UPDATE RESULT SET TRANK=0 WHERE (%1) AND (TRANK<>0 OR TRANK IS NULL)").arg(reset.sql),
                    reset.params);
            },
            RankFailureAs(QStringLiteral("frmReRank.AddTRank")))) {
        WarnNotOrdered();
        return;
    }
    RankRunningEvents(r, rankByBracket, display);
}

namespace {

// The conditions of the one walk of both passes: the running rows' and the field rows'; with
// RESULTANDMEET, only those on the result's and the meet's rows.
Conditions BothPassesConditions(const RankingRequest& r, bool resultAndMeet)
{
    Conditions c;
    c.add(QStringLiteral("Nz(RESULT.NT,0)=0"));
    AddMeetFilters(c, r);
    if (resultAndMeet)
        AddAthleteResultFilters(c, r);
    else
        AddAthleteFilters(c, r);
    AddWindFilter(c, r);
    Conditions running;
    running.add(QStringLiteral("RESULT.DISTANCE>0"));
    if (resultAndMeet)
        AddRunningResultFilters(running, r);
    else
        AddRunningFilters(running, r);
    c.add(QStringLiteral("((%1) OR (RESULT.DISTANCE=0 AND RESULT.I_R='%2'))").arg(running.sql, kKindIndividual));
    for (const db::Variant& v : running.params.positional)
        c.params.add(v);
    return c;
}

// The rows of RankBothPassesInOneWalk read with the meet joined alone, for the ranking in
// memory: the athlete's and the meet event's rows are each read once instead of looked up for
// every result. Its variant tells a running row (1) from a field row (0); the meet event gives
// each what the walk groups it by and, for a running row, the bracket it keeps. RESULTGROUP is
// the walk's group values of the result's own row.
RankLean LeanOfBothPasses(const RankingRequest& r, const QStringList& resultGroup)
{
    const Conditions c = BothPassesConditions(r, true);
    RankLean lean;
    lean.from = QStringLiteral("RESULT INNER JOIN MEET ON RESULT.MEET=MEET.MEET");
    lean.where = c.sql;
    lean.params = c.params;
    lean.group = resultGroup;
    lean.variant = QStringLiteral("IIf(RESULT.DISTANCE>0, 1, 0)");
    lean.variants = 2;

    Conditions athlete;
    AddAthleteTableFilters(athlete, r);
    lean.sides.push_back({.select = QStringLiteral("SELECT ATHLETE.ATHLETE, 1, 1 FROM ATHLETE")
                                    + (athlete.sql.isEmpty() ? QString() : QStringLiteral(" WHERE ") + athlete.sql),
                          .params = athlete.params,
                          .values = 0,
                          .keyOf = QStringLiteral("RESULT.ATHLETE")});

    // A field row's values, then a running row's, as the walk's group has them.
    QStringList field{QStringLiteral("''")};
    QStringList run{QStringLiteral("Nz(MTEVENT.EVENT_YM,'')")};
    if (r.byBracket) {
        field << QStringLiteral("0");
        run << QStringLiteral("MTEVENT.BRACKET");
    } else if (r.forRecords) {
        field << QStringLiteral("Nz(MTEVENT.DIVISION,'')");
        run << QStringLiteral("Nz(MTEVENT.DIVISION,'')");
    }
    RankSideTable event;
    event.select = QStringLiteral("SELECT MTEVENT.MTEVENT, 1, %1, %2, %3 FROM MTEVENT")
                       .arg(field.join(QStringLiteral(", ")),
                            r.Bracket > 0 ? QStringLiteral("IIf(%1, 1, 0)").arg(kBracketIs) : QStringLiteral("1"),
                            run.join(QStringLiteral(", ")));
    if (r.Bracket > 0)
        event.params.add(db::Variant(r.Bracket));
    event.values = int(run.size());
    event.keyOf = QStringLiteral("RESULT.MTEVENT");
    lean.sides.push_back(event);
    return lean;
}

// The running-event and the field pass of the individual mode in one walk, the same places as
// the two in turn: running rows (DISTANCE above 0) and field rows (DISTANCE 0) never share a
// group, and each row is grouped by its own pass's values. False when the request's shape is not
// one walk (by bracket with divisions ranked apart orders by bracket alone and groups by runs).
bool RankBothPassesInOneWalk(const RankingRequest& r, const RankingDisplay& display)
{
    if (r.byBracket && r.forRecords)
        return false;
    const Conditions c = BothPassesConditions(r, false);
    // A running row's value, else a field row's; a value a pass does not group by is the same
    // for all of its rows.
    const auto either = [](const QString& run, const QString& field) {
        return QStringLiteral("IIf(RESULT.DISTANCE>0, %1, %2)").arg(run, field);
    };
    const QString spec = QStringLiteral("Nz(RESULT.EV_SPEC,'')");
    QStringList group{QStringLiteral("RESULT.ATHLETE"), QStringLiteral("RESULT.DISTANCE"), QStringLiteral("RESULT.EVENT"),
                      either(QStringLiteral("Nz(MTEVENT.EVENT_YM,'')"), QStringLiteral("''")),
                      r.NoNotes ? either(QStringLiteral("''"), spec) : spec};
    if (r.byBracket)
        group << either(QStringLiteral("MTEVENT.BRACKET"), QStringLiteral("0"));
    else if (r.forRecords)
        group << QStringLiteral("Nz(MTEVENT.DIVISION,'')");
    RankWalk walk = TRankWalk(kIndividualFrom, c, QStringLiteral("RESULT.ATHLETE"), group, group);
    // The athlete, the distance, the event and the note: the group's values of the result's row.
    walk.lean = LeanOfBothPasses(r, {group[0], group[1], group[2], group[4]});
    RunTRankWalk(walk, display, QStringLiteral("AddTRank"));
    return true;
}

// The individual mode: the reset and both passes, the reset written with the places, each row
// written once and only where it changes.
// BEGIN, when given, begins the run's transaction: once the rows are read where the batch can.
void RankIndividualMode(const RankingRequest& r, const RankingDisplay& display, const std::function<void()>& begin)
{
    const Conditions reset = ResetScope(r);
    RankWriteBatch batch(QStringLiteral("TRANK"), 0, reset.sql, reset.params);
    if (begin && !batch.beginAfterFirstRead(begin))
        begin();
    if (!RankBothPassesInOneWalk(r, display)) {
        RankRunningEvents(r, r.byBracket, display);
        AddTRankFieldEvents(r, display);
    }
    batch.write(RankFailureAs(QStringLiteral("frmReRank.AddTRank")), WarnNotOrdered);
}

} // namespace

void AddTRankFieldEvents(const RankingRequest& r, const RankingDisplay& display)
{
    Conditions c;
    c.add(QStringLiteral("Nz(RESULT.NT,0)=0")).add(QStringLiteral("RESULT.DISTANCE=0"));
    if (r.forMultiFirstPass) {
        c.add(QStringLiteral("RESULT.EVENT>%1").arg(kLastRelayEvent));
        if (r.OneEvent > 0)
            c.add(QStringLiteral("RESULT.EVENT=?"), db::Variant(r.OneEvent));
    }
    AddMeetFilters(c, r);
    AddAthleteFilters(c, r);
    c.add(QStringLiteral("RESULT.I_R='%1'").arg(kKindIndividual));
    AddWindFilter(c, r);
    QStringList order{QStringLiteral("RESULT.ATHLETE"), QStringLiteral("RESULT.EVENT"), QStringLiteral("Nz(RESULT.EV_SPEC,'')")};
    if (r.forRecords)
        order << QStringLiteral("Nz(MTEVENT.DIVISION,'')");
    RunTRankWalk(TRankWalk(kIndividualFrom, c, QStringLiteral("RESULT.ATHLETE"), order, order), display,
                 QStringLiteral("AddTRankFieldEvents"));
}

void AddTRankRelay(const RankingRequest& r, const RankingDisplay& display)
{
    Conditions c;
    c.add(QStringLiteral("Nz(RESULT.NT,0)=0"));
    AddMeetFilters(c, r);
    if (r.theTeam != 0)
        c.add(QStringLiteral("RESULT.TEAM=?"), db::Variant(r.theTeam));
    if (!r.theSex.isEmpty())
        c.add(QStringLiteral("RELAY.SEX=?"), db::Variant(r.theSex));
    c.add(QStringLiteral("RESULT.I_R='%1'").arg(kKindRelay));
    const QString from =
        QStringLiteral("((RESULT INNER JOIN MEET ON RESULT.MEET=MEET.MEET) INNER JOIN RELAY ON RESULT.ATHLETE=RELAY.RELAY) "
                       "INNER JOIN MTEVENT ON RESULT.MTEVENT=MTEVENT.MTEVENT");
    const QStringList order{QStringLiteral("RESULT.TEAM"),   QStringLiteral("RESULT.DISTANCE"),
                            QStringLiteral("RESULT.EVENT"),  QStringLiteral("Nz(RELAY.SEX,'')"),
                            QStringLiteral("MTEVENT.LO_HI"), QStringLiteral("Nz(MTEVENT.EVENT_YM,'')")};
    RunTRankWalk(TRankWalk(from, c, QStringLiteral("RESULT.TEAM"), order, order), display, QStringLiteral("AddTRankRelay"));
}

void AddTRankMultiEventOneAthlete(const RankingRequest& r, const RankingDisplay&)
{
    const LookupFailureAnswer onFailure = RankFailureAs(QStringLiteral("frmReRank.AddTRankMultiEventOneAthlete"));
    Conditions c;
    c.add(QStringLiteral("RESULT.ATHLETE=?"), db::Variant(gCurrentAthlete));
    if (r.OneEvent > 0)
        c.add(QStringLiteral("RESULT.EVENT=?"), db::Variant(r.OneEvent));
    else
        c.add(QStringLiteral("RESULT.EVENT>%1").arg(kLastRelayEvent));
    if (!RunHandledStep([&] { EncodeTotals(c, r); }, onFailure))
        return;
    Conditions totals;
    totals.add(QStringLiteral("RESULT.ATHLETE=?"), db::Variant(gCurrentAthlete))
        .add(QStringLiteral("RESULT.TRANK>1000"))
        .add(QStringLiteral("RESULT.EVENT>%1").arg(kLastRelayEvent));
    CodeComponents(totals, gCurrentAthlete, nullptr, onFailure);
}

void ReRankMultiByScore(const RankingRequest& r, const RankingDisplay& display)
{
    Conditions c;
    c.add(QStringLiteral("RESULT.EVENT>%1").arg(kLastRelayEvent)).add(QStringLiteral("RESULT.TRANK>=1"));
    c.add(QStringLiteral("RESULT.TRANK<=?"), db::Variant(r.TopN > 0 ? r.TopN : 2147483647));
    AddScope(c, r);
    RankWalk w = TRankWalk(QStringLiteral("RESULT"), c, QStringLiteral("RESULT.EVENT"),
                           {QStringLiteral("RESULT.EVENT"), QStringLiteral("RESULT.SCORE")}, {QStringLiteral("RESULT.EVENT")});
    // The step text goes up with the panel, when the selection has rows.
    RankingDisplay shown = display;
    bool said = false;
    shown.progress.flood = [&](int percent) {
        if (!said) {
            said = true;
            if (display.stepText)
                display.stepText(GetLocalText(2410, "Sorting by Best Score..."));
        }
        display.progress.show(percent);
    };
    RunRankWalk(w, shown.progress, RankFailureAs(QStringLiteral("frmReRank.ReRankMultiByScore")));
}

void AddTRankMultiEvent(const RankingRequest& r, const RankingDisplay& display)
{
    const LookupFailureAnswer onFailure = RankFailureAs(QStringLiteral("frmReRank.AddTRankMultiEvent"));
    Conditions c;
    c.add(QStringLiteral("RESULT.EVENT>%1").arg(kLastRelayEvent));
    AddScope(c, r);
    if (!RunHandledStep([&] { EncodeTotals(c, r); }, onFailure))
        return;
    Conditions totals;
    totals.add(QStringLiteral("RESULT.TRANK>1000")).add(QStringLiteral("RESULT.EVENT>%1").arg(kLastRelayEvent));
    CodeComponents(totals, 0, &display, onFailure);
}

namespace {

// The last individual-mode run that finished whole in a transaction of its own: its request, the
// current meet it read, and the file's state when it had committed.
struct FinishedRun {
    RankingRequest request;
    qint32 meet = 0;
    db::Database::ChangeStamp stamp;
};
std::optional<FinishedRun> gLastRun;

// The tables an individual-mode run's ranks are made of: a write to any other (a record set, a
// team renamed) leaves them as they were.
const QStringList kRankedFrom = {QStringLiteral("RESULT"), QStringLiteral("MEET"), QStringLiteral("ATHLETE"),
                                 QStringLiteral("MTEVENT"), QStringLiteral("RELAY")};

qint32 MeetRead(const RankingRequest& r)
{
    return r.theMeet != 0 ? gCurrentMeet : 0;
}

} // namespace

void RunRankingService(const RankingRequest& r, const RankingDisplay& display)
{
    // Outside any caller's transaction, whose rollback would take the ranks back unseen.
    const bool individual = !r.forRelay && !r.forMultiFirstPass;
    const bool own = gDb.IsOpen() && gDb.TransactionDepth() == 0;
    if (individual && own && gLastRun && gLastRun->request == r && gLastRun->meet == MeetRead(r)
        && gLastRun->stamp == gDb.ChangeStampOf(kRankedFrom))
        return;
    gLastRun.reset();
    const int failuresBefore = gFailuresMet;
    bool committed = false;

    // One write transaction from the reset to the last pass: another user's run waits for this
    // one instead of mixing its ranks into it. An individual-mode run of its own begins it once its
    // rows are read, which outside a transaction are read in parts at once; it writes nothing
    // before.
    std::optional<db::Transaction> transaction;
    const auto begin = [&] {
        RunHandledStep([&] { transaction.emplace(gDb); }, RankFailureAs(QStringLiteral("frmReRank.Form_Activate")));
    };
    const bool beginAfterRead = individual && own;
    if (!beginAfterRead)
        begin();

    if (r.ClearTRank && (r.forRelay || r.forMultiFirstPass)) {
        RunHandledStep(
            [&] {
                // Zeros: no row check to pass. Only the rows that hold something are written.
                const QString held = QStringLiteral("(TRANK<>0 OR TRANK IS NULL)");
                if (r.theAthlete != 0)
                    gDb.ExecuteNativeUnchecked(QStringLiteral("UPDATE RESULT SET TRANK=0 WHERE ATHLETE=? AND ") + held,
                                               {db::Variant(r.theAthlete)});
                else
                    gDb.ExecuteNativeUnchecked(QStringLiteral("UPDATE RESULT SET TRANK=0 WHERE ") + held);
            },
            RankFailureAs(QStringLiteral("frmReRank.Form_Activate")));
    }
    if (r.forRelay) {
        AddTRankRelay(r, display);
    } else if (r.forMultiFirstPass) {
        StepText(display, 2405, "Ranking Multi-Event Subevents...First Pass");
        AddTRankFieldEvents(r, display);
        StepText(display, 2406, "Ranking Multi-Event Subevents...Second Pass");
        if (r.forMultiOneAthlete) {
            AddTRankMultiEventOneAthlete(r, display);
        } else {
            if (r.SortByScore)
                ReRankMultiByScore(r, display);
            AddTRankMultiEvent(r, display);
        }
    } else {
        RankIndividualMode(r, display, beginAfterRead ? std::function<void()>(begin) : std::function<void()>());
    }

    if (transaction) {
        committed = RunHandledStep([&] { transaction->commit(); },
                                   [&] {
                                       transaction.reset(); // the ranks are taken back before the failure is shown
                                       ++gFailuresMet;
                                       return ReportFailureOnceAs(QStringLiteral("frmReRank.Form_Activate"))();
                                   });
    }
    if (individual && own && committed && gFailuresMet == failuresBefore)
        gLastRun = FinishedRun{r, MeetRead(r), gDb.ChangeStampOf(kRankedFrom)};
}

} // namespace ks
