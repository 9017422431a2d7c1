// A converted database of the second older layout, with 10,000 athletes and 200,000 results, from
// the reader's copy to the current layout: indexes, completion, ladder and the opening upgrade
// (goal: under 60 s on 2 cores). The reader tool's own copy is timed by hand on a real file.
#include "fixtures/OldFormatFixture.h"

#include "data/ConvertCompletion.h"
#include "data/ConvertIndexes.h"
#include "data/ConvertLadder.h"
#include "data/FieldResize.h"
#include "data/SystemDatabase.h"
#include "data/UpgradeDataFixes.h"
#include "../BenchProgram.h"
#include "../BenchSize.h"
#include "../BenchTeamDb.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

using namespace ks;

namespace {

// Both sizes are read before main starts, so the smoke setting must already be in the environment.
// kResults is a multiple of kAthletes, so every athlete gets equally many results: 20 in a full
// run, 10 in a smoke run.
const int kAthletes = bench::Sized(10000, 500);
const int kResults = bench::Sized(200000, 5000);

// Made at the first call and removed at exit. It holds both the master copy and the work file.
QTemporaryDir& Folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Handed to MakeDecodedFile as the step that fills the old layout.
void AddRows(db::Database& d)
{
    // One transaction covers both tables, so the rows are not committed one by one. The inner
    // block destroys both recordsets before the commit.
    d.BeginTrans();
    {
        db::Recordset a = d.OpenRecordset(QStringLiteral("Athlete"), db::dbOpenTable);
        for (int i = 0; i < kAthletes; ++i) {
            a.AddNew();
            a.Fields(QStringLiteral("Athlete")).SetValue(db::Variant(100 + i));
            a.Fields(QStringLiteral("Team")).SetValue(db::Variant(3));
            a.Fields(QStringLiteral("Last")).SetValue(QStringLiteral("Last%1").arg(i));
            a.Fields(QStringLiteral("First")).SetValue(QStringLiteral("First%1").arg(i));
            a.Fields(QStringLiteral("Sex")).SetValue(QString(i % 2 ? QStringLiteral("M") : QStringLiteral("F")));
            a.Update();
        }
        db::Recordset r = d.OpenRecordset(QStringLiteral("RESULT"), db::dbOpenTable);
        for (int i = 0; i < kResults; ++i) {
            r.AddNew();
            r.Fields(QStringLiteral("Result")).SetValue(db::Variant(100 + i));
            r.Fields(QStringLiteral("MEET")).SetValue(db::Variant(4));
            // Athlete keys start at 100, as in the loop above. With 10,000 athletes, result 10,003
            // goes to athlete 103.
            r.Fields(QStringLiteral("ATHLETE")).SetValue(db::Variant(100 + i % kAthletes));
            r.Fields(QStringLiteral("I_R")).SetValue(QStringLiteral("I"));
            r.Fields(QStringLiteral("MTEVENT")).SetValue(db::Variant(8));
            // The letter moves on after each full pass over the athletes, so no athlete has the
            // same F_P twice in the one meet event. A full run goes from A to T (199,999 / 10,000
            // = 19); more than 26 passes would leave the alphabet.
            r.Fields(QStringLiteral("F_P")).SetValue(QString(QChar(u'A' + i / kAthletes)));
            r.Fields(QStringLiteral("SCORE")).SetValue(db::Variant(1000 + i % 700));
            r.Fields(QStringLiteral("DISTANCE")).SetValue(db::Variant(100));
            r.Fields(QStringLiteral("EVENT")).SetValue(db::Variant(1));
            r.Fields(QStringLiteral("MARK_YD")).SetValue(QStringLiteral("M"));
            r.Update();
        }
    }
    d.CommitTrans();
}

// Builds the old-layout file once; an empty path means it is not made yet. Conversion changes its
// file, so callers must work on a copy.
const QString& Fixture()
{
    static QString path;
    if (path.isEmpty()) {
        path = Folder().filePath(QStringLiteral("decoded.mdb"));
        gSingleUser = true;
        test::MakeDecodedFile(path, test::OldLayout::Version2, AddRows);
    }
    return path;
}

void BM_ConvertVersion2(benchmark::State& state)
{
    const QString source = Fixture();
    const QString work = Folder().filePath(QStringLiteral("work.mdb"));
    for (auto _ : state) {
        // Preparing the copy is not timed. QFile::copy does not overwrite, so the last work file
        // has to go first, and the conversion needs the copy writable.
        state.PauseTiming();
        QFile::remove(work);
        QFile::copy(source, work);
        QFile(work).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        state.ResumeTiming();

        gDb = db::DBEngine().OpenDatabase(work, true);
        RelaxedIndexes relaxed;
        AddIndexes(gDb, relaxed);
        CheckForAllFields();
        gDb.NewPassword(QString(), DatabasePassword());
        // The failed step and its description go into the report, which then marks the run as an
        // error.
        if (const auto failure = BringDatabaseUpToDate())
            state.SkipWithError(
                QStringLiteral("ladder step %1: %2").arg(failure->step).arg(failure->error.description).toUtf8().constData());
        EnlargeEmailFields();
        UpdateDatabase();
        SplitCoachNames();
        // Closing is timed too. Emptying gDb lets go of the work file before another pass would
        // replace it.
        gDb.Close();
        gDb = db::Database();
    }
}
BENCHMARK(BM_ConvertVersion2)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    ks::bench::ProgramBench program(argc, argv);
    // Comes after ProgramBench, which sets up the program folder this database lives in, and
    // before any benchmark runs.
    if (!OpenSystemDatabase())
        bench::Fail("the system database did not open");
    program.run(argc, argv);
    return program.finish();
}
