// Installing an update archive from the restore dialog's install mode: a signed archive stages
// its program beside the installed one and names it current; an archive that is changed, signed
// by another key, holds what it may not, or is not newer changes nothing in the program folder.
#include "RestoreFixture.h"

#include "common/LabelLog.h"
#include "common/SigningKey.h"

#include "maintenance/UpdateArchive.h"
#include "maintenance/UpdateCheckCode.h"
#include "maintenance/UpdateInstall.h"
#include "platform/sys/Settings.h"
#include "platform/sys/Signature.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QTemporaryDir>
#include <sys/stat.h>

namespace ks::test {
namespace {

QByteArray Record(const QByteArray& version, const QByteArray& date = "20180301")
{
    const QByteArray head = "KSRN " + version.leftJustified(5, ' ') + date;
    return head + QByteArray::fromStdString(UpdateCheckCode(head.toStdString()));
}

QPair<QByteArray, QByteArray> Member(const char* name, const char* bytes)
{
    return {QByteArray(name), QByteArray(bytes)};
}

const QByteArray kProgram = "#!/bin/sh\necho staged\n";

// Marks the member NAME of ZIPPATH a symbolic link, as a Unix zip tool stores one.
void MarkLink(const QString& zipPath, const char* name)
{
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(zipPath).constData(), 0, &err);
    ASSERT_NE(za, nullptr);
    const zip_int64_t index = zip_name_locate(za, name, ZIP_FL_ENC_RAW);
    ASSERT_GE(index, 0) << name;
    ASSERT_EQ(zip_file_set_external_attributes(za, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777) << 16), 0);
    ASSERT_EQ(zip_close(za), 0);
}

class UpdateInstallTest : public RestoreTest {
protected:
    void SetUp() override
    {
        RestoreTest::SetUp();
        sys::SaveSetting(QString::fromLatin1(kSettingsAppName), QStringLiteral("Internet"), QStringLiteral("UpdatePublicKey"),
                         key.publicBase64());
        writeFile(homeFile(QStringLiteral("Reports/Meet.rpt")), "old template");
        writeFile(homeFile(QStringLiteral("Reports/DIRaruriz.MDB")), "report database");
        members = {{"zdane.bmt", Record("4.2Cd")},
                   {"KSRN4-2.ex_", kProgram},
                   {"Meet.rpt", "new template"},
                   {"Notes.txt", "release notes"}};
        zip = archives + QStringLiteral("/KSRN4-2Update.zip");
    }
    void TearDown() override
    {
        SetInstallStepHook({});
        RestoreTest::TearDown();
    }

    // The list of MEMBERS, signed by SIGNER.
    QList<QPair<QByteArray, QByteArray>> signedMembers(const TestKey& signer, const QByteArray& version = "4.2Cd") const
    {
        QList<ListedFile> files;
        for (const auto& m : members)
            files.append({QString::fromLatin1(m.first),
                          QString::fromLatin1(QCryptographicHash::hash(m.second, QCryptographicHash::Sha256).toHex()),
                          m.second.size()});
        const QByteArray list = UpdateListText(QString::fromLatin1(version), files);
        QList<QPair<QByteArray, QByteArray>> all = members;
        all.append({kUpdateListName, list});
        all.append({kUpdateSignatureName, signer.sign(list)});
        return all;
    }

    // Runs the silent install on the archive, answering its ANSWERS boxes with OK; BEFORE runs
    // before the window shows.
    int install(int answers = 1, const std::function<void(frmRestore&)>& before = {})
    {
        for (int i = 0; i < answers; ++i)
            host.queueAnswer(ui::vbOK);
        frmRestore form;
        form.backup = 13;
        form.Silent = true;
        form.DownloadPath = zip;
        if (before)
            before(form);
        ui::ShowModal(form);
        return form.backup;
    }

