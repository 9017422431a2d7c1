// "Meet Entries" over one large meet (goals, not asserted, on 2 cores):
//   a  individual entries by event number with the relays among them, seeds from stored results
//      with the meet where each was made, tables built and the first page shown, under 2 s
//   b  a flat HTML page of 10,000 lines, written and saved, under 1 s
// The team database is made by the program's own creation code and filled with a meet of 3,000
// individual entries (KESTRUN_BENCH_RESULTS changes it) over 40 events and 200 relay entries, and
// an earlier meet whose results seed them. The options dialog is opened as the menus open it and
// its "Create Report" is timed up to the preview.
#include "base/ShellLink.h"
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/EventNames.h"
#include "data/GetOptions.h"
#include "data/OpenDatabase.h"
#include "platform/db/Recordset.h"
#include "platform/db/Types.h"
#include "platform/report/PageModel.h"
#include "platform/report/Report.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/OptionArray.h"
#include "platform/ui/TestHost.h"
#include "reports/MeetReportHtml.h"
#include "reportkit/ReportDatabase.h"
#include "reportkit/ReportRunner.h"
#include "reports/frmRptMeet.h"
#include "MeetReportsBenchSetup.h"
#include "../BenchProgram.h"
#include "../BenchSize.h"
#include "../BenchTeamDb.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <random>
#include <tuple>

using namespace ks;

