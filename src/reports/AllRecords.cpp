/*
 * Gathers the records that apply to one report group and prepares them for printing.
 * LoadMultipleRecords reads them from gDb, formats each as one line, sorts the lines by score,
 * stores them as a single RPTMULTIRECS row in gRptDb and returns their flag letters. The remaining
 * routines support record reports: one rebuilds the RECORDS index on a meet report table, one
 * counts rows already in RPTRECS, and one tells whether any record file has a usable flag.
 */
#include "reports/AllRecords.h"

#include "base/HandledStep.h"
#include "base/TextHelpers.h"
#include "core/ComboLoaders.h"
#include "core/EventKinds.h"
#include "core/FormHelpers.h"
#include "core/MarkFormatting.h"
#include "data/DatabaseGlobals.h"
#include "data/ResultKinds.h"
#include "platform/db/Params.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/db/Types.h"
#include "platform/ui/Host.h"

namespace ks {

namespace {

// A null field reads as an empty string, so the formatting and comparisons below need no null
// test.
QString MultiText(const db::Recordset& rs, const char* field)
{
    return rs.Value(QString::fromLatin1(field)).nzString();
}
qint32 MultiWhole(const db::Recordset& rs, const char* field)
{
    return qint32(rs.Value(QString::fromLatin1(field)).nzLong());
}

// A record's mark as its line shows it.
QString RecordMarkText(const db::Recordset& rs)
{
    const qint32 score = MultiWhole(rs, "SCORE");
    const int event = MultiWhole(rs, "EVENT");
    // Distance 0 selects the marks that are not times: points for some events, otherwise an
    // English or metric measure. A zero score there means no mark and gives empty text.
    if (MultiWhole(rs, "DISTANCE") == 0) {
        if (score == 0)
            return QString();
        if (IsMarkedInPoints(event))
            return MarkToText(score);
        return MultiText(rs, "MARK_YM") == QLatin1String("E") ? FormatEnglish(score, false) : FormatMetric(score);
    }
    QString t = FormatTime(score, false);
    // The last character gives way to the "h", so a time shown as "10.54" becomes "10.5h".
    if (MultiText(rs, "TIMING") == QLatin1String("H")) {
        t.chop(1);
        t += QLatin1Char('h');
    }
    return t;
}

// Lays out one line in columns: flag, description cut or padded to 15 characters, mark
// right-aligned in 10, then date, text and affiliation. The flag must stay first, because
// LoadMultipleRecords takes the first character of each line as the flag letter.
QString MultiRecordLine(const db::Recordset& rs)
{
    QString mark = StripLeadingZeros(RecordMarkText(rs));
    // A mark longer than 10 characters keeps its right end, so a 12-character one loses its first
    // two.
    mark = mark.size() > 10 ? mark.right(10) : mark.rightJustified(10);
    return MultiText(rs, "Flag") + QStringLiteral(" - ") + MultiText(rs, "Descript").leftJustified(15, QLatin1Char(' '), true)
           + mark + QLatin1Char(' ')
           + DayMonthText(MultiText(rs, "REC_DAY"), MultiText(rs, "REC_MONTH"), MultiText(rs, "REC_YEAR")) + QLatin1Char(' ')
           + MultiText(rs, "RECTEXT") + QLatin1Char(' ') + MultiText(rs, "AFFILIATION");
}

// Looks for the group by the same sex, age group, event, distance, note and venue values that
// LoadMultipleRecords writes to its row.
bool MultiGroupRowExists(const RecordGroup& g)
{
    db::Recordset rs = gRptDb.OpenRecordset(
        QStringLiteral("SELECT TOP 1 SEX FROM RPTMULTIRECS WHERE SEX=? AND AGEGROUP=? AND INTEVENT=? AND INTDIST=? "
                       "AND EV_SPEC=? AND IN_OUT=?"),
        db::dbOpenSnapshot, 0,
        {db::Variant(g.sex), db::Variant(g.ageGroup), db::Variant(g.event), db::Variant(g.distance), db::Variant(g.note),
         db::Variant(g.venue)});
    const bool found = !rs.Eof();
    rs.Close();
    return found;
}

// Builds the query in steps. The parameters are positional, so each condition added to the text
// needs its value added to p at the same point.
db::Recordset OpenGroupRecords(const RecordGroup& g, const QString& ageGrouping)
{
    // Appending '' turns a null into an empty string: a record without EV_SPEC then matches an
    // empty note, and record files with a null flag drop out along with the empty and "X" ones.
    QString sql = QStringLiteral(
        "SELECT RECORDS.SCORE, RECORDS.EVENT, RECORDS.DISTANCE, RECORDS.MARK_YM, RECORDS.TIMING, RECORDS.REC_DAY, "
        "RECORDS.REC_MONTH, RECORDS.REC_YEAR, RECORDS.RECTEXT, RECORDS.AFFILIATION, RECNAME.Flag, RECNAME.Descript "
        "FROM RECORDS INNER JOIN RECNAME ON RECORDS.RECORD = RECNAME.Record WHERE RECORDS.EVENT=? AND RECORDS.DISTANCE=? "
        "AND RECORDS.SEX=? AND RECORDS.I_R=? AND (RECORDS.EV_SPEC & '')=? AND RECORDS.OUT_DOOR=? "
        "AND (RECNAME.Flag & '')<>'' AND RECNAME.Flag<>'X'");
    db::Params p{db::Variant(g.event), db::Variant(g.distance), db::Variant(g.sex),
                 db::Variant(g.iR),    db::Variant(g.note),     db::Variant(g.venue)};
    // The unit is compared only for events with a distance, and not for the mile run; records with
    // distance 0 are found whichever unit they were measured in.
    if (g.distance > 0 && g.event != kEventMileRun) {
        sql += QStringLiteral(" AND RECORDS.MARK_YM=?");
        p.add(g.unit);
    }
    // One rule picks the age condition: bracket for "D", division for "O" when the group has one,
    // and age otherwise. An "O" group with an empty division therefore falls through to the age
    // tests.
    if (ageGrouping == QLatin1String("D")) {
        sql += QStringLiteral(" AND RECORDS.BRACKET=?");
        p.add(g.bracket);
    } else if (ageGrouping == QLatin1String("O") && !g.division.isEmpty()) {
        sql += QStringLiteral(" AND RECORDS.DIVISION=?");
        p.add(g.division);
    } else if (g.age == 99) {
        // Age 99 asks for exactly the 0 to 99 range. Any other age accepts every range containing
        // it, so 12 finds both 11-12 and 0-99 records.
        sql += QStringLiteral(" AND RECORDS.LO_AGE=0 AND RECORDS.HI_AGE=99");
    } else {
        sql += QStringLiteral(" AND RECORDS.LO_AGE<=? AND RECORDS.HI_AGE>=?");
        p.add(g.age);
        p.add(g.age);
    }
    sql += QStringLiteral(" ORDER BY RECNAME.Descript");
    return gDb.OpenRecordset(sql, db::dbOpenSnapshot, 0, p);
}

} // namespace

// Selection sort, lowest number first: 300, 100, 200 becomes 100, 300, 200 and then 100, 200, 300.
// Rows with equal numbers may change their relative order. Writing the bound as i + 1 keeps an
// empty list from wrapping the unsigned size.
void ArraySort(std::vector<std::pair<qint32, QString>>& rows)
{
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        std::size_t least = i;
        for (std::size_t j = i + 1; j < rows.size(); ++j)
            if (rows[j].first < rows[least].first)
                least = j;
        if (least != i)
            std::swap(rows[i], rows[least]);
    }
}

