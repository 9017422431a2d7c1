/*
 * Exercises the form controls, windows and captions through real widgets: tests set them up in
 * code, send keys, clicks and focus changes, then read back their public state. Prompts go to a
 * ScopedTestHost, which replies from a queue, so an answer must be queued before the call that
 * asks for it. The language tests load small string files into the shared tables and put the usual
 * ones back afterwards. Tests that depend on focus first show their form and make it the active
 * window. Most tests carry one object through several steps, so a later check often rests on the
 * state an earlier step left.
 */
#include "common/TestHome.h"
#include "platform/ml/StringTables.h"
#include "platform/sys/Error.h"
#include "platform/sys/SystemInfo.h"
#include "platform/ui/CheckList.h"
#include "platform/ui/ControlTable.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/FolderChooser.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/IndexTabs.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/OptionArray.h"
#include "platform/ui/Panel3D.h"
#include "platform/ui/RunningWork.h"
#include "platform/ui/SpinControls.h"
#include "platform/ui/StatusPanels.h"
#include "platform/ui/TestHost.h"
#include "platform/ui/WaitBox.h"
#include "platform/ui/Windows.h"
#include "platform/ui/WindowKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

using namespace ks;
using namespace ks::ui;

namespace {
// Runs f and returns the number of the Error it throws, or 0 when it returns normally, so a
// refusal fits in one EXPECT_EQ. An exception of another type passes through to the test.
int errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Error& e) {
        return e.number();
    }
    return 0;
}
} // namespace

