// A meet's score sheets: its entry events of the chosen group under the sex, age and division
// filters, a line an event (a line a lane at the finish) or a line an athlete the event admits.
#include "reports/frmRptScoreSheets.h"

#include "base/NumberText.h"
#include "core/Ages.h"
#include "core/ComboLoaders.h"
#include "core/EventKinds.h"
#include "core/FilterSQL.h"
#include "core/LookupArrays.h"
#include "core/MarkFormatting.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/ResultKinds.h"
#include "platform/db/Transaction.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OptionArray.h"
#include "reportkit/ReportHeader.h"
#include "reportkit/ReportRunner.h"
#include "reportkit/ReportText.h"
#include "results/ResultCells.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace ks {

namespace {

// Null becomes an invalid date, which callers test with isValid().
QDate DateOf(const db::Variant& v)
{
    return v.isNull() ? QDate() : v.toDate();
}

} // namespace

// Reads the current meet's age grouping and dates into the form, and shows the controls that suit
// them: the age boxes for "A", the division box otherwise. ScoreSheet, eventQuery and GetAthletes
// rely on the grouping and age-up date kept here, so this has to run again when gCurrentMeet
// changes. When the meet is not found, the form keeps what it had.
void frmRptScoreSheets::GetMeetDetails()
{
    db::Recordset meet =
        gDb.OpenRecordset(QStringLiteral("SELECT * FROM MEET WHERE Meet=?"), db::dbOpenSnapshot, 0, db::Params{gCurrentMeet});
    if (meet.Eof())
        return;
    meetAgeGroups = meet.Value(QStringLiteral("AgeGroups")).nzString();
    const QDate start = DateOf(meet.Value(QStringLiteral("Start")));
    const QDate ageUp = DateOf(meet.Value(QStringLiteral("AgeUp")));
    // Every meet bounds its events' ages by its own day, an open meet too.
    ageUpDate = ageUp.isValid() ? ageUp : start;
    if (meetAgeGroups == QLatin1String("D")) {
        gMeetStart = start;
        gMeetEnd = DateOf(meet.Value(QStringLiteral("End")));
        LoadBracketCombo(this, false);
        LoadBracketArray(false);
    } else if (meetAgeGroups == QLatin1String("O")) {
        cboDivision->clear();
        LoadDivisionCombo(this);
    }
    meet.Close();
    // ScoreSheet asks whether the division box is visible before it filters by it, so hiding the
    // box here also switches that filter off.
    const bool ages = meetAgeGroups == QLatin1String("A");
    cboDivision->setVisible(!ages);
    lblDivision->setVisible(!ages);
    for (int i = 0; i < 2; ++i) {
        txtAge[std::size_t(i)]->setVisible(ages);
        lblAge[std::size_t(i)]->setVisible(ages);
    }
}

// Does two jobs: answers the event condition for the kind of sheet, and sets reportPath_ to the
// matching template, which ScoreSheet runs later. The name is built in a fixed order: kind 0 with
// athletes, landscape and by event gives TFScoreHighJumpsAthsLandCombined.rpt.
QString frmRptScoreSheets::GetSpecificEventSql(bool withAthletes)
{
    // The ranges lean on the order of the event numbers: running events lie below the high jump,
    // and throws between the triple jump and the relay, with the super weight added by itself. A
    // new event number has to fit that order. The entries stand in the same order as the names
    // below.
    static const QString conditions[4] = {
        QStringLiteral(" AND ([EVENT]=%1 OR [EVENT]=%2)").arg(kEventHighJump).arg(kEventPoleVault),
        QStringLiteral(" AND ([EVENT]=%1 OR [EVENT]=%2)").arg(kEventLongJump).arg(kEventTripleJump),
        QStringLiteral(" AND (([EVENT]>%1 and [EVENT]<%2) or [EVENT]=%3)")
            .arg(kEventTripleJump)
            .arg(kEventRelay)
            .arg(kEventSuperWeight),
        QStringLiteral(" AND ([EVENT]>0 and [EVENT]<%1)").arg(kEventHighJump)};
    static const char* const names[4] = {"HighJumps", "LongJumps", "Throws", "Running"};
    // Keeps an unexpected sheetKind inside both arrays.
    const int kind = std::clamp(sheetKind, 0, 3);
    QString name = QStringLiteral("TFScore") + QLatin1String(names[kind]);
    if (withAthletes)
        name += QStringLiteral("Aths");
    if (kind == 0 && chkLandscape->isChecked())
        name += QStringLiteral("Land");
    if (withAthletes && chkByEvent->isChecked())
        name += QStringLiteral("Combined");
    reportPath_ = sys::ProgramFolder() + QStringLiteral("/Reports/") + name + QStringLiteral(".rpt");
    return conditions[kind];
}

