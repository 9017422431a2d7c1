// The builder of the meets attended report: a meet counts for an athlete when the athlete has a
// result there other than a relay team's, not of status 2, in a meet the filters let through.
#include "reports/frmRptMeetsAttended.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/TextHelpers.h"
#include "core/FilterSQL.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/ResultKinds.h"
#include "platform/db/Collation.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableAppender.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OptionArray.h"
#include "platform/ui/Panel3D.h"
#include "platform/ui/RunningWork.h"
#include "reportkit/ReportDatabase.h"
#include "reportkit/ReportHeader.h"
#include "reportkit/ReportRunner.h"

#include <QCheckBox>
#include <QHash>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <utility>
#include <vector>

namespace ks {

namespace {

// The athlete fields every pass copies into RATHINFO, as the queries name them.
const char* const kAthleteFields[] = {"LAST", "FIRST", "INITIAL", "PREF", "ID_NO", "BIRTH", "SEX"};

// What RATHINFO takes from a row of the passes of the athletes without meets, in this order:
// the athlete's fields, the athlete and the team's code.
const char* const kNoMeetsFields[] = {"LAST", "FIRST", "INITIAL", "PREF", "ID_NO", "BIRTH", "SEX", "ATHLETE", "TCODE"};
constexpr std::size_t kNoMeetsWidth = std::size(kNoMeetsFields);
constexpr std::size_t kNoMeetsAthlete = 7;
constexpr std::size_t kNoMeetsTeam = 8;

// An athlete without a counted meet, of the values a pass's row gave: 0 meets, no counts of results.
void AddNoMeetsRow(const db::Variant* values, db::TableAppender& info)
{
    info.AddNew();
    for (std::size_t i = 0; i < kNoMeetsTeam; ++i)
        info.SetValue(QLatin1String(kNoMeetsFields[i]), values[i]);
    info.SetValue(QStringLiteral("TEAM"), values[kNoMeetsTeam].nzString().left(5));
    info.SetValue(QStringLiteral("TEAMID"), 0);
    info.Update();
}

// The passes of the athletes without meets: those without a result other than a relay team's in
// the meets MEETS choose; then those whose results there all have status 2. Of the athletes
// ATHLETES choose, by name.
using NoMeetsPass = std::pair<QString, db::Params>;
std::array<NoMeetsPass, 2> NoMeetsPasses(const SqlConditions& athletes, const SqlConditions& meets)
{
    const QString fields = QStringLiteral("SELECT DISTINCT ATHLETE.LAST, ATHLETE.FIRST, ATHLETE.INITIAL, ATHLETE.PREF, "
                                          "ATHLETE.ATHLETE, ATHLETE.ID_NO, ATHLETE.BIRTH, ATHLETE.SEX, ATHLETE.TEAM, "
                                          "TEAM.TCODE FROM (ATHLETE INNER JOIN TEAM ON ATHLETE.TEAM = TEAM.TEAM)");
    QString first = fields;
    QString second = fields;
    // An athlete's results are sought through the athlete index, not gathered whole first; the
    // few of status 2 are gathered. NT is a number: Nz reads it as VAL of its text did.
    if (meets.sql.isEmpty()) {
        first += QStringLiteral(" WHERE NOT EXISTS (SELECT RESULT.ATHLETE FROM RESULT WHERE "
                                "RESULT.ATHLETE = ATHLETE.ATHLETE AND RESULT.I_R<>'%1')")
                     .arg(kKindRelay);
        second += QStringLiteral(" WHERE ATHLETE.ATHLETE IN (SELECT RESULT.ATHLETE FROM RESULT WHERE "
                                 "Nz(RESULT.NT, 0)=2 AND RESULT.I_R<>'%1')")
                      .arg(kKindRelay);
    } else {
        first += QStringLiteral(" WHERE NOT EXISTS (SELECT RESULT.ATHLETE FROM RESULT INNER JOIN MEET ON "
                                "RESULT.MEET = MEET.MEET WHERE RESULT.ATHLETE = ATHLETE.ATHLETE AND RESULT.I_R<>'%1'")
                     .arg(kKindRelay)
                 + meets.sql + QLatin1Char(')');
        second += QStringLiteral(" WHERE ATHLETE.ATHLETE IN (SELECT RESULT.ATHLETE FROM RESULT INNER JOIN MEET ON "
                                 "RESULT.MEET = MEET.MEET WHERE RESULT.I_R<>'%1' AND Nz(RESULT.NT, 0)=2")
                      .arg(kKindRelay)
                  + meets.sql + QLatin1Char(')');
    }
    first += athletes.sql + QStringLiteral(" ORDER BY ATHLETE.LAST, ATHLETE.FIRST");
    second += athletes.sql + QStringLiteral(" ORDER BY ATHLETE.LAST, ATHLETE.FIRST");
    // Without meet conditions the passes take no parameters.
    const db::Params params = meets.sql.isEmpty() ? db::Params() : meets.params;
    return {NoMeetsPass{first, params}, NoMeetsPass{second, params}};
}

bool SamePasses(std::span<const NoMeetsPass> a, std::span<const NoMeetsPass> b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const NoMeetsPass& x, const NoMeetsPass& y) {
        return x.first == y.first && x.second.positional == y.second.positional && x.second.named == y.second.named;
    });
}

