/*
 * Turns the individual results of an open query into display-ready report rows.
 * LoadReportTableIndResults picks the target table and leaves the loading to WriteIndividualRows,
 * which empties it, reads the source in batches and passes the rows on to WriteRow. There AgeOf,
 * PlaceOf and WriteMark work out their fields and may reject the row, and the loader then cancels
 * the pending record. WriteMark takes its texts from MarkOf and its comparison from
 * MarkImprovement, which uses the batch's preloaded marks or a query of its own. Trimming to the
 * best marks comes last, on the finished table.
 */
#include "reports/MeetResultsIndividual.h"

#include "base/HandledStep.h"
#include "base/NumberText.h"
#include "base/TextHelpers.h"
#include "core/Ages.h"
#include "core/BestMarks.h"
#include "core/BestMarksBetween.h"
#include "core/EventKinds.h"
#include "core/FilterSQL.h"
#include "core/MarkFormatting.h"
#include "core/StandardsLookup.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/ResultKinds.h"
#include "data/SortKey.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableAppender.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "reports/MeetReportRows.h"
#include "reportkit/ReportFilters.h"
#include "reportkit/ReportRowWriter.h"
#include "reportkit/ReportSplits.h"
#include "reportkit/ReportText.h"

#include <cmath>

namespace ks {

bool gMeetMarksReadAtOnce = true;

namespace {

const QString kIndividualSource = QStringLiteral("frmRptMeet.LoadReportTableIndResults");

// The converted mark of a field event: the other unit, to whole hundredths cut towards zero.
QString ConvertedFieldMark(qint32 score, const QString& unit, int event)
{
    const qint32 c = ConvertMark(score, unit == QLatin1String("E") ? QStringLiteral("E") : QStringLiteral("M"), event);
    // The last digit is dropped, not rounded: 12347 becomes 1234, and -12347 becomes -1234, since
    // % keeps the sign of c.
    const qint32 cut = (c - c % 10) / 10;
    if (unit == QLatin1String("E"))
        return FormatMetric(cut);
    // The range test relies on the event numbers from discus to javelin standing together.
    return event >= kEventDiscus && event <= kEventJavelin ? FormatFeetInches(cut) : FormatEnglish(cut, false);
}

// The score per unit of distance, with ties going to the even number: 100000 over 5.0 gives 20000,
// and 25 over 10.0 gives 2.
qint32 Pace(qint32 score, double per)
{
    return qint32(RoundHalfEven(score / per));
}

// MarkOf leaves converted empty when there is no second form to show, and WriteMark then leaves
// CONVERTED unset.
struct ResultMarkTexts {
    QString score;
    QString converted;
};

// The mark of a result with a mark and no status, by the kind of event.
ResultMarkTexts MarkOf(const MeetReportOptions& o, const SourceRow& r)
{
    ResultMarkTexts m;
    // Points are tested first: such an event with distance 0 would otherwise be formatted as a
    // length by the next branch.
    if (IsMarkedInPoints(r.event)) {
        m.score = MarkToText(r.score);
    } else if (r.distance == 0) {
        m.score = r.unit == QLatin1String("E") ? FormatEnglish(r.score, false) : FormatMetric(r.score);
        if (gOptShowConversion)
            m.converted = ConvertedFieldMark(r.score, r.unit, r.event);
    } else {
        // The first branch that matches decides the second text, so a hand-timed run that
        // qualifies for a pace shows the pace and keeps its time without the h.
        QString t = FormatTime(r.score, false);
        if (r.event == kEventMileRun && r.distance > 10) {
            // The distance counts in tenths here: 31 becomes 3.1, so a score of 124000 gives a
            // pace of 40000.
            m.converted = FormatTime(Pace(r.score, r.distance / 10.0), false);
        } else if (r.event == kEventRun && r.distance >= 3000 && gOptShowAverageKilo && r.unit == QLatin1String("M")) {
            m.converted = FormatTime(Pace(r.score, r.distance / 1000.0), false);
        } else if (o.meetKind == kMeetKindCross && r.event == kEventRun && r.distance > 3000) {
            // The pace is per mile in both units: a metric 5000 is 5000 / 1609.344, about 3.107
            // miles.
            const float miles = r.unit == QLatin1String("E") ? float(r.distance) / 1760.0f : float(r.distance) / 1609.344f;
            m.converted = FormatTime(Pace(r.score, double(miles)), false);
        } else if (r.timing == QLatin1String("H")) {
            t.chop(1);
            t += QLatin1Char('h');
            m.converted = FormatTime(r.sortId, false);
        } else if (r.timing == QLatin1String("V")) {
            t = FormatHandTime(r.score);
            m.converted = FormatTime(r.sortId, false);
        }
        m.score = t;
    }
    return m;
}

qint32 WithHandOffset(qint32 score, const QString& timing, qint32 distance, int event)
{
    return timing == QLatin1String("H") ? score + HandTimeOffset(distance, event) : score;
}

QString Fixed2(double v)
{
    return QString::number(v, 'f', 2);
}

// The report's age of the row, by the age rules; DROP when the age boxes leave it out.
db::Variant AgeOf(const MeetReportOptions& o, const SourceRow& r, bool& drop)
{
    if (r.teamType.trimmed() == QLatin1String("SCH"))
        return db::Variant(0);
    // A null makes WriteRow leave AGE unset, unlike the 0 above, which is written.
    if (!r.birth.isValid())
        return db::Variant::null();
    if (gOptShowBirthYear)
        return db::Variant(r.birth.year() % 100);
    if (o.meetAgeGroups == QLatin1String("A") || o.meetAgeGroups == QLatin1String("O")) {
        const int age = AgeOnDate(r.birth, r.ageUp.isValid() ? r.ageUp : r.start);
        if (!o.ageLow.trimmed().isEmpty() || !o.ageHigh.trimmed().isEmpty()) {
            const double low = ValText(o.ageLow);
            const double high = ValText(o.ageHigh);
            // A bound of 0 sets no limit on its side: with low 13 and high 0, age 12 is dropped
            // and age 40 stays.
            if ((low > 0 && age < low) || (high > 0 && age > high))
                drop = true;
        }
        return db::Variant(age);
    }
    return db::Variant(AgeForBracket(r.bracket, QVariant(r.birth), gMeetStart, gMeetEnd));
}

// The place of the row; DROP for participation labels the options leave out.
int PlaceOf(const MeetReportOptions& o, const SourceRow& r, bool& drop)
{
    if (!(o.forLabels && o.participant))
        return r.place;
    if (r.nt != 0 && !o.includeDQ)
        drop = true;
    // With places at 8, places 1 to 8 are dropped, while place 9 and the unplaced 0 stay.
    if (o.notPlacedOnly && r.place > 0 && r.place <= o.places)
        drop = true;
    return 0;
}

// Fills the mark, standard and improvement fields; false when the row is dropped.
bool WriteMark(const MeetReportOptions& o, const SourceRow& r, ReportRowWriter& t, const QString& ex, int age,
               const BestMarksBetween* earlier)
{
    const bool improveLabels = o.forLabels && o.forImprove;
    if (r.nt != 0) {
        if (improveLabels)
            return false;
        const QString status = ResultStatusText(r.nt, r.event, r.distance);
        // A time kept beside a status goes into SCORE and the status moves to MISC, cut to 4
        // characters; without a time the status itself is the SCORE.
        if (r.score != 0) {
            t.setAsIs(QStringLiteral("SCORE"), db::Variant(ex + FormatTime(r.score, true)));
            t.setAsIs(QStringLiteral("MISC"), db::Variant(status.left(4)));
        } else {
            t.setAsIs(QStringLiteral("SCORE"), db::Variant(ex + status));
        }
        t.setAsIs(QStringLiteral("CONVT"), db::Variant(999999));
        return true;
    }
    // With neither status nor score the row stays, without SCORE and CONVT; improvement labels
    // take it only when firstSwims is on.
    if (r.score == 0)
        return !improveLabels || o.firstSwims;

    const ResultMarkTexts m = MarkOf(o, r);
    t.setAsIs(QStringLiteral("SCORE"), db::Variant(ex + m.score));
    t.setAsIs(QStringLiteral("CONVT"), db::Variant(r.sortId));
    if (!m.converted.isEmpty())
        t.setAsIs(QStringLiteral("CONVERTED"), db::Variant(m.converted));
    QString misc;
    if (o.standards) {
        int flag = 0;
        // A division takes over from age and bracket in the standards lookup: 99 and 0 go in their
        // places, along with the division's text.
        const bool division = !r.division.trimmed().isEmpty();
        misc = GetStandard(flag, r.sortId, r.sex, r.distance, r.event, r.note, division ? 99 : age, false, r.unit,
                           division ? 0 : r.bracket, division ? r.division : QString());
    } else if (o.meetOutDoor == QLatin1String("O") && r.event != kEventMileRun && o.windReading) {
        misc = r.wind;
    }
    if (!misc.isEmpty())
        t.setAsIs(QStringLiteral("MISC"), db::Variant(misc.left(4)));

    if (o.noImprove)
        return true;
    const Improvement imp =
        MarkImprovement(o, r.athlete, r.event, r.distance, r.unit, r.note, r.start, r.score, r.sortId, r.timing, earlier);
    if (!imp.text.isEmpty())
        t.setAsIs(QStringLiteral("IMPROV"), db::Variant(imp.text));
    // A first result has nothing to better, so on improvement labels it needs firstSwims to be
    // kept.
    if (!imp.hadEarlier)
        return !improveLabels || o.firstSwims;
    // Improvement labels are for the marks that bettered the athlete's best earlier mark.
    return !improveLabels || imp.improved;
}

// One report row from the current source row; false when the rules drop it.
bool WriteRow(const MeetReportOptions& o, const SourceRow& r, ReportRowWriter& t, bool toRelayTable,
              const BestMarksBetween* earlier)
{
    // The fields go into a record that is already pending, so a false return leaves it half filled
    // and the caller must cancel it.
    WriteAthleteFields(t, r, o.birthDate, o.registrationId);
    if (!toRelayTable)
        t.setAsIs(QStringLiteral("COMP_NO"), db::Variant(o.compNo ? qint32(ValText(r.compNo)) : 0));
    bool drop = false;
    const db::Variant age = AgeOf(o, r, drop);
    if (!age.isNull())
        t.setAsIs(QStringLiteral("AGE"), age);
    t.setAsIs(QStringLiteral("EX"), db::Variant(r.ex));
    t.setAsIs(QStringLiteral("POINTS"), db::Variant::fromSingle(ReportPoints(r.points, true)));
    t.setAsIs(QStringLiteral("PLACE"), db::Variant(PlaceOf(o, r, drop)));
    // AgeOf and PlaceOf share this flag, so either can reject the row before WriteMark spends a
    // lookup on it.
    if (drop)
        return false;
    if (!WriteMark(o, r, t, r.ex, int(age.nzLong()), earlier))
        return false;
    const bool byDivision = r.rowAgeGroups == QLatin1String("D");
    WriteClosingFields(t, r, byDivision, !byDivision);
    return true;
}

} // namespace

bool HasOnlyOne(qint32 athlete, int event, qint32 distance, const QDate& start)
{
    // START<= takes in the meet of the result being checked, so a stored first result counts
    // itself and gives one row.
    db::Recordset rs = gDb.OpenRecordset(
        QStringLiteral("SELECT RESULT.RESULT from Result INNER JOIN MEET ON RESULT.MEET = MEET.MEET where i_r='%1' and Athlete=%2"
                       " and Event=%3 and Distance=%4 AND START<=#%5#")
            .arg(kKindIndividual)
            .arg(athlete)
            .arg(event)
            .arg(distance)
            .arg(FormatDateMDY(start)),
        db::dbOpenSnapshot);
    // Stays true when the query finds nothing.
    bool one = true;
    if (!rs.Eof()) {
        rs.MoveLast();
        one = rs.RecordCount() == 1;
    }
    rs.Close();
    return one;
}

QDate ImprovementSince(const MeetReportOptions& o)
{
    return o.useSince && o.since.isValid() ? o.since : gNoDate;
}

// Finds the best earlier mark, brings both marks to comparable numbers according to their units,
// and words the difference as a percentage, a time or a length. Without an earlier mark the text
// stays empty and both flags stay false.
Improvement MarkImprovement(const MeetReportOptions& o, qint32 athlete, int event, qint32 distance, const QString& unit,
                            const QString& note, const QDate& start, qint32 score, qint32 sortId, const QString& timing,
                            const BestMarksBetween* earlier)
{
    Improvement out;
    // GetBest gets the same first date that the loader gives to the preloading; if the two
    // differed, the rows would depend on which path was taken.
    const BestMark best = earlier ? earlier->best(athlete, distance, event, unit, note, start)
                                  : GetBest(athlete, distance, event, unit, note, true, ImprovementSince(o), start, QString());
    if (best.Sort_ID == 0)
        return out;
    out.hadEarlier = true;
    double m = 0;
    double b = 0;
    // In one unit the scores compare directly once hand times carry their offset: were the offset
    // 24, a hand time of 1100 would count as 1124.
    if (unit == best.Mark_YD) {
        m = WithHandOffset(score, timing, distance, event);
        b = WithHandOffset(best.Score, best.Timing, distance, event);
    } else if (best.Mark_YD == QLatin1String("E")) {
        // With the best in E and the new mark in another unit, the two sort ids are compared
        // instead of the scores.
        m = RoundHalfEven(sortId / 10.0);
        b = RoundHalfEven(best.Sort_ID / 10.0);
    } else {
        m = score;
        b = RoundHalfEven(MarkInUnit(best.Score, QStringLiteral("M"), QStringLiteral("E"), event) / 10.0);
    }
    const double d = b - m;
    out.improved = d > 0;
    if (o.percent) {
        // An earlier mark of 0 gives 0 rather than a division by zero. The sign depends on
        // Sort_ID: with a positive one, 5900 after 6000 gives -1.67%.
        const double p = b == 0 ? 0 : (best.Sort_ID < 0 ? d / b * 100 : -d / b * 100);
        out.text = Fixed2(p) + QLatin1Char('%');
    } else if (distance > 0) {
        // A faster time gets a minus: 5900 after 6000 prints the minus and the time for 100.
        out.text = (m < b ? QStringLiteral("-") : QString()) + FormatTime(qint32(std::fabs(m - b)), false);
    } else if (unit == QLatin1String("E")) {
        out.text = (m > b ? QStringLiteral("-") : QString()) + FormatEnglish(qint32(d), IsMarkedInPoints(event));
    } else {
        out.text = Fixed2((m - b) / 100);
    }
    return out;
}

namespace {

// Whether a row of R is written with its improvement over an earlier mark (WriteMark asks then).
bool AsksImprovement(const MeetReportOptions& o, const SourceRow& r)
{
    // These conditions must match the way WriteMark reaches MarkImprovement, because earlier marks
    // are preloaded for just these rows.
    return !o.noImprove && r.nt == 0 && r.score != 0;
}

// The report rows of SOURCE into TABLE, ANY set when one was written; false when the load ended early.
// The source rows are read a batch at a time, so that the batch's earlier best marks are read at once.
bool WriteIndividualRows(const MeetReportOptions& o, db::Recordset& source, const MeetReportProgress& progress,
                         const QString& table, bool both, bool& any)
{
    const LookupFailureAnswer onFailure = ReportFailureAs(kIndividualSource);
    const RowsKept oneCommit;
    db::TableAppender rows;
    db::Recordset splits;
    if (!RunHandledStep(
            [&] {
                // RSPLITS is emptied even when no splits are wanted, so texts of a previous report
                // don't linger.
                gRptDb.Execute(QStringLiteral("DELETE * FROM ") + table);
                gRptDb.Execute(QStringLiteral("Delete * from RSPLITS"));
                rows = OpenReportRows(table);
                if (o.splits != 0)
                    splits = gRptDb.OpenRecordset(QStringLiteral("RSPLITS"), db::dbOpenTable);
            },
            onFailure))
        return false;
    // However the load ends, the rows written stand, as a table's rows written one by one would.
    struct Kept {
        // Refers to the appender declared further up; locals are destroyed in reverse order, so
        // the destructor below still finds it alive.
        db::TableAppender& rows;
        ~Kept()
        {
            // A commit that fails takes the rows back; the report then finds none, as after a
            // failed write.
            IgnoreFailure([&] { rows.Commit(); });
        }
    } kept{rows};
    ReportRowWriter target(rows);
    const qint64 total = CountSourceRows(source);
    qint64 count = 0;
    qint64 written = 0;
    BracketsOnce brackets;
    SourceColumns columns;
    BestMarksBetween earlier;
    constexpr size_t kBatch = 1000;
    std::vector<SourceRow> batch;
    while (!source.Eof()) {
        batch.clear();
        // At most kBatch rows are held at once: 2500 source rows come as 1000, 1000 and 500.
        while (!source.Eof() && batch.size() < kBatch) {
            if (!RunHandledStep([&] { batch.push_back(ReadIndividualRow(source, columns)); }, onFailure))
                return false;
            source.MoveNext();
        }
        // False when the switch is off, when no row of the batch asks for an improvement, or when
        // load returns false; WriteRow then gets a null pointer and MarkImprovement queries row by
        // row.
        const bool marksRead = gMeetMarksReadAtOnce && [&] {
            std::vector<BestMarksBetween::Ask> asks;
            for (const SourceRow& r : batch)
                if (AsksImprovement(o, r))
                    asks.push_back({r.athlete, r.distance, r.event, r.start});
            return !asks.empty() && earlier.load(asks, ImprovementSince(o));
        }();
        for (const SourceRow& r : batch) {
            const bool went = RunHandledStep(
                [&] {
                    if (r.rowAgeGroups == QLatin1String("D") || o.meetAgeGroups == QLatin1String("D"))
                        brackets.ensure();
                    // Leaves out results with a positive status and, unless firstSwims is on, an
                    // athlete's sole result so far. The plain return counts as success, so the row
                    // still reaches Progressed and the loop goes on.
                    if (o.bestOnly && (r.nt > 0 || (!o.firstSwims && HasOnlyOne(r.athlete, r.event, r.distance, r.start))))
                        return;
                    target.addNew();
                    if (!WriteRow(o, r, target, both, marksRead ? &earlier : nullptr)) {
                        target.cancel();
                        return;
                    }
                    target.update();
                    ++written;
                    // Comes after the update, so a cancelled row brings no splits into RSPLITS.
                    if (o.splits != 0)
                        AddSplitsToReport(splits, r.result, r.event, r.distance,
                                          o.splits == 1 ? kSplitsCumulative : kSplitsSubtractive, r.score);
                },
                onFailure);
            if (!went || !Progressed(progress, count, total))
                return false;
        }
    }
    // Reached on a complete run alone; an early return leaves the caller's false in place.
    any = written > 0;
    splits.Close();
    return true;
}

} // namespace

bool LoadReportTableIndResults(const MeetReportOptions& o, db::Recordset& source, const MeetReportProgress& progress,
                               ReportProgress* trimming)
{
    const bool both = o.eventKind == MeetEventKind::Both;
    bool any = false;
    if (!WriteIndividualRows(o, source, progress, both ? QStringLiteral("RMEETR") : QStringLiteral("RMEETI"), both, any))
        return false;
    // The commit was tried when WriteIndividualRows returned and its Kept went out of scope, so
    // the trimming works on the table and not on pending rows.
    if (o.bestRoundOnly)
        RemoveExtraTimes(trimming, both ? ReportMarkTable::RMEETR : ReportMarkTable::RMEETI, true, 3, false);
    return any;
}

} // namespace ks
