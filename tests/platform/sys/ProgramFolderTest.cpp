/*
 * Checks how the program folder is found, how names are matched to the files on disk without
 * regard to case, and how shipped files are copied in at first start. The tests work in the
 * temporary home of ProgramFolderTest and steer the code through environment variables. The folder
 * found is cached, so the cache must be reset after KESTRUN_HOME changes.
 */
#include "common/TestHome.h"
#include "platform/sys/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace ks;
using ks::test::ProgramFolderTest;

class ProgramFolderFiles : public ProgramFolderTest {};

TEST_F(ProgramFolderFiles, FolderComesFromEnvironment)
{
    EXPECT_EQ(sys::ProgramFolder(), QDir(home()).absolutePath());
}

TEST_F(ProgramFolderFiles, ProgramFileMatchesWithoutRegardToCase)
{
    writeFile(homeFile("Reports/DIRaruriz.MDB"), "x");
    writeFile(homeFile("Reports/TFMeet.RPT"), "x");
    struct Case {
        const char* asked;
        const char* found;
    } cases[] = {
        {"Reports/DIRaruriz.mdb", "Reports/DIRaruriz.MDB"},
        {"reports/diraruriz.MDB", "Reports/DIRaruriz.MDB"},
        {"REPORTS/tfmeet.rpt", "Reports/TFMeet.RPT"},
        {"Reports\\TFMeet.rpt", "Reports/TFMeet.RPT"},
        {"Reports/New.rpt", "Reports/New.rpt"}, // missing: spelling kept, known folder matched
        {"nofolder/x.txt", "nofolder/x.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sys::ProgramFile(c.asked), homeFile(c.found)) << c.asked;
    // An absolute path is matched in the same way as a relative one.
    EXPECT_EQ(sys::ProgramFile(homeFile("reports/tfmeet.rpt")), homeFile("Reports/TFMeet.RPT"));
}

// An exact spelling wins over a case match. Without one, two candidates leave the last part as
// given, while the folder before it is still matched: meets becomes Meets. The flag is written on
// both outcomes, so it can be reused between calls. The test needs a file system that tells the
// two names apart.
TEST_F(ProgramFolderFiles, NameOfTwoFilesInCaseIsLeftAsGiven)
{
    writeFile(homeFile("Meets/Relay.txt"), "a");
    writeFile(homeFile("Meets/RELAY.TXT"), "b");
    bool ambiguous = false;
    EXPECT_EQ(sys::ResolvePathCase(homeFile("meets/relay.Txt"), &ambiguous), homeFile("Meets/relay.Txt"));
    EXPECT_TRUE(ambiguous);
    EXPECT_EQ(sys::ResolvePathCase(homeFile("meets/Relay.txt"), &ambiguous), homeFile("Meets/Relay.txt"));
    EXPECT_FALSE(ambiguous);
    EXPECT_EQ(sys::ProgramFile("MEETS/relay.txt"), homeFile("Meets/relay.txt"));
}

TEST_F(ProgramFolderFiles, FirstStartCopiesShippedFilesOnceAndNeverOverwrites)
{
    QTemporaryDir shipped;
    writeFile(shipped.path() + "/Codes.txt", "shipped codes");
    writeFile(shipped.path() + "/Reports/TFMeet.rpt", "{}");
    writeFile(shipped.path() + "/strings/1033.tsv", "1\tx\n");
    qputenv("KESTRUN_RESOURCES", shipped.path().toUtf8());
    writeFile(homeFile("codes.TXT"), "the coach's own codes");

    // One file is copied: Codes.txt is already there as codes.TXT, and the strings folder is not
    // taken over.
    EXPECT_EQ(sys::EnsureProgramFolder(), 1);
    EXPECT_EQ(readFile(homeFile("Reports/TFMeet.rpt")), "{}");
    EXPECT_EQ(readFile(homeFile("codes.TXT")), "the coach's own codes");
    EXPECT_FALSE(QFile::exists(homeFile("Codes.txt")) && !QFile::exists(homeFile("codes.TXT")));
    EXPECT_FALSE(QFile::exists(homeFile("strings/1033.tsv")));

    writeFile(homeFile("Reports/TFMeet.rpt"), "edited");
    EXPECT_EQ(sys::EnsureProgramFolder(), 0);
    EXPECT_EQ(readFile(homeFile("Reports/TFMeet.rpt")), "edited");
    // The shipped folder is deleted with this test, so the variable must not outlive it.
    qunsetenv("KESTRUN_RESOURCES");
}

TEST_F(ProgramFolderFiles, FirstStartCreatesMissingFolder)
{
    const QString nested = home() + "/not/yet/there";
    qputenv("KESTRUN_HOME", nested.toUtf8());
    // Without the reset, a folder cached earlier could be used in place of the new one.
    sys::ResetProgramFolderCache();
    sys::EnsureProgramFolder();
    EXPECT_TRUE(QDir(nested).exists());
}
