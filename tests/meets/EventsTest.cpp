// The events window and the event editor: filters, the editor's rules per kind, qualifying marks
// typed and taken from the standard set, combined-event components, note-only mode with its
// Dash/Run switch, and deleting events.
#include "EventEditorSteps.h"
#include "MeetsFixture.h"

#include "base/Clock.h"
#include "base/LocalText.h"
#include "core/EventKinds.h"
#include "common/Drive.h"
#include "data/StandardSets.h"
#include "data/StandardsAccess.h"
#include "meets/frmEvntAdd.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/NumberEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QRadioButton>
#include <QTest>

using namespace ks;
using ks::test::choose;
using ks::test::click;
using ks::test::clickHeading;
using ks::test::MeetsTest;
using ks::test::pick;
using ks::test::typeInto;

namespace {

// Works the events window and its modal editor as a user does, with choices, typed text and
// clicks, and compares the list, the prompts and the event tables with what the rules ask for. The
// editor runs inside the choose() that opens it, so inEditor queues the steps first; button 0 of
// cmdSave saves and keeps the editor open for a further new event, button 1 leaves it. Answers to
// message boxes must be queued before the step that raises them. Entry events are kept in
// MTEVENTE; openEvents with true shows the result events in MTEVENT.
class EventsTest : public MeetsTest {
protected:
    // The editor as the next modal: WORK fills it in and presses its buttons.
    void inEditor(std::function<void(frmEvntAdd&)> work)
    {
        // The cast is to a reference and throws when another dialog comes up, so the steps can't
        // run on the wrong form.
        host.queueModal([work](QDialog& d) { work(dynamic_cast<frmEvntAdd&>(d)); });
    }
    // Fills a new individual event: number, event option, distance option, sex.
    static void fill(frmEvntAdd& e, const QString& number, int event, int distance, int sex)
    {
        test::FillNewEvent(e, number, event, distance, sex);
    }
};

TEST_F(EventsTest, FiltersSelectTheListedEvents)
{
    const qint32 m = addMeetOf("Dual", Today().addDays(5), "A");
    // The last number packs the ages as low times 100 plus high: 1012 is 10 to 12, 99 is 0 to 99
    // or open to all, and 1399 is 13 to 99.
    addEntryEvent(m, 1, 1, 100, "M", "I", 1012);
    addEntryEvent(m, 2, 1, 100, "F", "I", 1012);
    addEntryEvent(m, 3, 19, 400, "F", "R", 99);
    addEntryEvent(m, 4, 31, 0, "X", "I", 1399);
    addEntryEvent(m, 5, 2, 800, "M", "I", 1012);
    exec("INSERT INTO MTEVENTE (MEET, MTEV, EVENT, DISTANCE, SEX, I_R, LO_HI) VALUES (?, 0, 2, 800, 'M', 'I', 1012)", {m});
    frmEvent& ev = openEvents("Dual");
    EXPECT_FALSE(ev.forResults);
    EXPECT_EQ(column(ev.TDBGEvents, 2), (QStringList{"1", "2", "3", "4", "5"})); // number 0 is never listed
    // Qt calls a child visible just when its window is shown too, so the box is tested here only
    // if the events window is up.
    EXPECT_TRUE(ev.cboAgeGroup->isVisible() || !ev.isVisible());
    QStringList groups;
    for (int i = 0; i < ev.cboAgeGroup->count(); ++i)
        groups << ev.cboAgeGroup->itemText(i);
    // After a blank row the box lists the age groups the meet's events use, each once, although
    // several events share 10 to 12.
    EXPECT_EQ(groups, (QStringList{"", "Open", "10 - 12", "13 & Over"}));

    pick(ev, "cboSex", 1);
    EXPECT_EQ(column(ev.TDBGEvents, 2), (QStringList{"2", "3"}));
    // Each filter is put back before the next is set, so every list shows the work of one filter
    // alone.
    ev.cboSex->setCurrentIndex(0);
    ev.SSOI_R->select(1);
    EXPECT_EQ(column(ev.TDBGEvents, 2), QStringList{"3"});
    // Option 2 lifts the relay filter again. Event 4 is an individual event and could not be
    // listed below otherwise.
    ev.SSOI_R->select(2);
    pick(ev, "ComboArray(4)", ev.cboEventType->count() - 1); // Super Weight
    EXPECT_EQ(column(ev.TDBGEvents, 2), QStringList{"4"});
    ev.cboEventType->setCurrentIndex(0);
    // The filter compares the whole distance, so the relay of 400, shown as 4x100m, isn't found
    // under 100.
    typeInto(ev, "txtDist", "100");
    EXPECT_EQ(column(ev.TDBGEvents, 2), (QStringList{"1", "2"}));
    ev.txtDist->setText("");
    pick(ev, "cboAgeGroup", 2);
    EXPECT_EQ(column(ev.TDBGEvents, 2), (QStringList{"1", "2", "5"}));

    // The distance column shows a relay of four legs; the Gen header sorts descending first.
    pick(ev, "cboAgeGroup", 0);
    // Row 2 is event 3. Its distance is the whole relay, 400, which over four legs gives 100 each.
    EXPECT_EQ(ev.TDBGEvents->cellText(2, 5), "4x100m");
    clickHeading(ev, "TDBGEvents", 4);
    // The first click on this heading sorts downwards, with number and letter to settle ties. X
    // sorts after M and F, so event 4 comes to the top.
    EXPECT_EQ(ev.eventOrder(), "Sex Desc,MtEv,MtEvX");
    EXPECT_EQ(column(ev.TDBGEvents, 4).first(), "X");
}

// A meet by age divisions: the Division box names its divisions (the id stays hidden) and opens
// with every division in sight, not as one row of numbers.
TEST_F(EventsTest, TheDivisionBoxNamesItsDivisionsAndOpensWithThemAll)
{
    const char* const divisions[][4] = {
        {"901", "Under 17", "0", "16"}, {"902", "Seniors", "17", "34"}, {"903", "Masters Over 40", "35", "99"}};
    for (const auto& d : divisions)
        exec(QStringLiteral("INSERT INTO BRACKET (BRACKET, BRACK_NAME, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT, ABBR) "
                            "VALUES (?, ?, ?, ?, 'Y', 'Y', 'X')"),
             {db::Variant(QString::fromLatin1(d[0]).toInt()), db::Variant(QString::fromLatin1(d[1])),
              db::Variant(QString::fromLatin1(d[2]).toInt()), db::Variant(QString::fromLatin1(d[3]).toInt())});
    const qint32 m = addMeetOf("League", Today().addDays(5), "D");
    addEntryEvent(m, 1, 1, 100, "M", "I", 1012);
    frmEvent& ev = openEvents("League");
    // The window has to be shown: visibility, the mouse click and the row geometry below mean
    // nothing on a hidden one.
    ev.show();
    ASSERT_TRUE(ev.cboDivision->isVisible());
    for (const auto& d : divisions) {
        SCOPED_TRACE(d[1]);
        const int row = ev.cboDivision->findValue(QString::fromLatin1(d[0]));
        // Zero is ruled out as well as -1 for not found, since the first row is not one of the
        // divisions.
        ASSERT_GT(row, 0);
        ASSERT_TRUE(pick(ev, "cboDivision", row));
        EXPECT_EQ(ev.cboDivision->currentText(), QString::fromLatin1(d[1]));
        EXPECT_EQ(ev.cboDivision->value(), QString::fromLatin1(d[0]));
    }
    // Opened, it shows as many rows as it holds, up to a dozen, and whole names.
    QTest::mouseClick(ev.cboDivision, Qt::LeftButton);
    QAbstractItemView* list = ev.cboDivision->view();
    ASSERT_TRUE(list->isVisible());
    // Index of the last row that has to be in sight: four rows give 3, and twenty would give 11
    // because of the limit of twelve.
    const int inSight = qMin(ev.cboDivision->count(), 12) - 1;
    const int masters = ev.cboDivision->findValue(QStringLiteral("903"));
    // Column 1 holds the names and column 0 the hidden ids, so positions and widths are measured
    // in column 1.
    list->scrollTo(list->model()->index(0, 1));
    EXPECT_TRUE(list->viewport()->rect().contains(list->visualRect(list->model()->index(inSight, 1)))) << inSight;
    list->scrollTo(list->model()->index(masters, 1));
    EXPECT_GE(list->visualRect(list->model()->index(masters, 1)).width(),
              list->fontMetrics().horizontalAdvance(QStringLiteral("Masters Over 40")));
    // An open popup takes the mouse and keyboard, so it is closed before the editor comes up.
    ev.cboDivision->hidePopup();

    // The event editor's Division box names them the same way.
    inEditor([&](frmEvntAdd& e) {
        // Asks whether the box would show along with the editor, which holds even if the editor
        // itself is not on screen.
        EXPECT_TRUE(e.cboDivision->isVisibleTo(&e));
        for (const auto& d : divisions) {
            const int row = e.cboDivision->findValue(QString::fromLatin1(d[0]));
            ASSERT_GT(row, 0) << d[1];
            EXPECT_EQ(e.cboDivision->itemText(row), QString::fromLatin1(d[1]));
        }
        // The editor must be left by a button, or the choose() that opened it would not return.
        click(e, "cmdSave", 1);
    });
    choose(ev, "SSCTool", 0);
}

// The event options speak the coach's language, but for the Octathlon, which keeps its English
// caption in this editor.
TEST_F(EventsTest, TheEventOptionsInEachLanguage)
{
    addMeetOf("Open Meet", Today().addDays(5), "O");
    const struct {
        int id;
        const char* name;
        const char* dash;
        const char* superWeight;
    } languages[] = {{1033, "English (United States)", "Dash", "Super Weight"},
                     {1031, "German (Germany)", "Sprint", "Superschwergewicht"},
                     {1034, "Spanish (Spain)", "Velocidad", "S\u00FAper peso"},
                     {3084, "French (Canada)", "Sprint", "Super poids"}};
    frmEvent& ev = openEvents("Open Meet");
    // The setting is global, so it is kept here and put back at the end, along with the language.
    const bool designCaptions = ui::EnglishDesignCaptions();
    for (const auto& l : languages) {
        SwitchLanguage(l.id, QString::fromLatin1(l.name));
        ui::SetEnglishDesignCaptions(l.id == 1033); // as the start of work sets it for the language
        QStringList shown;
        // The editor is opened anew for each language, so the captions read are those it takes on
        // when it is made.
        inEditor([&](frmEvntAdd& e) {
            for (int code : {kEventDash, kEventSuperWeight, kEventOctathlon})
                shown << (*e.SSOptEvent)(code)->text();
            click(e, "cmdSave", 1);
        });
        choose(ev, "SSCTool", 0);
        // The Spanish caption has a letter outside ASCII and is read as UTF-8; the Dash captions
        // are plain ASCII, so Latin-1 serves for them.
        EXPECT_EQ(shown, (QStringList{QString::fromLatin1(l.dash), QString::fromUtf8(l.superWeight), "Octathlon"})) << l.id;
    }
    SwitchLanguage(1033, QStringLiteral("English (United States)"));
    ui::SetEnglishDesignCaptions(designCaptions);
}

TEST_F(EventsTest, NewEventsFollowTheRulesOfTheirKind)
{
    const qint32 m = addMeetOf("Open Meet", Today().addDays(5), "O");
    // Two different fees, so that the value in the box shows which of them the editor took: 3 for
    // an individual event, 10 for a relay.
    exec("UPDATE MEET SET IndCharge=3, RelCharge=10 WHERE Meet=?", {m});
    frmEvent& ev = openEvents("Open Meet");
    inEditor([&](frmEvntAdd& e) {
        EXPECT_EQ(e.windowTitle(), "Meet Event Maintenance [Entries]");
        EXPECT_EQ(e.txtNumber->text(), "1");
        EXPECT_DOUBLE_EQ(e.txtEntryFee->value(), 3);
        // A meet open to all has no age groups, so the age boxes are hidden; the saved event gets
        // 99, ages 0 to 99.
        EXPECT_FALSE(e.txtAge[0]->isVisibleTo(&e));
        struct Step {
            std::function<void()> change;
            const char* message;
        };
        // Nothing chosen: the distance first.
        host.queueAnswer(ui::vbOK);
        click(e, "cmdSave", 0);
        // An event without a distance is still refused with the same message, which is why it
        // stands twice in the list below.
        e.SSOptEvent->select(1);
        host.queueAnswer(ui::vbOK);
        click(e, "cmdSave", 0);
        e.optDist->select(100);
        host.queueAnswer(ui::vbOK);
        click(e, "cmdSave", 0); // no sex
        e.SSOSex->select(0);
        e.txtSpec->setText("wind");
        host.queueAnswer(ui::vbOK);
        click(e, "cmdSave", 0);
        // A relay needs 2 to 8 runners and takes the relay fee.
        e.SSOI_R->select(1);
        EXPECT_DOUBLE_EQ(e.txtEntryFee->value(), 10);
        // Choosing Relay sets the event code to 19 at once, without an event option being picked.
        EXPECT_EQ(e.CurEvent, 19);
        e.optDist->select(400);
        e.txtAthsInRelay->setText("1");
        host.queueAnswer(ui::vbOK);
        click(e, "cmdSave", 0);
        e.txtAthsInRelay->setText("4");
        host.queueAnswer(ui::vbOK);
        click(e, "cmdSave", 0);
        // Back to Individual keeps the relay code: refused until an event is chosen.
        e.SSOI_R->select(0);
        host.queueAnswer(ui::vbOK);
        click(e, "cmdSave", 0);
        // Event 13 is saved without a distance being chosen and gets 0. A dash needs one, as the
        // first two refusals show.
        e.SSOptEvent->select(13);
        host.queueAnswer(ui::vbOK);
        click(e, "cmdSave", 0);
        click(e, "cmdSave", 1);
    });
    choose(ev, "SSCTool", 0);
    EXPECT_EQ(messages(), (QStringList{"Please select a Distance for the event.", "Please select a Distance for the event.",
                                       "Please select a gender for the event.", "New Event Added",
                                       "Number of Runners in the Relay must be between 2 and 8", "New Event Added",
                                       "Please select an Event.", "New Event Added"}));
    // Eight messages but three saves. The editor stays open and moves on to the next number by
    // itself, so the events are found under 1, 2 and 3 although no number was typed.
    EXPECT_EQ(rows("MTEVENTE WHERE MEET=?", {m}), 3);
    EXPECT_EQ(number("SELECT LO_HI FROM MTEVENTE WHERE MEET=? AND MTEV=1", {m}), 99);
    EXPECT_EQ(text("SELECT EV_SPEC FROM MTEVENTE WHERE MEET=? AND MTEV=1", {m}), "wind");
    // An event without a letter has NULL in MTEVX, not an empty string.
    EXPECT_TRUE(value("SELECT MTEVX FROM MTEVENTE WHERE MEET=? AND MTEV=1", {m}).isNull());
    EXPECT_EQ(number("SELECT EVENT FROM MTEVENTE WHERE MEET=? AND MTEV=2", {m}), 19);
    EXPECT_EQ(number("SELECT ATHSINRELAY FROM MTEVENTE WHERE MEET=? AND MTEV=2", {m}), 4);
    EXPECT_DOUBLE_EQ(value("SELECT FEE FROM MTEVENTE WHERE MEET=? AND MTEV=2", {m}).nzDouble(), 10);
    EXPECT_EQ(number("SELECT DISTANCE FROM MTEVENTE WHERE MEET=? AND MTEV=3", {m}), 0);
    EXPECT_EQ(ev.TDBGEvents->rowCount(), 3);
}

TEST_F(EventsTest, DuplicatesAreFoundInTheWholeMeetNotOnlyTheListedRows)
{
    const qint32 m = addMeetOf("Open Meet", Today().addDays(5), "O");
    addEntryEvent(m, 12, 1, 100, "M", "I", 99, "A");
    addEntryEvent(m, 13, 1, 100, "F", "I", 99);
    frmEvent& ev = openEvents("Open Meet");
    pick(ev, "cboSex", 1); // the men's 100 is hidden by the filter
    ASSERT_EQ(ev.TDBGEvents->rowCount(), 1);
    inEditor([&](frmEvntAdd& e) {
        // Number 20 is free, but the distance, sex and ages are those of the hidden 12A, so the
        // event is refused as a duplicate.
        fill(e, "20", 1, 100, 0);
        host.queueAnswer(ui::vbOK);
        click(e, "cmdSave", 0);
        // A number in use, also hidden, is refused when the box is left.
        host.queueAnswer(ui::vbOK);
        typeInto(e, "txtNumber", "12");
        click(e, "cmdSave", 1);
    });
    choose(ev, "SSCTool", 0);
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages()[0], "That event already exists as event number 12A.");
    EXPECT_TRUE(messages()[1].startsWith("Event Number: 12A already exists for:\r\n Male 100 Dash Individual"));
    EXPECT_EQ(rows("MTEVENTE WHERE MEET=?", {m}), 2);
}