// The rows PASSES find, pass after pass, kNoMeetsWidth values a row.
std::vector<db::Variant> NoMeetsRows(std::span<const NoMeetsPass> passes)
{
    std::vector<db::Variant> rows;
    for (const auto& [pass, params] : passes) {
        db::Recordset rs = gDb.OpenRecordset(pass, db::dbOpenSnapshot, 0, params);
        for (; !rs.Eof(); rs.MoveNext())
            for (const char* field : kNoMeetsFields)
                rows.push_back(rs.Value(QLatin1String(field)));
        rs.Close();
    }
    return rows;
}

// A one-character text field's value as SQLite holds it, or null.
struct ShortText {
    std::array<char, 8> bytes{};
    qint8 size = -1; // -1: null

    // Of COLUMN of R, whose cell C is.
    static ShortText Of(const db::NativeRow& r, const db::NativeRow::Cell& c, int column)
    {
        ShortText t;
        if (c.kind == db::NativeRow::Null)
            return t;
        const QByteArrayView v = c.kind == db::NativeRow::Text ? c.text : r.textView(column);
        t.size = qint8(std::min<qsizetype>(v.size(), qsizetype(t.bytes.size())));
        std::copy_n(v.data(), t.size, t.bytes.data());
        return t;
    }
    // Nulls first, then the engine's text order, as an index orders the field.
    friend int Compare(const ShortText& a, const ShortText& b)
    {
        if (a.size < 0 || b.size < 0)
            return int(b.size < 0) - int(a.size < 0);
        return db::CompareJetTextUtf8(a.bytes.data(), a.size, b.bytes.data(), b.size);
    }
    db::Variant value() const { return size < 0 ? db::Variant() : db::Variant(QString::fromUtf8(bytes.data(), size)); }
    bool sameBytes(const ShortText& o) const
    {
        return size == o.size && std::equal(bytes.begin(), bytes.begin() + std::max<int>(size, 0), o.bytes.begin());
    }
};

// COLUMN of R, whose cell C is, as a whole number as SQLite converts it.
qint64 WholeOf(const db::NativeRow& r, const db::NativeRow::Cell& c, int column)
{
    return c.kind == db::NativeRow::Whole ? c.whole : r.integer(column);
}

// A result that may stand for its athlete at its meet, with the fields that order it among that
// athlete's results there as the results' meet index orders them (kind, meet event, final or
// prelim): the first in that order gives the row its status and kind.
struct AttendedResult {
    qint32 meetRow = 0;    // the meet's among the chosen meets' values
    qint32 athleteRow = 0; // the athlete's among the chosen athletes'
    qint64 meetEvent = 0;
    qint64 status = 0;
    bool meetEventNull = false;
    bool statusNull = false;
    ShortText kind;
    ShortText round;
};

// The reading of the results on a thread of its own, handing the pairs to the writer (the
// caller's thread) in batches as they are made, a few batches at most waiting, and then working
// on while the writer goes on to what no later work of the reading changes. The writer's leaving
// stops the reading; the reading's failure is raised to the writer when it takes the batch after
// it, or when it waits for the reading's end.
class AttendedReading {
public:
    static constexpr std::size_t kPairs = 4096; // in a batch
    explicit AttendedReading(std::function<void(AttendedReading&)> read) : read_(std::move(read)), thread_([this] { run(); }) {}
    // The reading ends before what it reads into goes.
    ~AttendedReading()
    {
        stop();
        if (thread_.joinable())
            thread_.join();
    }
    // On the reading thread: PAIRS to be written, PAIRS left empty; false once the writer left.
    bool hand(std::vector<AttendedResult>& pairs)
    {
        std::unique_lock lock(mutex_);
        if (!pairs.empty()) {
            taken_.wait(lock, [this] { return waiting_.size() < kMostWaiting || stopped_; });
            if (stopped_)
                return false;
            waiting_.push_back(std::move(pairs));
            pairs.clear();
            handed_.notify_one();
        }
        return !stopped_;
    }
    // On the reading thread: every batch was handed, and what the writer reads after the last
    // batch is made.
    void endBatches()
    {
        std::lock_guard lock(mutex_);
        batchesEnded_ = true;
        handed_.notify_one();
    }
    // On the writing thread: the next batch into PAIRS; false once every batch was taken (the
    // reading may work on), or the reading failed, its failure raised then.
    bool take(std::vector<AttendedResult>& pairs)
    {
        {
            std::unique_lock lock(mutex_);
            handed_.wait(lock, [this] { return !waiting_.empty() || finished_ || batchesEnded_; });
            if (!waiting_.empty()) {
                pairs = std::move(waiting_.front());
                waiting_.pop_front();
                taken_.notify_one();
                return true;
            }
            if (!finished_)
                return false;
        }
        finish();
        return false;
    }
    // On the writing thread: waits for the reading's end, its failure raised.
    void finish()
    {
        if (thread_.joinable())
            thread_.join();
        if (error_)
            std::rethrow_exception(std::exchange(error_, nullptr));
    }

private:
    static constexpr std::size_t kMostWaiting = 8;
    void stop()
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        taken_.notify_one();
    }
    void run()
    {
        try {
            read_(*this);
        } catch (...) {
            error_ = std::current_exception();
        }
        std::lock_guard lock(mutex_);
        finished_ = true;
        handed_.notify_one();
    }

    std::function<void(AttendedReading&)> read_;
    std::mutex mutex_;
    std::condition_variable handed_, taken_;
    std::deque<std::vector<AttendedResult>> waiting_;
    bool finished_ = false;
    bool batchesEnded_ = false;
    bool stopped_ = false;
    std::exception_ptr error_;
    std::thread thread_; // last: it starts once the rest is made
};

