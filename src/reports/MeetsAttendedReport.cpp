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
#include <memory>
#include <vector>

namespace ks {

namespace {

// The athlete fields every pass copies into RATHINFO, as the queries name them.
const char* const kAthleteFields[] = {"LAST", "FIRST", "INITIAL", "PREF", "ID_NO", "BIRTH", "SEX"};

// The athlete's own fields of a RATHINFO row.
void CopyAthlete(db::Recordset& from, db::Recordset& info)
{
    for (const char* field : kAthleteFields)
        info.SetValue(QLatin1String(field), from.Value(QLatin1String(field)));
    info.SetValue(QStringLiteral("ATHLETE"), from.Value(QStringLiteral("ATHLETE")));
}

// An athlete without a counted meet: 0 meets, no counts of results.
void AddNoMeetsRow(db::Recordset& from, db::Recordset& info)
{
    info.AddNew();
    CopyAthlete(from, info);
    info.SetValue(QStringLiteral("TEAM"), from.Value(QStringLiteral("TCODE")).nzString().left(5));
    info.SetValue(QStringLiteral("TEAMID"), 0);
    info.Update();
}

// A one-character text field's value as SQLite holds it, or null.
struct ShortText {
    std::array<char, 8> bytes{};
    qint8 size = -1; // -1: null

