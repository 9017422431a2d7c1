// The one-copy-at-a-time lock of the program folder.
#include "common/TestHome.h"

#include "app/SingleInstance.h"
#include "platform/sys/ProgramFolder.h"

#include <QLockFile>

using namespace ks;

namespace {

class SingleInstanceTest : public test::ProgramFolderTest {
protected:
    void TearDown() override
    {
        ReleaseInstanceLock();
        ProgramFolderTest::TearDown();
    }
};

TEST_F(SingleInstanceTest, OnlyAnotherHolderMeansAlreadyRunning)
{
    {
        // Another copy holds the lock.
        QLockFile other(InstanceLockPath());
        ASSERT_TRUE(other.tryLock(0));
        EXPECT_FALSE(TakeInstanceLock());
    }
    EXPECT_TRUE(TakeInstanceLock());
    EXPECT_TRUE(TakeInstanceLock()) << "this copy holds it already";
    ReleaseInstanceLock();

    // A program folder where no lock file can be made does not keep the program from starting.
    writeFile(homeFile(QStringLiteral("plain-file")), "not a folder");
    qputenv("KESTRUN_HOME", homeFile(QStringLiteral("plain-file/inside")).toUtf8());
    sys::ResetProgramFolderCache();
    EXPECT_TRUE(TakeInstanceLock());
}

} // namespace