// Returns the flag letters of the group's records in the order of the sorted lines, or an empty
// string when none match.
QString LoadMultipleRecords(const RecordGroup& g, const QString& ageGrouping)
{
    QString flags;
    RunHandledStep(
        [&] {
            // The answer is kept for later rather than acted on now, because the flags are needed
            // even when the group's row is already there.
            const bool exists = MultiGroupRowExists(g);
            db::Recordset rs = OpenGroupRecords(g, ageGrouping);
            std::vector<std::pair<qint32, QString>> lines;
            // Stops after eight records, counted in the query's description order, before sorting.
            for (; !rs.Eof() && lines.size() < 8; rs.MoveNext())
                lines.emplace_back(MultiWhole(rs, "SCORE"), MultiRecordLine(rs));
            rs.Close();
            if (lines.empty())
                return;
            // Sorting comes before the flags are collected, so letters and stored lines follow the
            // same order.
            ArraySort(lines);
            for (const auto& line : lines)
                flags += line.second.left(1);
            // Several report rows can ask for the same group; leaving here keeps RPTMULTIRECS from
            // getting a second row for it.
            if (exists)
                return;
            db::Recordset row = gRptDb.OpenRecordset(QStringLiteral("RPTMULTIRECS"), db::dbOpenTable);
            row.AddNew();
            row.SetValue(QStringLiteral("INTEVENT"), g.event);
            row.SetValue(QStringLiteral("INTDIST"), g.distance);
            row.SetValue(QStringLiteral("I_R"), g.iR);
            row.SetValue(QStringLiteral("SEX"), g.sex);
            row.SetValue(QStringLiteral("AGEGROUP"), g.ageGroup);
            row.SetValue(QStringLiteral("IN_OUT"), g.venue);
            row.SetValue(QStringLiteral("EV_SPEC"), g.note);
            // Columns are numbered from 1, so three lines fill RECTEXT1 to RECTEXT3 and the later
            // columns are not set.
            for (std::size_t i = 0; i < lines.size() && i < 7; ++i)
                row.SetValue(QStringLiteral("RECTEXT%1").arg(i + 1), lines[i].second);
            row.Update();
            row.Close();
        },
        ReportFailureOnceAs(QStringLiteral("basReport.LoadMultipleRecords")));
    return flags;
}

