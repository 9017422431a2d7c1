/*
 * Queries the stored results that match a filter and writes them as one interchange file.
 * WriteResultsFile prepares the look-up tables, then runs the individual rows and, if wanted, the
 * relays. Both passes read one slice at a time through ResultStream and hand the rows to a
 * ResultsFileWriter, which adds meet, team and athlete lines when those values change. That works
 * only because the queries sort their rows by the same values. The writer object is shared by both
 * passes, so its memory of the last meet and team carries over from individuals to relays.
 */
#include "interchange/ResultsExport.h"

#include "core/Ages.h"
#include "core/EventCodes.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/RankPasses.h"
#include "data/ResultKinds.h"
#include "interchange/AthleteRecords.h"
#include "interchange/CoachRecords.h"
#include "interchange/EventRecords.h"
#include "interchange/ExportLookups.h"
#include "interchange/HeaderRecord.h"
#include "interchange/InterchangeWriter.h"
#include "interchange/MeetRecords.h"
#include "interchange/RelayRecords.h"
#include "interchange/TeamRecords.h"
#include "platform/db/Database.h"
#include "platform/db/Types.h"
#include "reportkit/ReportText.h"

#include <QHash>
#include <QSet>

#include <optional>

namespace ks {

namespace {

// The inner joins drop a result whose athlete, event, team or meet row is missing. The text ends
// inside its WHERE clause, so further conditions are appended with AND.
const QString kFromIndividual =
    QStringLiteral(
        " FROM (((RESULT INNER JOIN ATHLETE ON RESULT.ATHLETE=ATHLETE.ATHLETE) INNER JOIN MTEVENT ON "
        "RESULT.MTEVENT=MTEVENT.MTEVENT) INNER JOIN TEAM ON RESULT.TEAM=TEAM.TEAM) INNER JOIN MEET ON RESULT.MEET=MEET.MEET "
        "WHERE RESULT.I_R='%1'")
        .arg(kKindIndividual);
// For relays RESULT.ATHLETE holds the RELAY key, hence the different join.
const QString kFromRelays =
    QStringLiteral(
        " FROM (((RESULT INNER JOIN RELAY ON RESULT.ATHLETE=RELAY.RELAY) INNER JOIN MTEVENT ON "
        "RESULT.MTEVENT=MTEVENT.MTEVENT) INNER JOIN TEAM ON RESULT.TEAM=TEAM.TEAM) INNER JOIN MEET ON RESULT.MEET=MEET.MEET "
        "WHERE RESULT.I_R='%1'")
        .arg(kKindRelay);

// One query of the export: its text and its bound values.
struct ExportQuery {
    QString sql;
    // Bound by position: values must be added in the order their question marks appear in the
    // text.
    db::Params params;
};

// The filters' conditions for individual results (RELAYS false) or relays.
ExportQuery Conditions(const ResultsExportFilter& f, bool relays)
{
    // Each condition adds its text and its value together, which keeps the two in step. The same
    // conditions serve the count, the slice list and the row queries, so these agree on what is
    // exported.
    ExportQuery q;
    if (!f.sex.isEmpty()) {
        q.sql += relays ? QStringLiteral(" AND RELAY.SEX=?") : QStringLiteral(" AND ATHLETE.SEX=?");
        q.params.add(db::Variant(f.sex));
    }
    // An individual is matched by the team on the athlete's row, a relay by the team on the
    // result.
    if (f.team != 0) {
        q.sql += relays ? QStringLiteral(" AND RESULT.TEAM=?") : QStringLiteral(" AND ATHLETE.TEAM=?");
        q.params.add(db::Variant(f.team));
    }
    // Activity and group belong to athletes, so relays are not filtered by them.
    if (!relays) {
        if (!f.inactive)
            q.sql += QStringLiteral(" AND NOT ATHLETE.INACTIVE");
        q.sql += GroupComboFilter(f.groups);
    }
    // Best marks need a non-zero score without a status, from meets of the chosen season type.
    // Both date limits are inclusive, and the single-meet filter is not applied.
    if (f.forBest) {
        q.sql += QStringLiteral(" AND MEET.OUT_DOOR=? AND Nz(RESULT.SCORE,0)<>0 AND Nz(RESULT.NT,0)=0");
        q.params.add(db::Variant(f.outdoors ? QStringLiteral("O") : QStringLiteral("I")));
        if (f.since.isValid()) {
            q.sql += QStringLiteral(" AND MEET.START>=?");
            q.params.add(db::Variant(f.since));
        }
        if (f.until.isValid()) {
            q.sql += QStringLiteral(" AND MEET.START<=?");
            q.params.add(db::Variant(f.until));
        }
    } else if (f.meet != 0) {
        q.sql += QStringLiteral(" AND RESULT.MEET=?");
        q.params.add(db::Variant(f.meet));
    }
    return q;
}

// Relays return empty athlete columns so that both kinds of row have the same column names. The
// sort keys are added as ks_key0, ks_key1 and so on, which ResultStream reads back by number.
QString Columns(bool relays, const QStringList& keys)
{
    QString sql = QStringLiteral("SELECT ") + ResultRowColumns()
                  + (relays ? QStringLiteral(", '' AS ATHLETE_SEX, '' AS ATHLETE_LAST")
                            : QStringLiteral(", ATHLETE.SEX AS ATHLETE_SEX, ATHLETE.LAST AS ATHLETE_LAST"));
    for (int i = 0; i < keys.size(); ++i)
        sql += QStringLiteral(", %1 AS ks_key%2").arg(keys[i]).arg(i);
    return sql;
}

// The column an export reads in slices, so that no query holds more than one meet's results (or
// one team's, for best marks): the first column of its order.
QString SliceColumn(const ResultsExportFilter& f)
{
    return f.forBest ? QStringLiteral("RESULT.TEAM") : QStringLiteral("RESULT.MEET");
}

// The slices' values, in order.
std::vector<qint32> Slices(const ResultsExportFilter& f, bool relays)
{
    // Built from the same conditions as the row queries, so a value is listed when at least one
    // matching row exists.
    const ExportQuery c = Conditions(f, relays);
    db::Recordset rs =
        gDb.OpenRecordset(QStringLiteral("SELECT DISTINCT ") + SliceColumn(f) + QStringLiteral(" AS ks_slice")
                              + (relays ? kFromRelays : kFromIndividual) + c.sql + QStringLiteral(" ORDER BY ") + SliceColumn(f),
                          db::dbOpenSnapshot, 0, c.params);
    std::vector<qint32> slices;
    for (; !rs.Eof(); rs.MoveNext())
        slices.push_back(qint32(rs.Value(0).nzLong()));
    rs.Close();
    return slices;
}

// EXTRAWHERE stands ahead of the conditions but brings no values of its own, so it must not
// contain a question mark. The slice condition comes last in both text and values.
db::Recordset Open(const ResultsExportFilter& f, bool relays, const QString& extraWhere, const QStringList& keys,
                   const QString& order, std::optional<qint32> slice = std::nullopt)
{
    ExportQuery c = Conditions(f, relays);
    if (slice) {
        c.sql += QStringLiteral(" AND ") + SliceColumn(f) + QStringLiteral("=?");
        c.params.add(db::Variant(*slice));
    }
    const QString sql = Columns(relays, keys) + (relays ? kFromRelays : kFromIndividual) + extraWhere + c.sql
                        + QStringLiteral(" ORDER BY ") + order;
    return gDb.OpenRecordset(sql, db::dbOpenSnapshot, 0, c.params);
}

// The rows of one query in its order. For best marks only the first row of each group of the
// rank keys: the best mark of the group within the filters (what RANK 1 is over all results).
class ResultStream {
public:
    // Reads ahead at once, so row() is valid straight after construction unless atEnd() is true.
    // KEYS must equal the number of ks_key columns in the query, or 0 to pass every row.
    ResultStream(db::Recordset rs, int keys) : rs_(std::move(rs)), keys_(keys) { advance(); }
    ~ResultStream() { rs_.Close(); }
    bool atEnd() const { return !row_; }
    const ExpResultRow& row() const { return *row_; }
    void next() { advance(); }

private:
    void advance()
    {
        row_.reset();
        // A recordset that is not open counts as finished, which lets a default one stand for an
        // empty stream.
        for (; rs_.IsOpen() && !rs_.Eof(); rs_.MoveNext()) {
            QStringList key;
            for (int i = 0; i < keys_; ++i)
                key << rs_.Value(QStringLiteral("ks_key%1").arg(i)).nzString();
            // Rows of a group are adjacent and sorted best first, so a repeated key means a poorer
            // mark. For keys A, A, B the first and third rows are returned. With no keys the test
            // is off.
            if (keys_ > 0 && key == last_)
                continue;
            last_ = key;
            row_ = ReadResultRow(rs_);
            // The row has been copied into row_, so the recordset can move on now; the next call
            // then starts at an unread row.
            rs_.MoveNext();
            return;
        }
    }