namespace {

// Teams get the keys 1 to 20. The formulas below derive an athlete's team and a relay's runners
// from this number, so the keys must stay contiguous from 1.
constexpr int kTeams = 20;
constexpr int kEvents = 40;

// The address of pages goes to PrepareMeetReports, so a Fixture must not move or be destroyed
// while reports can still run.
struct Fixture {
    QTemporaryDir dir;
    qint32 meet = 2;
    int pages = 0;
};

// Events of meet 1 go to MTEVENT, where its results point, and those of meet 2 to MTEVENTE, where
// its entries point. In both tables the keys of the individual events run from 1 to 40 and equal
// e, so Generate can use e as the event key on either side.
void AddEvents()
{
    qint32 mtevent = 0;
    for (int e = 1; e <= kEvents; ++e) {
        // Two neighbouring events, one for each sex, share a distance: e = 1 and 2 give 100, 19
        // and 20 give 1000, and 21 starts again at 100. From there EVENT changes from 1 to 2, so
        // no combination of event, distance and sex repeats.
        const int distance = 100 * (1 + (e - 1) / 2 % 10);
        bench::Exec(QStringLiteral("INSERT INTO MTEVENT (MTEVENT, MEET, MTEV, MTEVX, LO_HI, DISTANCE, EVENT, SEX, I_R, DIVISION, "
                                   "BRACKET, EVENT_YM, AthsInRelay) VALUES (?, 1, ?, '', 99, ?, ?, ?, 'I', '', 0, 'M', 4)"),
                    {e, e, distance, e <= kEvents / 2 ? 1 : 2, QString::fromLatin1(e % 2 ? "F" : "M")});
        // EVENT comes before DISTANCE here but after it in the statement above. The values are
        // bound by position, so their order differs too.
        bench::Exec(
            QStringLiteral("INSERT INTO MTEVENTE (MTEVENT, MEET, MTEV, MTEVX, LO_HI, EVENT, DISTANCE, SEX, I_R, EVENT_YM, "
                           "STANDARD, BETTERTHAN, BRACKET, DIVISION, EV_SPEC, AthsInRelay) "
                           "VALUES (?, 2, ?, '', 99, ?, ?, ?, 'I', 'M', 0, True, 0, '', '', 4)"),
            {++mtevent, e, e <= kEvents / 2 ? 1 : 2, distance, QString::fromLatin1(e % 2 ? "F" : "M")});
    }
    // The one relay event takes 41 as both key and number, after the individual events. Only meet
    // 2 gets it, as the earlier meet has no relay results.
    bench::Exec(QStringLiteral("INSERT INTO MTEVENTE (MTEVENT, MEET, MTEV, MTEVX, LO_HI, EVENT, DISTANCE, SEX, I_R, EVENT_YM, "
                               "STANDARD, BETTERTHAN, BRACKET, DIVISION, EV_SPEC, AthsInRelay) "
                               "VALUES (?, 2, ?, '', 99, 19, 400, 'F', 'R', 'M', 0, True, 0, '', '', 4)"),
                {kEvents + 1, kEvents + 1});
}

void Generate(Fixture& f, int entries)
{
    bench::NewTeamDatabase(f.dir.filePath(QStringLiteral("Team.mdb")),
                           {"TEAM", "MEET", "MTEVENT", "MTEVENTE", "ENTRY", "RESULT", "ATHLETE", "RELAY"});
    // The constant seed makes repeated runs of one build time the same marks.
    std::mt19937 random(20240504);
    std::normal_distribution<double> normal(0.0, 1.0);
    // The count is kept even so that wrapping round in the athlete formula below preserves odd and
    // even, and with them the sex. The floor of 80 guarantees the relay runners' highest key.
    // 3,000 entries give 1,000 athletes; 120 give 80.
    const int athletes = std::max(kTeams * 4, entries / 3) / 2 * 2;
    // One transaction spans all the rows, which spares a commit for each insert.
    gDb.BeginTrans();
    for (int t = 1; t <= kTeams; ++t)
        bench::Exec(QStringLiteral("INSERT INTO TEAM (Team, TCode, TName, Short) VALUES (?, ?, ?, ?)"),
                    {t, QStringLiteral("T%1").arg(t), QStringLiteral("Team %1").arg(t), QStringLiteral("T%1").arg(t)});
    for (int a = 1; a <= athletes; ++a)
        bench::Exec(QStringLiteral("INSERT INTO ATHLETE (Athlete, Team, Last, First, Initial, Sex, Birth, Inactive, Comp_No) "
                                   "VALUES (?, ?, ?, 'A', '', ?, ?, False, ?)"),
                    {a, 1 + a % kTeams, QStringLiteral("Athlete %1").arg(a, 5, 10, QLatin1Char('0')),
                     QString::fromLatin1(a % 2 ? "F" : "M"), QDate(2008, 1, 1).addDays(a % 2000), a});
    for (const auto& [meet, name, day] :
         {std::tuple{1, "Early Open", QDate(2024, 4, 6)}, std::tuple{2, "Spring Open", QDate(2024, 5, 4)}})
        bench::Exec(QStringLiteral("INSERT INTO MEET (Meet, MName, Start, [End], Out_Door, Meet_Kind, AgeGroups) "
                                   "VALUES (?, ?, ?, ?, 'O', 'T', 'A')"),
                    {meet, QString::fromLatin1(name), day, day});
    AddEvents();
    // Each pass writes an entry in meet 2 and a result in meet 1 for the same athlete and event,
    // so an entry without a typed seed has an earlier mark to be found.
    for (int n = 0; n < entries; ++n) {
        const int e = 1 + n % kEvents;
        // Odd events pick odd keys (women) and even events even keys (men). With 1,000 athletes, n
        // = 0 is event 1 and athlete 15, n = 1 is event 2 and athlete 30, and n = 40 is event 1
        // again with athlete 17. The step of 2 stays well below a full wrap, so nobody is entered
        // twice in an event.
        const qint32 athlete = 1 + (n / kEvents * 2 + e * 14 + (e % 2 ? 0 : 1)) % athletes;
        const qint32 distance = 100 * (1 + (e - 1) / 2 % 10);
        // Marks centre on 13 units per unit of distance, 1300 for 100, with a spread of one
        // distance. The lower bound keeps a mark from reaching 0, which in ENTRY stands for no
        // typed seed.
        const qint32 score = qint32(std::max(1.0, distance * 13.0 + normal(random) * distance));
        // Every third entry has a typed seed; the others are seeded from the earlier meet.
        bench::Exec(QStringLiteral("INSERT INTO ENTRY (MEET, ATHLETE, I_R, TEAM, SCORE, EX, MTEVENT, MISC, ENGLISH, HEAT, LANE) "
                                   "VALUES (2, ?, 'I', ?, ?, '', ?, '', '', ?, ?)"),
                    {athlete, 1 + athlete % kTeams, n % 3 == 0 ? score : 0, e, 1 + n / 8 % 5, 1 + n % 8});
        bench::Exec(QStringLiteral("INSERT INTO RESULT (MEET, ATHLETE, TEAM, MTEVENT, I_R, EVENT, DISTANCE, SCORE, NT, SORT_ID, "
                                   "MARK_YD, F_P, TIMING, PLACE, POINTS, WIND, MultiResultID, EV_SPEC, RANK) "
                                   "VALUES (1, ?, ?, ?, 'I', ?, ?, ?, 0, ?, 'M', 'F', 'A', 1, 0, '', 0, '', 1)"),
                    {athlete, 1 + athlete % kTeams, e, e <= kEvents / 2 ? 1 : 2, distance, score, score});
    }
    const int relays = bench::Sized(200, 20);
    for (int r = 1; r <= relays; ++r) {
        const int team = 1 + r % kTeams;
        // The letter moves on after every 20 relays, so a team's relays differ by letter: relay 1
        // is team 2's A, relay 21 its B.
        const QString letter(QChar(u'A' + (r / kTeams) % 20));
        // The runners' keys lie 20 apart, and the highest is 20 + 60 = 80.
        bench::Exec(
            QStringLiteral("INSERT INTO RELAY (RELAY, MEET, TEAM, LO_HI, SEX, LETTER, EVENT, DISTANCE, [ATH(1)], [ATH(2)], "
                           "[ATH(3)], [ATH(4)]) VALUES (?, 2, ?, 99, 'F', ?, 19, 400, ?, ?, ?, ?)"),
            {r, team, letter, team, team + kTeams, team + 2 * kTeams, team + 3 * kTeams});
        // For a relay, ATHLETE holds the RELAY key and MISC the letter. Odd relays get a typed
        // seed, even ones 0.
        bench::Exec(QStringLiteral("INSERT INTO ENTRY (MEET, ATHLETE, I_R, TEAM, SCORE, EX, MTEVENT, MISC, ENGLISH, HEAT, LANE) "
                                   "VALUES (2, ?, 'R', ?, ?, '', ?, ?, '', 0, 0)"),
                    {r, team, r % 2 ? qint32(5200 + normal(random) * 200) : 0, kEvents + 1, letter});
    }
    gDb.CommitTrans();
}

// Built once, by whichever benchmark asks first, and before its timed loop. The object is never
// deleted, so the pointer to pages given to PrepareMeetReports stays valid until the program ends.
Fixture& TheFixture()
{
    static Fixture* f = [] {
        auto* made = new Fixture;
        Generate(*made, bench::ResultCount(3000, 120));
        bench::PrepareMeetReports(made->meet, &made->pages);
        return made;
    }();
    return *f;
}

// Must point to the test host before the entries benchmark runs, since that benchmark queues its
// dialog script on it.
ui::ScopedTestHost* gHost = nullptr;

void BM_EntriesByEventWithRelaysAndProofOfMark(benchmark::State& state)
{
    Fixture& f = TheFixture();
    for (auto _ : state) {
        double seconds = 0;
        // Cleared so that a run that shows no preview cannot report the page count of the run
        // before.
        f.pages = 0;
        // The script is queued before ShowModal, which does not return until the dialog is done.
        // It captures locals by reference, which works because it runs within the same iteration.
        gHost->queueModal(QStringLiteral("frmRptMeet"), [&](QDialog& d) {
            auto& form = dynamic_cast<frmRptMeet&>(d);
            form.SSOEvent->select(2);
            form.optSort->select(0);
            form.chkNoTimes->setChecked(true);
            form.txtRelayRunners->setText(QStringLiteral("4"));
            // The clock starts only after the options are set, so neither opening the dialog nor
            // filling it in counts.
            QElapsedTimer clock;
            clock.start();
            form.SSCPrint[0]->click();
            // Read before the second button is clicked, which keeps that click out of the time.
            seconds = double(clock.nsecsElapsed()) / 1e9;
            form.SSCPrint[1]->click();
        });
        frmRptMeet form;
        form.forEligibility = true;
        form.forEntry = true;
        ui::ShowModal(form);
        state.SetIterationTime(seconds);
    }
    state.counters["pages"] = f.pages;
}

void BM_FlatHtmlOfTenThousandLines(benchmark::State& state)
{
    // Called for its effect alone: the report database has to be ready before the statements
    // below.
    TheFixture();
    const int lines = bench::Sized(10000, 200);
    // The entries benchmark may have left rows in this table, and they would add to the listing.
    gRptDb.Execute(QStringLiteral("DELETE FROM RMEETI"));
    gRptDb.BeginTrans();
    // Every 250 rows share an event number, so 10,000 lines make 40 events. SCORE and CONVT carry
    // the same mark as text and as a number: n = 499 gives 14.99 and 1499. The team name holds an
    // ampersand, which HTML text has to escape.
    for (int n = 0; n < lines; ++n)
        gRptDb.Execute(
            QStringLiteral("INSERT INTO RMEETI (MTEV, I_R, NAME, SCORE, TEAM, SEX, EVENTSEX, LO_HI, EVENT, DISTANCE, "
                           "INTEVENT, INTDIST, CONVT, SPLIT) VALUES (?, 'I', ?, ?, 'Team & Co', 'F', 'F', 99, 'Dash', '100m', "
                           "1, 100, ?, ?)"),
            0,
            {db::Variant(QStringLiteral("%1 ").arg(1 + n / 250, 3)), db::Variant(QStringLiteral("Athlete %1").arg(n)),
             db::Variant(QString::number(10 + n % 500 / 100.0, 'f', 2)), db::Variant(1000 + n % 500), db::Variant(n + 1)});
    gRptDb.CommitTrans();
    QTemporaryDir out;
    MeetHtmlOptions o;
    o.entries = true;
    qint64 written = 0;
    for (auto _ : state) {
        // The time covers both building the page from the table and saving it.
        QElapsedTimer clock;
        clock.start();
        const FixedWidthHtmlPage page = MeetHtmlListing(o);
        if (!page.save(out.filePath(QStringLiteral("meet.htm"))))
            bench::Fail("the page was not saved");
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        // Taken from the page itself, so the counter shows the lines produced and not the rows
        // inserted.
        written = page.lines().size();
    }
    state.counters["lines"] = double(written);
}

// Manual time makes the library use the seconds passed to SetIterationTime instead of the whole
// loop body, which here includes the dialog's opening and closing.
BENCHMARK(BM_EntriesByEventWithRelaysAndProofOfMark)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlatHtmlOfTenThousandLines)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return ks::bench::RunMeetReportsBench(argc, argv, gHost);
}
