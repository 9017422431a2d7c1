// The computation of the high point report: one grouped query of points (or the placed results),
// relay shares for the first four runners, the top N with ties, one RMEETI row per athlete.
#include "reports/frmRptHighPoint.h"

#include "base/Clock.h"
#include "base/LocalText.h"
#include "base/TextHelpers.h"
#include "core/Ages.h"
#include "core/EventKinds.h"
#include "core/FilterSQL.h"
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/ResultKinds.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OptionArray.h"
#include "platform/ui/Panel3D.h"
#include "platform/ui/RunningWork.h"
#include "reportkit/ReportFilters.h"
#include "reportkit/ReportFormBinding.h"
#include "reportkit/ReportHeader.h"
#include "reportkit/ReportHeaderLines.h"
#include "reportkit/ReportRunner.h"
#include "reportkit/ReportText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QSpinBox>

#include <algorithm>
#include <array>
#include <memory>

namespace ks {

// Returns how many rows of a list sorted with the highest points first stay in the report. The cut
// falls after row topN and then moves down past rows equal to it, so 10, 8, 8, 5 with topN 2 keeps
// 3 rows. Ties are found by comparing neighbours from the cut onwards, so an unsorted list would
// give a wrong count.
int TopWithTies(const std::vector<double>& pointsMostFirst, int topN)
{
    const int rows = int(pointsMostFirst.size());
    // A topN of 0 or less means no cut, and a list no longer than topN is kept whole. This also
    // guarantees that the index topN - 1 below exists.
    if (topN <= 0 || rows <= topN)
        return rows;
    int kept = topN;
    while (kept < rows && pointsMostFirst[size_t(kept)] == pointsMostFirst[size_t(topN - 1)])
        ++kept;
    return kept;
}

// The condition starts with "and", so it can only follow an existing WHERE clause. The table is a
// parameter because individual points are limited by the athlete's sex and relay points by the
// relay's.
QString frmRptHighPoint::SexFilters(const QString& table) const
{
    if (SSOSex->value() == 1)
        return QStringLiteral(" and ") + table + QStringLiteral(".Sex='M'");
    if (SSOSex->value() == 2)
        return QStringLiteral(" and ") + table + QStringLiteral(".Sex='F'");
    return QString();
}

// Conditions on MEET alone, used in two places: LoadPoints puts them in its query for meet keys,
// and the relay query, which joins MEET, takes them through the relay filter.
QString frmRptHighPoint::MeetFilters() const
{
    QString sql;
    // A ticked box without a valid date adds no condition. Both limits include the day itself.
    if (chkSince->isChecked() && SSDateSince->hasValidDate())
        sql += QStringLiteral(" AND MEET.START>=#") + FormatDateMDY(SSDateSince->date()) + QLatin1Char('#');
    if (chkUntil->isChecked() && SSDateUntil->hasValidDate())
        sql += QStringLiteral(" AND MEET.START<=#") + FormatDateMDY(SSDateUntil->date()) + QLatin1Char('#');
    // Row 0 and no selection both mean every meet type.
    if (CSCboMeetType->listIndex() > 0)
        sql += QStringLiteral(" AND MEET.MTYPE=") + db::QuoteText(CSCboMeetType->value());
    return sql;
}

// The conditions of the points queries, each on its own table: the summed and the places query
// match every result against the athletes, meets and meet events that pass theirs.
frmRptHighPoint::PointsFilters frmRptHighPoint::Filters()
{
    // The text is split by table because LoadPoints tests athletes, meets and events in separate
    // queries, while relays is one string for a single joined statement. A condition that must
    // hold for both kinds of points therefore has to be added twice.
    PointsFilters f;
    f.athletes = GroupComboFilter({{CSCboGroup[0]->listIndex(), CSCboGroup[0]->value()},
                                   {CSCboGroup[1]->listIndex(), CSCboGroup[1]->value()},
                                   {CSCboGroup[2]->listIndex(), CSCboGroup[2]->value()}});
    f.athletes += SexFilters(QStringLiteral("Athlete"));
    f.relays = SexFilters(QStringLiteral("RELAY"));
    // A current team of 0 means all teams. The team is taken from the result row and not from the
    // athlete's record.
    if (gCurrentTeam > 0) {
        f.results += QStringLiteral(" AND RESULT.TEAM=") + QString::number(gCurrentTeam);
        f.relays += QStringLiteral(" AND RESULT.TEAM=") + QString::number(gCurrentTeam);
    }
    if (!chkInactive->isChecked())
        f.athletes += QStringLiteral(" and not Inactive");
    // An empty meet filter stands for all meets. Both meetChosen_ and ageDate_ are set as side
    // effects here, and AthleteOK later reads ageDate_, so this method has to run before the relay
    // points are added.
    const QString meet = SelectedMeetFilter(this, 0);
    meetChosen_ = !meet.isEmpty();
    // Ages are counted on the chosen meet's age-up date, on today with all meets.
    ageDate_ = meetChosen_ ? MeetAgeUpDate() : Today();
    // Without a usable age-up date the ages are counted on today, so the birth date limits below
    // always start from a real date.
    if (!ageDate_.isValid() || ageDate_ == gNoDate)
        ageDate_ = Today();
    // An age box that is blank or 0 leaves that end of the range open, and it is passed on as an
    // empty text.
    if (txtAge[0]->text().toInt() > 0 || txtAge[1]->text().toInt() > 0)
        f.athletes += BirthDateFilter(txtAge[0]->text().toInt() > 0 ? txtAge[0]->text() : QString(),
                                      txtAge[1]->text().toInt() > 0 ? txtAge[1]->text() : QString(), ageDate_);
    // Individual results meet this condition through the set of event keys in LoadPoints. The
    // relay statement joins MTEVENT itself and can take the same text directly.
    if (cboDivision->listIndex() > 0) {
        f.events = QStringLiteral(" AND MTEVENT.Division=") + db::QuoteText(cboDivision->value());
        f.relays += f.events;
    }
    f.results += meet;
    f.relays += meet;
    // Row 0 is no choice. The other rows are event numbers as they stand, except row 19, which is
    // searched as kEventSuperWeight.
    const int event = ComboArray4->currentIndex();
    if (event > 0)
        f.results += QStringLiteral(" AND Result.Event=") + QString::number(event == 19 ? kEventSuperWeight : event);
    if (txtDist->text().toInt() > 0)
        f.results += QStringLiteral(" and Result.Distance=") + QString::number(txtDist->text().toInt());
    f.meets = MeetFilters();
    f.relays += f.meets;
    return f;
}

// Reads the whole table without the report's filters, because relay runners and the final report
// rows are looked up here by key. The filters are applied elsewhere: by LoadPoints in SQL and by
// AthleteOK in memory.
void frmRptHighPoint::LoadAthletes()
{
    athletes_.clear();
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT Athlete, Last, First, Initial, Pref, ID_NO, Sex, "
                                                        "[Group], SubGr, Class, Birth, Inactive, Team FROM ATHLETE"),
                                         db::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        // The column numbers follow the order of the SELECT list above, so a column added in the
        // middle shifts all the numbers after it.
        Athlete a;
        a.last = rs.Value(1).nzString();
        a.first = rs.Value(2).nzString();
        a.initial = rs.Value(3).nzString();
        a.pref = rs.Value(4).nzString();
        a.idNo = rs.Value(5).nzString();
        a.sex = rs.Value(6).nzString();
        a.group = rs.Value(7).nzString();
        a.subGroup = rs.Value(8).nzString();
        a.schoolYear = rs.Value(9).nzString();
        a.birth = rs.Value(10);
        a.inactive = rs.Value(11);
        a.team = rs.Value(12).nzLong();
        athletes_.insert(rs.Value(0).nzLong(), a);
    }
    rs.Close();
}