    db::Recordset rs_;
    int keys_;
    QStringList last_;
    std::optional<ExpResultRow> row_;
};

// The team leads the keys so that best marks are picked within each team; callers add 1 to the key
// count for it.
QStringList WithTeamFirst(const QStringList& keys)
{
    return QStringList{QStringLiteral("RESULT.TEAM")} + keys;
}

// Must use the same keys in the same order as WithTeamFirst, or the rows of a group could be
// separated and more than one returned. SORT_ID comes last and puts the best mark at the front, a
// null counting as 0.
QString BestOrder(const QStringList& keys)
{
    return (QStringList{QStringLiteral("RESULT.TEAM")} + keys + QStringList{QStringLiteral("Nz(RESULT.SORT_ID,0)")})
        .join(QStringLiteral(", "));
}

// The file's writer over the rows: the meet, team and athlete lines as the rows change.
class ResultsFileWriter {
public:
    // The filter and the writer are held by reference and must outlive this object.
    ResultsFileWriter(const ResultsExportFilter& f, InterchangeWriter& w) : f_(f), w_(w) {}

    void meetLines(qint32 meet)
    {
        if (f_.forBest) {
            // Best marks from many meets share one heading. Here lastMeet_ is just a flag: 1 once
            // B1 is written, and if B1 fails it stays 0, so the next row tries again.
            if (lastMeet_ == 0 && CV3B1RecordBestTimes(f_.title, w_)) {
                lastMeet_ = 1;
                CV3B2RecordBestTimes(f_.outdoors, w_);
            }
            return;
        }
        if (meet == lastMeet_)
            return;
        lastMeet_ = meet;
        lastTeam_ = 0; // a new meet names its teams again
        const MeetRow m = ReadMeetRowOf(meet);
        if (CV3B1Record(m, w_))
            CV3B2Record(m, w_);
    }