    static ShortText Of(const db::NativeRow& r, int column)
    {
        ShortText t;
        if (r.kind(column) == db::NativeRow::Null)
            return t;
        const QByteArrayView v = r.textView(column);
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
};

// A result that may stand for its athlete at its meet, with the fields that order it among that
// athlete's results there as the results' meet index orders them (kind, meet event, final or
// prelim): the first in that order gives the row its status and kind.
struct AttendedResult {
    qint32 meet = 0;
    qint32 athlete = 0;
    qint32 meetRow = 0;    // the meet's among the chosen meets' values
    qint32 athleteRow = 0; // the athlete's among the chosen athletes'
    qint64 meetEvent = 0;
    qint64 status = 0;
    bool meetEventNull = false;
    bool statusNull = false;
    ShortText kind;
    ShortText round;
};

bool IndexOrder(const AttendedResult& a, const AttendedResult& b)
{
    if (a.meet != b.meet)
        return a.meet < b.meet;
    if (a.athlete != b.athlete)
        return a.athlete < b.athlete;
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
// whole for its check.
void MakeAttendedTable()
{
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
        def.Fields().Append(f);
    }
    gRptDb.TableDefs().Append(def);
}

// The values of SQL's rows after the first column, row after row, and each row's place by its
// first column (its key; a later row of a key takes the place of the one before): the results
// keep their athlete's and meet's places, found once.
class ChosenRows {
public:
    ChosenRows(const QString& sql, const db::Params& params)
    {
        db::Recordset rs = gDb.OpenRecordset(sql, db::dbOpenSnapshot, 0, params);
        width_ = std::max(rs.FieldCount() - 1, 0);
        for (; !rs.Eof(); rs.MoveNext()) {
            const qint32 key = qint32(rs.Value(0).nzLong());
            const auto found = at_.constFind(key);
            const int row = found != at_.constEnd() ? *found : int(at_.size());
            if (found == at_.constEnd()) {
                at_.insert(key, row);
                values_.resize(values_.size() + std::size_t(width_));
            }
            for (int i = 0; i < width_; ++i)
                values_[std::size_t(row * width_ + i)] = rs.Value(i + 1);
        }
        rs.Close();
    }
    // The row of KEY, -1 when there is none.
    int rowOf(qint32 key) const { return at_.value(key, -1); }
    std::size_t rowCount() const { return std::size_t(at_.size()); }
    // The values of ROW, width() of them.
    const db::Variant* values(int row) const { return values_.data() + std::size_t(row) * std::size_t(width_); }
    int width() const { return width_; }

private:
    QHash<qint32, int> at_;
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

bool frmRptMeetsAttended::MeetConditionInForce() const
{
    return !MeetConditions().sql.isEmpty();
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

    gRptDb.TableDefs().Refresh();
    if (gRptDb.TableDefs().Contains(QStringLiteral("ATHMEETS")))
        gRptDb.DropScratchTable(QStringLiteral("ATHMEETS")); // no contact or medical data
    auto busy = std::make_unique<ui::BusyCursor>();
    SSPWait->setCaption(GetLocalText(2577, "Building Report.  Please Wait..."));
    SSPWait->setFloodPercent(0);
    SSPWait->setVisible(true);
    SSPWait->repaint();
    if (yieldStops())
        return;

    const AttendedCounts counts = FillAttendedTable(athletes, meets);
    gRptDb.TableDefs().Refresh();
    FillAthletesWithMeets(athletes, counts.meets);

    QString flag;
    if (chkSplashes->isChecked()) {
        if (yieldStops())
            return;
        const bool anyMeet = gRptDb.TableDefs()[QStringLiteral("RATHINFO")].RecordCount() > 0;
        if (anyMeet && !AddSplashes(counts.individualResults))
            return;
        if (!anyMeet) {
            // Nobody attended a counted meet: only the athletes without meets are left to list.
            if (chkNoMeets->isChecked())
                AddAthletesWithNoMeets();
            if (gRptDb.TableDefs()[QStringLiteral("RATHINFO")].RecordCount() == 0) {
                busy.reset();
                SSPWait->setVisible(false);
                ui::MsgBox(GetLocalText(9976, "No data for this report."), ui::vbOKOnly, QString(), this);
                return;
            }
        } else if (chkNoMeets->isChecked()) {
            AddAthletesWithNoMeets();
        }
        flag = QStringLiteral("X");
    } else if (chkNoMeets->isChecked()) {
        AddAthletesWithNoMeets();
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

frmRptMeetsAttended::AttendedCounts frmRptMeetsAttended::FillAttendedTable(const SqlConditions& athletes,
                                                                           const SqlConditions& meets)
{
    // The results are read once in stored order and grouped here, and ATHMEETS's rows are written
    // from the athletes and meets in hand: grouped by SQLite through the meet index, each result's
    // status was sought apart in the file, and each row's athlete, team and meet again. A pair of
    // athlete and meet takes its first result in that index's order, as the grouping did.
    const CopiedFields athleteFields = CopiedFrom({"ATHLETE", "TEAM"});
    const CopiedFields meetFields = CopiedFrom({"MEET"});
    const ChosenRows chosenAthletes(QStringLiteral("SELECT ATHLETE.ATHLETE") + athleteFields.select
                                        + QStringLiteral(" FROM ATHLETE INNER JOIN TEAM ON ATHLETE.TEAM = "
                                                         "TEAM.TEAM WHERE ATHLETE.ATHLETE>0")
                                        + athletes.sql,
                                    athletes.params);
    const ChosenRows chosenMeets(QStringLiteral("SELECT MEET.MEET") + meetFields.select
                                     + QStringLiteral(" FROM MEET WHERE NOT MEET.MEET IS NULL") + meets.sql,
                                 meets.params);
    AttendedCounts counts;
    std::vector<AttendedResult> results;
    // Status 2 and relay teams' results are left out here rather than by the statement, which
    // would call the engine's functions on every row. An individual result with a score counts
    // among its athlete's results (as Count(SCORE) counts them) in a chosen meet, whoever the
    // athlete.
    const QByteArray relay = QByteArray(kKindRelay.data(), kKindRelay.size());
    const QByteArray individual = QByteArray(kKindIndividual.data(), kKindIndividual.size());
    gDb.ForEachRowInPlace(
        QStringLiteral("SELECT MEET, ATHLETE, NT, I_R, MTEVENT, F_P, SCORE FROM RESULT"), {}, [&](const db::NativeRow& r) {
            if (r.kind(0) == db::NativeRow::Null || r.kind(1) == db::NativeRow::Null || r.kind(3) == db::NativeRow::Null)
                return true;
            AttendedResult a;
            a.statusNull = r.kind(2) == db::NativeRow::Null;
            a.status = a.statusNull ? 0 : r.integer(2);
            if (a.status == 2)
                return true;
            a.kind = ShortText::Of(r, 3);
            if (db::CompareJetTextUtf8(a.kind.bytes.data(), a.kind.size, relay.data(), int(relay.size())) == 0)
                return true;
            a.meet = qint32(r.integer(0));
            a.meetRow = chosenMeets.rowOf(a.meet);
            if (a.meetRow < 0)
                return true;
            a.athlete = qint32(r.integer(1));
            if (r.kind(6) != db::NativeRow::Null
                && db::CompareJetTextUtf8(a.kind.bytes.data(), a.kind.size, individual.data(), int(individual.size())) == 0)
                ++counts.individualResults[a.athlete];
            a.athleteRow = chosenAthletes.rowOf(a.athlete);
            if (a.athleteRow < 0)
                return true;
            a.meetEventNull = r.kind(4) == db::NativeRow::Null;
            a.meetEvent = a.meetEventNull ? 0 : r.integer(4);
            a.round = ShortText::Of(r, 5);
            results.push_back(a);
            return true;
        });
    // Stable: results equal in the index's fields stand there in stored order.
    std::stable_sort(results.begin(), results.end(), IndexOrder);

    MakeAttendedTable();

    db::TableAppender rows = gRptDb.OpenAppender(QStringLiteral("ATHMEETS"));
    Q_ASSERT(rows.FieldCount() == int(std::size(kAttendedFields)));
    const int meetOrdinal = AttendedOrdinal("RESULT", "MEET");
    const int statusOrdinal = AttendedOrdinal("RESULT", "NT");
    const int kindOrdinal = AttendedOrdinal("RESULT", "I_R");
    // An athlete's and a meet's values are each converted and checked once, on the first row that
    // sets them, and set so on every row after.
    std::vector<db::TableAppender::Ready> athletesReady(chosenAthletes.rowCount() * std::size_t(chosenAthletes.width()));
    std::vector<db::TableAppender::Ready> meetsReady(chosenMeets.rowCount() * std::size_t(chosenMeets.width()));
    const auto copy = [&rows](const ChosenRows& from, std::vector<db::TableAppender::Ready>& ready, int row,
                              const CopiedFields& fields) {
        const int width = from.width();
        db::TableAppender::Ready* made = ready.data() + std::size_t(row) * std::size_t(width);
        for (int f = 0; f < width; ++f) {
            const int ordinal = fields.ordinals[std::size_t(f)];
            if (!made[f].IsMade())
                made[f] = rows.MakeReady(ordinal, from.values(row)[f]);
            rows.SetReady(ordinal, made[f]);
        }
    };
    for (std::size_t i = 0; i < results.size(); ++i) {
        const AttendedResult& a = results[i];
        if (i > 0 && results[i - 1].meet == a.meet && results[i - 1].athlete == a.athlete)
            continue;
        ++counts.meets[a.athlete];
        rows.AddNew();
        copy(chosenAthletes, athletesReady, a.athleteRow, athleteFields);
        copy(chosenMeets, meetsReady, a.meetRow, meetFields);
        rows.SetValue(meetOrdinal, db::Variant(a.meet));
        rows.SetValue(statusOrdinal, a.statusNull ? db::Variant() : db::Variant(a.status));
        rows.SetValue(kindOrdinal, a.kind.value());
        rows.Update();
    }
    rows.Commit();
    return counts;
}

void frmRptMeetsAttended::FillAthletesWithMeets(const SqlConditions& athletes, const QHash<qint32, qint32>& meetsOf)
{
    // MEETSOF: each athlete's counted meets, as ATHMEETS holds them. The athlete's fields are those
    // ATHMEETS copied in this run, read from the athlete's own row.
    db::Transaction fill(gRptDb);
    gRptDb.Execute(QStringLiteral("DELETE * FROM RATHINFO"));
    if (!meetsOf.isEmpty()) {
        db::Recordset rs = gDb.OpenRecordset(
            QStringLiteral("SELECT ATHLETE.LAST, ATHLETE.FIRST, ATHLETE.INITIAL, ATHLETE.PREF, ATHLETE.ATHLETE, "
                           "ATHLETE.ID_NO, ATHLETE.BIRTH, ATHLETE.SEX, TEAM.TCODE FROM ATHLETE INNER JOIN TEAM ON "
                           "ATHLETE.TEAM = TEAM.TEAM WHERE ATHLETE.ATHLETE>0")
                + athletes.sql
                + QStringLiteral(" ORDER BY ATHLETE.LAST, ATHLETE.FIRST, ATHLETE.INITIAL, ATHLETE.PREF, ATHLETE.ATHLETE, "
                                 "ATHLETE.ID_NO, ATHLETE.BIRTH, ATHLETE.SEX"),
            db::dbOpenSnapshot, 0, athletes.params);
        db::Recordset info = gRptDb.OpenRecordset(QStringLiteral("RATHINFO"), db::dbOpenTable);
        for (; !rs.Eof(); rs.MoveNext()) {
            const auto meets = meetsOf.constFind(qint32(rs.Value(QStringLiteral("ATHLETE")).nzLong()));
            if (meets == meetsOf.cend())
                continue;
            info.AddNew();
            CopyAthlete(rs, info);
            info.SetValue(QStringLiteral("TEAM"), rs.Value(QStringLiteral("TCODE")));
            info.SetValue(QStringLiteral("TEAMID"), *meets);
            info.Update();
        }
        info.Close();
        rs.Close();
    }
    fill.commit();
}

bool frmRptMeetsAttended::AddSplashes(const QHash<qint32, qint32>& individual)
{
    const SqlConditions meets = MeetConditions();
    // Each athlete's individual results (counted as the results were grouped), and the relay
    // results in which the athlete ran one of the first four legs (whatever their status), in
    // the chosen meets.
    QHash<qint32, qint32> relay;
    gDb.ForEachRowNative(
        gDb.Translate(QStringLiteral("SELECT RELAY.[ATH(1)], RELAY.[ATH(2)], RELAY.[ATH(3)], RELAY.[ATH(4)] FROM (RESULT "
                                     "INNER JOIN RELAY ON RESULT.ATHLETE=RELAY.RELAY) INNER JOIN MEET ON "
                                     "RESULT.MEET=MEET.MEET WHERE RESULT.I_R='%1' AND NOT RESULT.SCORE IS NULL")
                          .arg(kKindRelay)
                      + meets.sql),
        meets.params, [&](const std::vector<db::Variant>& v) {
            // A runner named on two legs of one team runs in that result once.
            qint32 runners[4];
            for (int leg = 0; leg < 4; ++leg) {
                runners[leg] = qint32(v[std::size_t(leg)].nzLong());
                if (std::find(runners, runners + leg, runners[leg]) == runners + leg)
                    ++relay[runners[leg]];
            }
            return true;
        });

    db::Transaction fill(gRptDb);
    // Every row of an athlete takes the athlete's counts: one statement an athlete, in the
    // table's order, rather than a walk that writes and reads back each row.
    std::vector<qint32> athletes;
    {
        db::Recordset info = gRptDb.OpenRecordset(QStringLiteral("RATHINFO"), db::dbOpenTable);
        for (; !info.Eof(); info.MoveNext())
            athletes.push_back(qint32(info.Value(QStringLiteral("ATHLETE")).nzLong()));
        info.Close();
    }
    if (athletes.empty())
        return false;
    SSPWait->setFloodPercent(0);
    const qint64 total = qint64(athletes.size());
    qint64 done = 0;
    for (const qint32 athlete : athletes) {
        gRptDb.Execute(QStringLiteral("UPDATE RATHINFO SET COMP_NO=?, AGE=? WHERE ATHLETE=?"), db::dbFailOnError,
                       {db::Variant(individual.value(athlete)), db::Variant(relay.value(athlete)), db::Variant(athlete)});
        // The flag is read on every row; the window's messages run every few rows.
        const bool yieldNow = ++done % 64 == 1;
        if (yieldNow)
            SSPWait->setFloodPercent(int(done * 100 / qMax<qint64>(total, 1)));
        if ((yieldNow && yieldStops()) || SSPWait->cancelRequested()) {
            SSPWait->setCancelRequested(false);
            return false; // the transaction takes the counts back
        }
    }
    fill.commit();
    return true;
}

void frmRptMeetsAttended::AddAthletesWithNoMeets()
{
    const SqlConditions athletes = AthleteConditions();
    const SqlConditions meets = MeetConditions();
    const bool meetFilter = MeetConditionInForce();
    SSPWait->setCaption(GetLocalText(6244, "Loading Athletes with no meets...."));
    SSPWait->repaint();
    ui::DoEvents();

    const QString fields = QStringLiteral("SELECT DISTINCT ATHLETE.LAST, ATHLETE.FIRST, ATHLETE.INITIAL, ATHLETE.PREF, "
                                          "ATHLETE.ATHLETE, ATHLETE.ID_NO, ATHLETE.BIRTH, ATHLETE.SEX, ATHLETE.TEAM, "
                                          "TEAM.TCODE FROM (ATHLETE INNER JOIN TEAM ON ATHLETE.TEAM = TEAM.TEAM)");
    // Those without a result other than a relay team's in the chosen meets; then those whose
    // results there all have status 2.
    db::Params firstParams;
    QString first = fields;
    QString second = fields;
    db::Params secondParams;
    // An athlete's results are sought through the athlete index, not gathered whole first; the
    // few of status 2 are gathered. NT is a number: Nz reads it as VAL of its text did.
    if (!meetFilter) {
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
        firstParams = meets.params;
        secondParams = meets.params;
    }
    first += athletes.sql + QStringLiteral(" ORDER BY ATHLETE.LAST, ATHLETE.FIRST");
    second += athletes.sql + QStringLiteral(" ORDER BY ATHLETE.LAST, ATHLETE.FIRST");

    QSet<qint32> listed;
    {
        db::Recordset have = gRptDb.OpenRecordset(QStringLiteral("SELECT ATHLETE FROM RATHINFO"), db::dbOpenSnapshot);
        for (; !have.Eof(); have.MoveNext())
            listed.insert(have.Value(0).nzLong());
        have.Close();
    }
    db::Transaction fill(gRptDb);
    db::Recordset info = gRptDb.OpenRecordset(QStringLiteral("RATHINFO"), db::dbOpenTable);
    for (const auto& [pass, params] : {std::pair{first, firstParams}, std::pair{second, secondParams}}) {
        db::Recordset rs = gDb.OpenRecordset(pass, db::dbOpenSnapshot, 0, params);
        for (; !rs.Eof(); rs.MoveNext()) {
            const qint32 athlete = rs.Value(QStringLiteral("ATHLETE")).nzLong();
            if (listed.contains(athlete))
                continue;
            listed.insert(athlete);
            AddNoMeetsRow(rs, info);
        }
        rs.Close();
    }
    info.Close();
    fill.commit();
}

} // namespace ks
