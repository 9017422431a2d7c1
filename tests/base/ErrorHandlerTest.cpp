// The common error handler: message classes by number, the answers of the box, the log entry.
#include "base/ErrorHandler.h"
#include "base/LocalText.h"
#include "common/TestClock.h"
#include "common/TestHome.h"
#include "data/CurrentSelection.h"
#include "platform/db/EngineError.h"
#include "platform/sys/Error.h"
#include "platform/ui/TestHost.h"

#include <QDir>
#include <QLocale>

using namespace ks;

namespace {

// Boxes and log entries are both checked here, so the fixture joins a program folder, where the
// log is read from, with a scripted host that answers the boxes. HandleError takes the source name
// and the logged selection from globals, not from its arguments.
class ErrorHandlerTest : public test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // These globals belong to the program and outlive a test. Without the reset, the Eagles
        // selection of the log test could show up in another test's entries, and a language left
        // at 1031 would break the English texts expected below.
        gLanguageId = 1033;
        gDbName.clear();
        gCurrentAthlete = gCurrentTeam = gCurrentMeet = 0;
        // Stands for the failing procedure unless a test sets its own; the first entry of the log
        // test relies on it.
        gErrSource = QStringLiteral("basTest.Step");
    }
    // Reads the file again on each call, so a test sees what was written since its last look.
    QString log() const { return QString::fromUtf8(readFile(homeFile(QStringLiteral("KSRNError.Log")))); }

    // Takes the boxes instead of the screen. Answers are queued before the call that opens the
    // box, and the prompts are kept for inspection.
    ui::ScopedTestHost host;
};

// One error number with the box expected for it. The source is part of the case because 481 is
// worded by source. The message holds just the opening part; description, source and number are
// appended when the expected text is built.
struct ClassCase {
    int number;
    const char* source;
    const char* message;
    ui::Buttons buttons;
    ui::Icon icon;
};

TEST_F(ErrorHandlerTest, ClassifiesByNumber)
{
    using ui::Buttons;
    using ui::Icon;
    // Numbers 94 and 13 share a class, while 481 appears three times: frmGRAPH and frmgraph both
    // add the sentence about the Chart, so case does not matter in the form's name, and frmAthlete
    // gets the short text. The last two rows, 3265 and a negative number, land in the Unknown
    // Error class.
    const ClassCase cases[] = {
        {6, "basTest.Step", "Serious Windows Error.\r\nIn most cases, you should Abort your current operation.",
         Buttons::AbortRetryIgnore, Icon::Critical},
        {94, "basTest.Step", "Data error.", Buttons::AbortRetryIgnore, Icon::Exclamation},
        {13, "basTest.Step", "Data error.", Buttons::AbortRetryIgnore, Icon::Exclamation},
        {64, "basTest.Step", "That filename is illegal.", Buttons::OKCancel, Icon::Exclamation},
        {76, "basTest.Step", "File Processing Error.", Buttons::AbortRetryIgnore, Icon::Exclamation},
        {55, "basTest.Step", "This file is already open.", Buttons::OK, Icon::Exclamation},
        {62, "basTest.Step",
         "This file has a nonstandard end-of-file marker, or an attempt was made to read beyond the end-of-file marker.",
         Buttons::AbortRetryIgnore, Icon::Exclamation},
        {71, "basTest.Step", "Insert a disk in the drive and close the door.", Buttons::OKCancel, Icon::Exclamation},
        {481, "frmGRAPH.Chart", "Problem with Windows Clipboard.\r\nThe Clipboard is used to print the Chart.",
         Buttons::RetryCancel, Icon::Exclamation},
        {481, "frmgraph.cmdPrint_Click", "Problem with Windows Clipboard.\r\nThe Clipboard is used to print the Chart.",
         Buttons::RetryCancel, Icon::Exclamation},
        {481, "frmAthlete.Picture", "Problem with Windows Clipboard.", Buttons::RetryCancel, Icon::Exclamation},
        {483, "basTest.Step", "Printer Problem.  Try to fix before trying this operation again.", Buttons::RetryCancel,
         Icon::Exclamation},
        {3265, "basTest.Step", "Unknown Error.", Buttons::AbortRetryIgnore, Icon::Exclamation},
        {-2147221504, "basTest.Step", "Unknown Error.", Buttons::AbortRetryIgnore, Icon::Exclamation},
    };
    for (const ClassCase& c : cases) {
        SCOPED_TRACE(c.number);
        gErrSource = QString::fromLatin1(c.source);
        ui::MessageRequest box;
        // The button sets differ from case to case, so the request itself is asked which answers
        // it allows, and the first of them is queued. What HandleError returns for an answer is
        // left to the next test.
        box.buttons = c.buttons;
        host.queueAnswer(box.answers().first());
        HandleError(true, {c.number, QStringLiteral("Something failed")});
        const ui::Prompt& p = host.last();
        EXPECT_EQ(p.title, QStringLiteral("Program Error"));
        EXPECT_EQ(p.buttons, c.buttons);
        EXPECT_EQ(p.icon, c.icon);
        // The whole text is compared, breaks included: the class message, a blank line, then
        // description, source and number, each closed by CR LF.
        const QString expected = QString::fromLatin1(c.message)
                                 + QStringLiteral("\r\n\r\nError Description: Something failed\r\n"
                                                  "Error Source: ")
                                 + gErrSource + QStringLiteral("\r\nError Number: ") + QString::number(c.number)
                                 + QStringLiteral("\r\n");
        EXPECT_EQ(p.text, expected);
    }
}

