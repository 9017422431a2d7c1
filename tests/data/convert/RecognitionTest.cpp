// Which files go to the converter and how: the format a reader's listing shows, files the reader
// cannot read (damaged, crashing, hanging) refused with a message and nothing left behind.
#include "ConvertFixture.h"

#include <QFileInfo>

using namespace ks;
using namespace ks::test;

namespace {

// Builds a successful probe by hand, so the classification can be tested without a file or a
// reader. An empty field list stands for a table that is present but whose fields do not matter to
// the case.
OldFileProbe Listing(std::initializer_list<std::pair<const char*, std::vector<const char*>>> tables)
{
    OldFileProbe p;
    p.ok = true;
    for (const auto& [name, fields] : tables) {
        OldTable t{QString::fromLatin1(name), {}};
        for (const char* f : fields)
            t.fields << QString::fromLatin1(f);
        p.tables << t;
    }
    return p;
}

TEST(ClassifyOldFile, ByTablesAndFields)
{
    // The names vary in case on purpose of the check: "zu2000" and "Options" must match as well as
    // their upper-case forms. ZU2000 alone does not settle the layout, since version 1 and the
    // current one both have it; the current case also carries DbVersion in OPTIONS.
    const struct {
        const char* what;
        OldFileProbe probe;
        OldFormat format;
    } rows[] = {
        {"version 1", Listing({{"Team", {"Team", "zu2000"}}, {"OPTIONS", {"State"}}}), OldFormat::Version1},
        {"version 2", Listing({{"TEAM", {"Team"}}, {"Athlete", {"Athlete"}}, {"RESULT", {}}, {"Options", {"State"}}}),
         OldFormat::Version2},
        {"current layout (which has ZU2000 too)",
         Listing({{"TEAM", {"Team", "ZU2000"}}, {"ATHLETE", {}}, {"RESULT", {}}, {"OPTIONS", {"State", "DbVersion"}}}),
         OldFormat::CurrentLayout},
        {"no TEAM", Listing({{"ATHLETE", {}}, {"RESULT", {}}, {"OPTIONS", {"DBVERSION"}}}), OldFormat::NotTeamDatabase},
        {"TEAM alone", Listing({{"TEAM", {"Team"}}}), OldFormat::NotTeamDatabase},
        {"another program", Listing({{"Invoices", {"Amount"}}}), OldFormat::NotTeamDatabase},
    };
    for (const auto& r : rows)
        EXPECT_EQ(ClassifyOldFile(r.probe), r.format) << r.what;
}

class RecognitionTest : public ConvertTest {};

TEST_F(RecognitionTest, NotATeamDatabaseIsRefused)
{
    const QString path = teams() + "/Invoices.mdb";
    // A complete version 2 file except for TEAM, so the refusal rests on that one table.
    MakeOldFile(reader, path, decodedFile(OldLayout::Version2, [](db::Database& d) { d.TableDefs().Delete("TEAM"); }));
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(open(path));
    EXPECT_EQ(messages(), QStringList{"Not a valid Kestrun Database."});
    EXPECT_TRUE(gDbPath.isEmpty());
    EXPECT_FALSE(gDbOpen);
    EXPECT_EQ(FilesIn(teams()), QStringList{"Invoices.mdb"});
}

TEST_F(RecognitionTest, EngineFilesNeverGoToTheReader)
{
    ASSERT_TRUE(open(makeTeam()));
    // The count of probes shows that the format was settled without asking the reader.
    EXPECT_EQ(reader.probes, 0);
}

TEST_F(RecognitionTest, TruncatedHeaderIsNoDatabase)
{
    const QString path = teams() + "/Short.mdb";
    // Keeps the first 18 bytes (0x12) of the header. The file must be turned down before the
    // reader is asked, with a single message.
    writeFile(path, JetHeader().left(0x12));
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(open(path));
    EXPECT_FALSE(gDbOpen);
    EXPECT_EQ(reader.probes, 0);
    EXPECT_EQ(messages().size(), 1);
    EXPECT_EQ(FilesIn(teams()), QStringList{"Short.mdb"});
}

// The reader tool itself on files it cannot read, and stand-ins for a tool that crashes, fails or
// hangs: a message, no database open, nothing left beside the file.
class ToolTest : public ConvertTest {
protected:
    // Writes a shell script that takes the reader tool's place; the body decides what it prints
    // and how it ends. Without the owner's execute permission set here it could not be started.
    QString script(const char* name, const QByteArray& body)
    {
        const QString path = homeFile(QString::fromLatin1(name));
        writeFile(path, "#!/bin/sh\n" + body + "\n");
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    // Expects no messages from before, as it counts exactly one; a caller that runs it repeatedly
    // must clear the host first. The ASSERT protects the indexing below and leaves this helper
    // only, so the caller still goes on to put the fixture's reader back.
    void expectRefused(const QString& path, const QString& reason)
    {
        const QStringList before = FilesIn(teams());
        host.queueAnswer(ui::vbOK);
        EXPECT_FALSE(open(path));
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages()[0].startsWith("The database cannot be read: " + path + "\r\n\r\n")) << messages()[0].toStdString();
        EXPECT_TRUE(messages()[0].contains(reason)) << messages()[0].toStdString();
        EXPECT_FALSE(gDbOpen);
        EXPECT_TRUE(gDbPath.isEmpty());
        EXPECT_EQ(FilesIn(teams()), before);
    }
};

TEST_F(ToolTest, DamagedFileIsRefused)
{
    ToolOldFileReader tool(QStringLiteral(KSMDBREAD_PATH));
    SetOldFileReader(&tool);
    const QString path = teams() + "/Damaged.mdb";
    // The valid header gets the file as far as the real tool, which then meets 8192 bytes that
    // form no database; the message must carry the tool's name.
    writeFile(path, JetHeader() + QByteArray(8192, '\x5a'));
    expectRefused(path, "ksmdbread");
    // The tool is a local object and was registered by pointer, so the fixture's reader must be
    // back in place before the tool goes out of scope.
    SetOldFileReader(&reader);
}

TEST_F(ToolTest, CrashExitAndSilenceAreFailures)
{
    const QString path = teams() + "/Old.mdb";
    writeFile(path, JetHeader());
    // The three ways to fail: the shell kills itself with a signal, it exits with 1 after writing
    // its reason to the error output, or it turns into cat, which waits for input and never
    // answers.
    const struct {
        const char* name;
        QByteArray body;
        const char* reason;
    } rows[] = {
        {"crash.sh", "kill -SEGV $$", "the reader stopped"},
        {"fails.sh", "echo 'page 3 is damaged' >&2; exit 1", "page 3 is damaged"},
        {"hangs.sh", "exec cat", "the reader gave no answer"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        host.clear();
        // The second argument limits the wait, so the hanging script ends as a failure instead of
        // blocking the run.
        ToolOldFileReader tool(script(r.name, r.body), 300);
        SetOldFileReader(&tool);
        expectRefused(path, r.reason);
    }
    SetOldFileReader(&reader);
}

// The tool's lines while it copies: the values it could not read, and a table it could not read
// whole, which fails the copy and leaves nothing behind.
TEST_F(ToolTest, DecodeHearsUnreadableValuesAndIncompleteTables)
{
    const QString path = teams() + "/Old.mdb";
    writeFile(path, JetHeader());
    const QString made = teams() + "/New.kdb";
    QStringList started;
    // The output is lines of tab-separated words. The "table" line reaches the callback, the
    // "unreadable" line becomes an entry with table, field and row 2, and an empty returned string
    // means success.
    ToolOldFileReader good(script("good.sh", "printf 'table\\tMEET\\t3\\nunreadable\\tMEET\\tStart\\t2\\nrows\\tMEET\\t3\\n'"));
    EXPECT_EQ(good.Decode(path, made, [&](const QString& t) { started << t; }), QString());
    EXPECT_EQ(started, QStringList{"MEET"});
    ASSERT_EQ(good.Unreadable().size(), 1);
    EXPECT_EQ(good.Unreadable()[0].table, "MEET");
    EXPECT_EQ(good.Unreadable()[0].field, "Start");
    EXPECT_EQ(good.Unreadable()[0].row, 2);

    // Announces 65 rows, creates the file named by its second argument and then fails, so there is
    // a partial result to remove. The call also passes an empty callback, which Decode must cope
    // with when the "table" line arrives.
    ToolOldFileReader cut(script("cut.sh", "printf 'table\\tRESULT\\t65\\n'; touch \"$2\"; "
                                           "echo 'ksmdbread: table RESULT: 0 of its 65 rows could be read' >&2; exit 1"));
    const QString reason = cut.Decode(path, made, {});
    EXPECT_TRUE(reason.contains("table RESULT: 0 of its 65 rows")) << reason.toStdString();
    EXPECT_TRUE(cut.Unreadable().isEmpty());
    EXPECT_FALSE(QFile::exists(made));
}

TEST_F(ToolTest, ProbeReadsTheToolsListing)
{
    const QString path = teams() + "/Old.mdb";
    writeFile(path, JetHeader());
    // One line for each table, its name first and its fields after it, parted by tabs. TEAM with
    // ZU2000 and no ATHLETE or RESULT is classified as version 1.
    ToolOldFileReader tool(script("lists.sh", "printf 'TEAM\\tTeam\\tZU2000\\nOPTIONS\\tState\\n'"));
    const OldFileProbe probe = tool.Probe(path);
    ASSERT_TRUE(probe.ok) << probe.reason.toStdString();
    ASSERT_EQ(probe.tables.size(), 2);
    EXPECT_EQ(probe.tables[0].name, "TEAM");
    EXPECT_EQ(probe.tables[0].fields, (QStringList{"Team", "ZU2000"}));
    EXPECT_EQ(probe.tables[1].fields, QStringList{"State"});
    EXPECT_EQ(ClassifyOldFile(probe), OldFormat::Version1);
}

// A real file of the older formats, named by KESTRUN_OLD_MDB, converted into the data folder.
TEST_F(ToolTest, RealOldFileConverts)
{
    const QString real = qEnvironmentVariable("KESTRUN_OLD_MDB");
    if (real.isEmpty())
        GTEST_SKIP() << "set KESTRUN_OLD_MDB to a team database of the older formats";
    // The conversion works on a copy in the teams folder, so the file named by the variable is
    // only read.
    const QString path = teams() + QLatin1Char('/') + QFileInfo(real).fileName();
    ASSERT_TRUE(QFile::copy(real, path));
    ToolOldFileReader tool(QStringLiteral(KSMDBREAD_PATH));
    SetOldFileReader(&tool);
    // Boxes of the run are answered with their defaults and listed below.
    const bool opened = openConverting(path, DataFolder);
    for (const QString& m : messages())
        std::printf("box: %s\n", m.toUtf8().constData());
    host.acceptUnscripted(); // listed above, for the person who runs it
    EXPECT_TRUE(opened);
    EXPECT_EQ(GetDbVersion(), "4.2Cc");
    SetOldFileReader(&reader);
}

} // namespace
