// The athlete fields export: ticking fields in its grid as a person does, the filters, the
// numbered files and what the spreadsheet reads back.
#include "CsvReader.h"

#include "roster/athletes/AthletesFixture.h"

#include "common/Drive.h"
#include "common/Overlaps.h"
#include "data/GetOptions.h"
#include "platform/ml/StringTables.h"
#include "platform/ui/FolderChooser.h"
#include "platform/ui/OptionArray.h"
#include "reports/frmAthleteFieldsExport.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include <functional>

namespace ks::test {
namespace {

// Drives the athlete fields window: ticks fields in its grid, exports, and reads the CSV files
// back. The ticks are rows in CUSTOMLAYOUTVALUES and not just marks on the grid, so tickedAbbrs
// asks the database, and SetUp empties that table to start without any. drive opens the window,
// passes it to the test's work and closes it; tick and exportFile are the steps used inside. A
// confirmation comes before an export and messages may follow it, so their answers must be queued
// in that order before the button is clicked.
class AthleteFieldsExportTest : public AthletesTest {
protected:
    void SetUp() override
    {
        AthletesTest::SetUp();
        exec(QStringLiteral("DELETE FROM CUSTOMLAYOUTVALUES"));
        // The field is added only where the database does not offer it already, since a second row
        // would list it twice in the grid.
        if (number(QStringLiteral("SELECT COUNT(*) FROM CUSTOMLAYOUTFIELDS WHERE FieldName='Reg3'")) == 0)
            exec(QStringLiteral("INSERT INTO CUSTOMLAYOUTFIELDS (FieldName, Description, [Size], Abbr) "
                                "VALUES ('Reg3', 'Reg Types', 12, 'Reg Types')"));
        // Just the letters A and C are known afterwards. The first test uses B as a letter without
        // an entry.
        exec(QStringLiteral("DELETE FROM ATHREG"));
        exec(QStringLiteral("INSERT INTO ATHREG (ATH_REG, AREG_NAME, FULL_NAME) VALUES ('A', 'Boys', 'Boys League')"));
        exec(QStringLiteral("INSERT INTO ATHREG (ATH_REG, AREG_NAME, FULL_NAME) VALUES ('C', 'Club', 'Club League')"));
        // These options are global and shape the exported names, so they are fixed here to give
        // "Last, First" without a middle initial.
        gOptRptFILast = gOptRptFirstLI = gOptRptShowPref = gOptRptUCase = gOptToScreen = false;
        gOptRptLastFirst = true;
        gOptRptShowMI = false;
        folder = QDir(homeFile(QString())).absolutePath();
    }

    void details(qint32 athlete, const QString& city, const QString& phone)
    {
        exec(QStringLiteral("INSERT INTO ATHINFO (Athlete, City, DayP1) VALUES (?, ?, ?)"),
             {db::Variant(athlete), db::Variant(city), db::Variant(phone)});
    }
    void reg3(qint32 athlete, const QString& letters)
    {
        exec(QStringLiteral("UPDATE ATHLETE SET REG3=? WHERE Athlete=?"), {db::Variant(letters), db::Variant(athlete)});
    }

