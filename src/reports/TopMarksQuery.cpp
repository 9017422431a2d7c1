#include "reports/TopMarksQuery.h"

#include "base/Clock.h"
#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "base/NumberText.h"
#include "core/Ages.h"
#include "core/EventKinds.h"
#include "core/FilterSQL.h"
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/ResultKinds.h"
#include "platform/db/EngineError.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/db/Types.h"
#include "platform/db/Workspace.h"
#include "platform/ui/Host.h"
#include "reportkit/ReportFilters.h"
#include "reports/TopMarksHeldRows.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <exception>
#include <limits>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace ks {

namespace {

QString TopNum(qint64 n)
{
    return QString::number(n);
}

// The columns ReadTopMarksRow reads, in place of every column of the five tables: the query sorts
// and keeps each of its rows, so its width is most of its time.
constexpr std::array<std::string_view, 47> kIndividualColumns = {
    "RESULT.RESULT",        "RESULT.EVENT",    "RESULT.DISTANCE",  "RESULT.EV_SPEC",  "RESULT.I_R",
    "RESULT.MEET",          "RESULT.SCORE",    "RESULT.SORT_ID",   "RESULT.NT",       "RESULT.TIMING",
    "RESULT.MARK_YD",       "RESULT.EX",       "RESULT.F_P",       "RESULT.POINTS",   "RESULT.PLACE",
    "RESULT.WIND",          "MTEVENT.MTEV",    "MTEVENT.MTEVX",    "MTEVENT.BRACKET", "MTEVENT.AthsInRelay",
    "MTEVENT.MultiEventID", "MTEVENT.LO_HI",   "MTEVENT.DIVISION", "TEAM.TEAM",       "TEAM.TCODE",
    "TEAM.SHORT",           "TEAM.TNAME",      "TEAM.TTYPE",       "MEET.MNAME",      "MEET.START",
    "MEET.[END]",           "MEET.AGEUP",      "MEET.MTYPE",       "MEET.OUT_DOOR",   "ATHLETE.ATHLETE",
    "ATHLETE.LAST",         "ATHLETE.FIRST",   "ATHLETE.INITIAL",  "ATHLETE.PREF",    "ATHLETE.BIRTH",
    "ATHLETE.ID_NO",        "ATHLETE.COMP_NO", "ATHLETE.SEX",      "ATHLETE.[GROUP]", "ATHLETE.SUBGR",
    "ATHLETE.CLASS",        "ATHLETE.INACTIVE"};

// The columns ReadTopMarksRelayRow reads, in place of every column of the five tables.
constexpr std::array<std::string_view, 40> kRelayColumns = {
    "RESULT.RESULT",    "RESULT.EVENT",    "RESULT.DISTANCE",     "RESULT.EV_SPEC",       "RESULT.I_R",     "RESULT.MEET",
    "RESULT.SCORE",     "RESULT.SORT_ID",  "RESULT.NT",           "RESULT.TIMING",        "RESULT.MARK_YD", "RESULT.EX",
    "RESULT.F_P",       "RESULT.POINTS",   "RESULT.PLACE",        "RESULT.WIND",          "RESULT.ATHLETE", "MTEVENT.MTEV",
    "MTEVENT.MTEVX",    "MTEVENT.BRACKET", "MTEVENT.AthsInRelay", "MTEVENT.MultiEventID", "MTEVENT.LO_HI",  "MTEVENT.DIVISION",
    "MTEVENT.EVENT_YM", "TEAM.TEAM",       "TEAM.TCODE",          "TEAM.SHORT",           "TEAM.TNAME",     "TEAM.TTYPE",
    "MEET.MNAME",       "MEET.START",      "MEET.[END]",          "MEET.AGEUP",           "MEET.MTYPE",     "MEET.OUT_DOOR",
    "MEET.AGEGROUPS",   "RELAY.SEX",       "RELAY.LO_HI",         "RELAY.LETTER"};

// The place of COLUMN in a column list, found while compiling: a snapshot and a stream give the
// columns in the order the list names them.
template <const auto& Columns>
consteval int Col(std::string_view column)
{
    for (std::size_t i = 0; i < Columns.size(); ++i)
        if (Columns[i] == column)
            return int(i);
    throw "not a column of the list";
}

template <std::size_t N>
QString ColumnList(const std::array<std::string_view, N>& columns)
{
    QStringList names;
    for (std::string_view c : columns)
        names << QString::fromLatin1(c.data(), qsizetype(c.size()));
    return names.join(QStringLiteral(", "));
}

// The names a recordset finds a list's columns by ("MEET.END" for "MEET.[END]"), made once: a
// snapshot of any statement over the joins is read by them, whatever columns it holds.
template <const auto& Columns>
const std::array<QString, Columns.size()>& LookupNames()
{
    static const std::array<QString, Columns.size()> names = [] {
        std::array<QString, Columns.size()> out;
        for (std::size_t i = 0; i < Columns.size(); ++i)
            out[i] = QString::fromLatin1(Columns[i].data(), qsizetype(Columns[i].size())).remove(u'[').remove(u']');
        return out;
    }();
    return names;
}

// A snapshot's row read by the names of a list's columns.
template <const auto& Columns>
struct ByName {
    const db::Recordset& rs;
    db::Variant Value(int column) const { return rs.Value(LookupNames<Columns>()[std::size_t(column)]); }
};

// A field's value read as a number: the numeric value of its text, 0 when missing.
qint32 WholeOf(const db::Variant& v)
{
    return v.isNumeric() ? qint32(v.nzLong()) : qint32(RoundHalfEven(ValText(v.nzString())));
}

} // namespace

// The row in hand of the individual rows, as SQLite holds it: a stream's, or a row read in parts
// and held for its turn.
class TopMarksRowSource {
public:
    virtual ~TopMarksRowSource() = default;
    // Past the last row.
    virtual bool done() const = 0;
    virtual void next() = 0;
    virtual int columnCount() const = 0;
    // The type of the field COLUMN comes from (db::DataType), 0 for an expression.
    virtual int fieldType(int column) const = 0;
    virtual db::NativeRow::Cell cell(int column) const = 0;
    // COLUMN's value as a snapshot converts it, by its field's type.
    virtual db::Variant value(int column) const = 0;
};

