// The entries import dialog as a person drives it: a loose file and a zip picked, refused files,
// the check shown, Merge or Replace chosen, the import run, and the exceptions report viewed and
// read back from PDF, also as the template tool renders it.
#include "EntriesImportFixture.h"

#include "base/ShellLink.h"
#include "common/Drive.h"
#include "common/PdfText.h"
#include "data/GetOptions.h"
#include "reports/ReportPreviewFixture.h"
#include "interchange/frmImpEntries.h"
#include "platform/report/PageModel.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/ui/StatusPanels.h"
#include "reportkit/ReportRunner.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

#include <zip.h>

using namespace ks;
using namespace ks::test;

namespace {

class EntriesDialogTest : public EntriesImportTest {
protected:
    void SetUp() override
    {
        EntriesImportTest::SetUp();
        gShell.showReportPreview = nullptr;
        team = addTeam(QStringLiteral("ABC"));
        meet = addMeet(QDate(2026, 4, 18), QString(), QStringLiteral("O"), QStringLiteral("County Open"));
        dash = addEntryEvent({.meet = meet, .mtEv = 1});
        ames = addAthlete(team, QStringLiteral("M"), QStringLiteral("Ames"));
        addEntry({.meet = meet, .athlete = ames, .team = team, .mtEvent = dash, .score = 1300});
    }
    // Ames in the dash and the 200, and Zorn, who is not stored, in the dash.
    static QByteArray entriesFile()
    {
        EntriesFileBuilder b;
        b.meetLines().team("ABC", "ABC").athlete("M", "Ames", "A");
        b.entry({.number = "1", .seed = "12.40", .own = true, .heat = "1", .lane = "4"});
        b.entry({.number = "2", .distance = "200"});
        b.athlete("M", "Zorn", "Zak", "", "", "05/06-12");
        b.entry({.number = "1"});
        return b.data();
    }
    void TearDown() override
    {
        gShell.showReportPreview = nullptr;
        EntriesImportTest::TearDown();
    }
    QString write(const QString& name, const QByteArray& data) { return WriteTestFile(homeFile(name), data); }
    QString zipOf(const QString& name, const QByteArray& member, const QByteArray& data)
    {
        const QString path = homeFile(name);
        int err = 0;
        zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        EXPECT_NE(za, nullptr);
        zip_source_t* src = zip_source_buffer(za, data.constData(), zip_uint64_t(data.size()), 0);
        EXPECT_GE(zip_file_add(za, member.constData(), src, ZIP_FL_ENC_RAW), 0);
        EXPECT_EQ(zip_close(za), 0);
        return path;
    }
    // Shows the dialog; DRIVE runs while it is open (nullptr: it closes by itself).
    void show(const std::function<void(frmImpEntries&)>& drive)
    {
        frmImpEntries form;
        if (drive)
            host.queueModal(QStringLiteral("frmImpEntries"), [drive](QDialog& d) { drive(dynamic_cast<frmImpEntries&>(d)); });
        ui::ShowModal(form);
        EXPECT_FALSE(form.isVisible());
    }
    static QString label(QWidget& d, const char* name, int index)
    {
        auto* l = qobject_cast<QLabel*>(FindControl(d, QString::fromLatin1(name), index));
        return l ? l->text() : QString();
    }
    qint32 entries() { return number(QStringLiteral("SELECT COUNT(*) FROM ENTRY WHERE Meet = ?"), {meet}); }
    // A meet without entries: Merge is chosen and no choice shown; OK imports the file, which
    // leaves out Zorn's entry (no report), and the dialog is closed.
    void importUnasked(frmImpEntries& d)
    {
        EXPECT_FALSE(d.fEntries->isVisible());
        EXPECT_TRUE(d.optMerge[0]->isChecked());
        host.queueAnswer(ui::vbNo);
        EXPECT_TRUE(click(d, QStringLiteral("cmdImp"), 0));
        EXPECT_TRUE(click(d, QStringLiteral("cmdImp"), 1));
    }