// An empty box shows the order it reads typed dates in; 07/04/2008 is read in that order.
TEST(DateComboTest, AnEmptyBoxShowsTheOrderItReadsDatesIn)
{
    // The day 31 can't be a month, so the sample leaves no doubt which part is which. The text
    // 07/04/2008 is 4 July under MDY and 7 April under DMY. The YMD row holds a null QDate, which
    // means that no typed text is checked for it.
    const struct {
        int order;
        const char* sample;
        QDate typed;
    } cases[] = {
        {sys::DateOrderMDY, "12/31/2008", QDate(2008, 7, 4)},
        {sys::DateOrderDMY, "31/12/2008", QDate(2008, 4, 7)},
        {sys::DateOrderYMD, "2008/12/31", QDate()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        DateCombo box(nullptr, QStringLiteral("SSDBirth"));
        box.setDateOrder(c.order);
        EXPECT_EQ(box.editor()->placeholderText(), QString::fromLatin1(c.sample));
        // The hint must itself be readable in the order it shows: with DMY, "31/12/2008" has to
        // parse to 31 December 2008.
        EXPECT_EQ(ParseDateText(QString::fromLatin1(c.sample), c.order), QDate(2008, 12, 31));
        if (c.typed.isValid()) {
            box.setText(QStringLiteral("07/04/2008"));
            EXPECT_EQ(box.date(), c.typed);
        }
    }
}

TEST(DateComboTest, EmptyTypedRangeAndChangeNotice)
{
    // One box goes through every step up to the parsing table. The text "not a date" stays in it
    // while the range is set and while two calls are refused.
    DateCombo box(nullptr, QStringLiteral("SSDBirth"));
    box.setDateOrder(sys::DateOrderMDY);
    EXPECT_TRUE(box.isEmpty());
    EXPECT_FALSE(box.isDate());
    box.setText(QStringLiteral("2/3/96"));
    EXPECT_EQ(box.date(), QDate(1996, 2, 3));
    // The date is worked out from the text and the current order. "2/3/96" was 3 February under
    // MDY and becomes 2 March under DMY, with nothing typed again.
    box.setDateOrder(sys::DateOrderDMY);
    EXPECT_EQ(box.date(), QDate(1996, 3, 2));
    box.setText(QStringLiteral("not a date"));
    EXPECT_FALSE(box.isDate());
    EXPECT_EQ(box.text(), "not a date"); // kept as typed, never replaced by an invented date

    box.setRange(QDate(1900, 1, 1), QDate(2050, 1, 1));
    QSignalSpy changes(&box, &DateCombo::Change);
    // A date past the maximum raises the error before the text is touched, so the box still shows
    // what it had.
    EXPECT_EQ(errorOf([&] { box.setDate(QDate(2051, 1, 1)); }), errDateOutOfRange);
    EXPECT_EQ(box.text(), "not a date");
    // A maximum of 1800 would lie below the minimum of 1900; such a crossed range is refused with
    // the same error number as a date outside it.
    EXPECT_EQ(errorOf([&] { box.setMaxDate(QDate(1800, 1, 1)); }), errDateOutOfRange);
    box.setDisplayFormat(QStringLiteral("MMM DD, YYYY"));
    box.setDate(QDate(2026, 12, 14));
    // The month name depends on the locale, so the expected text is built with QLocale instead of
    // being written out. The box's DD and YYYY correspond to Qt's dd and yyyy.
    EXPECT_EQ(box.text(), QLocale().toString(QDate(2026, 12, 14), QStringLiteral("MMM dd, yyyy")));
    EXPECT_EQ(box.date(), QDate(2026, 12, 14)); // its own display reads back
    // The count is taken after the first setDate. At least one notice must have come by then, and
    // setting the same date again must add exactly one.
    const qsizetype n = changes.size();
    box.setDate(QDate(2026, 12, 14)); // the same date from code still notifies
    EXPECT_EQ(changes.size(), n + 1);
    EXPECT_GE(n, 1);
    box.setText(QStringLiteral("1/1/2051"));
    // isDate tells whether the text can be read as a date, while hasValidDate also applies the
    // range. 1 January 2051 is readable but a year past the maximum, so the two differ here.
    EXPECT_TRUE(box.isDate());
    EXPECT_FALSE(box.hasValidDate());

    struct Case {
        const char* text;
        int order;
        QDate want;
    };
    // A year-first text is read as such even under MDY. Two-digit years turn at 30: 29 gives 2029
    // and 30 gives 1930. 30 February and a text of just two parts give a null date instead of a
    // near guess.
    const Case cases[] = {
        {"Dec 14, 2026", sys::DateOrderMDY, QDate(2026, 12, 14)},
        {"14-Dec-26", sys::DateOrderDMY, QDate(2026, 12, 14)},
        {"2026-12-14", sys::DateOrderMDY, QDate(2026, 12, 14)},
        {"2/30/96", sys::DateOrderMDY, QDate()},
        {"1/2/29", sys::DateOrderMDY, QDate(2029, 1, 2)},
        {"1/2/30", sys::DateOrderMDY, QDate(1930, 1, 2)},
        {"12.14", sys::DateOrderMDY, QDate()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseDateText(QString::fromLatin1(c.text), c.order), c.want) << c.text;
    // In Qt formats a small m means minutes, so month letters must come out as capitals, while day
    // and year letters must come out small.
    EXPECT_EQ(QtDateFormat("mmmm yyyy"), "MMMM yyyy");
    EXPECT_EQ(QtDateFormat("MMMM DD, YYYY"), "MMMM dd, yyyy");
}

TEST(MultiColumnComboTest, ExactCodesErrorsAndCodeColumn)
{
    MultiColumnCombo combo(nullptr, QStringLiteral("CSCboTeam(0)"));
    // A row is one string with its columns split at semicolons; column 0 is the code that value()
    // returns. Row 0 is the blank choice.
    combo.setRows({QStringLiteral(" ; "), QStringLiteral("ABC;Alpha Club"), QStringLiteral("ABC-X;Cross Club"),
                   QStringLiteral("BCD;Beta Club")});
    combo.setColWidths(QStringLiteral("3;20"));
    // Codes match without regard to case but in full, so "abc" finds "ABC" in row 1 and not
    // "ABC-X" in row 2.
    combo.setValueText(QStringLiteral("abc"));
    EXPECT_EQ(combo.listIndex(), 1);
    EXPECT_EQ(combo.row(1), "ABC;Alpha Club");
    // An unknown code raises an error and leaves the selection on row 1, so a caller that catches
    // it still has the earlier choice.
    EXPECT_EQ(errorOf([&] { combo.setValueText(QStringLiteral("ZZ")); }), errInvalidPropertyValue);
    EXPECT_EQ(combo.listIndex(), 1);
    // trySetValueText reports a miss through its result instead of an error. "AB" begins two codes
    // but equals neither.
    EXPECT_FALSE(combo.trySetValueText(QStringLiteral("AB"))); // never the first longer code
    EXPECT_EQ(combo.listIndex(), 1);
    combo.setValueText(QStringLiteral("ABC-X"));
    EXPECT_EQ(combo.value(), "ABC-X");
    EXPECT_EQ(combo.column(1), "Cross Club");
    // The display column decides which part of the chosen row currentText shows: row 2 reads
    // "Cross Club" with column 1 and "ABC-X" with column 0.
    combo.setDisplayCol(1);
    EXPECT_EQ(combo.currentText(), "Cross Club");
    combo.setDisplayCol(0);
    EXPECT_EQ(combo.currentText(), "ABC-X");
    combo.setListIndex(0);
    // The blank row stores a space as its code, yet value() gives an empty string, so callers can
    // test for no choice with one comparison.
    EXPECT_EQ(combo.value(), ""); // the blank row: none

    // A display column asked for before the rows are loaded is shown once they are.
    MultiColumnCombo layouts(nullptr, QStringLiteral("cboLayout"));
    layouts.setDisplayCol(1);
    // Rows may differ in length: the first has two fields and the second three.
    layouts.setRows({QStringLiteral("0;"), QStringLiteral("7;Sprinters;True")});
    layouts.setListIndex(1);
    EXPECT_EQ(layouts.currentText(), "Sprinters");
}

// The drop-down opened by a click shows every text whole, however narrow its letter widths and
// its box: the widths are a least width, the hidden key column stays hidden.
TEST(MultiColumnComboTest, TheOpenedListShowsItsLongestTextsWhole)
{
    struct Case {
        const char* widths;
        // 0 means that setListBoxWidth isn't called for the case.
        int listLetters;
        QStringList rows;
        QList<int> shown; // the columns a person sees
    };
    // A width of 0 hides its column, which is why column 0 is left out of the shown list in the
    // second and third cases. "North Carolina" has 14 letters against a width of 5. The last case
    // gives no widths at all, and both columns must show.
    const Case cases[] = {
        {"2;5", 0, {" ; ", "NC;North Carolina", "RI;Rhode Island"}, {0, 1}},
        {"0;3", 0, {"", "12;Regional Championships", "3;Relays-Out"}, {1}},
        {"0;6;2;2", 14, {"0;;;", "4;Open Division Seniors;18;99", "5;Masters;35;99"}, {1, 2, 3}},
        {"", 0, {"T&F;Track & Field", "CC;Cross Country"}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widths);
        QWidget form;
        auto* combo = new MultiColumnCombo(&form, QStringLiteral("cboState"));
        auto* lay = new QVBoxLayout(&form);
        lay->addWidget(combo);
        // At 50 pixels the box is narrower than its texts, so a list that merely copied the width
        // of the box would fail the checks below.
        combo->setFixedWidth(50);
        combo->setRows(c.rows);
        combo->setColWidths(QString::fromLatin1(c.widths));
        if (c.listLetters > 0)
            combo->setListBoxWidth(c.listLetters);
        form.show();
        QApplication::setActiveWindow(&form);
        // A real click opens the list, so the measured widths are those a person gets and not
        // those of a direct showPopup call.
        QTest::mouseClick(combo, Qt::LeftButton);
        auto* list = qobject_cast<QTableView*>(combo->view());
        // The cast gives null if the popup is another kind of view; the assertion stops the test
        // before the pointer is used.
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->isVisible());
        int total = 0;
        for (int col = 0; col < combo->model()->columnCount(); ++col) {
            EXPECT_EQ(list->isColumnHidden(col), !c.shown.contains(col)) << col;
            if (list->isColumnHidden(col))
                continue;
            total += list->columnWidth(col);
            for (int r = 0; r < combo->count(); ++r) {
                const QString text = combo->column(col, r);
                // The text is measured in the list's own font, so the check holds for whatever
                // font the platform supplies.
                EXPECT_GE(list->columnWidth(col), list->fontMetrics().horizontalAdvance(text)) << text.toStdString();
            }
        }
        // The visible columns together must fit in the viewport; otherwise the last one would be
        // cut off or need sideways scrolling although each is wide enough alone.
        EXPECT_GE(list->viewport()->width(), total);
        // Every row is in sight at once: a short list never opens as one row.
        const int last = combo->count() - 1;
        // The rectangle is taken from a shown column, because Qt returns an empty one for a hidden
        // column and the check would then fail for the wrong reason.
        const QRect lastRow = list->visualRect(combo->model()->index(last, c.shown.first()));
        EXPECT_TRUE(list->viewport()->rect().contains(lastRow)) << last;
        combo->hidePopup();
    }
}

TEST(EditsTest, CurrencyNumberAndKeyFilters)
{
    QWidget form;
    auto* fee = new CurrencyEdit(&form, QStringLiteral("MaskEdFee(0)"));
    auto* other = new QLineEdit(&form);
    auto* lay = new QVBoxLayout(&form);
    lay->addWidget(fee);
    lay->addWidget(other);
    form.show();
    QApplication::setActiveWindow(&form);
    fee->setFocus();
    QTest::keyClicks(fee, QStringLiteral("12.5"));
    // Leaving the field triggers the formatting. The typed "12.5" turns into the locale's currency
    // text, and value() must still read 12.5 back from that text.
    other->setFocus();
    EXPECT_DOUBLE_EQ(fee->value(), 12.5);
    EXPECT_EQ(fee->text(), QLocale().toCurrencyString(12.5));
    // Money is kept to two decimals, so 3.456 becomes 3.46.
    fee->setValue(3.456);
    EXPECT_DOUBLE_EQ(fee->value(), 3.46);

    // The box reads its text as Val does (the cases are the engine's ValTest).
    NumberEdit num;
    // Text with no leading number counts as 0, and reading stops at the first part that isn't a
    // number, so "12.5 m" gives 12.5.
    num.setText(QStringLiteral("abc"));
    EXPECT_EQ(num.value(), 0);
    num.setText(QStringLiteral("12.5 m"));
    EXPECT_DOUBLE_EQ(num.value(), 12.5);

    QLineEdit code;
    // The filter raises letters to capitals and stops at four characters: of "12ab9" the first
    // four become "12AB" and the 9 is dropped.
    InstallKeyFilter(&code, KeyFilter::Upper, 4);
    QTest::keyClicks(&code, QStringLiteral("12ab9"));
    EXPECT_EQ(code.text(), "12AB");
    QLineEdit digits;
    InstallKeyFilter(&digits, KeyFilter::Digits);
    QTest::keyClicks(&digits, QStringLiteral("1a2"));
    EXPECT_EQ(digits.text(), "12");
    QLineEdit sex;
    // Letters other than m and f are swallowed and the accepted ones become capitals. The filter
    // works key by key and sets no length here, so "MF" can stand in the box.
    InstallKeyFilter(&sex, KeyFilter::Sex);
    QTest::keyClicks(&sex, QStringLiteral("xmf"));
    EXPECT_EQ(sex.text(), "MF");
    QLineEdit mask;
    // Each # takes one digit. From "1x234" the x is skipped without using up a place, and the 4
    // finds no place left.
    SetEditMask(&mask, QStringLiteral("###"));
    QTest::keyClicks(&mask, QStringLiteral("1x234"));
    EXPECT_EQ(mask.text(), "123");
}

TEST(EditsTest, LostFocusValidationIsSkippedWhenGoingToCancel)
{
    QWidget form;
    auto* lay = new QVBoxLayout(&form);
    auto* box = new QLineEdit(&form);
    auto* other = new QLineEdit(&form);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &form);
    lay->addWidget(box);
    lay->addWidget(other);
    lay->addWidget(cancel);
    form.show();
    QApplication::setActiveWindow(&form);
    int checks = 0;
    // The list names the widgets that may take the focus without setting off the check. The
    // counter is captured by reference, so it shows how often the check ran.
    ValidateOnLeave(box, {cancel}, [&] { ++checks; });
    box->setFocus();
    other->setFocus();
    EXPECT_EQ(checks, 1);
    box->setFocus();
    // Going to Cancel must leave the count at 1; otherwise a person with a bad entry could not get
    // out of the form without first correcting it.
    cancel->setFocus();
    EXPECT_EQ(checks, 1);
}