namespace {

class StreamRowSource final : public TopMarksRowSource {
public:
    explicit StreamRowSource(db::RowStream& s) : stream_(s), row_(s.Native()) {}
    bool done() const override { return !stream_.IsOpen(); }
    void next() override
    {
        stream_.MoveNext();
        if (stream_.IsOpen())
            row_ = stream_.Native();
    }
    int columnCount() const override { return stream_.ColumnCount(); }
    int fieldType(int column) const override { return stream_.FieldType(column); }
    db::NativeRow::Cell cell(int column) const override { return row_.cell(column); }
    db::Variant value(int column) const override { return stream_.Value(column); }

private:
    db::RowStream& stream_;
    db::NativeRow row_;
};

// The rows read in parts, held and put in order.
class TopMarksHeldSource final : public TopMarksRowSource {
public:
    explicit TopMarksHeldSource(TopMarksHeldRows rows) : rows_(std::move(rows)) {}
    bool done() const override { return rows_.done(); }
    void next() override { rows_.next(); }
    int columnCount() const override { return rows_.columnCount(); }
    int fieldType(int column) const override { return rows_.fieldType(column); }
    db::NativeRow::Cell cell(int column) const override { return rows_.cell(column); }
    db::Variant value(int column) const override { return rows_.value(column); }

private:
    TopMarksHeldRows rows_;
};

} // namespace

// The fields of a row that are those of its meet's one row.
struct TopMarksMeetFields {
    QString name;
    db::Variant start, end, ageUp;
    QString type, outDoor;
};

// The fields of the rows of a source, each made of what SQLite holds exactly as it is made of the
// value a snapshot converts, and kept while its column holds what it held in the row before: an
// athlete's, a meet's and a team's fields repeat row after row, and a text or a whole number is
// read without a value made of it first.
class TopMarksStreamFields {
public:
    explicit TopMarksStreamFields(const TopMarksRowSource& s) : source_(s)
    {
        held_.resize(std::size_t(s.columnCount()));
        for (int c = 0; c < s.columnCount(); ++c)
            held_[std::size_t(c)].type = s.fieldType(c);
    }

    const QString& text(int column) const
    {
        Held& h = held_[std::size_t(column)];
        if (!repeats(h, column, Made::Text)) {
            if (h.kind == db::NativeRow::Text && h.type != db::dbDate)
                h.text = QString::fromUtf8(h.bytes.data(), qsizetype(h.bytes.size()));
            else if (h.kind == db::NativeRow::Null)
                h.text = QString();
            else
                h.text = source_.value(column).nzString();
        }
        return h.text;
    }
    qint32 whole(int column) const
    {
        Held& h = held_[std::size_t(column)];
        if (!repeats(h, column, Made::Whole)) {
            const bool plain = h.type == 0 || h.type == db::dbByte || h.type == db::dbInteger || h.type == db::dbLong;
            if (h.kind == db::NativeRow::Whole && plain && h.whole >= std::numeric_limits<qint32>::min()
                && h.whole <= std::numeric_limits<qint32>::max())
                h.number = qint32(h.whole);
            else
                h.number = WholeOf(source_.value(column));
        }
        return h.number;
    }
    // COLUMN's stored key.
    TopMarksRow::ReadKey key(int column) const
    {
        const db::NativeRow::Cell cell = source_.cell(column);
        return {cell.kind == db::NativeRow::Whole, cell.whole};
    }
    const db::Variant& Value(int column) const
    {
        Held& h = held_[std::size_t(column)];
        if (!repeats(h, column, Made::Value))
            h.value = ValueOf(h, column);
        return h.value;
    }
    // The fields of the meet of stored key KEY as read from its row before, when they were.
    const TopMarksMeetFields* meet(qint64 key) const
    {
        const auto at = meets_.constFind(key);
        return at == meets_.constEnd() ? nullptr : &*at;
    }
    void keepMeet(qint64 key, const TopMarksMeetFields& fields) const { meets_.insert(key, fields); }

private:
    enum class Made { Nothing, Text, Whole, Value };
    struct Held {
        int type = 0;              // the field's
        Made made = Made::Nothing; // what was made of the stored value below
        int kind = 0;              // the stored value's (NativeRow::Kind), 0 for none
        qint64 whole = 0;
        std::string bytes;
        QString text;
        qint32 number = 0;
        db::Variant value;
    };
    // The value of COLUMN, whose stored value H holds: Null, or a whole number of a field of whole
    // numbers or of a Boolean, made here as the stream makes it; any other by the source.
    db::Variant ValueOf(const Held& h, int column) const
    {
        if (h.kind == db::NativeRow::Null)
            return db::Variant::null();
        if (h.kind == db::NativeRow::Whole) {
            switch (h.type) {
            case db::dbBoolean: return db::Variant(h.whole != 0);
            case db::dbByte: return db::Variant::fromByte(int(h.whole));
            case db::dbInteger: return db::Variant::fromInteger(int(h.whole));
            case db::dbLong: return db::Variant::fromLong(h.whole);
            default: break;
            }
        }
        return source_.value(column);
    }
    // Whether COLUMN holds the stored value H made MADE of; when not, H holds it now, and the
    // caller makes its field of it. A real or a binary value never counts as held.
    bool repeats(Held& h, int column, Made made) const
    {
        const db::NativeRow::Cell cell = source_.cell(column);
        const db::NativeRow::Kind kind = cell.kind;
        bool same = h.made == made && h.kind == kind;
        switch (kind) {
        case db::NativeRow::Whole: {
            const qint64 v = cell.whole;
            same = same && h.whole == v;
            h.whole = v;
            break;
        }
        case db::NativeRow::Text: {
            const QByteArrayView t = cell.text;
            const std::size_t n = std::size_t(t.size());
            same = same && h.bytes.size() == n && (n == 0 || std::memcmp(h.bytes.data(), t.data(), n) == 0);
            if (!same)
                h.bytes.assign(t.data(), n);
            break;
        }
        case db::NativeRow::Null: break;
        default: same = false; break;
        }
        h.kind = kind == db::NativeRow::Real || kind == db::NativeRow::Bytes ? 0 : kind;
        h.made = made;
        return same;
    }

    const TopMarksRowSource& source_;
    mutable std::vector<Held> held_;
    // By the rows' stored meet key: in the name orders an athlete's rows come meet after meet and a
    // meet comes back after others, so its fields (three dates among them) are made once, not for
    // each of its rows.
    mutable QHash<qint64, TopMarksMeetFields> meets_;
};