TEST_F(EventsTest, QualifyingMarksAreTypedOrTakenFromTheStandardSet)
{
    ASSERT_TRUE(CreateStandardsTable("STA"));
    AddstandardDefinitionr("STA", "A", "State", 0);
    // Times are hundredths of a second, so 1350 is 13.50. The shot put below has -950, since field
    // marks are kept as negative hundredths of a metre.
    exec("INSERT INTO STA (Distance, Event, Ev_Spec, Sex, I_R, ENGLISH, Hi_Age, Lo_Age, Score) "
         "VALUES (100, 1, NULL, 'F', 'I', 'M', 12, 10, 1350)");
    exec("INSERT INTO STA (Distance, Event, Ev_Spec, Sex, I_R, ENGLISH, Hi_Age, Lo_Age, Score) "
         "VALUES (0, 13, NULL, 'F', 'I', 'M', 12, 10, -950)");
    const qint32 m = addMeetOf("Age Meet", Today().addDays(5), "A");
    frmEvent& ev = openEvents("Age Meet");
    inEditor([&](frmEvntAdd& e) {
        // Without a set in use.
        fill(e, "1", 1, 100, 1);
        // The ages belong to the search in the set: its rows are for 10 to 12, so the event has to
        // be given the same range.
        e.txtAge[0]->setText("10");
        e.txtAge[1]->setText("12");
        e.optMeasure->select(0);
        host.queueAnswer(ui::vbOK);
        // No set is chosen yet, so the import is refused with a message and fills in nothing.
        click(e, "SSCImpStd", 0);
        // The set chosen: the note "hand" has no row of its own, so the row without a note serves.
        pick(e, "cboStandards", e.cboStandards->findValue("STA"));
        typeInto(e, "txtSpec", "hand");
        click(e, "SSCImpStd", 0);
        EXPECT_EQ(e.txtCut->text(), "13.50");
        EXPECT_EQ(e.optBetter->value(), 1); // the set's Worse Than
        host.queueAnswer(ui::vbOK);
        click(e, "cmdSave", 0);
        // A typed mark: an English mark refused for a metric shot put, then a metric one.
        fill(e, "2", 13, -1, 1);
        e.txtAge[0]->setText("10");
        e.txtAge[1]->setText("12");
        e.optMeasure->select(0);
        // The mark is checked when the box is left. The English mark needs an answer to its
        // message; the metric one typed after it is taken.
        host.queueAnswer(ui::vbOK);
        typeInto(e, "txtCut", "20-6");
        typeInto(e, "txtCut", "9.5m");
        // 9.5 metres become 950 hundredths, with the minus sign of a field mark.
        EXPECT_EQ(e.CutScore, -950);
        host.queueAnswer(ui::vbOK);
        click(e, "cmdSave", 0);
        click(e, "cmdSave", 1);
    });
    choose(ev, "SSCTool", 0);
    EXPECT_EQ(messages(), (QStringList{"You must select a Standard first.", "New Event Added",
                                       "You can not enter an English Qualifying Mark for a Metric event.", "New Event Added"}));
    EXPECT_EQ(number("SELECT STANDARD FROM MTEVENTE WHERE MEET=? AND MTEV=1", {m}), 1350);
    EXPECT_EQ(number("SELECT LO_HI FROM MTEVENTE WHERE MEET=? AND MTEV=1", {m}), 1012);
    // Worse Than, option 1 in the editor, is stored as BETTERTHAN false.
    EXPECT_FALSE(value("SELECT BETTERTHAN FROM MTEVENTE WHERE MEET=? AND MTEV=1", {m}).nzBool());
    EXPECT_EQ(number("SELECT STANDARD FROM MTEVENTE WHERE MEET=? AND MTEV=2", {m}), -950);
    EXPECT_EQ(ev.TDBGEvents->cellText(1, 12), "9.50m");
    EXPECT_EQ(ev.TDBGEvents->cellText(0, 12), "13.50");
}

