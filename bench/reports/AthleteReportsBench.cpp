// The athlete reports over a large team: the database of the ranking benchmark's generator
// (20,000 athletes) with a birth date and a detail row given to every athlete.
//   a  GetAthletesForReports with the details (goal: under 3 s on 2 cores)
//   b  CustomLayoutReport over every athlete, three lines of a layout (goal: under 2 s)
//   c  the athlete fields export of 20 fields for every athlete as a CSV file (goal: under 2 s)
// The counters give the resident memory the run added, which should not grow with the athletes:
// the rows stream from the query into the report table.
#include "../ranking/ResultsGenerator.h"
#include "base/ShellLink.h"
#include "data/DatabaseGlobals.h"
#include "data/TeamDatabaseState.h"
#include "reports/AthleteFieldsExport.h"
#include "reports/AthleteReportLoader.h"
#include "reports/CustomLayoutReport.h"
#include "reportkit/ReportDatabase.h"
#include "../BenchMemory.h"
#include "../BenchProgram.h"
#include "../BenchSize.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>

using namespace ks;

namespace {

struct AthleteBenchFixture {
    QTemporaryDir dir;
    bool ready = false;

    void prepare()
    {
        if (ready)
            return;
        ready = true;
        bench::Generate(dir.filePath(QStringLiteral("Team.mdb")), bench::ResultCount(2000, 200));
        gDb.BeginTrans();
        for (int a = 1; a <= bench::kAthletes; ++a)
            gDb.Execute(QStringLiteral("UPDATE ATHLETE SET Birth=?, Inactive=False WHERE Athlete=?"), db::dbFailOnError,
                        {QDate(2012, 6, 30).addDays(-(a % 5000)), a});
        gDb.Execute(QStringLiteral("DELETE FROM ATHINFO"), db::dbFailOnError);
        gDb.Execute(QStringLiteral("INSERT INTO ATHINFO (Athlete, MailTo, Addr, City, State, ZIP, EMail, DayP1, "
                                   "CusValue1, UseBoth) SELECT Athlete, 'Parent ' & Last, Athlete & ' Main St', "
                                   "'Springfield', 'IL', '62701', 'a' & Athlete & '@example.org', '555-0100', 'M', "
                                   "(Athlete Mod 7 = 0) FROM ATHLETE"),
                    db::dbFailOnError);
        gDb.Execute(QStringLiteral("UPDATE ATHLETE SET REG3='AB'"), db::dbFailOnError);
        gDb.CommitTrans();
        if (!CheckReportDatabase(nullptr))
            bench::Fail("the report database did not open");
        gShell.showReportPreview = [](bool) {};
        gCusPrompts[0] = QStringLiteral("Shirt");
    }
};

AthleteBenchFixture& Fixture()
{
    static AthleteBenchFixture f;
    f.prepare();
    return f;
}

void BM_LoadAthletesWithDetails(benchmark::State& state)
{
    Fixture();
    const long before = bench::ProcessStatusKb("VmRSS");
    for (auto _ : state) {
        if (!GetAthletesForReports(
                ReportFilterValues{},
                {.withDetails = true, .orderClause = QStringLiteral(" Order by Last,First,Initial"), .withCustom = true}))
            bench::Fail("no athletes loaded");
    }
    state.counters["athletes"] =
        double(gRptDb.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM RATHINFO"), db::dbOpenSnapshot).Value(0).nzLong());
    state.counters["addedKb"] = double(bench::ProcessStatusKb("VmRSS") - before);
}
BENCHMARK(BM_LoadAthletesWithDetails)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CustomLayoutEveryAthlete(benchmark::State& state)
{
    Fixture();
    CustomLayout layout;
    layout.lines[0] = {{QStringLiteral("NAME"), 30},
                       {QStringLiteral("AGE"), 3, true},
                       {QStringLiteral("TEAM"), 5},
                       {QStringLiteral("BIRTH"), 10}};
    layout.headings = {{QStringLiteral("Athlete")}, {QStringLiteral("Age")}, {QStringLiteral("Team")}, {QStringLiteral("Born")}};
    layout.lines[1] = {{QStringLiteral("ADDR"), 30}, {QStringLiteral("CITY"), 20}};
    layout.lines[2] = {{QStringLiteral("EMAIL"), 36}};
    layout.hasLine2 = layout.hasLine3 = true;
    const long before = bench::ProcessStatusKb("VmRSS");
    for (auto _ : state) {
        db::Recordset rs = gDb.OpenRecordset(
            QStringLiteral("select * from athlete left join athinfo on athlete.athlete=athinfo.athlete order by last"),
            db::dbOpenSnapshot);
        CustomLayoutReport(layout, rs, false, QStringLiteral("Everyone"));
        rs.Close();
    }
    state.counters["addedKb"] = double(bench::ProcessStatusKb("VmRSS") - before);
}
BENCHMARK(BM_CustomLayoutEveryAthlete)->Unit(benchmark::kMillisecond)->Iterations(3);

std::vector<ExportField> TwentyFields()
{
    std::vector<ExportField> fields;
    for (const char* name : {"NAME",  "TEAM", "BIRTH", "Reg3",  "LAST",   "FIRST",     "SEX",   "AGE",   "ADDR",  "CITY",
                             "STATE", "ZIP",  "EMAIL", "DAYP1", "MAILTO", "CUSVALUE1", "GROUP", "CLASS", "ID_NO", "INACTIVE"})
        fields.push_back({QString::fromLatin1(name), QString::fromLatin1(name)});
    std::sort(fields.begin(), fields.end(),
              [](const ExportField& a, const ExportField& b) { return a.abbr.compare(b.abbr, Qt::CaseInsensitive) < 0; });
    return fields;
}

// laterRunsKb: what the runs after the first added, which stays flat as the lines stream from the
// query into the file.
void BM_AthleteFieldsExport(benchmark::State& state)
{
    AthleteBenchFixture& f = Fixture();
    const std::vector<ExportField> fields = TwentyFields();
    const QString path = f.dir.filePath(QStringLiteral("KSAthleteFields-01.csv"));
    const WhereClause where{QStringLiteral(" where Athlete.Athlete<>0 and not Inactive"), {}};
    const long before = bench::ProcessStatusKb("VmRSS");
    long afterFirst = 0;
    qint64 athletes = 0;
    for (auto _ : state) {
        athletes = WriteAthleteFieldsFile(path, fields, where);
        if (afterFirst == 0)
            afterFirst = bench::ProcessStatusKb("VmRSS");
    }
    if (athletes != bench::kAthletes)
        bench::Fail("not every athlete was written");
    state.counters["athletes"] = double(athletes);
    state.counters["fileKb"] = double(QFileInfo(path).size() / 1024);
    state.counters["addedKb"] = double(bench::ProcessStatusKb("VmRSS") - before);
    state.counters["laterRunsKb"] = double(bench::ProcessStatusKb("VmRSS") - afterFirst);
}
BENCHMARK(BM_AthleteFieldsExport)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    ks::bench::ProgramBench program(argc, argv);
    program.run(argc, argv);
    if (gDb.IsOpen())
        CloseCurrentDB();
    return program.finish();
}