// A relay runner without points of his or her own passes the athlete filters here.
bool frmRptHighPoint::AthleteOK(const Athlete& a) const
{
    // The codes stand in the order of the three group combo boxes. Sex is not tested here, as the
    // relay query already limits it by RELAY.Sex. The other tests repeat in memory what Filters
    // writes as SQL for the athletes, so a change to one belongs in the other too.
    const QString codes[3] = {a.group, a.subGroup, a.schoolYear};
    for (int i = 0; i < 3; ++i) {
        // The blank row 0, or no row, gives no code.
        const QString chosen = CSCboGroup[size_t(i)]->value().trimmed();
        if (!chosen.isEmpty() && chosen != codes[i].trimmed())
            return false;
    }
    const QString low = txtAge[0]->text().toInt() > 0 ? txtAge[0]->text() : QString();
    const QString high = txtAge[1]->text().toInt() > 0 ? txtAge[1]->text() : QString();
    // As soon as one age limit is set, an athlete without a valid birth date is left out. A birth
    // date equal to onOrBefore passes, while one equal to after does not.
    if (!low.isEmpty() || !high.isEmpty()) {
        const BirthBounds b = BirthDateBounds(low, high, ageDate_);
        const QDate birth = FieldDate(a.birth);
        if (!birth.isValid())
            return false;
        if (b.onOrBefore.isValid() && birth > b.onOrBefore)
            return false;
        if (b.after.isValid() && birth <= b.after)
            return false;
    }
    return chkInactive->isChecked() || !a.inactive.nzBool();
}

