/*
 * Writes a meet's entries as an interchange file: the header and meet lines, then for each team
 * its team and coach lines followed by its athletes, their entries and, if asked for, its relays.
 * The entries are read in batches of whole teams and walked in sorted order, and a change of team
 * or athlete between rows is what brings out the next team or athlete lines. That makes the ORDER
 * BY part of the file's format. Some of the helpers work from gCurrentTeam and gCurrentMeet, so
 * these are set before the calls that depend on them.
 */
#include "interchange/EntriesExport.h"

#include "core/Ages.h"
#include "core/BestMarks.h"
#include "core/EventCodes.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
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

#include <QLocale>

namespace ks {

namespace {

// The team and coach lines ahead of a team's entries: the coaches flagged for export.
void WriteEntriesTeam(qint32 team, InterchangeWriter& writer)
{
    // Must come first: CV3CoachesRecordFull takes no team and reads the coaches of gCurrentTeam.
    gCurrentTeam = team;
    const TeamRow t = ReadTeamRowOf(team);
    const QStringList coaches = GetExportCoaches(true);
    // value() gives an empty text when the team has no such coach, where an index would run past
    // the list.
    const QString first = coaches.value(0).left(25);
    const QString second = coaches.value(1).left(25);
    if (!CV3C1Record(t, writer, first, second) || !CV3C2Record(t, writer) || !CV3C3Record(t, writer))
        return;
    // With two coaches or fewer the C4 is left out altogether, although CoachNameLines would still
    // build one for the region.
    if (coaches.size() > 2)
        CV3CoachesRecords(t, writer, coaches, false);
    CV3CoachesRecordFull(writer, true);
}

// The current meet set to MEET while STEP runs.
template <class Step>
void WithCurrentMeet(qint32 meet, Step&& step)
{
    const qint32 was = gCurrentMeet;
    gCurrentMeet = meet;
    step();
    gCurrentMeet = was;
}

// Shared by the count and the reading, so that the total behind the percentage covers the same
// rows. The inner joins drop entries whose team or event row is gone. It ends inside the WHERE, so
// a further condition is added with AND, and its one parameter is the meet.
const QString kEntriesFrom =
    QStringLiteral(" FROM (ENTRY INNER JOIN TEAM ON ENTRY.Team=TEAM.Team) INNER JOIN MTEVENTE ON ENTRY.MtEvent=MTEVENTE.MtEvent "
                   "WHERE ENTRY.Entry>0 AND ENTRY.Meet=?");

// The meet's teams with entries, in order, and their number of entries: the file is read a few
// teams at a time, so that no query holds more than about kEntriesRead entries (or one team's).
std::vector<std::pair<qint32, qint64>> EntryTeams(qint32 meet)
{
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT ENTRY.Team, COUNT(*)") + kEntriesFrom
                                             + QStringLiteral(" GROUP BY ENTRY.Team ORDER BY ENTRY.Team"),
                                         db::dbOpenSnapshot, 0, db::Params{db::Variant(meet)});
    std::vector<std::pair<qint32, qint64>> teams;
    for (; !rs.Eof(); rs.MoveNext())
        teams.emplace_back(qint32(rs.Value(0).nzLong()), rs.Value(1).nzLong());
    rs.Close();
    return teams;
}

} // namespace

std::vector<QList<qint32>> EntryReads(const std::vector<std::pair<qint32, qint64>>& teams)
{
    std::vector<QList<qint32>> reads;
    qint64 held = 0;
    for (const auto& t : teams) {
        // A team is never split, so its lines are not begun again in a later read. With a limit of
        // 1000, teams of 600, 300 and 200 entries give two reads: 600 + 300 fits, 900 + 200 does
        // not. A team larger than the limit gets a read of its own.
        if (reads.empty() || held + t.second > kEntriesRead) {
            reads.emplace_back();
            held = 0;
        }
        reads.back() << t.first;
        held += t.second;
    }
    return reads;
}

