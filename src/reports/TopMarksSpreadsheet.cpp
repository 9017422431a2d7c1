#include "reports/TopMarksSpreadsheet.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/NumberText.h"
#include "core/Ages.h"
#include "core/EventKinds.h"
#include "core/MarkFormatting.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "reportkit/ReportRowWriter.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "platform/ui/Panel3D.h"
#include "reports/TopMarksHeldRows.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace ks {

namespace {

const QString kSheetSource = QStringLiteral("frmRptTopTimes.LoadReportTableSpreadSheet");

using Lists = std::array<SpreadsheetColumns, 5>;

// Indoor track, indoor field, outdoor track (men, others), outdoor field.
const Lists& FixedColumns()
{
    static const Lists lists = {{
        // clang-format off
        {{{50, 1}, {55, 1}, {60, 1}, {200, 1}, {300, 1}, {400, 1}, {500, 1}, {600, 2}, {800, 2}, {1500, 2}, {1600, 2},
          {10, 3}, {3000, 2}, {3200, 2}, {5000, 2}, {55, 5}, {60, 5}}},
        {{{0, 9}, {0, 10}, {0, 11}, {0, 12}, {0, 13}, {0, 17}}},
        {{{100, 1}, {200, 1}, {400, 1}, {800, 2}, {1500, 2}, {1600, 2}, {10, 3}, {3000, 2}, {3200, 2}, {20, 3}, {5000, 2},
          {10000, 2}, {110, 5}, {300, 5}, {400, 5}, {2000, 6}, {3000, 6}}},
        {{{100, 1}, {200, 1}, {400, 1}, {800, 2}, {1500, 2}, {1600, 2}, {10, 3}, {3000, 2}, {3200, 2}, {20, 3}, {5000, 2},
          {10000, 2}, {100, 5}, {300, 5}, {400, 5}, {2000, 6}, {3000, 6}}},
        // clang-format on
        {{{0, 9}, {0, 10}, {0, 11}, {0, 12}, {0, 13}, {0, 14}, {0, 15}, {0, 16}}},
    }};
    return lists;
}

SpreadsheetColumns ColumnsFor(const TopMarksOptions& o, const QString& sex, bool& ok)
{
    ok = true;
    if (o.customOrder == 1) {
        SpreadsheetColumns custom{};
        ok = GetCustomArray(custom);
        return custom;
    }
    const Lists& l = FixedColumns();
    const bool track = o.eventClass == 1;
    if (o.venue == tmvIndoors)
        return track ? l[0] : l[1];
    if (track)
        return sex == QLatin1String("M") ? l[2] : l[3];
    return l[4];
}

QString EventName(int event)
{
    return event >= 0 && event < int(gEventNames.size()) ? gEventNames[std::size_t(event)] : QString();
}

// The names of the seventeen columns' fields, made once.
struct SheetFieldNames {
    std::array<QString, 17> dis, ev, mark, standard;
};

// A field of RSPREAD by its place, found by its name once for the whole sheet.
class SheetField {
public:
    SheetField() = default;
    SheetField(const db::TableAppender& t, const QString& name) : name_(&name), at_(t.FieldOrdinal(name)) {}
    void set(db::TableAppender& t, const db::Variant& v) const
    {
        // A field the table lacks is refused by its name.
        if (at_ < 0)
            t.SetValue(*name_, v);
        else
            t.SetValue(at_, v);
    }
    // V converted and checked once, to be set on many rows (refused as set() refuses it).
    void makeReady(db::TableAppender& t, const db::Variant& v, std::vector<int>& ordinals,
                   std::vector<db::TableAppender::Ready>& ready) const
    {
        if (at_ < 0)
            return set(t, v);
        ordinals.push_back(at_);
        ready.push_back(t.MakeReady(at_, v));
    }

private:
    const QString* name_ = nullptr;
    int at_ = -1;
};

const SheetFieldNames& FieldNames()
{
    static const SheetFieldNames names = [] {
        SheetFieldNames n;
        for (int i = 0; i < 17; ++i) {
            n.dis[std::size_t(i)] = QStringLiteral("Dis%1").arg(i);
            n.ev[std::size_t(i)] = QStringLiteral("EV%1").arg(i);
            n.mark[std::size_t(i)] = QStringLiteral("F%1").arg(i);
            n.standard[std::size_t(i)] = QStringLiteral("Std%1").arg(i);
        }
        return n;
    }();
    return names;
}

// The fields of RSPREAD the rows set.
struct SheetFields {
    explicit SheetFields(const db::TableAppender& t);
    std::array<SheetField, 8> copied; // those of kCopied
    std::array<SheetField, 17> dis, ev, mark, standard;
    SheetField loHi, ageGroup;
};

// The distance and event headings of each column.
using SheetHeadings = std::array<std::pair<QString, QString>, 17>;

SheetHeadings HeadingsOf(const SpreadsheetColumns& columns)
{
    SheetHeadings headings;
    for (int i = 0; i < 17; ++i) {
        const auto [d, e] = columns[std::size_t(i)];
        const QString n = EventName(e);
        QString dis;
        QString ev = n;
        if (d == 0) {
            const qsizetype blank = n.indexOf(QLatin1Char(' '));
            if (blank >= 0) {
                dis = n.left(blank);
                ev = n.mid(blank);
            }
        } else {
            if (n.contains(GetLocalText(2069, QStringLiteral("Mile Run"))))
                ev = QStringLiteral("Mile");
            int legs = 0;
            dis = EventDistanceText(d, e, QStringLiteral("M"), legs);
        }
        headings[std::size_t(i)] = {dis, ev};
    }
    return headings;
}

// The headings of a run by their column list, each converted and checked once: every athlete of
// a list has the same.
struct ReadyHeadings {
    std::vector<int> ordinals;
    std::vector<db::TableAppender::Ready> values;
};
using HeadingsByColumns = std::map<SpreadsheetColumns, ReadyHeadings>;

void WriteHeadings(db::TableAppender& t, const SheetFields& fields, const SpreadsheetColumns& columns, HeadingsByColumns& made)
{
    auto at = made.find(columns);
    if (at == made.end()) {
        const SheetHeadings headings = HeadingsOf(columns);
        ReadyHeadings ready;
        for (std::size_t i = 0; i < 17; ++i) {
            fields.dis[i].makeReady(t, headings[i].first, ready.ordinals, ready.values);
            fields.ev[i].makeReady(t, headings[i].second, ready.ordinals, ready.values);
        }
        at = made.emplace(columns, std::move(ready)).first;
    }
    t.SetReady(at->second.ordinals, at->second.values);
}

qint32 Number(const db::Recordset& rs, const QString& name)
{
    return qint32(rs.Value(name).nzLong());
}

// The fields of RMEETI the rows take, in the order the load selects them: RMEETI has some seventy.
enum SheetColumn {
    cAthlete,
    cAge,
    cLoHi,
    cSex,
    cLast,
    cFirst,
    cInitial,
    cName,
    cInactive,
    cClass,
    cAgeGroup,
    cEvent,
    cDistance,
    cScore,
    cMisc
};
// The fields of RMEETI copied as they are into the athlete's row.
const std::array<std::pair<QString, SheetColumn>, 8> kCopied = {{{QStringLiteral("LAST"), cLast},
                                                                 {QStringLiteral("FIRST"), cFirst},
                                                                 {QStringLiteral("INITIAL"), cInitial},
                                                                 {QStringLiteral("NAME"), cName},
                                                                 {QStringLiteral("SEX"), cSex},
                                                                 {QStringLiteral("INACTIVE"), cInactive},
                                                                 {QStringLiteral("AGE"), cAge},
                                                                 {QStringLiteral("CLASS"), cClass}}};

const QString kLoHiField = QStringLiteral("LO_HI");
const QString kAgeGroupField = QStringLiteral("AGEGROUP");

SheetFields::SheetFields(const db::TableAppender& t)
{
    for (std::size_t i = 0; i < kCopied.size(); ++i)
        copied[i] = SheetField(t, kCopied[i].first);
    const SheetFieldNames& names = FieldNames();
    for (std::size_t i = 0; i < 17; ++i) {
        dis[i] = SheetField(t, names.dis[i]);
        ev[i] = SheetField(t, names.ev[i]);
        mark[i] = SheetField(t, names.mark[i]);
        standard[i] = SheetField(t, names.standard[i]);
    }
    loHi = SheetField(t, kLoHiField);
    ageGroup = SheetField(t, kAgeGroupField);
}

const QString kSheetColumns = QStringLiteral("ATHLETE, AGE, LO_HI, SEX, LAST, FIRST, INITIAL, NAME, INACTIVE, CLASS, AGEGROUP, "
                                             "INTEVENT, INTDIST, SCORE, MISC");

const QString kSheetSelection = [] {
    QStringList order;
    for (const char* f : kSheetOrder)
        order << QString::fromLatin1(f);
    return QStringLiteral("SELECT ") + kSheetColumns + QStringLiteral(" FROM RMEETI ORDER BY ") + order.join(QLatin1Char(','));
}();

// The rows of a range of rowids, as written, with the CONVT of the sheet's order after the
// sheet's columns (SQLite SQL).
const QString kSheetRowsAsWritten =
    QStringLiteral("SELECT ") + kSheetColumns + QStringLiteral(", CONVT FROM RMEETI WHERE rowid BETWEEN ? AND ? ORDER BY rowid");

// kSheetOrder's fields as columns of kSheetRowsAsWritten.
std::vector<int> SheetOrderColumns()
{
    const QStringList names = kSheetColumns.split(QStringLiteral(", ")) << QStringLiteral("CONVT");
    std::vector<int> columns;
    for (const char* f : kSheetOrder) {
        columns.push_back(int(names.indexOf(QLatin1String(f))));
        Q_ASSERT(columns.back() >= 0);
    }
    return columns;
}

// How many of kSheetOrder's fields are the athlete's own: those up to the athlete's number.
int SheetOrderOfTheAthlete()
{
    const auto* at =
        std::find_if(kSheetOrder.begin(), kSheetOrder.end(), [](const char* f) { return qstrcmp(f, "ATHLETE") == 0; });
    return int(at - kSheetOrder.begin()) + 1;
}

// RMEETI's rows read once as written, in parts at once, and put in the sheet's order here: the
// athletes by their names, then each athlete's rows by event, mark, age range and sex, rows tied
// in all of them as written. SQLite's order of the same values, without an index built for it or
// a search of the table for every row of one. Outside any transaction of the report file, whose
// rows the parts would not see.
TopMarksHeldRows HeldSheetRows()
{
    const db::FieldCollection fields = gRptDb.TableDefs().Item(QStringLiteral("RMEETI")).Fields();
    std::vector<int> types;
    for (const QString& name : kSheetColumns.split(QStringLiteral(", ")))
        types.push_back(fields.Item(name).Type());
    types.push_back(fields.Item(QStringLiteral("CONVT")).Type());
    const auto readParts = [&] {
        return TopMarksHeldRows::ReadInParts(gRptDb, kSheetRowsAsWritten, {}, QStringLiteral("RMEETI"), int(types.size()));
    };
    std::vector<TopMarksHeldRows::Part> parts = readParts();
    if (parts.empty()) {
        // Another connection wrote the file meanwhile: the rows are read as one statement, which
        // this connection's transaction keeps to one state of the file.
        db::Transaction one(gRptDb);
        parts = readParts();
        one.commit();
    }
    TopMarksHeldRows held(std::move(parts), std::move(types));
    // The names are the athlete's own in every row of it, else every row is compared with every other.
    static const std::vector<int> order = SheetOrderColumns();
    held.sort(order, cAthlete, SheetOrderOfTheAthlete());
    return held;
}

// RMEETI's rows in the sheet's order, one in hand, held, read from a stream or a snapshot.
class SheetRows {
public:
    explicit SheetRows(SheetRowsRead read)
    {
        if (read == SheetRowsRead::Held) {
            held_.emplace(HeldSheetRows());
            total_ = held_->count();
            return;
        }
        if (read == SheetRowsRead::Snapshot) {
            rs_ = gRptDb.OpenRecordset(kSheetSelection, db::dbOpenSnapshot);
            return;
        }
        stream_ = gRptDb.OpenRowStream(kSheetSelection, {}, db::RowStream::Values::InPlace);
        total_ = stream_.SortedRowCount();
    }
    ~SheetRows() { close(); }
    SheetRows(const SheetRows&) = delete;
    SheetRows& operator=(const SheetRows&) = delete;
    bool eof() const { return held_ ? held_->done() : rs_.IsOpen() ? rs_.Eof() : stream_.Eof(); }
    db::Variant value(SheetColumn c) const
    {
        return held_ ? held_->value(int(c)) : rs_.IsOpen() ? rs_.Value(int(c)) : stream_.Value(int(c));
    }
    QString text(SheetColumn c) const { return value(c).nzString(); }
    // A whole number read where SQLite holds it, as its value gives it: the keys of every row.
    qint32 number(SheetColumn c) const
    {
        if (held_ || stream_.IsOpen()) {
            const db::NativeRow::Cell cell = held_ ? held_->cell(int(c)) : stream_.Native().cell(int(c));
            if (cell.kind == db::NativeRow::Whole)
                return qint32(cell.whole);
            if (cell.kind == db::NativeRow::Null)
                return 0;
        }
        return qint32(value(c).nzLong());
    }
    void moveNext()
    {
        if (held_) {
            held_->next();
            ++read_;
            return;
        }
        if (rs_.IsOpen()) {
            rs_.MoveNext();
            return;
        }
        stream_.MoveNext();
        ++read_;
    }
    // How far the load has come, 0 to 100.
    int percent() const
    {
        if (rs_.IsOpen())
            return int(rs_.PercentPosition());
        return total_ > 0 ? int(std::min<qint64>(100, read_ * 100 / total_)) : 0;
    }
    void close()
    {
        held_.reset();
        rs_.Close();
        stream_.Close();
    }

private:
    std::optional<TopMarksHeldRows> held_;
    db::Recordset rs_;
    db::RowStream stream_;
    qint64 total_ = -1; // rows sorted before the first came; -1 when not known
    qint64 read_ = 0;
};

// One athlete's row from the athlete's first row of RS on; RS ends on the next athlete's first row.
bool AddAthleteRow(const TopMarksOptions& o, SheetRows& rs, db::TableAppender& t, const SheetFields& fields,
                   const TopMarksFeedback& f, HeadingsByColumns& headings)
{
    const qint32 athlete = rs.number(cAthlete);
    const int age = int(RoundHalfEven(ValText(rs.text(cAge))));
    int code = 0;
    if (o.ageGrouping == QLatin1String("A") && age > 0)
        code = AgeGroupCode(age);
    else if (o.ageGrouping == QLatin1String("D"))
        code = rs.number(cLoHi);
    bool ok = true;
    const SpreadsheetColumns columns = ColumnsFor(o, rs.text(cSex), ok);
    if (!ok)
        return false;
    t.AddNew();
    for (std::size_t i = 0; i < kCopied.size(); ++i)
        fields.copied[i].set(t, rs.value(kCopied[i].second));
    if (o.ageGrouping == QLatin1String("O")) {
        fields.loHi.set(t, 0);
    } else if (code != 0) {
        fields.loHi.set(t, code);
        fields.ageGroup.set(t, rs.value(cAgeGroup));
    }
    WriteHeadings(t, fields, columns, headings);
    while (!rs.eof() && rs.number(cAthlete) == athlete) {
        const int event = rs.number(cEvent);
        const qint32 distance = rs.number(cDistance);
        const int c = GetSSEventOffset(columns, event, distance);
        if (c != -1) {
            fields.mark[std::size_t(c)].set(t, event == 0 ? QString() : rs.text(cScore));
            if (o.standards)
                fields.standard[std::size_t(c)].set(t, rs.text(cMisc));
        }
        // The athlete's first row of an event is the best: RMEETI is read in CONVT order.
        do
            rs.moveNext();
        while (!rs.eof() && rs.number(cAthlete) == athlete && rs.number(cEvent) == event && rs.number(cDistance) == distance);
        if (f.panels.SSPWait)
            f.panels.SSPWait->setFloodPercent(rs.percent());
    }
    t.Update();
    return true;
}

} // namespace

