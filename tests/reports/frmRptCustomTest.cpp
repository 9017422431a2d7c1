// The memorized reports list driven as a coach drives it: nothing memorized, a rename kept unique
// within its type, the type sort's direction, deleting to an empty list, and running a row into
// its report form with the row's options.
#include "ReportsFixture.h"

#include "base/LocalText.h"

#include "common/Drive.h"
#include "data/CreateTable.h"
#include "data/SchemaBuilding.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Host.h"
#include "platform/ui/OptionArray.h"
#include "reportkit/ReportSettings.h"
#include "platform/ui/MultiColumnCombo.h"
#include "reports/frmRptCustom.h"
#include "reports/frmRptMeet.h"
#include "reports/frmRptTopTimes.h"

#include <QSpinBox>

#include <QCoreApplication>
#include <QScopeGuard>

#include <gtest/gtest.h>

namespace ks::test {
namespace {

class MemorizedListTest : public ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        if (!TableExists("CUSTOMRPTS")) { // a first opening completes the team database with it
            ASSERT_TRUE(CreateCustomRptsTable());
        }
        gRptSettings = ReportSettings();
    }
    void add(const QString& name, int type, int sortBy = 0, int iR = 0)
    {
        gDb.Execute(
            QStringLiteral("INSERT INTO CUSTOMRPTS (Name, Type, SortBy, I_R, RelaySwimmers, TopN) VALUES (?, ?, ?, ?, ?, 5)"),
            db::dbFailOnError, {db::Variant(name), db::Variant(type), db::Variant(sortBy), db::Variant(iR), db::Variant(iR)});
    }
    // Opens the list, WORK driving it while it is shown.
    void open(const std::function<void(frmRptCustom&)>& work)
    {
        host.queueModal(QStringLiteral("frmRptCustom"), [&](QDialog& d) { work(dynamic_cast<frmRptCustom&>(d)); });
        frmRptCustom form;
        ui::ShowModal(form);
    }
    // Runs the list's one row, the top marks form it opens checked by CHECK and cancelled.
    void runTopMarks(const std::function<void(frmRptTopTimes&)>& check)
    {
        bool ran = false;
        host.queueModal(QStringLiteral("frmRptTopTimes"), [&](QDialog& d) {
            auto& t = dynamic_cast<frmRptTopTimes&>(d);
            ran = true;
            check(t);
            click(t, "SSCPrint", 1);
        });
        open([&](frmRptCustom& f) {
            click(f, "cmdOk");
            click(f, "cmdCancel");
        });
        EXPECT_TRUE(ran);
        EXPECT_TRUE(host.drained());
    }
    static QStringList shown(frmRptCustom& f, int col)
    {
        QStringList out;
        for (int r = 0; r < f.TDBGRpt->rowCount(); ++r)
            out << f.TDBGRpt->cellText(r, col);
        return out;
    }
    static bool rename(frmRptCustom& f, int row, const QString& name)
    {
        f.TDBGRpt->setRow(row);
        f.TDBGRpt->setCol(0);
        const bool taken = f.TDBGRpt->setCellValue(row, 0, name);
        QCoreApplication::processEvents();
        return taken;
    }
};

TEST_F(MemorizedListTest, NoReportsSaysSoAndCloses)
{
    host.queueAnswer(ui::vbOK);
    host.queueModal(QStringLiteral("frmRptCustom"), [](QDialog&) { QCoreApplication::processEvents(); });
    frmRptCustom form;
    ui::ShowModal(form);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().at(0).startsWith(QStringLiteral("You have not memorized any reports yet.")));
    EXPECT_FALSE(form.isVisible());
}

