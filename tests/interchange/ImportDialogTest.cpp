// The results and roster import dialogs, driven as a person would: the file picked loose or from
// a zip, refused when it is a backup or holds nothing to import, the options set and the run
// started, stopped by Cancel or by closing the window.
#include "common/Drive.h"
#include "common/HostileZip.h"
#include "common/Processes.h"
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"
#include "data/TeamDatabaseState.h"
#include "fixtures/ResultsFixture.h"
#include "data/ZipStatusBars.h"
#include "interchange/ImportOptions.h"
#include "interchange/ImportZip.h"
#include "interchange/frmImpAthletes.h"
#include "interchange/frmImpCL.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/Host.h"
#include "platform/ui/Panel3D.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/StatusPanels.h"
#include "ImportFileSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <zip.h>

namespace ks::test {
namespace {

class ImportDialogTest : public ResultsTest {
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        gCurrentTeam = 0;
    }
    qint32 count(const char* table) { return number(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)); }

    // A meet with a team, an athlete and a result; VENUE is the B2 line's letter ("" none).
    static ImportFileBuilder resultsFile(const char* venue = "")
    {
        ImportFileBuilder b;
        b.meet("County Open");
        if (*venue)
            b.add(MakeLine("B2", {{59, 59, venue}}));
        b.team("ABC", "Abbey Club", "Smith, Jane")
            .athlete("M", "Baker", "Tom", "", "101")
            .event("A", "100")
            .result("F", "12.34")
            .athlete("M", "Carter", "Sam", "", "102")
            .event("A", "100")
            .result("F", "12.50");
        return b;
    }
    QString write(const QString& name, const QByteArray& data) { return WriteTestFile(homeFile(name), data); }
    QString zipOf(const QString& name, const QList<QPair<QByteArray, QByteArray>>& members)
    {
        const QString path = homeFile(name);
        WriteZip(path, members);
        return path;
    }
    // Shows DIALOG; DRIVE runs while it is open (nullptr: it closes by itself).
    template <class Form>
    void show(Form& form, const std::function<void(Form&)>& drive)
    {
        if (drive)
            host.queueModal(form.objectName(), [drive](QDialog& d) { drive(dynamic_cast<Form&>(d)); });
        ui::ShowModal(form);
    }
    static QString text(QWidget& d, const char* name, int index = -1)
    {
        QObject* o = index < 0 ? FindControl(d, QString::fromLatin1(name)) : FindControl(d, QString::fromLatin1(name), index);
        auto* l = qobject_cast<QLabel*>(o);
        return l ? l->text() : QString();
    }
    // The OK boxes the dialog shows, answered as they come.
    void okTo(int boxes)
    {
        for (int i = 0; i < boxes; ++i)
            host.queueAnswer(ui::vbOK);
    }
    static QString status(ImportDialog& d) { return d.StatusBarImport->panelText(0); }
    // Ticks the options a first import of a club's results needs.
    static void tickNew(frmImpCL& d)
    {
        EXPECT_TRUE(click(d, QStringLiteral("SSChkImport"), 1));
        EXPECT_TRUE(click(d, QStringLiteral("SSChkImport"), 2));
    }
};

TEST_F(ImportDialogTest, ALooseResultsFileIsShownPresetIndoorsAndImported)
{
    host.queueFile(write(QStringLiteral("county.tcl"), resultsFile("I").data()));
    host.queueAnswer(ui::vbOK); // the athletes' count is not asked; the re-rank shows nothing
    frmImpCL form;
    bool closedAfter = false;
    show<frmImpCL>(form, [&](frmImpCL& d) {
        EXPECT_TRUE(d.lblClfile->text().endsWith(QLatin1String("county.tcl")));
        EXPECT_TRUE(text(d, "lblInfo", 0).startsWith(QLatin1String("Test Club")));
        EXPECT_EQ(text(d, "lblInfo", 2), QStringLiteral("County Open"));
        const QString start = text(d, "lblInfo", 3);
        EXPECT_FALSE(start.isEmpty());
        EXPECT_TRUE(d.optInOut[1]->isChecked());
        EXPECT_EQ(status(d), QStringLiteral(" Import File Checked - Click OK to Import"));
        tickNew(d);
        EXPECT_TRUE(click(d, QStringLiteral("cmdImp"), 0));
        EXPECT_FALSE(d.cmdImp[0]->isVisible());
        EXPECT_EQ(d.cmdImp[1]->text(), QStringLiteral("Close"));
        EXPECT_EQ(d.lblImported[0]->text(), QStringLiteral("1"));
        // The meet it stored into is named where the file's meet was, its start date kept.
        EXPECT_EQ(text(d, "lblInfo", 2), QStringLiteral("County Open"));
        EXPECT_EQ(text(d, "lblInfo", 3), start);
        EXPECT_TRUE(click(d, QStringLiteral("cmdImp"), 1));
        closedAfter = !d.isVisible();
    });
    EXPECT_TRUE(closedAfter);
    EXPECT_EQ(count("MEET"), 1);
    EXPECT_EQ(count("ATHLETE"), 2);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM MEET WHERE OUT_DOOR = 'I'")), 1);
}

