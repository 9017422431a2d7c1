/*
 * Fills the report table RELIGIBL, one row per athlete, with the meet's individual events that fit
 * the athlete and the mark held in them. run() clears the table, loads the filtered athletes into
 * RATHINFO and walks them inside one transaction. For each, athleteRow() takes its SQL from
 * eventQuery(), opens the events and writes them as triples of F(n) fields, then stores or cancels
 * the row. The event recordset and the row writer are members shared by these steps, so run() must
 * set up the writer before the first athleteRow().
 */
#include "reports/EligibilityByAthlete.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/NumberText.h"
#include "core/Ages.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/ResultKinds.h"
#include "data/SharedRecordsets.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "platform/ui/Host.h"
#include "reportkit/ReportDatabase.h"
#include "reportkit/ReportRowWriter.h"
#include "reports/AthleteReportLoader.h"
#include "reports/MeetReportRows.h"

#include <memory>

namespace ks {

namespace {

constexpr int kExamined = 30;
const QString kBlankMark = QStringLiteral("______");

// Holds a reference to the host, which must outlive the run. The writer is built on table_ and
// declared after it, so it is destroyed first.
class ByAthleteRun {
public:
    explicit ByAthleteRun(EligibilityHost& host) : h_(host) {}
    bool run();

private:
    bool byDivision() const { return h_.ageGroups == QLatin1String("D"); }
    // The athlete's events: own sex, age or division, the form's filters; the age value out.
    QString eventQuery(const db::Recordset& ath, db::Params& p, int& ageValue) const;
    bool athleteRow(const db::Recordset& ath);

