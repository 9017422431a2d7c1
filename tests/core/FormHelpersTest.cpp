/*
 * Tests the helpers that forms share: short texts for codes and numbers, free disk space, age
 * captions, option buttons, and the layout of buttons and windows. Most helpers get just the form
 * and find its controls by object name, so the tests build bare widgets with those names, call the
 * helper and look at the widgets afterwards. Sizes are given in twips and converted to pixels in
 * the expectations as well. Globals such as the dash distance and the main window are set for a
 * test and put back at its end.
 */
#include "CoreTestSupport.h"
#include "base/ShellLink.h"
#include "common/TestHome.h"
#include "core/FormHelpers.h"
#include "data/GetOptions.h"
#include "platform/sys/SystemInfo.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/OpenForms.h"
#include "platform/ui/OptionArray.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <memory>

using namespace ks;

namespace {

class FormHelpersTest : public ks::test::ProgramFolderTest {};

// A form with the event options 1 to 30 and the distance options None, Custom and 100.
struct EventForm {
    // The radio buttons belong to the form, and the helpers reach the two arrays by the names
    // given here. The Click handler captures this, so an EventForm has to stay where it was
    // constructed.
    EventForm()
    {
        form = std::make_unique<QWidget>();
        events = new ui::OptionArray(form.get(), QStringLiteral("SSOptEvent"));
        for (int i = 1; i <= 30; ++i)
            events->add(i, new QRadioButton(form.get()));
        distances = new ui::OptionArray(form.get(), QStringLiteral("optDist"));
        for (int i : {0, 1, 100})
            distances->add(i, new QRadioButton(form.get()));
        QObject::connect(events, &ui::OptionArray::Click, [this](int i) { clicks << i; });
    }
    std::unique_ptr<QWidget> form;
    ui::OptionArray* events = nullptr;
    ui::OptionArray* distances = nullptr;
    // The indexes that Click reported, in order.
    QList<int> clicks;
};

} // namespace

TEST_F(FormHelpersTest, TextsOfCodesAndNumbers)
{
    // The codes are matched by case: a small f gives no text.
    for (auto [code, text] :
         std::vector<std::pair<QString, QString>>{{"F", "Female"}, {"M", "Male"}, {"X", ""}, {"", ""}, {"f", ""}})
        EXPECT_EQ(SexText(code), text) << code.toStdString();
    // Whatever stands before the first digit from 1 to 9 is dropped, not just zeros: "A05" and "
    // 0.5" both give 5. Later zeros stay, as in 70.
    for (auto [in, out] : std::vector<std::pair<QString, QString>>{
             {"000", ""}, {"0070", "70"}, {"A05", "5"}, {"12", "12"}, {" 0.5", "5"}, {"", ""}})
        EXPECT_EQ(StripLeadingZeros(in), out) << in.toStdString();
}

TEST_F(FormHelpersTest, FreeSpaceOfTheFileSystemHoldingAPath)
{
    const qint64 bytes = sys::DiskFreeBytes(home());
    // Nothing below can be compared if the free space could not be read.
    ASSERT_GE(bytes, 0);
    const qint32 free = DriveFreeSpace(home());
    // The result has 32 bits, so from 2147483648 bytes upwards it is the fixed value 2000000000;
    // smaller amounts are passed on exactly.
    EXPECT_EQ(free, bytes >= (qint64(1) << 31) ? 2000000000 : qint32(bytes));
    // A path that does not exist yet is on the file system of the folder above it.
    EXPECT_EQ(DriveFreeSpace(homeFile(QStringLiteral("not/yet/there.mdb"))) > 0, free > 0);
    // Drive letters and an empty path give 0 here and not an error.
    for (const char* none : {"Q:", "c:", "", "Z:\\"})
        EXPECT_EQ(DriveFreeSpace(QString::fromLatin1(none)), 0) << none;
}