// The date window the dialog offers: a meet starting on the From or Thru date is imported, one a
// day outside it is skipped with a word that says why.
TEST_F(ImportDialogTest, TheFromAndThruDatesKeepAMeetOnTheirDayAndSkipItADayPast)
{
    const QDate start(2026, 4, 18);
    const struct {
        int option; // SSChkImport(5) From, (6) Thru
        QDate date;
        const char* skipped;
    } cases[] = {
        {5, start, nullptr},
        {5, start.addDays(1), "Skipping County Open because From Date:04/19/2026 > Meet Start Date:04/18/2026"},
        {6, start, nullptr},
        {6, start.addDays(-1), "Skipping County Open because Thru Date:04/17/2026 < Meet Start Date:04/18/2026"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option * 100 + c.date.day());
        host.clear();
        for (const char* table : {"RESULT", "ATHLETE", "COACHES", "TEAM", "MEET"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        host.queueFile(write(QStringLiteral("county.tcl"), resultsFile("O").data()));
        okTo(c.skipped ? 2 : 1);
        frmImpCL form;
        show<frmImpCL>(form, [&](frmImpCL& d) {
            tickNew(d);
            EXPECT_TRUE(click(d, QStringLiteral("SSChkImport"), c.option));
            d.SSDateCbo[c.option - 5]->setDate(c.date);
            EXPECT_TRUE(click(d, QStringLiteral("cmdImp"), 0));
            EXPECT_TRUE(click(d, QStringLiteral("cmdImp"), 1));
        });
        EXPECT_EQ(count("MEET"), c.skipped ? 0 : 1);
        EXPECT_EQ(count("RESULT"), c.skipped ? 0 : 2);
        if (c.skipped)
            EXPECT_TRUE(messages().contains(QString::fromLatin1(c.skipped)))
                << messages().join(QStringLiteral(" | ")).toStdString();
    }
}

TEST_F(ImportDialogTest, AZipOffersItsInterchangeMembersInASecondPickAndKeepsNothingElse)
{
    const QString zip = zipOf(QStringLiteral("results.zip"), {{"deep/folder/County.TCL", resultsFile("O").data()},
                                                              {"notes.txt", "not a file to import"},
                                                              {"other.tcl", resultsFile("O").data()}});
    host.queueFile(zip);
    host.queueAnswer(ui::vbOK);                   // where the members went
    host.queueFile(QStringLiteral("County.TCL")); // picked in the second dialog, in its folder
    frmImpCL form;
    QString unpacked;
    show<frmImpCL>(form, [&](frmImpCL& d) {
        unpacked = host.prompts(ui::PromptKind::OpenFile).last().text;
        EXPECT_TRUE(d.optInOut[0]->isChecked());
        const QStringList there = QDir(unpacked).entryList(QDir::Files, QDir::Name);
        EXPECT_EQ(there, (QStringList{QStringLiteral("County.TCL"), QStringLiteral("other.tcl")}));
        tickNew(d);
        EXPECT_TRUE(click(d, QStringLiteral("cmdImp"), 0));
        EXPECT_TRUE(click(d, QStringLiteral("cmdImp"), 1));
    });
    EXPECT_TRUE(messages().first().startsWith(QStringLiteral("The files inside the selected zip file have been unzipped to ")));
    EXPECT_TRUE(messages().first().endsWith(QStringLiteral("click on the file you wish to import.\r\r")));
    EXPECT_TRUE(unpacked.startsWith(home() + QStringLiteral("/KSRNTemp/")));
    EXPECT_FALSE(QFileInfo::exists(unpacked)); // gone with the dialog
    EXPECT_EQ(count("MEET"), 1);
}

// A zip's members are unpacked into a folder named for this process: the pick folders of a copy of
// the program killed part way go with the next pick, those of a copy still running stay.
TEST_F(ImportDialogTest, APickFolderIsNamedForItsProcessAndADeadOnesGoesWithTheNextPick)
{
    const pid_t dead = ks::test::EndedProcess();
    ASSERT_GT(dead, 0);
    const ks::test::RunningProcess running;
    ASSERT_GT(running.pid, 0);
    const QString temp = home() + QStringLiteral("/KSRNTemp");
    const QString deadPick = temp + QStringLiteral("/pick-%1-Ab12Cd").arg(dead);
    const QString livePick = temp + QStringLiteral("/pick-%1-Ef34Gh").arg(running.pid);
    writeFile(deadPick + QStringLiteral("/County.TCL"), "a pick of an import that was killed");
    writeFile(livePick + QStringLiteral("/County.TCL"), "a pick on its way");
    writeFile(temp + QStringLiteral("/pick-Xy34Zw/MEET.TCL"), "not a run's");

    host.queueFile(zipOf(QStringLiteral("results.zip"), {{"County.TCL", resultsFile("O").data()}}));
    host.queueAnswer(ui::vbOK); // where the members went
    host.queueFile(QString());  // no file picked in the second dialog
    host.queueAnswer(ui::vbOK); // no valid import file selected
    frmImpCL form;
    show<frmImpCL>(form, nullptr);
    const QString unpacked = host.prompts(ui::PromptKind::OpenFile).last().text;
    EXPECT_TRUE(unpacked.startsWith(temp + QStringLiteral("/pick-%1-").arg(::getpid()))) << unpacked.toStdString();
    EXPECT_FALSE(QFileInfo::exists(deadPick));
    EXPECT_EQ(readFile(livePick + QStringLiteral("/County.TCL")), QByteArray("a pick on its way"));
    EXPECT_TRUE(QFileInfo::exists(temp + QStringLiteral("/pick-Xy34Zw/MEET.TCL")));
}

TEST_F(ImportDialogTest, AZipWithoutAnInterchangeMemberClosesTheDialogSayingWhy)
{
    host.queueFile(zipOf(QStringLiteral("empty.zip"), {{"notes.txt", "nothing"}}));
    okTo(2);
    frmImpCL form;
    show<frmImpCL>(form, nullptr);
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("No import files found in the selected Zip file."),
                                       QStringLiteral("No valid import file selected.")}));
    EXPECT_FALSE(form.isVisible());
}

