/*
 * Turns a form's filters and the current team and meet into what a report needs before it runs:
 * heading texts, a WHERE clause for athletes and one-row copies of the team and meet. The team and
 * meet are taken from the shared gCurrentTeam and gCurrentMeet, so these must be set before a
 * call. Data is read from gDb; the copies go to gRptDb, the old row deleted and the new one added
 * in one transaction. SetMaxRelayEntries edits the meet row there, so it belongs after
 * CopyMeetToReport.
 */
#include "reportkit/ReportHeaderLines.h"

#include "base/Clock.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/NumberText.h"
#include "core/Ages.h"
#include "core/FilterSQL.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/ResultKinds.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "reportkit/ReportText.h"

#include <QLocale>

namespace ks {

namespace {

// The month name follows the system's language; in English 5 March 2024 gives "05-Mar-24".
QString MediumDate(const QDate& d)
{
    return QLocale::system().toString(d, QStringLiteral("dd-MMM-yy"));
}

} // namespace

// Each filter is read in a handled step of its own. When a step answers false the line ends there,
// and the caller still gets the text gathered so far.
QString GetTeamLine(const ReportFilterValues& form)
{
    QString line;
    const LookupFailureAnswer onFailure = ReportFailureAs(QStringLiteral("basReport.GetTeamLine"));
    const auto step = [&](const std::function<void()>& body) { return RunHandledStep(body, onFailure); };

    if (!form.team)
        return line;
    if (!step([&] {
            const ReportChoice& team = *form.team;
            // Row 0 is the blank one and adds nothing. The row text is code;name, so "CHS;Central
            // High" with the value "CHS" gives "Central High [CHS]  "; a row without a semicolon
            // is taken whole.
            if (team.listIndex > 0) {
                const qsizetype semi = team.row.indexOf(u';');
                line +=
                    (semi < 0 ? team.row : team.row.mid(semi + 1)) + QStringLiteral(" [") + team.value + QStringLiteral("]  ");
            }
        }))
        return line;

    const struct {
        int id;
        const char* text;
        const char* after;
    } groups[] = {{2298, " Group: ", "    "}, {3059, " Subgroup: ", "    "}, {2300, " School Year: ", ""}};
    for (int i = 0; i < 3; ++i) {
        const std::optional<ReportChoice>& combo = form.groups[size_t(i)];
        if (!combo)
            return line;
        if (!step([&] {
                // The groups are tested by their value, not by their list index, so a blank choice
                // leaves out its label as well.
                if (!combo->value.trimmed().isEmpty())
                    line +=
                        GetLocalText(groups[i].id, QLatin1String(groups[i].text)) + combo->value + QLatin1String(groups[i].after);
            }))
            return line;
    }

    if (!form.division)
        return line;
    step([&] {
        const ReportChoice& division = *form.division;
        // The same control lists age divisions or event divisions. A value that reads as a nonzero
        // number is the key of an age division; otherwise the text of a row past the first is
        // shown.
        const int key = int(ValText(division.value));
        if (key != 0)
            line += GetLocalText(3060, "Age Division: ") + DivisionName(key);
        else if (division.listIndex > 0)
            line += GetLocalText(3061, "Division: ") + division.text;
    });
    return line;
}

QString GetMeetLine()
{
    if (gCurrentMeet == 0)
        return QString();
    // Seek works on the current index of a table-type recordset, so the open mode and SetIndex
    // have to come before it.
    db::Recordset meet = gDb.OpenRecordset(QStringLiteral("MEET"), db::dbOpenTable);
    meet.SetIndex(QStringLiteral("ZID"));
    meet.Seek(QStringLiteral("="), db::Variant(gCurrentMeet));
    if (meet.NoMatch()) {
        meet.Close();
        return QString();
    }
    QString line = meet.Value(QStringLiteral("mName")).nzString().trimmed();
    const QDate start = FieldDate(meet.Value(QStringLiteral("Start")));
    const QDate end = FieldDate(meet.Value(QStringLiteral("End")));
    const QDate ageUp = FieldDate(meet.Value(QStringLiteral("AgeUp")));
    if (start.isValid())
        line += QStringLiteral("  ") + MediumDate(start);
    // A one-day meet shows its date once: an end equal to the start is left out, as is gNoDate,
    // which marks a date that is not set.
    if (end.isValid() && end != gNoDate && end != start)
        line += QStringLiteral(" to ") + MediumDate(end);
    // A line of at most 61 characters leaves 17 of the 78 free, of which the English label and the
    // closing bracket take 10. The cut at the end holds the limit for longer labels and dates.
    if (ageUp.isValid() && ageUp != gNoDate && ageUp != start && line.size() < 62)
        line += GetLocalText(3062, " [Ageup: ") + QLocale::system().toString(ageUp, QLocale::ShortFormat) + QLatin1Char(']');
    meet.Close();
    return line.left(78);
}

// Parameters are matched by position, so each question mark joins the text in the same order as
// its value joins params. Keep the two together when adding a condition.
WhereClause GetAthleteFilterSql(const ReportFilterValues& form, qint32 athlete, bool inactiveOnly, bool ageRange, int division)
{
    WhereClause w;
    // One athlete is found by number alone; no other filter applies, so an inactive athlete is
    // found too.
    if (athlete > 0) {
        w.sql = QStringLiteral(" where Athlete=?");
        w.params.add(athlete);
        return w;
    }
    // This first condition lets every later one start with "and", whichever filters are set.
    w.sql = QStringLiteral(" where Athlete.Athlete<>0");
    // Codes and dates go in as parameters, never as text of the statement.
    const char* groupFields[] = {" and ATHLETE.[GROUP]=?", " and SUBGR=?", " and CLASS=?"};
    for (int i = 0; i < 3; ++i) {
        const std::optional<ReportChoice>& combo = form.groups[size_t(i)];
        if (combo && combo->listIndex > 0) {
            w.sql += QLatin1String(groupFields[i]);
            w.params.add(combo->value);
        }
    }
    // The form only tells that a team is chosen; its number comes from gCurrentTeam, which must
    // agree with the control. At 0 no team condition is added.
    if (form.team && form.team->listIndex > 0 && gCurrentTeam != 0) {
        w.sql += QStringLiteral(" and ATHLETE.TEAM=?");
        w.params.add(gCurrentTeam);
    }
    if (ageRange) {
        const QString low = form.ages[0].value_or(QString());
        const QString high = form.ages[1].value_or(QString());
        // Ages become limits on the birth date, counted from today or from gOptSysAgeUp by the
        // option. An age box the form lacks counts as empty, and a limit that comes back invalid
        // adds no condition.
        const BirthBounds b = BirthDateBounds(low, high, gOptAgeupToCurrent ? Today() : gOptSysAgeUp);
        if (b.onOrBefore.isValid()) {
            w.sql += QStringLiteral(" AND (birth <=?)");
            w.params.add(b.onOrBefore);
        }
        if (b.after.isValid()) {
            w.sql += QStringLiteral(" AND (birth >?)");
            w.params.add(b.after);
        }
    }
    QDate earliest, latest;
    // Used only when both limits are known. Here both end dates are included, while the age range
    // above excludes its early end; latest is added first because its question mark comes first.
    if (division > 0 && BracketBirthLimits(division, earliest, latest) && earliest.isValid() && latest.isValid()) {
        w.sql += QStringLiteral(" AND (birth <=?) AND (birth >=?)");
        w.params.add(latest);
        w.params.add(earliest);
    }
    // inactiveOnly overrides the form's box. Without it, a box that is cleared or absent hides
    // inactive athletes, and a ticked one adds no condition, so active and inactive both come.
    if (inactiveOnly)
        w.sql += QStringLiteral(" and Inactive");
    else if (!form.inactive.value_or(false))
        w.sql += QStringLiteral(" and not Inactive");
    // Other values, such as 2 for mixed and 3 for both, add no condition and so take in both
    // sexes.
    if (form.sex == 0)
        w.sql += QStringLiteral(" and Sex='M'");
    else if (form.sex == 1)
        w.sql += QStringLiteral(" and Sex='F'");
    return w;
}

bool CopyTeamToReport()
{
    db::Recordset team =
        gDb.OpenRecordset(QStringLiteral("SELECT * FROM Team WHERE Team=?"), db::dbOpenSnapshot, 0, db::Params{gCurrentTeam});
    // The old row out and the new one in as one write.
    db::Transaction write(gRptDb);
    gRptDb.Execute(QStringLiteral("delete * from Team"));
    db::Recordset copy = gRptDb.OpenRecordset(QStringLiteral("Team"), db::dbOpenTable);
    copy.AddNew();
    // The row is added in either case, so the report finds a Team row even when the team is not
    // there.
    if (!team.Eof()) {
        const auto text = [&](const char* field) { return team.Value(QLatin1String(field)).nzString(); };
        copy.SetValue(QStringLiteral("TName"), ReportNameCase(text("TName")));
        copy.SetValue(QStringLiteral("Tcode"), ReportCase(text("Tcode")));
        copy.SetValue(QStringLiteral("TType"), text("TType") == QLatin1String("SCH") ? QStringLiteral("COL") : text("TType"));
        copy.SetValue(QStringLiteral("Short"), team.Value(QStringLiteral("Short")));
        for (const char* field : {"TState", "TAddr", "TCity", "TZip"})
            copy.SetValue(QLatin1String(field), ReportCase(text(field)));
        copy.SetValue(QStringLiteral("Day"), text("Day"));
        copy.SetValue(QStringLiteral("EMail"), text("EMail"));
    } else {
        copy.SetValue(QStringLiteral("TName"), QString());
        copy.SetValue(QStringLiteral("Tcode"), QString());
    }
    copy.Update();
    copy.Close();
    write.commit();
    team.Close();
    return true;
}

bool CopyMeetToReport(MeetReportInfo& info)
{
    db::Recordset meet =
        gDb.OpenRecordset(QStringLiteral("SELECT * FROM MEET WHERE MEET=?"), db::dbOpenSnapshot, 0, db::Params{gCurrentMeet});
    // Leaving before the transaction begins keeps both the report's old meet row and INFO as they
    // were.
    if (meet.Eof()) {
        meet.Close();
        return false;
    }
    const QDate ageUp = FieldDate(meet.Value(QStringLiteral("AgeUp")));
    const QDate since = FieldDate(meet.Value(QStringLiteral("Since")));
    // A missing date is turned into gNoDate, so callers have one value to compare with.
    info.AgeUp = ageUp.isValid() ? ageUp : gNoDate;
    info.Since = since.isValid() ? since : gNoDate;
    info.MType = meet.Value(QStringLiteral("MType")).nzString();
    info.Meet = meet.Value(QStringLiteral("Meet")).toLong();

    db::Transaction write(gRptDb);
    gRptDb.Execute(QStringLiteral("delete * from meet"));
    db::Recordset copy = gRptDb.OpenRecordset(QStringLiteral("MEET"), db::dbOpenTable);
    copy.AddNew();
    for (const char* field : {"mName", "Start", "Remarks", "Location", "IndCharge", "RelCharge", "Surcharge"})
        copy.SetValue(QLatin1String(field), meet.Value(QLatin1String(field)));
    // ValText makes a number of the field's text; the fields above are copied as they are.
    copy.SetValue(QStringLiteral("TeamSurcharge"), ValText(meet.Value(QStringLiteral("TeamSurcharge")).nzString()));
    copy.Update();
    copy.Close();
    write.commit();
    meet.Close();
    return true;
}

QString MeetKindWord(const QString& kind)
{
    if (kind == kMeetKindRoad)
        return QStringLiteral("RR");
    if (kind == kMeetKindCross)
        return QStringLiteral("CC");
    return QStringLiteral("T&F");
}

QMap<QString, QString> MeetTypeNames()
{
    QMap<QString, QString> names;
    db::Recordset codes = gDb.OpenRecordset(QStringLiteral("SELECT Abbr, [Desc] FROM CODE WHERE Type=3"), db::dbOpenSnapshot);
    // Abbreviations that are equal once trimmed share one entry, and the row read later replaces
    // the earlier one.
    for (; !codes.Eof(); codes.MoveNext())
        names.insert(codes.Value(0).nzString().trimmed(), codes.Value(1).nzString().left(25));
    codes.Close();
    return names;
}

void SetMaxRelayEntries()
{
    // No team chosen: the relays of every team in the meet (no relay is entered under team 0).
    QString sql = QStringLiteral("SELECT * FROM ENTRY WHERE I_R='%1' AND MEET=?").arg(kKindRelay);
    db::Params params{gCurrentMeet};
    if (gCurrentTeam > 0) {
        sql += QStringLiteral(" AND TEAM=?");
        params.add(db::Variant(gCurrentTeam));
    }
    db::Recordset entries = gDb.OpenRecordset(sql, db::dbOpenSnapshot, 0, params);
    const qint64 count = entries.RecordCount();
    entries.Close();
    db::Recordset meet = gRptDb.OpenRecordset(QStringLiteral("MEET"), db::dbOpenTable);
    // The report's MEET table must already hold its row, since Edit changes the current row and
    // adds none.
    meet.MoveFirst();
    meet.Edit();
    meet.SetValue(QStringLiteral("MaxRelEnt"), db::Variant(count));
    meet.Update();
    meet.Close();
}

// Each option has a fixed position in the string. One team, chronological, top 5 and standards,
// without capitals, give "NTC005S   ".
QString GetTopTimesOptionString(bool oneTeam, bool oneMeet, bool chronological, int topN, bool standards)
{
    QString s = QStringLiteral("NSL999W   ");
    if (gOptRptUCase)
        s[0] = u'Y';
    if (oneTeam)
        s[1] = u'T';
    // Chronological and one meet share this position, and chronological wins when both are set.
    if (chronological)
        s[2] = u'C';
    else if (oneMeet)
        s[2] = u'M';
    // Both 0 and 999 leave the 999 in place. Others are padded to three digits, 5 to "005", so
    // that the standards letter stays at position 6.
    if (topN != 999 && topN != 0)
        s.replace(3, 3, (QStringLiteral("000") + QString::number(topN)).right(3));
    if (standards)
        s[6] = u'S';
    return s;
}

} // namespace ks