TEST_F(MemorizedListTest, FilterSortAndTypeTexts)
{
    add(QStringLiteral("B results"), mrMeetResults);
    add(QStringLiteral("A marks"), mrTopMarks);
    add(QStringLiteral("C spread"), mrTopMarksSpreadsheet);
    open([&](frmRptCustom& f) {
        EXPECT_EQ(shown(f, 1), (QStringList{"Top Marks", "Top Times Spread Sheet", "Meet Results"}));
        clickHeading(f, "TDBGRpt", 1); // first click: descending
        EXPECT_EQ(shown(f, 0), (QStringList{"B results", "C spread", "A marks"}));
        clickHeading(f, "TDBGRpt", 0);
        EXPECT_EQ(shown(f, 0), (QStringList{"A marks", "B results", "C spread"}));
        clickHeading(f, "TDBGRpt", 1); // the name sort did not turn the direction
        EXPECT_EQ(shown(f, 0), (QStringList{"A marks", "C spread", "B results"}));
        click(f, "optType", 2);
        EXPECT_EQ(shown(f, 0), QStringList{"B results"});
        click(f, "optType", 5);
        EXPECT_EQ(f.TDBGRpt->rowCount(), 0);
        click(f, "SSCTool", 4);
    });
    EXPECT_TRUE(messages().isEmpty());
}

// Each report type the list can be narrowed to shows its own name, and each tool its own tip, in
// English and in German.
TEST_F(MemorizedListTest, EachTypeOptionAndToolShowsItsOwnName)
{
    add(QStringLiteral("A marks"), mrTopMarks);
    const std::vector<std::pair<int, std::pair<const char*, const char*>>> cases{
        {0, {"Top Marks", "Bestleistungen"}},
        {2, {"Meet Results", "Wettkampfergebnisse"}},
        {3, {"Meet Entries", "Wettkampfmeldungen"}},
        {4, {"Meet Eligibility", "Startberechtigung"}},
        {5, {"Meet Entry Fees", "Meldegebühren"}},
        {6, {"Tag Labels", "Anhängeetiketten"}},
        {7, {"Result Labels", "Ergebnisetiketten"}},
        {8, {"Improvement Labels", "Etiketten für Verbesserungen"}},
        {9, {"Meet Entries Spread Sheets", "Meldungstabellen"}},
        {99, {"All", "Alle"}}};
    for (const int language : {1033, 1031}) {
        SwitchLanguage(language, LanguageName(language));
        open([&](frmRptCustom& f) {
            ASSERT_EQ(f.optType->buttons().count(), int(cases.size()));
            for (const auto& [index, names] : cases)
                EXPECT_EQ(f.optType->buttons().at(index)->text(),
                          QString::fromUtf8(language == 1033 ? names.first : names.second))
                    << language << " option " << index;
            const bool english = language == 1033;
            EXPECT_EQ(f.SSCTool[2]->toolTip(),
                      QString::fromUtf8(english ? "Delete Current Memorized Report" : "Gewählten gespeicherten Bericht löschen"));
            EXPECT_EQ(f.SSCTool[4]->toolTip(), QString::fromUtf8(english ? "Exit this Form" : "Dieses Formular verlassen"));
            click(f, "cmdCancel");
        });
    }
    SwitchLanguage(1033, LanguageName(1033));
}

// A memorized report of every type, the first and the last included, names its type in the list.
TEST_F(MemorizedListTest, EveryTypeOfRowNamesItsType)
{
    const QStringList types{"Top Marks",          "Top Times Spread Sheet", "Meet Results", "Meet Entry",
                            "Meet Eligiblity",    "Meet Entry Fee",         "Entry Labels", "Result Labels",
                            "Improvement Labels", "Meet Entry Spread Sheet"};
    ASSERT_EQ(types.size(), mrEntrySpreadsheet + 1);
    for (int type = mrEntrySpreadsheet; type >= 0; --type)
        add(QStringLiteral("Report %1").arg(type), type);
    open([&](frmRptCustom& f) {
        EXPECT_EQ(shown(f, 1).join(QLatin1Char('|')).toStdString(), types.join(QLatin1Char('|')).toStdString());
        click(f, "cmdCancel");
    });
}