TEST(TabsAndOptionsTest, RefusedTabComesBackAndCodeSelectionRunsTheHandler)
{
    ScopedTestHost host;
    IndexTabs tabs(nullptr, QStringLiteral("tabOptions"));
    // The bar separates the captions, and & marks the access key of each tab.
    tabs.setCaptions(QStringLiteral("&Dates|&Options|&Improvement"));
    EXPECT_EQ(tabs.count(), 3);
    bool chronological = false;
    // The handler refuses a tab by setting cancel, which it receives by reference. It reads
    // chronological by reference too, so changing the variable later changes its answer.
    QObject::connect(&tabs, &IndexTabs::BeforeClick, &tabs, [&](int tab, bool& cancel) {
        if (tab == 2 && !chronological) {
            MsgBox(QStringLiteral("Improvement needs Chronological and Use Since Date."));
            cancel = true;
        }
    });
    host.queueAnswer(vbOK);
    tabs.setCurrentIndex(2);
    EXPECT_EQ(tabs.currentIndex(), 0);
    // Exactly one message shows that putting the tab back does not raise BeforeClick for tab 2 a
    // second time.
    EXPECT_EQ(host.prompts(PromptKind::Message).size(), 1);
    chronological = true;
    tabs.setCurrentIndex(2);
    EXPECT_EQ(tabs.currentIndex(), 2);
    tabs.setTabEnabled(1, false);
    EXPECT_FALSE(tabs.isTabEnabled(1));

    QWidget form;
    OptionArray opts(&form, QStringLiteral("optReport"));
    for (int i = 0; i < 4; ++i)
        opts.add(i, new QRadioButton(QStringLiteral("Option %1").arg(i), &form));
    QList<int> clicks;
    QObject::connect(&opts, &OptionArray::Click, &form, [&](int i) { clicks << i; });
    // Selecting in code raises Click just as a person's click does, so a handler needs no separate
    // call after select().
    opts.select(2);
    EXPECT_EQ(clicks, QList<int>{2});
    EXPECT_EQ(opts.value(), 2);
    // The array names each button from its own name and the index given to add(), which lets other
    // code find it as optReport(2).
    EXPECT_EQ(form.findChild<QRadioButton*>(QStringLiteral("optReport(2)")), opts(2));
    opts(3)->click();
    // Choosing option 3 also turns option 2 off, yet just one Click is added, for the option that
    // was turned on.
    EXPECT_EQ(clicks, (QList<int>{2, 3}));
}