// Conditions to append to a WHERE that already has one, since each begins with AND.
QString frmRptScoreSheets::eventQuery() const
{
    QString sql;
    if (SSOSex->value() == 1)
        sql += QStringLiteral(" AND  SEX='M'");
    else if (SSOSex->value() == 2)
        sql += QStringLiteral(" AND  SEX='F'");
    // LO_HI holds both ages as low * 100 + high, so 1112 is 11 to 12. With boxes 11 and 12 it
    // passes, as 1112 / 100 is at least 11 and 1112 MOD 100 is 12; 1012 fails the low bound with
    // 10.12. A box of 0 or less sets no bound.
    if (meetAgeGroups == QLatin1String("A") && !(txtAge[0]->text() + txtAge[1]->text()).trimmed().isEmpty()) {
        if (const int low = int(ValText(txtAge[0]->text())); low > 0)
            sql += QStringLiteral(" AND LO_HI / 100>=") + QString::number(low);
        if (const int high = int(ValText(txtAge[1]->text())); high > 0)
            sql += QStringLiteral(" AND LO_HI MOD 100<=") + QString::number(high);
    }
    return sql;
}

// Builds the athlete query for the event rsEvents stands on, so that row must be valid. Values go
// into params in the order their question marks appear in the text; a new condition has to add
// both at the same place. The answer is true whenever it returns; a missing age division throws
// instead.
bool frmRptScoreSheets::GetAthletes(db::Params& params, QString& sql) const
{
    const int loHi = int(rsEvents.Value(QStringLiteral("Lo_Hi")).nzLong());
    const int low = loHi / 100;
    const int high = loHi % 100;
    const int bracket = int(ValText(rsEvents.Value(QStringLiteral("Bracket")).nzString()));
    const QString sex = rsEvents.Value(QStringLiteral("Sex")).nzString();
    sql = QStringLiteral("select athlete.*,team.team,team.tcode from athlete inner join team on athlete.team=team.team "
                         "Where team.team<>0");
    QDate earliest, latest;
    // An age division takes its birth limits from the loaded brackets; other events reckon theirs
    // from the age-up date.
    if (meetAgeGroups == QLatin1String("D") && bracket > 0) {
        if (!BracketBirthLimits(bracket, earliest, latest))
            throw std::runtime_error("The age division of an event is not loaded.");
    } else if (loHi != 99 && ageUpDate.isValid()) {
        // The youngest admitted athlete reaches the low age on the age-up day itself: with low age
        // 11 and June 1, 2024, the latest birth date is June 1, 2013.
        latest = ageUpDate.addYears(-low);
        earliest = ageUpDate.addYears(-(high + 1));
    }
    // A Lo_Hi of 99 reads as low 0 and high 99 and gets no birth limits.
    if (loHi != 99 && earliest.isValid() && latest.isValid() && ((ageUpDate.isValid() && ageUpDate != gNoDate) || bracket > 0)) {
        sql += QStringLiteral(" AND (athlete.birth >=? and athlete.birth <=?)");
        params.add(db::Variant(earliest));
        params.add(db::Variant(latest));
    }
    // An event of sex "X" takes athletes of either sex.
    if (sex != QLatin1String("X")) {
        sql += QStringLiteral(" and sex=?");
        params.add(db::Variant(sex));
    }
    // Team 0 stands for no choice and leaves all teams in.
    if (const qint32 team = TeamOfComboRow(CSCboTeam0->currentIndex()); team != 0)
        sql += TeamFilter(team);
    sql += QStringLiteral(" and not Inactive order by LAST,FIRST");
    return true;
}

