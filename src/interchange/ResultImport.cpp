/*
 * Stores the results of parsed event lines as rows of the shared RESULT recordset. GetAthleteTeam
 * handles a result line with up to two marks, and ProcessCV3SubEvent handles one component of a
 * combined event; both find the meet event, fill a ResultToSave and hand it to SaveResult.
 * ResultRun carries the state between lines: the combined event's meet event and result key, the
 * column positions and the fresh-row filter. A combined event's result line must therefore be
 * processed before its component lines.
 */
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
    // Distance, event, note and points are shared by both results of a line; the mark fields come
    // from the chosen half. The caller still has to set the athlete, link and overlay.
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

// A zero score counts as a result when a status goes with it; with neither, that half of the line
// is empty.
bool HasResult(const ResultToSave& r)
{
    return !r.status.isEmpty() || r.score != 0;
}

} // namespace

void ResultImportColumns::find(const db::Recordset& rs)
{
    const auto at = [&rs](const char* name) { return rs.Fields(QString::fromLatin1(name)).OrdinalPosition(); };
    athlete = at("Athlete");
    distance = at("Distance");
    event = at("Event");
    meet = at("Meet");
    note = at("Ev_Spec");
    wind = at("Wind");
    team = at("Team");
    fp = at("F_P");
    mtEvent = at("MtEvent");
    points = at("Points");
    place = at("Place");
    ex = at("Ex");
    iR = at("I_R");
    link = at("MultiResultID");
    key = at("Result");
    mark = MarkColumnsOf(rs);
    // Set last, once the positions are known, so SaveResult skips the name look-ups for the rest
    // of the run.
    found = true;
}

// Runs in order: reject an empty result, look for a stored row, keep it or write over it, else add
// a new one. An empty result returns false with KEY and FP untouched.
bool SaveResult(const ResultToSave& r, ResultRun& run, qint32* key, QString* fp)
{
    // A status is stored also for the events without a mark word (29 to 32): their text is empty.
    if (r.markText.trimmed().isEmpty() && r.status.isEmpty())
        return false;
    FreshMeetRows& fresh = *run.fresh;
    const qint32 meet = CurrentImportMeet();
    const ResultRowKey rowOf{.meet = meet, .athlete = r.athlete, .iR = r.iR, .mtEvent = r.mtEvent, .fp = r.fp};
    const FreshMeetRows::Bits bits = fresh.bitsOf(rowOf);
    // When the filter rules the key out, the seek is skipped; otherwise the table itself decides.
    const bool absent = fresh.surelyAbsent(bits);
    db::Recordset& rs = ResultTable(QStringLiteral("Meet"));
    // The same table all run long, whenever the shared recordset is opened again.
    ResultImportColumns& at = run.columns;
    if (!at.found)
        at.find(rs);
    // The row found here is the one giveBack reads and Edit changes, so nothing may move the
    // recordset in between.
    const bool found = !absent && SeekResultRow(rowOf);
    const auto giveBack = [&] {
        if (key != nullptr)
            *key = qint32(rs.Value(at.key).nzLong());
        if (fp != nullptr)
            *fp = rs.Value(at.fp).nzString();
    };
    if (found && !r.overlay) {
        giveBack();
        return true;
    }
    // The row's key is known before it is written (a new row's from AddNew): nothing is read back.
    qint32 rowKey = 0;
    if (found) {
        rowKey = qint32(rs.Value(at.key).nzLong());
        rs.Edit();
    } else {
        rs.AddNew();
        rowKey = qint32(rs.Value(at.key).nzLong());
    }
    rs.SetValue(at.athlete, db::Variant(r.athlete));
    rs.SetValue(at.distance, db::Variant(r.distance));
    rs.SetValue(at.event, db::Variant(r.event));
    rs.SetValue(at.meet, db::Variant(meet));
    rs.SetValue(at.note, db::Variant(r.note));
    rs.SetValue(at.wind, db::Variant(r.wind));
    // A status letter none of the five is no status: the row is a mark.
    SetResultMark({.score = r.score,
                   .status = quint8(r.status.isEmpty() ? 0 : ResultStatusCode(r.status)),
                   .unit = r.event == kEventMileRun ? QStringLiteral("E") : r.unit,
                   .timing = r.timing,
                   .event = r.event,
                   .distance = r.distance},
                  rs, at.mark);
    // The team comes from the current selection, not from the result passed in.
    rs.SetValue(at.team, db::Variant(gCurrentTeam));
    rs.SetValue(at.fp, db::Variant(r.fp));
    rs.SetValue(at.mtEvent, db::Variant(r.mtEvent));
    // Points are written for finals alone; overlaying a row of another round leaves its stored
    // points as they were.
    if (r.fp == kRoundFinal)
        rs.SetValue(at.points, db::Variant(r.points));
    rs.SetValue(at.place, db::Variant(r.place));
    rs.SetValue(at.ex, db::Variant(r.ex));
    rs.SetValue(at.iR, db::Variant(r.iR));
    // A combined-event result points to itself, a component to its total.
    if (IsCombinedEvent(r.event))
        rs.SetValue(at.link, db::Variant(rowKey));
    else if (r.link > 0)
        rs.SetValue(at.link, db::Variant(r.link));
    rs.Update();
    // Registered after the row is written, so a repeated line later in the file is looked up and
    // found instead of being added twice.
    fresh.add(bits);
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
    // Cleared before anything can return early, so components of this line cannot link to an
    // earlier result.
    run.multiResult = 0;
    ResultEventLine line = EventLineOf(e, QString(kKindIndividual), records.meet.AgeGroups);
    line.bracketMeet = run.bracketMeet;
    // The meet event is looked up even for athlete 0, so multiEvent is still set for the component
    // lines that follow.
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
        // SaveResult stands left of the || on purpose: a first result that was kept must not stop
        // the second from being stored.
        out.kept = SaveResult(r, run, &out.key[k], &out.fp[k]) || out.kept;
        // For a kept row this is the key of the stored row, so new components link to the total
        // already there.
        if (k == 0 && combined)
            run.multiResult = out.key[0];
    }
}

void ProcessCV3SubEvent(const ImpRecords& records, qint32 athlete, ResultRun& run)
{
    const ImpEvent& e = records.event;
    ResultEventLine line = EventLineOf(e, QString(kKindIndividual), records.meet.AgeGroups);
    line.bracketMeet = run.bracketMeet;
    // Uses the multiEvent left by the last combined-event line to place the component under its
    // parent.
    const qint32 mtEvent = GetMeetSubEvent(line, e.ComponentNo, run.multiEvent);
    if (athlete == 0 || mtEvent == 0)
        return;
    ResultToSave r = ResultOfLine(e, false, mtEvent);
    r.athlete = athlete;
    // If the total was not stored this is 0, and SaveResult then leaves the link column alone.
    r.link = run.multiResult;
    r.overlay = run.overlay;
    if (HasResult(r))
        SaveResult(r, run);
}

} // namespace ks
