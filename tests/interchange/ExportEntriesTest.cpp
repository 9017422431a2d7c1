// The entries export as a person runs it: the dialog over a meet with entries, its archive
// numbered in the chosen folder, the file's lines in the order a meet program reads them, the
// meet's stamp, and the cases that write nothing (no entries, no room, declining to overwrite).
#include "ExportFixture.h"

#include "base/Clock.h"
#include "common/Drive.h"
#include "core/FormHelpers.h"
#include "interchange/EntriesExport.h"
#include "interchange/InterchangeFile.h"
#include "interchange/InterchangeWriter.h"
#include "interchange/RecordParsers.h"
#include "interchange/frmExpEnt.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/FolderChooser.h"
#include "platform/zip/ReadZip.h"

#include <QCheckBox>
#include <QDir>

#include <gtest/gtest.h>

using namespace ks;
using namespace ks::test;

namespace {

class ExportEntriesTest : public ExportTest {
protected:
    ImpRecords rec; // the records the readers fill
    void SetUp() override
    {
        ExportTest::SetUp();
        sys::ResetProgramFolderCache();
        target = homeFile(QStringLiteral("out"));
        QDir().mkpath(target);
        team = addTeam(QStringLiteral("ABC"));
        meet = addMeet(QDate(2005, 4, 5), QString(), QStringLiteral("O"), QStringLiteral("Spring: Relays."));
        dash = addEntryEvent({.meet = meet, .mtEv = 1});
        relayEvent = addEntryEvent({.meet = meet, .mtEv = 2, .distance = 400, .iR = QStringLiteral("R")});
        ann = addAthlete(team, QStringLiteral("F"), QStringLiteral("Ames"));
        bob = addAthlete(team, QStringLiteral("M"), QStringLiteral("Bolt"));
        cal = addAthlete(team, QStringLiteral("M"), QStringLiteral("Cole"));
        addEntry({.meet = meet, .athlete = ann, .team = team, .mtEvent = dash, .score = 1250});
        addEntry({.meet = meet, .athlete = bob, .team = team, .mtEvent = dash, .heat = 2, .lane = 5});
        const qint32 relay = addRelay(meet, team, QStringLiteral("A"), {bob, cal});
        addEntry({.meet = meet, .athlete = relay, .team = team, .mtEvent = relayEvent, .iR = QStringLiteral("R")});
        addEntry({.meet = meet, .athlete = cal, .team = team, .mtEvent = relayEvent, .iR = QStringLiteral("E")});
        addEntry({.meet = meet, .athlete = bob, .team = team, .mtEvent = relayEvent, .iR = QStringLiteral("E")});
        addCoach(team, {QStringLiteral("Pat"), QStringLiteral("Head"), true});
    }
    void TearDown() override
    {
        SetDriveFreeSpaceProbe({});
        sys::ResetProgramFolderCache();
        ExportTest::TearDown();
    }
    // Runs the dialog: the folder typed, RELAYS as ticked, OK clicked TIMES; ANSWERS answer its boxes.
    void exportEntries(int times = 1, bool relays = true, std::initializer_list<int> answers = {})
    {
        for (int a : answers)
            host.queueAnswer(a);
        host.queueModal(QStringLiteral("frmExpEnt"), [&](QDialog& d) {
            EXPECT_TRUE(typeInto(static_cast<frmExpEnt&>(d).Dir1->editor(), target));
            if (!relays) {
                EXPECT_TRUE(click(d, QStringLiteral("chkRelays")));
            }
            for (int i = 0; i < times; ++i)
                EXPECT_TRUE(click(d, QStringLiteral("OKButton")));
            EXPECT_TRUE(click(d, QStringLiteral("CancelButton")));
        });
        ShowExportEntries(nullptr);
    }
    QString archive(int n) const
    {
        return target + QStringLiteral("/ABC-Entries") + QString::number(n).rightJustified(3, QLatin1Char('0'))
               + QStringLiteral(".ZIP");
    }
    QString workFile() const { return sys::ProgramFolder() + QStringLiteral("/Spring- Relays05Apr2005--Entries.tcl"); }
    QStringList codes()
    {
        InterchangeFile file;
        EXPECT_TRUE(LoadInterchangeFile(file, workFile(), QStringLiteral(".TCL"), true, false).ok());
        QStringList out;
        for (qsizetype i = 0; i < file.size(); ++i) {
            EXPECT_EQ(file.line(i).size(), 120);
            out << file.code(i);
        }
        return out;
    }
    QStringList messages() const
    {
        QStringList out;
        for (const ui::Prompt& p : host.prompts(ui::PromptKind::Message))
            out << p.text;
        return out;
    }
    QDate stamp()
    {
        const db::Variant v = value(QStringLiteral("SELECT ExportEntriesDate FROM MEET WHERE MEET=?"), {meet});
        return v.isNullOrEmpty() ? QDate() : v.toDate();
    }