    // Every file under the program folder but the archives, with its hash.
    QStringList programFolder() const
    {
        QStringList out;
        QDirIterator it(home(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString rel = QDir(home()).relativeFilePath(file);
            if (!rel.startsWith(QLatin1String("archives/")) && !rel.endsWith(QLatin1String("OldRpts.zip"))
                && !rel.startsWith(QLatin1String("Settings")) && !rel.endsWith(QLatin1String(".Log")))
                out << rel + QLatin1Char(' ') + QString::fromLatin1(sha(file).toHex());
        }
        out.sort();
        return out;
    }

    TestKey key;
    QList<QPair<QByteArray, QByteArray>> members;
    QString zip;
};

TEST_F(UpdateInstallTest, SignedArchiveStagesItsProgramAndNamesItCurrent)
{
    const QByteArray installed = "the installed program";
    writeFile(homeFile(QStringLiteral("KSRN4-2")), installed);
    writeFile(homeFile(QStringLiteral("notes.TXT")), "the last release's notes"); // replaced, whatever its case
    rawZip(zip, signedMembers(key), "KSRN The spring update");
    EXPECT_EQ(install(), 14);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Start Kestrun again to use version 4.2Cd.")});
    const QString staged = homeFile(QStringLiteral("Program/4.2Cd/KSRN4-2"));
    EXPECT_EQ(readFile(staged), kProgram);
    EXPECT_TRUE(QFileInfo(staged).isExecutable());
    EXPECT_TRUE(QFileInfo::exists(homeFile(QStringLiteral("Program/4.2Cd/KSRN4-2Update.lst"))));
    EXPECT_TRUE(QFileInfo(homeFile(QStringLiteral("Program/4.2Cd/resources/strings/1033.tsv"))).isFile());
    EXPECT_EQ(readFile(homeFile(QStringLiteral("Program/current"))).trimmed(), QByteArray("4.2Cd"));
    // The first staged version replaces none: no way back is named.
    EXPECT_FALSE(QFileInfo::exists(homeFile(QStringLiteral("Program/previous"))));
    EXPECT_EQ(readFile(homeFile(QStringLiteral("Reports/Meet.rpt"))), QByteArray("new template"));
    EXPECT_EQ(readFile(homeFile(QStringLiteral("notes.TXT"))), QByteArray("release notes"));
    EXPECT_FALSE(QFileInfo::exists(homeFile(QStringLiteral("Notes.txt")))); // no second spelling beside it
    EXPECT_FALSE(QFileInfo::exists(homeFile(QStringLiteral("Reports/DIRaruriz.MDB"))));
    EXPECT_TRUE(QFileInfo::exists(homeFile(QStringLiteral("Reports/OldRpts.zip"))));
    EXPECT_TRUE(QDir(homeFile(QStringLiteral("KSRNTemp"))).isEmpty(QDir::Files | QDir::Hidden));
    EXPECT_FALSE(QFileInfo::exists(homeFile(QStringLiteral("KSRN4-2.ex_"))));
    EXPECT_EQ(readFile(homeFile(QStringLiteral("KSRN4-2"))), installed);
}

// The silent install is the update's own window: titled so, with neither of the restore's buttons.
TEST_F(UpdateInstallTest, TheSilentInstallShowsNeitherButton)
{
    rawZip(zip, signedMembers(key), "KSRN The spring update");
    host.queueAnswer(ui::vbOK);
    frmRestore form;
    form.backup = 13;
    form.Silent = true;
    form.DownloadPath = zip;
    ui::ShowModal(form);
    EXPECT_EQ(form.backup, 14);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Install T&F Kestrun 4.2 Update"));
    EXPECT_TRUE(form.cmdDoBackup[0]->isHidden());
    EXPECT_TRUE(form.cmdDoBackup[1]->isHidden());
}

// An update archive chosen by hand opens the install window with its buttons, and nothing is
// installed before the person presses OK: Cancel leaves the program folder as it was.
TEST_F(UpdateInstallTest, ChosenByHandTheUpdateWaitsForOK)
{
    rawZip(zip, signedMembers(key), "KSRN The spring update");
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        host.clear();
        const QStringList before = programFolder();
        host.queueFile(zip);
        if (ok)
            host.queueAnswer(ui::vbOK); // "Start Kestrun again ..."
        bool untouched = false;
        host.queueModal(QStringLiteral("frmRestore"), [&](QDialog& d) {
            untouched = programFolder() == before && messages().isEmpty();
            EXPECT_TRUE(click(d, QStringLiteral("cmdDoBackup"), ok ? 0 : 1));
        });
        frmRestore form;
        form.backup = 13;
        ui::ShowModal(form);
        EXPECT_TRUE(untouched);
        EXPECT_EQ(form.backup, ok ? 14 : 13);
        EXPECT_EQ(readFile(homeFile(QStringLiteral("Program/current"))).trimmed(), ok ? QByteArray("4.2Cd") : QByteArray());
        if (!ok)
            EXPECT_EQ(programFolder(), before);
        EXPECT_EQ(messages(), ok ? QStringList{QStringLiteral("Start Kestrun again to use version 4.2Cd.")} : QStringList());
        // The file was asked for as an update, in the program folder.
        const QList<ui::Prompt> asked = host.prompts(ui::PromptKind::OpenFile);
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked.first().title, QStringLiteral("Install KSRN Program Update"));
        EXPECT_EQ(asked.first().filter, QStringLiteral("KSRN4-2 Update file (KSRN4-2Update.zip)|KSRN4-2Update.zip"));
    }
}

