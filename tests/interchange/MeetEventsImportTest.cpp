// The meet-events import: a meet with its events, codes, divisions and charges made from the meet
// program's event file, its refusals, a broken line that leaves nothing behind, and the dialog
// driven from a loose file and from a tfdv zip.
#include "TransferFixture.h"

#include "common/Drive.h"
#include "base/LocalText.h"
#include "core/LookupArrays.h"
#include "data/GetOptions.h"
#include "interchange/MeetEventsImport.h"
#include "interchange/frmImpEv.h"
#include "platform/ui/Host.h"

#include <QGridLayout>
#include <QLabel>
#include <gtest/gtest.h>
#include <zip.h>

namespace ks::test {
namespace {

struct Ev {
    const char* number = "1";
    const char* kind = "I";
    const char* sex = "M";
    const char* low = "10";
    const char* high = "12";
    const char* distance = "100";
    const char* letter = "A";
    const char* divisionNo = "0";
    const char* divisionAbbr = "V";
    const char* divisionName = "Varsity";
    const char* divisionCode = "";
    const char* fee = "0";
    const char* standard = "";
    const char* session = "1";
    const char* runners = "4";
};

QString EventLine(const Ev& e, bool older)
{
    QStringList f(older ? 23 : 27, QString());
    f[1] = QLatin1String(e.number);
    f[5] = QLatin1String(e.kind);
    f[6] = QLatin1String(e.sex);
    f[7] = QLatin1String(e.low);
    f[8] = QLatin1String(e.high);
    f[9] = QLatin1String(e.distance);
    f[11] = QLatin1String(e.letter);
    f[13] = QStringLiteral("note");
    f[14] = QLatin1String(e.divisionNo);
    f[15] = QLatin1String(e.divisionAbbr);
    f[16] = QLatin1String(e.divisionName);
    f[17] = QLatin1String(e.divisionCode);
    f[18] = QLatin1String(e.fee);
    f[20] = QLatin1String(e.standard);
    f[21] = QStringLiteral("M");
    f[22] = QLatin1String(e.session);
    if (!older)
        f[26] = QLatin1String(e.runners);
    return f.join(QLatin1Char(';'));
}

struct MeetLine {
    const char* name = "Spring Open";
    const char* start = "03/15/2024";
    const char* divisions = "Y";
    const char* version = "1.2Ka";
    const char* maxEntries = "6";
};

// The file: the sealed meet line, then the event lines.
QByteArray Ev1File(const MeetLine& m, std::initializer_list<Ev> events)
{
    const QString head = QStringLiteral("%1;Lakeside;x;%2;03/16/2024;03/10/2024;0;0;A;%3;O;x;%4;;;%5;;;")
                             .arg(QLatin1String(m.name), QLatin1String(m.start), QLatin1String(m.divisions),
                                  QLatin1String(m.version), QLatin1String(m.maxEntries));
    QString text = head + EntryFileCheckField(head) + QStringLiteral(";\r\n");
    const bool older = LowerDbVersion(QLatin1String(m.version), QStringLiteral("1.2Ka"));
    for (const Ev& e : events)
        text += EventLine(e, older) + QStringLiteral("\r\n");
    return text.toLatin1();
}

class MeetEventsImportTest : public TransferTest {
protected:
    void SetUp() override
    {
        TransferTest::SetUp();
        exec(QStringLiteral("DELETE FROM CODE WHERE Type = 4"));
        GetGroups();
        saved_ = gDateOrder;
        gDateOrder = 0; // dates shown month first
    }
    void TearDown() override
    {
        gDateOrder = saved_;
        TransferTest::TearDown();
    }
    quint8 saved_ = 0;
    MeetEventFileRead read(const QByteArray& data) { return ReadMeetEventFile(write(QStringLiteral("meet.ev1"), data)); }
    QStringList events()
    {
        return rows(QStringLiteral("SELECT MTEV, MTEVX, LO_HI, SEX, I_R, DISTANCE, DIVISION, STANDARD, BETTERTHAN, FEE, "
                                   "AthsInRelay FROM MTEVENTE ORDER BY MTEV, MTEVX"));
    }
    QString zipOf(const QString& name, const QByteArray& member, const QByteArray& data)
    {
        const QString path = homeFile(name);
        WriteZip(path, {{member, data}});
        return path;
    }
};

TEST_F(MeetEventsImportTest, AMeetWithItsEventsDivisionsAndCharges)
{
    const MeetEventFileRead file = read(
        Ev1File({}, {{.number = "1", .fee = "5", .standard = "12.34"},
                     {.number = "2A", .sex = "b", .low = "0", .high = "0", .distance = "0", .letter = "K", .standard = "5.5-"},
                     {.number = "3", .kind = "R", .sex = "W", .distance = "400", .letter = "W", .fee = "20", .runners = "6"},
                     {.number = "4", .kind = "R", .sex = "x", .distance = "400", .letter = "W", .fee = "25"},
                     {.number = "5", .kind = "R", .distance = "800", .letter = "W", .fee = "0"},
                     {.number = "6",
                      .low = "15",
                      .high = "109",
                      .divisionNo = "2",
                      .divisionAbbr = "U12",
                      .divisionName = "Under 12",
                      .divisionCode = "010012YY"},
                     {.number = "1", .fee = "7"}}));
    ASSERT_TRUE(file.refusal.isEmpty()) << file.refusal.toStdString();
    const MeetEventsResult r = ImportMeetEvents(file);
    // The repeated number is counted, not stored.
    EXPECT_EQ(r.count, 7);
    EXPECT_TRUE(r.divisionsAdded);
    EXPECT_EQ(events(),
              (QStringList{"1||1012|M|I|100|V|1234|True|5|4", "2|A|99|M|I|0|V|-550|False|0|4", "3||1012|F|R|400|V||True|20|6",
                           "4||1012|X|R|400|V||True|25|4", "5||1012|M|R|800|V||True|0|4", "6||1012|M|I|100|||True|0|4"}));
    // Only the event with an age division has one, and takes its ages from its code.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM MTEVENTE WHERE BRACKET > 0")), 1);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM MTEVENTE WHERE BRACKET > 0 AND MTEV = 6")), 1);
    // Each charge is the fee of the last line of its kind with a fee.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT MNAME, LOCATION, AGEGROUPS, OUT_DOOR, MEET_KIND, MAXENT, INDCHARGE, RELCHARGE FROM MEET")),
        QStringList{"Spring Open|Lakeside|A|O|T|6|7|25"});
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM MEET WHERE START = #3/15/2024# AND [END] = #3/16/2024# AND "
                                    "AGEUP = #3/10/2024#")),
              1);
    EXPECT_EQ(rows(QStringLiteral("SELECT Abbr, [Desc] FROM CODE WHERE Type = 4")), QStringList{"V|Varsity"});
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM BRACKET WHERE Low_Age = 10 AND High_Age = 12 AND Abbr = 'U12'")), 1);
}