TEST_F(EventsTest, ComponentListsByEventSexAndAge)
{
    // Writes each component as distance/event, such as 100/5, so a whole list can be compared in
    // order. Field events have distance 0.
    auto codes = [](const std::vector<ComponentEvent>& list) {
        QStringList out;
        for (const ComponentEvent& c : list)
            out << QStringLiteral("%1/%2").arg(c.distance).arg(c.event);
        return out;
    };
    EXPECT_EQ(codes(CombinedEventComponents(24, "F", 15)),
              (QStringList{"100/5", "0/9", "0/13", "200/1", "0/11", "0/16", "800/2"}));
    // The same event code gives another list for sex X, with other distances and another order.
    EXPECT_EQ(codes(CombinedEventComponents(24, "X", 15)),
              (QStringList{"60/1", "0/11", "0/13", "0/9", "60/5", "0/10", "1000/2"}));
    // The limit between the two hurdle distances lies between 13 and 14: 13 still gets 80, 14 gets
    // 100.
    EXPECT_EQ(CombinedEventComponents(26, "M", 13).front().distance, 80);
    EXPECT_EQ(CombinedEventComponents(26, "M", 14).front().distance, 100);
    EXPECT_EQ(CombinedEventComponents(25, "F", 0).back().distance, 800);
    EXPECT_EQ(CombinedEventComponents(23, "F", 0).size(), 10u);
    // A code with no components gives an empty list, not an error.
    EXPECT_TRUE(CombinedEventComponents(29, "M", 0).empty());
    EXPECT_EQ(ComponentLetter(9), "9");
    // The tenth component takes the letter O, which keeps the suffix to one character.
    EXPECT_EQ(ComponentLetter(10), "O");
}

