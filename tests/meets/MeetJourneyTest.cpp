// A coach's whole round through the Meets menu, from the main window as a person reaches it: two
// meets added, entry events with a qualifying mark from the standard set in use, the switch to
// result events with the copy offered, a decathlon with its components, events copied from the
// other meet, the events report previewed, the two meets merged by drag and drop and the one left
// deleted by the administrator.
#include "EventEditorSteps.h"
#include "app/mainwindow/MainWindowFixture.h"

#include "app/SharedTables.h"
#include "base/Clock.h"
#include "base/ShellLink.h"
#include "common/Drive.h"
#include "data/StandardSets.h"
#include "meets/frmCopyEvents.h"
#include "meets/frmEvent.h"
#include "meets/frmEvntAdd.h"
#include "meets/frmMeetMaint.h"
#include "meets/frmMeets.h"
#include "platform/report/PageModel.h"
#include "platform/report/Report.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OptionArray.h"
#include "reportkit/ReportRunner.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>

using namespace ks;
using ks::test::choose;
using ks::test::click;
using ks::test::clickCell;
using ks::test::leave;

namespace {

class MeetJourneyTest : public ks::test::MainWindowTest {
protected:
    static qint64 count(const QString& sql, const db::Params& params = {})
    {
        db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM ") + sql, db::dbOpenSnapshot, 0, params);
        const qint64 n = rs.Value(0).nzLong();
        rs.Close();
        return n;
    }
    static qint64 number(const QString& sql, const db::Params& params = {})
    {
        db::Recordset rs = gDb.OpenRecordset(sql, db::dbOpenSnapshot, 0, params);
        const qint64 n = rs.Eof() ? 0 : rs.Value(0).nzLong();
        rs.Close();
        return n;
    }
    static int rowOf(frmMeets& w, const QString& name)
    {
        for (int r = 0; r < w.TDBGMeets->rowCount(); ++r)
            if (w.TDBGMeets->cellText(r, 0) == name)
                return r;
        return -1;
    }
    static void pick(frmMeets& w, const QString& name) { clickCell(w, "TDBGMeets", rowOf(w, name), 0); }
    void inEditor(std::function<void(frmEvntAdd&)> work)
    {
        host.queueModal([work](QDialog& d) { work(dynamic_cast<frmEvntAdd&>(d)); });
    }
    static void fill(frmEvntAdd& e, const QString& number, int event, int distance, int sex, const QString& low,
                     const QString& high)
    {
        test::FillNewEvent(e, number, event, distance, sex);
        e.txtAge[0]->setText(low);
        e.txtAge[1]->setText(high);
    }
};

TEST_F(MeetJourneyTest, AMeetFromItsFirstEventToItsDeletion)
{
    frmMDI& main = startWith(makeTeam());
    ASSERT_TRUE(gSingleUser);
    ASSERT_EQ(gUserLevel, 1);
    ASSERT_TRUE(CreateStandardsTable("STA"));
    AddstandardDefinitionr("STA", "A", "State", 0);
    gDb.Execute("INSERT INTO STA (Distance, Event, Ev_Spec, Sex, I_R, ENGLISH, Hi_Age, Lo_Age, Score) "
                "VALUES (100, 1, NULL, 'M', 'I', 'M', 12, 10, 1250)");
    host.clear();

    // Meets, from the main window.
    choose(action("mnuMeets"));
    frmMeets* found = main.findChild<frmMeets*>();
    ASSERT_TRUE(found);
    frmMeets& w = *found;

    // Two meets on neighbouring days, added in one visit of the editor.
    const QDate first = Today().addDays(30);
    host.queueModal([&](QDialog& d) {
        auto& mt = dynamic_cast<frmMeetMaint&>(d);
        for (const auto& [name, day] :
             {std::pair<QString, QDate>{"County Relays", first}, {"County Relays Day 2", first.addDays(1)}}) {
            mt.txtName->setText(name);
            mt.cboMeetAge->setCurrentIndex(0); // by age group
            mt.SSDateCbo[0]->setDate(day);
            leave(mt, "SSDateCbo", 0); // the date chosen in the calendar, the box left
            click(mt, "SSComSave", 0);
        }
        click(mt, "SSComSave", 1);
    });
    choose(w, "SSCTool", 0);
    ASSERT_EQ(w.TDBGMeets->rowCount(), 2) << messages().join(" | ").toStdString();
    const qint64 county = number("SELECT Meet FROM MEET WHERE MName='County Relays'");
    const qint64 day2 = number("SELECT Meet FROM MEET WHERE MName='County Relays Day 2'");

    // Its entry events: a 100 m for 10 to 12 with the state cut, and a 4 x 400 m relay.
    pick(w, "County Relays");
    choose(w, "SSCTool", 6);
    ASSERT_TRUE(w.eventWindow());
    frmEvent* ev = w.eventWindow();
    EXPECT_FALSE(ev->forResults);
    inEditor([&](frmEvntAdd& e) {
        fill(e, "1", 1, 100, 0, "10", "12");
        e.optMeasure->select(0);
        test::pick(e, "cboStandards", e.cboStandards->findValue("STA"));
        click(e, "SSCImpStd", 0);
        EXPECT_EQ(e.txtCut->text(), "12.50");
        host.queueAnswer(ui::vbOK);
        click(e, "cmdSave", 0);
        fill(e, "2", 1, 400, 0, "10", "12");
        e.SSOI_R->select(1);
        e.txtAthsInRelay->setText("4");
        host.queueAnswer(ui::vbOK);
        click(e, "cmdSave", 0);
        click(e, "cmdSave", 1);
    });
    choose(*ev, "SSCTool", 0);
    EXPECT_EQ(count("MTEVENTE WHERE MEET=?", {county}), 2) << messages().join(" | ").toStdString();
    EXPECT_EQ(number("SELECT STANDARD FROM MTEVENTE WHERE MEET=? AND MTEV=1", {county}), 1250);
    EXPECT_EQ(number("SELECT EVENT FROM MTEVENTE WHERE MEET=? AND MTEV=2", {county}), 19);

    // Result events: the entry events are offered, and copied.
    host.clear();
    host.queueAnswer(ui::vbYes);
    ev->SSOType->select(1);
    EXPECT_EQ(messages(), QStringList{"There are no Result Events defined for this Meet.\r\n"
                                      "Do you want to copy the Entry Events for use with Results?"});
    EXPECT_TRUE(ev->forResults);
    EXPECT_EQ(count("MTEVENT WHERE MEET=?", {county}), 2);

    // A decathlon for every age, with its ten components.
    host.clear();
    inEditor([&](frmEvntAdd& e) {
        fill(e, "3", 23, -1, 0, "0", "99");
        host.queueAnswer(ui::vbYes);
        host.queueAnswer(ui::vbOK);
        click(e, "cmdSave", 0);
        click(e, "cmdSave", 1);
    });
    choose(*ev, "SSCTool", 0);
    const qint64 deca = number("SELECT MTEVENT FROM MTEVENT WHERE MEET=? AND EVENT=23", {county});
    ASSERT_GT(deca, 0);
    EXPECT_EQ(count("MTEVENT WHERE MultiEventID=?", {deca}), 10);
    EXPECT_EQ(ev->TDBGEvents->rowCount(), 13);

    // The events report, previewed.
    QStringList texts;
    gShell.showReportPreview = [&](bool) {
        const report::PageModel& m = gRptReport->pages();
        for (int p = 0; p < m.pageCount(); ++p)
            texts << m.texts(p);
    };
    choose(*ev, "SSCTool", 3);
    gShell.showReportPreview = nullptr;
    EXPECT_TRUE(texts.contains("County Relays") || texts.join(" ").contains("County Relays")) << texts.join(" | ").toStdString();
    ev->Unload();
    // The closed window goes, as it does when the program is back at its event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The second day copies all result events of the first, the decathlon pointing at its own.
    pick(w, "County Relays Day 2");
    choose(w, "SSCTool", 6);
    ASSERT_TRUE(w.eventWindow());
    ev = w.eventWindow();
    host.clear();
    host.queueModal([&](QDialog& d) {
        auto& c = dynamic_cast<frmCopyEvents&>(d);
        for (int i = 0; i < c.cboMeets->count(); ++i)
            if (c.cboMeets->itemText(i).contains("County Relays") && !c.cboMeets->itemText(i).contains("Day 2"))
                c.cboMeets->setCurrentIndex(i);
        c.SSOEvent->select(1);
        c.SSOCopy->select(0);
        click(c, "cmdDone", 0);
        EXPECT_EQ(c.lblCopied[2]->text(), "13");
        click(c, "cmdDone", 1);
    });
    choose(*ev, "SSCTool", 5);
    const qint64 copied = number("SELECT MTEVENT FROM MTEVENT WHERE MEET=? AND EVENT=23", {day2});
    ASSERT_GT(copied, 0) << messages().join(" | ").toStdString();
    EXPECT_EQ(count("MTEVENT WHERE MEET=? AND MultiEventID=?", {day2, copied}), 10);
    EXPECT_EQ(count("MTEVENT WHERE MEET=? AND MultiEventID=?", {day2, deca}), 0);
    ev->Unload();

    // The second day dragged onto the first: one meet with both days' events.
    host.clear();
    host.queueAnswer(ui::vbYes);
    // The grid's drag handlers: a real drag runs the platform's drag loop, which blocks.
    w.TDBGMeets_DragCell(rowOf(w, "County Relays Day 2"), 0);
    w.TDBGMeets_DragDrop(rowOf(w, "County Relays"));
    EXPECT_EQ(count("MEET"), 1);
    EXPECT_EQ(count("MTEVENT WHERE MEET=?", {county}), 26);
    EXPECT_EQ(gCurrentMeet, county);

    // And deleted by the administrator.
    host.clear();
    host.queueAnswer(ui::vbYes);
    choose(w, "SSCTool", 2);
    EXPECT_EQ(count("MEET"), 0);
    EXPECT_EQ(count("MTEVENT"), 0);
    EXPECT_EQ(count("MTEVENTE"), 0);
    choose(w, "SSCTool", 5);
}

} // namespace