// The import's tables are the program's shared recordsets: a dialog that ends before it opened
// them leaves them as another window holds them.
TEST_F(ImportDialogTest, AnImportEndedBeforeItsFileIsChosenLeavesTheTablesOfOtherWindowsOpen)
{
    gRsAthlete = gDb.OpenRecordset(QStringLiteral("ATHLETE"), db::dbOpenTable); // as the entries windows hold it
    host.queueFile(QString());
    okTo(1);
    {
        frmImpCL form;
        show<frmImpCL>(form, nullptr);
        EXPECT_EQ(messages(), QStringList{QStringLiteral("No valid import file selected.")});
    }
    EXPECT_TRUE(gRsAthlete.IsOpen());
    gRsAthlete.Close();
}

// The counters are rows 0 to 3 of the counts panel: another index changes none of its labels.
TEST_F(ImportDialogTest, ACounterPastTheFourRowsChangesNoLabel)
{
    frmImpCL form;
    const auto labels = [&form] {
        QStringList out;
        for (std::size_t i = 0; i < form.lblRecs.size(); ++i)
            out << form.lblRecs[i]->text() + QLatin1Char('|') + QString::number(form.lblRecs[i]->isVisibleTo(&form))
                       + QLatin1Char('|') + form.lblImported[i]->text() + QLatin1Char('|')
                       + QString::number(form.lblImported[i]->isVisibleTo(&form));
        out << form.lblRank->text() + QLatin1Char('|') + QString::number(form.lblRank->isVisibleTo(&form));
        return out;
    };
    const QStringList before = labels();
    for (const int index : {-1, 4}) {
        SCOPED_TRACE(index);
        ImportFeedback& feedback = form;
        feedback.count(index, 7);
        feedback.countCaption(index, QStringLiteral("Athletes"));
        EXPECT_EQ(labels(), before);
    }
    ImportFeedback& feedback = form;
    feedback.count(3, 7);
    feedback.countCaption(3, QStringLiteral("Relay Entries"));
    EXPECT_EQ(form.lblImported[3]->text(), QStringLiteral("7"));
    EXPECT_EQ(form.lblRecs[3]->text(), QStringLiteral("Relay Entries"));
}

