/*
 * Stores relay results and puts the runners on their teams. ProcessRelayRec turns the one or two
 * marks of a relay line into results, each under a RELAY row from GetRelayTeam, and notes the rows
 * in LineResults; ProcessRelayRunners then fills the legs of those rows from the runner line.
 * Runners are found through RunnerLines, which has to be built from the same file first because it
 * holds line numbers, or else by their key in the current team. gRsRelay is shared throughout: its
 * current row is part of what the functions hand to each other.
 */
#include "interchange/RelayImport.h"

#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/ResultKinds.h"
#include "data/TeamDatabaseState.h"
#include "interchange/AthleteMatching.h"
#include "interchange/FileNumber.h"
#include "interchange/ImportOptions.h"
#include "interchange/InterchangeFile.h"
#include "interchange/MeetEventMatching.h"
#include "interchange/RecordLayouts.h"
#include "interchange/RecordParsers.h"
#include "interchange/ResultImport.h"

#include <utility>
#include <vector>

namespace ks {

namespace {

constexpr int kSlotWidth = 13;

// Both build and find make their keys here, which is what lets the letters match in either case.
QString RunnerKey(const QString& id, const QString& letters)
{
    return id + QLatin1Char('|') + letters.toUpper();
}

bool ResultOfRelayExists(qint32 meet, qint32 relay, qint32 mtEvent, const QString& fp)
{
    // For a relay result the Athlete column holds the RELAY key, so the kind has to be part of the
    // condition: an athlete may have the same number.
    db::Recordset rs = gDb.OpenRecordset(
        QStringLiteral("SELECT Result FROM RESULT WHERE Meet = ? AND Athlete = ? AND I_R = '%1' AND MtEvent = ? AND F_P = ?")
            .arg(kKindRelay),
        db::dbOpenSnapshot, 0, {db::Variant(meet), db::Variant(relay), db::Variant(mtEvent), db::Variant(fp)});
    return !rs.Eof();
}

// The runner of SLOT: the athlete its athlete line in the file resolved to, or was matched or
// added as now; without a line, the athlete of its key in the current team.
qint32 RunnerAthlete(const InterchangeFile& file, const RunnerLines& runners, const RunnerSlot& slot, bool addNew)
{
    const qsizetype i = runners.find(slot.id, slot.letters);
    if (i <= 0)
        return FindRunnerAthlete(slot.id, slot.letters);
    if (const qint32 known = runners.athleteOf(i))
        return known;
    ImpAthlete runner;
    if (!LoadCV3AthleteRec(file.line(i), u"D1", runner).ok())
        return 0;
    // Matching comes before adding, so that a runner already stored is not added again. RUNNERS is
    // const and does not learn the result; another slot naming this line is matched anew.
    qint32 athlete = GetCurrentAth(runner, gCurrentTeam);
    if (athlete == 0 && addNew) {
        NewAthlete a = NewAthleteNamed(runner);
        a.birth = runner.Birth;
        a.idNo = runner.IdNo;
        a.inactive = runner.InactiveMark == QLatin1String("X");
        athlete = AddNewAthlete(a);
    }
    return athlete;
}

} // namespace

RunnerSlot SlotOf(QByteArrayView line, int k)
{
    // The slot's id starts one column after AT: slot 0 has the id in columns 4-8, the letters in
    // 9-13, the result in 14 and the leg in 15; slot 1 starts its id at 17, slot 7 at 95.
    const int at = 3 + kSlotWidth * k;
    return RunnerSlot{.id = ColumnsText(line, at + 1, at + 5),
                      .letters = ColumnsText(line, at + 6, at + 10),
                      .fp = ColumnsText(line, at + 11, at + 11),
                      .leg = WholeNumberOf(ColumnsText(line, at + 12, at + 12))};
}

void RunnerLines::build(const InterchangeFile& file)
{
    clear();
    // The scan starts at 1 because find returns 0 for no line.
    for (qsizetype i = 1; i < file.size(); ++i) {
        const QByteArrayView line = file.line(i);
        if (line.size() < 13 || line[0] != 'D' || line[1] != '1')
            continue;
        const QString key = RunnerKey(ColumnsText(line, 4, 8), ColumnsText(line, 9, 13));
        if (!lines_.contains(key))
            lines_.insert(key, i);
    }
}

qsizetype RunnerLines::find(const QString& id, const QString& letters) const
{
    return lines_.value(RunnerKey(id, letters), 0);
}

void RunnerLines::clear()
{
    lines_.clear();
    athletes_.clear();
}

qint32 FindRunnerAthlete(const QString& id, const QString& letters)
{
    const qint32 key = WholeNumberOf(id);
    if (key <= 0)
        return 0;
    gRsAthlete.SetIndex(QStringLiteral("ZID"));
    gRsAthlete.Seek(QStringLiteral("="), db::Variant(key));
    if (gRsAthlete.NoMatch() || gRsAthlete.Value(QStringLiteral("Team")).nzLong() != gCurrentTeam)
        return 0;
    // The stored name is cut or filled to the slot's five columns: a seven-letter name loses two
    // letters, a three-letter one gains two blanks. Unlike the search in RunnerLines, case counts.
    const QString last = gRsAthlete.Value(QStringLiteral("Last")).nzString().left(5).leftJustified(5, QLatin1Char(' '));
    return last == letters ? key : 0;
}

qint32 GetRelayTeam(qint32 team, qint32 distance, int event, const QString& sex, int loHi, qint32 meet, const QString& letter,
                    const QString& division, qint32 mtEvent, const QString& fp)
{
    db::Recordset& rs = gRsRelay;
    rs.SetIndex(QStringLiteral("Team"));
    rs.Seek(QStringLiteral("="), {db::Variant(team), db::Variant(distance), db::Variant(event), db::Variant(sex),
                                  db::Variant(loHi), db::Variant(meet), db::Variant(letter)});
    // Every row of the relay team is looked at: the one already holding this result is the team,
    // so a second import of the file adds no rows, however many rounds the team ran.
    const auto same = [&] {
        // The seek only leads to the first row of the key; the walk ends where one of these seven
        // values differs.
        return rs.Value(QStringLiteral("Team")).nzLong() == team && rs.Value(QStringLiteral("Distance")).nzLong() == distance
               && rs.Value(QStringLiteral("Event")).nzLong() == event && rs.Value(QStringLiteral("Sex")).nzString() == sex
               && rs.Value(QStringLiteral("Lo_Hi")).nzLong() == loHi && rs.Value(QStringLiteral("Meet")).nzLong() == meet
               && rs.Value(QStringLiteral("Letter")).nzString() == letter;
    };
    if (!rs.NoMatch()) {
        for (; !rs.Eof() && same(); rs.MoveNext()) {
            const qint32 relay = qint32(rs.Value(QStringLiteral("Relay")).nzLong());
            // Division is outside the seek key, so it is compared here. Results of different
            // rounds get rows of their own: a first import of a line with marks of two rounds adds
            // a row for each, and a later import finds them by the stored results.
            if (rs.Value(QStringLiteral("Division")).nzString() == division && ResultOfRelayExists(meet, relay, mtEvent, fp))
                return relay;
        }
    }
    return AddRelayTeamRow(team, distance, event, sex, loHi, meet, letter, division);
}

qint32 AddRelayTeamRow(qint32 team, qint32 distance, int event, const QString& sex, int loHi, qint32 meet, const QString& letter,
                       const QString& division)
{
    db::Recordset& rs = gRsRelay;
    rs.AddNew();
    rs.SetValue(QStringLiteral("Meet"), db::Variant(meet));
    rs.SetValue(QStringLiteral("Team"), db::Variant(team));
    rs.SetValue(QStringLiteral("Distance"), db::Variant(distance));
    rs.SetValue(QStringLiteral("Event"), db::Variant(event));
    rs.SetValue(QStringLiteral("Sex"), db::Variant(sex));
    rs.SetValue(QStringLiteral("Lo_Hi"), db::Variant(loHi));
    rs.SetValue(QStringLiteral("Letter"), db::Variant(letter));
    rs.SetValue(QStringLiteral("Division"), db::Variant(division));
    rs.Update();
    // LastModified is the row just written. It has to be current before Relay is read, a value
    // nothing above sets.
    rs.SetBookmark(rs.LastModified());
    return qint32(rs.Value(QStringLiteral("Relay")).nzLong());
}

bool ProcessRelayRec(const ImpRecords& records, ResultRun& run, LineResults& out)
{
    const ImpRelay& f = records.relay;
    out.clear();
    ResultEventLine line = EventLineOf(f, QString(kKindRelay), records.meet.AgeGroups);
    line.bracketMeet = run.bracketMeet;
    line.runners = f.AthsInRelay;
    const qint32 mtEvent = GetMeetEvent(line);
    run.codesChanged = run.codesChanged || line.codeAdded;
    if (mtEvent == 0)
        return true;
    const qint32 meet = CurrentImportMeet();
    for (int k = 0; k < 2; ++k) {
        ResultToSave r;
        r.markText = k == 0 ? f.MarkText : f.MarkText2;
        r.fp = k == 0 ? f.F_P : f.F_P2;
        r.unit = k == 0 ? f.Mark_YD : f.Mark_YD2;
        if (r.unit.trimmed().isEmpty())
            r.unit = QStringLiteral("M");
        r.score = k == 0 ? f.Score : f.Score2;
        r.place = k == 0 ? f.Place : f.Place2;
        r.ex = k == 0 ? f.Ex : f.Ex2;
        r.timing = k == 0 ? f.Timing : f.Timing2;
        r.status = (k == 0 ? f.NtCode : f.NtCode2).trimmed();
        // A mark with neither a status nor a positive score is passed over; a score of 0 with a
        // status is still stored.
        if (r.status.isEmpty() && r.score <= 0)
            continue;
        r.distance = f.Distance;
        r.event = f.Event;
        r.note = f.Ev_Spec;
        r.iR = QString(kKindRelay);
        r.points = f.Points;
        r.mtEvent = mtEvent;
        r.overlay = run.overlay;
        r.athlete =
            GetRelayTeam(gCurrentTeam, f.Distance, f.Event, f.EvSex, f.Lo_Hi, meet, f.RelayLetter, line.division, mtEvent, r.fp);
        // SaveResult stands left of the ||, so it runs for the second mark even when the first has
        // set kept.
        out.kept = SaveResult(r, run, &out.key[k], &out.fp[k]) || out.kept;
        // A row whose result got no key stays out of OUT, so the runner line puts nobody into it.
        if (out.key[k] != 0)
            out.relay[k] = r.athlete;
    }
    return true;
}

void ProcessRelayLegsRec(const InterchangeFile& file, const RunnerLines& runners, QByteArrayView line, const QString& fp,
                         bool addNew, const std::function<void(qint32, int)>& placed)
{
    // The caller must have made the relay's row current. Resolving runners can run lookups and
    // inserts, so the row is remembered first and put back before the edit.
    const db::Bookmark relayRow = gRsRelay.GetBookmark();
    std::vector<std::pair<qint32, int>> legs; // athlete and leg, in the line's order
    for (int k = 0; k < kRunnerSlots; ++k) {
        const RunnerSlot slot = SlotOf(line, k);
        if (slot.fp != fp || slot.leg < 1 || slot.leg > kRunnerSlots)
            continue;
        legs.emplace_back(RunnerAthlete(file, runners, slot, addNew), slot.leg);
    }
    gRsRelay.SetBookmark(relayRow);
    if (!legs.empty()) {
        // One write of the row for all its runners; a leg named twice takes the later runner.
        gRsRelay.Edit();
        // A runner neither found nor added writes 0 into ATH(leg), replacing what stood there.
        for (const auto& [athlete, leg] : legs)
            gRsRelay.SetValue(QStringLiteral("ATH(%1)").arg(leg), db::Variant(athlete));
        gRsRelay.Update();
        gRsRelay.SetBookmark(relayRow);
    }
    if (placed)
        for (const auto& [athlete, leg] : legs)
            placed(athlete, leg);
}

void ProcessRelayRunners(const InterchangeFile& file, const RunnerLines& runners, QByteArrayView line, const LineResults& relays,
                         bool addNew)
{
    const QString index = gRsRelay.Index();
    gRsRelay.SetIndex(QStringLiteral("ZID"));
    // The two rows can take different runners from one line: a slot goes to the row whose fp
    // equals its own, so the team may change between the two results.
    const std::pair<qint32, const QString*> rows[] = {{relays.relay[0], &relays.fp[0]}, {relays.relay[1], &relays.fp[1]}};
    for (const auto& [relay, fp] : rows) {
        if (relay == 0)
            continue;
        gRsRelay.Seek(QStringLiteral("="), db::Variant(relay));
        if (!gRsRelay.NoMatch())
            ProcessRelayLegsRec(file, runners, line, *fp, addNew);
    }
    gRsRelay.SetIndex(index);
}

} // namespace ks