TEST_F(MemorizedListTest, RenamesStayUniqueWithinTheirType)
{
    add(QStringLiteral("Finals"), mrMeetResults);
    add(QStringLiteral("It's late"), mrMeetResults);
    add(QStringLiteral("Spring"), mrTopMarks);
    open([&](frmRptCustom& f) {
        click(f, "optType", 2);
        ASSERT_EQ(shown(f, 0), (QStringList{"Finals", "It's late"}));
        host.queueAnswer(ui::vbOK);
        host.queueAnswer(ui::vbOK);
        EXPECT_FALSE(rename(f, 0, QStringLiteral("IT'S LATE")));
        EXPECT_TRUE(rename(f, 0, QStringLiteral("Finals"))); // its own name
        EXPECT_TRUE(rename(f, 0, QStringLiteral("Spring"))); // another type's
        EXPECT_FALSE(rename(f, 1, QStringLiteral("spring")));
        click(f, "SSCTool", 4);
    });
    EXPECT_EQ(messages(),
              (QStringList{
                  QStringLiteral("This Report name already exists for this report type.\nPlease choose another Report name."),
                  QStringLiteral("This Report name already exists for this report type.\nPlease choose another Report name.")}));
    EXPECT_EQ(scalar(gDb, QStringLiteral("SELECT COUNT(*) FROM CUSTOMRPTS WHERE Name='Spring'")).nzLong(), 2);
}

// A name takes the 30 characters its column holds: one more, or none, is refused and asked again.
TEST_F(MemorizedListTest, ARenameTakesThirtyCharactersAndNoneOrMoreIsRefused)
{
    add(QStringLiteral("Finals"), mrMeetResults);
    const QString thirty = QStringLiteral("Regional Championship Finals A");
    ASSERT_EQ(thirty.size(), 30);
    open([&](frmRptCustom& f) {
        click(f, "optType", 2);
        host.queueAnswer(ui::vbOK);
        host.queueAnswer(ui::vbOK);
        EXPECT_FALSE(rename(f, 0, thirty + QLatin1Char('B')));
        EXPECT_FALSE(rename(f, 0, QStringLiteral("   ")));
        EXPECT_TRUE(rename(f, 0, thirty));
        click(f, "SSCTool", 4);
    });
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("You must enter a name."), QStringLiteral("You must enter a name.")}));
    EXPECT_EQ(scalar(gDb, QStringLiteral("SELECT Name FROM CUSTOMRPTS")).nzString(), thirty);
}

// A name typed last, its row not left, is kept by whatever comes next: closing the list, a sort,
// another type, a removal answered No, or running the row (which runs under the new name).
TEST_F(MemorizedListTest, ANameTypedLastIsKeptByWhatComesNext)
{
    const std::pair<const char*, std::function<void(frmRptCustom&)>> nexts[] = {
        {"close", [](frmRptCustom&) {}},
        {"sort by name", [](frmRptCustom& f) { clickHeading(f, "TDBGRpt", 0); }},
        {"sort by type", [](frmRptCustom& f) { clickHeading(f, "TDBGRpt", 1); }},
        {"another type", [](frmRptCustom& f) { click(f, "optType", 2); }},
        {"remove, No",
         [this](frmRptCustom& f) {
             host.queueAnswer(ui::vbNo);
             click(f, "SSCTool", 2);
         }},
        {"run it",
         [this](frmRptCustom& f) {
             host.queueModal(QStringLiteral("frmRptTopTimes"), [](QDialog& d) {
                 EXPECT_EQ(gRptSettings.Name, "Relay finals");
                 click(d, "SSCPrint", 1);
             });
             click(f, "cmdOk");
         }},
    };
    for (const auto& n : nexts) {
        const char* what = n.first;
        const auto& next = n.second;
        gDb.Execute(QStringLiteral("DELETE FROM CUSTOMRPTS"));
        add(QStringLiteral("Finals"), mrTopMarks);
        open([&](frmRptCustom& f) {
            EXPECT_TRUE(rename(f, 0, QStringLiteral("Relay finals"))) << what;
            next(f);
            click(f, "SSCTool", 4);
        });
        EXPECT_EQ(scalar(gDb, QStringLiteral("SELECT Name FROM CUSTOMRPTS")).nzString(), "Relay finals") << what;
    }
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Remove Relay finals?")});
}

TEST_F(MemorizedListTest, DeletingTheLastRowCloses)
{
    add(QStringLiteral("Only"), mrMeetResults);
    host.queueAnswer(ui::vbYes);
    host.queueAnswer(ui::vbOK);
    open([&](frmRptCustom& f) {
        click(f, "SSCTool", 2);
        QCoreApplication::processEvents();
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("Remove Only?"), QStringLiteral("No reports remain.  Exiting...")}));
    EXPECT_EQ(scalar(gDb, QStringLiteral("SELECT COUNT(*) FROM CUSTOMRPTS")).nzLong(), 0);
}

