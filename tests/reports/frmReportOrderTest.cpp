// The report event order as a coach keeps it: pairs added with the next order number (a field
// event without distance, a Mile in whole miles, no pair twice), the event a distance implies,
// order numbers typed in the grid, one row or all deleted, and the three sorts.
#include "MeetReportsFixture.h"

#include "base/LocalText.h"
#include "common/Drive.h"
#include "data/EventNames.h"
#include "data/GetOptions.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Host.h"
#include "platform/ui/OptionArray.h"
#include "reports/frmOrderAdd.h"
#include "reports/frmReportOrder.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <gtest/gtest.h>

using namespace ks;
using ks::test::choose;
using ks::test::click;
using ks::test::clickHeading;
using ks::test::MeetReportsTest;
using ks::test::typeInto;

namespace {

class ReportOrderTest : public MeetReportsTest {
protected:
    void SetUp() override
    {
        MeetReportsTest::SetUp();
        BuildEventNames();
        gDb.Execute(QStringLiteral("DELETE FROM REPORTORDER"));
        keptDash = gOptDashDistance;
        gOptDashDistance = 200;
    }
    void TearDown() override
    {
        gOptDashDistance = keptDash;
        MeetReportsTest::TearDown();
    }
    void addRow(int number, int event, qint32 distance)
    {
        gDb.Execute(QStringLiteral("INSERT INTO REPORTORDER (EventNum, EVENT, DISTANCE) VALUES (?, ?, ?)"), db::dbFailOnError,
                    {db::Variant(number), db::Variant(event), db::Variant(distance)});
    }
    // The rows as "number:event:distance", by order number, then event.
    QStringList stored()
    {
        QStringList out;
        db::Recordset rs =
            gDb.OpenRecordset(QStringLiteral("SELECT * FROM REPORTORDER ORDER BY EventNum, EVENT"), db::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            out << QStringLiteral("%1:%2:%3")
                       .arg(rs.Value(QStringLiteral("EventNum")).nzLong())
                       .arg(rs.Value(QStringLiteral("EVENT")).nzLong())
                       .arg(rs.Value(QStringLiteral("DISTANCE")).nzLong());
        rs.Close();
        return out;
    }
    // Opens the order form, WORK driving it, then closes it with its exit tool.
    void open(const std::function<void(frmReportOrder&)>& work)
    {
        host.queueModal(QStringLiteral("frmReportOrder"), [&](QDialog& d) {
            auto& f = dynamic_cast<frmReportOrder&>(d);
            work(f);
            choose(f, "SSCTool", 4);
        });
        frmReportOrder form;
        ui::ShowModal(form);
    }
    // Opens the add dialog from the order form, WORK driving it, then "Close".
    void add(frmReportOrder& f, const std::function<void(frmOrderAdd&)>& work)
    {
        host.queueModal(QStringLiteral("frmOrderAdd"), [&](QDialog& d) {
            auto& a = dynamic_cast<frmOrderAdd&>(d);
            work(a);
            click(a, "cmdSave", 1);
        });
        choose(f, "SSCTool", 0);
    }
    static QStringList column(frmReportOrder& f, int col)
    {
        QStringList out;
        for (int r = 0; r < f.TDBGRptOrder->rowCount(); ++r)
            out << f.TDBGRptOrder->cellText(r, col);
        return out;
    }

    qint32 keptDash = 0;
};

TEST_F(ReportOrderTest, AddsPairsWithTheNextNumber)
{
    open([&](frmReportOrder& f) {
        add(f, [&](frmOrderAdd& a) {
            EXPECT_EQ(a.NextOrder, 1);
            click(a, "SSOptEvent", 9); // High Jump selects "None"
            EXPECT_TRUE((*a.optDist)(0)->isChecked());
            click(a, "cmdSave", 0);
            click(a, "optDist", 100); // up to the dash distance: Dash
            EXPECT_TRUE((*a.SSOptEvent)(1)->isChecked());
            click(a, "cmdSave", 0);
            host.queueAnswer(ui::vbOK);
            click(a, "cmdSave", 0); // the same pair again
            click(a, "SSOptEvent", 3);
            typeInto(a, "txtDist", QStringLiteral("1.5"));
            click(a, "optDist", 1);
            EXPECT_EQ(a.EventDistance, 2);
            click(a, "cmdSave", 0);
        });
        EXPECT_EQ(f.TDBGRptOrder->rowCount(), 3);
        EXPECT_EQ(column(f, 1), (QStringList{QString(), QStringLiteral("100"), QStringLiteral("2")}));
    });
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("1:9:0"), QStringLiteral("2:1:100"), QStringLiteral("3:3:2")}));
    EXPECT_TRUE(messages().join('|').contains(QStringLiteral("That Event already exists.")))
        << messages().join('|').toStdString();
}