    // Opens the window, lets WORK drive it, and closes it with its Close button.
    void drive(const std::function<void(frmAthleteFieldsExport&)>& work)
    {
        // Queued under the window's name before it is shown. The captured references stay valid
        // because ShowModal returns only when the window has closed.
        host.queueModal(QStringLiteral("frmAthleteFieldsExport"), [&](QDialog& d) {
            auto& form = static_cast<frmAthleteFieldsExport&>(d);
            EXPECT_TRUE(typeInto(form.Dir1->editor(), folder));
            work(form);
            // Button 1 closes the window, so the work itself must leave it open.
            EXPECT_TRUE(click(d, QStringLiteral("cmdSave"), 1));
        });
        frmAthleteFieldsExport form;
        ui::ShowModal(form);
    }
    // Clicks the row of the field ABBR, as a person picks it with the mouse.
    static void tick(frmAthleteFieldsExport& form, const QString& abbr, int onColumn = -1)
    {
        const auto& fields = form.offeredFields();
        int row = -1;
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i].abbr == abbr)
                row = int(i);
        // An abbreviation that is not offered stops here, before a click on row -1.
        ASSERT_GE(row, 0) << abbr.toStdString();
        // Without a given column the click goes to column 1, or to column 2 if column 1 of that
        // row is already the current cell. Ticking City twice in a row thus clicks column 1 and
        // then column 2, and the second click still moves to another cell.
        const int col = onColumn >= 0 ? onColumn : form.TDBGFields->row() == row && form.TDBGFields->col() == 1 ? 2 : 1;
        EXPECT_TRUE(clickCell(form, QStringLiteral("TDBGFields"), row, col));
    }
    // Create Export File, answering the confirmation with ANSWER and the messages after it with OK.
    void exportFile(frmAthleteFieldsExport& form, int answer = ui::vbYes, int oks = 1)
    {
        // The confirmation is answered first, then the messages after it. With vbNo no message
        // follows, so such callers pass 0 for the OKs.
        host.queueAnswer(answer);
        this->oks(oks);
        EXPECT_TRUE(click(form, QStringLiteral("cmdSave"), 0));
    }
    // The number is padded to two digits: 1 gives KSAthleteFields-01.csv.
    QString file(int n) const { return folder + QStringLiteral("/KSAthleteFields-%1.csv").arg(n, 2, 10, QLatin1Char('0')); }
    std::vector<QStringList> rowsOf(const QString& path)
    {
        const CsvRows read = ReadCsv(path);
        EXPECT_TRUE(read.error.isEmpty()) << read.error.toStdString();
        return read.rows;
    }
    QStringList tickedAbbrs()
    {
        QStringList out;
        // Sorted by abbreviation, so the result can be compared directly with a sorted list,
        // whatever the order of the clicks.
        db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT Abbr FROM CUSTOMLAYOUTVALUES WHERE LayoutID=0 ORDER BY Abbr"),
                                             db::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            out << rs.Value(0).nzString();
        return out;
    }

    QString folder;
};

TEST_F(AthleteFieldsExportTest, TickedFieldsBecomeColumnsByAbbreviationAndValuesReadBackWhole)
{
    const qint32 smith =
        add({.last = QStringLiteral("Smith"), .first = QStringLiteral("Ann \"Annie\""), .birth = QDate(2010, 3, 14)});
    // The comma and the line break must survive inside one quoted cell. The phone number begins
    // with a plus sign, which a spreadsheet would take as the start of a formula, so it is written
    // with an apostrophe in front.
    details(smith, QStringLiteral("Springfield, IL\nNorth"), QStringLiteral("+44 20 7946 0018"));
    reg3(smith, QStringLiteral("AC"));
    const qint32 eq = add({.last = QStringLiteral("=1+1"), .first = QStringLiteral("Bo"), .team = blue});
    // "-5" is a plain number and stays as it is, while "@home" gets the apostrophe.
    details(eq, QStringLiteral("-5"), QStringLiteral("@home"));
    // The outer blanks add nothing and the unknown B gives an empty name, so the joined text is
    // "-Club". It begins with a dash and is not a number, hence the apostrophe in "'-Club".
    reg3(eq, QStringLiteral(" BC "));
    // No details row, no team of that key, no birth date: empty cells, still listed.
    const qint32 lone = add({.last = QStringLiteral("Young"), .first = QStringLiteral("Cy")});
    exec(QStringLiteral("UPDATE ATHLETE SET Team=999 WHERE Athlete=?"), {db::Variant(lone)});

    drive([&](frmAthleteFieldsExport& form) {
        QCoreApplication::processEvents();
        EXPECT_EQ(OverlappingButtons(form), QStringList()); // the sex options and the check box below them
        // The grid lists every offered field by description, none ticked.
        EXPECT_EQ(form.TDBGFields->rowCount(), number(QStringLiteral("SELECT COUNT(*) FROM CUSTOMLAYOUTFIELDS")));
        // Deliberately not in alphabetical order: the columns must follow the abbreviations and
        // not the order of ticking.
        for (const char* abbr : {"Team", "Reg Types", "Name", "City", "Pri Home Phone", "Birth"})
            tick(form, QString::fromLatin1(abbr));
        EXPECT_EQ(tickedAbbrs(), (QStringList{"Birth", "City", "Name", "Pri Home Phone", "Reg Types", "Team"}));
        exportFile(form);
    });
    EXPECT_EQ(messages().last(), QStringLiteral("3 Athletes Exported to ") + file(1));
    const auto rows = rowsOf(file(1));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (QStringList{"Birth", "City", "Name", "Pri Home Phone", "Reg Types", "Team"}));
    // The date is expected in the short format of the current locale, so the comparison does not
    // depend on the machine's settings.
    const QString birth = QLocale().toString(QDate(2010, 3, 14), QLocale::ShortFormat);
    // Name order: "=1+1" sorts before the letters.
    EXPECT_EQ(rows[1], (QStringList{"", "-5", "'=1+1, Bo", "'@home", "'-Club", "BLU"}));
    // "AC" becomes "Boys-Club". The dash is not the first character here, so no apostrophe is
    // added.
    EXPECT_EQ(rows[2],
              (QStringList{birth, "Springfield, IL\nNorth", "Smith, Ann \"Annie\"", "'+44 20 7946 0018", "Boys-Club", "RED"}));
    EXPECT_EQ(rows[3], (QStringList{"", "", "Young, Cy", "", "", ""}));
}

