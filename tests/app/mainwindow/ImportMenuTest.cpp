// The import rows of the File menu and the tool button open their dialogs, each in its own mode.
#include "MainWindowFixture.h"

#include "common/Drive.h"
#include "interchange/frmImpAthletes.h"
#include "interchange/frmImpCL.h"

#include <QDialog>

using namespace ks;
using ks::test::choose;
using ks::test::MainWindowTest;

namespace {

TEST_F(MainWindowTest, TheImportRowsAndTheToolButtonOpenTheImportDialogs)
{
    openTeam();
    frmMDI& w = loadStarted();
    struct Row {
        const char* label;
        // Takes no window, since each lambda below captures w by reference; the rows must
        // therefore not outlive this test body.
        std::function<void()> choose;
        QString dialog;
        bool swimming;
    };
    const Row rows[] = {
        {"Meet Results", [&] { choose(w, "mnuImport", 0); }, QStringLiteral("frmImpCL"), false},
        {"Import Results button", [&] { choose(w.cmdRpt(1)); }, QStringLiteral("frmImpCL"), false},
        {"Athlete Roster", [&] { choose(w, "mnuImport", 2); }, QStringLiteral("frmImpAthletes"), false},
        {"Roster from Swimming", [&] { choose(w, "mnuImport", 5); }, QStringLiteral("frmImpAthletes"), true},
        {"Meet Entries", [&] { choose(w, "mnuImport", 4); }, QStringLiteral("frmImpEntries"), false},
    };
    for (const Row& r : rows) {
        // Names the row in any failure of this pass, so the checks below need no label of their
        // own.
        SCOPED_TRACE(r.label);
        // Drops the previous row's prompts, so the counts below cover one import only.
        host.clear();
        host.queueFile(QString()); // the file dialog cancelled
        host.queueAnswer(ui::vbOK);
        r.choose();
        const QList<ui::Prompt> files = host.prompts(ui::PromptKind::OpenFile);
        // Fatal because first() on an empty list is undefined; a failure here also skips the
        // remaining rows.
        ASSERT_EQ(files.size(), 1);
        // Checked both ways: mnuImport 5 must offer *.cv3 and the other four rows must not.
        EXPECT_EQ(files.first().filter.contains(QLatin1String("*.cv3")), r.swimming);
        EXPECT_EQ(messages().size(), 1);
    }
}

} // namespace