TEST_F(EventsTest, CombinedResultEventsGetTheirComponents)
{
    const qint32 m = addMeetOf("Multi", Today().addDays(-5), "A");
    // With true the window shows result events, the kind that can have components.
    frmEvent& ev = openEvents("Multi", true);
    ASSERT_TRUE(ev.forResults);
    inEditor([&](frmEvntAdd& e) {
        EXPECT_FALSE(e.SSFrameCuts->isVisibleTo(&e));
        fill(e, "5", 23, -1, 0);
        // Ages 0 to 99 make the decathlon open to all.
        e.txtAge[0]->setText("0");
        e.txtAge[1]->setText("99");
        click(e, "cmdSave", 0);
        // An Outdoor Pentathlon for 13 and over: the age passed is the low age, so 80 m hurdles.
        fill(e, "6", 26, -1, 1);
        e.txtAge[0]->setText("13");
        e.txtAge[1]->setText("99");
        click(e, "cmdSave", 0);
        click(e, "cmdSave", 1);
    });
    // The question comes before the closing message.
    host.queueAnswer(ui::vbYes);
    // Each saved event brings two boxes, the question and then the closing message, so the four
    // answers go Yes, OK, Yes, OK. A wrong order would answer the question with OK.
    host.queueAnswer(ui::vbOK);
    host.queueAnswer(ui::vbYes);
    host.queueAnswer(ui::vbOK);
    choose(ev, "SSCTool", 0);
    EXPECT_EQ(messages(), (QStringList{"Create sub events for this Decathlon ?", "New Event Added",
                                       "Create sub events for this " + gEventNames[26] + " ?", "New Event Added"}));
    const qint32 deca = number("SELECT MTEVENT FROM MTEVENT WHERE MEET=? AND MTEV=5 AND EVENT=23", {m});
    EXPECT_EQ(rows("MTEVENT WHERE MultiEventID=?", {deca}), 10);
    // The tenth component, letter O, is the last of the list: event 2 over 1500.
    EXPECT_EQ(number("SELECT EVENT FROM MTEVENT WHERE MultiEventID=? AND MTEVX='O'", {deca}), 2);
    EXPECT_EQ(number("SELECT DISTANCE FROM MTEVENT WHERE MultiEventID=? AND MTEVX='O'", {deca}), 1500);
    // The components take over number and sex from their total, so all ten are found under 5 and
    // M.
    EXPECT_EQ(number("SELECT COUNT(*) FROM MTEVENT WHERE MultiEventID=? AND MTEV=5 AND SEX='M' AND Event_YM='M'", {deca}), 10);
    const qint32 pent = number("SELECT MTEVENT FROM MTEVENT WHERE MEET=? AND MTEV=6 AND EVENT=26", {m});
    EXPECT_EQ(number("SELECT DISTANCE FROM MTEVENT WHERE MultiEventID=? AND MTEVX='1'", {pent}), 80);
    // The component keeps the whole age range, 13 * 100 + 99 = 1399, although its distance was
    // chosen by the low age alone.
    EXPECT_EQ(number("SELECT LO_HI FROM MTEVENT WHERE MultiEventID=? AND MTEVX='1'", {pent}), 1399);
    // Components are coloured; the tenth loads as a component.
    int coloured = 0;
    for (int r = 0; r < ev.TDBGEvents->rowCount(); ++r)
        coloured += ev.TDBGEvents->cellStyle(r, 2).backColor == QColor(255, 192, 255) ? 1 : 0;
    // Ten components of the decathlon and five of the pentathlon. The two totals keep the ordinary
    // colour, so 17 would mean they were coloured too.
    EXPECT_EQ(coloured, 15);
    // Moves the recordset to the tenth component and then brings the list into step with it, so
    // that the change below opens this event.
    ev.DataEvents().FindFirst("MTEVX='O'");
    ev.listModel()->syncFromRecordset();
    // Set inside the queued steps and checked after them: if the editor never opened, the
    // expectations in it would be skipped without a failure.
    bool checked = false;
    inEditor([&](frmEvntAdd& e) {
        EXPECT_TRUE(e.IsComponent);
        EXPECT_EQ(e.txtNumber->text(), "5-O");
        EXPECT_FALSE(e.txtNumber->isEnabled());
        EXPECT_EQ(e.lblIR->text(), "Multi Sub-Event");
        checked = true;
        click(e, "cmdSave", 1);
    });
    choose(ev, "SSCTool", 1);
    EXPECT_TRUE(checked);
}