TEST_F(AthleteFieldsExportTest, ClicksAndSpaceToggleWhileKeyMovesTickNothing)
{
    drive([&](frmAthleteFieldsExport& form) {
        tick(form, QStringLiteral("City"));
        tick(form, QStringLiteral("Team"));
        EXPECT_EQ(tickedAbbrs(), (QStringList{"City", "Team"}));
        tick(form, QStringLiteral("City"), frmAthleteFieldsExport::colTick); // a second click unticks: never two rows
        EXPECT_EQ(tickedAbbrs(), QStringList{"Team"});
        const int before = form.TDBGFields->row();
        // The keys go to the grid's inner view, the widget that handles them.
        QWidget* keys = form.TDBGFields->view(0);
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Up, Qt::Key_Right, Qt::Key_Tab})
            QTest::keyClick(keys, key);
        // Shows that the keys did move the current row; otherwise the unchanged ticks below would
        // prove nothing.
        EXPECT_NE(form.TDBGFields->row(), before);
        EXPECT_EQ(tickedAbbrs(), QStringList{"Team"});
        // The row reached by the keys depends on how many fields there are, so its abbreviation is
        // looked up and not assumed.
        const QString here = form.offeredFields()[size_t(form.TDBGFields->row())].abbr;
        QTest::keyClick(keys, Qt::Key_Space);
        EXPECT_TRUE(tickedAbbrs().contains(here));
        EXPECT_EQ(form.TDBGFields->cellValue(form.TDBGFields->row(), frmAthleteFieldsExport::colTick).toBool(), true);
        // A click after the keys ticks again.
        tick(form, QStringLiteral("Team"));
        // Team was ticked at the start, so this click takes the tick away.
        EXPECT_FALSE(tickedAbbrs().contains(QStringLiteral("Team")));
    });
    // The ticks stay in the database: a new window shows them.
    drive([&](frmAthleteFieldsExport& form) {
        int shown = 0;
        for (int r = 0; r < form.TDBGFields->rowCount(); ++r)
            shown += form.TDBGFields->cellValue(r, frmAthleteFieldsExport::colTick).toBool() ? 1 : 0;
        // The marks on the new window's grid must agree in number with the rows in the table.
        EXPECT_EQ(shown, tickedAbbrs().size());
    });
}