// The meet's limit of entries an athlete may have is the file's, kept within 0 and 32767.
TEST_F(MeetEventsImportTest, TheMeetsLimitOfEntriesIsKeptWithinZeroAndThirtyTwoThousandSevenHundredSixtySeven)
{
    const struct {
        const char* field;
        int stored;
    } cases[] = {{"32766", 32766}, {"32767", 32767}, {"32768", 32767}, {"0", 0}, {"-1", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        exec(QStringLiteral("DELETE FROM MEET"));
        const MeetEventFileRead file = read(Ev1File({.maxEntries = c.field}, {{.number = "1"}}));
        ASSERT_TRUE(file.refusal.isEmpty()) << file.refusal.toStdString();
        ImportMeetEvents(file);
        EXPECT_EQ(number(QStringLiteral("SELECT MAXENT FROM MEET")), c.stored);
    }
}

// An age division keeps the file's name of it up to the 15 characters its column holds.
TEST_F(MeetEventsImportTest, ADivisionsNameIsStoredUpToFifteenCharacters)
{
    const MeetEventFileRead file = read(Ev1File(
        {},
        {{.number = "1", .divisionNo = "2", .divisionAbbr = "U12", .divisionName = "UnderTwelveGrps", .divisionCode = "010012YY"},
         {.number = "2",
          .divisionNo = "3",
          .divisionAbbr = "U14",
          .divisionName = "UnderFourteenGrp",
          .divisionCode = "010014YY"}}));
    ASSERT_TRUE(file.refusal.isEmpty()) << file.refusal.toStdString();
    ImportMeetEvents(file);
    EXPECT_EQ(rows(QStringLiteral("SELECT Abbr, BRACK_NAME FROM BRACKET WHERE Abbr IN ('U12', 'U14') ORDER BY Abbr")),
              (QStringList{"U12|UnderTwelveGrps", "U14|UnderFourteenGr"}));
}

TEST_F(MeetEventsImportTest, TheDivisionSwitchAndAnOlderFile)
{
    // "N": the meet is open and an event's division number makes no age division.
    MeetEventFileRead file =
        read(Ev1File({.divisions = "N"}, {{.divisionNo = "2", .divisionAbbr = "JV", .divisionCode = "010012YY"}}));
    ASSERT_TRUE(file.refusal.isEmpty());
    ImportMeetEvents(file);
    EXPECT_EQ(rows(QStringLiteral("SELECT AGEGROUPS FROM MEET")), QStringList{"O"});
    EXPECT_EQ(rows(QStringLiteral("SELECT DIVISION, BRACKET FROM MTEVENTE")), QStringList{"JV|0"});
    // Before 1.2Ka the lines have no runners field: every event takes 4.
    file = read(Ev1File({.name = "Older", .version = "1.1Zz"},
                        {{.kind = "R", .letter = "W", .runners = "6"}, {.number = "2", .divisionAbbr = ""}}));
    ASSERT_TRUE(file.refusal.isEmpty());
    const MeetEventsResult r = ImportMeetEvents(file);
    EXPECT_EQ(rows(QStringLiteral("SELECT MTEV, AthsInRelay, DIVISION FROM MTEVENTE WHERE MEET = %1 ORDER BY MTEV").arg(r.meet)),
              (QStringList{"1|4|V", "2|4|"}));
}

TEST_F(MeetEventsImportTest, FilesThatAreRefusedAndABrokenLine)
{
    const QByteArray good = Ev1File({}, {{}});
    ImportMeetEvents(read(good));
    QByteArray tampered = good;
    tampered.replace("Lakeside", "Lakesidf");
    struct Case {
        const char* label;
        QByteArray data;
        QString refusal;
    };
    const Case cases[] = {
        {"the same meet again", good,
         QStringLiteral("There is already an existing meet with start date of: 03/15/2024  named: Spring Open\nYou will need to "
                        "remove that meet before importing this file.")},
        {"a changed line", tampered, QStringLiteral("Failed Corvane integrity test.")},
        {"no start date", Ev1File({.name = "Later", .start = "someday"}, {}),
         QStringLiteral("Error: There is no start date found for meet: Later")},
        {"no separator", QByteArray("just text\r\n"), QStringLiteral("Invalid format.")},
        // A separator, if only as the first character, sends the line to the integrity test.
        {"a separator first", QByteArray(";just text\r\n"), QStringLiteral("Failed Corvane integrity test.")},
        {"an empty file", QByteArray(), QStringLiteral("Error: Invalid file format.")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read(c.data).refusal, c.refusal) << c.label;
    // A sealed meet line of thirteen fields (its check and the empty one after the last
    // separator among them) is read; of twelve it is refused.
    for (const int fields : {13, 12}) {
        const QString head = QStringLiteral("Short;Lakeside;x;05/15/2024;05/16/2024;05/10/2024;0;0;A;Y;O;x;")
                                 .section(QLatin1Char(';'), 0, fields - 3)
                             + QLatin1Char(';');
        const QByteArray file = (head + EntryFileCheckField(head) + QStringLiteral(";\r\n")).toLatin1();
        EXPECT_EQ(read(file).refusal, fields == 13 ? QString() : QStringLiteral("Invalid format.")) << fields;
    }
    // A meet of that name on another day is no conflict.
    EXPECT_TRUE(read(Ev1File({.start = "04/15/2024"}, {})).refusal.isEmpty());

    // A line short of its fields stops the import, and nothing of the meet stays.
    QByteArray broken = Ev1File({.name = "Broken"}, {{}, {.number = "2"}});
    broken += "x;3;x;x;x;I;M\r\n";
    EXPECT_ANY_THROW(ImportMeetEvents(read(broken)));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM MEET")), 1);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM MTEVENTE")), 1);
}

