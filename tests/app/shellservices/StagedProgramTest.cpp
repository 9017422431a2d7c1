// Which program runs at start: the staged update named by Program/current only when it is newer,
// there, executable, not the running one, and still the program its signed list names.
#include "app/StagedProgram.h"

#include "common/SigningKey.h"
#include "common/TestHome.h"
#include "maintenance/UpdateArchive.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <functional>

namespace ks::test {
namespace {

// Builds a staged update in a temporary program folder and asks ChooseStagedProgram about it with
// this fixture's public key. stage() makes an update that is right in every respect; a case then
// spoils one thing, so a refusal points to that thing alone.
class StagedProgramTest : public ProgramFolderTest {
protected:
    void stage(const QByteArray& version, const QByteArray& program)
    {
        const QString folder = homeFile(QStringLiteral("Program/") + QString::fromLatin1(version));
        writeFile(folder + QStringLiteral("/KSRN4-2"), program);
        QFile::setPermissions(folder + QStringLiteral("/KSRN4-2"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The list ties the version to the program's SHA-256 and size. It is made from the bytes
        // passed in, so a program file rewritten later no longer matches it.
        const QByteArray list = UpdateListText(
            QString::fromLatin1(version),
            {{QString::fromLatin1(kUpdateProgramName),
              QString::fromLatin1(QCryptographicHash::hash(program, QCryptographicHash::Sha256).toHex()), program.size()}});
        writeFile(folder + QLatin1Char('/') + QString::fromLatin1(kUpdateListName), list);
        // The signature covers exactly the bytes written to the list file; any difference between
        // the two would make every case fail.
        writeFile(folder + QLatin1Char('/') + QString::fromLatin1(kUpdateSignatureName), key.sign(list));
        // The line break is part of the file, so the reader has to strip it from the version.
        writeFile(homeFile(QStringLiteral("Program/current")), version + '\n');
    }

    StagedDecision decide(const QString& running = QStringLiteral("/usr/bin/KSRN4-2"))
    {
        // Versions are weighed against 4.2Cc: 4.2Cd is newer, 4.1Aa older.
        return ChooseStagedProgram(home(), QStringLiteral("4.2Cc"), running, key.publicBase64());
    }

    TestKey key;
};

TEST_F(StagedProgramTest, DecisionTable)
{
    const QByteArray program = "#!/bin/sh\necho staged\n";
    struct Case {
        const char* what;
        std::function<void()> make;
        bool run;
    };
    const QString staged = QStringLiteral("Program/4.2Cd/KSRN4-2");
    const Case cases[] = {
        {"newer and intact", [&] { stage("4.2Cd", program); }, true},
        {"older", [&] { stage("4.1Aa", program); }, false},
        {"equal", [&] { stage("4.2Cc", program); }, false},
        {"nothing named", [] {}, false},
        {"missing program",
         [&] {
             stage("4.2Cd", program);
             QFile::remove(homeFile(staged));
         },
         false},
        {"not executable",
         [&] {
             stage("4.2Cd", program);
             QFile::setPermissions(homeFile(staged), QFile::ReadOwner | QFile::WriteOwner);
         },
         false},
        {"changed",
         [&] {
             stage("4.2Cd", program);
             writeFile(homeFile(staged), "#!/bin/sh\necho other\n");
         },
         false},
        {"list signed by another key",
         [&] {
             // The new signature is sound in itself and the list is unchanged; only the key
             // differs from the one decide() hands over.
             stage("4.2Cd", program);
             TestKey other;
             writeFile(homeFile(QStringLiteral("Program/4.2Cd/KSRN4-2Update.sig")),
                       other.sign(readFile(homeFile(QStringLiteral("Program/4.2Cd/KSRN4-2Update.lst")))));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from nothing, which is also what makes "nothing named" true: no current
        // file is left.
        QDir(homeFile(QStringLiteral("Program"))).removeRecursively();
        c.make();
        const StagedDecision d = decide();
        EXPECT_EQ(d.run, c.run) << d.reason.toStdString();
        if (c.run) {
            EXPECT_EQ(d.program, homeFile(staged));
            EXPECT_EQ(d.resources, homeFile(QStringLiteral("Program/4.2Cd/resources")));
        }
    }
    QDir(homeFile(QStringLiteral("Program"))).removeRecursively();
    stage("4.2Cd", program);
    // The same update that ran in the first case is refused when it is the running program;
    // otherwise it would choose itself again at each start.
    EXPECT_FALSE(decide(homeFile(staged)).run) << "already it";
}

} // namespace
} // namespace ks::test