// The result depends on the message class as well as on the button: OK on 64 means retry, while OK
// on 54 or 57 means go on.
TEST_F(ErrorHandlerTest, AnswersByButton)
{
    struct Case {
        int number;
        int button;
        int answer;
    };
    const Case cases[] = {
        {94, ui::vbAbort, errLeave},      {94, ui::vbRetry, errRetry},     {94, ui::vbIgnore, errContinue},
        {64, ui::vbOK, errRetry},         {64, ui::vbCancel, errContinue}, {481, ui::vbRetry, errRetry},
        {481, ui::vbCancel, errContinue}, {54, ui::vbOK, errContinue},     {57, ui::vbOK, errContinue},
    };
    for (const Case& c : cases) {
        // Folds both values into one number for the trace: 64 with a button of value 2 would read
        // 6402.
        SCOPED_TRACE(c.number * 100 + c.button);
        host.queueAnswer(c.button);
        EXPECT_EQ(HandleError(true, {c.number, QStringLiteral("x")}), c.answer);
    }
    // No answer is left over, so the nine calls opened nine boxes. A number that returned its code
    // without asking would leave one behind.
    EXPECT_TRUE(host.drained());
}

TEST_F(ErrorHandlerTest, WithoutMessageLogsAndContinues)
{
    // False suppresses the box but not the log, and errContinue comes back without anyone being
    // asked.
    EXPECT_EQ(HandleError(false, {53, QStringLiteral("File not found")}), errContinue);
    EXPECT_TRUE(host.prompts().isEmpty());
    EXPECT_TRUE(log().contains(QStringLiteral("Error Description: File not found\r\n")));
}

TEST_F(ErrorHandlerTest, TakesTheCaughtFailure)
{
    // One answer for each of the two HandleError(true) calls below.
    host.queueAnswer(ui::vbIgnore);
    host.queueAnswer(ui::vbIgnore);
    try {
        throw db::EngineError(3021, QStringLiteral("No current record."));
    } catch (...) {
        // Set before the call, since the handler takes the source from this global when it builds
        // the text.
        gErrSource = QStringLiteral("basSetup.CreateJournalTable");
        // Without a failure argument the handler finds number and description in the exception
        // being handled, so the call belongs inside the catch block.
        gErrAction = HandleError(true);
    }
    EXPECT_EQ(gErrAction, errContinue);
    EXPECT_TRUE(host.last().text.contains(QStringLiteral("Error Number: 3021\r\n")));
    EXPECT_TRUE(host.last().text.contains(QStringLiteral("Error Description: No current record.\r\n")));
    // A second exception type, made from a number alone, takes the same path and ends in the class
    // that 94 and 13 have in the table above.
    try {
        throw Error::fromNumber(errInvalidUseOfNull);
    } catch (...) {
        HandleError(true);
    }
    EXPECT_TRUE(host.last().text.startsWith(QStringLiteral("Data error.")));
}