    void teamLines(qint32 team, bool longTails)
    {
        if (team == lastTeam_)
            return;
        lastTeam_ = team;
        // Makes the next individual row write its athlete lines again under the new team.
        lastAthlete_ = 0;
        const auto& [t, coaches] = teamOf(team);
        // A failed line stops the ones after it. value() gives an empty string when the team has
        // fewer than two coaches.
        if (CV3C1Record(t, w_, coaches.value(0), coaches.value(1)) && CV3C2Record(t, w_) && CV3C3Record(t, w_)) {
            const bool tails = longTails && HasLongField(t);
            // C1 receives two coaches, so a third one, or a long field, calls for the extra lines:
            // two coaches and no long field write none.
            if (coaches.size() > 2 || tails)
                CV3CoachesRecords(t, w_, coaches.mid(0, kMaxExportCoaches), tails);
        }
    }

    // Meet, team and athlete lines must precede the result, and meetLines must run first because
    // it resets the team.
    void individual(const ExpResultRow& r)
    {
        meetLines(r.RESULT_MEET);
        teamLines(r.RESULT_TEAM, true);
        if (r.RESULT_ATHLETE != lastAthlete_) {
            lastAthlete_ = r.RESULT_ATHLETE;
            // An age-up date that is not set is passed on as gNoDate.
            const QDate ageDate = HoldsDate(r.MEET_AGEUP) ? r.MEET_AGEUP : gNoDate;
            athleteWritten_ = CV3AthDetailRecords(r.RESULT_ATHLETE, w_, false, ageDate);
        }
        // If the athlete's lines failed, that athlete's results are skipped too. E2 follows a
        // written E1 and is called before ok_ is tested, so an earlier failure does not suppress
        // it.
        if (athleteWritten_ && CV3E1RecordResults(r, w_, f_.forBest))
            ok_ = CV3E2RecordResults(r, w_) && ok_;
    }

    void relay(const ExpResultRow& r)
    {
        meetLines(r.RESULT_MEET);
        teamLines(r.RESULT_TEAM, false);
        // The test uses the row's own meet instead of the current one, since an export can span
        // several meets. Runners with an individual result there are left out.
        ExportAthleteDetail(r.RESULT_ATHLETE, w_, HoldsDate(r.MEET_AGEUP) ? r.MEET_AGEUP : gNoDate,
                            [this, &r](qint32 runner) { return !individualsOf(r.RESULT_MEET).contains(runner); });
        if (CV3F1RecordResults(r, w_, f_.forBest)) {
            ok_ = CV3F2RecordResults(r, w_) && ok_;
            // The return value of F3 does not affect ok_, unlike that of F2.
            CV3F3Record(r.RESULT_ATHLETE, w_, r.RESULT_F_P);
        }
    }