    qint32 meet = 0, dash = 0, ames = 0;
};

TEST_F(EntriesDialogTest, MergeThenReplaceThenTheExceptionsReport)
{
    const QString path = write(QStringLiteral("County.tcl"), entriesFile());
    host.queueFile(path);
    host.queueAnswer(ui::vbNo); // the check's question: no report now
    show([&](frmImpEntries& d) {
        EXPECT_EQ(QString(d.lblClfile->text()).remove(QChar(0x200B)), path); // shown with breaks after each folder
        EXPECT_EQ(d.lblClfile->toolTip(), path);
        EXPECT_EQ(label(d, "lblInfo", 0), QStringLiteral("Test Club   version: KS 4.0 on ")); // creator and version whole
        EXPECT_EQ(label(d, "lblInfo", 1), QStringLiteral("Meet Entries from KSRN"));
        EXPECT_EQ(label(d, "lblInfo", 2), QStringLiteral("County Open"));
        EXPECT_EQ(label(d, "lblInfo", 5), QStringLiteral("Test Club"));
        EXPECT_EQ(d.StatusBarImport->panelText(0), QStringLiteral(" Import File Checked - Click OK to Import"));
        EXPECT_TRUE(d.fEntries->isVisible()) << "the meet has entries";
        EXPECT_FALSE(d.optMerge[0]->isChecked() || d.optMerge[1]->isChecked());
        EXPECT_TRUE(d.fAthletes->isVisible()) << "Zorn is not stored";
        EXPECT_TRUE(d.lblCustomTimes->isVisible());
        EXPECT_EQ(d.lblCustomTimes->text(), QStringLiteral("Hand entered Custom Times in file: 1"));

        host.queueAnswer(ui::vbOK);
        EXPECT_TRUE(click(d, QStringLiteral("cmdImp"), 0));
        EXPECT_EQ(messages().last(), QStringLiteral("You must select either Merge or Replace Entries"));
        EXPECT_EQ(entries(), 1);

        EXPECT_TRUE(click(d, QStringLiteral("optMerge"), 0));
        EXPECT_TRUE(click(d, QStringLiteral("chkAddNew")));
        host.queueAnswer(ui::vbOK);
        EXPECT_TRUE(click(d, QStringLiteral("cmdImp"), 0));
        EXPECT_EQ(messages().last(), QStringLiteral("3 Individual Entries imported.\r0 Relay Entries imported."));
        EXPECT_FALSE(d.cmdImp[0]->isVisible());
        EXPECT_EQ(d.cmdImp[1]->text(), QStringLiteral("Close"));
        EXPECT_TRUE(click(d, QStringLiteral("cmdImp"), 1));
    });
    EXPECT_EQ(entries(), 3);
    EXPECT_EQ(number(QStringLiteral("SELECT Score FROM ENTRY WHERE Athlete = ? AND MtEvent = ?"), {ames, dash}), 1240);
    EXPECT_EQ(rows("ATHLETE"), 2);

    // Zorn gone from the database, the file replaces the meet's entries without adding him: his
    // entry is left out and named in the exceptions report.
    exec(QStringLiteral("DELETE FROM ATHLETE WHERE Last = 'Zorn'"));
    host.clear();
    host.queueFile(path);
    host.queueAnswer(ui::vbNo);
    QString reportText;
    QString previewText;
    show([&](frmImpEntries& d) {
        EXPECT_TRUE(click(d, QStringLiteral("optMerge"), 1));
        host.queueAnswer(ui::vbYes); // view the exception report
        gShell.showReportPreview = [&](bool) {
            previewText = ReportTexts(*gRptReport).join(QLatin1Char(' '));
            if (HavePoppler()) {
                const QString pdf = homeFile(QStringLiteral("exceptions.pdf"));
                EXPECT_TRUE(report::ExportPdf(gRptReport->pages(), pdf, gRptReport->title()));
                reportText = PdfText(pdf);
            }
        };
        EXPECT_TRUE(click(d, QStringLiteral("cmdImp"), 0));
        EXPECT_EQ(messages().last(), QStringLiteral("2 Individual Entries imported.\r0 Relay Entries imported.\r"
                                                    "1 Entries not Imported.\rDo you want to view the exception report?"));
        EXPECT_TRUE(click(d, QStringLiteral("cmdImp"), 1));
    });
    EXPECT_EQ(entries(), 2);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ENTRY INNER JOIN ATHLETE ON ENTRY.Athlete = ATHLETE.Athlete "
                                    "WHERE Last = 'Zorn'")),
              0);
    gShell.showReportPreview = nullptr;
    EXPECT_TRUE(previewText.contains(QStringLiteral("Entry Import Exceptions")));
    if (!HavePoppler())
        return;
    ExpectInOrder(reportText, {"Entry Import Exceptions", "County Open", "Athlete not found in the database", "Team", "Athlete",
                               "ABC", "Zorn, Zak", "M", "#1", "M Open 100m", "Rows: 1"});

    // The report's tables as the import left them, rendered by the template tool from the file.
    CloseReportsDB();
    const QString pdf = homeFile(QStringLiteral("tool.pdf"));
    QProcess tool;
    tool.start(QStringLiteral(KESTRUN_KSREPORT), {homeFile(QStringLiteral("Reports/TFEntryImport.rpt")), gRptPath, pdf});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_TRUE(QString::fromUtf8(tool.readAllStandardOutput()).startsWith(QLatin1String("1 pages, ")));
    ExpectInOrder(PdfText(pdf), {"Entry Import Exceptions", "County Open", "Athlete not found in the database", "Team", "Athlete",
                                 "ABC", "Zorn, Zak", "M", "#1", "M Open 100m", "Rows: 1"});
}

