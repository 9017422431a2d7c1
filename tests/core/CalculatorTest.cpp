/*
 * Drives the time calculator and the calendar dialog through their widgets and reads the results
 * back as shown text. The fixture builds a new calculator for each test, and typing into a time
 * box or the divisor makes the sum, difference and average follow. Time() gives a box's value in
 * hundredths, so 12.30 is 1230. Modal dialogs are answered by steps queued on the message recorder
 * beforehand.
 */
#include "CoreTestSupport.h"
#include "base/LocalText.h"
#include "common/Drive.h"
#include "common/TestHome.h"
#include "core/frmCal.h"
#include "core/frmCalc.h"
#include "platform/ui/Windows.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

using namespace ks;

namespace {

class CalculatorTest : public ks::test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The language is set before the window is built, because the tests compare English
        // captions.
        SetCurrentLanguage(1033);
        calc = std::make_unique<frmCalc>();
    }
    void TearDown() override
    {
        // The window goes before the program folder it was created in is torn down.
        calc.reset();
        ProgramFolderTest::TearDown();
    }
    void type(int box, const char* text) { test::typeInto(*calc, "txtFrom", box, QString::fromLatin1(text)); }
    void divide(const char* text) { test::typeInto(*calc, "txtDivide", QString::fromLatin1(text)); }
    std::unique_ptr<frmCalc> calc;
    ks::test::MessageRecorder host;
};

} // namespace

TEST_F(CalculatorTest, SumAndDifferenceOfTheTwoTimes)
{
    EXPECT_EQ(calc->objectName(), QStringLiteral("frmCalc"));
    EXPECT_EQ(calc->windowTitle(), QStringLiteral("Time Calculator"));
    EXPECT_TRUE(ui::IsTopMost(calc.get()));

    type(0, "1:23.4");
    type(1, "59.9");
    EXPECT_EQ(calc->txtFrom(0)->text(), QStringLiteral("00:01:23.40"));
    EXPECT_EQ(calc->txtFrom(1)->text(), QStringLiteral("00:00:59.90"));
    EXPECT_EQ(calc->txtSum->text(), QStringLiteral("   2:23.30"));
    EXPECT_EQ(calc->txtDiff->text(), QStringLiteral("     23.50"));
    // The difference does not depend on which time is larger.
    type(0, "59.9");
    type(1, "1:23.4");
    EXPECT_EQ(calc->txtDiff->text(), QStringLiteral("     23.50"));
    // A hand time counts as typed, without rounding.
    type(0, "12.3h");
    EXPECT_EQ(calc->txtFrom(0)->text(), QStringLiteral("00:00:12.30"));
    EXPECT_EQ(calc->Time(0), 1230);
    EXPECT_TRUE(host.messages().isEmpty());
}

TEST_F(CalculatorTest, AverageOverTheDivisor)
{
    type(0, "4:00.00");
    struct Case {
        const char* divisor;
        const char* shown;
        const char* average;
    };
    // A divisor of 0, an empty one and one that is no number all turn into 1. Fractions are
    // allowed: 24000 / 2.5 = 9600 hundredths, or 1:36.00, and 24000 / 7 = 3428.57 rounds to 34.29.
    for (const Case& c : {Case{"4", "4", "   1:00.00"}, Case{"0", "1", "   4:00.00"}, Case{"", "1", "   4:00.00"},
                          Case{"x", "1", "   4:00.00"}, Case{"2.5", "2.5", "   1:36.00"}, Case{"7", "7", "     34.29"}}) {
        divide(c.divisor);
        EXPECT_EQ(calc->txtDivide->text(), QString::fromLatin1(c.shown)) << c.divisor;
        EXPECT_EQ(calc->txtAverage->text(), QString::fromLatin1(c.average)) << c.divisor;
    }
    // An average too long for any time leaves the box empty.
    type(0, "1:00:00.00");
    // One hour is 360000 hundredths; divided by 0.0001 that is 3600000000, more than a signed
    // 32-bit number holds.
    divide("0.0001");
    EXPECT_EQ(calc->txtAverage->text(), QString());
    type(0, "4:00.00");
    // A new first time updates the average at once; halves go to the even hundredth.
    divide("8");
    type(0, "1.00"); // 100 / 8 = 12.5 hundredths
    EXPECT_EQ(calc->txtAverage->text(), QStringLiteral("       .12"));
}

TEST_F(CalculatorTest, EnterMovesOnAndTypesNothing)
{
    calc->show();
    // Focus moves between boxes only in an active window, so this comes before the first
    // setFocus().
    QApplication::setActiveWindow(calc.get());
    calc->txtFrom(0)->setFocus();
    // Set directly, the text stays as written until Enter takes the focus away.
    calc->txtFrom(0)->setText(QStringLiteral("1:23.4"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(calc->txtFrom(0), &enter);
    EXPECT_EQ(QApplication::focusWidget(), calc->txtFrom(1));
    // Leaving the box normalised it.
    EXPECT_EQ(calc->txtFrom(0)->text(), QStringLiteral("00:01:23.40"));
    EXPECT_EQ(calc->Time(0), 8340);
    QApplication::sendEvent(calc->txtFrom(1), &enter);
    EXPECT_EQ(QApplication::focusWidget(), calc->txtDivide);
    EXPECT_EQ(calc->txtFrom(1)->text(), QString()); // nothing typed stays empty
    EXPECT_EQ(calc->txtSum->text(), QStringLiteral("   1:23.40"));
}

TEST_F(CalculatorTest, ExitClosesTheWindow)
{
    QPointer<frmCalc> opened = frmCalc::Open(nullptr);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->isVisible());
    opened->cmdCalc(1)->click();
    // Closing leaves the deletion to the event loop; running the posted deletions here is what
    // lets the pointer become null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(opened.isNull());
}

TEST_F(CalculatorTest, CalendarAnswersThePickedDay)
{
    // The step is queued first, since PickDate does not return until its dialog is closed.
    host.queueModal([](QDialog& d) {
        auto* view = d.findChild<QCalendarWidget*>(QStringLiteral("MonthView1"));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->selectedDate(), QDate(2026, 5, 1));
        emit view->activated(QDate(2026, 5, 19));
    });
    EXPECT_EQ(frmCal::PickDate(nullptr, QDate(2026, 5, 1)), std::optional<QDate>(QDate(2026, 5, 19)));
    // A rejected dialog gives no date, not the date it started with.
    host.queueModal([](QDialog& d) { d.reject(); });
    EXPECT_FALSE(frmCal::PickDate(nullptr, QDate(2026, 5, 1)).has_value());

    frmCal cal;
    EXPECT_EQ(cal.windowTitle(), QStringLiteral("Calendar"));
    // The window is already open and must change its title in place. English is put back
    // afterwards for the tests that follow.
    SwitchLanguage(1031, QString());
    EXPECT_EQ(cal.windowTitle(), QStringLiteral("Kalender"));
    SwitchLanguage(1033, QString());
}