namespace {

// The keys SQL selects (one column of keys, none Null).
QSet<qint32> KeysOf(const QString& sql)
{
    // A Null key would be read as 0 and enter the set as a real key, which is why the callers
    // exclude Nulls in their SQL.
    QSet<qint32> keys;
    for (db::RowStream rs = gDb.OpenRowStream(sql); !rs.Eof(); rs.MoveNext())
        keys.insert(rs.Value(0).nzLong());
    return keys;
}

} // namespace

// Each athlete's points, the athletes in the order of their keys. The results are read once in
// their stored order and matched against the athletes, meets and meet events that pass their own
// conditions: the joins the grouped query made, found in memory instead of through an index
// per result, and no sort.
bool frmRptHighPoint::LoadPoints(QHash<qint32, double>& points, std::vector<qint32>& order, const PointsFilters& filters)
{
    // Option 1 counts points for places from the text boxes, any other choice sums the stored
    // points. The filter texts begin with AND, so each key query below needs its Is Not Null
    // condition as the WHERE clause they attach to.
    const bool byPlace = optType->value() == 1;
    const QSet<qint32> athletes =
        KeysOf(QStringLiteral("SELECT Athlete FROM ATHLETE WHERE Athlete Is Not Null") + filters.athletes);
    const QSet<qint32> meets = KeysOf(QStringLiteral("SELECT Meet FROM MEET WHERE Meet Is Not Null") + filters.meets);
    // With no division chosen the event test is skipped altogether, so results without a meet
    // event count as well.
    const bool anyEvent = filters.events.isEmpty();
    const QSet<qint32> events =
        anyEvent ? QSet<qint32>()
                 : KeysOf(QStringLiteral("SELECT MtEvent FROM MTEVENT WHERE MtEvent Is Not Null") + filters.events);
    // The points of each place, 1 to 10.
    std::array<qint64, 11> placePoints{};
    // Element 0 stays unused so that the place itself is the index, while the text boxes count
    // from 0: place 1 comes from box 0.
    for (int place = 1; place <= 10; ++place)
        placePoints[size_t(place)] = txtInd[size_t(place - 1)]->text().toInt();
    // The filters are joined on after both arg calls, so a percent sign inside them cannot be
    // taken for a placeholder.
    const QString sql =
        QStringLiteral("SELECT ATHLETE, MEET, MTEVENT, %1 FROM RESULT WHERE I_R = '%2' AND ")
            .arg(byPlace ? QStringLiteral("PLACE") : QStringLiteral("POINTS"))
            .arg(kKindIndividual)
        + (byPlace ? QStringLiteral("PLACE > 0 AND PLACE <= ") + QString::number(lastPlace_) : QStringLiteral("POINTS > 0"))
        + filters.results;
    // Hundredths of points, or the points for places, per athlete.
    QHash<qint32, qint64> earned;
    qint64 row = 0;
    bool stopped = false;
    gDb.ForEachRowInPlace(sql, {}, [&](const db::NativeRow& r) {
        // The window stays responsive; a close asked for meanwhile ends the load.
        if (++row % 16384 == 0 && running_ && running_->yield()) {
            stopped = true;
            return false;
        }
        // A result without a meet event reads as event 0, which no chosen event is.
        const bool keyed = r.kind(0) != db::NativeRow::Null && r.kind(1) != db::NativeRow::Null;
        // A row without an athlete or a meet is passed over; returning true goes on to the next
        // row, returning false ends the reading.
        if (!keyed)
            return true;
        const auto athlete = qint32(r.integer(0));
        if (!athletes.contains(athlete) || !meets.contains(qint32(r.integer(1)))
            || (!anyEvent && !events.contains(qint32(r.integer(2)))))
            return true;
        // Sums stay whole numbers until the end, so equal totals come out exactly equal and
        // TopWithTies can compare them: 850 and 425 add up to 1275 and become 12.75 in one
        // division. A place whose box holds 0 still gives the athlete an entry, with 0 points.
        const qint64 value = r.integer(3);
        earned[athlete] += byPlace ? (value >= 1 && value <= 10 ? placePoints[size_t(value)] : 0) : value;
        return true;
    });
    // If the load was stopped before any points were found, true is returned so that Print does
    // not report missing data. Print then notices the stop itself.
    if (earned.isEmpty())
        return stopped;
    order.reserve(size_t(earned.size()));
    for (auto it = earned.cbegin(); it != earned.cend(); ++it)
        order.push_back(it.key());
    // A QHash has no dependable order. Sorting by key fixes it, and the stable sort in
    // WriteReportTable then keeps athletes with equal points in key order.
    std::sort(order.begin(), order.end());
    for (qint32 athlete : order)
        points.insert(athlete, byPlace ? double(earned.value(athlete)) : double(earned.value(athlete)) / 100.0);
    return true;
}