// Whether A stands before B among the results of one athlete at one meet in the index's order.
bool BeforeInPair(const AttendedResult& a, const AttendedResult& b)
{
    if (const int c = Compare(a.kind, b.kind))
        return c < 0;
    if (a.meetEventNull != b.meetEventNull)
        return a.meetEventNull;
    if (a.meetEvent != b.meetEvent) // 0 for both when both are null
        return a.meetEvent < b.meetEvent;
    return Compare(a.round, b.round) < 0;
}

// ATHMEETS's fields in its order, each with the field it copies: an athlete's (with the team's
// code), a meet's, and those of the pair's first result. The status and kind are each the first
// of a group.
struct AttendedField {
    const char* table;
    const char* field;
    const char* as = nullptr;
    bool firstOfGroup = false;
};
const AttendedField kAttendedFields[] = {
    {"ATHLETE", "LAST"},
    {"ATHLETE", "FIRST"},
    {"ATHLETE", "PREF"},
    {"ATHLETE", "INITIAL"},
    {"ATHLETE", "ID_NO"},
    {"TEAM", "TCODE"},
    {"ATHLETE", "ATHLETE", "ATH"},
    {"ATHLETE", "BIRTH"},
    {"ATHLETE", "SEX"},
    {"ATHLETE", "GROUP"},
    {"ATHLETE", "INACTIVE"},
    {"ATHLETE", "SUBGR"},
    {"ATHLETE", "TEAM"},
    {"MEET", "START"},
    {"MEET", "OUT_DOOR"},
    {"RESULT", "MEET"},
    {"RESULT", "NT", nullptr, true},
    {"RESULT", "I_R", nullptr, true},
    {"ATHLETE", "CLASS"},
};

// The ordinal in ATHMEETS of the field copied from TABLE.FIELD.
int AttendedOrdinal(const char* table, const char* field)
{
    for (std::size_t i = 0; i < std::size(kAttendedFields); ++i)
        if (qstrcmp(kAttendedFields[i].table, table) == 0 && qstrcmp(kAttendedFields[i].field, field) == 0)
            return int(i);
    return -1;
}

// The fields of ATHMEETS copied from the rows of TABLES (one or two table names), as a select
// list ("T.[F], ..."), and their ordinals in ATHMEETS in that order.
struct CopiedFields {
    QString select;
    std::vector<int> ordinals;
    // The place in the select list (after its key) of the field copied from TABLE.FIELD.
    int column(const char* table, const char* field) const
    {
        const auto at = std::find(ordinals.begin(), ordinals.end(), AttendedOrdinal(table, field));
        Q_ASSERT(at != ordinals.end());
        return int(at - ordinals.begin());
    }
};
CopiedFields CopiedFrom(std::initializer_list<const char*> tables)
{
    CopiedFields out;
    for (std::size_t i = 0; i < std::size(kAttendedFields); ++i) {
        const AttendedField& f = kAttendedFields[i];
        if (std::none_of(tables.begin(), tables.end(), [&](const char* t) { return qstrcmp(t, f.table) == 0; }))
            continue;
        out.select += QStringLiteral(", %1.[%2]").arg(QLatin1String(f.table), QLatin1String(f.field));
        out.ordinals.push_back(int(i));
    }
    return out;
}

// ATHMEETS, empty, in the report database, as the make-table statement of the grouped results
// makes it. A field copied from a column keeps that field's type, size, attributes but the
// counter's, zero-length rule and default; the first of a group keeps only the type and size.
// Made here and not by that statement, which would open the report file once more and read it
// whole for its check. Gives, by ordinal, what the field holds when no value is set.
enum class ByDefault : qint8 { Null, False, Other };
std::vector<ByDefault> MakeAttendedTable()
{
    std::vector<ByDefault> byDefault;
    db::TableDef def = gRptDb.CreateTableDef(QStringLiteral("ATHMEETS"));
    for (const AttendedField& source : kAttendedFields) {
        const db::Field from = gDb.TableDefs()[QLatin1String(source.table)].Fields()[QLatin1String(source.field)];
        db::Field f = def.CreateField(source.as ? QLatin1String(source.as) : from.Name(), from.Type(), from.Size());
        const bool text = from.Type() == db::dbText || from.Type() == db::dbMemo;
        if (source.firstOfGroup) {
            f.SetAttributes(text || from.Type() == db::dbLongBinary ? int(db::dbVariableField) : int(db::dbFixedField));
            f.SetAllowZeroLength(text);
        } else {
            f.SetAttributes(from.Attributes() & ~int(db::dbAutoIncrField));
            f.SetAllowZeroLength(from.AllowZeroLength());
            f.SetDefaultValue(from.DefaultValue());
        }
        const bool noDefault = f.DefaultValue().trimmed().isEmpty();
        byDefault.push_back(!noDefault ? ByDefault::Other : from.Type() == db::dbBoolean ? ByDefault::False : ByDefault::Null);
        def.Fields().Append(f);
    }
    gRptDb.TableDefs().Append(def);
    return byDefault;
}

// Whether V set in a field that holds D by default stores what the default does.
bool StoredAsDefault(const db::Variant& v, ByDefault d)
{
    switch (d) {
    case ByDefault::Null: return v.isNull();
    case ByDefault::False: return v.isNull() || (v.type() == db::VarType::Boolean && !v.rawInt()); // a Null Boolean is False
    case ByDefault::Other: return false;
    }
    return false;
}