namespace {

template <class Values>
QString Text(const Values& row, int column)
{
    return row.Value(column).nzString();
}

const QString& Text(const TopMarksStreamFields& row, int column)
{
    return row.text(column);
}

// TEXT into FIELD, unless FIELD holds that very text already (the same storage and length): a
// column read in place keeps its text while its value repeats, and the row read into is the row
// before.
void Assign(QString& field, const QString& text)
{
    if (field.data_ptr() != text.data_ptr())
        field = text;
}

void Assign(QString& field, QString&& text)
{
    field = std::move(text);
}

// A field read as a number: the numeric value of its text, 0 when missing.
template <class Values>
qint32 Whole(const Values& row, int column)
{
    return WholeOf(row.Value(column));
}

qint32 Whole(const TopMarksStreamFields& row, int column)
{
    return row.whole(column);
}

// Whether COLUMN of ROW holds the key HELD holds, its fields being those of the row of that key
// (held now); a snapshot's rows are always read whole.
template <class Values>
bool SameKey(const Values&, int, TopMarksRow::ReadKey&)
{
    return false;
}

bool SameKey(const TopMarksStreamFields& row, int column, TopMarksRow::ReadKey& held)
{
    const TopMarksRow::ReadKey now = row.key(column);
    const bool same = now.whole && held.whole && now.value == held.value;
    held = now;
    return same;
}

// Whether R's meet fields are those read before for the meet of key HELD (the meet's one row
// gives the same fields wherever its rows come); a snapshot's rows are always read whole.
template <class Values>
bool RecallMeet(const Values&, const TopMarksRow::ReadKey&, TopMarksRow&)
{
    return false;
}

template <class Values>
void RememberMeet(const Values&, const TopMarksRow::ReadKey&, const TopMarksRow&)
{}

bool RecallMeet(const TopMarksStreamFields& row, const TopMarksRow::ReadKey& held, TopMarksRow& r)
{
    const TopMarksMeetFields* m = held.whole ? row.meet(held.value) : nullptr;
    if (!m)
        return false;
    Assign(r.mName, m->name);
    r.start = m->start;
    r.end = m->end;
    r.ageUp = m->ageUp;
    Assign(r.mType, m->type);
    Assign(r.outDoor, m->outDoor);
    return true;
}

void RememberMeet(const TopMarksStreamFields& row, const TopMarksRow::ReadKey& held, const TopMarksRow& r)
{
    if (held.whole)
        row.keepMeet(held.value, {r.mName, r.start, r.end, r.ageUp, r.mType, r.outDoor});
}

// The fields a relay row and an individual row share. The team's and the meet's are those of
// their one row (the joins are on their keys): the same while the key is.
template <const auto& Columns, class Values>
void ReadSharedFields(const Values& row, TopMarksRow& r)
{
    r.result = Whole(row, Col<Columns>("RESULT.RESULT"));
    r.event = Whole(row, Col<Columns>("RESULT.EVENT"));
    r.distance = Whole(row, Col<Columns>("RESULT.DISTANCE"));
    Assign(r.evSpec, Text(row, Col<Columns>("RESULT.EV_SPEC")));
    Assign(r.iR, Text(row, Col<Columns>("RESULT.I_R")));
    r.meet = Whole(row, Col<Columns>("RESULT.MEET"));
    r.score = row.Value(Col<Columns>("RESULT.SCORE"));
    r.sortId = Whole(row, Col<Columns>("RESULT.SORT_ID"));
    r.nt = Whole(row, Col<Columns>("RESULT.NT"));
    Assign(r.timing, Text(row, Col<Columns>("RESULT.TIMING")));
    Assign(r.markYD, Text(row, Col<Columns>("RESULT.MARK_YD")));
    Assign(r.ex, Text(row, Col<Columns>("RESULT.EX")));
    Assign(r.fp, Text(row, Col<Columns>("RESULT.F_P")));
    r.points = Whole(row, Col<Columns>("RESULT.POINTS"));
    r.place = Whole(row, Col<Columns>("RESULT.PLACE"));
    Assign(r.wind, Text(row, Col<Columns>("RESULT.WIND")));
    Assign(r.mtEv, Text(row, Col<Columns>("MTEVENT.MTEV")));
    Assign(r.mtEvX, Text(row, Col<Columns>("MTEVENT.MTEVX")));
    r.bracket = Whole(row, Col<Columns>("MTEVENT.BRACKET"));
    r.athsInRelay = Whole(row, Col<Columns>("MTEVENT.AthsInRelay"));
    r.multiEventId = Whole(row, Col<Columns>("MTEVENT.MultiEventID"));
    r.loHi = Whole(row, Col<Columns>("MTEVENT.LO_HI"));
    Assign(r.division, Text(row, Col<Columns>("MTEVENT.DIVISION")));
    if (!SameKey(row, Col<Columns>("TEAM.TEAM"), r.teamRead)) {
        r.teamId = Whole(row, Col<Columns>("TEAM.TEAM"));
        Assign(r.tcode, Text(row, Col<Columns>("TEAM.TCODE")));
        Assign(r.shortName, Text(row, Col<Columns>("TEAM.SHORT")));
        Assign(r.tname, Text(row, Col<Columns>("TEAM.TNAME")));
        Assign(r.ttype, Text(row, Col<Columns>("TEAM.TTYPE")));
    }
    if (!SameKey(row, Col<Columns>("RESULT.MEET"), r.meetRead) && !RecallMeet(row, r.meetRead, r)) {
        Assign(r.mName, Text(row, Col<Columns>("MEET.MNAME")));
        r.start = row.Value(Col<Columns>("MEET.START"));
        r.end = row.Value(Col<Columns>("MEET.[END]"));
        r.ageUp = row.Value(Col<Columns>("MEET.AGEUP"));
        Assign(r.mType, Text(row, Col<Columns>("MEET.MTYPE")));
        Assign(r.outDoor, Text(row, Col<Columns>("MEET.OUT_DOOR")));
        RememberMeet(row, r.meetRead, r);
    }
}

// SQL, a "SELECT * FROM" of the shared joins, reading COLUMNS alone.
QString WithColumns(const QString& sql, const QString& columns)
{
    const QString every = QStringLiteral("SELECT * FROM ");
    return sql.startsWith(every) ? QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + sql.mid(every.size()) : sql;
}

// Into R, over the row it held: its texts' storage is reused, no row made and let go a row.
template <class Values>
void ReadTopMarksRowInto(const Values& row, TopMarksRow& r)
{
    ReadSharedFields<kIndividualColumns>(row, r);
    // The athlete's fields are those of the athlete's one row.
    if (SameKey(row, Col<kIndividualColumns>("ATHLETE.ATHLETE"), r.athleteRead))
        return;
    r.athlete = Whole(row, Col<kIndividualColumns>("ATHLETE.ATHLETE"));
    Assign(r.last, Text(row, Col<kIndividualColumns>("ATHLETE.LAST")));
    Assign(r.first, Text(row, Col<kIndividualColumns>("ATHLETE.FIRST")));
    Assign(r.initial, Text(row, Col<kIndividualColumns>("ATHLETE.INITIAL")));
    Assign(r.pref, Text(row, Col<kIndividualColumns>("ATHLETE.PREF")));
    r.birth = row.Value(Col<kIndividualColumns>("ATHLETE.BIRTH"));
    Assign(r.idNo, Text(row, Col<kIndividualColumns>("ATHLETE.ID_NO")));
    r.compNo = row.Value(Col<kIndividualColumns>("ATHLETE.COMP_NO"));
    Assign(r.sex, Text(row, Col<kIndividualColumns>("ATHLETE.SEX")));
    Assign(r.group, Text(row, Col<kIndividualColumns>("ATHLETE.[GROUP]")));
    Assign(r.subGr, Text(row, Col<kIndividualColumns>("ATHLETE.SUBGR")));
    Assign(r.cls, Text(row, Col<kIndividualColumns>("ATHLETE.CLASS")));
    r.inactive = row.Value(Col<kIndividualColumns>("ATHLETE.INACTIVE")).nzBool();
}

template <class Values>
TopMarksRow ReadTopMarksRow(const Values& row)
{
    TopMarksRow r;
    ReadTopMarksRowInto(row, r);
    return r;
}

TopMarksRow ReadTopMarksRelayRow(const db::Recordset& rs)
{
    const ByName<kRelayColumns> row{rs};
    TopMarksRow r;
    ReadSharedFields<kRelayColumns>(row, r);
    r.relayKey = Whole(row, Col<kRelayColumns>("RESULT.ATHLETE"));
    r.relaySex = Text(row, Col<kRelayColumns>("RELAY.SEX"));
    r.relayLoHi = Whole(row, Col<kRelayColumns>("RELAY.LO_HI"));
    r.letter = Text(row, Col<kRelayColumns>("RELAY.LETTER"));
    r.eventYM = Text(row, Col<kRelayColumns>("MTEVENT.EVENT_YM"));
    r.meetAgeGroups = Text(row, Col<kRelayColumns>("MEET.AGEGROUPS"));
    return r;
}

// The individual filters on the athlete and the result kind (relay legs, goals).
void AddKindFilters(const TopMarksOptions& o, QString& m, QString& f)
{
    f += GroupComboFilter(o.groups) + SexFilter(o.sex);
    if (!o.inactive)
        f += QStringLiteral(" and not Inactive");
    if (o.onlyRelayLegs) {
        m += QStringLiteral(" AND Result.I_R='%1'").arg(kKindRelayLeg);
        return;
    }
    m += QStringLiteral(" AND (Result.I_R='%1'").arg(kKindIndividual);
    if (o.relayLegs)
        m += QStringLiteral(" OR Result.I_R='%1'").arg(kKindRelayLeg);
    m += o.goals ? QStringLiteral(" OR Result.I_R='%1')").arg(kKindGoal) : QStringLiteral(")");
}

void AddEventFilters(const TopMarksOptions& o, QString& f)
{
    switch (o.eventClass) {
    case 1: f += QStringLiteral(" AND RESULT.DISTANCE>0"); break;
    case 2:
        f += QStringLiteral(" AND RESULT.DISTANCE=0 AND (RESULT.EVENT<=%1 OR RESULT.EVENT=%2)")
                 .arg(kEventOther)
                 .arg(kEventSuperWeight);
        break;
    case 3: f += QStringLiteral(" AND RESULT.EVENT>=%1 AND RESULT.EVENT<>%2").arg(kEventDecathlon).arg(kEventSuperWeight); break;
    default: break;
    }
    if (o.eventRow > 0) {
        if (o.relay)
            f += QStringLiteral(" AND RESULT.EVENT=") + TopNum(o.eventRow + kEventOther);
        else
            f += QStringLiteral(" AND Result.Event=") + TopNum(o.eventRow <= kEventOther ? o.eventRow : kEventSuperWeight);
    }
    const double d = ValText(o.distanceText);
    if (d <= 0)
        return;
    const QString c = o.distanceCompare == tmcGreater ? QStringLiteral(">=")
                      : o.distanceCompare == tmcLess  ? QStringLiteral("<=")
                                                      : QStringLiteral("=");
    f += QStringLiteral(" AND RESULT.DISTANCE<>0 ");
    if (!o.relay && o.eventRow == kEventMileRun) {
        // The Mile Run chosen: the box holds miles, stored in tenths.
        f += QStringLiteral(" AND RESULT.DISTANCE") + c + TopNum(qint64(RoundHalfEven(d * 10)));
        return;
    }
    const qint64 whole = qint64(RoundHalfEven(d));
    f += QStringLiteral(" AND ((RESULT.DISTANCE") + c + TopNum(whole)
         + QStringLiteral(" and RESULT.EVENT<>%1)").arg(kEventMileRun);
    // Mile Run marks, kept in tenths of a mile, are matched through whole miles.
    const qint64 miles = qint64(std::floor(d / 1600));
    if (o.distanceCompare == tmcGreater)
        f += QStringLiteral(" OR (RESULT.EVENT=%1 AND RESULT.DISTANCE>=").arg(kEventMileRun) + TopNum(miles * 10)
             + QStringLiteral("))");
    else if (o.distanceCompare == tmcLess && miles >= 1)
        f += QStringLiteral(" OR (RESULT.EVENT=%1 AND RESULT.DISTANCE<=").arg(kEventMileRun) + TopNum(miles * 10)
             + QStringLiteral("))");
    else // no Mile Run mark: the first clause leaves them out already
        f += QStringLiteral(")");
}

// The date ages are taken on: the one meet's age-up date (else its start); over several meets
// today or the system age-up date.
QDate TopMarksAgeDate(const TopMarksOptions& o)
{
    if (o.meetRow > 0) {
        db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT AGEUP, START FROM MEET WHERE MEET=?"), db::dbOpenSnapshot, 0,
                                             {db::Variant(o.meetId)});
        QDate d;
        if (!rs.Eof()) {
            d = FieldDate(rs.Value(QStringLiteral("AGEUP")));
            if (!d.isValid())
                d = FieldDate(rs.Value(QStringLiteral("START")));
        }
        rs.Close();
        return d;
    }
    return gOptAgeupToCurrent ? Today() : gOptSysAgeUp;
}