int GetSSEventOffset(const SpreadsheetColumns& columns, int event, qint32 distance)
{
    for (int i = 0; i < 17; ++i)
        if (columns[std::size_t(i)] == std::pair<qint32, int>{distance, event})
            return i;
    return -1;
}

bool GetCustomArray(SpreadsheetColumns& columns)
{
    columns = {};
    bool any = false;
    RunHandledStep(
        [&] {
            db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT * FROM REPORTORDER ORDER BY EVENTNUM,EVENT,DISTANCE"),
                                                 db::dbOpenSnapshot);
            for (std::size_t i = 0; !rs.Eof() && i < columns.size(); ++i, rs.MoveNext()) {
                const int event = Number(rs, QStringLiteral("EVENT"));
                const qint32 distance = Number(rs, QStringLiteral("DISTANCE"));
                columns[i] = {event == kEventMileRun ? distance * 10 : distance, event};
                any = true;
            }
            rs.Close();
        },
        ReportFailureOnceAs(QStringLiteral("frmRptTopTimes.GetCustomArray")));
    return any;
}

bool LoadReportTableSpreadSheet(const TopMarksOptions& o, const TopMarksFeedback& f, SheetRowsRead read)
{
    if (f.panels.SSPWait)
        f.panels.SSPWait->setFloodPercent(0);
    if (f.panels.SSPInfo) {
        f.panels.SSPInfo->setCaption(GetLocalText(6299, QStringLiteral("Loading Spreadsheet.  Please Wait...")));
        f.panels.SSPInfo->repaint();
    }
    bool filled = false;
    const bool done = RunHandledStep(
        [&] {
            gRptDb.Execute(QStringLiteral("DELETE * FROM RSPREAD"));
            // Rows held are read before the transaction; the others after the appender, which sets
            // RSPREAD's indexes aside, which no statement still reading may see done, and they are
            // read to the end before it builds them again.
            std::optional<SheetRows> rs;
            if (read == SheetRowsRead::Held)
                rs.emplace(read);
            db::Transaction transaction(gRptDb);
            db::TableAppender t = OpenReportRows(QStringLiteral("RSPREAD"));
            if (!rs)
                rs.emplace(read);
            const SheetFields fields(t);
            HeadingsByColumns headings;
            while (!rs->eof() && AddAthleteRow(o, *rs, t, fields, f, headings))
                filled = true;
            rs->close();
            t.Commit();
            transaction.commit();
        },
        ReportFailureOnceAs(kSheetSource));
    if (f.panels.SSPWait) {
        f.panels.SSPWait->setFloodPercent(100);
        f.panels.SSPWait->repaint();
    }
    return done && filled;
}

} // namespace ks
