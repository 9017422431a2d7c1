/*
 * Builds one set of conditions for the count and the export, so both see the same athletes. The
 * export walks a snapshot sorted by team code and athlete name, writes the team lines when the
 * team key changes, and then the athlete's own lines. gCurrentTeam follows the team being written
 * and is put back at the end.
 */
#include "interchange/RosterExport.h"

#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "interchange/AthleteRecords.h"
#include "interchange/CoachRecords.h"
#include "interchange/ExportFields.h"
#include "interchange/ExportLookups.h"
#include "interchange/HeaderRecord.h"
#include "interchange/InterchangeWriter.h"
#include "interchange/TeamRecords.h"
#include "platform/db/Database.h"
#include "platform/db/Types.h"
#include "reportkit/ReportText.h"

namespace ks {

namespace {

struct RosterQuery {
    QString where;
    db::Params params;
};

RosterQuery Conditions(const RosterExportFilter& f)
{
    RosterQuery q;
    q.where = QStringLiteral(" FROM ATHLETE INNER JOIN TEAM ON ATHLETE.TEAM=TEAM.TEAM WHERE ATHLETE.ATHLETE>0");
    if (!f.sex.isEmpty()) {
        q.where += QStringLiteral(" AND ATHLETE.SEX=?");
        // The parameters fill the question marks by position, so they must be added in the order
        // of their conditions: sex first, then team.
        q.params.add(db::Variant(f.sex));
    }
    if (f.team != 0) {
        q.where += QStringLiteral(" AND ATHLETE.TEAM=?");
        q.params.add(db::Variant(f.team));
    }
    if (!f.inactive)
        q.where += QStringLiteral(" AND NOT ATHLETE.INACTIVE");
    q.where += GroupComboFilter(f.groups);
    return q;
}

// The team lines of a roster: the region alone when the coaches need no coach-name line, the
// tails when there is room for them, the contact, and every coach's own lines when asked for.
void WriteRosterTeam(qint32 team, const RosterExportFilter& f, InterchangeWriter& w)
{
    // GetExportCoaches and CV3CoachesRecordFull take no team argument, so the current team has to
    // be set before them.
    gCurrentTeam = team;
    const TeamRow t = ReadTeamRowOf(team);
    const QStringList coaches = GetExportCoaches(false).mid(0, kMaxExportCoaches);
    if (!CV3C1Record(t, w, coaches.value(0), coaches.value(1)) || !CV3C2Record(t, w))
        return;
    if (CV3C3Record(t, w)) {
        // The first two coaches went into the C1 line, so only a third one makes the coach-name
        // lines necessary.
        if (coaches.size() > 2)
            CV3CoachesRecords(t, w, coaches, false);
        else if (!t.TEAM_REGION.trimmed().isEmpty())
            CV3C4Record(t, w);
        if (HasLongField(t) && coaches.size() < 9)
            CV3C6Record(t, w);
        if (!t.TEAM_CONTACT.trimmed().isEmpty())
            CV3C7Record(t, w);
    }
    if (f.coaches)
        CV3CoachesRecordFull(w, false);
}

} // namespace

qint64 CountRosterAthletes(const RosterExportFilter& filter)
{
    const RosterQuery q = Conditions(filter);
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT COUNT(*)") + q.where, db::dbOpenSnapshot, 0, q.params);
    const qint64 n = rs.Value(0).nzLong();
    rs.Close();
    return n;
}

RosterExportCounts WriteRosterFile(const RosterExportFilter& f, InterchangeWriter& writer,
                                   const std::function<void(int)>& progress)
{
    RosterExportCounts counts;
    const qint32 was = gCurrentTeam;
    const RosterQuery q = Conditions(f);
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT ATHLETE.ATHLETE AS ATH_KEY, ATHLETE.TEAM AS ATH_TEAM, "
                                                        "TEAM.TCODE AS TEAM_TCODE")
                                             + q.where + QStringLiteral(" ORDER BY TEAM.TCODE, ATHLETE.LAST, ATHLETE.FIRST"),
                                         db::dbOpenSnapshot, 0, q.params);
    const qint64 total = rs.RecordCount();
    counts.written = CV3A1Record(QStringLiteral("03"), writer);
    qint32 lastTeam = 0;
    int shown = -1;
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint32 team = RowNumber(rs, "ATH_TEAM");
        // The name comes from the first row: a file of several teams is named after the first code
        // in the sort, and the name stays empty when no athlete passes.
        if (counts.athletes == 0)
            counts.baseName = MakeSafeFileName(RowText(rs, "TEAM_TCODE").trimmed()) + QStringLiteral("-Roster");
        if (team != lastTeam) {
            lastTeam = team;
            WriteRosterTeam(team, f, writer);
        }
        // The call stands before && so that later athletes are still written after one has failed.
        counts.written = CV3AthDetailRecords(RowNumber(rs, "ATH_KEY"), writer, f.withAddresses, gNoDate) && counts.written;
        ++counts.athletes;
        // With 200 athletes the 50th gives 50 * 100 / 200 = 25. As shown starts at -1, the 0 of
        // the first athlete is reported too.
        const int percent = total > 0 ? int(counts.athletes * 100 / total) : 100;
        if (progress && percent != shown)
            progress(shown = percent);
    }
    rs.Close();
    gCurrentTeam = was;
    return counts;
}

} // namespace ks