void AddPlaceFilters(const TopMarksOptions& o, QString& f, db::Params& params)
{
    if (o.venue != tmvBoth)
        f += o.venue == tmvIndoors ? QStringLiteral(" AND OUT_DOOR='I'") : QStringLiteral(" AND OUT_DOOR='O'");
    AddEventFilters(o, f);
    // Codes from the lists go in as parameters.
    if (o.regionRow > 0) {
        f += QStringLiteral(" AND TEAM.REGION=?");
        params.add(o.regionKey);
    }
    if (o.divisionRow > 0) {
        if (o.ageGrouping == QLatin1String("D")) {
            f += QStringLiteral(" AND MTEVENT.BRACKET=?");
            params.add(qint32(RoundHalfEven(ValText(o.divisionText))));
        } else if (o.ageGrouping == QLatin1String("O")) {
            f += QStringLiteral(" AND MTEVENT.DIVISION=?");
            params.add(o.divisionText.trimmed());
        }
    }
    if (o.ageGrouping == QLatin1String("A") && !(o.lowAge + o.highAge).trimmed().isEmpty() && o.sort != tmsEvent) {
        const BirthBounds b = BirthDateBounds(ValText(o.lowAge) > 0 ? o.lowAge : QString(),
                                              ValText(o.highAge) > 0 ? o.highAge : QString(), TopMarksAgeDate(o));
        if (b.onOrBefore.isValid()) {
            f += QStringLiteral(" AND ATHLETE.BIRTH<=?");
            params.add(b.onOrBefore);
        }
        if (b.after.isValid()) {
            f += QStringLiteral(" AND ATHLETE.BIRTH>?");
            params.add(b.after);
        }
    }
}