TEST(ControlTableTest, EachRowMakesTheKindItsMemberHoldsNamedSizedAndPlaced)
{
    QWidget form;
    auto* row = new QHBoxLayout(&form);
    QLabel* title = nullptr;
    QCheckBox* best = nullptr;
    QLineEdit* fastest = nullptr;
    QComboBox* meets = nullptr;
    MultiColumnCombo* kind = nullptr;
    DateCombo* since = nullptr;
    UpDown* spin = nullptr;
    OptionArray* inOut = nullptr;
    // Each row pairs the address of a pointer with a name and caption; the pointer's type decides
    // which widget is made, and the pointer is filled in. A kCaption row has no pointer, so its
    // label must be found by name. An option array lists its button captions between bars.
    const BoxControl box[] = {
        {&title, "lblSort(0)", "Result Filters"},
        {&best, "SSCFilter(0)", "Best"},
        {&fastest, "txtFastest", "", 40},
        {kCaption, "LabelArray(5)", "Meet:"},
        {&meets, "cboMeets", "", 220},
        {&kind, "CScboMeetKind", "", 0, 1},
        {&since, "SSDateSince"},
        {&spin, "CSSpin1"},
        {&inOut, "optInOut", "Outdoors|Indoors|All"},
        {Stretch{}},
    };
    MakeControls(&form, &form, row, box);

    EXPECT_EQ(title->objectName(), "lblSort(0)");
    EXPECT_EQ(title->text(), "Result Filters");
    EXPECT_EQ(best->text(), "Best");
    // The width field is read back as a maximum for the line edit and as a minimum for the combo
    // box.
    EXPECT_EQ(fastest->maximumWidth(), 40);
    EXPECT_EQ(meets->minimumWidth(), 220);
    EXPECT_EQ(kind->objectName(), "CScboMeetKind");
    EXPECT_EQ(since->objectName(), "SSDateSince");
    EXPECT_EQ(spin->objectName(), "CSSpin1");
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("LabelArray(5)"))->text(), "Meet:");
    // Every control in table order, each option button on its own, the stretch last.
    const QStringList placed = [&] {
        QStringList names;
        for (int i = 0; i < row->count(); ++i)
            names << (row->itemAt(i)->widget() ? row->itemAt(i)->widget()->objectName() : QStringLiteral("stretch"));
        return names;
    }();
    EXPECT_EQ(placed, (QStringList{"lblSort(0)", "SSCFilter(0)", "txtFastest", "LabelArray(5)", "cboMeets", "CScboMeetKind",
                                   "SSDateSince", "CSSpin1", "optInOut(0)", "optInOut(1)", "optInOut(2)", "stretch"}));
    ASSERT_NE(inOut, nullptr);
    EXPECT_EQ(inOut->buttons()(2)->text(), "All");

    // An option array's buttons are one group even when they stand in two panels.
    QWidget left(&form), right(&form);
    auto* l = new QHBoxLayout(&left);
    OptionArray* sex = nullptr;
    const BoxControl options[] = {{&sex, "optSex", "Male|Female"}};
    MakeControls(&form, &left, l, options);
    // Qt's automatic exclusion covers radio buttons with the same parent. Once this button moves
    // to another panel, just a shared group can switch the first one off.
    sex->buttons()(1)->setParent(&right);
    sex->buttons()(0)->setChecked(true);
    sex->buttons()(1)->setChecked(true);
    EXPECT_FALSE(sex->buttons()(0)->isChecked());

    QWidget panel;
    auto* grid = new QGridLayout(&panel);
    QPushButton* enter = nullptr;
    QCheckBox* splits = nullptr;
    // The numbers are row and column, then the row and column spans. The first entry leaves the
    // spans out and gets 1 by 1.
    const GridControl cells[] = {
        {&enter, "SSCEnter(1)", "Enter All", 1, 8},
        {&splits, "chkUseSplits", "Include Relay Legs", 4, 0, 1, 3},
    };
    MakeControls(&panel, &panel, grid, cells);
    int r = 0, c = 0, rs = 0, cs = 0;
    grid->getItemPosition(grid->indexOf(enter), &r, &c, &rs, &cs);
    EXPECT_EQ(std::tuple(r, c, rs, cs), std::tuple(1, 8, 1, 1));
    grid->getItemPosition(grid->indexOf(splits), &r, &c, &rs, &cs);
    EXPECT_EQ(std::tuple(r, c, rs, cs), std::tuple(4, 0, 1, 3));
    EXPECT_EQ(enter->text(), "Enter All");

    // An option array given the rows it takes: one row for each button, none over another, and
    // the control beside its last row stays clear of them.
    QWidget sheet;
    auto* sl = new QGridLayout(&sheet);
    OptionArray* kinds = nullptr;
    QLabel* lanes = nullptr;
    // The array spans four rows and has four buttons, so button i must stand in row i. The label
    // shares row 3 with the last button, in the next column.
    const GridControl sheetCells[] = {
        {&kinds, "optEvent", "High Jump / Pole Vault|Long / Triple Jump|Throws|Finish Line", 0, 0, 4, 1},
        {&lanes, "lblLanes", "Number of Lanes", 3, 1},
    };
    MakeControls(&sheet, &sheet, sl, sheetCells);
    sheet.show();
    // The layout places its widgets while events are processed; before that the geometries don't
    // yet show where they will stand.
    QCoreApplication::processEvents();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        sl->getItemPosition(sl->indexOf(kinds->buttons()(i)), &r, &c, &rs, &cs);
        EXPECT_EQ(std::tuple(r, c, rs, cs), std::tuple(i, 0, 1, 1));
        if (i > 0) {
            EXPECT_FALSE(kinds->buttons()(i)->geometry().intersects(kinds->buttons()(i - 1)->geometry()));
        }
        EXPECT_FALSE(kinds->buttons()(i)->geometry().intersects(lanes->geometry()));
    }

    std::array<QPushButton*, 26> letters{};
    QList<int> clicked;
    // The prefix goes before each letter, so index 25 reads "&Z" with Z as its access key. The
    // callback gets the index from 0 and not the letter: C reports 2.
    QWidget* row2 = MakeLetterRow(&form, letters, "&", 30, true, [&](int i) { clicked << i; });
    EXPECT_EQ(row2->objectName(), "vsELetters");
    EXPECT_EQ(letters[25]->objectName(), "cmdLetter(25)");
    EXPECT_EQ(letters[25]->text(), "&Z");
    EXPECT_EQ(letters[0]->maximumWidth(), 30);
    EXPECT_EQ(row2->layout()->count(), 27); // the buttons and the stretch
    letters[2]->click();
    EXPECT_EQ(clicked, QList<int>{2});
}

