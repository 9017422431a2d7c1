/*
 * Checks the two stores for settings: the program's own Settings.ini, addressed by application,
 * section and key, and plain ini files that other lines and comments share. Values are written
 * through one call and read back through another, or from the file itself, so that both the round
 * trip and the layout on disk are held fast. Names are matched without regard to case in both.
 */
#include "common/TestHome.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/sys/Settings.h"

#include <QFile>
#include <QSettings>

using namespace ks;
using ks::test::ProgramFolderTest;

class SettingsTest : public ProgramFolderTest {};

TEST_F(SettingsTest, RoundTripSurvivesReloadAndIgnoresCase)
{
    EXPECT_EQ(sys::GetSetting("KSRN 4.2", "MultiLang", "LangId", "1033"), "1033");
    sys::SaveSetting("KSRN 4.2", "MultiLang", "LangId", "1031");
    sys::SaveSetting("KSRN 4.2", "MultiLang", "LangName", "Deutsch (Deutschland)");
    // A new run reads the file afresh.
    sys::ResetProgramFolderCache();
    // Reading with a separate QSettings shows that the value has reached the disk and pins its
    // path, application/section/key.
    QSettings raw(home() + "/Settings.ini", QSettings::IniFormat);
    EXPECT_EQ(raw.value("KSRN 4.2/MultiLang/LangId").toString(), "1031");
    EXPECT_EQ(sys::GetSetting("ksrn 4.2", "multilang", "LANGID"), "1031");
    sys::SaveSetting("KSRN 4.2", "MULTILANG", "langid", "3084");
    EXPECT_EQ(sys::GetSetting("KSRN 4.2", "MultiLang", "LangId"), "3084");
    // Two keys remain after three saves, because langid replaced LangId and did not become a
    // second entry.
    EXPECT_EQ(sys::GetAllSettingKeys("KSRN 4.2", "MultiLang").size(), 2);
    sys::DeleteSetting("KSRN 4.2", "MultiLang", "LangName");
    EXPECT_EQ(sys::GetSetting("KSRN 4.2", "MultiLang", "LangName", "none"), "none");
}

TEST_F(SettingsTest, DamagedFileIsReportedOnceAndReplacedByDefaults)
{
    static const char damaged[] = "[a]\nb=1\n\0\0\xff\xfe garbage";
    // The explicit length keeps the two zero bytes, at which a plain C string would end; the minus
    // one drops the terminator.
    writeFile(home() + "/Settings.ini", QByteArray(damaged, sizeof damaged - 1));
    // The readable b=1 is given up too: the damaged file counts as a whole and is set aside under
    // another name.
    EXPECT_EQ(sys::GetSetting("app", "a", "b", "default"), "default");
    const QString problem = sys::TakeSettingsProblem();
    EXPECT_TRUE(problem.contains("damaged")) << qPrintable(problem);
    // Taking the problem also clears it, so a caller can show it once.
    EXPECT_TRUE(sys::TakeSettingsProblem().isEmpty());
    EXPECT_TRUE(QFile::exists(home() + "/Settings.ini.damaged"));
    sys::SaveSetting("app", "a", "b", "2");
    EXPECT_EQ(sys::GetSetting("app", "a", "b"), "2");
}

TEST_F(SettingsTest, ProfileStringsKeepOtherLinesAndIgnoreCase)
{
    const QString ini = home() + "/test.ini";
    writeFile(ini, "; a comment\n[Paths]\nBackup = /tmp/x\nData=\"/home/coach\"\n\n[Other]\nk=v\n");
    // Blanks around the equals sign and quotes around a value are not part of what is returned.
    EXPECT_EQ(sys::GetProfileString(ini, "paths", "BACKUP"), "/tmp/x");
    EXPECT_EQ(sys::GetProfileString(ini, "Paths", "Data"), "/home/coach");
    EXPECT_EQ(sys::GetProfileString(ini, "Paths", "Missing", "dflt"), "dflt");
    EXPECT_EQ(sys::GetProfileString(home() + "/nofile.ini", "a", "b", "dflt"), "dflt");

    ASSERT_TRUE(sys::WriteProfileString(ini, "PATHS", "backup", "/srv/b"));
    ASSERT_TRUE(sys::WriteProfileString(ini, "Paths", "New", "1"));
    // A section that does not exist is added. The line splits at its first equals sign, so the
    // value may contain more of them.
    ASSERT_TRUE(sys::WriteProfileString(ini, "Fresh", "key", "value=with=equals"));
    EXPECT_EQ(sys::GetProfileString(ini, "Paths", "Backup"), "/srv/b");
    EXPECT_EQ(sys::GetProfileString(ini, "Paths", "New"), "1");
    EXPECT_EQ(sys::GetProfileString(ini, "Other", "k"), "v");
    EXPECT_EQ(sys::GetProfileString(ini, "Fresh", "key"), "value=with=equals");
    const QByteArray text = readFile(ini);
    // The rewritten line takes the key as the caller spelled it, while the section header keeps
    // the spelling of the file.
    EXPECT_TRUE(text.startsWith("; a comment\n[Paths]\nbackup=/srv/b\n")) << text.constData();
    // The new key goes into its own section, before the blank line that ends it.
    EXPECT_TRUE(text.contains("New=1\n\n[Other]")) << text.constData();
}