void AddMeetFilters(const TopMarksOptions& o, QString& m, db::Params& params)
{
    // Goals have a meet of their own, of type "G", whatever its date.
    const QString orGoal = o.goals ? QStringLiteral(" or MEET.MTYPE='%1')").arg(kMeetTypeGoal) : QString();
    const QString open = o.goals ? QStringLiteral(" AND (") : QStringLiteral(" AND ");
    if (o.sinceDate().isValid()) {
        m += open + QStringLiteral("MEET.START>=?") + orGoal;
        params.add(o.sinceDate());
    }
    if (o.untilDate().isValid()) {
        m += open + QStringLiteral("MEET.START<=?") + orGoal;
        params.add(o.untilDate());
    }
    if (o.meetTypeRow > 0) {
        m += QStringLiteral(" AND MEET.MTYPE=?");
        params.add(o.meetTypeKey);
    }
    m += MeetKindFilter(o.meetKindRow); // empty for the first row, all kinds
}

// The scratch table of the results the engine's cut keeps: this connection's alone.
const QString kTopMarksKeepTable = QStringLiteral("TOPMARKSKEEP");

// Whether the engine may cut the rows to each group's top N before they are read: by event in
// open age groups over all meets, where every row the query gives is written and the keeper's
// group of a row follows from its own fields (TopMarksKeeper and TopMarksAgesOf), the custom
// order leaving out whole events, and the ranks a re-ranked run asks for narrowing the cut's rows
// as they narrow the query's; not beside the splits, which are written for every row the
// keeper takes in, even one it later pushes out, nor beside the improvement, which measures a
// kept mark against marks the cut would leave out.
bool CutInEngine(const TopMarksOptions& o, const TopMarksRun& run)
{
    return !o.relay && o.meetRow == 0 && run.topN > 0 && run.groupByEvent && !run.bestOnly && o.sort == tmsEvent
           && o.ageGrouping == QLatin1String("O") && !o.forRecords && !o.improvementMode() && o.splits == 0;
}

// The row ids the translator adds to SQL for an updatable recordset, which a walk in place does not
// read: a tenth of the walk.
void RemoveRowIds(QString& sql)
{
    static const QRegularExpression rowIds(QStringLiteral(R"(, "[A-Za-z_]+"\.rowid AS "\$k\d+")"));
    sql.remove(rowIds);
}

// Whether the rows may be read in parts at once, each part by the results' row ids, and put in
// order after: the spreadsheet over every meet, whose order is of the athletes' names alone. A
// filter on the meets' dates or type leaves the engine its walk from the meets chosen.
bool ReadInParts(const TopMarksOptions& o)
{
    return !o.relay && o.forSpreadSheet && o.meetRow == 0 && !o.sinceDate().isValid() && !o.untilDate().isValid()
           && o.meetTypeRow <= 0;
}

// The columns of KeepSelection between the key and the CONVT.
constexpr std::size_t kKeepGroupColumns = 9;

// The native selection of the rows of FROM (the query past its column list, in the program's
// dialect) for the engine's cut: each row's key, the columns its keeper group follows from (a
// unit, an age group and a trimmed note are made of them) and its CONVT as the keeper reckons
// it. The results are read in their stored order, which a scan does faster than the meet index.
QString KeepSelection(const QString& from)
{
    QString sql = gDb.Translate(
        QStringLiteral("SELECT RESULT.RESULT, RESULT.EVENT, RESULT.DISTANCE, RESULT.MARK_YD, MTEVENT.AthsInRelay, "
                       "RESULT.EV_SPEC, ATHLETE.SEX, MTEVENT.DIVISION, IIf(ATHLETE.BIRTH IS NULL, 1, 0), TEAM.TTYPE, "
                       "IIf(Nz(RESULT.NT, 0) <> 0, %1, IIf(Nz(RESULT.SCORE, 0) <> 0, Nz(RESULT.SORT_ID, 0), %2))")
            .arg(kTopMarksStatusConvt)
            .arg(kNoMarkConvt)
        + from);
    sql.replace(QStringLiteral("FROM \"RESULT\" INNER JOIN"), QStringLiteral("FROM \"RESULT\" NOT INDEXED INNER JOIN"));
    RemoveRowIds(sql);
    // The athletes, meet events and teams are copied once into SQLite's scratch tables under their
    // own names, which SQLite gives an index of their join columns: each result then finds its rows
    // in those, not through an index and a row of the file per table.
    QStringList copies;
    for (const char* table : {"Athlete", "MTEVENT", "TEAM"}) {
        const QString join = QStringLiteral("INNER JOIN \"%1\" ON").arg(QLatin1String(table));
        if (sql.count(join) != 1)
            continue;
        const QString copy = QStringLiteral("ks_keep_") + QLatin1String(table);
        sql.replace(join, QStringLiteral("INNER JOIN \"%1\" AS \"%2\" ON").arg(copy, QLatin1String(table)));
        copies << QStringLiteral("\"%1\" AS MATERIALIZED (SELECT * FROM \"%2\")").arg(copy, QLatin1String(table));
    }
    if (!copies.isEmpty())
        sql.prepend(QStringLiteral("WITH ") + copies.join(QStringLiteral(", ")) + QLatin1Char(' '));
    return sql;
}

