// The HTML export file dialog: the name it makes of what is typed, the selected-rows choice, and
// an existing file left for the grid's export to replace.
#include "roster/athletes/AthletesFixture.h"

#include "common/Drive.h"
#include "common/ExportFileDialog.h"
#include "data/WorkingFolders.h"
#include "reportkit/frmExportFile.h"

#include <QDir>
#include <QFileInfo>

namespace ks::test {
namespace {

// Runs frmExportFile::Choose against a scripted host. Each test queues its message answers and
// dialog steps before the call, because the dialog is modal inside Choose and the queued step is
// what ends it. Tests that need only a folder, a name and a button go through choose(); those that
// look at the open dialog queue their own lambda. The outcome is read from the returned path
// (empty for no file), the in-and-out selected flag and the messages the host recorded.
class ExportFileDialogTest : public AthletesTest {
protected:
    void SetUp() override
    {
        AthletesTest::SetUp();
        // Absolute and without a trailing slash, so expected paths can be built by adding "/" and
        // a name, then compared as text.
        folder = QDir(homeFile(QString())).absolutePath();
    }
    // On entry selected says whether the selected-rows box is offered; on return it holds the
    // choice. A given seen receives what the dialog showed.
    QString choose(const ExportFileAnswer& answer, bool& selected, ExportFileSeen* seen = nullptr)
    {
        queueExportFile(host, answer, seen);
        return frmExportFile::Choose(nullptr, QStringLiteral("Athletes"), selected);
    }
    QString folder;
};

TEST_F(ExportFileDialogTest, TheTypedNameIsCutAtItsFirstPointCleanedAndGivenHtml)
{
    // This folder has a point in its own name: the cut must apply to the typed name alone, or
    // "season.2026/Relays" would end at "season".
    QDir(folder).mkpath(QStringLiteral("season.2026"));
    const struct {
        const char* folder; // under the test's folder; "" for itself
        const char* typed;
        const char* file;
    } cases[] = {
        {"", "list.txt", "list.html"},
        {"", "a.b.c", "a.html"},
        {"", "a/b", "a-b.html"},
        {"", "Results for Spring: Open", "Results for Spring- Open.html"},
        {"season.2026", "Relays", "season.2026/Relays.html"},
    };
    for (const auto& c : cases) {
        bool selected = false;
        const QString where = *c.folder ? folder + QLatin1Char('/') + QString::fromLatin1(c.folder) : folder;
        EXPECT_EQ(choose({.folder = where, .name = QString::fromLatin1(c.typed)}, selected),
                  folder + QLatin1Char('/') + QString::fromLatin1(c.file))
            << c.typed;
    }
    // The host is not cleared inside the loop, so this one check covers all five cases: cleaning a
    // name is silent.
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ExportFileDialogTest, ANameThatCleansToNothingIsRefusedAndTheDialogStaysOpen)
{
    // The first two begin with a point, so the cut at the first point leaves nothing; the third is
    // only quotes, which cleaning removes.
    for (const char* typed : {"../x", ".", "\"\""}) {
        // Drops the message of the round before, since the check below expects exactly one.
        host.clear();
        host.queueAnswer(ui::vbOK);
        bool stillOpen = false;
        host.queueModal(QStringLiteral("frmExportFile"), [&](QDialog& d) {
            auto& form = static_cast<frmExportFile&>(d);
            EXPECT_TRUE(typeInto(form.txtFileName, QString::fromLatin1(typed)));
            EXPECT_TRUE(click(d, QStringLiteral("OKButton")));
            // Must be read between OK and Cancel: afterwards the dialog is closed in either case,
            // and Choose returns an empty path through Cancel.
            stillOpen = d.isVisible();
            EXPECT_TRUE(click(d, QStringLiteral("CancelButton")));
        });
        bool selected = false;
        EXPECT_EQ(frmExportFile::Choose(nullptr, QStringLiteral("Athletes"), selected), QString()) << typed;
        EXPECT_TRUE(stillOpen) << typed;
        EXPECT_EQ(messages(), QStringList{QStringLiteral("You must supply an Export File Name.")}) << typed;
    }
}

TEST_F(ExportFileDialogTest, SelectedRowsBoxShowsOnlyWhenOfferedAndAnswersTheChoice)
{
    ExportFileSeen seen;
    bool selected = false;
    // No name in the answer, so the title given to Choose stays as the proposal.
    choose({.folder = folder}, selected, &seen);
    EXPECT_EQ(seen.proposedName, QStringLiteral("Athletes"));
    EXPECT_FALSE(seen.boxShown);
    EXPECT_FALSE(selected);

    selected = true;
    EXPECT_EQ(choose({.folder = folder}, selected, &seen), folder + QStringLiteral("/Athletes.html"));
    EXPECT_TRUE(seen.boxShown && seen.boxChecked);
    EXPECT_TRUE(selected);

    choose({.folder = folder, .selectedOnly = false}, selected, &seen);
    EXPECT_FALSE(selected);
}

TEST_F(ExportFileDialogTest, StartsInTheReportFolderElseTheDataFolder)
{
    const QString reports = folder + QStringLiteral("/reports");
    QDir(folder).mkpath(QStringLiteral("reports"));
    QStringList shown;
    const auto look = [&] {
        host.queueModal(QStringLiteral("frmExportFile"), [&](QDialog& d) {
            shown << static_cast<frmExportFile&>(d).Dir1->folder();
            d.close();
        });
        bool selected = false;
        frmExportFile::Choose(nullptr, QStringLiteral("Athletes"), selected);
    };
    // The other two stored folders are emptied so that ReportDir alone decides.
    exec(QStringLiteral("UPDATE OPTIONS SET ReportDir=?, DefaultDir=Null, LastDir=Null"), {db::Variant(reports)});
    look();
    exec(QStringLiteral("UPDATE OPTIONS SET ReportDir=Null"));
    look();
    // The data folder is the person's own, outside the test's folder: used when it is there.
    const QString fallback = QFileInfo(DataFolderPath()).isDir() ? DataFolderPath() : QDir::homePath();
    EXPECT_EQ(shown, (QStringList{reports, fallback}));
}

TEST_F(ExportFileDialogTest, AFolderThatCannotBeWrittenClosesTheDialogWithoutAFile)
{
    // Never created, which is what makes OK fail.
    const QString missing = folder + QStringLiteral("/not-there");
    host.queueAnswer(ui::vbOK);
    bool selected = false;
    EXPECT_EQ(choose({.folder = missing, .name = QStringLiteral("x")}, selected), QString());
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Failed to access ") + missing + QStringLiteral(".  Quiting.")});
}

TEST_F(ExportFileDialogTest, CloseAndTheCloseBoxGiveNoFile)
{
    bool selected = false;
    EXPECT_EQ(choose({.folder = folder, .name = QStringLiteral("x"), .ok = false}, selected), QString());
    host.queueModal(QStringLiteral("frmExportFile"), [](QDialog& d) { d.close(); });
    EXPECT_EQ(frmExportFile::Choose(nullptr, QStringLiteral("Athletes"), selected), QString());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ExportFileDialogTest, AnExistingFileIsAskedAboutAndKeptForTheExportToReplace)
{
    const QString path = folder + QStringLiteral("/Athletes.html");
    writeFile(path, "old");
    // Answers are used in the order queued: No for the first OK, Yes for the second.
    host.queueAnswer(ui::vbNo);
    host.queueAnswer(ui::vbYes);
    QStringList afterEach;
    host.queueModal(QStringLiteral("frmExportFile"), [&](QDialog& d) {
        auto& form = static_cast<frmExportFile&>(d);
        EXPECT_TRUE(typeInto(form.Dir1->editor(), folder));
        EXPECT_TRUE(click(d, QStringLiteral("OKButton"))); // No: stays open for another name
        afterEach << (d.isVisible() ? QStringLiteral("open") : QStringLiteral("closed"));
        EXPECT_TRUE(click(d, QStringLiteral("OKButton"))); // Yes
        afterEach << (d.isVisible() ? QStringLiteral("open") : QStringLiteral("closed"));
    });
    bool selected = false;
    EXPECT_EQ(frmExportFile::Choose(nullptr, QStringLiteral("Athletes"), selected), path);
    EXPECT_EQ(afterEach, (QStringList{"open", "closed"}));
    EXPECT_EQ(messages(), QStringList(2, path + QStringLiteral(" already exists.\r\n\r\nDo you wish to overwrite it ?")));
    // Yes only settles the path; the old content is still there when Choose returns.
    EXPECT_EQ(readFile(path), QByteArray("old"));
}

} // namespace
} // namespace ks::test