// The rows at both ends of the list tick and untick by a click like any other.
TEST_F(AthleteFieldsExportTest, TheFirstAndLastRowsTickToo)
{
    drive([&](frmAthleteFieldsExport& form) {
        const auto& fields = form.offeredFields();
        // With a single field the first and the last row would be the same, and the second click
        // would undo the first.
        ASSERT_GE(fields.size(), 2u);
        const QString first = fields.front().abbr, last = fields.back().abbr;
        tick(form, last);
        tick(form, first);
        QStringList both{first, last};
        // The query returns the ticks sorted, so the expected pair is sorted too.
        both.sort();
        EXPECT_EQ(tickedAbbrs(), both);
        EXPECT_TRUE(form.TDBGFields->cellValue(0, frmAthleteFieldsExport::colTick).toBool());
        EXPECT_TRUE(form.TDBGFields->cellValue(int(fields.size()) - 1, frmAthleteFieldsExport::colTick).toBool());
        // Clicks the tick column itself, so unticking is tried there as well as ticking through
        // the description.
        tick(form, first, frmAthleteFieldsExport::colTick);
        EXPECT_EQ(tickedAbbrs(), QStringList{last});
        EXPECT_FALSE(form.TDBGFields->cellValue(0, frmAthleteFieldsExport::colTick).toBool());
    });
}

TEST_F(AthleteFieldsExportTest, FiltersNoFieldsNoAthletesAndADeclinedConfirmation)
{
    add({.last = QStringLiteral("Boy"), .sex = QStringLiteral("M")});
    add({.last = QStringLiteral("Gone"), .inactive = true});
    drive([&](frmAthleteFieldsExport& form) {
        // With no field ticked, one message appears and no confirmation, so a single answer is
        // enough.
        host.queueAnswer(ui::vbOK);
        EXPECT_TRUE(click(form, QStringLiteral("cmdSave"), 0));
        EXPECT_EQ(messages().last(), QStringLiteral("No fields were selected for export."));
        tick(form, QStringLiteral("Last"));
        exportFile(form, ui::vbNo, 0);
        // The confirmation is still the last box shown: declining brings no further message and
        // writes no file.
        EXPECT_EQ(host.last().text, QStringLiteral("Export Selected Athlete Fields\r\nTo: ") + folder + QStringLiteral("?"));
        EXPECT_FALSE(QFile::exists(file(1)));
        // Girls only, the inactive included: nobody but the inactive girl.
        EXPECT_TRUE(click(form, QStringLiteral("optSex"), 1));
        EXPECT_TRUE(click(form, QStringLiteral("chkInactive")));
        // This goes to file 1, because the declined export took no number.
        exportFile(form);
        EXPECT_EQ(rowsOf(file(1)), (std::vector<QStringList>{{"Last"}, {"Gone"}}));
        // An age range nobody is in: the header alone.
        EXPECT_TRUE(typeInto(form, QStringLiteral("txtAge"), 0, QStringLiteral("40")));
        // Unlike an empty choice of fields, an empty choice of athletes still writes a file, under
        // the next free number.
        exportFile(form);
        EXPECT_EQ(messages().last(), QStringLiteral("0 Athletes Exported to ") + file(2));
        EXPECT_EQ(rowsOf(file(2)), std::vector<QStringList>{{"Last"}});
    });
}

// The inactive box reads with single blanks in every language the program speaks.
TEST_F(AthleteFieldsExportTest, TheInactiveBoxReadsWithSingleBlanksInEveryLanguage)
{
    // The texts are decoded as UTF-8 because the German one contains a letter outside ASCII.
    const std::pair<int, const char*> cases[] = {{ml::LangGerman, "Inaktive einschließen"},
                                                 {ml::LangSpanish, "Incluir inactivos"},
                                                 {ml::LangFrenchCanadian, "Inclure les inactifs"},
                                                 {ml::LangEnglish, "Include Inactive"}};
    drive([&](frmAthleteFieldsExport& form) {
        // The ampersand only marks the shortcut letter and may stand elsewhere in each language,
        // so it is removed before comparing.
        EXPECT_EQ(form.chkInactive->text().remove(QLatin1Char('&')), QStringLiteral("Include Inactive"));
        for (const auto& c : cases) {
            // The language changes while the window is open, so the box must take its new text
            // without being opened again.
            ml::StringTables::instance().setCurrentLanguage(c.first);
            EXPECT_EQ(form.chkInactive->text().remove(QLatin1Char('&')), QString::fromUtf8(c.second)) << c.first;
        }
    });
    // The language belongs to a shared instance and would otherwise carry over into later tests.
    ml::StringTables::instance().setCurrentLanguage(ml::LangEnglish);
}

