// "Meet Results" over one large meet (goals, not asserted, on 2 cores), each up to the first page
// the viewer shows (goal 0.5 s), the first page and the laying out of every other page (as
// printing or export does) timed apart:
//   a  individual results by event, with the improvement on marks since an earlier date
//   b  individuals and relays together (relays with their runners)
//   c  award labels on 3 x 10 sheets
// The team database is made by the program's own creation code and filled with a meet of 5,000
// individual results (KESTRUN_BENCH_RESULTS changes it) over 40 events and 400 relays, and an
// earlier meet of the same athletes. The options dialog is opened as the menus open it and its
// "Create Report" is timed up to the preview.
#include "base/ShellLink.h"
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/EventNames.h"
#include "data/GetOptions.h"
#include "data/OpenDatabase.h"
#include "data/TeamDatabaseState.h"
#include "platform/db/Recordset.h"
#include "platform/db/Types.h"
#include "platform/report/PageModel.h"
#include "platform/report/Report.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/OptionArray.h"
#include "platform/ui/TestHost.h"
#include "reportkit/ReportDatabase.h"
#include "reportkit/ReportRunner.h"
#include "reports/MeetReportQueries.h"
#include "reports/frmRptMeet.h"
#include "MeetReportsBenchSetup.h"
#include "PlainStatement.h"
#include "../BenchMemory.h"
#include "../BenchProgram.h"
#include "../BenchTeamDb.h"
#include "../BenchSize.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <functional>
#include <random>
#include <tuple>

using namespace ks;