// The add dialog opens beside the order's grid, at four fifths of the order form's width, on its
// top edge, so the order being built stays in sight.
TEST_F(ReportOrderTest, TheAddDialogOpensBesideTheOrder)
{
    open([&](frmReportOrder& f) {
        f.move(40, 30);
        f.resize(500, 400);
        add(f, [&](frmOrderAdd& a) { EXPECT_EQ(a.pos(), QPoint(f.x() + 400, f.y())); });
    });
}

// The dialog offers the events 1 to 17 and 23 to 28 (no "Other", no relays, none of the later
// combined events), none chosen at opening; each can be added, and after each the event choice
// is cleared for the next pair.
TEST_F(ReportOrderTest, OffersTheEventsOfTheOrderAndClearsEachAfterItsPair)
{
    std::vector<int> offered;
    for (int code = 1; code <= 17; ++code)
        offered.push_back(code);
    for (int code = 23; code <= 28; ++code)
        offered.push_back(code);
    const auto checked = [](frmOrderAdd& a) {
        std::vector<int> out;
        for (int code : a.SSOptEvent->buttons().indexes())
            if ((*a.SSOptEvent)(code)->isChecked())
                out.push_back(code);
        return out;
    };
    QStringList expected;
    open([&](frmReportOrder& f) {
        add(f, [&](frmOrderAdd& a) {
            std::vector<int> shown;
            for (int code : a.SSOptEvent->buttons().indexes())
                if (!(*a.SSOptEvent)(code)->isHidden())
                    shown.push_back(code);
            EXPECT_EQ(shown, offered);
            EXPECT_EQ(checked(a), std::vector<int>());
            for (int code : offered) {
                SCOPED_TRACE(code);
                click(a, "SSOptEvent", code);
                // A running event takes a distance; the dash's is within the dash distance.
                const int distance = code == 1 ? 100 : code < 9 ? 400 : 0;
                if (distance)
                    click(a, "optDist", distance);
                EXPECT_EQ(checked(a), std::vector<int>({code}));
                click(a, "cmdSave", 0);
                EXPECT_EQ(checked(a), std::vector<int>());
                expected << QStringLiteral("%1:%2:%3").arg(expected.size() + 1).arg(code).arg(distance);
            }
        });
    });
    EXPECT_EQ(stored(), expected);
}

// Each event the order dialog offers is named by the dialog's own caption, and the chosen one
// shows in the label after its distance.
TEST_F(ReportOrderTest, EachOfferedEventCarriesTheDialogsCaption)
{
    const std::vector<std::pair<int, QString>> captions = {
        {1, "Dash"},          {2, "Run"},           {3, "Mile(s)"},     {4, "Walk"},         {5, "Hurdles"},
        {6, "Steeple Chs"},   {7, "Half Marathon"}, {8, "Marathon"},    {9, "High Jump"},    {10, "Pole Vault"},
        {11, "Long Jump"},    {12, "Triple Jump"},  {13, "Shot Put"},   {14, "Discus"},      {15, "Hammer"},
        {16, "Javelin"},      {17, "Weight Throw"}, {23, "Decathalon"}, {24, "Heptathalon"}, {25, "Indoor Pent"},
        {26, "Outdoor Pent"}, {27, "Triathalon"},   {28, "Weight Pent"}};
    open([&](frmReportOrder& f) {
        add(f, [&](frmOrderAdd& a) {
            for (const auto& [code, caption] : captions) {
                SCOPED_TRACE(code);
                EXPECT_EQ((*a.SSOptEvent)(code)->text(), caption);
            }
            click(a, "SSOptEvent", 24);
            EXPECT_EQ(a.lblEvent->text(), QStringLiteral(" Heptathalon"));
            click(a, "SSOptEvent", 2);
            click(a, "optDist", 400);
            EXPECT_EQ(a.lblEvent->text(), QStringLiteral("400 Run"));
        });
    });
}