TEST_F(ImportDialogTest, AnUnsafeMemberIsNamedAndRefusedWhileTheOthersCanBeImported)
{
    host.queueFile(zipOf(QStringLiteral("mixed.zip"), {{"../escape.tcl", "X"}, {"good.tcl", resultsFile("O").data()}}));
    host.queueAnswer(ui::vbOK);
    host.queueAnswer(ui::vbOK);
    host.queueFile(QStringLiteral("good.tcl"));
    frmImpCL form;
    show<frmImpCL>(form, [&](frmImpCL& d) {
        tickNew(d);
        EXPECT_TRUE(click(d, QStringLiteral("cmdImp"), 0));
    });
    EXPECT_EQ(messages().first(), QStringLiteral("There was an error extracting from your ZIP file.  Error: 1004\r"
                                                 "These files inside the zip file have names that lead out of the "
                                                 "folder they are unpacked into, so they were not unpacked:\r"
                                                 "../escape.tcl\r"));
    EXPECT_FALSE(QFileInfo::exists(home() + QStringLiteral("/KSRNTemp/escape.tcl")));
    EXPECT_EQ(count("MEET"), 1);
}

// The peak of this process's resident memory, in bytes, from the system's account of it; -1 when
// it cannot be read. RESET starts a new peak from now (false when the system refuses).
qint64 PeakMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    return -1;
}
bool ResetPeakMemory()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// A member that declares 300 bytes and inflates past the pick's bound is refused with the bound
// named; nothing of it is kept, and it is never held in memory.
TEST_F(ImportDialogTest, AMemberThatInflatesPastThePicksBoundIsRefusedKeepingNothing)
{
    const QString zip = homeFile(QStringLiteral("results.zip"));
    ASSERT_TRUE(ks::test::WriteZerosDeclaring(zip, "County.TCL", kImportZipLimit + 1024 * 1024, 300));
    ASSERT_LT(QFileInfo(zip).size(), 2 * 1024 * 1024);
    host.queueFile(zip);
    okTo(2);
    const bool measured = ResetPeakMemory();
    const qint64 before = PeakMemory();
    frmImpCL form;
    show<frmImpCL>(form, nullptr);
    const qint64 peak = PeakMemory();
    EXPECT_EQ(messages(), (QStringList{UnpackTooLargeText(kImportZipLimit), QStringLiteral("No valid import file selected.")}));
    EXPECT_TRUE(messages().first().startsWith(QStringLiteral("The zip file unpacks to more than 262")))
        << messages().first().toStdString();
    EXPECT_TRUE(messages().first().endsWith(QStringLiteral("144 kilobytes, the most accepted here. Nothing of it was kept.")))
        << messages().first().toStdString();
    QStringList left;
    for (QDirIterator it(home() + QStringLiteral("/KSRNTemp"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         it.hasNext();)
        left << it.next();
    EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(count("MEET"), 0);
    if (measured && before > 0)
        RecordProperty("peak_growth_bytes", std::to_string(peak - before));
    if (measured && before > 0)
        EXPECT_LT(peak - before, qint64(64) * 1024 * 1024) << "the member was held in memory";
}

TEST_F(ImportDialogTest, ZipsNamedLikeBackupsAreRefusedByTheirNamesOnly)
{
    struct Case {
        const char* name;
        bool roster;
        const char* starts; // "" : not refused by its name
    };
    const Case cases[] = {
        {"swdvbk-club.zip", false, "The file you selected is a Corvane Dorvale for Windows (WIN-DV) Backup file.\r1. "},
        {"KsRnBk-01.ZIP", false, "The file you selected is a Corvane Kestrun Backup file and cannot be used"},
        {"CVBackup.zip", false, "The file you selected is a Corvane WIN-KS or DOS-DV Backup file and cannot"},
        {"SwDv-meet.zip", true, "This is a Corvane Dorvale (WIN-DV) Backup file - it cannot be imported directly"},
        {"ksrnbk-02.zip", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.clear();
        host.queueFile(zipOf(QString::fromLatin1(c.name), {{"notes.txt", "nothing"}}));
        okTo(2);
        if (c.roster) {
            frmImpAthletes form;
            show<frmImpAthletes>(form, nullptr);
        } else {
            frmImpCL form;
            show<frmImpCL>(form, nullptr);
        }
        ASSERT_EQ(messages().size(), 2);
        if (*c.starts)
            EXPECT_TRUE(messages().first().startsWith(QString::fromLatin1(c.starts))) << messages().first().toStdString();
        else
            EXPECT_EQ(messages().first(), QStringLiteral("No Roster files found in selected Zip file."));
        EXPECT_EQ(messages().last(),
                  c.roster ? QStringLiteral("No import file selected.") : QStringLiteral("No valid import file selected."));
    }
}

TEST_F(ImportDialogTest, OkWithoutAVenueAsksForOneAndAFileOfAnotherNameStartsNothing)
{
    host.queueFile(write(QStringLiteral("county.tcl"), resultsFile().data()));
    okTo(1);
    frmImpCL form;
    show<frmImpCL>(form, [&](frmImpCL& d) {
        EXPECT_FALSE(d.optInOut[0]->isChecked() || d.optInOut[1]->isChecked());
        EXPECT_TRUE(click(d, QStringLiteral("cmdImp"), 0));
        EXPECT_TRUE(d.cmdImp[0]->isVisible());
        EXPECT_TRUE(click(d, QStringLiteral("cmdImp"), 1));
    });
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Please select either Outdoor or Indoor.")});
    EXPECT_EQ(count("MEET"), 0);
}

TEST_F(ImportDialogTest, AFileOfItsHeaderAloneShowsNoMeet)
{
    host.queueFile(write(QStringLiteral("header.tcl"), ImportFileBuilder().data()));
    frmImpCL form;
    show<frmImpCL>(form, [&](frmImpCL& d) {
        EXPECT_EQ(text(d, "lblInfo", 2), QStringLiteral("(Not Applicable)"));
        // Five rows: the file name and four of the file's fields, none past them.
        EXPECT_EQ(FindControl(d, QStringLiteral("lblInfo"), 4), nullptr);
        EXPECT_TRUE(click(d, QStringLiteral("cmdImp"), 1));
    });
}

// The file's kind names the counts beside the run: a roster's has no meets or relays to count
// (the first and last rows hidden).
TEST_F(ImportDialogTest, TheCountsAreNamedForTheFilesKind)
{
    struct Case {
        const char* type;
        QStringList captions; // "" a row hidden
    };
    const Case cases[] = {
        {"05", {"Meets", "Teams", "Individual Results", "Relay Results"}},
        {"03", {"", "Teams", "Athletes", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        host.clear();
        ImportFileBuilder b(c.type);
        b.team("ABC", "Abbey Club").athlete("F", "Dale", "Ann", "", "201");
        host.queueFile(write(QStringLiteral("kind.tcl"), b.data()));
        frmImpCL form;
        show<frmImpCL>(form, [&](frmImpCL& d) {
            for (int i = 0; i < 4; ++i) {
                SCOPED_TRACE(i);
                const QString& caption = c.captions[i];
                EXPECT_EQ(d.lblRecs[i]->isVisible(), !caption.isEmpty());
                EXPECT_EQ(d.lblImported[i]->isVisible(), !caption.isEmpty());
                if (!caption.isEmpty())
                    EXPECT_EQ(d.lblRecs[i]->text(), caption);
            }
            EXPECT_TRUE(click(d, QStringLiteral("cmdImp"), 1));
        });
    }
}

TEST_F(ImportDialogTest, CancelDuringARunAsksAndStopsOnlyOnYes)
{
    for (const int answer : {ui::vbNo, ui::vbYes}) {
        SCOPED_TRACE(answer);
        host.clear();
        for (const char* table : {"RESULT", "ATHLETE", "COACHES", "TEAM", "MEET"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        host.queueFile(write(QStringLiteral("county.tcl"), resultsFile("O").data()));
        host.queueAnswer(answer);
        if (answer == ui::vbYes)
            okTo(2); // the run's own word that it stopped, and that not all was imported
        frmImpCL form;
        bool asked = false;
        QObject::connect(form.SSPProgress, &ui::Panel3D::floodChanged, &form, [&](int percent) {
            if (percent > 0 && !asked) {
                asked = true;
                EXPECT_TRUE(click(form, QStringLiteral("cmdImp"), 1));
            }
        });
        show<frmImpCL>(form, [&](frmImpCL& d) {
            tickNew(d);
            EXPECT_TRUE(click(d, QStringLiteral("cmdImp"), 0));
            EXPECT_TRUE(d.isVisible()); // the question's Cancel closes nothing
            EXPECT_TRUE(click(d, QStringLiteral("cmdImp"), 1));
        });
        EXPECT_TRUE(asked);
        EXPECT_EQ(messages().first(), QStringLiteral("Do you want to stop importing this file?"));
        EXPECT_EQ(count("MEET"), answer == ui::vbYes ? 0 : 1);
    }
}

TEST_F(ImportDialogTest, TheCloseBoxDuringARunAsksThenStopsItAndClosesTheTablesAfterwards)
{
    host.queueFile(write(QStringLiteral("county.tcl"), resultsFile("O").data()));
    host.queueAnswer(ui::vbYes);
    okTo(2);
    frmImpCL form;
    bool closed = false;
    QObject::connect(form.SSPProgress, &ui::Panel3D::floodChanged, &form, [&](int percent) {
        if (percent > 0 && !closed) {
            closed = true;
            form.close(); // the window's close box
            EXPECT_TRUE(form.isVisible());
        }
    });
    show<frmImpCL>(form, [&](frmImpCL& d) {
        tickNew(d);
        EXPECT_TRUE(click(d, QStringLiteral("cmdImp"), 0));
        EXPECT_TRUE(d.close());
    });
    EXPECT_EQ(messages().first(), QStringLiteral("Do you want to stop importing this file?"));
    EXPECT_EQ(count("MEET"), 0);
    EXPECT_FALSE(form.isVisible());
}

// Once the close box's question was answered Yes, a Cancel while the run winds down is not
// put to the coach again.
TEST_F(ImportDialogTest, ACancelAfterTheCloseBoxWasAnsweredYesAsksNothingMore)
{
    host.queueFile(write(QStringLiteral("county.tcl"), resultsFile("O").data()));
    host.queueAnswer(ui::vbYes);
    okTo(2);
    frmImpCL form;
    int steps = 0;
    QObject::connect(form.SSPProgress, &ui::Panel3D::floodChanged, &form, [&](int percent) {
        if (steps == 0 && percent > 0) {
            ++steps;
            form.close(); // the window's close box; its question comes at the end of this step
        } else if (steps == 1) {
            ++steps; // the stopped run's next step
            EXPECT_TRUE(click(form, QStringLiteral("cmdImp"), 1));
        }
    });
    show<frmImpCL>(form, [&](frmImpCL& d) {
        tickNew(d);
        EXPECT_TRUE(click(d, QStringLiteral("cmdImp"), 0));
        EXPECT_TRUE(d.close());
    });
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(messages().count(QStringLiteral("Do you want to stop importing this file?")), 1);
    EXPECT_TRUE(host.drained());
    EXPECT_EQ(count("MEET"), 0);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(ImportDialogTest, TheRosterDialogRefusesAResultsFile)
{
    host.queueFile(write(QStringLiteral("county.tcl"), resultsFile("O").data()));
    okTo(1);
    frmImpAthletes form;
    show<frmImpAthletes>(form, nullptr);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Not a Team Roster file.")});
}

TEST_F(ImportDialogTest, ARosterFileAddsItsTeamAndAthletes)
{
    ImportFileBuilder roster("03");
    roster.team("ABC", "Abbey Club").athlete("F", "Dale", "Ann", "", "201").athlete("M", "Eddy", "Ben", "", "202");
    host.queueFile(write(QStringLiteral("roster.tcl"), roster.data()));
    host.queueAnswer(ui::vbOK); // the count of athletes imported
    frmImpAthletes form;
    show<frmImpAthletes>(form, [&](frmImpAthletes& d) {
        EXPECT_EQ(text(d, "lblInfo", 1), QStringLiteral("Team Roster"));
        // A roster's three rows: the file name, its maker and its kind; no meet row.
        EXPECT_EQ(FindControl(d, QStringLiteral("lblInfo"), 2), nullptr);
        EXPECT_FALSE(d.CSCboTeam[0]->isVisible());
        EXPECT_TRUE(click(d, QStringLiteral("SSChkImport"), 1));
        EXPECT_TRUE(click(d, QStringLiteral("cmdImp"), 0));
        EXPECT_EQ(d.cmdImp[1]->text(), QStringLiteral("Close"));
        EXPECT_TRUE(click(d, QStringLiteral("cmdImp"), 1));
    });
    EXPECT_EQ(count("TEAM"), 1);
    EXPECT_EQ(count("ATHLETE"), 2);
    EXPECT_EQ(gTeamCount, 1);
}

// A swimming roster's lines: an athlete each.
QByteArray SwimmingRoster()
{
    ImportFileBuilder b;
    b.add(MakeLine("D1", {{3, 3, "F"}, {9, 28, "Lake"}, {29, 48, "Ann"}}, 130))
        .add(MakeLine("D1", {{3, 3, "M"}, {9, 28, "Reed"}, {29, 48, "Bo"}}, 130));
    return b.data();
}

TEST_F(ImportDialogTest, TheSwimmingModePresetsTheOnlyTeamAndImportsIntoIt)
{
    const qint32 team = addTeam(QStringLiteral("SWM"));
    gTeamCount = GetTeamArray();
    host.queueFile(write(QStringLiteral("club.cv3"), SwimmingRoster()));
    host.queueAnswer(ui::vbOK); // the count of athletes imported
    frmImpAthletes form;
    form.setProperty("fromSWKS", true);
    show<frmImpAthletes>(form, [&](frmImpAthletes& d) {
        EXPECT_TRUE(d.CSCboTeam[0]->isVisible());
        EXPECT_FALSE(d.chkIncCompNO->isVisible());
        EXPECT_EQ(d.CSCboTeam[0]->listIndex(), 1);
        EXPECT_TRUE(text(d, "lblInfo", 0).isEmpty());
        EXPECT_TRUE(click(d, QStringLiteral("cmdImp"), 0));
        EXPECT_TRUE(click(d, QStringLiteral("cmdImp"), 1));
    });
    EXPECT_EQ(messages().first(), QStringLiteral("2 athletes imported."));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ATHLETE WHERE Team = ?"), {db::Variant(team)}), 2);
}

// Each line after the header carries its own checksum in columns 129-130: a letter changed after
// the file was written, on its first athlete line or on its last, refuses the whole file.
TEST_F(ImportDialogTest, TheSwimmingModeRefusesARosterWithALineChangedAfterItWasWritten)
{
    addTeam(QStringLiteral("SWM"));
    gTeamCount = GetTeamArray();
    for (const auto& [was, now] : {std::pair{"Lake", "Lako"}, std::pair{"Reed", "Reid"}}) {
        SCOPED_TRACE(was);
        host.clear();
        QByteArray data = SwimmingRoster();
        ASSERT_EQ(data.count(was), 1);
        data.replace(was, now);
        host.queueFile(write(QStringLiteral("club.cv3"), data));
        okTo(2);
        frmImpAthletes form;
        form.setProperty("fromSWKS", true);
        show<frmImpAthletes>(form, nullptr);
        EXPECT_EQ(
            messages(),
            (QStringList{QStringLiteral("This file's Integrity has been compromised - please request another copy of the file."),
                         QStringLiteral("No import file selected.")}));
        EXPECT_EQ(count("ATHLETE"), 0);
    }
}

TEST_F(ImportDialogTest, TheSwimmingModeWantsATeamChosenAmongSeveral)
{
    addTeam(QStringLiteral("SWM"));
    const qint32 second = addTeam(QStringLiteral("TWO"));
    gTeamCount = GetTeamArray();
    host.queueFile(write(QStringLiteral("club.cv3"), SwimmingRoster()));
    okTo(2);
    frmImpAthletes form;
    form.setProperty("fromSWKS", true);
    show<frmImpAthletes>(form, [&](frmImpAthletes& d) {
        EXPECT_EQ(d.CSCboTeam[0]->listIndex(), 0);
        EXPECT_TRUE(click(d, QStringLiteral("cmdImp"), 0));
        EXPECT_TRUE(d.cmdImp[0]->isVisible());
        EXPECT_TRUE(pick(d, QStringLiteral("CSCboTeam(0)"), 2));
        EXPECT_TRUE(click(d, QStringLiteral("cmdImp"), 0));
        EXPECT_TRUE(click(d, QStringLiteral("cmdImp"), 1));
    });
    EXPECT_EQ(messages().first(), QStringLiteral("You must select a Team."));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ATHLETE WHERE Team = ?"), {db::Variant(second)}), 2);
}

} // namespace
} // namespace ks::test
