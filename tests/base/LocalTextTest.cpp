// Localised texts: lookup with fallback, language switching, the saved settings and the dialog.
#include "app/LanguageSelect.h"
#include "base/LocalText.h"
#include "common/Drive.h"
#include "common/TestHome.h"
#include "platform/ml/StringTables.h"
#include "platform/report/PageModel.h"
#include "platform/report/ReportViewer.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/sys/Settings.h"
#include "platform/ui/QtHost.h"
#include "platform/ui/TestHost.h"

#include <QApplication>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

using namespace ks;

namespace {

// Language, string tables and settings are shared by the whole process or program, so the fixture
// sets a known English state before a test and restores tables and language after it. Tests are
// then free to load their own tables or switch at will.
class LocalTextTest : public test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The texts are set up before the first switch. The switch then makes English the starting
        // point, which the notice test counts on: its first change is the one to 1031.
        InitLocalText();
        SwitchLanguage(1033, QString());
        // A flag of the program that the dialog tests check; it is cleared so that a true found
        // later was set by the test itself.
        gEnglishUI = false;
    }
    void TearDown() override
    {
        // One test loads a folder with just two small tables. Left in place, they would make the
        // texts expected elsewhere disappear.
        ml::StringTables::instance().load(); // back to the shipped tables
        SwitchLanguage(1033, QString());
        ProgramFolderTest::TearDown();
    }
    // Reads the stored text directly, past ReadLanguageSettings, so the tests see what was saved
    // rather than what the reader makes of it. The marker default tells a missing key from an
    // empty value.
    static QString setting(const char* key)
    {
        return sys::GetSetting(kSettingsAppName, QStringLiteral("MultiLang"), QString::fromLatin1(key), QStringLiteral("<none>"));
    }
};

TEST_F(LocalTextTest, LooksUpTheCurrentLanguageAndFallsBackToEnglish)
{
    // A table is a file named by its language id, with number, tab and text on a line. The German
    // one lacks number 2 on purpose, to force the step back to English.
    writeFile(homeFile(QStringLiteral("strings/1033.tsv")), "1\tOne\n2\tTwo\n");
    writeFile(homeFile(QStringLiteral("strings/1031.tsv")), "1\tEins\n");
    // Replaces the loaded tables, so number 3 is missing everywhere and 1034 has no table at all.
    ml::StringTables::instance().load(homeFile(QStringLiteral("strings")));

    EXPECT_EQ(GetLocalText(1, QStringLiteral("ignored")), QStringLiteral("One"));
    SetCurrentLanguage(1031);
    EXPECT_EQ(GetLocalText(1), QStringLiteral("Eins"));
    EXPECT_EQ(GetLocalText(2), QStringLiteral("Two"));               // German lacks it
    // An empty result, then, can mean a number that no table holds, even when the caller passed a
    // default.
    EXPECT_TRUE(GetLocalText(3, QStringLiteral("Three")).isEmpty()); // no table has it: the default is not used
    SetCurrentLanguage(1034);                                        // no Spanish table here
    EXPECT_EQ(GetLocalText(1), QStringLiteral("One"));
}

TEST_F(LocalTextTest, UnsupportedLanguagesMeanEnglish)
{
    // 3084 is one of the supported ids and is kept as it is. 2057 is not, although it is named
    // English as well, and the stored id becomes 1033 rather than staying 2057.
    SetCurrentLanguage(3084, QStringLiteral("French (Canada)"));
    EXPECT_EQ(gLanguageId, 3084);
    EXPECT_EQ(GetLocalText(2941), QStringLiteral("Erreur du programme"));
    SetCurrentLanguage(2057, QStringLiteral("English (United Kingdom)"));
    EXPECT_EQ(gLanguageId, 1033);
    EXPECT_EQ(GetLocalText(2941), QStringLiteral("Program Error"));
}