// The window's title, its menu and the Exit tool's tip read in the coach's language.
TEST_F(ReportOrderTest, TheTitleMenuAndExitTipSpeakTheCoachsLanguage)
{
    struct Texts {
        int language;
        const char* title;
        const char* menus[4];
        const char* exitTip;
    };
    const Texts cases[] = {
        {1033, "Event Ordering for Reports", {"&Add", "&Delete", "Delete A&ll", "&Help"}, "Exit this Form"},
        {1031,
         "Disziplinreihenfolge für Berichte",
         {"&Hinzufügen", "&Löschen", "A&lle löschen", "&Hilfe"},
         "Dieses Formular verlassen"},
    };
    for (const Texts& c : cases) {
        SCOPED_TRACE(c.language);
        SwitchLanguage(c.language, LanguageName(c.language));
        open([&](frmReportOrder& f) {
            EXPECT_EQ(f.windowTitle(), QString::fromUtf8(c.title));
            const QAction* menus[] = {f.mnuAdd, f.mnuDelete, f.mnuDeleteAll, f.mnuHelp};
            for (size_t i = 0; i < std::size(menus); ++i)
                EXPECT_EQ(menus[i]->text(), QString::fromUtf8(c.menus[i])) << "menu " << i;
            ASSERT_NE(f.SSCTool[4], nullptr);
            EXPECT_EQ(f.SSCTool[4]->toolTip(), QString::fromUtf8(c.exitTip));
        });
    }
    SwitchLanguage(1033, LanguageName(1033));
}

TEST_F(ReportOrderTest, TheNextNumberFollowsTheHighestAndAChoiceMustBeWhole)
{
    addRow(7, 9, 0);
    open([&](frmReportOrder& f) {
        add(f, [&](frmOrderAdd& a) {
            EXPECT_EQ(a.NextOrder, 8);
            host.queueAnswer(ui::vbOK);
            click(a, "cmdSave", 0); // nothing chosen: the distance first
            click(a, "optDist", 1);
            typeInto(a, "txtDist", QStringLiteral("300"));
            click(a, "optDist", 1);
            host.queueAnswer(ui::vbOK);
            click(a, "cmdSave", 0); // a distance without an event
            click(a, "SSOptEvent", 5);
            click(a, "optDist", 110); // Hurdles stays
            EXPECT_TRUE((*a.SSOptEvent)(5)->isChecked());
            click(a, "SSOptEvent", 4);
            click(a, "optDist", 3000); // Walk stays
            EXPECT_TRUE((*a.SSOptEvent)(4)->isChecked());
            click(a, "optDist", 100); // but a dash distance is a dash
            EXPECT_TRUE((*a.SSOptEvent)(1)->isChecked());
            click(a, "optDist", 1500);
            EXPECT_TRUE((*a.SSOptEvent)(2)->isChecked());
            EXPECT_TRUE(a.lblEvent->text().startsWith(QStringLiteral("1500 ")));
            click(a, "cmdSave", 0);
            // A point typed for another event than the Mile warns at each change; halves go even.
            click(a, "SSOptEvent", 2);
            host.queueAnswer(ui::vbOK);
            host.queueAnswer(ui::vbOK);
            typeInto(a, "txtDist", QStringLiteral("400.5"));
            EXPECT_EQ(a.EventDistance, 400);
        });
    });
    const QStringList shown = messages();
    ASSERT_GE(shown.size(), 4);
    EXPECT_TRUE(shown[0].contains(QStringLiteral("Please select a Distance."))) << shown.join('|').toStdString();
    EXPECT_TRUE(shown[1].contains(QStringLiteral("Please select an Event."))) << shown.join('|').toStdString();
    EXPECT_TRUE(shown[2].contains(QStringLiteral("decimal points"))) << shown.join('|').toStdString();
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("7:9:0"), QStringLiteral("8:2:1500")}));
}

