// The manual backup's archive step and the restore over a large team database:
//   a  marker, zip with progress that lets window events run, read-back (WriteCheckedBackup)
//   b  the database member extracted, checked and swapped over a target (the restore's steps)
// The team database comes from the ranking benches' generator (1,000,000 results by default,
// KESTRUN_BENCH_RESULTS changes it). Counters: the file's size, progress calls per percent, and
// the process's peak resident memory, which should stay flat in the file's size.
#include "ResultsGenerator.h"
#include "data/DatabaseGlobals.h"
#include "data/TeamDatabaseState.h"
#include "maintenance/BackupSource.h"
#include "maintenance/RepairDatabase.h"
#include "maintenance/RestoreSteps.h"
#include "platform/ui/Host.h"
#include "../BenchMemory.h"
#include "../BenchProgram.h"
#include "../BenchSize.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace ks;

namespace {

using namespace ks::bench;

struct Fixture {
    QTemporaryDir dir;
    QString db;
    QString zip;
};

Fixture& Data()
{
    static Fixture f = [] {
        Fixture x;
        x.db = x.dir.path() + QStringLiteral("/Team.mdb");
        x.zip = x.dir.path() + QStringLiteral("/KSRN4-2BkupTeam-01.zip");
        Generate(x.db, ResultCount(1000000, 20000));
        CloseGlobalRecordsets();
        gDbOpen = false;
        return x;
    }();
    return f;
}

void BM_BackupArchive(benchmark::State& state)
{
    Fixture& f = Data();
    qint64 calls = 0;
    for (auto _ : state) {
        calls = 0;
        const zipfile::ZipResult r = WriteCheckedBackup(f.zip, f.db, MemberOrder::MarkerBeforeLog, QStringLiteral("bench"),
                                                        [&](const zipfile::ZipProgress&) {
                                                            ++calls;
                                                            ui::DoEvents();
                                                            return true;
                                                        });
        if (!r.ok())
            state.SkipWithError(qPrintable(r.message));
    }
    state.counters["file_MB"] = double(QFileInfo(f.db).size()) / 1e6;
    state.counters["progress_calls"] = double(calls);
    state.counters["peak_rss_MB"] = double(ProcessStatusKb("VmHWM")) / 1024.0;
}
BENCHMARK(BM_BackupArchive)->Unit(benchmark::kSecond)->Iterations(1);

void BM_Restore(benchmark::State& state)
{
    Fixture& f = Data();
    if (!QFileInfo::exists(f.zip))
        WriteCheckedBackup(f.zip, f.db, MemberOrder::MarkerBeforeLog, QStringLiteral("bench"));
    const QString target = f.dir.path() + QStringLiteral("/Restored.mdb");
    for (auto _ : state) {
        const QString extracted = ExtractBackupMember(f.zip, QStringLiteral("Team.mdb"));
        CheckWorkFile(extracted);
        PutRestoredFile(extracted, target);
        QFile::remove(extracted);
    }
    state.counters["peak_rss_MB"] = double(ProcessStatusKb("VmHWM")) / 1024.0;
}
BENCHMARK(BM_Restore)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    ks::bench::ProgramBench program(argc, argv);
    program.run(argc, argv);
    return program.finish();
}