TEST(PanelsTest, StatusPanelsProgressCancelCheckListAndFolders)
{
    ScopedTestHost host;
    PanelStatusBar bar(nullptr, QStringLiteral("StatusBarImport"));
    bar.addPanel(2000, QStringLiteral("one"));
    bar.addPanel();
    // Panels are numbered from 0 in the order they were added, and PanelClick reports the same
    // number.
    bar.setPanelText(1, QStringLiteral("Reading"));
    EXPECT_EQ(bar.panelText(1), "Reading");
    QSignalSpy clicks(&bar, &PanelStatusBar::PanelClick);
    bar.show();
    QTest::mouseClick(bar.panel(1), Qt::LeftButton);
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks[0][0].toInt(), 1);

    ProgressPanel prog(nullptr, QStringLiteral("SSPProgress"), true);
    prog.setFloodPercent(140);
    // A percentage above the range is held at 100, so a caller whose count overshoots still gets a
    // full bar.
    EXPECT_EQ(prog.panel()->floodPercent(), 100);
    // The panel asks this callback when Cancel is clicked, and its answer decides. After No the
    // request stays unset and the work can go on; after Yes it is set.
    prog.confirmCancel = [] { return MsgBox(QStringLiteral("Cancel this report?"), vbYesNo) == vbYes; };
    host.queueAnswer(vbNo);
    prog.cancelButton()->click();
    EXPECT_FALSE(prog.cancelRequested());
    host.queueAnswer(vbYes);
    prog.cancelButton()->click();
    EXPECT_TRUE(prog.cancelRequested());

    CheckList meets(nullptr, QStringLiteral("lstMeets"), 2);
    meets.addItem(QStringLiteral("12/01/26;City Meet"), 7);
    meets.addItem(QStringLiteral("12/08/26;County Meet"), 9, true);
    meets.setChecked(0, true);
    // The data comes back in list order and not in the order of checking: 7 stands first although
    // its box was checked last.
    EXPECT_EQ(meets.checkedData(), (QList<QVariant>{7, 9}));
    EXPECT_EQ(meets.itemText(1, 1), "County Meet");

    QTemporaryDir dir;
    FolderChooser folder;
    host.queueFolder(dir.path());
    EXPECT_TRUE(folder.browse());
    EXPECT_EQ(folder.folder(), dir.path());
    EXPECT_TRUE(folder.isWritable());
    // An empty optional plays a person who closes the folder chooser without a choice, and
    // browse() then returns false.
    host.queueFolder(std::nullopt);
    EXPECT_FALSE(folder.browse());
    folder.setFolder(dir.path() + QStringLiteral("/missing"));
    EXPECT_FALSE(folder.isWritable());
    DriveChooser drives;
    // setDrive gets a whole folder path here and must still arrive at a drive that isn't empty.
    drives.setDrive(dir.path());
    EXPECT_FALSE(drives.drive().isEmpty());
}