// Drops any earlier RECORDS index and builds it anew on the individual or the relay table, so it
// can be called repeatedly.
void AddMultiRecordIndexToReportTable(const QString& kind)
{
    const QString table = kind == kKindIndividual ? QStringLiteral("RMEETI") : QStringLiteral("RMEETR");
    db::TableDef td;
    // A table without the index is what the next step wants.
    IgnoreFailure([&] {
        td = gRptDb.TableDefs().Item(table);
        td.Indexes().Delete(QStringLiteral("RECORDS"));
    });
    try {
        // Fetched again because the step above may have failed before td was set.
        td = gRptDb.TableDefs().Item(table);
        db::Index ix = td.CreateIndex(QStringLiteral("RECORDS"));
        // The first six fields are the ones that identify a group in RPTMULTIRECS. Their order
        // defines the index.
        for (const char* f : {"SEX", "AGEGROUP", "INTEVENT", "INTDIST", "EV_SPEC", "IN_OUT", "CONVT"})
            ix.AppendField(QString::fromLatin1(f));
        td.Indexes().Append(ix);
    } catch (const std::exception& e) {
        // The failure is shown and not passed on, so the caller carries on without the index.
        ui::MsgBox(QString::fromUtf8(e.what()), ui::vbOKOnly);
    }
}

// Tells whether RPTRECS already holds topN rows for this athlete, event, distance and age range.
// With topN 3, two matching rows answer false and three answer true.
bool AlreadyHasNRecords(qint32 athlete, int event, qint32 distance, int loHi, int topN, const QString& unit)
{
    db::Recordset rs = gRptDb.OpenRecordset(
        QStringLiteral("SELECT DISTANCE FROM RPTRECS WHERE ATHLETE=? AND INTEVENT=? AND INTDIST=? AND LO_HI=?"),
        db::dbOpenSnapshot, 0, {db::Variant(athlete), db::Variant(event), db::Variant(distance), db::Variant(loHi)});
    int count = 0;
    // The unit is the last character of the DISTANCE text: "M" counts "100M" and "100m" but not
    // "100Y". An empty unit counts every row.
    for (; !rs.Eof(); rs.MoveNext())
        if (unit.isEmpty() || MultiText(rs, "DISTANCE").right(1).compare(unit, Qt::CaseInsensitive) == 0)
            ++count;
    rs.Close();
    // The test for more than zero matters when topN is 0: without it, an athlete with no rows
    // would count as having enough.
    return count > 0 && count >= topN;
}

// Applies the flag rule of OpenGroupRecords to the list in memory: an empty flag or an "X" in
// either case does not count.
bool AnyFlaggedRecordFile()
{
    for (const RecordFileEntry& f : gRecordFiles)
        if (!f.Flag.isEmpty() && f.Flag.toUpper() != QLatin1String("X"))
            return true;
    return false;
}

} // namespace ks
