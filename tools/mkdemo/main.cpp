// mkdemo [FILE]: makes the demo team database that ships beside the program (by default
// resources/KSRN4-2-Util.qvx of the source tree) and prints what it holds. Without FILE it also
// makes the layout designer's sample, resources/KSRN4-2LayoutSample.mdb.
#include "DemoDatabase.h"
#include "LayoutSample.h"
#include "../common/ToolArgs.h"

#include "data/DatabasePassword.h"
#include "platform/db/EngineError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/TestHost.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A program folder of its own, so that no setting of this computer (the database password
    // among them) finds its way into the file that ships.
    QTemporaryDir home;
    qputenv("KESTRUN_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    const char* const usage = "usage: mkdemo [FILE]\n"
                              "Makes the demo team database (by default resources/KSRN4-2-Util.qvx of the source tree) and\n"
                              "prints what it holds; without FILE also the layout designer's sample beside it.\n";
    QStringList args = app.arguments();
    if (const auto rc = ks::tools::CheckToolArgs(args.mid(1), "mkdemo", usage))
        return *rc;
    args.removeAll(QStringLiteral("--"));
    if (args.size() > 2) {
        std::fputs(usage, stderr);
        return 2;
    }
    const QString path =
        args.size() == 2 ? args.at(1) : ks::sys::ResourceFolder() + QLatin1Char('/') + QLatin1String(ks::demo::kDemoFileName);

    // Nothing may wait for a person here: every message the program's code shows is recorded.
    ks::ui::ScopedTestHost host;
    QString why = ks::demo::MakeDemoDatabase(path);
    if (why.isEmpty() && args.size() == 1) {
        const QString sample = ks::sys::ResourceFolder() + QLatin1Char('/') + QLatin1String(ks::demo::kLayoutSampleFileName);
        why = ks::demo::MakeLayoutSampleDatabase(sample);
        if (why.isEmpty())
            std::printf("%s\n", qPrintable(sample));
    }
    for (const ks::ui::Prompt& p : host.prompts())
        std::fprintf(stderr, "mkdemo: the program said: %s\n", qPrintable(p.text));
    if (!why.isEmpty() || !host.prompts().isEmpty()) {
        std::fprintf(stderr, "mkdemo: %s\n", qPrintable(why.isEmpty() ? QStringLiteral("messages were shown") : why));
        return 1;
    }
    try {
        ks::db::Database d = ks::db::DBEngine().OpenDatabase(path, false, true, ks::DatabaseConnect());
        for (const char* table :
             {"TEAM", "COACHES", "ATHLETE", "MEET", "MTEVENT", "MTEVENTE", "ENTRY", "RELAY", "RESULT", "SPLITS"}) {
            ks::db::Recordset rs =
                d.OpenRecordset(QStringLiteral("select count(*) from ") + QLatin1String(table), ks::db::dbOpenSnapshot);
            std::printf("%-9s %6d\n", table, int(rs.Value(0).nzLong()));
            rs.Close();
        }
        d.Close();
    } catch (const ks::db::EngineError& e) {
        std::fprintf(stderr, "mkdemo: error %d: %s\n", e.number(), qPrintable(e.description()));
        return 1;
    }
    std::printf("%s\n", qPrintable(path));
    return 0;
}