// Adds each relay's points to its first four runners and changes points and order together: a
// runner new to points is also appended to order, since WriteReportTable only writes keys found
// there.
void frmRptHighPoint::AddRelayPoints(QHash<qint32, double>& points, std::vector<qint32>& order, const QString& relayFilters)
{
    // Relay points are hundredths here too. With the first box ticked each runner gets a quarter,
    // otherwise the full points: 1000 gives 2.5 or 10 per runner.
    const double divisor = chkIncRelayPoints[0]->isChecked() ? 400.0 : 100.0;
    const QString sql =
        QStringLiteral("SELECT RELAY.[ATH(1)], RELAY.[ATH(2)], RELAY.[ATH(3)], RELAY.[ATH(4)], RESULT.POINTS FROM "
                       "(((RELAY INNER JOIN RESULT ON RELAY.RELAY=RESULT.ATHLETE) INNER JOIN MEET ON MEET.MEET=RESULT.MEET)"
                       "INNER JOIN MTEVENT ON RESULT.MTEVENT=MTEVENT.MTEVENT) WHERE RESULT.I_R = '%1' AND result.POINTS > 0")
            .arg(kKindRelay)
        + relayFilters;
    // The statement as the program's SQL makes it, so its rows come in the same order, read once
    // where SQLite holds them (an empty slot reads as 0, as a Null's number).
    gDb.ForEachRowInPlace(gDb.Translate(sql), {}, [&](const db::NativeRow& r) {
        // The value may be held as a real or as a whole number, so it is read according to its
        // stored kind.
        const double relayPoints = r.kind(4) == db::NativeRow::Real ? r.real(4) : double(r.integer(4));
        const double share = relayPoints / divisor;
        for (int leg = 0; leg < 4; ++leg) {
            const auto runner = qint32(r.integer(leg));
            // A runner who already has points was accepted by LoadPoints or by an earlier relay
            // row and is not tested again. Others must be known and pass AthleteOK; a key found in
            // neither place adds nothing.
            if (const auto found = points.find(runner); found != points.end()) {
                *found += share;
            } else if (const auto a = athletes_.constFind(runner); a != athletes_.constEnd() && AthleteOK(*a)) {
                order.push_back(runner);
                points.insert(runner, share);
            }
        }
        return true;
    });
}

// Takes order by value because it is sorted and shortened here. RMEETI is emptied first, so it
// holds the rows of this run alone.
void frmRptHighPoint::WriteReportTable(const QHash<qint32, double>& points, std::vector<qint32> order)
{
    QHash<qint32, QString> teamCodes;
    // Team codes are only needed when the report covers all teams; with one team the TEAMCODE
    // column is not set.
    if (gCurrentTeam == 0) {
        db::Recordset teams = gDb.OpenRecordset(QStringLiteral("SELECT Team, TCode FROM TEAM"), db::dbOpenSnapshot);
        for (; !teams.Eof(); teams.MoveNext())
            teamCodes.insert(teams.Value(0).nzLong(), teams.Value(1).nzString());
        teams.Close();
    }
    // Most points first; the cut keeps the ties of the last one kept.
    std::stable_sort(order.begin(), order.end(), [&](qint32 a, qint32 b) { return points.value(a) > points.value(b); });
    // The points are copied out in the sorted order, as TopWithTies expects them. Its result never
    // exceeds the number of rows, so the resize can only shorten the list.
    std::vector<double> sorted;
    sorted.reserve(order.size());
    for (qint32 a : order)
        sorted.push_back(points.value(a));
    order.resize(size_t(TopWithTies(sorted, CSSpinTopN->value())));

    // Emptying and refilling the table belong to one transaction, which is committed only after
    // the recordset has been closed.
    db::Transaction fill(gRptDb);
    gRptDb.Execute(QStringLiteral("DELETE * FROM RMEETI"));
    db::Recordset table = gRptDb.OpenRecordset(QStringLiteral("RMEETI"), db::dbOpenTable);
    for (qint32 key : order) {
        const auto found = athletes_.constFind(key);
        // The cut has already been made, so a key without an athlete record is dropped without the
        // next athlete moving up.
        if (found == athletes_.constEnd())
            continue;
        const Athlete& a = *found;
        // A preferred name takes the place of the first name, and the initial is then left empty.
        // FormatAthleteName gets all the name parts and makes its own choice for NAME.
        const bool usePref = !a.pref.trimmed().isEmpty();
        table.AddNew();
        table.SetValue(QStringLiteral("LAST"), ReportNameCase(a.last));
        table.SetValue(QStringLiteral("FIRST"), ReportNameCase(usePref ? a.pref.trimmed() : a.first));
        table.SetValue(QStringLiteral("INITIAL"), usePref ? QString() : a.initial);
        table.SetValue(QStringLiteral("NAME"), FormatAthleteName(a.last.trimmed(), a.first, a.initial, a.pref).left(43));
        table.SetValue(QStringLiteral("ID_NO"), ReportCase(a.idNo));
        table.SetValue(QStringLiteral("BIRTH"), a.birth);
        table.SetValue(QStringLiteral("SEX"), a.sex);
        table.SetValue(QStringLiteral("GROUP"), a.group);
        table.SetValue(QStringLiteral("SUBGR"), a.subGroup);
        table.SetValue(QStringLiteral("INACTIVE"), a.inactive.nzBool());
        table.SetValue(QStringLiteral("CLASS"), a.schoolYear);
        table.SetValue(QStringLiteral("ATHLETE"), key);
        table.SetValue(QStringLiteral("POINTS"), points.value(key));
        table.SetValue(QStringLiteral("SPLIT"), 0);
        if (gCurrentTeam == 0 && teamCodes.contains(a.team))
            table.SetValue(QStringLiteral("TEAMCODE"), teamCodes.value(a.team));
        table.Update();
    }
    table.Close();
    fill.commit();
}