namespace {
// A form with one control of each captioned kind: title, label, button, menu and tool bar. Its
// design texts differ from the table's texts, apart from OK, so a test can tell which source a
// caption came from.
class SampleForm : public Form {
public:
    explicit SampleForm(const QString& name, bool always = false)
    {
        auto* lay = new QVBoxLayout(this);
        label = new QLabel(QStringLiteral("Design"), this);
        label->setObjectName(QStringLiteral("lblTitle"));
        ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setObjectName(QStringLiteral("cmdOK"));
        auto* bar = new QMenuBar(this);
        view = AddMenu(bar, "mnuView", "&View");
        AddMenuItem(view, "mnuFilters", "Show &Filters", [] {});
        tools = MakeToolBar(
            this, {{0, "Exit", "Exit this Form"}, {1, "Preview", "Print Layout"}, {2, "HTML", "Export to HTML"}}, [](int) {},
            [](int, QAction*) {});
        lay->setMenuBar(bar);
        lay->addWidget(tools);
        lay->addWidget(label);
        lay->addWidget(ok);
        setWindowTitle(name);
        // Must come last. Relabelling looks controls up by object name, so they have to exist
        // already. Called from this constructor, a virtual call also reaches this class's
        // LoadFormStrings, which it would not do from the base constructor.
        formLoad(name, always);
    }
    QString tool(int i) const { return findChild<QAction*>(ArrayName(QStringLiteral("SSCTool"), i))->text(); }
    void LoadFormStrings() override
    {
        // The count lets a test tell a form that was never relabelled from one whose new texts
        // happen to equal the old.
        ++loads;
        ApplyCaptions(this, table());
    }
    static std::vector<CaptionItem> table()
    {
        // An empty control name stands for the form itself, so text 9001 becomes the window title.
        // The others are found by object name.
        return {{QString(), -1, CaptionProperty::Caption, 9001},
                {QStringLiteral("lblTitle"), -1, CaptionProperty::Caption, 9002},
                {QStringLiteral("cmdOK"), -1, CaptionProperty::Caption, 9003},
                {QStringLiteral("mnuView"), -1, CaptionProperty::Caption, 9004}};
    }
    QMenu* view;
    QToolBar* tools;
    QLabel* label;
    QPushButton* ok;
    int loads = 0;
};

// Puts two small string tables in place of the usual ones for each test. The tables are shared by
// the whole process, so TearDown has to undo the language, the tables and the design-caption
// switch, or later tests would run with them.
class LanguageTest : public ks::test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        writeFile(homeFile("strings/1033.tsv"),
                  "1000\tExit\n9001\tResults\n9002\tTitle\n9003\tOK\n9004\t&View\n11403\tPreview\n");
        // The German table lacks 9003 to exercise the missing-text case. In its last text the
        // single & marks an access key and && stands for a real ampersand.
        writeFile(homeFile("strings/1031.tsv"),
                  "1000\tBe&enden\n9001\tErgebnisse\n9002\tTitel\n9004\t&Ansicht\n11403\tVor&schau && Druck\n");
        ml::StringTables::instance().load(homeFile("strings"));
    }
    void TearDown() override
    {
        ml::StringTables::instance().setCurrentLanguage(ml::LangEnglish);
        ml::StringTables::instance().load();
        SetEnglishDesignCaptions(false);
        ProgramFolderTest::TearDown();
    }
};
} // namespace