    QString target;
    qint32 dash = 0, relayEvent = 0, ann = 0, bob = 0, cal = 0;
};

TEST_F(ExportEntriesTest, AMeetsEntriesGoIntoTheNextNumberedArchive)
{
    exportEntries(2, true, {ui::vbOK, ui::vbOK});
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("Entries exported to ") + archive(1),
                                       QStringLiteral("Entries exported to ") + archive(2)}));
    const zipfile::ZipContents zip = zipfile::ReadZip(archive(1));
    ASSERT_TRUE(zip.ok());
    ASSERT_EQ(zip.entries.size(), 1);
    EXPECT_EQ(zip.entries.front().name, QFileInfo(workFile()).fileName());
    EXPECT_EQ(stamp(), Today());

    // The header, the meet, the team with its coach, the relay runner without an entry of his
    // own, each athlete with their entries, and the relay with its runners.
    EXPECT_EQ(codes(), (QStringList{"A1", "B1", "C1", "C2", "C3", "C8", "C9", "D1", "D1", "E1", "D1", "E1", "E2", "F1", "F3"}));
    InterchangeFile file;
    ASSERT_TRUE(LoadInterchangeFile(file, workFile(), QStringLiteral(".TCL"), true, false).ok());
    EXPECT_EQ(file.text(0).mid(2, 2), QStringLiteral("02"));
    ASSERT_TRUE(LoadCV3C1Rec(file.line(2), rec.team).ok());
    EXPECT_EQ(rec.team.Tcode, QStringLiteral("ABC"));
    EXPECT_EQ(rec.team.HeadCoach, QStringLiteral("Pat Head"));
    EXPECT_EQ(file.text(7).mid(3, 5).trimmed(), QString::number(cal)); // the runner without an entry
    EXPECT_EQ(file.text(12).mid(41, 5), QStringLiteral(" 2  5"));      // Bolt's heat and lane
}

// A second team's lines follow the first team's entries; an entry without a seed of its own
// takes the athlete's best mark, one with no mark stored "0".
TEST_F(ExportEntriesTest, EachTeamBeforeItsEntriesAndSeedsFromBestMarks)
{
    const qint32 other = addTeam(QStringLiteral("XYZ"));
    const qint32 dee = addAthlete(other, QStringLiteral("M"), QStringLiteral("Dove"));
    addEntry({.meet = meet, .athlete = dee, .team = other, .mtEvent = dash});
    addOwnResult({}, {.athlete = dee, .team = other, .score = 1190, .sortId = 1190, .rank = 1}, QDate(2005, 3, 1));
    addOwnResult({}, {.athlete = dee, .team = other, .score = 1230, .sortId = 1230, .rank = 2}, QDate(2005, 3, 8));
    exportEntries(1, false, {ui::vbOK});
    const QStringList c = codes();
    ASSERT_EQ(c.count(QStringLiteral("C1")), 2);
    const qsizetype second = c.lastIndexOf(QStringLiteral("C1"));
    EXPECT_EQ(c.mid(0, second), (QStringList{"A1", "B1", "C1", "C2", "C3", "C8", "C9", "D1", "E1", "D1", "E1", "E2"}));
    EXPECT_EQ(c.mid(c.size() - 2), (QStringList{"D1", "E1"}));
    InterchangeFile file;
    ASSERT_TRUE(LoadInterchangeFile(file, workFile(), QStringLiteral(".TCL"), true, false).ok());
    EXPECT_EQ(file.text(second).mid(2, 3).trimmed(), QStringLiteral("XYZ"));
    EXPECT_EQ(file.text(file.size() - 1).mid(44, 8).trimmed(), QStringLiteral("11.90"));
    EXPECT_EQ(file.text(10).mid(44, 8).trimmed(), QStringLiteral("0")); // Bolt: no mark stored
}