// The answers of the program's questions are the coach's language, as the rest of the box is.
TEST_F(LocalTextTest, TheAnswersOfAMessageBoxAreInTheCurrentLanguage)
{
    // The message box, file dialog and preview tests make this call before they look at any text;
    // the other tests of this fixture do without it.
    InstallPlatformTexts();
    // The texts are Qt button texts, in which an ampersand marks the shortcut letter, so it has to
    // match as well.
    const struct {
        int language;
        ui::Buttons buttons;
        QStringList shown; // the buttons' texts, left to right in the order asked
    } cases[] = {
        {1033, ui::Buttons::YesNoCancel, {"&Yes", "&No", "Cancel"}},
        {1031, ui::Buttons::YesNoCancel, {"&Ja", "&Nein", "Abbrechen"}},
        {1034, ui::Buttons::YesNo, {"&S\u00ed", "&No"}},
        {3084, ui::Buttons::YesNo, {"&Oui", "&Non"}},
        {1033, ui::Buttons::AbortRetryIgnore, {"Abort", "Retry", "Ignore"}},
        {1031, ui::Buttons::AbortRetryIgnore, {"&Abbrechen", "&Wiederholen", "&Ignorieren"}},
        {1034, ui::Buttons::RetryCancel, {"&Reintentar", "Cancelar"}},
        {3084, ui::Buttons::AbortRetryIgnore, {"&Abandonner", "&R\u00e9essayer", "&Ignorer"}},
        {1031, ui::Buttons::OKCancel, {"OK", "Abbrechen"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.language << " " << c.shown.join('|').toStdString());
        // Switched before the request and the box are made, so both are built under the language
        // of the case.
        SwitchLanguage(c.language, QString());
        ui::MessageRequest r;
        r.text = QStringLiteral("?");
        r.buttons = c.buttons;
        // Taken from the request and not from the box, to check below that there are as many
        // answers as buttons.
        const QList<int> answers = r.answers();
        QStringList shown;
        // Has to be scheduled before messageBox is called, because that call blocks in its own
        // event loop. The timer fires inside the loop, reads the open box and closes it.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* b : box->buttons())
                shown << b->text();
            // Some button must be clicked or the modal call would not return; its result is not
            // looked at.
            box->buttons().constLast()->click();
        });
        // The real host, not the scripted one, since the texts are to be read off actual Qt
        // widgets.
        ui::QtHost real;
        real.messageBox(r);
        // QMessageBox does not promise to list its buttons in the order asked for, so both lists
        // are sorted and the test compares which texts appear, not where.
        shown.sort();
        QStringList expected = c.shown;
        expected.sort();
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(answers.size(), c.shown.size());
    }
}

