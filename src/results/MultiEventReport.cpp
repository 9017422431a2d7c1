#include "results/MultiEventReport.h"

#include "base/LocalText.h"
#include "base/NumberText.h"
#include "core/LookupArrays.h"
#include "core/MarkFormatting.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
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
    if (nt != 0) {
        m.score = ResultStatusText(nt, e, d);
    } else if (d != 0) {
        m.score = FormatTime(s, false);
        if (r.text(QStringLiteral("Timing")) == QLatin1String("H")) {
            if (!m.score.isEmpty())
                m.score[m.score.size() - 1] = QLatin1Char('h');
            m.converted = FormatTime(WholeOf(r, "Sort_ID"), false);
            m.hasConverted = true;
        }
    } else if (e < 23 || e == 31) {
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
        m.hasConverted = true;
    }
    return m;
}

namespace {

QString TeamLineOfCurrentTeam()
{
    if (gCurrentTeam <= 0)
        return QString();
    for (const TeamEntry& t : gTeams)
        if (t.Team == gCurrentTeam && t.Team != 0)
            return t.TName + QStringLiteral(" [") + t.TCode + QStringLiteral("]  ");
    return QString();
}

} // namespace

int FillMultiEventTable(db::Recordset& list, const MultiEventRowHook& hook)
{
    gRptDb.Execute(QStringLiteral("DELETE * FROM RMEETI"), db::dbFailOnError);
    if (!list.IsOpen() || list.RecordCount() == 0)
        return 0;
    const ResultRowFields fields(list);
    db::Recordset out = gRptDb.OpenRecordset(QStringLiteral("RMEETI"), db::dbOpenTable);
    int written = 0;
    // One write transaction: a report of several thousand rows is written at once.
    try {
        db::Transaction transaction(gRptDb);
        for (list.MoveFirst(); !list.Eof(); list.MoveNext()) {
            const ResultRow r(list, fields);
            const int event = int(WholeOf(r, "Result.Event"));
            const qint32 distance = WholeOf(r, "Result.Distance");
            out.AddNew();
            const QDate birth = r.date(QStringLiteral("Birth"));
            if (birth.isValid())
                out.SetValue(QStringLiteral("BIRTH"), db::Variant(birth));
            out.SetValue(QStringLiteral("MEET"), db::Variant(ReportCase(r.text(QStringLiteral("mName"))).left(50)));
            out.SetValue(QStringLiteral("NAME"),
                         db::Variant(FormatAthleteName(r.text(QStringLiteral("Last")).trimmed(),
                                                       r.text(QStringLiteral("First")).trimmed(),
                                                       r.text(QStringLiteral("Initial")).trimmed(),
                                                       r.text(QStringLiteral("Pref")).trimmed())
                                         .left(43)));
            const QDate start = r.date(QStringLiteral("Start"));
            if (start.isValid())
                out.SetValue(QStringLiteral("MEETSTART"), db::Variant(start));
            out.SetValue(QStringLiteral("EX"), db::Variant(r.text(QStringLiteral("Ex")).left(1)));
            out.SetValue(QStringLiteral("F_P"), db::Variant(r.text(QStringLiteral("F_P")).left(1)));
            out.SetValue(QStringLiteral("I_R"), db::Variant(r.text(QStringLiteral("Result.I_R")).left(1)));
            out.SetValue(QStringLiteral("EV_SPEC"), db::Variant(r.text(QStringLiteral("Result.Ev_Spec")).left(12)));
            out.SetValue(QStringLiteral("INTEVENT"), db::Variant(event));
            out.SetValue(QStringLiteral("INTDIST"), db::Variant(distance));
            int legs = 4;
            out.SetValue(QStringLiteral("DISTANCE"),
                         db::Variant(EventDistanceText(distance, event, r.text(QStringLiteral("Event_YM")), legs).left(12)));
            const QString eventName = event >= 0 && event < int(gEventNames.size()) ? gEventNames[size_t(event)] : QString();
            out.SetValue(QStringLiteral("EVENT"), db::Variant(eventName.left(12)));
            out.SetValue(QStringLiteral("POINTS"), db::Variant(r.number(QStringLiteral("Points"))));
            out.SetValue(QStringLiteral("PLACE"), db::Variant(int(WholeOf(r, "Place"))));
            out.SetValue(QStringLiteral("TEAMCODE"), db::Variant(r.text(QStringLiteral("Tcode")).left(5)));
            const MarkTexts marks = MultiEventMarks(r);
            out.SetValue(QStringLiteral("SCORE"), db::Variant(marks.score.left(12)));
            if (marks.hasConverted)
                out.SetValue(QStringLiteral("CONVERTED"), db::Variant(marks.converted.left(12)));
            out.SetValue(QStringLiteral("SPLIT"), db::Variant(WholeOf(r, "Result")));
            // The list's order (each total before its components) for the templates to sort by.
            out.SetValue(QStringLiteral("SORTORDER"), db::Variant(WholeOf(r, "TRANK")));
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
        list.MoveFirst();
        throw;
    }
    out.Close();
    list.MoveFirst();
    return written;
}

void PrintMultiWithSubEvents(db::Recordset& list, bool sortByEvent, const MultiEventRowHook& hook)
{
    const QString path = MultiEventTemplate(sortByEvent);
    const bool listed = list.IsOpen() && list.RecordCount() > 0;
    FillMultiEventTable(list, hook);
    if (!listed)
        return; // nothing listed: no report
    const QString title = GetLocalText(2646, "Multi-Event Report with Sub-Events ");
    WriteReportHeader(title, QString(), TeamLineOfCurrentTeam(), GetMeetLine(), QString(), QString());
    RunReport(path, {.title = title});
}

} // namespace ks