TEST_F(EventsTest, NoteOnlyModeSwitchesDashToRunWithItsResults)
{
    const qint32 m = addMeetOf("Done", Today().addDays(-5), "O");
    team = addTeam();
    athlete = addAthlete(team);
    test::EventRow e;
    e.meet = m;
    e.mtEv = 1;
    e.event = 1;
    e.distance = 300;
    // The key is kept because the result below has to be linked to this event; that link puts the
    // editor in note-only mode.
    const qint32 dash = addEvent(e);
    test::ResultRow r;
    r.meet = m;
    r.athlete = athlete;
    r.team = team;
    r.mtEvent = dash;
    r.event = 1;
    r.distance = 300;
    r.score = r.sortId = 4200;
    addResult(r);
    frmEvent& ev = openEvents("Done", true);
    // The notice comes before the editor opens, so its answer is queued outside the editor's
    // steps.
    host.queueAnswer(ui::vbOK); // the note-only notice
    inEditor([&](frmEvntAdd& ed) {
        EXPECT_TRUE(ed.OnlyEventNote);
        EXPECT_FALSE(ed.txtNumber->isEnabled());
        EXPECT_TRUE(ed.txtSpec->isEnabled());
        // Option 2, Run, can be chosen because the event is a Dash; option 3 stands for the other
        // events, which stay locked once there are results.
        EXPECT_TRUE((*ed.SSOptEvent)(2)->isEnabled());
        EXPECT_FALSE((*ed.SSOptEvent)(3)->isEnabled());
        ed.SSOptEvent->select(2);
        host.queueAnswer(ui::vbOK);
        click(ed, "cmdSave", 0);
    });
    choose(ev, "SSCTool", 1);
    EXPECT_EQ(messages(), (QStringList{"Since this event has Results linked to it, you can only modify event notes\r"
                                       "and change the event from Dash to Run or Run to Dash.",
                                       "Event Updated.  Events will now be Reranked."}));
    EXPECT_EQ(number("SELECT EVENT FROM MTEVENT WHERE MTEVENT=?", {dash}), 2);
    // Each result carries the event code itself, so the switch has to change RESULT along with
    // MTEVENT or the two would disagree.
    EXPECT_EQ(number("SELECT EVENT FROM RESULT WHERE MTEVENT=?", {dash}), 2);
    // The events are ranked again after the switch; the only result comes first.
    EXPECT_EQ(number("SELECT RANK FROM RESULT WHERE MTEVENT=?", {dash}), 1);

    // OK without a change says so.
    host.clear();
    host.queueAnswer(ui::vbOK);
    // The notice comes again, since the event still has its result. Then OK is pressed with
    // nothing altered.
    inEditor([&](frmEvntAdd& ed) {
        host.queueAnswer(ui::vbOK);
        click(ed, "cmdSave", 0);
    });
    choose(ev, "SSCTool", 1);
    EXPECT_EQ(messages().last(), "No Changes Made to Event Note.");
}