// The file dialog a coach picks an import file or a backup in speaks the coach's language too:
// its labels, its button, its tools and the headings of its columns.
TEST_F(LocalTextTest, TheFileDialogIsInTheCurrentLanguage)
{
    InstallPlatformTexts();
    // Gives the dialog an existing folder to open in. It is declared outside the loop so that it
    // lasts for all four languages.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The Spanish row opens the save dialog and the others the open dialog, so both accept buttons
    // are covered. The list is compared unsorted, so the reading code below must append in this
    // same order.
    const struct {
        int language;
        bool save;
        QStringList shown; // look in, file name, file type, the button, back, new folder, the first and last heading
    } cases[] = {
        {1033,
         false,
         {"Look in:", "File &name:", "Files of type:", "&Open", "Back", "Create New Folder", "Name", "Date Modified"}},
        {1031,
         false,
         {"Suchen in:", "Datei&name:", "Dateityp:", "\u00d6&ffnen", "Zur\u00fcck", "Neuen Ordner erstellen", "Name",
          "\u00c4nderungsdatum"}},
        {1034,
         true,
         {"Buscar en:", "&Nombre de archivo:", "Tipo de archivo:", "&Guardar", "Atr\u00e1s", "Crear carpeta nueva", "Nombre",
          "Fecha de modificaci\u00f3n"}},
        {3084,
         false,
         {"Regarder dans :", "&Nom du fichier :", "Type de fichier :", "&Ouvrir", "Pr\u00e9c\u00e9dent",
          "Cr\u00e9er un nouveau dossier", "Nom", "Date de modification"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        SwitchLanguage(c.language, QString());
        QStringList shown;
        // As with the message box, the check is queued first and runs once the dialog's modal loop
        // has started.
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            // These are the object names Qt gives the parts of its own file dialog. A native
            // system dialog has no such child widgets, so the test also depends on Qt's dialog
            // being used.
            for (const char* label : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
                shown << dlg->findChild<QLabel*>(QLatin1String(label))->text();
            auto* box = dlg->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            // Asks for the standard button that fits the mode; the other one would not be in the
            // box.
            shown << box->button(c.save ? QDialogButtonBox::Save : QDialogButtonBox::Open)->text();
            shown << dlg->findChild<QToolButton*>(QStringLiteral("backButton"))->toolTip();
            shown << dlg->findChild<QToolButton*>(QStringLiteral("newFolderButton"))->toolTip();
            const QHeaderView* heads = dlg->findChild<QTreeView*>(QStringLiteral("treeView"))->header();
            const QAbstractItemModel* model = heads->model();
            // The last column is found by count instead of by a fixed index. Column 0 is the name
            // and the last one the date of modification.
            shown << model->headerData(0, Qt::Horizontal).toString()
                  << model->headerData(model->columnCount() - 1, Qt::Horizontal).toString();
            // Ends the modal call without a file being chosen.
            dlg->reject();
        });
        ui::QtHost real;
        ui::FileDialogRequest r;
        r.title = QStringLiteral("?");
        r.folder = folder.path();
        if (c.save)
            real.saveFile(r);
        else
            real.openFile(r);
        EXPECT_EQ(shown, c.shown);
    }
}

// The preview a coach reads every report in, and the page numbers printed on its pages, are in
// the coach's language.
TEST_F(LocalTextTest, TheReportPreviewAndItsPageNumbersAreInTheCurrentLanguage)
{
    InstallPlatformTexts();
    // The page box of a viewer without a report reads 0 of 0, so the texts can be checked without
    // building one. The printed number comes from the page model and is checked separately.
    const struct {
        int language;
        QStringList shown; // first page's tip, print, export, close, the zoom box's first two, the page box
        const char* printed;
    } cases[] = {
        {1033, {"First page", "Print...", "Export PDF...", "Close", "Whole page", "Page width", "0 of 0"}, "Page 2 of 3"},
        {1031,
         {"Erste Seite", "Drucken...", "Als PDF exportieren...", "Schlie\u00dfen", "Ganze Seite", "Seitenbreite", "0 von 0"},
         "Seite 2 von 3"},
        {1034,
         {"Primera p\u00e1gina", "Imprimir...", "Exportar a PDF...", "Cerrar", "P\u00e1gina completa", "Ancho de p\u00e1gina",
          "0 de 0"},
         "P\u00e1gina 2 de 3"},
        {3084,
         {"Premi\u00e8re page", "Imprimer...", "Exporter en PDF...", "Fermer", "Page enti\u00e8re", "Largeur de page", "0 de 0"},
         "Page 2 de 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        SwitchLanguage(c.language, QString());
        // A new viewer is made after each switch, so this covers the texts it is built with, not
        // the relabelling of an open one.
        report::ReportViewer viewer;
        QStringList shown;
        for (const char* action : {"cmdFirstPage", "cmdPrint", "cmdExport", "cmdClose"}) {
            const QAction* a = viewer.findChild<QAction*>(QLatin1String(action));
            ASSERT_NE(a, nullptr) << action;
            // The first page button is checked by its tip, the other three actions by their text.
            shown << (qstrcmp(action, "cmdFirstPage") == 0 ? a->toolTip() : a->text());
        }
        const auto* zoom = viewer.findChild<QComboBox*>(QStringLiteral("cboZoom"));
        ASSERT_NE(zoom, nullptr);
        shown << zoom->itemText(0) << zoom->itemText(1) << viewer.pageBoxText();
        EXPECT_EQ(shown, c.shown);

        // Three empty pages are enough for the total. The item is marked as the special page
        // number, and the page index counts from zero: index 1 of 3 pages prints as Page 2 of 3.
        report::PageModel pages;
        pages.pages.resize(3);
        report::PlacedItem pageOf;
        pageOf.special = true;
        pageOf.specialKind = report::SpecialKind::PageNofM;
        EXPECT_EQ(pages.textOf(pageOf, 1).toStdString(), c.printed);
    }
}

TEST_F(LocalTextTest, LanguagesAndNames)
{
    // The order matters as well as the content: the rows of the language dialog follow it, so row
    // 2 is 1031 and row 3 is 3084 in the tests below.
    EXPECT_EQ(SupportedLanguages(), (std::array<int, 4>{1033, 1034, 1031, 3084}));
    EXPECT_EQ(LanguageName(1031), QStringLiteral("German (Germany)"));
    EXPECT_EQ(LanguageName(1033), QStringLiteral("English (United States)"));
    EXPECT_EQ(LanguageName(1034), QStringLiteral("Spanish (Traditional Sort)"));
    EXPECT_EQ(LanguageName(3084), QStringLiteral("French (Canada)"));
    // The two name lookups treat an unknown id differently: this one returns a fixed text, the
    // native one an empty string.
    EXPECT_EQ(LanguageName(2057), QStringLiteral("Invalid Language Index"));
    EXPECT_EQ(NativeLanguageName(1031), QStringLiteral("Deutsch"));
    EXPECT_TRUE(NativeLanguageName(9999).isEmpty());
}

TEST_F(LocalTextTest, SwitchTellsSubscribers)
{
    // Declared before the receiver and so destroyed after it. The string tables outlive the test,
    // and the end of the receiver cuts the connection before the list it writes to is gone.
    QList<int> seen;
    QObject receiver;
    QObject::connect(&ml::StringTables::instance(), &ml::StringTables::languageChanged, &receiver, [&](int id) { seen << id; });
    SwitchLanguage(1031, LanguageName(1031));
    SwitchLanguage(1031, LanguageName(1031)); // no change, no notice
    SwitchLanguage(2057, QString());          // unsupported: English
    // Three switches give two notices, and the last carries 1033, the language actually in force,
    // not the 2057 asked for.
    EXPECT_EQ(seen, QList<int>({1031, 1033}));
}

TEST_F(LocalTextTest, SettingsDefaultsAndBadValues)
{
    // Nothing has been saved yet, so these are the defaults: English, no name, and the dialog
    // shown.
    LanguageSettings s = ReadLanguageSettings();
    EXPECT_EQ(s.langId, 1033);
    EXPECT_TRUE(s.langName.isEmpty());
    EXPECT_TRUE(s.showDialog);

    // Takes id and switch only; the name that is stored beside them is looked up from the id.
    SaveLanguageSettings(1034, false);
    EXPECT_EQ(setting("LangId"), QStringLiteral("1034"));
    EXPECT_EQ(setting("LangName"), QStringLiteral("Spanish (Traditional Sort)"));
    EXPECT_EQ(setting("ShowDialog"), QStringLiteral("0"));
    s = ReadLanguageSettings();
    EXPECT_EQ(s.langId, 1034);
    EXPECT_FALSE(s.showDialog);

    // Written past SaveLanguageSettings to get values it would not produce. A text that is no
    // number falls back to 1033, and an unclear switch falls back to showing the dialog, even
    // though 1034 and off were saved before.
    sys::SaveSetting(kSettingsAppName, QStringLiteral("MultiLang"), QStringLiteral("LangId"), QStringLiteral("German"));
    sys::SaveSetting(kSettingsAppName, QStringLiteral("MultiLang"), QStringLiteral("ShowDialog"), QStringLiteral("maybe"));
    s = ReadLanguageSettings();
    EXPECT_EQ(s.langId, 1033);
    EXPECT_TRUE(s.showDialog);
}

TEST_F(LocalTextTest, FirstStartShowsTheDialogAndSavesTheChoice)
{
    ui::ScopedTestHost host;
    bool shown = false;
    // Plays the user while the dialog is modal. The cast is unchecked, so the next modal dialog
    // after this call has to be a LanguageSelect.
    host.queueModal([&](QDialog& d) {
        auto& dlg = static_cast<LanguageSelect&>(d);
        shown = true;
        EXPECT_EQ(dlg.LanguageList->count(), 4);
        ASSERT_NE(dlg.LanguageList->currentItem(), nullptr);
        // English is preselected when nothing was saved; the row carries its language id in the
        // user role.
        EXPECT_EQ(dlg.LanguageList->currentItem()->data(Qt::UserRole).toInt(), 1033);
        EXPECT_TRUE(dlg.chkShowOnStartup->isChecked());
        dlg.LanguageList->setCurrentRow(2); // German
        dlg.chkShowOnStartup->setChecked(false);
        dlg.OKButton->click();
    });
    LanguageSelect dlg;
    dlg.ShowDialog(true);
    // If the dialog never opened, the checks in the callback would not have run and could not
    // fail, so this is checked on its own.
    EXPECT_TRUE(shown);
    EXPECT_EQ(gLanguageId, 1031);
    EXPECT_FALSE(gEnglishUI);
    // Still the same dialog object that was opened in English.
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Sprache wählen")); // relabelled by the switch
    EXPECT_EQ(setting("LangId"), QStringLiteral("1031"));
    EXPECT_EQ(setting("LangName"), QStringLiteral("German (Germany)"));
    EXPECT_EQ(setting("ShowDialog"), QStringLiteral("0"));
}

TEST_F(LocalTextTest, SavedSwitchOffAppliesTheLanguageSilently)
{
    SaveLanguageSettings(1034, false);
    ui::ScopedTestHost host;
    {
        LanguageSelect dlg;
        // True asks for the start-up behaviour, in which the saved switch decides. It is off, so
        // 1034 is applied and no modal had to be queued.
        dlg.ShowDialog(true);
    }
    EXPECT_TRUE(host.prompts().isEmpty());
    EXPECT_EQ(gLanguageId, 1034);
    EXPECT_FALSE(gEnglishUI);

    // The menu command always shows it; closing it without OK keeps the language.
    host.queueModal([](QDialog& d) { d.reject(); });
    LanguageSelect dlg;
    dlg.ShowDialog(false);
    EXPECT_EQ(host.prompts(ui::PromptKind::Modal).size(), 1);
    // Rejecting changes neither the language nor the saved switch, whatever the user had picked
    // meanwhile.
    EXPECT_EQ(gLanguageId, 1034);
    EXPECT_EQ(setting("ShowDialog"), QStringLiteral("0"));
}

TEST_F(LocalTextTest, SavedUnknownLanguageMeansEnglishButKeepsTheName)
{
    sys::SaveSetting(kSettingsAppName, QStringLiteral("MultiLang"), QStringLiteral("LangId"), QStringLiteral("2057"));
    sys::SaveSetting(kSettingsAppName, QStringLiteral("MultiLang"), QStringLiteral("LangName"),
                     QStringLiteral("English (United Kingdom)"));
    sys::SaveSetting(kSettingsAppName, QStringLiteral("MultiLang"), QStringLiteral("ShowDialog"), QStringLiteral("0"));
    // No modal is queued here, as the saved 0 keeps the dialog closed. The id 2057 is unsupported,
    // so English comes into force and, unlike with 1034 or 1031, the flag for an English interface
    // is set.
    LanguageSelect dlg;
    dlg.ShowDialog(true);
    EXPECT_EQ(gLanguageId, 1033);
    EXPECT_TRUE(gEnglishUI);
    // TearDown does not touch this flag, so it is cleared here for whatever runs next.
    gEnglishUI = false;
}

TEST_F(LocalTextTest, DoubleClickChoosesAndOkWithoutSelectionDoesNothing)
{
    ui::ScopedTestHost host;
    host.queueModal([](QDialog& d) {
        auto& dlg = static_cast<LanguageSelect&>(d);
        // Clearing the selection in Qt leaves the current row alone, so a row can still be current
        // while none is selected.
        dlg.LanguageList->clearSelection();
        test::click(dlg, "OKButton");
        // OK without a selection must also leave the dialog usable, since the double click that
        // follows in the same callback has to take effect.
        EXPECT_EQ(gLanguageId, 1033);
        // Row 3 is 3084. The double click makes the choice by itself, with no further click on OK.
        test::doubleClickRow(dlg, "LanguageList", 3);
    });
    LanguageSelect dlg;
    dlg.ShowDialog(false);
    EXPECT_EQ(gLanguageId, 3084);
}

} // namespace