TEST_F(ErrorHandlerTest, LogEntryIsTenLinesWithTheSelection)
{
    // Logged while the selection is still empty, so this entry shows a bare database label, zeros
    // for the ids and a number that keeps its sign.
    HandleError(false, {-5, QStringLiteral("Negative")});
    gDbName = QStringLiteral("Eagles");
    gCurrentAthlete = 12;
    gCurrentTeam = 3;
    gCurrentMeet = 7;
    gErrSource = QStringLiteral("frmJourn.DeleteOneEntry");
    HandleError(false, {3022, QStringLiteral("Duplicate")});

    const QStringList lines = log().split(QStringLiteral("\r\n"));
    // Asserted rather than expected, because the fixed indexes below, up to 20, would run past the
    // end of a shorter list.
    ASSERT_EQ(lines.size(), 21); // two entries of ten lines and the empty text after the last break
    // Stamped with the program's clock, as the system's locale writes a long date and time.
    const QLocale locale = QLocale::system();
    EXPECT_EQ(lines[0], locale.toString(test::TestNow().date(), QLocale::LongFormat) + QStringLiteral("  ")
                            + locale.toString(test::TestNow().time(), QLocale::LongFormat));
    const QStringList first = lines.mid(1, 9);
    EXPECT_EQ(first, QStringList({QStringLiteral("Error Description: Negative"), QStringLiteral("Error Source: basTest.Step"),
                                  QStringLiteral("Error Number: -5"), QString(), QStringLiteral("Current Database: "),
                                  QStringLiteral("Current Athlete: 0"), QStringLiteral("Current Team: 0"),
                                  QStringLiteral("Current Meet: 0"), QString(27, QLatin1Char('='))}));
    // The second entry is appended to the same file and carries the values set between the two
    // calls, so the selection is read when the failure is logged.
    const QStringList second = lines.mid(11, 9);
    EXPECT_EQ(second,
              QStringList({QStringLiteral("Error Description: Duplicate"),
                           QStringLiteral("Error Source: frmJourn.DeleteOneEntry"), QStringLiteral("Error Number: 3022"),
                           QString(), QStringLiteral("Current Database: Eagles"), QStringLiteral("Current Athlete: 12"),
                           QStringLiteral("Current Team: 3"), QStringLiteral("Current Meet: 7"), QString(27, QLatin1Char('='))}));
    EXPECT_TRUE(lines[20].isEmpty());
}

TEST_F(ErrorHandlerTest, UnwritableLogStillShowsTheBox)
{
    // Asserted because without the blocking folder the log could be written and the test would
    // show nothing.
    ASSERT_TRUE(QDir(home()).mkdir(QStringLiteral("KSRNError.Log"))); // a folder where the file should be
    host.queueAnswer(ui::vbAbort);
    EXPECT_EQ(HandleError(true, {61, QStringLiteral("Disk full")}), errLeave);
    // Just one box: the failed write brings no second one, and the answer still counts.
    EXPECT_EQ(host.prompts().size(), 1);
}

TEST_F(ErrorHandlerTest, TextsFollowTheLanguage)
{
    SetCurrentLanguage(1031);
    host.queueAnswer(ui::vbAbort);
    HandleError(true, {13, QStringLiteral("Typen unverträglich")});
    EXPECT_EQ(host.last().title, QStringLiteral("Programmfehler"));
    EXPECT_TRUE(host.last().text.startsWith(QStringLiteral("Datenfehler.")));
    // The labels of the log entry are translated too, not only the box.
    EXPECT_TRUE(log().contains(QStringLiteral("Aktueller Verein: 0")));
    // The language is process-wide and this fixture has no TearDown of its own, so it is put back
    // here. EXPECT checks do not end a test, so this line is reached even after one of them fails.
    SetCurrentLanguage(1033);
}

} // namespace