// Fills the columns that come from the event alone, into a row the caller has begun with AddNew
// and must finish with Update. A negative line marks an athlete's row; its only effect is where
// the leg count for the distance text comes from.
void frmRptScoreSheets::writeEventColumns(db::Recordset& out, int line) const
{
    const db::Recordset& e = rsEvents;
    const int event = int(e.Value(QStringLiteral("Event")).nzLong());
    const qint32 distance = qint32(e.Value(QStringLiteral("Distance")).nzLong());
    const int loHi = int(e.Value(QStringLiteral("Lo_Hi")).nzLong());
    const int bracket = int(ValText(e.Value(QStringLiteral("Bracket")).nzString()));
    out.SetValue(QStringLiteral("EVENTSEX"), db::Variant(e.Value(QStringLiteral("Sex")).nzString().left(1)));
    out.SetValue(QStringLiteral("MEET"), db::Variant(ReportCase(e.Value(QStringLiteral("mName")).nzString()).left(50)));
    out.SetValue(QStringLiteral("MEETSTART"), e.Value(QStringLiteral("Start")));
    out.SetValue(QStringLiteral("MEETEND"), e.Value(QStringLiteral("End")));
    int legs = line < 0 ? int(ValText(e.Value(QStringLiteral("AthsInRelay")).nzString())) : 4;
    out.SetValue(QStringLiteral("DISTANCE"),
                 db::Variant(EventDistanceText(distance, event, e.Value(QStringLiteral("Event_YM")).nzString(), legs).left(12)));
    out.SetValue(QStringLiteral("INTDIST"), db::Variant(distance));
    out.SetValue(QStringLiteral("INTEVENT"), db::Variant(event));
    // An event number outside gEventNames gives an empty name instead of reading past the array.
    out.SetValue(QStringLiteral("EVENT"),
                 db::Variant((event >= 0 && event < int(gEventNames.size()) ? gEventNames[size_t(event)] : QString()).left(12)));
    out.SetValue(QStringLiteral("EV_SPEC"), db::Variant(e.Value(QStringLiteral("Ev_Spec")).nzString().left(12)));
    // Under age divisions the ages come from the bracket and are packed the same way as Lo_Hi:
    // lowAge 11 and highAge 12 give 1112. A bracket that is not loaded throws, which ends the
    // whole run in ScoreSheet's handler before its commit.
    if (meetAgeGroups == QLatin1String("D") && bracket > 0) {
        const int at = BracketIndex(bracket);
        if (at < 0)
            throw std::runtime_error("The age division of an event is not loaded.");
        out.SetValue(QStringLiteral("AGEGROUP"), db::Variant(DivisionName(bracket).left(15)));
        out.SetValue(QStringLiteral("LO_HI"), db::Variant(gBrackets[size_t(at)].lowAge * 100 + gBrackets[size_t(at)].highAge));
    } else {
        const QString division = e.Value(QStringLiteral("Division")).nzString();
        // The division's name heads the group only outside age-group meets and when it is not
        // blank; otherwise the text is made from the ages.
        const bool byDivision = meetAgeGroups != QLatin1String("A") && !division.trimmed().isEmpty();
        out.SetValue(QStringLiteral("AGEGROUP"), db::Variant((byDivision ? division : AgeGroupText(loHi)).left(15)));
        out.SetValue(QStringLiteral("LO_HI"), db::Variant(loHi));
    }
    QString number = e.Value(QStringLiteral("MTEV")).nzString().trimmed() + e.Value(QStringLiteral("MTEVX")).nzString();
    out.SetValue(QStringLiteral("MTEV"), db::Variant(RightAlign3(number)));
    out.SetValue(QStringLiteral("SPLIT"), db::Variant(0));
}

