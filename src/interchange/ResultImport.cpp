#include "interchange/ResultImport.h"

#include "core/EventKinds.h"
#include "core/ResultSortKey.h"
#include "core/ResultWriters.h"
#include "data/CurrentSelection.h"
#include "data/ResultKinds.h"
#include "data/SharedRecordsets.h"
#include "data/SortKey.h"
#include "interchange/FileNumber.h"
#include "interchange/FreshMeetRows.h"
#include "interchange/HeaderRecord.h"
#include "interchange/ImportOptions.h"
#include "interchange/MeetEventMatching.h"
#include "interchange/RecordParsers.h"

#include <cstdlib>

namespace ks {

namespace {

// The first (SECOND false) or second result of E2 or E3 line E.
ResultToSave ResultOfLine(const ImpEvent& e, bool second, qint32 mtEvent)
{
    ResultToSave r;
    r.distance = e.Distance;
    r.event = e.Event;
    r.note = e.Ev_Spec;
    r.points = e.Points;
    r.mtEvent = mtEvent;
    r.markText = second ? e.MarkText2 : e.MarkText;
    r.fp = second ? e.F_P2 : e.F_P;
    r.unit = second ? e.Mark_YD2 : e.Mark_YD;
    if (r.unit.trimmed().isEmpty())
        r.unit = QStringLiteral("M"); // a second result is metric unless the line says otherwise
    r.score = second ? e.Score2 : e.Score;
    r.place = second ? e.Place2 : e.Place;
    r.ex = second ? e.Ex2 : e.Ex;
    r.timing = second ? e.Timing2 : e.Timing;
    r.status = (second ? e.NtCode2 : e.NtCode).trimmed();
    r.wind = second ? e.Wind2 : e.Wind;
    return r;
}

bool HasResult(const ResultToSave& r)
{
    return !r.status.isEmpty() || r.score != 0;
}

} // namespace

bool SaveResult(const ResultToSave& r, FreshMeetRows& fresh, qint32* key, QString* fp)
{
    // A status is stored also for the events without a mark word (29 to 32): their text is empty.
    if (r.markText.trimmed().isEmpty() && r.status.isEmpty())
        return false;
    const qint32 meet = CurrentImportMeet();
    const ResultRowKey rowOf{.meet = meet, .athlete = r.athlete, .iR = r.iR, .mtEvent = r.mtEvent, .fp = r.fp};
    const bool absent = fresh.surelyAbsent(rowOf);
    db::Recordset& rs = ResultTable(QStringLiteral("Meet"));
    const bool found = !absent && SeekResultRow(rowOf);
    const auto giveBack = [&] {
        if (key != nullptr)
            *key = qint32(rs.Value(QStringLiteral("Result")).nzLong());
        if (fp != nullptr)
            *fp = rs.Value(QStringLiteral("F_P")).nzString();
    };
    if (found && !r.overlay) {
        giveBack();
        return true;
    }
    // The row's key is known before it is written (a new row's from AddNew): nothing is read back.
    qint32 rowKey = 0;
    if (found) {
        rowKey = qint32(rs.Value(QStringLiteral("Result")).nzLong());
        rs.Edit();
    } else {
        rs.AddNew();
        rowKey = qint32(rs.Value(QStringLiteral("Result")).nzLong());
    }
    const QString unit = r.event == kEventMileRun ? QStringLiteral("E") : r.unit;
    rs.SetValue(QStringLiteral("Athlete"), db::Variant(r.athlete));
    rs.SetValue(QStringLiteral("Distance"), db::Variant(r.distance));
    rs.SetValue(QStringLiteral("Event"), db::Variant(r.event));
    rs.SetValue(QStringLiteral("Meet"), db::Variant(meet));
    rs.SetValue(QStringLiteral("Ev_Spec"), db::Variant(r.note));
    rs.SetValue(QStringLiteral("Wind"), db::Variant(r.wind));
    // A status letter none of the five is no status: the row is a mark.
    SetResultMark({.score = r.score,
                   .status = quint8(r.status.isEmpty() ? 0 : ResultStatusCode(r.status)),
                   .unit = unit,
                   .timing = r.timing,
                   .event = r.event,
                   .distance = r.distance});
    rs.SetValue(QStringLiteral("Team"), db::Variant(gCurrentTeam));
    rs.SetValue(QStringLiteral("F_P"), db::Variant(r.fp));
    rs.SetValue(QStringLiteral("MtEvent"), db::Variant(r.mtEvent));
    if (r.fp == kRoundFinal)
        rs.SetValue(QStringLiteral("Points"), db::Variant(r.points));
    rs.SetValue(QStringLiteral("Place"), db::Variant(r.place));
    rs.SetValue(QStringLiteral("Ex"), db::Variant(r.ex));
    rs.SetValue(QStringLiteral("I_R"), db::Variant(r.iR));
    // A combined-event result points to itself, a component to its total.
    if (IsCombinedEvent(r.event))
        rs.SetValue(QStringLiteral("MultiResultID"), db::Variant(rowKey));
    else if (r.link > 0)
        rs.SetValue(QStringLiteral("MultiResultID"), db::Variant(r.link));
    rs.Update();
    fresh.add(rowOf);
    if (key != nullptr)
        *key = rowKey;
    if (fp != nullptr)
        *fp = r.fp;
    return false;
}

void GetAthleteTeam(const ImpRecords& records, qint32 athlete, ResultRun& run, LineResults& out)
{
    const ImpEvent& e = records.event;
    out.clear();
    run.multiResult = 0;
    ResultEventLine line = EventLineOf(e, QString(kKindIndividual), records.meet.AgeGroups);
    line.bracketMeet = run.bracketMeet;
    const qint32 mtEvent = GetMeetEvent(line);
    run.codesChanged = run.codesChanged || line.codeAdded;
    const bool combined = IsCombinedEvent(e.Event);
    if (combined)
        run.multiEvent = mtEvent;
    if (athlete == 0 || mtEvent == 0)
        return;
    for (int k = 0; k < 2; ++k) {
        ResultToSave r = ResultOfLine(e, k == 1, mtEvent);
        r.athlete = athlete;
        r.overlay = run.overlay;
        if (!HasResult(r))
            continue;
        out.kept = SaveResult(r, *run.fresh, &out.key[k], &out.fp[k]) || out.kept;
        if (k == 0 && combined)
            run.multiResult = out.key[0];
    }
}

void ProcessCV3SubEvent(const ImpRecords& records, qint32 athlete, ResultRun& run)
{
    const ImpEvent& e = records.event;
    ResultEventLine line = EventLineOf(e, QString(kKindIndividual), records.meet.AgeGroups);
    line.bracketMeet = run.bracketMeet;
    const qint32 mtEvent = GetMeetSubEvent(line, e.ComponentNo, run.multiEvent);
    if (athlete == 0 || mtEvent == 0)
        return;
    ResultToSave r = ResultOfLine(e, false, mtEvent);
    r.athlete = athlete;
    r.link = run.multiResult;
    r.overlay = run.overlay;
    if (HasResult(r))
        SaveResult(r, *run.fresh);
}

} // namespace ks