TEST_F(EventsTest, DeletingACombinedEventNeedsItsComponentsFreeOfResults)
{
    const qint32 m = addMeetOf("Multi", Today().addDays(-5), "O");
    team = addTeam();
    athlete = addAthlete(team);
    test::EventRow e;
    e.meet = m;
    e.mtEv = 7;
    e.event = 23;
    e.distance = 0;
    const qint32 deca = addEvent(e);
    qint32 first = 0;
    for (int i = 1; i <= 10; ++i) {
        // A copy of the total's row gives each component the same meet, number and sex; event,
        // letter and link are then set for the component.
        test::EventRow c = e;
        c.event = CombinedEventComponents(23, "M", 0)[size_t(i - 1)].event;
        c.mtEvX = ComponentLetter(i);
        c.multiEvent = deca;
        const qint32 k = addEvent(c);
        if (i == 1)
            first = k;
    }
    test::ResultRow r;
    r.meet = m;
    r.athlete = athlete;
    r.team = team;
    // The result hangs on the first component and not on the decathlon, so the delete has to look
    // at the components as well.
    r.mtEvent = first;
    r.score = r.sortId = 1100;
    const qint32 result = addResult(r);
    frmEvent& ev = openEvents("Multi", true);
    // The total stands in row 0 and its ten components below it, which the row numbers used next
    // rely on.
    ASSERT_EQ(ev.TDBGEvents->rowCount(), 11);
    // A component alone is refused.
    ev.TDBGEvents->setRow(1);
    host.queueAnswer(ui::vbOK);
    choose(ev, "SSCTool", 2);
    // The decathlon while a component has a result.
    ev.TDBGEvents->setRow(0);
    host.queueAnswer(ui::vbOK);
    choose(ev, "SSCTool", 2);
    EXPECT_EQ(messages(),
              (QStringList{"You can not delete Sub-Events separately.  You must delete the Multi-Event they are under.",
                           "That event has at least one Result linked to it.  Can't delete."}));
    // Both refusals leave the meet whole: the total and its ten components.
    EXPECT_EQ(rows("MTEVENT WHERE MEET=?", {m}), 11);
    // Without it: asked, then the decathlon goes with every component.
    exec("DELETE FROM RESULT WHERE RESULT=?", {result});
    host.clear();
    host.queueAnswer(ui::vbYes);
    // The row is set again so that the delete works on the total and not on a component, which
    // would be refused.
    ev.TDBGEvents->setRow(0);
    choose(ev, "SSCTool", 2);
    EXPECT_TRUE(messages().last().endsWith("\r\rNote: this will also remove Sub-Events."));
    // No component may stay behind, as its link would point at a decathlon that is gone.
    EXPECT_EQ(rows("MTEVENT WHERE MEET=?", {m}), 0);
    EXPECT_EQ(ev.TDBGEvents->rowCount(), 0);
}

} // namespace