TEST_F(LanguageTest, OpenFormsRelabelAtOnceAndMissingTextsKeepTheDesign)
{
    SetEnglishDesignCaptions(true);
    SampleForm a(QStringLiteral("frmA")), b(QStringLiteral("frmB")), c(QStringLiteral("frmC"));
    EXPECT_EQ(a.loads, 0); // English interface: design captions at load
    EXPECT_EQ(a.windowTitle(), "frmA");
    // Changing the language is enough: the open forms take their new texts without a call on each
    // of them.
    ml::StringTables::instance().setCurrentLanguage(ml::LangGerman);
    SetEnglishDesignCaptions(false);
    for (SampleForm* f : {&a, &b, &c}) {
        EXPECT_EQ(f->windowTitle(), "Ergebnisse");
        EXPECT_EQ(f->label->text(), "Titel");
        EXPECT_EQ(f->ok->text(), "OK"); // German lacks 9003: falls back to English
        EXPECT_EQ(f->view->title(), "&Ansicht");
        // The tool buttons' words, without a menu's access key; a word of every language stays.
        EXPECT_EQ(f->tool(0), "Beenden");
        // "Vor&schau && Druck" loses its single & and keeps one of the pair. Removing every &
        // alike would lose the ampersand that belongs to the text.
        EXPECT_EQ(f->tool(1), "Vorschau & Druck");
        EXPECT_EQ(f->tool(2), "HTML");
    }
    SampleForm later(QStringLiteral("frmD"));
    EXPECT_EQ(later.windowTitle(), "Ergebnisse"); // relabels at load
    ml::StringTables::instance().setCurrentLanguage(ml::LangEnglish);
    EXPECT_EQ(a.windowTitle(), "Results");
    EXPECT_EQ(a.label->text(), "Title");
    EXPECT_EQ(a.view->title(), "&View");
    EXPECT_EQ(a.tool(0), "Exit");
    EXPECT_EQ(a.tool(1), "Preview");
    EXPECT_EQ(later.tool(1), "Preview");
    EXPECT_TRUE(MissingCaptionIds(SampleForm::table()).isEmpty());
    // The check returns the ids that have no text, so a form's caption table can be tested as a
    // whole. Looking up such an id gives an empty string and no error.
    EXPECT_EQ(MissingCaptionIds({{QString(), -1, CaptionProperty::Caption, 9999}}), QList<int>{9999});
    EXPECT_TRUE(ml::StringTables::instance().text(9999).isEmpty());
}