namespace {

struct KeepRow {
    qint32 convt;
    qint64 key;
};
using KeepGroups = QHash<QByteArray, std::vector<KeepRow>>;

// One part's rows by group.
struct KeepPart {
    KeepGroups groups;
    QByteArray group;
    // Rows in stored order come event by event, so a row's group is mostly the one before: that one
    // is kept at hand (valid until the next insertion, which only a look-up here makes).
    QByteArray lastGroup;
    std::vector<KeepRow>* last = nullptr;

    void take(const db::NativeRow& v)
    {
        // The key, the group's columns, the CONVT. The key's buffer is reused from row to row.
        group.resize(0);
        for (int c = 1; c <= int(kKeepGroupColumns); ++c)
            v.appendKey(c, group);
        if (!last || group != lastGroup) {
            last = &groups[group];
            lastGroup = group;
        }
        last->push_back({qint32(v.integer(int(kKeepGroupColumns) + 1)), v.integer(0)});
    }
};

} // namespace

// The keys of the rows of SELECTION (KeepSelection's) whose mark ranks within the top N of its
// group, ties at the N-th mark kept. The groups are the keeper's or finer, compared exactly as
// the keeper compares them or more finely: a row the keeper keeps has fewer than N better marks
// in its group, so in any finer one, and the rows left out would all have been cut. The values
// are compared as SQLite holds them (a number and its text stand apart), converting nothing.
std::vector<qint64> KeptResults(const QString& selection, const db::Params& params, int topN)
{
    // Groups are kept per part and joined after: which rows a group keeps does not depend on the
    // order its rows came in.
    std::vector<KeepPart> parts(1);
    bool read = false;
    if (db::EndsInOneWhereTerm(selection)) {
        parts.resize(size_t(db::ReadParts()));
        read = gDb.ForEachRowInPlaceInParts(selection + QStringLiteral(" AND \"RESULT\".rowid BETWEEN ? AND ?"), params,
                                            QStringLiteral("RESULT"),
                                            [&](int part, const db::NativeRow& v) {
                                                parts[size_t(part)].take(v);
                                                return true;
                                            })
               > 0;
        if (!read)
            parts.assign(1, KeepPart());
    }
    if (!read)
        gDb.ForEachRowInPlace(selection, params, [&](const db::NativeRow& v) {
            parts.front().take(v);
            return true;
        });
    KeepGroups& groups = parts.front().groups;
    for (size_t p = 1; p < parts.size(); ++p)
        for (auto it = parts[p].groups.begin(); it != parts[p].groups.end(); ++it) {
            std::vector<KeepRow>& into = groups[it.key()];
            into.insert(into.end(), it.value().begin(), it.value().end());
        }
    std::vector<qint64> kept;
    for (std::vector<KeepRow>& rows : groups) {
        if (qsizetype(rows.size()) > topN) {
            std::nth_element(rows.begin(), rows.begin() + (topN - 1), rows.end(),
                             [](const KeepRow& a, const KeepRow& b) { return a.convt < b.convt; });
            const qint32 cut = rows[std::size_t(topN - 1)].convt;
            for (const KeepRow& r : rows)
                if (r.convt <= cut)
                    kept.push_back(r.key);
        } else {
            for (const KeepRow& r : rows)
                kept.push_back(r.key);
        }
    }
    return kept;
}

// Empties the keep table, made on this connection's first cut; false when it cannot be had.
bool PrepareKeepTable()
{
    try {
        gDb.Execute(QStringLiteral("DELETE * FROM ") + kTopMarksKeepTable, db::dbFailOnError);
        return true;
    } catch (const db::EngineError&) {
        // not made yet on this connection
    }
    try {
        db::TableDef def = gDb.CreateTableDef(kTopMarksKeepTable);
        def.Fields().Append(def.CreateField(QStringLiteral("RESULT"), db::dbLong));
        gDb.CreateTempTable(def);
        return true;
    } catch (const db::EngineError&) {
        return false;
    }
}

// The keys go in as numbers the engine gave, a few hundred a statement; false when the table
// takes no rows.
bool FillKeepTable(const std::vector<qint64>& kept)
{
    try {
        for (std::size_t i = 0; i < kept.size(); i += 500) {
            QStringList values;
            for (std::size_t k = i; k < std::min(kept.size(), i + 500); ++k)
                values << QStringLiteral("(%1)").arg(kept[k]);
            gDb.ExecuteNative(QStringLiteral("INSERT INTO %1 (RESULT) VALUES ").arg(kTopMarksKeepTable)
                              + values.join(QLatin1Char(',')));
        }
        return true;
    } catch (const db::EngineError&) {
        return false;
    }
}

QString TopMarksOrderList(const TopMarksOptions& o, const TopMarksRun& run)
{
    if (o.forSpreadSheet)
        return QStringLiteral("Last,First,Initial,ID_NO");
    QString order = run.sortNameFields + run.sortFields;
    while (order.endsWith(QLatin1Char(';')))
        order.chop(1);
    return order;
}

} // namespace

QString SexFilter(int sex)
{
    if (sex == 0)
        return QStringLiteral(" and Athlete.Sex='M'");
    if (sex == 1)
        return QStringLiteral(" and Athlete.Sex='F'");
    return QString();
}

bool ReRankingFilters(const TopMarksOptions& o)
{
    return o.since || o.until || !o.meetTypeKey.trimmed().isEmpty() || o.venue != tmvBoth
           || (o.ageGrouping == QLatin1String("D") && (o.sort == tmsEvent || o.sort == tmsEventCurrentAge))
           || (o.ageGrouping == QLatin1String("O") && o.forRecords) || (o.windReading && (o.wind == 1 || o.wind == 2))
           || o.ignoreNotes;
}

