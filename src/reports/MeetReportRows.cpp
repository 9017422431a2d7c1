/*
 * Reads rows of the results query into plain SourceRow values and writes the fields that meet
 * report rows have in common. A loader reads with ReadIndividualRow or ReadRelayRow through one
 * SourceColumns per query, then passes the row to WriteAthleteFields and WriteClosingFields, or
 * fills a RelayHeading for WriteRelayHeading. WriteSourceRows drives such a loop with progress,
 * cancelling and failure handling, while RowsKept holds a load's writes in one transaction.
 * Bracket data is global and has to be loaded through BracketsOnce before age groups are taken by
 * division.
 */
#include "reports/MeetReportRows.h"

#include "base/HandledStep.h"
#include "base/NumberText.h"
#include "core/Ages.h"
#include "core/EventKinds.h"
#include "core/FilterSQL.h"
#include "core/MarkFormatting.h"
#include "data/DatabaseGlobals.h"
#include "data/EventNames.h"
#include "data/ResultKinds.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "reportkit/ReportRowWriter.h"
#include "reportkit/ReportText.h"

#include <cmath>

namespace ks {

namespace {

// The fields both kinds of rows share: the result, its event, team and meet.
void ReadCommon(const db::Recordset& rs, SourceColumns& c, SourceRow& r)
{
    // Names such as Result.Event carry their table because joined tables have columns of the same
    // name. Keeping one fixed order here lets SourceColumns hit the right slot at the first try.
    r.result = c.number(rs, "Result.Result");
    r.athlete = c.number(rs, "Result.Athlete");
    r.event = int(c.number(rs, "Result.Event"));
    r.distance = c.number(rs, "Result.Distance");
    r.note = c.text(rs, "Result.Ev_Spec");
    r.meetId = c.number(rs, "Result.Meet");
    r.iR = c.text(rs, "Result.I_R");
    r.nt = int(c.number(rs, "NT"));
    r.score = c.number(rs, "Score");
    r.sortId = c.number(rs, "Sort_ID");
    // Timing and AgeGroups are trimmed on reading; the other texts keep their blanks, so users
    // such as MtevText trim for themselves.
    r.timing = c.text(rs, "Timing").trimmed();
    r.unit = c.text(rs, "Mark_YD");
    r.fp = c.text(rs, "F_P");
    r.ex = c.text(rs, "Ex");
    r.points = c.text(rs, "Points");
    r.place = int(c.number(rs, "Place"));
    r.wind = c.text(rs, "Wind");
    r.eventSex = c.text(rs, "MtEvent.Sex");
    r.eventUnit = c.text(rs, "Event_YM");
    r.mtev = c.text(rs, "MTEV");
    r.mtevx = c.text(rs, "MTEVX");
    r.division = c.text(rs, "MtEvent.Division");
    r.bracket = int(c.number(rs, "Bracket"));
    r.loHi = int(c.number(rs, "MtEvent.Lo_Hi"));
    r.athsInRelay = int(c.number(rs, "AthsInRelay"));
    r.teamId = c.number(rs, "Team.Team");
    r.shortName = c.text(rs, "Short");
    r.tcode = c.text(rs, "Tcode");
    r.tname = c.text(rs, "TName");
    r.teamType = c.text(rs, "TType");
    r.meetName = c.text(rs, "mName");
    r.start = c.date(rs, "Start");
    r.end = c.date(rs, "End");
    r.ageUp = c.date(rs, "AgeUp");
    r.rowAgeGroups = c.text(rs, "AgeGroups").trimmed();
}

// A whole number as the query's text of it reads.
qint32 NumberOf(const db::Variant& v)
{
    // Whole number types are taken directly, without a detour through text. Other types go through
    // their text and lose any fraction, so 12.7 gives 12; Null and Empty give 0.
    switch (v.type()) {
    case db::VarType::Empty:
    case db::VarType::Null: return 0;
    case db::VarType::Byte:
    case db::VarType::Integer:
    case db::VarType::Long: return qint32(v.rawInt());
    default: return qint32(ValText(v.nzString()));
    }
}

} // namespace

// Names are compared by address, not by letters, so NAME must be a literal that outlives this
// object; a reused buffer would bring back the column of its earlier content. The same name at a
// second address merely gets a slot of its own. Positions are kept for good, so an instance must
// not be shared between queries with different columns.
db::Variant SourceColumns::value(const db::Recordset& rs, const char* name)
{
    // The names are the callers' literals, read in the same order on every row: the slot after
    // the last one read is tried first, and a name is found by name only the first time.
    if (next_ >= ordinals_.size() || ordinals_[next_].first != name) {
        // After a row's last column next_ equals the number of slots, so the next row starts here
        // and finds its first name at slot 0. A name read out of turn costs a search from the
        // front.
        next_ = 0;
        while (next_ < ordinals_.size() && ordinals_[next_].first != name)
            ++next_;
        if (next_ == ordinals_.size())
            ordinals_.emplace_back(name, rs.Fields(QString::fromLatin1(name)).OrdinalPosition());
    }
    // The step past the slot just read is what makes the next name in sequence match without a
    // search.
    return rs.Value(ordinals_[next_++].second);
}

QString SourceColumns::text(const db::Recordset& rs, const char* name)
{
    return value(rs, name).nzString();
}

qint32 SourceColumns::number(const db::Recordset& rs, const char* name)
{
    return NumberOf(value(rs, name));
}

QDate SourceColumns::date(const db::Recordset& rs, const char* name)
{
    return VariantDate(value(rs, name));
}

QString SourceText(const db::Recordset& rs, const char* name)
{
    return rs.Value(QString::fromLatin1(name)).nzString();
}

// Looks the name up on each call, where SourceColumns remembers the position; a fraction is cut
// off here as well.
qint32 SourceNumber(const db::Recordset& rs, const char* name)
{
    return qint32(ValText(SourceText(rs, name)));
}

QDate SourceDate(const db::Recordset& rs, const char* name)
{
    return VariantDate(rs.Value(QString::fromLatin1(name)));
}

QDate VariantDate(const db::Variant& v)
{
    // A text that is no date counts as none.
    return v.isNullOrEmpty() ? QDate() : IgnoreFailureOr(QDate(), [&] { return v.toDate(); });
}

qint64 CountSourceRows(db::Recordset& source)
{
    // In the DAO model a dynaset counts the rows visited so far, so going to the last row first
    // gives the full count. The minimum of 1 keeps Progressed from dividing by zero, and MoveFirst
    // puts the caller's loop back at the start.
    source.MoveLast();
    const qint64 total = qMax<qint64>(1, source.RecordCount());
    source.MoveFirst();
    return total;
}

// Cancelling is asked first and leaves COUNT as it was. Multiplying before the whole-number
// division keeps the percentage: 3 of 8 rows shows 37, where 3 / 8 would already be 0. COUNT
// advances only when a flood handler is set.
bool Progressed(const MeetReportProgress& progress, qint64& count, qint64 total)
{
    if (progress.cancelled && progress.cancelled())
        return false;
    if (progress.flood)
        progress.flood(int(++count * 100 / total));
    return true;
}

// SOURCE moves on even when the answer is false, and a caller must not write to TARGET after that,
// as it is closed.
bool StepOn(db::Recordset& source, db::Recordset& target, const MeetReportProgress& progress, qint64& count, qint64 total)
{
    source.MoveNext();
    if (!Progressed(progress, count, total)) {
        target.Close();
        return false;
    }
    return true;
}

// WORK is committed here on a cancel only. After a failed step or a full run it is still open, and
// TARGET with it, so ending the transaction falls to the caller.
bool WriteSourceRows(db::Recordset& source, db::Recordset& target, const MeetReportProgress& progress,
                     const LookupFailureAnswer& onFailure, db::Transaction& work, const std::function<void()>& write)
{
    const qint64 total = CountSourceRows(source);
    qint64 count = 0;
    while (!source.Eof()) {
        if (!RunHandledStep(write, onFailure))
            return false;
        if (!StepOn(source, target, progress, count, total)) {
            // The rows written so far stay for a look.
            work.commit();
            return false;
        }
    }
    return true;
}

RowsKept::RowsKept() : work_(std::make_unique<db::Transaction>(gRptDb))
{}

RowsKept::~RowsKept()
{
    // Nothing else ends the work: it is open until here.
    try {
        work_->commit();
    } catch (...) {
        // A commit that fails takes the rows back; the report then finds none, as after a
        // failed write.
    }
}

db::Recordset OpenByKey(const QString& table)
{
    // An index can be set on a table-type recordset only, hence dbOpenTable rather than a dynaset;
    // with the index in place the caller can seek by key.
    db::Recordset rs = gDb.OpenRecordset(table, db::dbOpenTable);
    rs.SetIndex(QStringLiteral("ZID"));
    return rs;
}

void WriteRelayHeading(db::Recordset& t, const RelayHeading& h)
{
    PutText(t, QStringLiteral("MEET"), ReportCase(h.meetName));
    if (h.start.isValid())
        t.SetValue(QStringLiteral("MEETSTART"), db::Variant(h.start));
    // H is const, so EventDistanceText gets a local copy of the leg count to work with.
    int legs = h.legs;
    PutText(t, QStringLiteral("DISTANCE"), EventDistanceText(h.distance, h.event, h.unit, legs));
    PutText(t, QStringLiteral("EVENT"), RelayEventName(h.event));
    // The team code stands in where the team has no short name.
    PutText(t, QStringLiteral("TEAM"), ReportNameCase(h.shortName.isEmpty() ? h.tcode : h.shortName));
    PutText(t, QStringLiteral("TEAMCODE"), ReportCase(h.tcode));
}

void BracketsOnce::ensure()
{
    // The flag is set after loading, so a load that throws is tried again at the next call.
    if (!loaded) {
        LoadBracketArray();
        loaded = true;
    }
}

SourceRow ReadIndividualRow(const db::Recordset& rs, SourceColumns& c)
{
    // ReadCommon comes first and the athlete's columns follow in a fixed sequence, which is the
    // order SourceColumns expects on later rows. The relay fields keep their defaults, so
    // relayLoHi is 0 here.
    SourceRow r;
    ReadCommon(rs, c, r);
    r.last = c.text(rs, "Last");
    r.first = c.text(rs, "First");
    r.initial = c.text(rs, "Initial");
    r.pref = c.text(rs, "Pref");
    r.birth = c.date(rs, "Birth");
    r.idNo = c.text(rs, "id_no");
    r.sex = c.text(rs, "Athlete.Sex");
    r.group = c.text(rs, "Athlete.Group");
    r.subGr = c.text(rs, "SubGr");
    r.cls = c.text(rs, "Class");
    r.inactive = c.value(rs, "Inactive").nzBool();
    r.compNo = c.text(rs, "Comp_No");
    return r;
}

SourceRow ReadRelayRow(const db::Recordset& rs, SourceColumns& c)
{
    // The athlete fields stay blank on a relay row; names of the runners come from ReadRelayRunner
    // instead.
    SourceRow r;
    ReadCommon(rs, c, r);
    r.relaySex = c.text(rs, "Relay.Sex");
    r.relayLoHi = int(c.number(rs, "Relay.Lo_Hi"));
    r.letter = c.text(rs, "Letter");
    return r;
}

void PutText(db::Recordset& t, const QString& name, const QString& text)
{
    // A field size of 0 means no limit, as for memo fields, and the text then goes in whole;
    // otherwise the excess on the right is dropped.
    const int size = t.Fields(name).Size();
    t.SetValue(name, db::Variant(size > 0 ? text.left(size) : text));
}

void PutText(ReportRowWriter& t, const QString& name, const QString& text)
{
    t.text(name, text);
}

double ReportPoints(const QString& points, bool individual)
{
    // ValText gives a number, so this calls the numeric overload and not itself.
    return ReportPoints(ValText(points), individual);
}

QString MtevText(const QString& mtev, const QString& mtevx, const QString& division)
{
    if (mtev.trimmed().isEmpty())
        return QString();
    // Number "3" with "A" and division "JV" gives "  3A JV". The right alignment makes event 3
    // sort before event 12 when the texts are compared.
    QString number = mtev.trimmed() + mtevx.trimmed();
    // Four places and a division of at most three characters: never more than eight.
    QString text = RightAlign3(number);
    if (!division.trimmed().isEmpty())
        text += QLatin1Char(' ') + division.trimmed();
    return text;
}

QString RelayEventName(int event)
{
    // The relay kinds have a name table of their own whose entry 0 is kEventOther, hence the
    // subtraction. Events above kLastRelayEvent index gEventNames directly, and a number outside
    // both ranges gives an empty name.
    if (event >= kEventOther && event <= kEventShuttleHurdleRelay)
        return gRelayNames[size_t(event - kEventOther)];
    if (event > kLastRelayEvent && event < int(gEventNames.size()))
        return gEventNames[size_t(event)] + QStringLiteral(" Relay");
    return QString();
}

AgeGroup AgeGroupOf(bool byDivision, int bracket, int loHi)
{
    AgeGroup g;
    // A row without a bracket falls through to its plain age range even in a meet by divisions.
    if (byDivision && bracket > 0) {
        g.text = DivisionName(bracket);
        const int i = BracketIndex(bracket);
        // Low and high age are packed into one number: ages 13 to 14 give 1314. A bracket that is
        // not found leaves loHi at 0.
        if (i >= 0)
            g.loHi = gBrackets[size_t(i)].lowAge * 100 + gBrackets[size_t(i)].highAge;
        return g;
    }
    g.text = AgeGroupText(loHi);
    g.loHi = loHi;
    return g;
}

void WriteAthleteFields(ReportRowWriter& t, const SourceRow& r, bool birthDate, bool registrationId)
{
    PutText(t, QStringLiteral("LAST"), ReportNameCase(r.last));
    // A preferred name takes the place of the first name and blanks the initial, while NAME is
    // formatted from all four parts.
    const bool pref = !r.pref.trimmed().isEmpty();
    PutText(t, QStringLiteral("FIRST"), ReportNameCase(pref ? r.pref : r.first));
    PutText(t, QStringLiteral("INITIAL"), pref ? QString() : r.initial);
    PutText(t, QStringLiteral("NAME"),
            FormatAthleteName(r.last.trimmed(), r.first.trimmed(), r.initial.trimmed(), r.pref.trimmed()));
    if (birthDate && r.birth.isValid())
        t.setAsIs(QStringLiteral("BIRTH"), db::Variant(r.birth));
    if (registrationId)
        PutText(t, QStringLiteral("ID_NO"), ReportCase(r.idNo));
    PutText(t, QStringLiteral("SEX"), r.sex);
    PutText(t, QStringLiteral("EVENTSEX"), r.eventSex);
    PutText(t, QStringLiteral("GROUP"), r.group);
    PutText(t, QStringLiteral("SUBGR"), r.subGr);
    t.setAsIs(QStringLiteral("INACTIVE"), db::Variant(r.inactive));
    PutText(t, QStringLiteral("CLASS"), r.cls);
    t.setAsIs(QStringLiteral("ATHLETE"), db::Variant(r.athlete));
    PutText(t, QStringLiteral("MEET"), ReportCase(r.meetName));
    if (r.start.isValid())
        t.setAsIs(QStringLiteral("MEETSTART"), db::Variant(r.start));
    if (r.end.isValid())
        t.setAsIs(QStringLiteral("MEETEND"), db::Variant(r.end));
    PutText(t, QStringLiteral("I_R"), r.iR);
    // INTDIST and INTEVENT keep the bare numbers beside the readable DISTANCE and EVENT texts
    // written next.
    t.setAsIs(QStringLiteral("INTDIST"), db::Variant(r.distance));
    t.setAsIs(QStringLiteral("INTEVENT"), db::Variant(r.event));
    int legs = 4;
    PutText(t, QStringLiteral("DISTANCE"), EventDistanceText(r.distance, r.event, r.eventUnit, legs));
    // An event number outside the name table leaves EVENT unset instead of reading past the
    // table's end.
    if (r.event >= 0 && r.event < int(gEventNames.size()))
        PutText(t, QStringLiteral("EVENT"), gEventNames[size_t(r.event)]);
    PutText(t, QStringLiteral("EV_SPEC"), r.note);
    t.setAsIs(QStringLiteral("MEETID"), db::Variant(r.meetId));
    t.setAsIs(QStringLiteral("TEAMID"), db::Variant(r.teamId));
    PutText(t, QStringLiteral("TEAM"), ReportNameCase(r.shortName.isEmpty() ? r.tcode : r.shortName));
    PutText(t, QStringLiteral("TEAMCODE"), r.tcode);
}

void WriteClosingFields(ReportRowWriter& t, const SourceRow& r, bool byDivision, bool withEventDivision)
{
    PutText(t, QStringLiteral("F_P"), r.fp);
    // SPLIT carries the row's Result.Result value; the score is not written here.
    t.setAsIs(QStringLiteral("SPLIT"), db::Variant(r.result));
    // Relay rows take the age range from the relay itself, others from the meet event.
    const AgeGroup g = AgeGroupOf(byDivision, r.bracket, r.iR == kKindRelay ? r.relayLoHi : r.loHi);
    PutText(t, QStringLiteral("AGEGROUP"), g.text);
    t.setAsIs(QStringLiteral("LO_HI"), db::Variant(g.loHi));
    // Only WITHEVENTDIVISION decides whether the division is appended. BYDIVISION is not looked
    // at, so the caller has to settle this for meets by age divisions.
    const QString mtev = MtevText(r.mtev, r.mtevx, withEventDivision ? r.division : QString());
    if (!mtev.isEmpty())
        PutText(t, QStringLiteral("MTEV"), mtev);
}

// Reads whatever row the recordset stands on, so the caller must have found the runner's row
// before.
RelayRunner ReadRelayRunner(const db::Recordset& a)
{
    RelayRunner r;
    r.last = a.Value(QStringLiteral("LAST")).nzString();
    r.first = a.Value(QStringLiteral("FIRST")).nzString();
    r.initial = a.Value(QStringLiteral("INITIAL")).nzString();
    r.pref = a.Value(QStringLiteral("PREF")).nzString();
    r.sex = a.Value(QStringLiteral("SEX")).nzString();
    r.cls = a.Value(QStringLiteral("CLASS")).nzString();
    r.idNo = a.Value(QStringLiteral("ID_NO")).nzString();
    r.birth = VariantDate(a.Value(QStringLiteral("BIRTH")));
    r.inactive = a.Value(QStringLiteral("INACTIVE")).nzBool();
    r.key = qint32(a.Value(QStringLiteral("ATHLETE")).nzLong());
    return r;
}

QString RelayRunnerAge(const QString& teamType, const RelayRunner& p, const QDate& ageUp)
{
    // A school runner of class " 11 " shows "11"; the birth date plays no part there, while other
    // team types ignore the class.
    if (teamType.trimmed() == QLatin1String("SCH"))
        return p.cls.trimmed().isEmpty() ? QStringLiteral("0") : p.cls.trimmed();
    return QString::number(AgeOnDate(p.birth, ageUp));
}

} // namespace ks
