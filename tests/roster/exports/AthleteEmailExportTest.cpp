// The e-mail address export from the export dialog's e-mail mode: one line per person with an
// address, the numbered files, and the values as an address book reads them.
#include "CsvReader.h"

#include "roster/athletes/AthletesFixture.h"

#include "common/Drive.h"
#include "interchange/frmExpRes.h"
#include "platform/ui/FolderChooser.h"

#include <QCheckBox>
#include <QDir>

#include <functional>

namespace ks::test {
namespace {

// Runs the export dialog in its e-mail mode and reads the resulting CSV files back. A Household
// holds the values of one ATHINFO row, which details stores for an athlete; exportEmail then shows
// the dialog, works it and closes it, and rowsOf parses the file. Athletes and their details must
// be in the database before the export starts. The files are numbered and stay in the home folder
// for the length of a test, so a second successful export is read from the next number.
struct Household {
    QString athleteEmail{}, primaryLast{}, primaryFirst1{}, primaryFirst2{}, email{}, email1P2{};
    QString secondaryLast{}, secondaryFirst1{}, secondaryFirst2{}, email2{}, email2P2{};
    QString dayP1{}; // empty: no value
    QString dayP2{};
};

class AthleteEmailExportTest : public AthletesTest {
protected:
    void SetUp() override
    {
        AthletesTest::SetUp();
        // The absolute form is needed because the same string is typed into the folder chooser and
        // compared with the path in the closing message.
        folder = QDir(homeFile(QString())).absolutePath();
    }
    // An empty text is stored as NULL, so a field left out of a Household looks like one never
    // filled in.
    static db::Variant value(const QString& text) { return text.isEmpty() ? db::Variant::null() : db::Variant(text); }
    void details(qint32 athlete, const Household& h)
    {
        // The placeholders are filled by position: the fourteen values below must keep the order
        // of the fourteen columns.
        exec(QStringLiteral("INSERT INTO ATHINFO (Athlete, EMailAthlete, PrimaryLast, PrimaryFirst1, PrimaryFirst2, EMail, "
                            "EMail1P2, SecondaryLast, SecondaryFirst1, SecondaryFirst2, EMail2, EMail2P2, DayP1, DayP2) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {db::Variant(athlete), value(h.athleteEmail), value(h.primaryLast), value(h.primaryFirst1), value(h.primaryFirst2),
              value(h.email), value(h.email1P2), value(h.secondaryLast), value(h.secondaryFirst1), value(h.secondaryFirst2),
              value(h.email2), value(h.email2P2), value(h.dayP1), value(h.dayP2)});
    }
    // The dialog in e-mail mode: CHOOSE sets its boxes, OK is clicked with ANSWERS for its
    // messages, then Close.
    void exportEmail(const std::function<void(frmExpRes&)>& choose = {}, int oks = 1)
    {
        // The parameter hides the helper of the same name, hence the explicit this. The answers
        // must be queued before the dialog runs.
        this->oks(oks);
        // The handler captures by reference, which holds because ShowModal returns before this
        // function ends.
        host.queueModal(QStringLiteral("frmExpRes"), [&](QDialog& d) {
            auto& form = static_cast<frmExpRes&>(d);
            EXPECT_TRUE(form.chkAthleteEmail->isVisible() && form.chkParentEmail->isVisible());
            // The roster file's own choices are not offered for an e-mail list.
            EXPECT_FALSE(form.chkAddresses->isVisible());
            EXPECT_FALSE(form.chkCoaches->isVisible());
            EXPECT_TRUE(typeInto(form.Dir1->editor(), folder));
            if (choose)
                choose(form);
            EXPECT_TRUE(click(d, QStringLiteral("OKButton")));
            // OK leaves the dialog open after the export, so it has to be closed separately.
            EXPECT_TRUE(click(d, QStringLiteral("CancelButton")));
        });
        frmExpRes form;
        // Both flags are set before the dialog is shown, since they decide which boxes it offers.
        form.AthleteOnly = true;
        form.ForEmail = true;
        ui::ShowModal(form);
    }
    // The number is padded to three digits: 1 gives KSRNEmail001.csv.
    QString file(int n) const { return folder + QStringLiteral("/KSRNEmail%1.csv").arg(n, 3, 10, QLatin1Char('0')); }
    std::vector<QStringList> rowsOf(const QString& path)
    {
        const CsvRows read = ReadCsv(path);
        EXPECT_TRUE(read.error.isEmpty()) << read.error.toStdString();
        return read.rows;
    }
    // A line has five named fields and an empty sixth, which the expected rows below repeat.
    const QStringList header{"Name", "Last Name", "First Name", "E-mail Address", "Home Phone", ""};
    QString folder;
};

TEST_F(AthleteEmailExportTest, OneLinePerPersonWithAnAddressInNameOrder)
{
    // The quotes must be doubled in the file, and the leading equals sign must come through
    // untouched.
    const qint32 ames = add({.last = QStringLiteral("Ames \"Jr\""), .first = QStringLiteral("=Ann")});
    // clang-format off
    details(ames, {.athleteEmail = "ann@example.org", .primaryLast = "Ames", .primaryFirst1 = "Pat", .primaryFirst2 = "Lee",
                   .email = "pat@example.org", .email1P2 = "pat@example.org", .secondaryLast = "Cole",
                   .secondaryFirst1 = "Kim", .secondaryFirst2 = "Jo", .email2 = "kim@example.org",
                   .email2P2 = "jo@example.org", .dayP1 = "+1 555 0100"});
    // clang-format on
    // A parent's address without that parent's first name, or without the household name, gives no line.
    const qint32 baker = add({.last = QStringLiteral("Baker"), .first = QString()});
    // clang-format off
    details(baker, {.athleteEmail = "b@example.org", .primaryLast = "Baker", .email = "nofirst@example.org",
                    .secondaryFirst1 = "Sam", .email2 = "nolast@example.org", .dayP1 = "555-0101"});
    // clang-format on
    // Inactive, or without a details row: no line.
    details(add({.last = QStringLiteral("Gone"), .inactive = true}), {.athleteEmail = "gone@example.org"});
    add({.last = QStringLiteral("Plain")});

    exportEmail();
    EXPECT_EQ(messages().last(),
              QStringLiteral("6 Email addresses exported to ") + file(1)
                  + QStringLiteral("\r\n\r\nIn Outlook, use 'File/Import/Other Address Book/Text File' to import."));
    const auto rows = rowsOf(file(1));
    // The header, five lines for the Ames household (the athlete and four parents) and one for the
    // Baker athlete: 1 + 5 + 1 = 7.
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0], header);
    // Address books take the values as they are: no apostrophe before "=Ann".
    EXPECT_EQ(rows[1], (QStringList{"=Ann Ames \"Jr\"", "Ames \"Jr\"", "=Ann", "ann@example.org", "+1 555 0100", ""}));
    EXPECT_EQ(rows[2], (QStringList{"Pat Ames", "Ames", "Pat", "pat@example.org", "+1 555 0100", ""}));
    // Lee shares Pat's address and still gets a line: lines go by person, and equal addresses are
    // not merged.
    EXPECT_EQ(rows[3], (QStringList{"Lee Ames", "Ames", "Lee", "pat@example.org", "+1 555 0100", ""}));
    // The second household has no phone of its own here, and the first household's number is not
    // borrowed for it.
    EXPECT_EQ(rows[4], (QStringList{"Kim Cole", "Cole", "Kim", "kim@example.org", "", ""}));
    EXPECT_EQ(rows[5], (QStringList{"Jo Cole", "Cole", "Jo", "jo@example.org", "", ""}));
    // The full name is first name, blank, last name, so an empty first name leaves the leading
    // blank.
    EXPECT_EQ(rows[6], (QStringList{" Baker", "Baker", "", "b@example.org", "555-0101", ""}));
    // Checked on the raw bytes, because the reader has already undone the quoting.
    EXPECT_TRUE(readFile(file(1)).contains("\"Ames \"\"Jr\"\"\""));