// The window's status line walks through the install and counts the reports and the other files
// it copied.
TEST_F(UpdateInstallTest, TheStatusLineCountsTheReportsAndFilesCopied)
{
    members.append(Member("Relay.rpt", "relay template"));
    members.append(Member("Help.txt", "help"));
    rawZip(zip, signedMembers(key), "KSRN The spring update");
    LabelLog status;
    EXPECT_EQ(install(1, [&status](frmRestore& f) { status.watch(f.pnlBottext); }), 14);
    const QStringList expected{QStringLiteral("Preparing to Update Files"), QStringLiteral("Saving old report files."),
                               QStringLiteral("Copying New Reports"),       QStringLiteral("2 Reports Copied"),
                               QStringLiteral("Copying New Files"),         QStringLiteral("3 New Files Copied")};
    QStringList shown = status.texts;
    shown.removeAll(QString());
    EXPECT_EQ(shown, expected) << shown.join(QLatin1Char('|')).toStdString();
    for (const char* file : {"zdane.bmt", "Notes.txt", "Help.txt"})
        EXPECT_TRUE(QFileInfo(homeFile(QString::fromLatin1(file))).isFile()) << file;
}

// Installed over a staged program, the version it replaces is named previous, for a way back.
TEST_F(UpdateInstallTest, TheReplacedStagedVersionIsNamedPrevious)
{
    writeFile(homeFile(QStringLiteral("Program/current")), "4.2Cb\n");
    rawZip(zip, signedMembers(key), "KSRN The spring update");
    EXPECT_EQ(install(), 14);
    EXPECT_EQ(readFile(homeFile(QStringLiteral("Program/current"))), QByteArray("4.2Cd\n"));
    EXPECT_EQ(readFile(homeFile(QStringLiteral("Program/previous"))), QByteArray("4.2Cb\n"));
}