// Every word a form's tool bar shows has its text in each language of the shipped tables.
TEST(ToolCaptionsTest, EveryToolButtonWordReadsInEachLanguage)
{
    ml::StringTables::instance().load();
    for (const char* word :
         {"Add",    "Edit",       "Delete",  "Exit",    "Print", "Find",    "Results",  "Filters", "Splits", "Relays",
          "Goals",  "Events",     "Entries", "Coaches", "Main",  "Calc",    "Preview",  "Lock",    "Legs",   "Layouts",
          "Layout", "Delete All", "Default", "Copy",    "Clear", "By Name", "By Event", "Graph"}) {
        const int id = ToolCaptionId(QString::fromLatin1(word));
        ASSERT_GT(id, 0) << word;
        // has() is asked for each language by itself; a lookup that fell back to English would
        // hide a gap in a translation.
        for (const int language : {ml::LangEnglish, ml::LangGerman, ml::LangSpanish, ml::LangFrenchCanadian})
            EXPECT_TRUE(ml::StringTables::instance().has(id, language)) << word << " " << language;
        // Buttons are matched to texts by their English word, so the English text without its
        // access key must be that very word.
        EXPECT_EQ(ml::StringTables::instance().text(id, ml::LangEnglish).remove(QLatin1Char('&')), QLatin1String(word));
    }
    EXPECT_EQ(ToolCaptionId(QStringLiteral("HTML")), 0);
}

TEST(WindowsTest, RegistryTopMostWaitBoxAndKeys)
{
    ScopedTestHost host;
    auto& reg = OpenForms::instance();
    // Forms already open count too, so the numbers below are relative to this one. The three forms
    // take the indexes before, before + 1 and before + 2.
    const int before = int(reg.forms().size());
    {
        SampleForm r1(QStringLiteral("frmAthleteResults")), r2(QStringLiteral("frmAthleteResults"));
        SampleForm other(QStringLiteral("frmMeets"));
        r2.setWindowTitle(QStringLiteral("Results for Ann Smith"));
        EXPECT_EQ(reg.count(QStringLiteral("frmathleteresults")), 2);
        // Captions match without regard to case unless asked otherwise; the same search with
        // Qt::CaseSensitive finds nothing.
        EXPECT_EQ(reg.findByCaption(QStringLiteral("results for ann smith")), &r2);
        EXPECT_EQ(reg.findByCaption(QStringLiteral("results for ann smith"), Qt::CaseSensitive), nullptr);
        EXPECT_EQ(GetMyFormIndex(&other), before + 2);
        {
            SampleForm gone(QStringLiteral("frmGone"));
            EXPECT_EQ(GetMyFormIndex(&gone), before + 3);
        }
        // A form leaves the registry when it is destroyed, so the count falls back without an
        // explicit call.
        EXPECT_EQ(int(reg.forms().size()), before + 3);

        other.show();
        SetTopMost(&other, true);
        EXPECT_TRUE(IsTopMost(&other));
        // In Qt, changing a window's flags hides it, so staying visible is checked as well as the
        // top-most state.
        EXPECT_TRUE(other.isVisible());
        SetTopMost(&other, false);
        EXPECT_FALSE(IsTopMost(&other));
        SetTopMost(nullptr, true); // harmless

        // F1 asks for the help window; Esc closes the form.
        QApplication::setActiveWindow(&other);
        QTest::keyClick(&other, Qt::Key_F1);
        ASSERT_FALSE(host.prompts(PromptKind::Help).isEmpty());
        QTest::keyClick(&other, Qt::Key_Escape);
        EXPECT_FALSE(other.isVisible());
    }
    EXPECT_EQ(int(reg.forms().size()), before);

    QWidget owner;
    owner.resize(600, 400);
    owner.show();
    auto wait = WaitBox::open(&owner, QStringLiteral("Opening Files..."));
    EXPECT_TRUE(wait->isVisible());
    EXPECT_EQ(wait->text(), "Opening Files...");
    EXPECT_TRUE(wait->windowFlags() & Qt::FramelessWindowHint);
}

TEST(WindowsTest, RunningWorkDisablesItsCommandsAndTurnsACloseIntoAStop)
{
    ScopedTestHost host;
    QWidget form;
    auto* create = new QPushButton(QStringLiteral("Create Report"), &form);
    form.show();
    int rows = 0;
    {
        // The commands stay disabled for as long as this object lives. The inner block ends its
        // life, which is what enables the button again.
        RunningWork work(&form, {create});
        EXPECT_FALSE(create->isEnabled());
        for (; rows < 100; ++rows) {
            if (rows == 3) {
                create->click(); // disabled: nothing
                form.close();    // refused: becomes a stop request
            }
            // yield() returns true once a stop was requested. The close at row 3 is noticed in the
            // same pass, and break skips the increment, so rows stays 3.
            if (work.yield())
                break;
        }
        EXPECT_TRUE(form.isVisible());
    }
    EXPECT_EQ(rows, 3);
    EXPECT_TRUE(create->isEnabled());
    // With no work running, the same call closes the form, so the refusal ended with the
    // RunningWork object.
    form.close();
    EXPECT_FALSE(form.isVisible());
}