TEST_F(EntriesDialogTest, AZipOffersItsEntriesFilesAndAMeetNotStoredIsMadeOnOk)
{
    exec(QStringLiteral("UPDATE MEET SET MName = 'Other Meet', Start = #2026-05-01#"));
    const QString zip = zipOf(QStringLiteral("entries.zip"), "County.tcl", entriesFile());
    host.queueFile(zip);
    host.queueAnswer(ui::vbOK); // where the members went
    host.queueFile(QStringLiteral("County.tcl"));
    host.queueAnswer(ui::vbNo);
    show([&](frmImpEntries& d) { importUnasked(d); });
    const qint32 made = number(QStringLiteral("SELECT Meet FROM MEET WHERE MName = 'County Open' AND Start = #2026-04-18#"));
    ASSERT_GT(made, 0);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ENTRY WHERE Meet = ?"), {made}), 2);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM MTEVENTE WHERE Meet = ?"), {made}), 2);
}

// The file's meet is stored but has no entries yet: there is nothing to merge with or replace,
// so the choice is not shown and the entries go in as a merge.
TEST_F(EntriesDialogTest, AStoredMeetWithoutEntriesOffersNoMergeOrReplace)
{
    exec(QStringLiteral("DELETE FROM ENTRY"));
    host.queueFile(write(QStringLiteral("County.tcl"), entriesFile()));
    host.queueAnswer(ui::vbNo); // the check's question: no report now
    show([&](frmImpEntries& d) { importUnasked(d); });
    EXPECT_EQ(entries(), 2);
    EXPECT_EQ(number(QStringLiteral("SELECT Meet FROM MEET WHERE MName = 'County Open'")), meet);
}

// The meet's start date is the eight columns 93-100 of the B1 line, shown in the system's date
// order with its two-digit year whole; the creation date and time come from the A1 line.
TEST_F(EntriesDialogTest, TheFileHeaderShowsTheMeetsStartDateAndWhenTheFileWasMade)
{
    EntriesFileBuilder b;
    b.meetLines("Spring Relays", "11/05-27").team("ABC", "ABC").athlete("M", "Ames", "A");
    b.entry({.number = "1"});
    // The builder's A1 line with the date (63-70) and time (71-78) the file was made.
    QByteArray data = b.data();
    data.replace(
        0, data.indexOf('\r'),
        MakeLine(
            "A1",
            {{3, 4, "02"}, {30, 54, "Test Club"}, {55, 56, "KS"}, {58, 62, "4.0"}, {63, 70, "10/30-26"}, {71, 78, "14:05"}}));
    const QString path = write(QStringLiteral("Spring.tcl"), data);

    const quint8 kept = gDateOrder;
    struct Case {
        quint8 order;
        const char* start;
        const char* made;
    };
    const Case cases[] = {
        {0, "11/05/27", "Test Club   version: KS 4.0 on 10/30/26 14:05"},
        {1, "05/11/27", "Test Club   version: KS 4.0 on 30/10/26 14:05"},
        {2, "27/11/05", "Test Club   version: KS 4.0 on 26/10/30 14:05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.order));
        gDateOrder = c.order;
        host.clear();
        host.queueFile(path);
        show([&](frmImpEntries& d) {
            EXPECT_EQ(label(d, "lblInfo", 2), QStringLiteral("Spring Relays"));
            EXPECT_EQ(label(d, "lblInfo", 3), QString::fromLatin1(c.start));
            EXPECT_EQ(label(d, "lblInfo", 0), QString::fromLatin1(c.made));
            EXPECT_FALSE(d.fEntries->isVisible()) << "a meet not stored";
            EXPECT_TRUE(click(d, QStringLiteral("cmdImp"), 1));
        });
        EXPECT_EQ(messages(), QStringList());
    }
    gDateOrder = kept;
    EXPECT_EQ(entries(), 1);
}

TEST_F(EntriesDialogTest, FilesWithoutEntriesAreRefusedAndTheDialogCloses)
{
    struct Case {
        const char* what;
        std::function<QString()> file;
        QStringList said;
    };
    const Case cases[] = {
        {"a backup by its name",
         [&] { return zipOf(QStringLiteral("ksrnbk-club.zip"), "a.tcl", entriesFile()); },
         {QStringLiteral("The file you selected is a Corvane Backup file and does not contain entries for import."),
          QStringLiteral("No valid import file selected.")}},
        {"a results file",
         [&] { return write(QStringLiteral("results.tcl"), ImportFileBuilder("05").data()); },
         {QStringLiteral("Not valid for Import.")}},
        // The kind is read from columns 3-4 of the first line, which may end the file.
        {"the kind's columns alone",
         [&] { return write(QStringLiteral("four.tcl"), "A102"); },
         {QStringLiteral("Problem getting Meet Information")}},
        {"one column short of the kind",
         [&] { return write(QStringLiteral("three.tcl"), "A10"); },
         {QStringLiteral("Not valid for Import.")}},
        {"a zip without entries files",
         [&] { return zipOf(QStringLiteral("notes.zip"), "notes.txt", "nothing"); },
         {QStringLiteral("No import files found in the selected Zip file."), QStringLiteral("No valid import file selected.")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.clear();
        host.queueFile(c.file());
        for (qsizetype i = 0; i < c.said.size(); ++i)
            host.queueAnswer(ui::vbOK);
        show(nullptr);
        EXPECT_EQ(messages(), c.said);
        EXPECT_EQ(entries(), 1);
    }
}

} // namespace