TEST_F(UpdateInstallTest, ArchivesThatCannotBeTrustedChangeNothing)
{
    TestKey stranger;
    const QString notSigned = QStringLiteral("The update is not signed by the key on record; nothing is installed.");
    const QString notListed = QStringLiteral("The update holds a file it may not install or does not list: ");
    const QString tooLarge = QStringLiteral("The zip file unpacks to more than 64 kilobytes, the most accepted here.");
    struct Case {
        const char* what;
        std::function<void()> make;
        QStringList startsOfMessages;
    };
    const auto with = [&](const std::function<void(QList<QPair<QByteArray, QByteArray>>&)>& change,
                          const QByteArray& comment = "KSRN x") {
        return [=, this] {
            QList<QPair<QByteArray, QByteArray>> all = signedMembers(key);
            change(all);
            rawZip(zip, all, comment);
        };
    };
    const auto signedWith = [&](const std::function<void()>& change, const QByteArray& version = "4.2Cd") {
        return [=, this] {
            change();
            rawZip(zip, signedMembers(key, version), "KSRN x");
        };
    };
    const Case cases[] = {
        {"changed member",
         with([](auto& all) { all[2].second = "NEW template"; }),
         {QStringLiteral("The update's file does not match its list: Meet.rpt")}},
        {"changed list", with([](auto& all) { all[4].second.replace("4.2Cd", "4.3Aa"); }), {notSigned}},
        {"other key", [&, this] { rawZip(zip, signedMembers(stranger), "KSRN x"); }, {notSigned}},
        // Read in memory with a small bound before anything is unpacked: 8 MB of either is refused.
        {"list past its bound", with([](auto& all) { all[4].second += QByteArray(8 << 20, ' '); }), {tooLarge}},
        {"signature past its bound", with([](auto& all) { all[5].second += QByteArray(8 << 20, '='); }), {tooLarge}},
        {"extra member",
         with([](auto& all) { all.append(Member("Extra.txt", "x")); }),
         {notListed + QStringLiteral("Extra.txt")}},
        // An empty member the list does not name: its size of 0 is no listing.
        {"empty extra member",
         with([](auto& all) { all.append(Member("Extra.txt", "")); }),
         {notListed + QStringLiteral("Extra.txt")}},
        {"missing member", with([](auto& all) { all.removeAt(3); }), {notListed + QStringLiteral("Notes.txt")}},
        // A second member of a listed name in another case, of the listed size.
        {"member twice",
         with([](auto& all) { all.append(Member("NOTES.TXT", "RELEASE NOTES")); }),
         {notListed + QStringLiteral("NOTES.TXT")}},
        {"member stored as a link",
         [&, this] {
             rawZip(zip, signedMembers(key), "KSRN x");
             MarkLink(zip, "Notes.txt");
         },
         {notListed + QStringLiteral("Notes.txt")}},
        {"climbing name", signedWith([this] { members.append(Member("../x.txt", "x")); }), {notListed}},
        {"folder name", signedWith([this] { members.append(Member("sub/x.txt", "x")); }), {notListed}},
        {"settings file", signedWith([this] { members.append(Member("settings.ini", "[x]")); }), {notListed}},
        // clang-format off
        {"bad check code", signedWith([this] { members[0].second[24] = members[0].second[24] == '1' ? '2' : '1'; }),
         {QStringLiteral("Problem with version number in the update file."), QStringLiteral("Error extracting version information.")}},
        {"short record", signedWith([this] { members[0].second.chop(1); }), {QStringLiteral("Error extracting version information.")}},
        // clang-format on
        {"no record", signedWith([this] { members.removeAt(0); }), {QStringLiteral("Error extracting version information.")}},
        {"no program", signedWith([this] { members.removeAt(1); }), {QStringLiteral("Not a valid T&F KS update.")}},
        {"foreign comment", with([](auto&) {}, "ksrn x"), {QStringLiteral("This is not a T&F KS backup.")}},
        {"record and list differ",
         signedWith([] {}, "4.2Ce"),
         {QStringLiteral("Problem with version number in the update file.")}},
        {"equal version",
         signedWith([this] { members[0].second = Record("4.2Cc"); }, "4.2Cc"),
         {QStringLiteral("This update (version 4.2Cc) is not newer")}},
        {"older version",
         signedWith([this] { members[0].second = Record("4.1Aa"); }, "4.1Aa"),
         {QStringLiteral("This update (version 4.1Aa) is not newer")}},
        // The version names the folder the program is staged in: one that is a path is refused
        // even when the record and the signed list agree on it.
        {"version climbing a folder", signedWith([this] { members[0].second = Record("9/../"); }, "9/../"), {notSigned}},
        {"version with a folder", signedWith([this] { members[0].second = Record("9.9/A"); }, "9.9/A"), {notSigned}},
    };
    const QList<QPair<QByteArray, QByteArray>> original = members;
    const QStringList before = programFolder();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.clear();
        members = original;
        c.make();
        EXPECT_NE(install(int(c.startsOfMessages.size())), 14);
        ASSERT_EQ(messages().size(), c.startsOfMessages.size()) << messages().join(QLatin1Char('|')).toStdString();
        for (int i = 0; i < c.startsOfMessages.size(); ++i)
            EXPECT_TRUE(messages()[i].startsWith(c.startsOfMessages[i])) << messages()[i].toStdString();
        EXPECT_EQ(programFolder(), before);
    }
}

// A link where the update puts one of its files is not written through, whether it leads to a
// file or a folder: the install stops on it and what the link leads to stays as it was.
TEST_F(UpdateInstallTest, ALinkInThePlaceOfAListedFileStopsTheInstall)
{
    for (const bool toFolder : {false, true}) {
        SCOPED_TRACE(toFolder);
        host.clear();
        const QString outside = homeFile(toFolder ? QStringLiteral("outside/folder") : QStringLiteral("outside/notes.txt"));
        if (toFolder)
            QDir().mkpath(outside);
        else
            writeFile(outside, "mine");
        QFile::remove(homeFile(QStringLiteral("Notes.txt")));
        ASSERT_TRUE(QFile::link(outside, homeFile(QStringLiteral("Notes.txt"))));
        rawZip(zip, signedMembers(key), "KSRN x");
        EXPECT_NE(install(), 14);
        ASSERT_EQ(messages().size(), 1) << messages().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(messages().first().startsWith(QStringLiteral("Problem installing new files. Offending File: Notes.txt")))
            << messages().first().toStdString();
        EXPECT_TRUE(QFileInfo(homeFile(QStringLiteral("Notes.txt"))).isSymLink());
        if (toFolder)
            EXPECT_TRUE(QDir(outside).isEmpty());
        else
            EXPECT_EQ(readFile(outside), QByteArray("mine"));
    }
}