// An entry gets its E2 line when it is an exhibition or has a heat; a lane alone is not enough.
TEST_F(ExportEntriesTest, AnExhibitionOrAHeatGivesTheEntryItsHeatLine)
{
    struct Case {
        const char* what;
        const char* ex;
        int heat;
        int lane;
        QStringList codes; // from Ames's D1 on
        const char* e2;    // Ames's E2 line: Ex (20), Heat (42-43) and Lane (44-46), when there is one
    };
    const Case cases[] = {
        {"an exhibition without a heat", "X", 0, 0, {"D1", "E1", "E2", "D1", "E1", "E2"}, "X|  |   "},
        {"an exhibition in heat 1, lane 3", "X", 1, 3, {"D1", "E1", "E2", "D1", "E1", "E2"}, "X| 1|  3"},
        {"heat 1 alone", "", 1, 0, {"D1", "E1", "E2", "D1", "E1", "E2"}, " | 1|   "},
        {"a lane without a heat", "", 0, 3, {"D1", "E1", "D1", "E1", "E2"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.clear();
        exec(QStringLiteral("UPDATE ENTRY SET Ex = ?, HEAT = ?, LANE = ? WHERE Athlete = ?"),
             {db::Variant(QString::fromLatin1(c.ex)), db::Variant(c.heat), db::Variant(c.lane), db::Variant(ann)});
        exportEntries(1, false, {ui::vbOK});
        const QStringList all = codes();
        ASSERT_GE(all.size(), 7);
        EXPECT_EQ(all.mid(7), c.codes);
        if (!c.e2)
            continue;
        InterchangeFile file;
        ASSERT_TRUE(LoadInterchangeFile(file, workFile(), QStringLiteral(".TCL"), true, false).ok());
        const QString e2 = file.text(9);
        EXPECT_EQ(e2.left(3), QStringLiteral("E2P"));
        EXPECT_EQ(e2.mid(19, 1) + QLatin1Char('|') + e2.mid(41, 2) + QLatin1Char('|') + e2.mid(43, 3), QString::fromLatin1(c.e2));
    }
}

TEST_F(ExportEntriesTest, WithoutRelaysTheFileHoldsNoRelayLines)
{
    exportEntries(1, false, {ui::vbOK});
    EXPECT_EQ(codes(), (QStringList{"A1", "B1", "C1", "C2", "C3", "C8", "C9", "D1", "E1", "D1", "E1", "E2"}));
}

TEST_F(ExportEntriesTest, NoArchiveNoStampNoExportedMessage)
{
    // A full disk: the zipping says so, and the export claims nothing.
    SetDriveFreeSpaceProbe([](const QString&) { return qint64(10); });
    exportEntries(1, true, {ui::vbOK});
    EXPECT_FALSE(QFileInfo::exists(archive(1)));
    EXPECT_FALSE(stamp().isValid());
    for (const QString& m : messages())
        EXPECT_FALSE(m.startsWith(QStringLiteral("Entries exported to"))) << m.toStdString();
    SetDriveFreeSpaceProbe({});

    // Every number taken and the person declines to overwrite the first.
    for (int n = 1; n <= 999; ++n)
        writeFile(archive(n), "old");
    host.clear();
    exportEntries(1, true, {ui::vbNo});
    EXPECT_EQ(readFile(archive(1)), QByteArray("old"));
    EXPECT_FALSE(stamp().isValid());
    for (const QString& m : messages())
        EXPECT_FALSE(m.startsWith(QStringLiteral("Entries exported to"))) << m.toStdString();
}

// The meets with entries are offered newest first, once each; the current meet is chosen when it
// has entries, the newest otherwise. A meet without entries is not offered.
TEST_F(ExportEntriesTest, TheMeetsWithEntriesNewestFirstAndTheCurrentOneChosen)
{
    const qint32 winter = addMeet(QDate(2004, 1, 10), QString(), QStringLiteral("O"), QStringLiteral("Winter"));
    const qint32 summer = addMeet(QDate(2006, 7, 1), QString(), QStringLiteral("O"), QStringLiteral("Summer"));
    addMeet(QDate(2007, 7, 1), QString(), QStringLiteral("O"), QStringLiteral("Empty"));
    for (const qint32 m : {winter, summer})
        addEntry({.meet = m, .athlete = ann, .team = team, .mtEvent = addEntryEvent({.meet = m, .mtEv = 1})});
    for (const auto& [current, row] : {std::pair{0, 0}, std::pair{winter, 2}, std::pair{meet, 1}}) {
        SCOPED_TRACE(current);
        const int chosen = row;
        gCurrentMeet = current;
        host.clear();
        host.queueModal(QStringLiteral("frmExpEnt"), [&](QDialog& d) {
            const QComboBox* meets = static_cast<frmExpEnt&>(d).cboMeets;
            QStringList names;
            for (int i = 0; i < meets->count(); ++i)
                names << meets->itemText(i).section(QLatin1Char(' '), 0, 0);
            EXPECT_EQ(names, (QStringList{"Summer", "Spring:", "Winter"}));
            EXPECT_EQ(meets->currentIndex(), chosen);
            EXPECT_TRUE(click(d, QStringLiteral("CancelButton")));
        });
        ShowExportEntries(nullptr);
    }
}

TEST_F(ExportEntriesTest, NothingToExportClosesTheDialog)
{
    exec(QStringLiteral("DELETE FROM ENTRY"));
    host.queueAnswer(ui::vbOK);
    frmExpEnt form;
    ui::ShowModal(form);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("No entries available.")});
    EXPECT_FALSE(QFileInfo::exists(archive(1)));
}

} // namespace

// A file that cannot be written fails at its header: no entry row is read after it, whatever a
// later row would write.
TEST_F(ExportEntriesTest, AFileThatCannotBeWrittenStopsAtItsHeader)
{
    InterchangeWriter writer(homeFile(QStringLiteral("no such folder/entries.tcl")));
    EXPECT_FALSE(writer.open());
    EntriesExportOptions options;
    options.relays = true;
    const EntriesExportResult r = WriteEntriesFile(meet, options, writer);
    EXPECT_FALSE(r.written);
    EXPECT_EQ(r.rows, 0);
    EXPECT_EQ(r.firstTeamCode, QString());
    EXPECT_EQ(writer.count(), 0);
}