// The values of SQL's rows after the first column, row after row, and each row's place by its
// first column (its key; a later row of a key takes the place of the one before): the results
// keep their athlete's and meet's places, found once.
class ChosenRows {
public:
    ChosenRows(const QString& sql, const db::Params& params)
    {
        db::RowStream rs = gDb.OpenRowStream(sql, params);
        width_ = std::max(rs.ColumnCount() - 1, 0);
        // The rows of a sorted selection are counted before the first comes: their values are
        // kept where they are first put.
        if (const qint64 sorted = rs.SortedRowCount(); sorted > 0) {
            keys_.reserve(std::size_t(sorted));
            values_.reserve(std::size_t(sorted) * std::size_t(width_));
        }
        for (; !rs.Eof(); rs.MoveNext()) {
            const qint32 key = qint32(rs.Value(0).nzLong());
            const auto found = at_.constFind(key);
            const int row = found != at_.constEnd() ? *found : int(at_.size());
            if (found == at_.constEnd()) {
                at_.insert(key, row);
                keys_.push_back(key);
                values_.resize(values_.size() + std::size_t(width_));
            }
            for (int i = 0; i < width_; ++i)
                values_[std::size_t(row * width_ + i)] = rs.Value(i + 1);
        }
        rs.Close();
        // Keys that lie close together, as counters give them, are found by their place in a
        // table: a million results seek their athlete and meet without hashing.
        if (!keys_.empty()) {
            const auto [low, high] = std::minmax_element(keys_.begin(), keys_.end());
            const qint64 span = qint64(*high) - qint64(*low) + 1;
            if (span <= 4 * qint64(keys_.size()) + 1024) {
                low_ = *low;
                byKey_.assign(std::size_t(span), -1);
                for (std::size_t row = 0; row < keys_.size(); ++row)
                    byKey_[std::size_t(qint64(keys_[row]) - low_)] = int(row);
                at_.clear();
            }
        }
    }
    // The row of KEY, -1 when there is none.
    int rowOf(qint32 key) const
    {
        if (byKey_.empty())
            return at_.value(key, -1);
        const quint64 at = quint64(qint64(key) - low_);
        return at < byKey_.size() ? byKey_[at] : -1;
    }
    qint32 key(int row) const { return keys_[std::size_t(row)]; }
    std::size_t rowCount() const { return keys_.size(); }
    // The values of ROW, width() of them.
    const db::Variant* values(int row) const { return values_.data() + std::size_t(row) * std::size_t(width_); }
    int width() const { return width_; }

private:
    QHash<qint32, int> at_;
    std::vector<qint32> keys_;
    std::vector<int> byKey_; // by key less the lowest, when the keys lie close together
    qint64 low_ = 0;
    int width_ = 0;
    std::vector<db::Variant> values_;
};

} // namespace

SqlConditions frmRptMeetsAttended::AthleteConditions() const
{
    SqlConditions c;
    c.sql = GroupComboFilter({{CSCboGroup[0]->listIndex(), CSCboGroup[0]->value()},
                              {CSCboGroup[1]->listIndex(), CSCboGroup[1]->value()},
                              {CSCboGroup[2]->listIndex(), CSCboGroup[2]->value()}});
    if (CSCboTeam->listIndex() > 0)
        c.sql += TeamFilter(gCurrentTeam);
    if (!chkInactive->isChecked())
        c.sql += QStringLiteral(" AND NOT ATHLETE.INACTIVE");
    if (optSex->value() == 0)
        c.sql += QStringLiteral(" and Athlete.Sex='M'");
    else if (optSex->value() == 1)
        c.sql += QStringLiteral(" and Athlete.Sex='F'");
    return c;
}

SqlConditions frmRptMeetsAttended::MeetConditions(QString* summary) const
{
    SqlConditions c;
    QString words;
    if (chkSince->isChecked() && SSDateSince->hasValidDate()) {
        c.sql += QStringLiteral(" AND START>=#") + FormatDateMDY(SSDateSince->date()) + QLatin1Char('#');
        words += GetLocalText(2633, "  Since: ") + SSDateSince->text();
    }
    if (chkUntil->isChecked() && SSDateUntil->hasValidDate()) {
        c.sql += QStringLiteral(" AND START<=#") + FormatDateMDY(SSDateUntil->date()) + QLatin1Char('#');
        words += GetLocalText(2634, "  Until: ") + SSDateUntil->text();
    }
    if (CSCboMeetType->listIndex() > 0) {
        c.sql += QStringLiteral(" AND MEET.MTYPE=?");
        c.params.add(CSCboMeetType->value());
        words += GetLocalText(2635, "  Meet Type: ") + CSCboMeetType->value();
    }
    const int venue = optInOut->value();
    if (venue == venueOutdoors || venue == venueIndoors) {
        c.sql += venue == venueOutdoors ? QStringLiteral(" AND MEET.OUT_DOOR='O'") : QStringLiteral(" AND MEET.OUT_DOOR='I'");
        words += GetLocalText(6243, "  Venue: ") + (*optInOut)(venue)->text();
    }
    if (summary)
        *summary = words;
    return c;
}

bool frmRptMeetsAttended::yieldStops()
{
    return running_ && running_->yield();
}