// Runs the whole report: filters, athletes, points, relay shares, RMEETI, header, output. False
// means that no report was run, either for lack of data or because a stop was asked for.
bool frmRptHighPoint::Print()
{
    ui::RunningWork running(this, {findChild<QPushButton*>(QStringLiteral("SSCPrint(0)"))});
    // LoadPoints reaches the running work through this member. The guard is declared after the
    // object it points to, so on every way out the pointer is cleared before that object is
    // destroyed.
    running_ = &running;
    const auto done = qScopeGuard([this] { running_ = nullptr; });
    DropReportRecordIndexes();
    // Held by pointer so that the busy cursor can be ended early, before the message box or the
    // report appears.
    auto busy = std::make_unique<ui::BusyCursor>();
    const PointsFilters filters = Filters();
    LoadAthletes();
    QHash<qint32, double> points;
    std::vector<qint32> order;
    // When places are counted and lastPlace_ is 0, no place can earn points, so the query is not
    // run at all.
    if ((optType->value() == 1 && lastPlace_ == 0) || !LoadPoints(points, order, filters)) {
        busy.reset();
        ui::MsgBox(GetLocalText(2550, "No Data for this report."), ui::vbOKOnly, QString(), this);
        return false;
    }
    SSPWait->setFloodPercent(0);
    SSPWait->setVisible(true);
    // A stop during the load ends here, before RMEETI is touched.
    if (running.stopRequested())
        return false;
    // Relay points are added only to summed points, never to points for places. Either box turns
    // them on, and the first one alone decides whether they are divided.
    if (optType->value() == 0 && (chkIncRelayPoints[0]->isChecked() || chkIncRelayPoints[1]->isChecked()))
        AddRelayPoints(points, order, filters.relays);
    WriteReportTable(points, std::move(order));
    SSPWait->setVisible(false);
    // At this point RMEETI is already filled, but neither the header nor the report follows.
    if (running.stopRequested())
        return false;

    if (gCurrentTeam > 0)
        CopyTeamToReport();
    // The options are read by position, so the text keeps its six characters and only single ones
    // are replaced: capitals with one team give "YTM" and three blanks.
    QString options = QStringLiteral("NSM   ");
    if (gOptRptUCase)
        options[0] = QLatin1Char('Y');
    if (gCurrentTeam > 0)
        options[1] = QLatin1Char('T');
    // The controls are handed over so that the team line of the header can be made from the chosen
    // filters.
    ReportFormControls controls;
    controls.CSCboTeam = CSCboTeam;
    controls.CSCboGroup = CSCboGroup;
    const QString title =
        optType->value() == 0 ? GetLocalText(2549, "High Point Report") : GetLocalText(6295, "High Point Report based on Place");
    WriteReportHeader(title, options, GetTeamLine(FilterValuesOf(controls)), GetMeetLine(), QString(), QString());
    busy.reset();
    RunReport(sys::ProgramFolder() + QStringLiteral("/Reports/TFHighPoint.rpt"), {.title = title});
    return true;
}

} // namespace ks