// Removing one row of several keeps the list open, on the row that took its place or, for the
// last row, on the one before; answering No removes nothing.
TEST_F(MemorizedListTest, RemovingOneOfSeveralRowsKeepsTheListOpen)
{
    add(QStringLiteral("Alpha"), mrMeetResults);
    add(QStringLiteral("Bravo"), mrMeetResults);
    add(QStringLiteral("Charlie"), mrMeetResults);
    host.queueAnswer(ui::vbNo);
    host.queueAnswer(ui::vbYes);
    host.queueAnswer(ui::vbYes);
    open([&](frmRptCustom& f) {
        ASSERT_EQ(shown(f, 0), (QStringList{"Alpha", "Bravo", "Charlie"}));
        ASSERT_TRUE(clickCell(f, "TDBGRpt", 1, 1));
        click(f, "SSCTool", 2);
        EXPECT_EQ(shown(f, 0), (QStringList{"Alpha", "Bravo", "Charlie"})) << "No";
        click(f, "SSCTool", 2);
        QCoreApplication::processEvents();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(shown(f, 0), (QStringList{"Alpha", "Charlie"}));
        EXPECT_EQ(f.TDBGRpt->row(), 1);
        click(f, "SSCTool", 2);
        QCoreApplication::processEvents();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(shown(f, 0), QStringList{"Alpha"});
        EXPECT_EQ(f.TDBGRpt->row(), 0);
        click(f, "SSCTool", 4);
    });
    EXPECT_EQ(messages(),
              (QStringList{QStringLiteral("Remove Bravo?"), QStringLiteral("Remove Bravo?"), QStringLiteral("Remove Charlie?")}));
    EXPECT_EQ(scalar(gDb, QStringLiteral("SELECT Name FROM CUSTOMRPTS")).nzString(), QStringLiteral("Alpha"));
}

TEST_F(MemorizedListTest, RunningARowOpensItsFormInItsModeWithItsOptions)
{
    add(QStringLiteral("Entry grid"), mrEntrySpreadsheet, 1, 1);
    bool ran = false;
    host.queueAnswer(ui::vbOK); // the form finds no meets
    host.queueModal(QStringLiteral("frmRptMeet"), [&](QDialog& d) {
        auto& m = dynamic_cast<frmRptMeet&>(d);
        ran = true;
        EXPECT_TRUE(m.forEligibility && m.forSpreadSheet && m.fromCustom);
        EXPECT_FALSE(m.forEntry);
        EXPECT_EQ(gRptSettings.Name, QStringLiteral("Entry grid"));
        EXPECT_EQ(gRptSettings.RelaySwimmers, 1);
    });
    open([&](frmRptCustom& f) {
        click(f, "optType", 2); // back to all types after the run
        click(f, "optType", 99);
        click(f, "cmdOk");
        EXPECT_EQ(f.optType->value(), 99);
        EXPECT_EQ(f.TDBGRpt->rowCount(), 1);
        EXPECT_EQ(gRptSettings.Name, QStringLiteral("Entry grid")); // proposed by a later save
        click(f, "cmdCancel");
    });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(gRptSettings.Name.isEmpty());
}

// A top marks report kept for all teams (team 0) opens with the blank team row and its options; a
// division and a meet type no longer listed leave their boxes on the blank row.
TEST_F(MemorizedListTest, ATopMarksRowForAllTeamsRunsItsForm)
{
    add(QStringLiteral("Sprints"), mrTopMarks, 2, 1);
    gDb.Execute(
        QStringLiteral("UPDATE CUSTOMRPTS SET Team=0, TopN=7, [Group]='', SubGr='', Class='', LabelIndex=77, MeetType='ZZ'"));
    runTopMarks([](frmRptTopTimes& t) {
        EXPECT_TRUE(t.fromCustom);
        EXPECT_EQ(t.CSCboTeam0->listIndex(), 0);
        EXPECT_EQ(t.CSSpinTopN->value(), 7);
        EXPECT_TRUE((*t.optSort)(2)->isChecked());
        EXPECT_TRUE(t.CSCboMeetType->currentText().trimmed().isEmpty());
    });
}