TEST_F(FormHelpersTest, AgeRangeCaption)
{
    QWidget form;
    auto* low = new QLineEdit(&form);
    low->setObjectName(QStringLiteral("txtAge(0)"));
    auto* high = new QLineEdit(&form);
    high->setObjectName(QStringLiteral("txtAge(1)"));
    auto* label = new QLabel(&form);
    label->setObjectName(QStringLiteral("lblAge"));
    struct Case {
        const char* low;
        const char* high;
        const char* caption;
    };
    // A lower age of 0 and an upper age of 99 count as no limit, so 0 and 99 together are "Open",
    // while 0 and 0 give no caption. An empty box reads as 0 and "14x" as 14.
    for (const Case& c :
         {Case{"0", "0", ""}, Case{"15", "99", "15 and Over"}, Case{"0", "12", "12 and Under"}, Case{"0", "99", "Open"},
          Case{"11", "12", "11 - 12"}, Case{"9.5", "12", "9.5 - 12"}, Case{"", "14x", "14 and Under"}}) {
        double lo = 0, hi = 0;
        low->setText(QString::fromLatin1(c.low));
        high->setText(QString::fromLatin1(c.high));
        // Each call reads the box of its index into lo or hi and writes the caption from both, so
        // the caption is complete only after the second call.
        ShowAgeRange(&form, 0, lo, hi);
        ShowAgeRange(&form, 1, lo, hi);
        EXPECT_EQ(label->text(), QString::fromLatin1(c.caption)) << c.low << "/" << c.high;
    }
    // Another index reads neither box.
    double lo = 3, hi = 4;
    // The values passed in are kept, and the caption is still written from them.
    ShowAgeRange(&form, 2, lo, hi);
    EXPECT_EQ(lo, 3);
    EXPECT_EQ(label->text(), QStringLiteral("3 - 4"));
}

TEST_F(FormHelpersTest, EventAndDistanceOptions)
{
    const qint32 saved = gOptDashDistance;
    // Fixed for this test, because the choice between options 1 and 2 depends on it; the old value
    // is put back at the end.
    gOptDashDistance = 400;
    {
        EventForm f;
        SetEventOption(f.form.get(), 400); // the dash distance itself is a dash
        EXPECT_EQ(f.events->value(), 1);
        EXPECT_EQ(f.clicks, QList<int>{1}); // selected as a click would
        SetEventOption(f.form.get(), 800);
        EXPECT_EQ(f.events->value(), 2);
        f.events->select(7);
        SetEventOption(f.form.get(), 1500); // a running event stays
        EXPECT_EQ(f.events->value(), 7);
        SetEventOption(f.form.get(), 1); // 0 and 1 change nothing
        SetEventOption(f.form.get(), 0);
        EXPECT_EQ(f.events->value(), 7);
        f.events->select(5);
        SetEventOption(f.form.get(), 100); // hurdles never become a dash
        EXPECT_EQ(f.events->value(), 5);
    }
    {
        EventForm f;
        f.distances->select(100);
        // 18 and 29 lie just past 17 and 28, which do reset the distance below.
        for (int code : {18, 31, 5, 29})
            SetDistanceOption(f.form.get(), code);
        EXPECT_EQ(f.distances->value(), 100);
        for (int code : {9, 17, 23, 28}) {
            // Chosen anew each time, so that the change to option 0 is seen for each code.
            f.distances->select(1);
            SetDistanceOption(f.form.get(), code);
            EXPECT_EQ(f.distances->value(), 0) << code;
        }
    }
    {
        EventForm f;
        f.events->select(12);
        EnableEventOptions(f.form.get(), false);
        // Disabling also clears the choice; -1 means that no option is selected.
        EXPECT_EQ(f.events->value(), -1);
        // Options 19 to 22 stay usable while the others are switched off.
        for (int i = 1; i <= 30; ++i)
            EXPECT_EQ((*f.events)(i)->isEnabled(), i >= 19 && i <= 22) << i;
        EnableEventOptions(f.form.get(), true);
        EXPECT_TRUE((*f.events)(30)->isEnabled());
        f.events->select(3); // still one choice at a time
        f.events->select(4);
        EXPECT_FALSE((*f.events)(3)->isChecked());
    }
    gOptDashDistance = saved;
}