TEST_F(MeetEventsImportTest, TheDialogTakesAFileOutOfATfdvZip)
{
    const QString zip = zipOf(QStringLiteral("tfdv-spring.zip"), "SPRING.EV1", Ev1File({}, {{}, {.number = "2"}}));
    host.queueFile(zip);
    host.queueAnswer(ui::vbOK); // where the members went
    host.queueFile(QStringLiteral("SPRING.EV1"));
    host.queueAnswer(ui::vbOK); // the count
    frmImpEv form;
    bool shown = false;
    host.queueModal(QStringLiteral("frmImpEv"), [&](QDialog& d) {
        auto& f = dynamic_cast<frmImpEv&>(d);
        shown = f.lblFileName->text() == QLatin1String("SPRING.EV1") && f.lblMeetName->text() == QLatin1String("Spring Open")
                && f.lblStartDate->text() == QLatin1String("03/15/2024");
        EXPECT_TRUE(click(f, QStringLiteral("cmdImport"), 0));
    });
    ui::ShowModal(form);
    EXPECT_TRUE(shown);
    EXPECT_EQ(messages().last(), QStringLiteral("Events imported: 2"));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM MTEVENTE")), 2);
    EXPECT_TRUE(host.drained());
    const QList<ui::Prompt> files = host.prompts(ui::PromptKind::OpenFile);
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files.first().filter, QStringLiteral("Event files (*.ev1,*.zip)|*.ev1;tfdv*.zip"));
}