namespace {

db::Recordset TeamsEntries(qint32 meet, const QList<qint32>& teams)
{
    // The number of teams varies, so the keys go into the text instead of parameters; being
    // integers they need no quoting. TEAMS must not be empty, which holds for the lists EntryReads
    // builds.
    QStringList keys;
    for (qint32 t : teams)
        keys << QString::number(t);
    return gDb.OpenRecordset(QStringLiteral("SELECT ") + EntryRowColumns() + kEntriesFrom + QStringLiteral(" AND ENTRY.Team IN (")
                                 + keys.join(QLatin1Char(','))
                                 + QStringLiteral(") ORDER BY ENTRY.Team, ENTRY.I_R, ENTRY.Athlete, MTEVENTE.MTEV, "
                                                  "MTEVENTE.MTEVX, MTEVENTE.EVENT, MTEVENTE.DISTANCE"),
                             db::dbOpenSnapshot, 0, db::Params{db::Variant(meet)});
}

// The athletes of the individual entries read, the rows walked back to the first.
QList<qint32> EntrantsOf(db::Recordset& rs)
{
    QList<qint32> athletes;
    qint32 last = 0;
    bool any = false;
    for (; !rs.Eof(); rs.MoveNext(), any = true) {
        const qint32 athlete = qint32(rs.Value(QStringLiteral("ENTRY_ATHLETE")).nzLong());
        // Comparing with the previous key is enough to drop repeats, because the query sorts by
        // athlete within a team and kind. LAST starts at 0, so a leading row without an athlete is
        // not collected either.
        if (rs.Value(QStringLiteral("ENTRY_I_R")).nzString() == kKindIndividual && athlete != last)
            athletes << (last = athlete);
    }
    // The caller walks the same recordset next and needs it back at the start; an empty one has no
    // first row to go to.
    if (any)
        rs.MoveFirst();
    return athletes;
}

// The lines of one entry row: an athlete's D1 at each new athlete and their entry's E lines, a
// runner's D1 when the file has none for them, a relay's F lines. False when a write failed.
bool WriteEntryRow(const ExpEntryRow& r, const EntriesExportOptions& options, qint32 meet, const QDate& ageDate,
                   const StoredBestMarks& seeds, qint32& lastAthlete, qint32& lastRunner, InterchangeWriter& writer)
{
    bool ok = true;
    // Both kinds bring out the athlete's D1, but an "O" row gets no E lines.
    if (r.ENTRY_I_R == kKindIndividual || r.ENTRY_I_R == QLatin1String("O")) {
        if (r.ENTRY_ATHLETE != lastAthlete) {
            lastAthlete = r.ENTRY_ATHLETE;
            ok = CV3AthDetailRecords(lastAthlete, writer, false, ageDate);
        }
        // The E2 follows a written E1 just when there is something for it: a non-empty ENTRY_EX or
        // a heat above 0.
        if (ok && r.ENTRY_I_R == kKindIndividual && CV3E1RecordEntries(r, writer, options.noTimes, &seeds)
            && (!r.ENTRY_EX.isEmpty() || r.ENTRY_HEAT > 0))
            ok = CV3E2RecordEntries(r, writer);
    } else if (r.ENTRY_I_R == kKindRelayRunner && options.relays) {
        bool lacks = false;
        // AthleteLacksEntries is given no meet, so gCurrentMeet has to stand on the exported one
        // while it runs.
        WithCurrentMeet(meet, [&] { lacks = AthleteLacksEntries(r.ENTRY_ATHLETE); });
        // Runners have their own last key, apart from lastAthlete, so that a runner with several
        // relay rows in succession gets one D1 for them.
        if (lacks && r.ENTRY_ATHLETE != lastRunner) {
            lastRunner = r.ENTRY_ATHLETE;
            ok = CV3AthDetailRecords(lastRunner, writer, false, ageDate);
        }
    } else if (r.ENTRY_I_R == kKindRelay && options.relays && CV3F1RecordEntries(r, writer)) {
        if (r.ENTRY_HEAT > 0)
            ok = CV3F2RecordEntries(r, writer);
        CV3F3Record(r.ENTRY_ATHLETE, writer, QString(kRoundFinal));
    }
    return ok;
}

} // namespace

QString gBaseName(const QString& meetName, const QDate& start)
{
    // The month is the short name in the default locale, so the same meet can give a different
    // file name on another system; day 5 is written 05.
    return MakeSafeFileName(meetName) + QLocale().toString(start, QStringLiteral("ddMMMyyyy")) + QLatin1Char('-');
}

EntriesExportResult WriteEntriesFile(qint32 meet, const EntriesExportOptions& options, InterchangeWriter& writer,
                                     const std::function<void(int)>& progress)
{
    EntriesExportResult result;
    const MeetRow m = ReadMeetRowOf(meet);
    // Without an age-up date the D1 lines carry age 0, not an age taken on some other day.
    const QDate ageDate = HoldsDate(m.MEET_AGEUP) ? m.MEET_AGEUP : gNoDate;
    // These tables are loaded for the current meet, and before any event line is written.
    WithCurrentMeet(meet, [] {
        LoadEventCodeLetters();
        LoadBracketArray(false);
    });
    if (options.relays)
        OpenRelayTable();

    const std::vector<std::pair<qint32, qint64>> teams = EntryTeams(meet);
    qint64 total = 0;
    for (const auto& t : teams)
        total += t.second;
    bool ok = CV3A1Record(QStringLiteral("02"), writer) && CV3B1Record(m, writer);
    qint32 lastAthlete = 0, lastRunner = 0;
    // Starts below 0 so that a first value of 0 percent is reported too.
    int shown = -1;
    // The athletes' best marks of each read at once: a seek per entry was most of the export's time.
    StoredBestMarks seeds;
    // The stored marks are loaded just for an export that writes times with neither the since
    // option nor a meet type set; otherwise SEEDS is passed on empty.
    const bool seedsStored = !options.noTimes && !gExportUseSince && gExportBestMeetType.isEmpty();
    for (const QList<qint32>& read : EntryReads(teams)) {
        db::Recordset rs = TeamsEntries(meet, read);
        if (ok && seedsStored)
            seeds.load(EntrantsOf(rs));
        // TEAM starts again at 0 with each read, so the first row brings out its team's lines; as
        // no team spans two reads, none is written twice.
        for (qint32 team = 0; ok && !rs.Eof(); rs.MoveNext()) {
            const ExpEntryRow r = ReadEntryRow(rs);
            // Must be tested before the count goes up below, so that the code comes from the
            // file's first entry row.
            if (result.rows == 0)
                result.firstTeamCode = r.TEAM_TCODE.trimmed();
            if (r.ENTRY_TEAM != team)
                WriteEntriesTeam(team = r.ENTRY_TEAM, writer);
            ok = WriteEntryRow(r, options, meet, ageDate, seeds, lastAthlete, lastRunner, writer);
            ++result.rows;
            // Multiplied before dividing, as whole numbers would otherwise give 0 until the last
            // row: row 45 of 200 is 4500 / 200 = 22. Rows that write no line count as well, since
            // TOTAL includes them. PROGRESS is called when the whole percent changes, not for each
            // row.
            const int percent = total > 0 ? int(result.rows * 100 / total) : 100;
            if (progress && percent != shown)
                progress(shown = percent);
        }
        rs.Close();
    }
    result.written = ok;
    return result;
}

} // namespace ks