void frmRptMeetsAttended::cmdOk_Click()
{
    SSPWait->setCancelRequested(false);
    ui::RunningWork running(this, {cmdOk, cmdCancel});
    running_ = &running;
    // A failure is reported once; the dialog stays ready for another run.
    RunHandledStep([this] { MeetAttendanceReport(); },
                   ReportFailureOnceAs(QStringLiteral("frmRptMeetsAttended.MeetAttendanceReport")));
    running_ = nullptr;
    SSPWait->setVisible(false);
    if (running.stopRequested())
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void frmRptMeetsAttended::MeetAttendanceReport()
{
    const QString report = sys::ProgramFolder()
                           + (optSort->value() == 1 ? QStringLiteral("/Reports/TFAthMeetAttendanceByCount.RPT")
                                                    : QStringLiteral("/Reports/TFAthMeetAttendance.RPT"));
    QString summary;
    const SqlConditions meets = MeetConditions(&summary);
    const SqlConditions athletes = AthleteConditions();
    const QString title = GetLocalText(6242, "Number of Meets Attended Report") + summary;

    auto busy = std::make_unique<ui::BusyCursor>();
    SSPWait->setCaption(GetLocalText(2577, "Building Report.  Please Wait..."));
    SSPWait->setFloodPercent(0);
    SSPWait->setVisible(true);
    SSPWait->repaint();
    if (yieldStops())
        return;

    const AttendedFill fill = FillAttendedTables(athletes, meets, chkSplashes->isChecked(), chkNoMeets->isChecked());
    gRptDb.TableDefs().Refresh();

    QString flag;
    if (chkSplashes->isChecked()) {
        if (yieldStops())
            return;
        const bool anyMeet = !fill.listed.isEmpty();
        if (anyMeet && !AddSplashes())
            return;
        if (!anyMeet) {
            // Nobody attended a counted meet: only the athletes without meets are left to list.
            if (chkNoMeets->isChecked())
                AddAthletesWithNoMeets(fill);
            if (gRptDb.TableDefs()[QStringLiteral("RATHINFO")].RecordCount() == 0) {
                busy.reset();
                SSPWait->setVisible(false);
                ui::MsgBox(GetLocalText(9976, "No data for this report."), ui::vbOKOnly, QString(), this);
                return;
            }
        } else if (chkNoMeets->isChecked()) {
            AddAthletesWithNoMeets(fill);
        }
        flag = QStringLiteral("X");
    } else if (chkNoMeets->isChecked()) {
        AddAthletesWithNoMeets(fill);
    }
    if (running_ && running_->stopRequested())
        return;

    WriteReportHeader(title, flag, QString(), QString(), QString(), QString());
    busy.reset();
    SSPWait->setVisible(false);
    if (yieldStops())
        return;
    RunReport(report, {.title = title});
}

frmRptMeetsAttended::AttendedFill
frmRptMeetsAttended::FillAttendedTables(const SqlConditions& athletes, const SqlConditions& meets, bool withCounts, bool noMeets)
{
    // The results are read once through the meet index and grouped here as they come, and
    // ATHMEETS's and RATHINFO's rows are written from the athletes and meets in hand: grouped by
    // SQLite through that index, each result's status was sought apart in the file, and each
    // row's athlete, team and meet again. A pair of athlete and meet takes its first result in
    // that index's order, as the grouping did. The athletes stand in RATHINFO's order, by name.
    const CopiedFields athleteFields = CopiedFrom({"ATHLETE", "TEAM"});
    const CopiedFields meetFields = CopiedFrom({"MEET"});
    // The athletes and meets are chosen from the team file on a thread of their own while the last
    // run's ATHMEETS goes from the report file (its pages are all read to free them).
    std::optional<ChosenRows> athletesMade, meetsMade;
    std::exception_ptr choosingFailed;
    std::thread choosing([&] {
        try {
            athletesMade.emplace(QStringLiteral("SELECT ATHLETE.ATHLETE") + athleteFields.select
                                     + QStringLiteral(" FROM ATHLETE INNER JOIN TEAM ON ATHLETE.TEAM = TEAM.TEAM WHERE "
                                                      "ATHLETE.ATHLETE>0")
                                     + athletes.sql
                                     + QStringLiteral(" ORDER BY ATHLETE.LAST, ATHLETE.FIRST, ATHLETE.INITIAL, ATHLETE.PREF, "
                                                      "ATHLETE.ATHLETE, ATHLETE.ID_NO, ATHLETE.BIRTH, ATHLETE.SEX"),
                                 athletes.params);
            meetsMade.emplace(QStringLiteral("SELECT MEET.MEET") + meetFields.select
                                  + QStringLiteral(" FROM MEET WHERE NOT MEET.MEET IS NULL") + meets.sql,
                              meets.params);
        } catch (...) {
            choosingFailed = std::current_exception();
        }
    });
    try {
        gRptDb.TableDefs().Refresh();
        if (gRptDb.TableDefs().Contains(QStringLiteral("ATHMEETS")))
            gRptDb.DropScratchTable(QStringLiteral("ATHMEETS")); // no contact or medical data
    } catch (...) {
        choosing.join();
        throw;
    }
    choosing.join();
    if (choosingFailed)
        std::rethrow_exception(choosingFailed);
    const ChosenRows& chosenAthletes = *athletesMade;
    const ChosenRows& chosenMeets = *meetsMade;
    const bool meetFilter = !meets.sql.isEmpty();
    const std::array<NoMeetsPass, 2> noMeetsPasses = NoMeetsPasses(athletes, meets);
    AttendedFill out;
    out.meetSql = meets.sql;
    out.meetParams = meets.params.positional;
    // By chosen athlete: the meets, the individual results with a score in the chosen meets
    // (counted as Count(SCORE) counts them), and the relay results run.
    const std::size_t athleteCount = chosenAthletes.rowCount();
    std::vector<qint32> meetsOf(athleteCount), individual(athleteCount), relaysRun(athleteCount);
    // The relay team of each relay result with a score in the chosen meets, whatever its status.
    std::vector<qint32> relayResults;

    const std::vector<ByDefault> byDefault = MakeAttendedTable();
    // ATHMEETS's rows and RATHINFO's stand together, by one commit.
    db::Transaction fill(gRptDb);
    db::TableAppender rows = gRptDb.OpenAppender(QStringLiteral("ATHMEETS"));
    // Nothing reads the rows before they are committed, and no row's id is asked for.
    rows.SetRowsPerStatement(64);
    Q_ASSERT(rows.FieldCount() == int(std::size(kAttendedFields)));
    const int meetOrdinal = AttendedOrdinal("RESULT", "MEET");
    const int statusOrdinal = AttendedOrdinal("RESULT", "NT");
    const int kindOrdinal = AttendedOrdinal("RESULT", "I_R");
    // An athlete's and a meet's values are each converted and checked once, on the first row that
    // sets them, and set so on every row after; a value that stores what the field's default
    // stores is left to the default. A row's values are kept together, those it sets first, with
    // their ordinals beside them, so a row of ATHMEETS is set by one call.
    struct Copies {
        std::vector<db::TableAppender::Ready> ready;
        std::vector<int> ordinals;
        std::vector<qint8> count; // by row: how many it sets, -1 until made
        std::size_t width;
        Copies(const ChosenRows& rows)
            : ready(rows.rowCount() * std::size_t(rows.width())), ordinals(ready.size()), count(rows.rowCount(), -1),
              width(std::size_t(rows.width()))
        {}
    };
    Q_ASSERT(chosenAthletes.width() < 128 && chosenMeets.width() < 128);
    Copies athletesReady(chosenAthletes), meetsReady(chosenMeets);
    constexpr std::size_t kMostSet = std::size(kAttendedFields);
    std::array<int, kMostSet> rowOrdinals;
    std::array<db::TableAppender::Ready, kMostSet> rowValues;
    std::size_t rowSet = 0;
    const auto copy = [&](const ChosenRows& from, Copies& copies, int row, const CopiedFields& fields) {
        const std::size_t at = std::size_t(row) * copies.width;
        qint8& count = copies.count[std::size_t(row)];
        if (count < 0) {
            qint8 made = 0;
            for (std::size_t f = 0; f < copies.width; ++f) {
                const int ordinal = fields.ordinals[f];
                const db::Variant& v = from.values(row)[f];
                const db::TableAppender::Ready value = rows.MakeReady(ordinal, v);
                if (StoredAsDefault(v, byDefault[std::size_t(ordinal)]))
                    continue;
                copies.ready[at + std::size_t(made)] = value;
                copies.ordinals[at + std::size_t(made)] = ordinal;
                ++made;
            }
            count = made;
        }
        std::copy_n(copies.ordinals.begin() + std::ptrdiff_t(at), count, rowOrdinals.begin() + std::ptrdiff_t(rowSet));
        std::copy_n(copies.ready.begin() + std::ptrdiff_t(at), count, rowValues.begin() + std::ptrdiff_t(rowSet));
        rowSet += std::size_t(count);
    };
    const auto setInRow = [&](int ordinal, const db::TableAppender::Ready& value) {
        rowOrdinals[rowSet] = ordinal;
        rowValues[rowSet] = value;
        ++rowSet;
    };
    // The values of the pairs' own fields, each made ready once: the meet's key, and the few
    // statuses and kinds there are.
    std::vector<db::TableAppender::Ready> meetKeys(chosenMeets.rowCount());
    std::array<db::TableAppender::Ready, 256> smallStatuses;
    db::TableAppender::Ready nullStatus;
    QHash<qint64, db::TableAppender::Ready> otherStatuses;
    std::vector<std::pair<ShortText, db::TableAppender::Ready>> kinds;
    const auto statusOf = [&](const AttendedResult& a) -> const db::TableAppender::Ready& {
        db::TableAppender::Ready& r = a.statusNull                      ? nullStatus
                                      : a.status >= 0 && a.status < 256 ? smallStatuses[std::size_t(a.status)]
                                                                        : otherStatuses[a.status];
        if (!r.IsMade())
            r = rows.MakeReady(statusOrdinal, a.statusNull ? db::Variant() : db::Variant(a.status));
        return r;
    };
    const auto kindOf = [&](const ShortText& kind) -> const db::TableAppender::Ready& {
        for (const auto& [text, ready] : kinds)
            if (text.sameBytes(kind))
                return ready;
        kinds.emplace_back(kind, rows.MakeReady(kindOrdinal, kind.value()));
        return kinds.back().second;
    };
    // ATHMEETS's rows are written here as the results are read on a thread of its own (the team
    // file's connection is used by nothing else meanwhile), pair by pair in the order of the
    // rows: meets by key, and in each meet its athletes by key.
    const std::size_t width = std::size_t(chosenAthletes.width());
    const auto writePairs = [&](const std::vector<AttendedResult>& pairs) {
        for (std::size_t p = 0; p < pairs.size(); ++p) {
            // The athletes' values lie all over memory: those of a row a few ahead are fetched now.
            if (p + 4 < pairs.size()) {
                const std::size_t ahead = std::size_t(pairs[p + 4].athleteRow) * width;
                for (std::size_t line = 0; line < width * sizeof(db::TableAppender::Ready); line += 64)
                    __builtin_prefetch(reinterpret_cast<const char*>(athletesReady.ready.data() + ahead) + line);
                __builtin_prefetch(athletesReady.ordinals.data() + ahead);
            }
            const AttendedResult& a = pairs[p];
            rows.AddNew();
            rowSet = 0;
            copy(chosenAthletes, athletesReady, a.athleteRow, athleteFields);
            copy(chosenMeets, meetsReady, a.meetRow, meetFields);
            db::TableAppender::Ready& meetKey = meetKeys[std::size_t(a.meetRow)];
            if (!meetKey.IsMade())
                meetKey = rows.MakeReady(meetOrdinal, db::Variant(chosenMeets.key(a.meetRow)));
            setInRow(meetOrdinal, meetKey);
            setInRow(statusOrdinal, statusOf(a));
            setInRow(kindOrdinal, kindOf(a.kind));
            rows.SetReady(std::span<const int>(rowOrdinals.data(), rowSet),
                          std::span<const db::TableAppender::Ready>(rowValues.data(), rowSet));
            rows.Update();
        }
    };
    const auto readAll = [&](AttendedReading& reading) {
        // The results are read through the meet index, so that the results of each pair of meet
        // and athlete come together, in that index's order: the first of them stands for the
        // pair. Status 2 and relay teams' results are left out here rather than by the statement,
        // which would call the engine's functions on every row. The rowid orders the results the
        // index's fields do not tell apart as they are stored.
        const QByteArray relay = QByteArray(kKindRelay.data(), kKindRelay.size());
        const QByteArray individualKind = QByteArray(kKindIndividual.data(), kKindIndividual.size());
        AttendedResult pending;
        bool anyPending = false;
        std::vector<AttendedResult> pairs;
        const auto pairDone = [&] {
            ++meetsOf[std::size_t(pending.athleteRow)];
            pairs.push_back(pending);
            if (pairs.size() < AttendedReading::kPairs)
                return true;
            return reading.hand(pairs);
        };
        gDb.ForEachRowInPlace(
            QStringLiteral("SELECT MEET, ATHLETE, NT, I_R, MTEVENT, F_P, SCORE FROM RESULT ORDER BY MEET, ATHLETE, I_R, MTEVENT, "
                           "F_P, rowid"),
            {}, [&](const db::NativeRow& r) {
                const db::NativeRow::Cell athlete = r.cell(1);
                const db::NativeRow::Cell kindCell = r.cell(3);
                if (athlete.kind == db::NativeRow::Null || kindCell.kind == db::NativeRow::Null)
                    return true;
                AttendedResult a;
                a.kind = ShortText::Of(r, kindCell, 3);
                const db::NativeRow::Cell meet = r.cell(0);
                const int meetRow = meet.kind == db::NativeRow::Null ? -1 : chosenMeets.rowOf(qint32(WholeOf(r, meet, 0)));
                const bool scored = r.kind(6) != db::NativeRow::Null;
                if (db::CompareJetTextUtf8(a.kind.bytes.data(), a.kind.size, relay.data(), int(relay.size())) == 0) {
                    if (withCounts && meetRow >= 0 && scored)
                        relayResults.push_back(qint32(WholeOf(r, athlete, 1)));
                    return true;
                }
                const db::NativeRow::Cell status = r.cell(2);
                a.statusNull = status.kind == db::NativeRow::Null;
                a.status = a.statusNull ? 0 : WholeOf(r, status, 2);
                if (a.status == 2) {
                    out.statusTwo = out.statusTwo || !meetFilter || meetRow >= 0;
                    return true;
                }
                if (meetRow < 0)
                    return true;
                a.athleteRow = chosenAthletes.rowOf(qint32(WholeOf(r, athlete, 1)));
                if (a.athleteRow < 0)
                    return true;
                if (scored
                    && db::CompareJetTextUtf8(a.kind.bytes.data(), a.kind.size, individualKind.data(), int(individualKind.size()))
                           == 0)
                    ++individual[std::size_t(a.athleteRow)];
                a.meetRow = meetRow;
                const db::NativeRow::Cell meetEvent = r.cell(4);
                a.meetEventNull = meetEvent.kind == db::NativeRow::Null;
                a.meetEvent = a.meetEventNull ? 0 : WholeOf(r, meetEvent, 4);
                a.round = ShortText::Of(r, r.cell(5), 5);
                if (anyPending && a.meetRow == pending.meetRow && a.athleteRow == pending.athleteRow) {
                    if (BeforeInPair(a, pending))
                        pending = a; // one equal in the index's fields keeps the one stored first
                    return true;
                }
                const bool goOn = !anyPending || pairDone();
                pending = a;
                anyPending = true;
                return goOn;
            });
        if (anyPending)
            pairDone();
        const bool writing = reading.hand(pairs);

        // Each relay team's results count for each runner of its first four legs, once a runner.
        if (withCounts && !relayResults.empty()) {
            std::sort(relayResults.begin(), relayResults.end());
            gDb.ForEachRowInPlace(QStringLiteral("SELECT RELAY, \"ATH(1)\", \"ATH(2)\", \"ATH(3)\", \"ATH(4)\" FROM RELAY"), {},
                                  [&](const db::NativeRow& r) {
                                      const db::NativeRow::Cell team = r.cell(0);
                                      if (team.kind == db::NativeRow::Null)
                                          return true;
                                      const auto [from, to] =
                                          std::equal_range(relayResults.begin(), relayResults.end(), qint32(WholeOf(r, team, 0)));
                                      const qint32 run = qint32(to - from);
                                      if (run == 0)
                                          return true;
                                      qint32 runners[4];
                                      for (int leg = 0; leg < 4; ++leg) {
                                          const db::NativeRow::Cell c = r.cell(leg + 1);
                                          runners[leg] = c.kind == db::NativeRow::Null ? 0 : qint32(WholeOf(r, c, leg + 1));
                                          if (std::find(runners, runners + leg, runners[leg]) != runners + leg)
                                              continue;
                                          if (const int row = chosenAthletes.rowOf(runners[leg]); row >= 0)
                                              relaysRun[std::size_t(row)] += run;
                                      }
                                      return true;
                                  });
        }

        reading.endBatches();

        // The athletes without meets, sought here while the writer commits the rows and writes
        // RATHINFO (which reads none of these fields). A failure leaves them to be sought again,
        // where it is reported.
        if (noMeets && writing) {
            const std::span<const NoMeetsPass> run(noMeetsPasses.data(), out.statusTwo ? 2 : 1);
            try {
                out.noMeets = NoMeetsRows(run);
                out.noMeetsPasses.assign(run.begin(), run.end());
                out.noMeetsFound = true;
            } catch (...) {
                out.noMeets.clear();
            }
        }
    };
    AttendedReading reading(readAll);
    for (std::vector<AttendedResult> pairs; reading.take(pairs);)
        writePairs(pairs);
    rows.Commit();

    // RATHINFO: each athlete with a counted meet, by name, with the athlete's fields ATHMEETS
    // copied and the team's code.
    gRptDb.Execute(QStringLiteral("DELETE * FROM RATHINFO"));
    db::TableAppender info = gRptDb.OpenAppender(QStringLiteral("RATHINFO"));
    info.SetRowsPerStatement(64);
    std::vector<std::pair<int, int>> copied; // RATHINFO's ordinal, the chosen athletes' column
    for (const char* field : kAthleteFields)
        copied.emplace_back(info.FieldOrdinal(QLatin1String(field)), athleteFields.column("ATHLETE", field));
    copied.emplace_back(info.FieldOrdinal(QStringLiteral("ATHLETE")), athleteFields.column("ATHLETE", "ATHLETE"));
    copied.emplace_back(info.FieldOrdinal(QStringLiteral("TEAM")), athleteFields.column("TEAM", "TCODE"));
    const int meetsField = info.FieldOrdinal(QStringLiteral("TEAMID"));
    const int individualField = info.FieldOrdinal(QStringLiteral("COMP_NO"));
    const int relaysField = info.FieldOrdinal(QStringLiteral("AGE"));
    for (std::size_t row = 0; row < athleteCount; ++row) {
        if (meetsOf[row] == 0)
            continue;
        out.listed.insert(chosenAthletes.key(int(row)));
        info.AddNew();
        const db::Variant* values = chosenAthletes.values(int(row));
        for (const auto& [ordinal, column] : copied)
            info.SetValue(ordinal, values[column]);
        info.SetValue(meetsField, db::Variant(meetsOf[row]));
        if (withCounts) {
            info.SetValue(individualField, db::Variant(individual[row]));
            info.SetValue(relaysField, db::Variant(relaysRun[row]));
        }
        info.Update();
    }
    info.Commit();
    fill.commit();
    reading.finish();
    return out;
}

bool frmRptMeetsAttended::AddSplashes()
{
    // The counts went into RATHINFO with its rows; a cancel asked for meanwhile ends the run here.
    if (yieldStops() || SSPWait->cancelRequested()) {
        SSPWait->setCancelRequested(false);
        return false;
    }
    return true;
}

void frmRptMeetsAttended::AddAthletesWithNoMeets(const AttendedFill& fill)
{
    const SqlConditions athletes = AthleteConditions();
    const SqlConditions meets = MeetConditions();
    SSPWait->setCaption(GetLocalText(6244, "Loading Athletes with no meets...."));
    SSPWait->repaint();
    ui::DoEvents();

    // The second pass finds nobody when the read of the results found no result it looks for, under
    // the same meet conditions.
    const bool secondFindsNone = !fill.statusTwo && fill.meetSql == meets.sql && fill.meetParams == meets.params.positional;
    const std::array<NoMeetsPass, 2> passes = NoMeetsPasses(athletes, meets);
    const std::span<const NoMeetsPass> run(passes.data(), secondFindsNone ? 1 : 2);
    // Found while ATHMEETS was written, unless the conditions changed since.
    const bool found = fill.noMeetsFound && SamePasses(fill.noMeetsPasses, run);
    const std::vector<db::Variant> foundNow = found ? std::vector<db::Variant>() : NoMeetsRows(run);
    const std::vector<db::Variant>& rows = found ? fill.noMeets : foundNow;
    QSet<qint32> listed = fill.listed;
    db::Transaction adding(gRptDb);
    db::TableAppender info = gRptDb.OpenAppender(QStringLiteral("RATHINFO"));
    for (std::size_t at = 0; at + kNoMeetsWidth <= rows.size(); at += kNoMeetsWidth) {
        const qint32 athlete = rows[at + kNoMeetsAthlete].nzLong();
        if (listed.contains(athlete))
            continue;
        listed.insert(athlete);
        AddNoMeetsRow(rows.data() + at, info);
    }
    info.Commit();
    adding.commit();
}

} // namespace ks
