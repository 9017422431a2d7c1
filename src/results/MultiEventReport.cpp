/*
 * Copies a results list into a report table as finished text and, for combined events with
 * components, shows the report. FillFromList does the copying for both tables: it empties the
 * table, writes the shared columns, then lets the table's own writer and an optional hook add
 * theirs. RMEETI serves the team list and RTT4ONE the list of one athlete. The list passed in is
 * walked from its first row and put back there, so the caller's position is lost. Texts are cut to
 * fixed lengths before they are stored.
 */
#include "results/MultiEventReport.h"

#include "base/LocalText.h"
#include "base/NumberText.h"
#include "core/EventKinds.h"
#include "core/LookupArrays.h"
#include "core/MarkFormatting.h"
#include "core/StandardsLookup.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/ResultKinds.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "platform/sys/ProgramFolder.h"
#include "reportkit/ReportHeader.h"
#include "reportkit/ReportHeaderLines.h"
#include "reportkit/ReportRunner.h"
#include "reportkit/ReportText.h"
#include "results/TeamResultsGrid.h"

namespace ks {

QString MultiEventTemplate(bool sortByEvent)
{
    return sys::ProgramFolder()
           + (sortByEvent ? QStringLiteral("/Reports/DUVResultsMultiEvent.rpt")
                          : QStringLiteral("/Reports/DUVResultsMultiName.rpt"));
}

namespace {

qint32 WholeOf(const ResultRow& r, const char* name)
{
    // Numeric columns are read as floating point, so each is rounded to a whole number before it
    // serves as a code, key or mark.
    return qint32(RoundHalfEven(r.number(QLatin1String(name))));
}

} // namespace

MarkTexts MultiEventMarks(const ResultRow& r)
{
    MarkTexts m;
    const int e = int(WholeOf(r, "Result.Event"));
    const qint32 d = WholeOf(r, "Result.Distance");
    const qint32 s = WholeOf(r, "Score");
    // The exhibition "X" goes before metric field marks and totals only: times, English marks and
    // status words read as they are, and the row's EX field carries the flag for every row.
    const QString ex = r.text(QStringLiteral("Ex"));
    const int nt = int(WholeOf(r, "NT"));
    // The order of the tests matters. A status replaces any mark, a distance means a time, and
    // only what is left is told apart as a field mark or points.
    if (nt != 0) {
        m.score = ResultStatusText(nt, e, d);
    } else if (d != 0) {
        m.score = FormatTime(s, false);
        if (r.text(QStringLiteral("Timing")) == QLatin1String("H")) {
            // The last character gives way to the "h" of a hand time, so the length stays the
            // same: a text 11.24 would become 11.2h. An empty text has no last character to
            // replace.
            if (!m.score.isEmpty())
                m.score[m.score.size() - 1] = QLatin1Char('h');
            // For a hand time the second text comes from Sort_ID, the value the row is sorted by,
            // and not from the score.
            m.converted = FormatTime(WholeOf(r, "Sort_ID"), false);
            m.hasConverted = true;
        }
    } else if (!IsMarkedInPoints(e)) {
        // Converted marks are cut, never raised (CutConverted says why).
        if (r.text(QStringLiteral("Mark_YD")) == QLatin1String("E")) {
            m.score = FormatEnglish(s, false);
            m.converted = FormatMetric(CutConverted(ConvertMark(s, QStringLiteral("E"), e)));
        } else {
            m.score = ex + FormatMetric(s);
            m.converted = FormatEnglish(CutConverted(ConvertMark(s, QStringLiteral("M"), e)), false);
        }
        m.hasConverted = true;
    } else {
        m.score = ex + MarkToText(s);
        // Points have nothing to convert, yet the flag is set, so CONVERTED is written as an empty
        // text. A time that isn't a hand time leaves the flag off, and the column isn't set.
        m.hasConverted = true;
    }
    return m;
}

namespace {

QString TeamLineOfCurrentTeam()
{
    // Without a chosen team, or with one that isn't in gTeams, the header's team line stays empty.
    // Otherwise it reads like "Name [CODE]" with two spaces after it.
    if (gCurrentTeam <= 0)
        return QString();
    for (const TeamEntry& t : gTeams)
        if (t.Team == gCurrentTeam && t.Team != 0)
            return t.TName + QStringLiteral(" [") + t.TCode + QStringLiteral("]  ");
    return QString();
}

} // namespace

namespace {

// The columns the report tables RMEETI and RTT4ONE take alike from a listed row.
void SetListedRowColumns(const ResultRow& r, db::Recordset& out)
{
    const int event = int(WholeOf(r, "Result.Event"));
    const qint32 distance = WholeOf(r, "Result.Distance");
    const QDate birth = r.date(QStringLiteral("Birth"));
    // An unknown birth date isn't written at all, so the column is left unset instead of holding
    // an invalid date.
    if (birth.isValid())
        out.SetValue(QStringLiteral("BIRTH"), db::Variant(birth));
    out.SetValue(QStringLiteral("EX"), db::Variant(r.text(QStringLiteral("Ex")).left(1)));
    out.SetValue(QStringLiteral("F_P"), db::Variant(r.text(QStringLiteral("F_P")).left(1)));
    out.SetValue(QStringLiteral("EV_SPEC"), db::Variant(r.text(QStringLiteral("Result.Ev_Spec")).left(12)));
    out.SetValue(QStringLiteral("INTEVENT"), db::Variant(event));
    out.SetValue(QStringLiteral("INTDIST"), db::Variant(distance));
    int legs = 4;
    out.SetValue(QStringLiteral("DISTANCE"),
                 db::Variant(EventDistanceText(distance, event, r.text(QStringLiteral("Event_YM")), legs).left(12)));
    // The code is checked against the size of the name table before it is used as an index; an
    // unknown event gets an empty name.
    const QString eventName = event >= 0 && event < int(gEventNames.size()) ? gEventNames[size_t(event)] : QString();
    out.SetValue(QStringLiteral("EVENT"), db::Variant(eventName.left(12)));
    out.SetValue(QStringLiteral("PLACE"), db::Variant(int(WholeOf(r, "Place"))));
    const MarkTexts marks = MultiEventMarks(r);
    out.SetValue(QStringLiteral("SCORE"), db::Variant(marks.score.left(12)));
    if (marks.hasConverted)
        out.SetValue(QStringLiteral("CONVERTED"), db::Variant(marks.converted.left(12)));
    // Holds the result's key, not a split time.
    out.SetValue(QStringLiteral("SPLIT"), db::Variant(WholeOf(r, "Result")));
}

// Empties the report table TABLE and writes one row into it per row of LIST: the shared columns,
// then WRITE's own, then HOOK's (false leaves the row out); one write transaction, so a report of
// several thousand rows is written at once. Answers how many rows it wrote; the list ends on its
// first row.
int FillFromList(db::Recordset& list, const QString& table, const std::function<void(const ResultRow&, db::Recordset&)>& write,
                 const MultiEventRowHook& hook)
{
    // Emptied before the list is looked at, so an empty list also clears the rows of the previous
    // report. This happens ahead of the transaction and isn't part of it.
    gRptDb.Execute(QStringLiteral("DELETE * FROM ") + table, db::dbFailOnError);
    if (!list.IsOpen() || list.RecordCount() == 0)
        return 0;
    // Built once for the whole list and shared by each row read in the loop.
    const ResultRowFields fields(list);
    db::Recordset out = gRptDb.OpenRecordset(table, db::dbOpenTable);
    int written = 0;
    try {
        // Declared inside the try block, so on a failure it is destroyed, uncommitted, before the
        // catch block closes the table.
        db::Transaction transaction(gRptDb);
        for (list.MoveFirst(); !list.Eof(); list.MoveNext()) {
            const ResultRow r(list, fields);
            out.AddNew();
            SetListedRowColumns(r, out);
            write(r, out);
            // The hook runs last and so sees the finished row and may overwrite its columns. A
            // refusal must cancel the row begun by AddNew; it is neither saved nor counted.
            if (hook && !hook(r, out)) {
                out.CancelUpdate();
                continue;
            }
            out.Update();
            ++written;
        }
        transaction.commit();
    } catch (...) {
        out.Close();
        // A failure also leaves the list on its first row, as a normal end does, before the error
        // goes on to the caller.
        list.MoveFirst();
        throw;
    }
    out.Close();
    list.MoveFirst();
    return written;
}

} // namespace

int FillMultiEventTable(db::Recordset& list, const MultiEventRowHook& hook)
{
    return FillFromList(
        list, QStringLiteral("RMEETI"),
        [](const ResultRow& r, db::Recordset& out) {
            out.SetValue(QStringLiteral("MEET"), db::Variant(ReportCase(r.text(QStringLiteral("mName"))).left(50)));
            // The name is put together from trimmed parts and cut afterwards, so a long name loses
            // its end, not a part in the middle.
            out.SetValue(QStringLiteral("NAME"), db::Variant(FormatAthleteName(r.text(QStringLiteral("Last")).trimmed(),
                                                                               r.text(QStringLiteral("First")).trimmed(),
                                                                               r.text(QStringLiteral("Initial")).trimmed(),
                                                                               r.text(QStringLiteral("Pref")).trimmed())
                                                                 .left(43)));
            const QDate start = r.date(QStringLiteral("Start"));
            if (start.isValid())
                out.SetValue(QStringLiteral("MEETSTART"), db::Variant(start));
            out.SetValue(QStringLiteral("I_R"), db::Variant(r.text(QStringLiteral("Result.I_R")).left(1)));
            out.SetValue(QStringLiteral("POINTS"), db::Variant(r.number(QStringLiteral("Points"))));
            out.SetValue(QStringLiteral("TEAMCODE"), db::Variant(r.text(QStringLiteral("Tcode")).left(5)));
            // The list's order (each total before its components) for the templates to sort by.
            out.SetValue(QStringLiteral("SORTORDER"), db::Variant(WholeOf(r, "TRANK")));
        },
        hook);
}

QString AthleteReportName(db::Recordset& list)
{
    const ResultRowFields fields(list);
    // The list must hold at least one row, because the name is read from the first one without a
    // check. FillAthleteMultiTable calls this only after rows were written.
    list.MoveFirst();
    const ResultRow first(list, fields);
    const QString pref = first.text(QStringLiteral("Pref")).trimmed();
    if (!pref.isEmpty())
        return ReportNameCase(first.text(QStringLiteral("Pref")) + QStringLiteral(" ") + first.text(QStringLiteral("Last")));
    // Example: First "Sam", Initial "J" and Last "Doe" give "Sam J Doe"; without an initial there
    // is one space between the names, not two.
    QString name = first.text(QStringLiteral("First")).trimmed() + QStringLiteral(" ");
    const QString initial = first.text(QStringLiteral("Initial")).trimmed();
    if (!initial.isEmpty())
        name += initial + QStringLiteral(" ");
    return ReportNameCase(name + first.text(QStringLiteral("Last")).trimmed());
}

int FillAthleteReportTable(db::Recordset& list, int age, bool standards, const MultiEventRowHook& hook)
{
    return FillFromList(
        list, QStringLiteral("RTT4ONE"),
        [age, standards](const ResultRow& r, db::Recordset& out) {
            const QString iR = r.text(QStringLiteral("Result.I_R"));
            out.SetValue(QStringLiteral("Age"), db::Variant(age));
            out.SetValue(QStringLiteral("MEET"), db::Variant(ReportCase(r.text(QStringLiteral("MName"))).left(50)));
            // A goal has no meet day of its own.
            const QDate start = r.date(QStringLiteral("Start"));
            if (iR != kKindGoal && start.isValid())
                out.SetValue(QStringLiteral("MEETSTART"), db::Variant(start));
            // Relay legs get the letter "S" in the report table in place of their stored kind;
            // other kinds keep their first letter.
            out.SetValue(QStringLiteral("I_R"), db::Variant(iR == kKindRelayLeg ? QStringLiteral("S") : iR.left(1)));
            out.SetValue(QStringLiteral("POINTS"), db::Variant(ReportPoints(r.number(QStringLiteral("Points")), false)));
            // A row with a status word has no mark to hold against a standard, so MISC isn't set
            // for it. The mark compared is Sort_ID, not the score shown.
            if (standards && WholeOf(r, "NT") == 0) {
                int flag = 0;
                out.SetValue(QStringLiteral("MISC"),
                             db::Variant(GetStandard(flag, WholeOf(r, "Sort_ID"), r.text(QStringLiteral("Athlete.Sex")),
                                                     WholeOf(r, "Result.Distance"), int(WholeOf(r, "Result.Event")),
                                                     r.text(QStringLiteral("Ev_Spec")), age, false,
                                                     r.text(QStringLiteral("Event_YM")), int(WholeOf(r, "Bracket")), QString())
                                             .left(4)));
            }
        },
        hook);
}

QString FillAthleteMultiTable(db::Recordset& list, int age, bool standards)
{
    // No hook is passed, so 0 means an empty list, and the name must not be read from it.
    if (FillAthleteReportTable(list, age, standards) == 0)
        return QString();
    return GetLocalText(1373, "Multi Event Report for ") + AthleteReportName(list);
}

void PrintMultiWithSubEvents(db::Recordset& list, bool sortByEvent, const MultiEventRowHook& hook)
{
    const QString path = MultiEventTemplate(sortByEvent);
    // Taken from the list itself, not from the number of rows written: a hook that leaves out rows
    // doesn't stop the report from being shown.
    const bool listed = list.IsOpen() && list.RecordCount() > 0;
    // Runs for an empty list too, which clears RMEETI before the early return.
    FillMultiEventTable(list, hook);
    if (!listed)
        return; // nothing listed: no report
    const QString title = GetLocalText(2646, "Multi-Event Report with Sub-Events ");
    // The table is already filled here; the header follows and the template runs last, under the
    // same title.
    WriteReportHeader(title, QString(), TeamLineOfCurrentTeam(), GetMeetLine(), QString(), QString());
    RunReport(path, {.title = title});
}

} // namespace ks