TEST_F(FormHelpersTest, OkCancelPairMeetsAtThePanelCentre)
{
    QWidget form;
    form.resize(600, 300);
    auto* panel = new QWidget(&form);
    panel->setObjectName(QStringLiteral("vsBottBott"));
    panel->setGeometry(0, 250, 600, 50);
    auto* ok = new QPushButton(panel);
    ok->setObjectName(QStringLiteral("cmdOk"));
    auto* cancel = new QPushButton(panel);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    LayoutOkCancel(&form);
    EXPECT_EQ(panel->height(), ui::TwipsToPixelsY(480));
    EXPECT_EQ(ok->size(), QSize(ui::TwipsToPixelsX(1100), ui::TwipsToPixelsY(360)));
    EXPECT_EQ(cancel->size(), ok->size());
    // QRect::right() is the last pixel inside the rectangle, so 1 is added to get the edge; the
    // buttons touch at 300, half of the 600 wide panel.
    EXPECT_EQ(ok->geometry().right() + 1, 300);
    EXPECT_EQ(cancel->x(), 300);
    // The two halves are divided separately, as whole numbers. At 15 twips to the pixel this is 32
    // / 2 - 24 / 2 = 4.
    EXPECT_EQ(ok->y(), ui::TwipsToPixelsY(480) / 2 - ui::TwipsToPixelsY(360) / 2);
}

TEST_F(FormHelpersTest, AthleteResultsWindowsTileBesideTheMainWindow)
{
    auto main = std::make_unique<QWidget>();
    main->setGeometry(0, 0, ui::TwipsToPixelsX(15000), ui::TwipsToPixelsY(9090));
    gShell.window = main.get();
    // A QPointer turns null when its widget is deleted, which the last loop relies on.
    std::vector<QPointer<QWidget>> windows;
    for (int i = 0; i < 3; ++i) {
        auto* w = new QWidget(main.get(), Qt::Window);
        w->setObjectName(QString::fromLatin1(kAthleteResultsForm));
        w->setAttribute(Qt::WA_DeleteOnClose);
        // The helpers look the windows up among the open forms, so each one has to be registered.
        ui::OpenForms::instance().add(w);
        windows.emplace_back(w);
    }
    EXPECT_TRUE(AthleteResultsOpen());

    TileAthleteResults(windows[1]); // the one closing leaves the room to the other two
    // Each half of the main window's height less 45; the window system may add a frame of a few
    // pixels around what is asked for.
    const int h = (9090 - 90) / 2;
    const int frame = 4;
    for (int j : {0, 2}) {
        QWidget* w = windows[std::size_t(j)];
        EXPECT_TRUE(w->isVisible());
        EXPECT_NEAR(w->frameGeometry().height(), ui::TwipsToPixelsY(h), frame) << j;
        EXPECT_NEAR(w->frameGeometry().width(), ui::TwipsToPixelsX(15000 - 5400), frame);
        EXPECT_NEAR(w->frameGeometry().x(), ui::TwipsToPixelsX(5000), frame);
    }
    EXPECT_NEAR(windows[0]->frameGeometry().y(), 0, frame);
    EXPECT_NEAR(windows[2]->frameGeometry().y(), ui::TwipsToPixelsY(h), frame);

    CloseAthleteResults();
    // Closing only schedules the deletion, and no event loop runs here to carry it out, so the
    // pending deletions are sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(AthleteResultsOpen());
    for (const QPointer<QWidget>& w : windows)
        EXPECT_TRUE(w.isNull());
    // Cleared before main is destroyed at the end of the test, so the global does not point to a
    // deleted window.
    gShell.window = nullptr;
}