    EligibilityHost& h_;
    db::Recordset table_;
    std::unique_ptr<ReportRowWriter> out_;
    db::Recordset events_;
};

// Values join P in the order of their question marks in the SQL; a condition put in between must
// add its value at the same place. An age value of 0 or less adds no age condition at all.
QString ByAthleteRun::eventQuery(const db::Recordset& ath, db::Params& p, int& ageValue) const
{
    QString sql = QStringLiteral("SELECT * FROM MTEVENTE WHERE MEET=? AND I_R='%1' AND (SEX=?)").arg(kKindIndividual);
    p.add(h_.meet);
    p.add(EligibleText(ath, "SEX"));
    const QDate birth = VariantDate(ath.Value(QStringLiteral("BIRTH")));
    // Without a birth date, 98 stands in for the age. Against LO_HI it passes only ranges reaching
    // 98 or more, such as 99 (0 to 99), and not 1112.
    if (!birth.isValid())
        ageValue = 98;
    else if (byDivision())
        ageValue = BracketByDate(birth);
    else
        ageValue = AgeAtMeet(h_.ageUpDate, birth);
    if (ageValue > 0 && byDivision()) {
        sql += QStringLiteral(" AND BRACKET=?");
        p.add(ageValue);
    } else if (ageValue > 0) {
        // LO_HI packs the range as low * 100 + high. 1112 splits into 11 and 12, so age 12 passes
        // (12 >= 12 and 11 <= 12) and age 13 fails the first test.
        sql += QStringLiteral(" AND (LO_HI - (Int(LO_HI / 100) * 100)) >= ? AND (Int(LO_HI / 100)) <= ?");
        p.add(ageValue);
        p.add(ageValue);
    }
    const MeetReportOptions& o = h_.options;
    if (o.divisionRow > 0) {
        sql += byDivision() ? QStringLiteral(" AND BRACKET=?") : QStringLiteral(" AND DIVISION=?");
        p.add(byDivision() ? db::Variant(qint32(ValText(o.division))) : db::Variant(o.division));
    }
    AddDistanceEventFilter(sql, p, o);
    return sql + QStringLiteral(" ORDER BY MTEV, MTEVX");
}

bool ByAthleteRun::athleteRow(const db::Recordset& ath)
{
    db::Params p;
    int ageValue = 0;
    const QString sql = eventQuery(ath, p, ageValue);
    EligibleEventList list;
    if (!GetEligibleEventArray(list, sql, p))
        return false;
    events_ = gDb.OpenRecordset(sql, db::dbOpenSnapshot, 0, p);
    if (events_.Eof())
        return false;
    const QDate birth = VariantDate(ath.Value(QStringLiteral("BIRTH")));
    int age = birth.isValid() ? ageValue : 0;
    if (gOptShowBirthYear && birth.isValid())
        age = birth.year() % 100;
    BeginEligibleRow(*out_, ath, age, h_.options.registrationId);
    const qint32 athlete = EligibleNumber(ath, "ATHLETE");
    int cell = 0, eligible = 0;
    bool mark = false;
    // The limit counts events looked at, not events printed: those skipped for lack of a
    // qualifying mark use it up too. At three fields an event, 30 events reach F(89) at most.
    for (int examined = 0; !events_.Eof() && examined < kExamined; events_.MoveNext(), ++examined) {
        const int code = int(EligibleNumber(events_, "Event"));
        // Written again for each event looked at, so the last one's age group stands in the row,
        // even if that event is then skipped.
        out_->text(QStringLiteral("AGEGROUP"), byDivision() ? DivisionName(int(EligibleNumber(events_, "Bracket")))
                                                            : AgeGroupText(int(EligibleNumber(events_, "Lo_Hi"))));
        QString text = h_.markOf(athlete, events_);
        const bool noMark = text.contains(QLatin1Char('N')) || text.trimmed().isEmpty();
        if (h_.onlyEligible) {
            if (noMark || text.contains(QLatin1Char('*')))
                continue;
            ++eligible;
        }
        const QString distance = EligibleDistanceText(EligibleNumber(events_, "Distance"), code);
        const QString name = gEventNames[size_t(code) % gEventNames.size()];
        out_->text(QStringLiteral("F(%1)").arg(cell),
                   QString::number(EligibleNumber(events_, "MTEV")) + EligibleText(events_, "MTEVX"));
        out_->text(QStringLiteral("F(%1)").arg(cell + 1), distance.isEmpty() ? name : distance + QLatin1Char(' ') + name);
        if (noMark)
            text = kBlankMark;
        else
            mark = true;
        out_->text(QStringLiteral("F(%1)").arg(cell + 2), h_.signup ? kBlankMark : CompactMark(text));
        // Moves on only after an event is written, so skipped events leave no gap: the second
        // printed event takes F(3) to F(5).
        cell += 3;
    }
    // The row is already begun here, so it must be either cancelled or stored. Without the
    // no-times option an athlete needs at least one mark; in a sign-up report the mark still
    // counts although a blank line is printed.
    if ((h_.onlyEligible && eligible == 0) || !(h_.noTimes || mark)) {
        table_.CancelUpdate();
        return false;
    }
    table_.Update();
    return true;
}

bool ByAthleteRun::run()
{
    ResultTable(QStringLiteral("FAST"));
    // Cleared before the athletes are looked for, so a run that finds nobody leaves no rows of an
    // earlier report behind.
    gRptDb.Execute(QStringLiteral("DELETE * FROM RELIGIBL"));
    if (byDivision()) {
        gCurrentMeet = h_.meet;
        LoadBracketArray(false);
    }
    AthleteLoadOptions load;
    load.orderClause = QStringLiteral(" Order By Last,First,Initial");
    if (!GetAthletesForReports(FilterValuesOf(h_.controls), load)) {
        ui::MsgBox(GetLocalText(2600, "No Eligible Athletes"), ui::vbOKOnly);
        return false;
    }
    db::Transaction tx(gRptDb);
    table_ = gRptDb.OpenRecordset(QStringLiteral("RELIGIBL"), db::dbOpenTable);
    out_ = std::make_unique<ReportRowWriter>(table_);
    db::Recordset athletes = gRptDb.OpenRecordset(QStringLiteral("RATHINFO"), db::dbOpenTable);
    if (h_.caption)
        h_.caption(GetLocalText(2601, "Building Report. Please Wait..."));
    // The row count serves the progress percentage, 3 of 12 giving 25. MoveFirst has to follow, or
    // the loop would start at the last athlete.
    athletes.MoveLast();
    const qint64 total = athletes.RecordCount();
    athletes.MoveFirst();
    bool stored = false;
    bool cancelled = false;
    for (qint64 done = 1; !athletes.Eof(); ++done) {
        if (athleteRow(athletes))
            stored = true;
        // Asked after the row is finished, so no row is left half written. The rows stored so far
        // are still committed, but the result is false.
        if (h_.progress.cancelled && h_.progress.cancelled()) {
            cancelled = true;
            break;
        }
        athletes.MoveNext();
        if (h_.progress.flood)
            h_.progress.flood(int(done * 100 / (total > 0 ? total : 1)));
    }
    athletes.Close();
    table_.Close();
    tx.commit();
    return stored && !cancelled;
}

} // namespace

bool EligibilityReport(EligibilityHost& host)
{
    try {
        return ByAthleteRun(host).run();
    } catch (...) {
        ReportFailureOnceAs(QStringLiteral("frmRptMeet.EligibilityReport"))();
        return false;
    }
}

} // namespace ks
