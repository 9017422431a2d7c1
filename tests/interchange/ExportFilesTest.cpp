// Numbered export archives: the first free number, the question once every number is taken, one
// flat member, and no archive at all when the zip fails or the target has too little room.
#include "InterchangeTestSupport.h"

#include "common/TestHome.h"
#include "core/ExportFiles.h"
#include "core/FormHelpers.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/TestHost.h"
#include "platform/zip/ReadZip.h"

#include <QDir>
#include <QFileInfo>

using namespace ks;

namespace {

class ExportFilesTest : public test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        sys::ResetProgramFolderCache();
        target = homeFile(QStringLiteral("out"));
        QDir().mkpath(target);
        source = homeFile(QStringLiteral("work/ABC-Entries.txt"));
        writeFile(source, "B1line\r\n");
    }
    void TearDown() override
    {
        SetDriveFreeSpaceProbe({});
        ProgramFolderTest::TearDown();
        sys::ResetProgramFolderCache();
    }
    QString numbered(int n, int digits = 3) const
    {
        return target + QStringLiteral("/ABC-Entries") + QString::number(n).rightJustified(digits, QLatin1Char('0'))
               + QStringLiteral(".ZIP");
    }
    ui::ScopedTestHost host;
    QString target;
    QString source;
};

TEST_F(ExportFilesTest, TakesTheFirstFreeNumber)
{
    const QString prefix = QStringLiteral("ABC-Entries");
    const QString zip = QStringLiteral(".ZIP");
    EXPECT_EQ(GetFileName(target, prefix, zip, false), numbered(1));
    EXPECT_EQ(GetFileName(target + QLatin1Char('/'), prefix, zip, false), numbered(1)); // no second separator
    writeFile(numbered(2), "old");
    EXPECT_EQ(GetFileName(target, prefix, zip, false), numbered(1)); // a gap is taken again
    writeFile(numbered(1), "old");
    EXPECT_EQ(GetFileName(target, prefix, zip, false), numbered(3));
    EXPECT_EQ(GetFileName(target, prefix, zip, true), numbered(1, 2)); // two-digit names are numbered apart
    EXPECT_TRUE(host.prompts().isEmpty());
}

TEST_F(ExportFilesTest, AsksBeforeOverwritingTheFirstOnceAllAreTaken)
{
    for (int n = 1; n <= 99; ++n)
        writeFile(numbered(n, 2), "");
    host.queueAnswer(ui::vbNo);
    EXPECT_EQ(GetFileName(target, QStringLiteral("ABC-Entries"), QStringLiteral(".ZIP"), true), QString());
    ASSERT_EQ(host.prompts().size(), 1);
    EXPECT_EQ(host.last().title, QStringLiteral("Overwrite?"));
    EXPECT_TRUE(host.last().text.startsWith(QStringLiteral("All 99 file names have been used.\r\n")));
    EXPECT_TRUE(host.last().text.endsWith(numbered(1, 2) + QLatin1Char('?')));
    host.queueAnswer(ui::vbYes);
    EXPECT_EQ(GetFileName(target, QStringLiteral("ABC-Entries"), QStringLiteral(".ZIP"), true), numbered(1, 2));

    for (int n = 1; n <= 999; ++n)
        writeFile(numbered(n), "");
    host.queueAnswer(ui::vbYes);
    EXPECT_EQ(GetFileName(target, QStringLiteral("ABC-Entries"), QStringLiteral(".ZIP"), false), numbered(1));
    EXPECT_TRUE(host.last().text.startsWith(QStringLiteral("All 999 ")));
}

TEST_F(ExportFilesTest, PacksOneFlatMemberAndReplacesTheStaleWorkFile)
{
    writeFile(ZipWorkFilePath(), "not an archive");
    writeFile(numbered(1), "the archive the user agreed to overwrite");
    ASSERT_TRUE(ZipExportFiles(nullptr, numbered(1), source));
    const zipfile::ZipContents contents = zipfile::ReadZip(numbered(1));
    ASSERT_TRUE(contents.ok());
    ASSERT_EQ(contents.entries.size(), 1);
    EXPECT_EQ(contents.entries[0].name, QStringLiteral("ABC-Entries.txt"));
    EXPECT_TRUE(contents.comment.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(numbered(1) + QStringLiteral(".part")));
    EXPECT_TRUE(host.prompts().isEmpty());
}

TEST_F(ExportFilesTest, NeedsMoreThanAHundredKilobytesToSpare)
{
    // A tiny archive rounds to 0 KB: 100 KB free is refused, 101 KB is enough.
    SetDriveFreeSpaceProbe([](const QString&) { return qint64(100 * 1024); });
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(ZipExportFiles(nullptr, numbered(1), source));
    EXPECT_FALSE(QFileInfo::exists(numbered(1)));
    EXPECT_EQ(host.last().text, QStringLiteral("Can not create ZIP file.  Not Enough disk space on: ") + target);
    EXPECT_EQ(host.prompts(ui::PromptKind::Beep).size(), 1);

    SetDriveFreeSpaceProbe([](const QString&) { return qint64(101 * 1024); });
    EXPECT_TRUE(ZipExportFiles(nullptr, numbered(1), source));
    EXPECT_TRUE(QFileInfo::exists(numbered(1)));

    // Space that cannot be read counts as none.
    SetDriveFreeSpaceProbe([](const QString&) { return qint64(-1); });
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(ZipExportFiles(nullptr, numbered(2), source));
    EXPECT_FALSE(QFileInfo::exists(numbered(2)));
}

TEST_F(ExportFilesTest, AFailedZipOrADeclinedNameLeavesNoArchive)
{
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(ZipExportFiles(nullptr, numbered(1), homeFile(QStringLiteral("work/missing.txt"))));
    EXPECT_FALSE(QFileInfo::exists(numbered(1)));
    EXPECT_FALSE(QFileInfo::exists(ZipWorkFilePath()));
    EXPECT_TRUE(host.last().text.startsWith(QStringLiteral("There was an error creating the Zip file: ") + numbered(1)
                                            + QStringLiteral(".  Error: ")));

    host.clear();
    EXPECT_FALSE(ZipExportFiles(nullptr, QString(), source)); // the user declined to overwrite
    EXPECT_TRUE(host.prompts().isEmpty());
}

} // namespace