TEST_F(ReportOrderTest, SortsEditsAndDeletes)
{
    addRow(3, 1, 400);
    addRow(1, 2, 1500);
    addRow(3, 9, 0);
    addRow(2, 1, 100);
    open([&](frmReportOrder& f) {
        // By order number at opening; the same number twice is kept.
        EXPECT_EQ(column(f, 0), (QStringList{"1", "2", "3", "3"}));
        clickHeading(f, "TDBGRptOrder", 1);
        EXPECT_EQ(column(f, 1), (QStringList{QString(), "100", "400", "1500"}));
        clickHeading(f, "TDBGRptOrder", 2);
        EXPECT_EQ(column(f, 2), (QStringList{gEventNames[1], gEventNames[1], gEventNames[2], gEventNames[9]}));
        EXPECT_EQ(column(f, 1), (QStringList{"100", "400", "1500", QString()}));
        EXPECT_EQ(f.SortColumn(), 2);
        // An order number typed into the grid; a number with a fraction is refused.
        f.TDBGRptOrder->setRow(0);
        f.TDBGRptOrder->setCol(0);
        EXPECT_TRUE(f.TDBGRptOrder->setCellValue(0, 0, QStringLiteral("9")));
        EXPECT_FALSE(f.TDBGRptOrder->setCellValue(1, 0, QStringLiteral("2.5")));
        // The numbers an Integer field holds, and one past each end.
        for (const auto& [typed, taken] : {std::pair{"32767", true}, std::pair{"32768", false}, std::pair{"-32767", true},
                                           std::pair{"-32768", false}, std::pair{"99999", false}, std::pair{"9", true}})
            EXPECT_EQ(f.TDBGRptOrder->setCellValue(0, 0, QString::fromLatin1(typed)), taken) << typed;
        // Delete the last row: the new last one is current.
        f.TDBGRptOrder->setRow(3);
        host.queueAnswer(ui::vbYes);
        choose(f, "SSCTool", 2);
        EXPECT_EQ(f.TDBGRptOrder->rowCount(), 3);
        EXPECT_EQ(f.TDBGRptOrder->row(), 2);
    });
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("1:2:1500"), QStringLiteral("3:1:400"), QStringLiteral("9:1:100")}));
    open([&](frmReportOrder& f) {
        // Deleting down to one row: that row is current, and deleting again takes it.
        for (const int left : {2, 1}) {
            f.TDBGRptOrder->setRow(left);
            host.queueAnswer(ui::vbYes);
            choose(f, "SSCTool", 2);
            EXPECT_EQ(f.TDBGRptOrder->rowCount(), left);
            EXPECT_EQ(f.TDBGRptOrder->row(), left - 1);
        }
        host.queueAnswer(ui::vbYes);
        choose(f, "SSCTool", 2);
        EXPECT_EQ(f.TDBGRptOrder->rowCount(), 0);
    });
    EXPECT_EQ(stored(), QStringList());
    addRow(1, 2, 1500);
    addRow(3, 1, 400);
    addRow(9, 1, 100);
    open([&](frmReportOrder& f) {
        host.queueAnswer(ui::vbNo);
        choose(f, "SSCTool", 5);
        EXPECT_EQ(f.TDBGRptOrder->rowCount(), 3);
        host.queueAnswer(ui::vbYes);
        choose(f, "SSCTool", 5);
        EXPECT_EQ(f.TDBGRptOrder->rowCount(), 0);
        EXPECT_EQ(f.SortColumn(), 1);
        choose(f, "SSCTool", 2); // nothing to delete: no question
        host.queueAnswer(ui::vbYes);
        choose(f, "SSCTool", 5); // all of nothing still asks
    });
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_TRUE(host.drained());
}

// The question before a row is removed names the row's distance and event as stored numbers; No
// keeps the row.
TEST_F(ReportOrderTest, RemovingARowAsksAfterItsDistanceAndEvent)
{
    addRow(1, 2, 1500);
    addRow(2, 1, 100);
    addRow(3, 9, 0);
    open([&](frmReportOrder& f) {
        const char* asked[] = {"1500 2", "100 1", "0 9"};
        for (int row = 0; row < 3; ++row) {
            SCOPED_TRACE(row);
            host.clear();
            f.TDBGRptOrder->setRow(row);
            host.queueAnswer(ui::vbNo);
            ASSERT_TRUE(choose(f, "SSCTool", 2));
            ASSERT_EQ(messages().size(), 1);
            EXPECT_TRUE(messages()[0].endsWith(QStringLiteral("Do you still want to remove: %1?").arg(QLatin1String(asked[row]))))
                << messages()[0].toStdString();
            EXPECT_EQ(f.TDBGRptOrder->rowCount(), 3);
        }
    });
    EXPECT_EQ(stored().size(), 3);
}

} // namespace

namespace {

// "Other" takes the distance typed in its box, one mile as any other, back from a distance option
// chosen after the typing; with nothing typed it keeps the distance chosen before.
TEST_F(ReportOrderTest, OtherTakesTheTypedDistanceBackFromAnOption)
{
    open([&](frmReportOrder& f) {
        add(f, [&](frmOrderAdd& a) {
            click(a, "SSOptEvent", 3);
            typeInto(a, "txtDist", QStringLiteral("1"));
            click(a, "optDist", 1500);
            EXPECT_EQ(a.EventDistance, 1500);
            click(a, "optDist", 1);
            EXPECT_EQ(a.EventDistance, 1);
            EXPECT_EQ(a.lblEvent->text(), QStringLiteral("1 Mile(s)"));
            click(a, "cmdSave", 0);
            click(a, "SSOptEvent", 2);
            click(a, "optDist", 800);
            click(a, "optDist", 1); // the box was emptied after the last pair
            EXPECT_EQ(a.EventDistance, 800);
            click(a, "cmdSave", 0);
        });
    });
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("1:3:1"), QStringLiteral("2:2:800")}));
}

} // namespace