// Writes the meet's events to RMEETI and runs the report over them. Answers false when no event
// passes the filters or the filling fails; a run that finds events but no athletes shows its
// message, prints nothing and still answers true.
bool frmRptScoreSheets::ScoreSheet(bool withAthletes)
{
    bool answer = true;
    bool athletesFound = false;
    try {
        // Done ahead of the transaction, so the old rows stay deleted even when the filling fails.
        gRptDb.Execute(QStringLiteral("DELETE * FROM RMEETI"), db::dbFailOnError);
        const bool byAgeGroup = chkByEvent->isChecked();
        QString order;
        if (meetAgeGroups == QLatin1String("D")) {
            // The brackets are loaded before the rows are written, because BracketBirthLimits and
            // BracketIndex look the divisions up there.
            LoadBracketArray(false);
            order = byAgeGroup ? QStringLiteral(" ORDER BY BRACKET, EVENT ,SEX") : QStringLiteral(" Order by bracket,MTEV,MTEVX");
        } else {
            // By event, the rows are grouped by age, then event and sex; otherwise they follow the
            // meet's own event numbers within each age group.
            order = byAgeGroup ? QStringLiteral(" ORDER BY LO_HI, EVENT ,SEX") : QStringLiteral(" order by lo_hi,MTEV,MTEVX");
        }
        // The call to GetSpecificEventSql also settles reportPath_ for the RunReport at the end,
        // so it cannot be dropped along with its condition.
        QString sql = QStringLiteral("SELECT * FROM MTEVENTE INNER JOIN MEET ON MTEVENTE.MEET=MEET.MEET WHERE MTEVENTE.MEET=")
                      + QString::number(gCurrentMeet) + QStringLiteral(" AND I_R='%1'").arg(kKindIndividual)
                      + GetSpecificEventSql(withAthletes) + eventQuery();
        db::Params params;
        // isVisibleTo asks about the box within this form, so it also holds while the form itself
        // is not on screen. Row 0 means no division filter.
        if (cboDivision->isVisibleTo(this) && cboDivision->currentIndex() > 0) {
            if (meetAgeGroups == QLatin1String("D")) {
                sql += QStringLiteral(" and BRACKET=") + QString::number(int(ValText(cboDivision->column(0))));
            } else {
                sql += QStringLiteral(" and DIVISION=?");
                params.add(db::Variant(cboDivision->column(0)));
            }
        }
        rsEvents.Close();
        // Kept in the member, since GetAthletes and writeEventColumns read the event from its
        // current row.
        rsEvents = gDb.OpenRecordset(sql + order, db::dbOpenSnapshot, 0, params);
        if (rsEvents.Eof())
            answer = false;
        db::Recordset out = gRptDb.OpenRecordset(QStringLiteral("RMEETI"), db::dbOpenTable);
        SSPWait->setVisible(true);
        // A single commit covers all events: an error on any of them leaves none of the new rows
        // behind.
        db::Transaction transaction(gRptDb);
        for (; !rsEvents.Eof(); rsEvents.MoveNext()) {
            if (withAthletes) {
                db::Params athleteParams;
                QString athleteSql;
                // Asked anew for each event, so an athlete appears once under every event whose
                // sex, age and team conditions he or she meets.
                GetAthletes(athleteParams, athleteSql);
                rsAthletes.Close();
                rsAthletes = gDb.OpenRecordset(athleteSql, db::dbOpenSnapshot, 0, athleteParams);
                for (; !rsAthletes.Eof(); rsAthletes.MoveNext()) {
                    athletesFound = true;
                    out.AddNew();
                    writeEventColumns(out, -1);
                    const QString pref = rsAthletes.Value(QStringLiteral("Pref")).nzString().trimmed();
                    const QString last = rsAthletes.Value(QStringLiteral("Last")).nzString();
                    const QString first = rsAthletes.Value(QStringLiteral("First")).nzString();
                    const QString initial = rsAthletes.Value(QStringLiteral("Initial")).nzString();
                    out.SetValue(QStringLiteral("LAST"), db::Variant(ReportNameCase(last).left(20)));
                    // A preferred name takes the place of the first name and drops the initial:
                    // Robert J. with "Bob" gives FIRST "Bob" and an empty INITIAL.
                    out.SetValue(QStringLiteral("FIRST"), db::Variant(ReportNameCase(pref.isEmpty() ? first : pref).left(20)));
                    out.SetValue(QStringLiteral("INITIAL"), db::Variant(pref.isEmpty() ? initial.left(1) : QString()));
                    out.SetValue(
                        QStringLiteral("NAME"),
                        db::Variant(FormatAthleteName(last.trimmed(), first.trimmed(), initial.trimmed(), pref).left(43)));
                    out.SetValue(QStringLiteral("COMP_NO"), rsAthletes.Value(QStringLiteral("Comp_No")));
                    out.Update();
                }
            } else {
                // Kind 3, the running events, gets a row per lane; the field events get a single
                // row each.
                const int lines = sheetKind == 3 ? laneCount() : 1;
                for (int line = 1; line <= lines; ++line) {
                    out.AddNew();
                    writeEventColumns(out, line);
                    // The line's number: a lane at the finish, 1 on the other sheets.
                    out.SetValue(QStringLiteral("COMP_NO"), db::Variant(line));
                    out.Update();
                }
            }
            ui::DoEvents();
        }
        transaction.commit();
        // The rows are committed and the table closed before the report is run on them.
        out.Close();
        SSPWait->setVisible(false);
    } catch (const std::exception& e) {
        // Hidden here too, or the wait panel would stay up after an error.
        SSPWait->setVisible(false);
        ui::MsgBox(QString::fromLocal8Bit(e.what()), ui::vbOKOnly, QString(), this);
        return false;
    }
    if (withAthletes && !athletesFound) {
        // A fixed English text: the string tables have none for it.
        ui::MsgBox(QStringLiteral("No Athletes for selected Events."), ui::vbOKOnly, QString(), this);
        return answer;
    }
    ui::BusyCursor busy;
    // Flags told apart by position: the first is Y for upper-case reports, the second Y when
    // athletes are grouped by event. The string is filled with blanks so that both places exist,
    // and its 7 characters fit the 10 that WriteReportHeader keeps.
    QString sort = QStringLiteral("N      ");
    if (gOptRptUCase)
        sort[0] = QLatin1Char('Y');
    if (withAthletes && chkByEvent->isChecked())
        sort[1] = QLatin1Char('Y');
    WriteReportHeader(QStringLiteral("Score Sheet"), sort, QString(), QString(), QString(), QString());
    RunReport(reportPath_, {.title = QStringLiteral("Score Sheet"), .onePerPage = true});
    return answer;
}

} // namespace ks