// In German each of the meet frame's prompts stands beside its own value, in the coach's words.
TEST_F(MeetEventsImportTest, EachPromptOfTheMeetFrameStandsBesideItsValueInGerman)
{
    host.queueFile(write(QStringLiteral("meet.ev1"), Ev1File({}, {{}})));
    const bool design = ui::EnglishDesignCaptions();
    SwitchLanguage(1031, QStringLiteral("German (Germany)"));
    ui::SetEnglishDesignCaptions(false);
    QStringList rows;
    host.queueModal(QStringLiteral("frmImpEv"), [&](QDialog& d) {
        auto& f = dynamic_cast<frmImpEv&>(d);
        auto* grid = qobject_cast<QGridLayout*>(f.Frame2->layout());
        ASSERT_NE(grid, nullptr);
        for (int row = 0; row < grid->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < 2; ++column) {
                QLayoutItem* item = grid->itemAtPosition(row, column);
                const auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
                cells << (label ? label->text() : QStringLiteral("(none)"));
            }
            rows << cells.join(QLatin1Char('|'));
        }
        EXPECT_TRUE(click(f, QStringLiteral("cmdImport"), 1));
    });
    {
        frmImpEv form;
        ui::ShowModal(form);
    }
    SwitchLanguage(1033, QStringLiteral("English (United States)"));
    ui::SetEnglishDesignCaptions(design);
    EXPECT_EQ(rows, (QStringList{QStringLiteral("Name der Importdatei:|meet.ev1"), QStringLiteral("Wettkampfname:|Spring Open"),
                                 QStringLiteral("Beginn:|03/15/2024")}));
}

TEST_F(MeetEventsImportTest, TheDialogRefusesOtherFilesAndCancelWritesNothing)
{
    const QString text = write(QStringLiteral("meet.txt"), Ev1File({}, {{}}));
    host.queueFile(text);
    host.queueAnswer(ui::vbOK);
    {
        frmImpEv form;
        ui::ShowModal(form);
    }
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Not a valid filename") + text.toUpper()});
    host.clear();
    host.queueFile(write(QStringLiteral("meet.ev1"), Ev1File({}, {{}})));
    host.queueModal(QStringLiteral("frmImpEv"), [](QDialog& d) { EXPECT_TRUE(click(d, QStringLiteral("cmdImport"), 1)); });
    frmImpEv form;
    EXPECT_EQ(ui::ShowModal(form), QDialog::Rejected); // closed as cancelled
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM MEET")), 0);
    EXPECT_TRUE(host.drained());
}

} // namespace
} // namespace ks::test