TopMarksStatement TopMarksSQL(const TopMarksOptions& o, TopMarksRun& run)
{
    TopMarksStatement s;
    QString m;
    QString f;
    db::Params mParams;
    db::Params fParams;
    if (o.relay) {
        m = WithColumns(RelayResultsSQL(o.teamRow), ColumnList(kRelayColumns));
        f = RelaySexFilter(o.sex == 0, o.sex == 1);
    } else {
        m = WithColumns(IndividualResultsSQL(), ColumnList(kIndividualColumns));
        AddKindFilters(o, m, f);
    }
    run.singleMeet = o.meetRow > 0;
    gCurrentMeet = run.singleMeet ? o.meetId : 0;
    if (run.singleMeet)
        f += QStringLiteral(" AND Result.Meet=") + TopNum(o.meetId);
    AddPlaceFilters(o, f, fParams);
    if (!run.singleMeet)
        AddMeetFilters(o, m, mParams);
    run.topN = o.topN;
    const bool reRank = ReRankingFilters(o);
    if (o.meetRow == 0 && run.topN > 0) {
        if (o.forRecords)
            m += QStringLiteral(" AND TRank<>0");
        if (reRank)
            m += QStringLiteral(" AND TRank<>0 AND TRank<=") + TopNum(run.topN);
        else if (o.sort != tmsEvent)
            m += QStringLiteral(" AND Rank<>0 and Rank<=") + TopNum(run.topN);
    } else if (reRank) {
        m += QStringLiteral(" AND TRank<>0");
    }
    if (o.forRecords || o.improvementMode())
        m += QStringLiteral(" AND Nz(NT, 0) = 0");
    if (CutInEngine(o, run)) {
        const QString from = QStringLiteral(" FROM ");
        s.keepSql = KeepSelection(m.mid(m.indexOf(from)) + f);
        s.keepTopN = run.topN;
        s.cutSql = m + QStringLiteral(" AND RESULT.RESULT IN (SELECT RESULT FROM ") + kTopMarksKeepTable + QLatin1Char(')') + f
                   + QStringLiteral(" Order by ") + TopMarksOrderList(o, run);
    }
    if (ReadInParts(o)) {
        QString native = gDb.Translate(m + f);
        RemoveRowIds(native);
        if (db::EndsInOneWhereTerm(native)) {
            s.partsSql = native + QStringLiteral(" AND \"RESULT\".rowid BETWEEN ? AND ?");
            // The spreadsheet's order (TopMarksOrderList), of the athlete's one row.
            s.partsOrder = {Col<kIndividualColumns>("ATHLETE.LAST"), Col<kIndividualColumns>("ATHLETE.FIRST"),
                            Col<kIndividualColumns>("ATHLETE.INITIAL"), Col<kIndividualColumns>("ATHLETE.ID_NO")};
            s.partsSameKeys = Col<kIndividualColumns>("ATHLETE.ATHLETE");
        }
    }
    run.teamChosen = gCurrentTeam > 0;
    s.sql = m + f + QStringLiteral(" Order by ") + TopMarksOrderList(o, run);
    s.params = mParams;
    for (const db::Variant& v : fParams.positional)
        s.params.add(v);
    return s;
}

// The rows of a source held in memory, made on a thread of their own a few batches ahead of the
// walk, which then waits for no row's reading while it writes; the held rows are let go there too,
// once read. Each row is made over the row its place held before, whose fields are those of its own
// athlete, team and meet, so the fields read again only where those change are right as they are.
class TopMarksReadAhead {
public:
    TopMarksReadAhead(std::shared_ptr<TopMarksRowSource> source, std::shared_ptr<TopMarksStreamFields> fields, int batchRows)
    {
        for (Batch& b : batches_)
            b.rows.resize(std::size_t(batchRows));
        thread_ = std::thread([this, source = std::move(source), fields = std::move(fields)]() mutable { make(source, fields); });
    }
    TopMarksReadAhead(const TopMarksReadAhead&) = delete;
    TopMarksReadAhead& operator=(const TopMarksReadAhead&) = delete;
    ~TopMarksReadAhead()
    {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }

    // The next row, valid until the next call; null after the last. What reading a row raised is
    // raised here in its turn, after the rows read before it.
    TopMarksRow* next()
    {
        for (;;) {
            if (holding_) {
                Batch& b = batches_[taken_ % kBatches];
                if (at_ < b.filled)
                    return &b.rows[at_++];
                {
                    const std::lock_guard lock(mutex_);
                    ++taken_;
                    holding_ = false;
                }
                changed_.notify_all();
            }
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return made_ > taken_ || done_; });
            if (made_ == taken_) {
                if (failure_)
                    std::rethrow_exception(failure_);
                return nullptr;
            }
            holding_ = true;
            at_ = 0;
        }
    }

private:
    static constexpr std::size_t kBatches = 4;
    struct Batch {
        std::vector<TopMarksRow> rows;
        std::size_t filled = 0;
    };

    void make(std::shared_ptr<TopMarksRowSource>& source, std::shared_ptr<TopMarksStreamFields>& fields)
    {
        for (;;) {
            std::size_t into = 0;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [this] { return stop_ || made_ - taken_ < kBatches; });
                if (stop_)
                    break;
                into = made_ % kBatches;
            }
            Batch& b = batches_[into];
            b.filled = 0;
            std::exception_ptr failure;
            try {
                for (; b.filled < b.rows.size() && !source->done(); ++b.filled) {
                    ReadTopMarksRowInto(*fields, b.rows[b.filled]);
                    source->next();
                }
            } catch (...) {
                failure = std::current_exception();
            }
            const bool last = failure || source->done();
            {
                const std::lock_guard lock(mutex_);
                ++made_;
                done_ = last;
                failure_ = failure;
            }
            changed_.notify_all();
            if (last)
                break;
        }
        // The fields hold the rows' source.
        fields.reset();
        source.reset();
    }

    std::array<Batch, kBatches> batches_;
    std::mutex mutex_;
    std::condition_variable changed_;
    // Under the mutex: the batches made and those the walk is done with, whether the last is made
    // (with what ended it, if anything did), and whether the walk stopped.
    std::size_t made_ = 0;
    std::size_t taken_ = 0;
    bool done_ = false;
    std::exception_ptr failure_;
    bool stop_ = false;
    // The walk's: it holds the batch taken_ names, at its row at_.
    bool holding_ = false;
    std::size_t at_ = 0;
    std::thread thread_;
};