    bool ok() const { return ok_; }

private:
    // A team's row and coaches, read once an export.
    const std::pair<TeamRow, QStringList>& teamOf(qint32 team)
    {
        auto it = teams_.find(team);
        if (it == teams_.end()) {
            // GetExportCoaches takes no team and the current team is global, so it is switched for
            // the two reads and then put back.
            const qint32 was = gCurrentTeam;
            gCurrentTeam = team;
            it = teams_.insert(team, {ReadTeamRowOf(team), GetExportCoaches(false)});
            gCurrentTeam = was;
        }
        // The reference points into the hash, so use it before another team is inserted.
        return *it;
    }

    // The athletes with an individual result in MEET, read once for the meet's relays.
    const QSet<qint32>& individualsOf(qint32 meet)
    {
        // One meet's set is kept at a time. Result exports list relays by meet and load it once
        // per meet; best marks are ordered by team and may load a meet again.
        if (meet != individualsMeet_) {
            individualsMeet_ = meet;
            individuals_.clear();
            db::Recordset rs = gDb.OpenRecordset(
                QStringLiteral("SELECT DISTINCT ATHLETE FROM RESULT WHERE MEET=? AND I_R='%1'").arg(kKindIndividual),
                db::dbOpenSnapshot, 0, db::Params{db::Variant(meet)});
            for (; !rs.Eof(); rs.MoveNext())
                individuals_.insert(qint32(rs.Value(0).nzLong()));
            rs.Close();
        }
        return individuals_;
    }