namespace {

constexpr int kTeams = 20;
constexpr int kEvents = 40;

struct Fixture {
    QTemporaryDir dir;
    qint32 meet = 0;
    int pages = 0;
    double firstPageMs = 0;
};

void Generate(Fixture& f, int results)
{
    bench::NewTeamDatabase(f.dir.filePath(QStringLiteral("Team.mdb")),
                           {"TEAM", "MEET", "MTEVENT", "RESULT", "ATHLETE", "RELAY", "SPLITS"});
    std::mt19937 random(20240504);
    std::normal_distribution<double> normal(0.0, 1.0);
    const int athletes = std::max(kTeams * 4, results / 4) / 2 * 2;
    gDb.BeginTrans();
    for (int t = 1; t <= kTeams; ++t)
        bench::Exec(QStringLiteral("INSERT INTO TEAM (Team, TCode, TName, Short) VALUES (?, ?, ?, ?)"),
                    {t, QStringLiteral("T%1").arg(t), QStringLiteral("Team %1").arg(t), QStringLiteral("T%1").arg(t)});
    for (int a = 1; a <= athletes; ++a)
        bench::Exec(QStringLiteral("INSERT INTO ATHLETE (Athlete, Team, Last, First, Initial, Sex, Birth, Inactive) "
                                   "VALUES (?, ?, ?, 'A', '', ?, ?, False)"),
                    {a, 1 + a % kTeams, QStringLiteral("Athlete %1").arg(a, 5, 10, QLatin1Char('0')),
                     QString::fromLatin1(a % 2 ? "F" : "M"), QDate(2008, 1, 1).addDays(a % 2000)});
    const QDate earlier(2024, 4, 6), start(2024, 5, 4);
    for (const auto& [meet, name, day] : {std::tuple{1, "Early Open", earlier}, std::tuple{2, "Spring Open", start}})
        bench::Exec(QStringLiteral("INSERT INTO MEET (Meet, MName, Start, [End], Out_Door, Meet_Kind, AgeGroups) "
                                   "VALUES (?, ?, ?, ?, 'O', 'T', 'A')"),
                    {meet, QString::fromLatin1(name), day, day});
    f.meet = 2;
    // Forty individual events a meet (dashes and runs of both sexes), then the relays.
    qint32 mtevent = 0;
    for (int meet = 1; meet <= 2; ++meet) {
        for (int e = 1; e <= kEvents; ++e)
            bench::Exec(
                QStringLiteral("INSERT INTO MTEVENT (MTEVENT, MEET, MTEV, MTEVX, LO_HI, DISTANCE, EVENT, SEX, I_R, DIVISION, "
                               "BRACKET, EVENT_YM, AthsInRelay) VALUES (?, ?, ?, '', 99, ?, ?, ?, 'I', '', 0, 'M', 4)"),
                {++mtevent, meet, e, 100 * (1 + (e - 1) / 2 % 10), e <= kEvents / 2 ? 1 : 2,
                 QString::fromLatin1(e % 2 ? "F" : "M")});
        bench::Exec(QStringLiteral("INSERT INTO MTEVENT (MTEVENT, MEET, MTEV, MTEVX, LO_HI, DISTANCE, EVENT, SEX, I_R, DIVISION, "
                                   "BRACKET, EVENT_YM, AthsInRelay) VALUES (?, ?, ?, '', 99, 400, 19, 'F', 'R', '', 0, 'M', 4)"),
                    {++mtevent, meet, kEvents + 1});
    }
    auto eventKey = [](int meet, int e) { return (meet - 1) * (kEvents + 1) + e; };
    for (int meet = 1; meet <= 2; ++meet) {
        for (int n = 0; n < results; ++n) {
            const int e = 1 + n % kEvents;
            // The k-th athlete of an event: each once an event, of the event's sex (odd keys are women).
            const qint32 athlete = 1 + (n / kEvents * 2 + e * 14 + (e % 2 ? 0 : 1)) % athletes;
            const qint32 distance = 100 * (1 + (e - 1) / 2 % 10);
            const qint32 score = qint32(std::max(1.0, distance * 13.0 + normal(random) * distance * (meet == 1 ? 1.2 : 1.0)));
            bench::Exec(
                QStringLiteral("INSERT INTO RESULT (MEET, ATHLETE, TEAM, MTEVENT, I_R, EVENT, DISTANCE, SCORE, NT, SORT_ID, "
                               "MARK_YD, F_P, TIMING, PLACE, POINTS, WIND, MultiResultID, EV_SPEC) "
                               "VALUES (?, ?, ?, ?, 'I', ?, ?, ?, 0, ?, 'M', 'F', 'A', ?, 0, '', 0, '')"),
                {meet, athlete, 1 + athlete % kTeams, eventKey(meet, e), e <= kEvents / 2 ? 1 : 2, distance, score, score,
                 1 + n / kEvents % 100});
        }
    }
    const int relays = bench::Sized(400, 40);
    for (int r = 1; r <= relays; ++r) {
        const int team = 1 + r % kTeams;
        bench::Exec(
            QStringLiteral("INSERT INTO RELAY (RELAY, MEET, TEAM, LO_HI, SEX, LETTER, [ATH(1)], [ATH(2)], [ATH(3)], [ATH(4)]) "
                           "VALUES (?, ?, ?, 99, 'F', ?, ?, ?, ?, ?)"),
            {r, f.meet, team, QString(QChar(u'A' + (r / kTeams) % 20)), team, team + kTeams, team + 2 * kTeams,
             team + 3 * kTeams});
        const qint32 score = qint32(5200 + normal(random) * 200);
        bench::Exec(QStringLiteral("INSERT INTO RESULT (MEET, ATHLETE, TEAM, MTEVENT, I_R, EVENT, DISTANCE, SCORE, NT, SORT_ID, "
                                   "MARK_YD, F_P, TIMING, PLACE, POINTS, WIND, MultiResultID, EV_SPEC) "
                                   "VALUES (?, ?, ?, ?, 'R', 19, 400, ?, 0, ?, 'M', 'F', 'A', ?, 0, '', 0, '')"),
                    {f.meet, r, team, eventKey(f.meet, kEvents + 1), score, score, r});
    }
    gDb.CommitTrans();
}

Fixture& TheFixture()
{
    static Fixture* f = [] {
        auto* made = new Fixture;
        Generate(*made, bench::ResultCount(5000, 200));
        bench::PrepareMeetReports(made->meet, &made->pages, &made->firstPageMs);
        gOptLabelType = 1;
        return made;
    }();
    return *f;
}

ui::ScopedTestHost* gHost = nullptr;

// Opens the dialog with MEMBERS set, lets SET choose the options, and times "Create Report".
void TimeReport(benchmark::State& state, const QVariantMap& members, const std::function<void(frmRptMeet&)>& set)
{
    Fixture& f = TheFixture();
    MeetReportOptions options;
    for (auto _ : state) {
        double seconds = 0;
        double allPagesMs = 0;
        f.pages = 0;
        gHost->queueModal(QStringLiteral("frmRptMeet"), [&](QDialog& d) {
            auto& form = dynamic_cast<frmRptMeet&>(d);
            set(form);
            options = form.Options();
            QElapsedTimer clock;
            clock.start();
            form.SSCPrint[0]->click();
            seconds = double(clock.nsecsElapsed()) / 1e9;
            clock.restart();
            if (gRptReport)
                gRptReport->pages();
            allPagesMs = clock.nsecsElapsed() / 1e6;
            form.SSCPrint[1]->click();
        });
        frmRptMeet form;
        for (auto it = members.begin(); it != members.end(); ++it)
            form.setProperty(it.key().toLatin1().constData(), it.value());
        ui::ShowModal(form);
        state.SetIterationTime(seconds);
        state.counters["first_page_ms"] = f.firstPageMs;
        state.counters["all_pages_ms"] = allPagesMs;
    }
    state.counters["pages"] = f.pages;
    state.counters["rss_kb_peak"] = double(bench::ProcessStatusKb("VmHWM"));
    // Plain SQLite's run of the (individual) results statement, every column of every row read
    // (the multi-result link's test as SQLite's own cast, the engine's functions being the engine's).
    options.relayMode = false;
    QString plain = gDb.Translate(GetMeetResultsSQL(options).sql);
    plain.replace(QStringLiteral("jet_val(jet_concat(\"RESULT\".\"MultiResultID\", ''))"),
                  QStringLiteral("CAST(ifnull(\"RESULT\".\"MultiResultID\", 0) AS REAL)"));
    if (!plain.contains(QLatin1String("jet_")))
        state.counters["plain_query_ms"] = bench::RunPlain(f.dir.filePath(QStringLiteral("Team.mdb")), plain).ms;
    else
        std::fprintf(stderr, "plain SQLite: the statement keeps engine functions: %s\n", qPrintable(plain));
}

void BM_ResultsByEventWithImprovementSince(benchmark::State& state)
{
    TimeReport(state, {}, [](frmRptMeet& f) {
        f.optSort->select(0);
        f.SSDateSince->setDate(QDate(2024, 1, 1));
        f.chkSince->setChecked(true);
    });
}

void BM_IndividualsAndRelaysTogether(benchmark::State& state)
{
    TimeReport(state, {}, [](frmRptMeet& f) {
        f.SSOEvent->select(2);
        f.txtRelayRunners->setText(QStringLiteral("4"));
    });
}

void BM_AwardLabelsOnThreeByTen(benchmark::State& state)
{
    TimeReport(state, {{"forLabels", true}, {"LabelReportName", QStringLiteral("ZAZudAward")}},
               [](frmRptMeet& f) { f.SSOLabels->select(1); });
}

BENCHMARK(BM_ResultsByEventWithImprovementSince)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndividualsAndRelaysTogether)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AwardLabelsOnThreeByTen)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return ks::bench::RunMeetReportsBench(argc, argv, gHost);
}