TEST_F(AthleteFieldsExportTest, TenFilesReuseTheFirstAfterTheMessage)
{
    add({.last = QStringLiteral("Solo")});
    // Fills all ten numbers, 01 to 10, so that no free one is left.
    for (int n = 1; n <= 10; ++n)
        writeFile(file(n), "old\r\n");
    drive([&](frmAthleteFieldsExport& form) {
        tick(form, QStringLiteral("Last"));
        // Two OKs: one for the notice about ten files and one for the closing message.
        exportFile(form, ui::vbYes, 2);
        EXPECT_EQ(messages().mid(messages().size() - 2),
                  (QStringList{QStringLiteral("You have 10 Field Export files.  This routine will continue to use ") + file(1)
                                   + QStringLiteral(" as the export file until you delete or move some of your export files."),
                               QStringLiteral("1 Athletes Exported to ") + file(1)}));
        // The old content is replaced and not appended to.
        EXPECT_EQ(rowsOf(file(1)), (std::vector<QStringList>{{"Last"}, {"Solo"}}));
        // A gap is filled first, without a word.
        QFile::remove(file(4));
        // Clears the recorded messages, so that the next comparison covers the second export alone
        // and would show an unexpected notice.
        host.clear();
        // One OK is enough, since with number 04 free the notice about ten files does not appear.
        exportFile(form);
        EXPECT_EQ(messages(),
                  (QStringList{QStringLiteral("Export Selected Athlete Fields\r\nTo: ") + folder + QStringLiteral("?"),
                               QStringLiteral("1 Athletes Exported to ") + file(4)}));
    });
}

TEST_F(AthleteFieldsExportTest, AFailedExportIsReportedKeepsTheOldFileAndTheWindowUsable)
{
    add({.last = QStringLiteral("Solo")});
    for (int n = 1; n <= 10; ++n)
        writeFile(file(n), "\"old\"\r\n");
    // A ticked field the athlete rows lack.
    exec(QStringLiteral("INSERT INTO CUSTOMLAYOUTVALUES (LayoutID, Abbr, FieldName) VALUES (0, 'Gone', 'NoSuchField')"));
    drive([&](frmAthleteFieldsExport& form) {
        // Three answers in the order the boxes appear: the confirmation, the notice about ten
        // files, the error.
        host.queueAnswer(ui::vbYes);
        host.queueAnswer(ui::vbOK);    // ten files: 01 again
        host.queueAnswer(ui::vbAbort); // the error handler's box
        EXPECT_TRUE(click(form, QStringLiteral("cmdSave"), 0));
        EXPECT_EQ(host.last().title, QStringLiteral("Program Error"));
        // The failure must leave the earlier file byte for byte as it was, although its number had
        // been chosen for overwriting.
        EXPECT_EQ(readFile(file(1)), QByteArray("\"old\"\r\n"));
        EXPECT_TRUE(form.isVisible());
        // Removes the field that cannot be read; left in place, it would make the next export fail
        // as well.
        exec(QStringLiteral("DELETE FROM CUSTOMLAYOUTVALUES"));
        tick(form, QStringLiteral("Last"));
        // All ten files are still there, so the notice comes again and two OKs are needed.
        exportFile(form, ui::vbYes, 2);
        // The same window exports normally after the error, and only now is the old file replaced.
        EXPECT_EQ(rowsOf(file(1)), (std::vector<QStringList>{{"Last"}, {"Solo"}}));
    });
}

} // namespace
} // namespace ks::test
