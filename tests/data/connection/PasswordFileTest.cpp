// The password file: its path, the default file, short files, stored password forms, levels,
// logging off, the mode switch and the account dialogs' writes.
#include "fixtures/ConnectionFixture.h"

#include <QFileInfo>
#include <unistd.h>
#include <vector>

using namespace ks;
using ks::test::ConnectionTest;

namespace {

// These tests call the password functions directly and compare the entries in memory with the
// bytes on disk. The file holds 27 lines, three for each of nine accounts: name, password and
// log-on mark. Loading creates a missing file, plain reading fills up a short one with empty
// entries, and writing reports failure by a message and a false result.
class PasswordFileTest : public ConnectionTest {};

// The last three characters are replaced whatever the extension is: "mdb" becomes "pxx", while
// "accdb" keeps its first two letters and ends up as "acpxx".
TEST_F(PasswordFileTest, PathLosesExactlyThreeCharacters)
{
    EXPECT_EQ(PasswordFilePath(QStringLiteral("D:\\Club\\Team.mdb")), QStringLiteral("D:\\Club\\Team.pxx"));
    EXPECT_EQ(PasswordFilePath(QStringLiteral("/club/Team.accdb")), QStringLiteral("/club/Team.acpxx"));
}

TEST_F(PasswordFileTest, NewFileHasNineAccountsWithoutPasswords)
{
    const QString db = homeFile(QStringLiteral("Team.mdb"));
    const PasswordFile f = LoadPasswordFile(db);
    EXPECT_EQ(f.path, homeFile(QStringLiteral("Team.pxx")));
    ASSERT_TRUE(QFileInfo::exists(f.path));
    const QByteArray text = readFile(f.path);
    EXPECT_EQ(text.count("\r\n"), 27);
    // An empty field is written as a single space and is trimmed away on reading, which is why the
    // entries below come back empty.
    EXPECT_TRUE(text.startsWith("Admin\r\n \r\n \r\nCoach1\r\n"));
    ASSERT_EQ(f.entries.size(), 27);
    EXPECT_EQ(f.entries[24], QStringLiteral("Report3"));
    EXPECT_TRUE(f.entries[1].isEmpty());
    EXPECT_TRUE(f.entries[2].isEmpty());
    // An account without a password accepts only an empty one; anything typed is refused.
    EXPECT_TRUE(CheckPassword(0, QString(), f.entries[1]));
    EXPECT_FALSE(CheckPassword(0, QStringLiteral("A"), f.entries[1]));
}

TEST_F(PasswordFileTest, ShortFileReadsAsEmptyEntries)
{
    const QString path = homeFile(QStringLiteral("Team.pxx"));
    QByteArray text;
    for (int i = 0; i < 20; ++i)
        text += "  line" + QByteArray::number(i) + "  \r\n";
    writeFile(path, text);
    const QStringList e = ReadPasswordFile(path);
    ASSERT_EQ(e.size(), 27);
    EXPECT_EQ(e[0], QStringLiteral("line0"));
    EXPECT_EQ(e[18], QStringLiteral("line18")); // row 6 keeps its name and password
    EXPECT_EQ(e[19], QStringLiteral("line19"));
    for (int i = 20; i < 27; ++i)
        EXPECT_TRUE(e[i].isEmpty()) << i;
}

TEST_F(PasswordFileTest, StoredFormsAndTheirChecks)
{
    const QString hashed = EncodePassword(QStringLiteral("SECRET1"));
    // Length tells the two stored forms apart: up to 16 characters is a legacy entry, so a hashed
    // one must be longer.
    EXPECT_GT(hashed.size(), 16);
    // Lines are trimmed on reading, so a space at either end of the stored form would be lost.
    EXPECT_FALSE(hashed.contains(QLatin1Char(' ')));
    EXPECT_FALSE(hashed.contains(QStringLiteral("SECRET1")));
    EXPECT_NE(hashed, EncodePassword(QStringLiteral("SECRET1"))); // a fresh salt each time
    EXPECT_TRUE(CheckPassword(3, QStringLiteral("SECRET1"), hashed));
    EXPECT_TRUE(CheckPassword(3, QStringLiteral("secret1"), hashed)); // not case sensitive
    EXPECT_FALSE(CheckPassword(3, QStringLiteral("SECRET2"), hashed));
    EXPECT_FALSE(CheckPassword(3, QString(), hashed));
    // No password is stored as nothing, not as the hash of an empty text.
    EXPECT_TRUE(EncodePassword(QString()).isEmpty());
    // A damaged hashed line matches nothing.
    EXPECT_FALSE(CheckPassword(3, QStringLiteral("SECRET1"), hashed.left(hashed.size() - 4)));

    // Legacy entries (16 characters at most) are the per-row scramble.
    const QString legacy = LegacyScramble(2, QStringLiteral("COACH22"));
    EXPECT_EQ(legacy.size(), 7);
    // The row takes part in the scramble, so an entry moved to another row no longer matches its
    // password.
    EXPECT_NE(legacy, LegacyScramble(3, QStringLiteral("COACH22")));
    EXPECT_TRUE(CheckPassword(2, QStringLiteral("COACH22"), legacy));
    EXPECT_FALSE(CheckPassword(3, QStringLiteral("COACH22"), legacy));
    EXPECT_FALSE(CheckPassword(2, QString(), legacy));
    // None of these codes may appear in a stored line: 10 and 13 would break it, and a space at
    // its end would be trimmed. Sixteen letters is the longest legacy form.
    for (const QChar c : LegacyScramble(5, QStringLiteral("ABCDEFGHIJKLMNOP")))
        EXPECT_TRUE(c.unicode() != 0 && c.unicode() != 10 && c.unicode() != 13 && c.unicode() != 26 && c.unicode() != 32);

    // A hashed entry survives the file.
    const QString path = homeFile(QStringLiteral("T.pxx"));
    QStringList entries = CreateDefaultPassWordFile(path);
    entries[3 * 4 + 1] = hashed;
    entries[3 * 5 + 1] = legacy;
    ASSERT_TRUE(WritePasswordFile(path, entries));
    const QStringList back = ReadPasswordFile(path);
    EXPECT_TRUE(CheckPassword(4, QStringLiteral("SECRET1"), back[13]));
    EXPECT_FALSE(readFile(path).contains("SECRET1"));
}

TEST_F(PasswordFileTest, LevelsByRow)
{
    // Row 0 has level 1, rows 1 to 5 level 2 and rows 6 to 8 level 3. Rows outside the table, such
    // as 9 and -1, fall to level 3 too.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 2}, {5, 2}, {6, 3}, {8, 3}, {9, 3}, {-1, 3}};
    for (auto [row, level] : cases) {
        SetUserLevel(row);
        EXPECT_EQ(gUserLevel, level) << row;
    }
}

TEST_F(PasswordFileTest, MarksAndLogOff)
{
    EXPECT_TRUE(MarkIsSet(QStringLiteral("X")));
    // Only a capital X counts as a mark, and a lone X is a mark without a computer name.
    EXPECT_FALSE(MarkIsSet(QStringLiteral("xHOSTA")));
    EXPECT_EQ(MarkComputer(QStringLiteral("XHOSTA")), QStringLiteral("HOSTA"));
    EXPECT_EQ(MarkComputer(QStringLiteral("X")), QString());

    // Nothing open, or the file gone: nothing happens and nothing is created.
    LogOffUser();
    // A path is set, but its password file does not exist. Logging off must not create one, unlike
    // LoadPasswordFile further down.
    gDbPath = homeFile(QStringLiteral("Team.mdb"));
    LogOffUser();
    EXPECT_FALSE(QFileInfo::exists(homeFile(QStringLiteral("Team.pxx"))));

    PasswordFile f = LoadPasswordFile(gDbPath);
    f.entries[3 * 2 + 2] = QStringLiteral("XHOSTB");
    f.entries[3 * 4 + 2] = QStringLiteral("XHOSTA");
    ASSERT_TRUE(WritePasswordFile(f.path, f.entries));
    // Logging off clears the mark of this row alone: index 14 is 3 * 4 + 2, and index 8 belongs to
    // row 2.
    gUserRow = 4;
    LogOffUser();
    const QStringList back = ReadPasswordFile(f.path);
    EXPECT_TRUE(back[14].isEmpty());
    EXPECT_EQ(back[8], QStringLiteral("XHOSTB")); // other computers' marks are kept
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(PasswordFileTest, UnwritableFileIsReported)
{
    // Places no one can write to, whoever runs the test (root writes into a read-only folder).
    writeFile(homeFile(QStringLiteral("plain")), "not a folder");
    // Makes a folder with the very name of the password file, so that writing there must fail
    // without replacing it.
    QDir().mkpath(homeFile(QStringLiteral("taken/T.pxx")));
    struct Case {
        const char* what;
        QString path;
    };
    std::vector<Case> cases = {
        {"a file where its folder should be", homeFile(QStringLiteral("plain/T.pxx"))},
        {"a missing folder", homeFile(QStringLiteral("gone/T.pxx"))},
        {"a folder by the file's name", homeFile(QStringLiteral("taken/T.pxx"))},
    };
    // A read-only folder refuses everyone but root.
    const QString readOnly = homeFile(QStringLiteral("ro"));
    QDir().mkpath(readOnly);
    QFile(readOnly).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    // Root can write into a folder without write permission, so under root this case would fail
    // for the wrong reason and is left out.
    if (::geteuid() != 0)
        cases.push_back({"a read-only folder", readOnly + QStringLiteral("/T.pxx")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case must produce exactly one box, so the messages of the previous one are dropped
        // first.
        host.clear();
        host.queueAnswer(ui::vbOK);
        EXPECT_FALSE(WritePasswordFile(c.path, QStringList(27, QString())));
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(
            messages().first().startsWith(QStringLiteral("Error writing to password file at ") + c.path + QLatin1Char('\r')));
    }
    QFile(readOnly).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(QFileInfo(homeFile(QStringLiteral("taken/T.pxx"))).isDir()); // nothing replaced it
}

TEST_F(PasswordFileTest, ModeSwitchCountsOtherUsers)
{
    const QString path = makeTeam();
    ASSERT_TRUE(open(path, false));
    PasswordFile f = LoadPasswordFile(path);
    // This computer's own mark is not counted as another user, so three marks in the file give "2
    // other user(s)".
    f.entries[2] = QStringLiteral("XHOSTA");
    f.entries[5] = QStringLiteral("XHOSTB");
    f.entries[8] = QStringLiteral("XHOSTC");
    ASSERT_TRUE(WritePasswordFile(f.path, f.entries));
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(ToggleSingleUserMode());
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Cannot open in Single User mode because : 2 other user(s) logged on !")});
    EXPECT_FALSE(gSingleUser);

    // The marks are cleared on disk only, so the next attempt has to read the file again. With
    // nobody else on, it asks for confirmation, and No must leave the mode unchanged.
    f.entries[5] = f.entries[8] = QStringLiteral(" ");
    ASSERT_TRUE(WritePasswordFile(f.path, f.entries));
    host.clear();
    host.queueAnswer(ui::vbNo);
    EXPECT_FALSE(ToggleSingleUserMode());
    EXPECT_FALSE(gSingleUser);

    // Switching the mode opens the same file again and must keep the chosen team, whereas opening
    // a different file resets it to 0.
    gCurrentTeam = 3;
    host.queueAnswer(ui::vbYes);
    EXPECT_TRUE(ToggleSingleUserMode());
    EXPECT_TRUE(gSingleUser);
    EXPECT_TRUE(gDb.IsExclusive());
    EXPECT_TRUE(gDbOpen);
    EXPECT_EQ(gCurrentTeam, 3);

    // Going back to shared use asks for confirmation as well. The drained check at the end shows
    // that each queued answer was used.
    host.queueAnswer(ui::vbYes);
    EXPECT_TRUE(ToggleSingleUserMode());
    EXPECT_FALSE(gSingleUser);
    EXPECT_FALSE(gDb.IsExclusive());
    EXPECT_TRUE(host.drained());
}

} // namespace