// Without an open database the update installs as with one: it asks for no folder.
TEST_F(UpdateInstallTest, WithoutAnOpenDatabaseTheUpdateAsksForNoFolder)
{
    rawZip(zip, signedMembers(key), "KSRN The spring update");
    CloseGlobalRecordsets();
    gDbOpen = false;
    EXPECT_EQ(install(), 14);
    EXPECT_EQ(host.unscripted(), 0);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Start Kestrun again to use version 4.2Cd.")});
    EXPECT_EQ(readFile(homeFile(QStringLiteral("Program/current"))).trimmed(), QByteArray("4.2Cd"));
}

TEST_F(UpdateInstallTest, WithoutAKeyNothingInstalls)
{
    sys::SaveSetting(QString::fromLatin1(kSettingsAppName), QStringLiteral("Internet"), QStringLiteral("UpdatePublicKey"),
                     QString());
    rawZip(zip, signedMembers(key), "KSRN x");
    const QStringList before = programFolder();
    EXPECT_NE(install(), 14);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().startsWith(QStringLiteral("No key to check updates with is set")));
    EXPECT_EQ(programFolder(), before);
}

TEST_F(UpdateInstallTest, AStepThatFailsLeavesTheOldProgramCurrent)
{
    writeFile(homeFile(QStringLiteral("Program/current")), "4.2Cb\n");
    rawZip(zip, signedMembers(key), "KSRN x");
    for (InstallStep step : {InstallStep::Verified, InstallStep::TemplatesSaved, InstallStep::Extracted,
                             InstallStep::ProgramStaged, InstallStep::TemplatesInstalled, InstallStep::Switching}) {
        SCOPED_TRACE(int(step));
        host.clear();
        SetInstallStepHook([step](InstallStep at) {
            if (at == step)
                throw std::runtime_error("cut short");
        });
        EXPECT_NE(install(), 14);
        EXPECT_EQ(readFile(homeFile(QStringLiteral("Program/current"))), QByteArray("4.2Cb\n"));
        EXPECT_FALSE(QFileInfo::exists(homeFile(QStringLiteral("Program/4.2Cd"))));
        EXPECT_FALSE(QFileInfo::exists(homeFile(QStringLiteral("Program/4.2Cd.partial"))));
        EXPECT_EQ(readFile(homeFile(QStringLiteral("Reports/Meet.rpt"))), QByteArray("old template"));
        EXPECT_TRUE(QFileInfo::exists(homeFile(QStringLiteral("Reports/DIRaruriz.MDB"))));
        EXPECT_TRUE(QDir(homeFile(QStringLiteral("KSRNTemp"))).isEmpty(QDir::Files | QDir::Hidden));
    }
}