// A top marks report kept with a meet type, run while a meet is the current one: the form opens
// on all meets, as the type asks, and keeps the type.
TEST_F(MemorizedListTest, ATopMarksRowWithAMeetTypeKeepsItOverTheCurrentMeet)
{
    gDb.Execute(QStringLiteral("INSERT INTO CODE (Abbr, [Desc], Type) VALUES ('INV', 'Invitational', 3)"));
    gDb.Execute(QStringLiteral("INSERT INTO MEET (MName, Start, [End], Meet_Kind) VALUES ('Current Meet', ?, ?, 'T')"), 0,
                db::Params{QDate(2025, 5, 1), QDate(2025, 5, 1)});
    gCurrentMeet = qint32(scalar(gDb, QStringLiteral("SELECT MAX(Meet) FROM MEET")).nzLong());
    const auto noMeet = qScopeGuard([] { gCurrentMeet = 0; });
    add(QStringLiteral("Invitationals"), mrTopMarks, 2, 0);
    gDb.Execute(QStringLiteral("UPDATE CUSTOMRPTS SET Team=0, TopN=3, [Group]='', SubGr='', Class='', MeetType='INV'"));
    runTopMarks([](frmRptTopTimes& t) {
        EXPECT_EQ(t.cboMeets->currentIndex(), 0);
        EXPECT_EQ(t.CSCboMeetType->value(), QStringLiteral("INV"));
        EXPECT_TRUE(t.CSCboMeetType->isEnabled());
        EXPECT_EQ(gRptSettings.MeetType, QStringLiteral("INV"));
    });
}

// An individual top marks report kept with Top 3 and each sex comes back with them, and the two
// event sorts keep captions of their own.
TEST_F(MemorizedListTest, AnIndividualTopMarksRowComesBackWithItsTopCountAndSex)
{
    const struct {
        int sex;
        int grouping;
    } kept[] = {{3, 1}, {1, 0}, {0, 2}};
    for (const auto& k : kept) {
        const int sex = k.sex, grouping = k.grouping;
        SCOPED_TRACE(sex);
        gDb.Execute(QStringLiteral("DELETE FROM CUSTOMRPTS"));
        add(QStringLiteral("Sprints"), mrTopMarks, 2, 0);
        gDb.Execute(QStringLiteral("UPDATE CUSTOMRPTS SET Team=0, TopN=3, Sex=?, AgeGroups=?"), db::dbFailOnError,
                    {db::Variant(sex), db::Variant(grouping)});
        runTopMarks([&](frmRptTopTimes& t) {
            EXPECT_EQ(t.CSSpinTopN->value(), 3);
            EXPECT_EQ(t.SSOSex->value(), sex);
            EXPECT_EQ(t.SSOAgeGroup->value(), grouping);
            EXPECT_TRUE((*t.optSort)(2)->isChecked());
            EXPECT_NE((*t.optSort)(2)->text(), (*t.optSort)(3)->text());
        });
        gRptSettings = ReportSettings();
    }
}

TEST_F(MemorizedListTest, AnEntryFeeRowOpensTheFeeFormWithItsSettings)
{
    add(QStringLiteral("Fees"), mrEntryFees);
    gDb.Execute("INSERT INTO MEET (MName, Start, [End], Meet_Kind) VALUES ('Fee Meet', ?, ?, 'T')", 0,
                db::Params{QDate(2025, 5, 1), QDate(2025, 5, 1)});
    bool fromCustom = false;
    QString title;
    host.queueModal(QStringLiteral("frmRptEntFees"), [&](QDialog& d) {
        fromCustom = d.property("fromCustom").toBool();
        title = d.windowTitle();
        d.close();
    });
    open([&](frmRptCustom& f) {
        click(f, "cmdOk");
        click(f, "SSCTool", 4);
    });
    EXPECT_TRUE(fromCustom);
    EXPECT_EQ(title, QStringLiteral("Meet Entry Fee Report"));
}

} // namespace
} // namespace ks::test