    QHash<qint32, std::pair<TeamRow, QStringList>> teams_;
    QSet<qint32> individuals_;
    // Starts at -1 so that the first call loads a set whatever the meet.
    qint32 individualsMeet_ = -1;
    const ResultsExportFilter& f_;
    InterchangeWriter& w_;
    qint32 lastMeet_ = 0, lastTeam_ = 0, lastAthlete_ = 0;
    bool athleteWritten_ = false;
    bool ok_ = true;
};

// Reports the share done of TOTAL rows when it changes.
class Progress {
public:
    Progress(const std::function<void(int)>& report, qint64 total) : report_(report), total_(total) {}
    void step()
    {
        // Whole-number division: three steps report 33, 66 and 100. With 300 steps the first gives
        // 0 and is reported, the second is 0 again and is not, and the third gives 1.
        const int percent = total_ > 0 ? int(++done_ * 100 / total_) : 100;
        if (report_ && percent != shown_)
            report_(shown_ = percent);
    }

private:
    const std::function<void(int)>& report_;
    qint64 total_;
    qint64 done_ = 0;
    int shown_ = -1;
};

// The first row alone names the file, even when more teams follow: code "ABC" gives "ABC-Best" or
// "ABC-Results".
QString BaseName(const ResultsExportFilter& f, const ExpResultRow& first)
{
    return MakeSafeFileName(first.TEAM_TCODE.trimmed()) + QLatin1Char('-')
           + (f.forBest ? QStringLiteral("Best") : QStringLiteral("Results"));
}

// The individual rows: of best marks the two streams of running events and events without a
// distance merged by team and athlete, of results the one query.
void WriteIndividuals(const ResultsExportFilter& f, ResultsFileWriter& file, ResultsExportCounts& counts,
                      const std::function<void(int)>& progress, const std::function<void()>& header)
{
    const std::vector<qint32> slices = Slices(f, false);
    // Progress counts slices, not rows, so a large meet moves it no further than a small one.
    Progress shown(progress, qint64(slices.size()));
    for (const qint32 slice : slices) {
        // Declared inside the loop, so the recordsets of one slice are closed before the next
        // slice is opened.
        std::optional<ResultStream> running, field;
        if (f.forBest) {
            // Running and field events have different rank keys, so each needs its own query and
            // order.
            running.emplace(Open(f, false, QStringLiteral(" AND RESULT.DISTANCE<>0"), WithTeamFirst(RunningRankKeys()),
                                 BestOrder(RunningRankKeys()), slice),
                            int(RunningRankKeys().size()) + 1);
            field.emplace(Open(f, false, QStringLiteral(" AND Nz(RESULT.DISTANCE,0)=0"), WithTeamFirst(FieldRankKeys()),
                               BestOrder(FieldRankKeys()), slice),
                          int(FieldRankKeys().size()) + 1);
        } else {
            // With no keys every result is passed on. The order keeps a team's and an athlete's
            // rows together, so their lines are not repeated.
            running.emplace(Open(f, false, QString(), {},
                                 QStringLiteral("RESULT.MEET, RESULT.TEAM, RESULT.I_R, RESULT.ATHLETE, RESULT.EVENT, "
                                                "RESULT.DISTANCE, RESULT.F_P"),
                                 slice),
                            0);
            // An empty stream, so the loop below simply follows the single query.
            field.emplace(db::Recordset(), 0);
        }
        while (!running->atEnd() || !field->atEnd()) {
            ResultStream* take = &*running;
            // Takes the field row when its team and athlete are lower: team 3, athlete 40 goes
            // before team 3, athlete 52. On a tie the running event comes first.
            if (running->atEnd()
                || (!field->atEnd()
                    && std::pair(field->row().RESULT_TEAM, field->row().RESULT_ATHLETE)
                           < std::pair(running->row().RESULT_TEAM, running->row().RESULT_ATHLETE)))
                take = &*field;
            // The heading waits for the first row, so an export without rows writes none.
            if (counts.individual == 0) {
                header();
                counts.baseName = BaseName(f, take->row());
            }
            file.individual(take->row());
            // next() replaces the row that take refers to, so it must follow the last use of
            // row().
            take->next();
            ++counts.individual;
        }
        shown.step();
    }
}

void WriteRelays(const ResultsExportFilter& f, ResultsFileWriter& file, ResultsExportCounts& counts,
                 const std::function<void(int)>& progress, const std::function<void()>& header)
{
    const QStringList keys = f.forBest ? RelayRankKeys() : QStringList();
    const QString order = f.forBest ? BestOrder(keys)
                                    : QStringLiteral("RESULT.MEET, RESULT.TEAM, RESULT.I_R, RESULT.EVENT, RESULT.DISTANCE, "
                                                     "RESULT.F_P");
    const std::vector<qint32> slices = Slices(f, true);
    // A second counter, so the reported share starts again for the relays.
    Progress shown(progress, qint64(slices.size()));
    for (const qint32 slice : slices) {
        // The query's key list and the stream's key count must match: the rank keys plus the team
        // for best marks, none for results.
        ResultStream relays(Open(f, true, QString(), f.forBest ? WithTeamFirst(keys) : QStringList(), order, slice),
                            f.forBest ? int(keys.size()) + 1 : 0);
        for (; !relays.atEnd(); relays.next()) {
            // Holds only if no individual row was written, so a file of relays alone still gets
            // its heading and name.
            if (counts.individual == 0 && counts.relays == 0) {
                header();
                counts.baseName = BaseName(f, relays.row());
            }
            file.relay(relays.row());
            ++counts.relays;
        }
        shown.step();
    }
}

} // namespace

// Counts with the export's own conditions, individuals first, and stops at the first kind that has
// rows. Relays are counted just when the filter includes them.
bool HasExportResults(const ResultsExportFilter& filter)
{
    for (const bool relays : {false, true}) {
        if (relays && !filter.relays)
            break;
        const ExportQuery c = Conditions(filter, relays);
        db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT COUNT(*)") + (relays ? kFromRelays : kFromIndividual) + c.sql,
                                             db::dbOpenSnapshot, 0, c.params);
        const bool any = rs.Value(0).nzLong() > 0;
        rs.Close();
        if (any)
            return true;
    }
    return false;
}

ResultsExportCounts WriteResultsFile(const ResultsExportFilter& f, InterchangeWriter& writer,
                                     const std::function<void(int)>& progress)
{
    ResultsExportCounts counts;
    LoadBracketArray();
    LoadEventCodeLetters();
    // The relay lines seek their relay by key, so its table is opened before the rows are read.
    if (f.relays)
        OpenRelayTable();
    ResultsFileWriter file(f, writer);
    bool header = false;
    // The flag is set even when the heading fails, so it is attempted once; the failure stays in
    // counts.written.
    const auto writeHeader = [&] {
        if (!header)
            counts.written = CV3A1Record(QStringLiteral("11"), writer);
        header = true;
    };
    WriteIndividuals(f, file, counts, progress, writeHeader);
    if (f.relays)
        WriteRelays(f, file, counts, progress, writeHeader);
    // Success needs both the heading and the result lines tracked by ok(); good rows cannot make
    // up for a failed heading.
    counts.written = counts.written && file.ok();
    return counts;
}

} // namespace ks