TEST(UpdateArchive, VersionRecordAndNames)
{
    const VersionRecord r = ParseVersionRecord(Record("4.2Cd", "2018xx01") + "trailing");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.version, QStringLiteral("4.2Cd"));
    EXPECT_EQ(r.year, 2018);
    EXPECT_EQ(r.month, 0);
    const VersionRecord full = ParseVersionRecord(Record("4.3A", "20240315"));
    EXPECT_EQ(full.version, QStringLiteral("4.3A"));
    EXPECT_EQ(full.date, QDate(2024, 3, 15));
    EXPECT_EQ(full.month, 3);
    EXPECT_EQ(full.day, 15);
    EXPECT_FALSE(ParseVersionRecord(Record("4.3A").left(24)).ok) << "one short of 25 characters";
    for (const char* name : {"Notes.txt", "KSRN4-2.ex_", "KSRN4-2UPDT.exe"})
        EXPECT_TRUE(InstallableName(QString::fromLatin1(name))) << name;
    for (const char* name : {"", ".", "..", "a/b", "a\\b", "C:notes.txt", "a:b", "SETTINGS.INI", "Settings.key", "ksrnerror.log",
                             "AutoUpdateServers.TXT", "program", "KSRNTemp"})
        EXPECT_FALSE(InstallableName(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(InstallableName(QStringLiteral("notes") + QChar(0) + QStringLiteral(".txt")));
}

// The files the archive put in the working folder, each against its line of the list: a plain file
// of the listed size and hash passes; one missing, a folder or a link in its place (even to a file
// that would pass), another size or the same size with other bytes is named.
TEST(UpdateArchive, EachExtractedFileHasItsListedSizeAndHash)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + QStringLiteral("/work");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QByteArray bytes = "twelve bytes";
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    const auto put = [](const QString& path, const QByteArray& text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    const QString good = dir.path() + QStringLiteral("/good.txt");
    put(good, bytes);
    const struct {
        const char* what;
        std::function<void(const QString&)> make; // makes the listed file at the path
        bool passes;
    } cases[] = {
        {"as listed", [&](const QString& p) { put(p, bytes); }, true},
        {"missing", [](const QString&) {}, false},
        {"a folder", [](const QString& p) { QDir().mkpath(p); }, false},
        {"a link to a file as listed", [&](const QString& p) { QFile::link(good, p); }, false},
        {"one byte more", [&](const QString& p) { put(p, bytes + "!"); }, false},
        {"other bytes of the size", [&](const QString& p) { put(p, "twelve BYTES"); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        put(folder + QStringLiteral("/First.txt"), bytes);
        c.make(folder + QStringLiteral("/Notes.txt"));
        UpdateList list;
        list.ok = true;
        list.version = QStringLiteral("4.3A");
        list.files = {{QStringLiteral("First.txt"), hash, bytes.size()}, {QStringLiteral("Notes.txt"), hash, bytes.size()}};
        EXPECT_EQ(CheckListedFiles(folder, list), c.passes ? QString() : QStringLiteral("Notes.txt"));
    }
}

// The signed list: a version line, then "<sha256> <size> <name>" a line; any other line, a size
// below 0 or a hash that is not 64 lower-case hex digits refuses the whole list.
TEST(UpdateArchive, TheListsLines)
{
    const QByteArray hash(64, 'a');
    const struct {
        const char* what;
        QByteArray text;
        int files; // -1: refused
    } cases[] = {
        {"two files", "4.3A\n" + hash + " 12 a.txt\n\n" + hash + " 0 empty.txt\n", 2},
        {"a file of no bytes", "4.3A\n" + hash + " 0 empty.txt", 1},
        {"no files", "4.3A\n", 0},
        {"a size below 0", "4.3A\n" + hash + " -1 a.txt", -1},
        {"no size", "4.3A\n" + hash + " x a.txt", -1},
        {"two fields", "4.3A\n" + hash + " 12", -1},
        {"four fields", "4.3A\n" + hash + " 12 a.txt b", -1},
        {"63 digits", "4.3A\n" + hash.left(63) + " 12 a.txt", -1},
        {"upper-case hex", "4.3A\n" + QByteArray(64, 'A') + " 12 a.txt", -1},
        {"no version", "\n" + hash + " 12 a.txt", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const UpdateList list = ParseUpdateList(c.text);
        EXPECT_EQ(list.ok, c.files >= 0);
        if (c.files < 0) {
            EXPECT_TRUE(list.files.isEmpty());
            continue;
        }
        EXPECT_EQ(list.version, QStringLiteral("4.3A"));
        ASSERT_EQ(list.files.size(), c.files);
        if (c.files > 0) {
            EXPECT_EQ(list.files.last().sha256, QString::fromLatin1(hash));
            EXPECT_EQ(list.files.first().size, c.files == 2 ? 12 : 0);
        }
    }
    // The hash's digits at the ends of their ranges and one past each.
    for (const auto& [digit, taken] :
         {std::pair{'0', true}, std::pair{'9', true}, std::pair{'a', true}, std::pair{'f', true}, std::pair{'/', false},
          std::pair{':', false}, std::pair{'`', false}, std::pair{'g', false}}) {
        const UpdateList list = ParseUpdateList("4.3A\n" + hash.left(63) + digit + " 12 a.txt");
        EXPECT_EQ(list.ok, taken) << digit;
        EXPECT_EQ(list.files.size(), taken ? 1 : 0) << digit;
    }
}

} // namespace
} // namespace ks::test