    // The next export takes the next number; the parents' box unticked leaves the athletes alone.
    exportEmail([](frmExpRes& f) { EXPECT_TRUE(click(f.chkParentEmail)); });
    // The header and the two athletes with an address of their own, Ann and Baker.
    EXPECT_EQ(rowsOf(file(2)).size(), 3u);
    EXPECT_EQ(rowsOf(file(1)).size(), 7u);
}

TEST_F(AthleteEmailExportTest, NoAddressWritesNoFileAndBothBoxesUntickedWriteTheHeaderAlone)
{
    const qint32 solo = add({.last = QStringLiteral("Solo")});
    // A phone number alone does not make a person worth a line.
    details(solo, {.dayP1 = "555"});
    exportEmail();
    EXPECT_EQ(messages().last(), QStringLiteral("No Email addresses found to export for selected options."));
    EXPECT_FALSE(QFile::exists(file(1)));

    // Now an address exists, so the export gets past the message above, although with both boxes
    // unticked nobody is listed.
    exec(QStringLiteral("UPDATE ATHINFO SET EMail='p@example.org', PrimaryLast='Solo', PrimaryFirst1='Max'"));
    exportEmail([](frmExpRes& f) {
        EXPECT_TRUE(click(f.chkAthleteEmail));
        EXPECT_TRUE(click(f.chkParentEmail));
    });
    // Still file 1: the export that found nothing used up no number.
    EXPECT_TRUE(messages().last().startsWith(QStringLiteral("0 Email addresses exported to ") + file(1)));
    EXPECT_EQ(rowsOf(file(1)), std::vector<QStringList>{header});
}

TEST_F(AthleteEmailExportTest, TheSexChoiceItShowsIsApplied)
{
    details(add({.last = QStringLiteral("Girl")}), {.athleteEmail = "g@example.org"});
    details(add({.last = QStringLiteral("Boy"), .sex = QStringLiteral("M")}), {.athleteEmail = "b@example.org"});
    // Option 0 stands for the boys here; the girl added with the default sex must drop out.
    exportEmail([](frmExpRes& f) { EXPECT_TRUE(click(f, QStringLiteral("optSex"), 0)); });
    const auto rows = rowsOf(file(1));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][3], QStringLiteral("b@example.org"));
}

} // namespace
} // namespace ks::test