bool TopMarksCursor::open(const TopMarksStatement& statement, bool relays)
{
    close();
    relays_ = relays;
    // Without the keep table (a file this connection cannot make it beside) every row is read.
    const bool cut = !statement.keepSql.isEmpty() && PrepareKeepTable()
                     && FillKeepTable(KeptResults(statement.keepSql, statement.params, statement.keepTopN));
    const QString& sql = cut ? statement.cutSql : statement.sql;
    if (!relays && !holdRows_ && !cut && readInParts_ && !statement.partsSql.isEmpty() && openInParts(statement))
        return total_ > 0;
    if (relays || holdRows_) {
        rs_ = gDb.OpenRecordset(sql, db::dbOpenSnapshot, 0, statement.params);
        // The size first, for the progress bar.
        if (!rs_.Eof()) {
            rs_.MoveLast();
            total_ = rs_.RecordCount();
            rs_.MoveFirst();
        }
        return total_ > 0;
    }
    // Individual rows are read once, in order, straight into the table: none is held but the
    // few the improvement column reads ahead. The size for the progress bar is the number of rows
    // sorted before the first came, else counted apart.
    stream_ = gDb.OpenRowStream(sql, statement.params, db::RowStream::Values::InPlace);
    if (stream_.Eof())
        return false;
    source_ = std::make_shared<StreamRowSource>(stream_);
    fields_ = std::make_shared<TopMarksStreamFields>(*source_);
    total_ = stream_.SortedRowCount();
    if (total_ >= 0)
        return true;
    db::Recordset count = gDb.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM (")
                                                + sql.left(sql.lastIndexOf(QStringLiteral(" Order by "))) + QStringLiteral(")"),
                                            db::dbOpenSnapshot, 0, statement.params);
    total_ = count.Value(0).nzLong();
    count.Close();
    return true;
}

bool TopMarksCursor::openInParts(const TopMarksStatement& statement)
{
    constexpr int columns = int(kIndividualColumns.size());
    std::vector<int> types;
    QHash<QString, db::FieldCollection> tables;
    for (const QString& name : LookupNames<kIndividualColumns>()) {
        const QString table = name.section(QLatin1Char('.'), 0, 0);
        auto at = tables.find(table);
        if (at == tables.end())
            at = tables.insert(table, gDb.TableDefs().Item(table).Fields());
        types.push_back(at->Item(name.section(QLatin1Char('.'), 1)).Type());
    }
    std::vector<TopMarksHeldRows::Part> parts =
        TopMarksHeldRows::ReadInParts(gDb, statement.partsSql, statement.params, QStringLiteral("RESULT"), columns);
    // Another connection wrote meanwhile: the rows are read again as one statement.
    if (parts.empty())
        return false;
    TopMarksHeldRows held(std::move(parts), std::move(types));
    held.sort(statement.partsOrder, statement.partsSameKeys);
    total_ = held.count();
    if (total_ > 0) {
        source_ = std::make_shared<TopMarksHeldSource>(std::move(held));
        fields_ = std::make_shared<TopMarksStreamFields>(*source_);
        if (readAhead_)
            made_ = std::make_shared<TopMarksReadAhead>(std::move(source_), std::move(fields_), batchRows_);
    }
    return true;
}

void TopMarksCursor::close()
{
    made_.reset();
    rs_.Close();
    fields_.reset();
    source_.reset();
    stream_.Close();
    ahead_.clear();
    window_.clear();
    position_ = total_ = 0;
}

bool TopMarksCursor::readNext(TopMarksRow& into)
{
    if (made_) {
        TopMarksRow* r = made_->next();
        if (!r)
            return false;
        // Its place is left what INTO held: no row, or the row before with the fields of its own
        // athlete, team and meet, which the row made there next reads again only where they differ.
        std::swap(into, *r);
        return true;
    }
    if (source_ && !source_->done()) {
        ReadTopMarksRowInto(*fields_, into);
        source_->next();
        return true;
    }
    if (rs_.IsOpen() && !rs_.Eof()) {
        into = relays_ ? ReadTopMarksRelayRow(rs_) : ReadTopMarksRow(ByName<kIndividualColumns>{rs_});
        rs_.MoveNext();
        return true;
    }
    return false;
}

bool TopMarksCursor::next()
{
    if (!ahead_.empty()) {
        current_ = std::move(ahead_.front());
        ahead_.pop_front();
    } else if (!readNext(current_)) {
        return false;
    }
    ++position_;
    return true;
}

const std::vector<TopMarksRow>& TopMarksCursor::window(const SameGroup& same)
{
    window_.assign(1, current_);
    for (std::size_t i = 0;; ++i) {
        if (i == ahead_.size()) {
            TopMarksRow r;
            if (!readNext(r))
                break;
            ahead_.push_back(std::move(r));
        }
        if (!same(current_, ahead_[i]))
            break;
        window_.push_back(ahead_[i]);
    }
    return window_;
}

bool GetTopTimes(const TopMarksOptions& o, TopMarksRun& run, TopMarksCursor& cursor, bool cutBeforeReading)
{
    bool any = false;
    const bool done = RunHandledStep(
        [&] {
            TopMarksStatement statement = TopMarksSQL(o, run);
            if (!cutBeforeReading)
                statement.keepSql.clear();
            any = cursor.open(statement, o.relay);
        },
        ReportFailureOnceAs(QStringLiteral("frmRptTopTimes.GetTopTimes")));
    return done && any;
}

void AddIndexToReportTable(int sort, bool chronological, bool spreadsheet)
{
    db::TableDef td;
    try {
        td = gRptDb.TableDefs().Item(QStringLiteral("RMEETI"));
        if (td.Indexes().Contains(QStringLiteral("CONVERT")))
            td.Indexes().Delete(QStringLiteral("CONVERT"));
        if (spreadsheet)
            return;
        db::Index ix = td.CreateIndex(QStringLiteral("CONVERT"));
        QStringList fields;
        if (sort == tmsName || sort == tmsNamePerPage)
            fields = {"LAST", "FIRST", "ATHLETE", "intEvent", "intDIST"};
        else if (sort == tmsEvent || sort == tmsEventCurrentAge)
            fields = {"SEX", "LO_HI", "intEvent", "intDist"};
        if (fields.isEmpty())
            return;
        for (const QString& name : fields)
            ix.AppendField(name);
        if (chronological)
            ix.AppendField(QStringLiteral("MEETSTART"), true);
        ix.AppendField(QStringLiteral("CONVT"));
        td.Indexes().Append(ix);
    } catch (const std::exception& e) {
        // The index orders nothing of the report; its failure is told and the run goes on.
        ui::MsgBox(QString::fromUtf8(e.what()), ui::vbOKOnly);
    }
}

bool InCustomOrder(qint32& distance, int event, int& order)
{
    if (event == kEventMileRun)
        distance = qint32(RoundHalfEven(distance / 10.0));
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("select * from REPORTORDER where Event=? and Distance=?"),
                                         db::dbOpenSnapshot, 0, {db::Variant(event), db::Variant(distance)});
    const bool found = !rs.Eof();
    if (found)
        order = int(RoundHalfEven(ValText(rs.Value(QStringLiteral("EventNum")).nzString())));
    rs.Close();
    return found;
}

bool HasCustomEvents()
{
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT * FROM REPORTORDER"), db::dbOpenSnapshot);
    const bool any = !rs.Eof();
    rs.Close();
    return any;
}

} // namespace ks
