// The standards and records import dialogs driven as a person would: the file loose or out of a
// standards zip, the names the file's name gives, the header's venue, a changed name asked about,
// a refused name that keeps the dialog open, and the set in use open again afterwards.
#include "TransferFixture.h"

#include "common/Drive.h"
#include "interchange/frmExStd.h"
#include "interchange/frmImpRec.h"
#include "interchange/frmImpStd.h"
#include "base/LocalText.h"
#include "platform/ui/Host.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <zip.h>

namespace ks::test {
namespace {

// Each test queues the files to be picked and the message-box answers on host, then runs the form
// through show. The queues are used up in the order the dialog asks, so the sequence of queue
// calls in a test spells out the dialog's sequence of prompts; adding a prompt to a dialog means
// adding its answer at the same place here.
class TransferDialogsTest : public TransferTest {
protected:
    QString zipOf(const QString& name, const QList<QPair<QByteArray, QByteArray>>& members)
    {
        const QString path = homeFile(name);
        WriteZip(path, members);
        return path;
    }
    // Shows FORM; DRIVE runs while it is open (nullptr: it closes by itself).
    template <class Form>
    void show(Form& form, const std::function<void(Form&)>& drive = nullptr)
    {
        // The driver has to be queued before ShowModal, which does not return until the form
        // closes. The lambda holds its own copy of drive, and the cast to a reference throws if
        // the dialog found under that object name is of another type.
        if (drive)
            host.queueModal(form.objectName(), [drive](QDialog& d) { drive(dynamic_cast<Form&>(d)); });
        ui::ShowModal(form);
        // An answer left over means that a prompt the test counted on did not come up, so this
        // check also guards the number of prompts, not just their texts.
        EXPECT_TRUE(host.drained());
    }
};

// Both lines carry the set name AAAA, the default of Std, with marks 12.34 and 13.00. Tests save
// these bytes under file names that say something else, which shows whether a value came from the
// lines or from the file's name. The header type 11 marks standards; 08 marks records.
const QByteArray kTwoLines = TransferFile("11", {StdLine({}), StdLine({.mark = "13.00"})});

TEST_F(TransferDialogsTest, AStandardsZipIsUnpackedAndTheFilePickedImported)
{
    // The zip's name has the words in small letters and a hyphen after them, and both matter: the
    // refusal cases below show a zip turned away for lacking either one.
    const QString zip =
        zipOf(QStringLiteral("mark standards-2010.zip"),
              {{"Standards-AAAA.tcl", kTwoLines}, {"Standards-BBBB.tcl", TransferFile("11", {StdLine({.set = "BBBB"})})}});
    host.queueFile(zip);
    host.queueAnswer(ui::vbOK); // where the files went
    // The second pick is a member of the zip, given by its bare name. The label check below
    // compares just the end of the path, so the test does not depend on the folder the zip was
    // unpacked into.
    host.queueFile(QStringLiteral("Standards-AAAA.tcl"));
    host.queueAnswer(ui::vbOK); // the count
    frmImpStd form;
    // The form type is spelled out because a lambda cannot be deduced as a std::function
    // parameter. Calls without a driver can leave it out.
    show<frmImpStd>(form, [](frmImpStd& d) {
        EXPECT_TRUE(d.lblFileName->text().endsWith(QLatin1String("/Standards-AAAA.tcl")));
        // Here the file's name and the set column of its lines agree on AAAA. The test with
        // Standards-X.tcl tells the two sources apart.
        EXPECT_EQ(d.txtStdName->text(), QStringLiteral("AAAA"));
        EXPECT_TRUE(d.lblHelp->text().startsWith(QLatin1String("You can change the Standard Name")));
        EXPECT_TRUE(click(d, QStringLiteral("cmdImport"), 0));
    });
    EXPECT_EQ(messages().last(), QStringLiteral("A Total of 2 Standards were imported."));
    // Both members were unpacked, but the two rows come from the picked one; the BBBB member would
    // have added a row to another set.
    EXPECT_EQ(rowsOf(QStringLiteral("AAAA")), 2);
    EXPECT_EQ(host.prompts(ui::PromptKind::OpenFile).first().filter, QStringLiteral("Standard files (*.tcl,*.zip)|*.tcl;*.zip"));
}

TEST_F(TransferDialogsTest, FilesTheStandardsDialogRefusesAsItOpens)
{
    struct Case {
        const char* label;
        // Kept as a function and not run while the table is built, because the loop clears host at
        // the start of each case and would throw away anything queued earlier.
        std::function<void()> queue; // the files picked and the boxes answered
        const char* message;
    };
    const QString loose = write(QStringLiteral("ABCD.TCL"), kTwoLines);
    // The name has the form of a standards file, hyphen included, so the refusal can come just
    // from what the file holds: a header of type 08 and a G1 line.
    const QString records = write(QStringLiteral("Standards-REC.tcl"), TransferFile("08", {MakeLine("G1", {{4, 4, "M"}})}));
    const Case cases[] = {
        {"a zip without the words",
         [&] {
             host.queueFile(zipOf(QStringLiteral("spring.zip"), {{"Standards-AAAA.tcl", kTwoLines}}));
         },
         "The zip file you selected does not contain Standards for import."},
        {"a zip named without a hyphen",
         [&] {
             // This zip has the words, so it is unpacked and asks for a member, which takes two
             // more queue entries than the case above. The member picked has a hyphen, yet the
             // file is refused: the hyphen is looked for in the zip's own name.
             host.queueFile(zipOf(QStringLiteral("Mark Standards.zip"), {{"Standards-AAAA.tcl", kTwoLines}}));
             host.queueAnswer(ui::vbOK);
             host.queueFile(QStringLiteral("Standards-AAAA.tcl"));
         },
         "Incorrect Standards File Name."},
        {"a loose file without a hyphen", [&] { host.queueFile(loose); }, "Incorrect Standards File Name."},
        // The name is cut from its last dot on, a dot in its first place too: no hyphen is left.
        {"a hyphen only past a dot in the name's first place",
         [&] { host.queueFile(write(QStringLiteral(".A-TCL"), kTwoLines)); }, "Incorrect Standards File Name."},
        {"a records file", [&] { host.queueFile(records); }, "The selected file does not contain Standards."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        host.clear();
        c.queue();
        // The box with the refusal comes last in each case, so its answer is queued after the
        // case's own entries.
        host.queueAnswer(ui::vbOK);
        frmImpStd form;
        // No driver is passed: after a refusal at opening the dialog has to close by itself.
        show(form);
        EXPECT_EQ(messages().last(), QString::fromLatin1(c.message));
        EXPECT_EQ(sets(), 0);
    }
    // Nothing was unpacked from the zip whose name lacks the words.
    EXPECT_EQ(host.prompts(ui::PromptKind::OpenFile).size(), 1);
}

TEST_F(TransferDialogsTest, AChangedSetNameIsAskedAboutAndARefusedOneKeepsTheDialogOpen)
{
    // CLUB is made, chosen and opened first so that the import finds a set in use, which it has to
    // close and open again. The last check of the test relies on this.
    makeSet(QStringLiteral("CLUB"));
    gCurrentStandard = QStringLiteral("CLUB");
    OpenStandards();
    // The file's name says X while its lines say AAAA. The first question below speaks of AAAA, so
    // the proposed name is taken from the lines.
    const QString path = write(QStringLiteral("Standards-X.tcl"), kTwoLines);
    host.queueFile(path);
    host.queueAnswer(ui::vbYes); // go on with TOOLONG
    host.queueAnswer(ui::vbOK);  // it cannot name a set
    host.queueAnswer(ui::vbYes); // go on with NEW
    host.queueAnswer(ui::vbOK);  // the count
    frmImpStd form;
    show<frmImpStd>(form, [](frmImpStd& d) {
        EXPECT_TRUE(typeInto(d, QStringLiteral("txtStdName"), QStringLiteral("TOOLONG")));
        EXPECT_TRUE(click(d, QStringLiteral("cmdImport"), 0));
        // The refusal comes after the question was answered with Yes, and the form must still be
        // open for the second name to be typed into the same box.
        EXPECT_TRUE(d.isVisible());
        // The blanks around NEW are there on purpose: the question and the stored set name below
        // both show it without them.
        EXPECT_TRUE(typeInto(d, QStringLiteral("txtStdName"), QStringLiteral(" NEW ")));
        EXPECT_TRUE(click(d, QStringLiteral("cmdImport"), 0));
    });
    const QStringList shown = messages();
    // An ASSERT, because the lines below index into the list and would read past its end if a box
    // were missing.
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown[0], QStringLiteral("You have changed the Standard name from AAAA to TOOLONG.\r\nDo you want to continue with "
                                       "this new name?"));
    EXPECT_TRUE(shown[1].startsWith(QLatin1String("TOOLONG: The name of a standard set")));
    // The second question compares with TOOLONG, not with AAAA: a name confirmed with Yes becomes
    // the one the next change is measured against, even though the import itself was refused.
    EXPECT_EQ(shown[2], QStringLiteral("You have changed the Standard name from TOOLONG to NEW.\r\nDo you want to continue with "
                                       "this new name?"));
    EXPECT_EQ(rows(QStringLiteral("SELECT StdFile FROM STDNAME ORDER BY StdFile")), (QStringList{"CLUB", "NEW"}));
    // The set in use was closed for the import and is open again.
    EXPECT_TRUE(gRsStandard.IsOpen());
}

// In German each import dialog names its frame for what it imports (a standard, a record), and
// its buttons, prompts, venues and the help under the name in the coach's words.
TEST_F(TransferDialogsTest, EachDialogsCaptionsInGerman)
{
    const QByteArray g1 =
        MakeLine("G1", {{4, 4, "M"}, {5, 10, "100", true}, {11, 11, "A"}, {12, 12, "A"}, {41, 48, "11.00", true}});
    // The language and the design-caption switch outlive this test. The switch is saved here, and
    // both are set back before the comparisons, so that later tests find English texts.
    const bool design = ui::EnglishDesignCaptions();
    SwitchLanguage(1031, QStringLiteral("German (Germany)"));
    ui::SetEnglishDesignCaptions(false);
    // Collects the captions in a fixed order: title, frame, buttons, labels. A control the form
    // does not have is skipped, which is why the standards list has seven entries and the records
    // list, with its two venue buttons, has nine.
    const auto captions = [](QDialog& d) {
        QStringList out{d.windowTitle()};
        if (auto* frame = d.findChild<QGroupBox*>(QStringLiteral("Frame2")))
            out << frame->title();
        // A member of a control array is found by its name with the index in brackets, whereas the
        // click helper takes the name and the index apart.
        for (const char* name : {"cmdImport(0)", "cmdImport(1)", "optInOut(1)", "optInOut(2)"})
            if (auto* button = d.findChild<QAbstractButton*>(QLatin1String(name)))
                out << button->text();
        for (const char* name : {"lbPrompt(0)", "Label2(0)", "lblHelp"})
            if (auto* label = d.findChild<QLabel*>(QLatin1String(name)))
                out << label->text();
        return out;
    };
    QStringList standards, records;
    host.queueFile(write(QStringLiteral("Standards-AAAA.tcl"), kTwoLines));
    {
        // The form is built after the language was switched and destroyed at the end of its block,
        // before the records dialog takes the next queued file.
        frmImpStd form;
        show<frmImpStd>(form, [&](frmImpStd& d) {
            standards = captions(d);
            // Button 1 cancels, so nothing is imported and no answer for a count box is queued.
            EXPECT_TRUE(click(d, QStringLiteral("cmdImport"), 1));
        });
    }
    host.queueFile(write(QStringLiteral("BOYS-IN_REC.TCL"), TransferFile("08", {g1})));
    {
        frmImpRec form;
        show<frmImpRec>(form, [&](frmImpRec& d) {
            records = captions(d);
            EXPECT_TRUE(click(d, QStringLiteral("cmdImport"), 1));
        });
    }
    SwitchLanguage(1033, QStringLiteral("English (United States)"));
    ui::SetEnglishDesignCaptions(design);
    // The help under the name is the table's two texts, one after the other.
    EXPECT_EQ(standards, (QStringList{"Normen importieren", "Norm", "OK", "Abbrechen", "Name der Importdatei:", "Name:",
                                      "Sie können den Normnamen oder die Beschreibung vor dem Import ändern.  Unter "
                                      "diesem Namen führt KSRN diese Normen."}));
    EXPECT_EQ(records, (QStringList{"Rekorde importieren", "Rekord", "OK", "Abbrechen", "Freiluft", "Halle",
                                    "Name der Importdatei:", "Name:",
                                    "Sie können den Rekordnamen oder die Beschreibung vor dem Import ändern.  Unter "
                                    "diesem Namen führt KSRN diese Rekorde."}));
}

TEST_F(TransferDialogsTest, TheRecordFilesNameAndVenueComeFromItsFileNameOrItsHeader)
{
    InterchangeLine a1 = A1Line(QStringLiteral("08"));
    a1.put(107, 107, QStringLiteral("I"));
    InterchangeLine outdoors = A1Line(QStringLiteral("08"));
    outdoors.put(107, 107, QStringLiteral("O"));
    const QByteArray g1 =
        MakeLine("G1", {{4, 4, "M"}, {5, 10, "100", true}, {11, 11, "A"}, {12, 12, "A"}, {41, 48, "11.00", true}});
    struct Case {
        const char* file;
        QByteArray data;
        const char* name;
        bool indoors, outdoorsEnabled, indoorsEnabled;
    };
    const Case cases[] = {
        {"BOYS-IN_REC.TCL", TransferFile("08", {g1}), "BOYS", true, true, true},
        {"boys-out_rec.tcl", a1.closed() + g1 + "\r\n", "BOYS", true, false, true},
        {"BOYS-IN.TCL", TransferFile("08", {g1}), "BOYS-IN", false, true, true},
        {"girls-in_rec.tcl", outdoors.closed() + g1 + "\r\n", "GIRLS", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        host.clear();
        // The first two cases both import an indoor file called BOYS. Without emptying the tables
        // the second would meet the first and raise the replace question, for which no answer is
        // queued.
        exec(QStringLiteral("DELETE FROM RECORDS"));
        exec(QStringLiteral("DELETE FROM RECNAME"));
        host.queueFile(write(QString::fromLatin1(c.file), c.data));
        host.queueAnswer(ui::vbOK);
        frmImpRec form;
        show<frmImpRec>(form, [&](frmImpRec& d) {
            EXPECT_EQ(d.txtRecName->text(), QString::fromLatin1(c.name));
            // In this array index 1 is outdoors and index 2 is indoors.
            EXPECT_EQ(d.optInOut[2]->isChecked(), c.indoors);
            EXPECT_EQ(d.optInOut[1]->isEnabled(), c.outdoorsEnabled);
            EXPECT_EQ(d.optInOut[2]->isEnabled(), c.indoorsEnabled);
            EXPECT_TRUE(click(d, QStringLiteral("cmdImport"), 0));
        });
        EXPECT_EQ(messages().last(), QStringLiteral("A Total of 1 Records were imported."));
        // Columns come back joined by a bar, so the first case reads BOYS|I. This proves that the
        // venue shown in the dialog is the one stored.
        EXPECT_EQ(rows(QStringLiteral("SELECT Descript, OutDoor FROM RECNAME")),
                  QStringList{QString::fromLatin1(c.name) + (c.indoors ? QStringLiteral("|I") : QStringLiteral("|O"))});
    }
    // A file named by its extension alone gives no name; the coach types one.
    host.clear();
    host.queueFile(write(QStringLiteral(".tcl"), TransferFile("08", {g1})));
    frmImpRec form;
    show<frmImpRec>(form, [](frmImpRec& d) {
        EXPECT_EQ(d.txtRecName->text(), QString());
        EXPECT_TRUE(choose(d, QStringLiteral("mnuExit")));
    });
}

TEST_F(TransferDialogsTest, TheRecordsDialogRefusesOtherFilesAndStaysOpenAfterNo)
{
    const QString txt = write(QStringLiteral("records.txt"), QByteArray("x"));
    // The name fits a records file, but the header type is 11, so this refusal rests on the
    // contents, while the text file is refused for its name.
    const QString standards = write(QStringLiteral("Club_REC.tcl"), kTwoLines);
    for (const auto& [path, message] : {std::pair{txt, QStringLiteral("Not a valid filename") + txt},
                                        std::pair{standards, QStringLiteral("The selected file does not contain Records.")}}) {
        host.clear();
        host.queueFile(path);
        host.queueAnswer(ui::vbOK);
        frmImpRec form;
        show(form);
        EXPECT_EQ(messages(), QStringList{message});
    }
    // No to the replace question: the dialog stays, and the menu's Exit closes it.
    const qint32 file = addFile(QStringLiteral("CLUB"));
    addRecord({.file = file});
    // The existing file is made the one in use so that the end of the test can show that a No
    // leaves it in use.
    gCurrentRecordFile = file;
    host.clear();
    // The incoming name, Club, differs from the stored CLUB in letter case alone and still raises
    // the replace question.
    host.queueFile(write(QStringLiteral("Club-Out_REC.tcl"),
                         TransferFile("08", {MakeLine("G1", {{4, 4, "M"}, {11, 11, "A"}, {41, 48, "9.00", true}})})));
    host.queueAnswer(ui::vbNo);
    frmImpRec form;
    show<frmImpRec>(form, [](frmImpRec& d) {
        EXPECT_TRUE(click(d, QStringLiteral("cmdImport"), 0));
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(choose(d, QStringLiteral("mnuExit")));
    });
    // The question is the single box shown: after a No there is neither a count nor an error
    // message.
    EXPECT_EQ(messages().size(), 1);
    EXPECT_EQ(records(), 1);
    EXPECT_EQ(gCurrentRecordFile, file);
}

} // namespace
} // namespace ks::test

namespace ks::test {
namespace {

TEST_F(TransferDialogsTest, TheExportDialogsAskBeforeTheyWrite)
{
    makeSet(QStringLiteral("GOAL"));
    addFile(QStringLiteral("Club"));
    const QString folder = home();
    const QString standards = folder + QStringLiteral("/Standards-GOAL.tcl");
    // An existing file under the very name the export will build is what brings up the overwrite
    // question.
    write(QStringLiteral("Standards-GOAL.tcl"), QByteArray("old"));
    // Nothing chosen; then No to the question; then Yes and No to the overwrite.
    host.queueAnswer(ui::vbOK);
    // The four answers belong to three clicks on OKButton. The first click finds nothing chosen,
    // the second gets No to the export question, and the third gets Yes to it and then No to the
    // overwrite.
    host.queueAnswer(ui::vbNo);
    host.queueAnswer(ui::vbYes);
    host.queueAnswer(ui::vbNo);
    frmExStd form;
    show<frmExStd>(form, [&](frmExStd& d) {
        EXPECT_TRUE(typeInto(d, QStringLiteral("Dir1"), folder));
        EXPECT_TRUE(click(d, QStringLiteral("OKButton")));
        // GOAL is the one set made here and stands at index 1, so the list's first entry is not a
        // set.
        EXPECT_TRUE(pick(d, QStringLiteral("cboStandards"), 1));
        EXPECT_TRUE(click(d, QStringLiteral("OKButton")));
        EXPECT_TRUE(click(d, QStringLiteral("OKButton")));
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(click(d, QStringLiteral("CancelButton")));
    });
    const QStringList shown = messages();
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown[0], QStringLiteral("Please select a Standards File to export."));
    EXPECT_EQ(shown[1], QStringLiteral("Export: GOAL\rTo: ") + folder + QLatin1Char('?'));
    EXPECT_EQ(shown[3], standards + QStringLiteral(" already exists.  Overwrite ?"));
    // The old file stands, and the chosen set is the one in use.
    QFile old(standards);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    // Choosing a set in the export dialog changes the set in use even though nothing was written
    // and the dialog was cancelled.
    EXPECT_EQ(gCurrentStandard, QStringLiteral("GOAL"));
    EXPECT_EQ(host.prompts(ui::PromptKind::Message)[1].title, QStringLiteral("Export Standard File"));
}

TEST_F(TransferDialogsTest, TheExportDialogsRememberTheFolderTheyCloseOnButNotAnEmptiedBox)
{
    // The test creates neither folder: what is compared is the text kept in the options.
    const QString earlier = home() + QStringLiteral("/earlier");
    const QString typed = home() + QStringLiteral("/typed");
    struct Case {
        const char* label;
        QString typed;
        QString remembered;
    };
    const Case cases[] = {
        {"a folder typed", typed, typed},
        {"the box emptied", QString(), earlier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Put back for each case and before the form is built; otherwise the emptied box would be
        // compared with the folder the first case left behind.
        exec(QStringLiteral("UPDATE OPTIONS SET LastDir = ?"), {db::Variant(earlier)});
        frmExStd form;
        show<frmExStd>(form, [&](frmExStd& d) {
            EXPECT_TRUE(typeInto(d, QStringLiteral("Dir1"), c.typed));
            // Leaving by Cancel is enough to store the folder; no export has to take place.
            EXPECT_TRUE(click(d, QStringLiteral("CancelButton")));
        });
        EXPECT_EQ(rows(QStringLiteral("SELECT LastDir FROM OPTIONS")), QStringList{c.remembered});
    }
}

} // namespace
} // namespace ks::test
