// The athlete results window: its query under the filter panel, its openers, the grid's cells and
// sorting, the tool bar (the combined-event report, the split editor), driven as a person does.
#include "results/teamresults/TeamResultsFixture.h"

#include "base/ShellLink.h"
#include "common/Drive.h"
#include "core/FormHelpers.h"
#include "platform/report/PageModel.h"
#include "platform/report/Report.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OpenForms.h"
#include "reportkit/ReportDatabase.h"
#include "reportkit/ReportRunner.h"
#include "reports/frmRptOneSwimmer.h"
#include "results/AthleteResultsGrid.h"
#include "results/AthleteResultsLink.h"
#include "results/frmAthleteResults.h"
#include "results/frmSplits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace ks::test {

namespace {

using S = TeamResultsTest::Scenario;

// One row of the query table. The set function works the filters of a window that is already open
// and listing; expected is a function, not a list, because result keys exist only once the
// scenario has been stored.
struct QueryCase {
    const char* name;
    std::function<void(frmAthleteResults*, const S&)> set;
    std::function<QList<qint32>(const S&)> expected;
};

void TypeInto(QLineEdit* edit, const QString& text)
{
    typeInto(edit, text);
}

} // namespace

// Base of the tests that drive the window itself. A window comes from openFor with its first query
// already run, filters are worked as controls, and the outcome is read back as result keys through
// listed().
class AthleteResultsTest : public TeamResultsTest {
protected:
    // The windows go before the base fixture is torn down, so no window outlives the data it
    // lists.
    void TearDown() override
    {
        for (QWidget* w : ui::OpenForms::instance().named(QString::fromLatin1(kAthleteResultsForm)))
            w->close();
        // Deletions posted by closing a widget wait for an event loop, and none runs between
        // tests, so they are delivered here by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TeamResultsTest::TearDown();
    }

    // Bob's relay leg, his indoor and outdoor goals; Ann gets a second result at the indoor meet.
    void addLegsAndGoals(S& s)
    {
        // The marks are chosen for their place in a best-first list of the 100 m: goals at 1090
        // and 1095 come before Bob's own marks, and the leg at 1180 comes after them.
        ResultRow r = mark(1180, 5);
        r.iR = QStringLiteral("N");
        legBob = result(s.outdoor, s.bob, s.teamA, ev(1, 100, "M"), r);
        // Type "G" makes a goal meet. The two differ in "O" and "I", so a goal exists both
        // outdoors and indoors, and the 1950 date lies before Bob's birth, which leaves a goal
        // without a usable age.
        const qint32 goalMeet =
            addMeetNamed(QStringLiteral("Goals"), QDate(1950, 1, 1), QStringLiteral("O"), QStringLiteral("G"));
        r = mark(1090, -1);
        r.iR = QStringLiteral("G");
        goalOut = result(goalMeet, s.bob, s.teamA, ev(1, 100, "M"), r);
        const qint32 goalMeetIn =
            addMeetNamed(QStringLiteral("Goals In"), QDate(1950, 1, 1), QStringLiteral("I"), QStringLiteral("G"));
        r = mark(1095, -1);
        r.iR = QStringLiteral("G");
        goalIn = result(goalMeetIn, s.bob, s.teamA, ev(1, 100, "M"), r);
    }

    // Sets the athlete before the first GetResults, which lists that athlete's rows. The default
    // caption names "Someone" on purpose-free ground: titles checked later say "Bob Brown", so
    // they do not come from the caption.
    frmAthleteResults* openFor(qint32 athlete, const QString& caption = QStringLiteral("Someone Individual Results"))
    {
        auto* w = static_cast<frmAthleteResults*>(CreateAthleteResults(nullptr));
        w->setWindowTitle(caption);
        w->setAthlete(athlete);
        w->show();
        w->GetResults();
        return w;
    }

    // Makes the row of a result current, as the tools act on the current row. A key that is not
    // listed leaves the earlier row current, so callers should pass a key the present filters let
    // through.
    static void selectRow(frmAthleteResults* w, qint32 resultKey)
    {
        if (const int row = rowOf(w, resultKey); row >= 0)
            w->TDBGResults->setRow(row);
    }

    // Keys stored by addLegsAndGoals. They stay 0 until it has run, so a test that names them has
    // to call it first.
    qint32 legBob = 0, goalOut = 0, goalIn = 0;
};

TEST_F(AthleteResultsTest, EachFilterListsTheAthletesResultsInOrder)
{
    // The extra rows are stored once and shared by all cases. The opening case therefore also
    // shows that relay legs and goals stay out of the list until their boxes are ticked.
    S s = makeScenario();
    addLegsAndGoals(s);
    const std::vector<QueryCase> cases = {
        {"opening: each event from the best", [](frmAthleteResults*, const S&) {},
         [](const S& s) {
             return QList<qint32>{s.bobHand, s.bobAuto, s.bobV, s.indoorDash, s.bobWeight};
         }},
        {"relay legs and goals on request",
         [](frmAthleteResults* w, const S&) {
             // Box 3 lets relay legs in and box 5 lets goals in. Both start unticked, so one click
             // turns each on.
             click(*w, "SSCFilter", 3);
             click(*w, "SSCFilter", 5);
         },
         [this](const S& s) {
             return QList<qint32>{goalOut, goalIn, s.bobHand, s.bobAuto, s.bobV, s.indoorDash, legBob, s.bobWeight};
         }},
        {"a chosen meet",
         [](frmAthleteResults* w, const S& s) {
             // gMeetIds runs parallel to the rows of the meet combo, so the row is found by the
             // meet's key. If the meet were not offered, nothing would be picked and the full list
             // would fail the comparison.
             for (int row = 0; row < int(gMeetIds.size()); ++row)
                 if (gMeetIds[size_t(row)] == s.indoor)
                     pick(*w, "cboMeets", row);
         },
         [](const S& s) { return QList<qint32>{s.indoorDash}; }},
        {"track then field with a distance left in the box",
         [](frmAthleteResults* w, const S&) {
             // The distance typed for track stays in force after the switch to field. No field
             // event of Bob's has distance 100, so even his weight result drops out and the list
             // is empty.
             w->optTF->select(tfTrack);
             TypeInto(w->txtDist, QStringLiteral("100"));
             w->optTF->select(tfField);
         },
         [](const S&) { return QList<qint32>{}; }},
        {"outdoors only", [](frmAthleteResults* w, const S&) { w->optInOut->select(0); },
         [](const S& s) {
             return QList<qint32>{s.bobHand, s.bobAuto, s.bobV, s.bobWeight};
         }},
        {"best one on the stored rank, goals pass at -1",
         [](frmAthleteResults* w, const S&) {
             // The count is entered before box 0 is clicked, so the query started by the click
             // already finds a 1. One mark per event is left, bobHand for the 100 m and bobWeight,
             // with both goals beside them.
             click(*w, "SSCFilter", 5);
             w->txtFastest->setText(QStringLiteral("1"));
             click(*w, "SSCFilter", 0);
         },
         [this](const S& s) {
             return QList<qint32>{goalOut, goalIn, s.bobHand, s.bobWeight};
         }},
        {"best one with a ranking filter leaves the goals out",
         [](frmAthleteResults* w, const S&) {
             click(*w, "SSCFilter", 5);
             w->txtFastest->setText(QStringLiteral("1"));
             click(*w, "SSCFilter", 0);
             // Choosing outdoors removes both goals, although goalOut belongs to an outdoor meet.
             // It is the mix of a best count with this filter that shuts goals out, not the indoor
             // or outdoor type of their meet.
             w->optInOut->select(0);
         },
         [](const S& s) {
             return QList<qint32>{s.bobHand, s.bobWeight};
         }},
        {"chronological: the newest meet first within each event",
         [](frmAthleteResults* w, const S&) { click(*w, "SSCFilter", 1); },
         [](const S& s) {
             // The indoor meet is the earlier one, so its dash closes the 100 m group, just as it
             // does when sorted from the best.
             return QList<qint32>{s.bobHand, s.bobAuto, s.bobV, s.indoorDash, s.bobWeight};
         }},
        {"chronological has no effect under best",
         [](frmAthleteResults* w, const S&) {
             click(*w, "SSCFilter", 1);
             // Nine is more than Bob has in any event, so the limit cuts nothing and the case
             // looks at the order alone.
             w->txtFastest->setText(QStringLiteral("9"));
             click(*w, "SSCFilter", 0);
         },
         [](const S& s) {
             return QList<qint32>{s.bobHand, s.bobAuto, s.bobV, s.indoorDash, s.bobWeight};
         }},
    };
    // A fresh window per case keeps the filters of one case out of the next.
    for (const QueryCase& c : cases) {
        SCOPED_TRACE(c.name);
        frmAthleteResults* w = openFor(s.bob);
        c.set(w, s);
        EXPECT_EQ(listed(w), c.expected(s));
        EXPECT_TRUE(messages().isEmpty()) << messages().join(QStringLiteral("|")).toStdString();
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Forgets the recorded messages, so that the check for none speaks for the next case
        // alone.
        host.clear();
    }
}

// With the report database and the combined-event template in the program folder; the preview
// is read back instead of shown.
class AthleteResultsReportTest : public AthleteResultsTest {
protected:
    // Lays out the home folder as the report code expects it: templates first, then the report
    // database. QFile::copy refuses to overwrite, so the folder has to be free of these files when
    // a test starts.
    void SetUp() override
    {
        AthleteResultsTest::SetUp();
        QDir().mkpath(homeFile(QStringLiteral("Reports")));
        for (const char* name :
             {"Reports/TFITT1SwimmerMulti.rpt", "Reports/TFITT1Swimmer.rpt", "Reports/TFITT1SwimmerPoints.rpt", "ksimprul.txt"})
            ASSERT_TRUE(
                QFile::copy(sys::ResourceFolder() + QLatin1Char('/') + QLatin1String(name), homeFile(QLatin1String(name))));
        ASSERT_TRUE(CopyNewReportDatabase()); // as a first start makes it, made once
        ASSERT_TRUE(CheckReportDatabase(nullptr));
        // A fixed Letter page keeps the layout the same on a machine with another printer or none.
        SetPrinterPaperProbe([] { return QPageSize(QPageSize::Letter); });
        // Stands in for the preview window. It counts the calls and keeps the texts of the latest
        // report, dropping those of the one before.
        gShell.showReportPreview = [this](bool) {
            ++shown;
            texts.clear();
            for (int p = 0; p < gRptReport->pages().pageCount(); ++p)
                texts << gRptReport->pages().texts(p);
        };
    }
    void TearDown() override
    {
        // Both hooks are global and the preview one captures this fixture, so they are taken back
        // before the object goes away.
        gShell.showReportPreview = nullptr;
        SetPrinterPaperProbe({});
        gRptReport.reset();
        CloseReportsDB();
        AthleteResultsTest::TearDown();
    }
    // Number of previews since the start of the test; a dialog closed without printing leaves it
    // unchanged.
    int shown = 0;
    QStringList texts;
};

TEST_F(AthleteResultsReportTest, MultiListsTotalsWithAndWithoutSubEvents)
{
    const S s = makeScenario();
    frmAthleteResults* w = openFor(s.ann);
    // The combined-event view starts with totals alone. The heptathlon choice below keeps the same
    // row, and the sub-event box then adds the hurdles and the high jump after their total.
    w->optTF->select(tfMulti);
    EXPECT_EQ(listed(w), (QList<qint32>{s.annHept}));
    w->ComboArray4->setCurrentIndex(2); // heptathlon
    EXPECT_EQ(listed(w), (QList<qint32>{s.annHept}));
    click(*w, "chkShowSub");
    EXPECT_EQ(listed(w), (QList<qint32>{s.annHept, s.annHeptHurdles, s.annHeptHigh}));
    // The combined-event report prints exactly these rows, in order.
    EXPECT_TRUE(w->SSCTool[3]->isEnabled());
    // Copies the window's rows into RTT4ONE and returns the report's title. It is called directly
    // first, so the table can be compared with the list before the tool prints the same rows.
    const QString title = FillAthleteMultiTable(w->dataResults(), 0, false);
    EXPECT_EQ(title, QStringLiteral("Multi Event Report for Ann ADAMS"));
    // The SPLIT column of RTT4ONE holds the key of the result a row was made from, which is how
    // report rows are matched to grid rows throughout these tests.
    db::Recordset rs = gRptDb.OpenRecordset(QStringLiteral("SELECT SPLIT, SCORE, EVENT FROM RTT4ONE"), db::dbOpenSnapshot);
    QList<qint32> keys;
    for (; !rs.Eof(); rs.MoveNext())
        keys << qint32(rs.Value(QStringLiteral("SPLIT")).nzLong());
    rs.Close();
    EXPECT_EQ(keys, (QList<qint32>{s.annHept, s.annHeptHurdles, s.annHeptHigh}));
    // Tool 3 prints it.
    choose(*w, "SSCTool", 3);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(texts.join(QLatin1Char(' ')).contains(QStringLiteral("Multi Event Report for Ann ADAMS")))
        << texts.join(QLatin1Char('|')).toStdString();
    // Outside the combined-event view tool 3 opens the one-athlete report over the window.
    click(*w, "chkShowSub");
    EXPECT_TRUE(w->SSCTool[3]->isEnabled());
    QWidget* owner = nullptr;
    // The handler is queued before the tool is chosen, because the modal dialog holds up choose()
    // until it closes. Button 1 closes it without printing, so the preview count stays at 1.
    host.queueModal(QStringLiteral("frmRptOneSwimmer"), [&](QDialog& d) {
        owner = d.parentWidget();
        click(d, "SSCPrint", 1);
    });
    choose(*w, "SSCTool", 3);
    EXPECT_EQ(owner, w);
    EXPECT_EQ(shown, 1);
}

// The rows of the one-athlete report, by its options, as a person makes it from the window.
class OneAthleteReportTest : public AthleteResultsReportTest {
protected:
    // Opens the report from tool 3 of W and lets DRIVE work it.
    void report(frmAthleteResults* w, const std::function<void(frmRptOneSwimmer&)>& drive)
    {
        // Without this flag a dialog that never appeared would leave the checks inside drive unrun
        // and the test green.
        bool opened = false;
        host.queueModal(QStringLiteral("frmRptOneSwimmer"), [&](QDialog& d) {
            opened = true;
            // Casting to a reference throws when the dialog is of another class, so drive never
            // works on the wrong form.
            auto& form = dynamic_cast<frmRptOneSwimmer&>(d);
            EXPECT_EQ(form.CurrentAge, w->StandardAge);
            drive(form);
            // Closes the dialog once drive is done. A drive function should therefore print with
            // button 0 and leave the closing to this line.
            click(d, "SSCPrint", 1);
        });
        choose(*w, "SSCTool", 3);
        EXPECT_TRUE(opened);
    }
    // Result keys in the report table, in the order the table gives them back. Callers compare
    // them with the list's order, so this shows which rows were written and in what sequence.
    QList<qint32> keys()
    {
        QList<qint32> out;
        db::Recordset rs = gRptDb.OpenRecordset(QStringLiteral("SELECT SPLIT FROM RTT4ONE"), db::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            out << qint32(rs.Value(QStringLiteral("SPLIT")).nzLong());
        rs.Close();
        return out;
    }
    // One field of the report row made from a result. Null is returned both for an empty field and
    // for a key that has no row, so a null check says most when keys() has shown that the row is
    // there.
    db::Variant of(qint32 key, const char* field)
    {
        db::Recordset rs = gRptDb.OpenRecordset(QStringLiteral("SELECT * FROM RTT4ONE WHERE SPLIT=?"), db::dbOpenSnapshot, 0,
                                                {db::Variant(key)});
        const db::Variant v = rs.Eof() ? db::Variant::null() : rs.Value(QLatin1String(field));
        rs.Close();
        return v;
    }
    // The table name is joined into the text because SQL takes no parameter in that place. COUNT
    // gives one row even for an empty table, so no end check is needed.
    qint64 count(const char* table)
    {
        db::Recordset rs =
            gRptDb.OpenRecordset(QStringLiteral("SELECT COUNT(*) AS N FROM ") + QLatin1String(table), db::dbOpenSnapshot);
        const qint64 n = rs.Value(QStringLiteral("N")).nzLong();
        rs.Close();
        return n;
    }
};

TEST_F(OneAthleteReportTest, StatusRowsOnlyWithTheBox)
{
    S s = makeScenario();
    addLegsAndGoals(s);
    ResultRow r = mark(1300, 9);
    // This flag turns an ordinary 100 m mark into a status row; the report prints it as "DQ"
    // instead of a time, with no converted mark.
    r.nt = 1;
    const qint32 dq = result(s.outdoor, s.bob, s.teamA, ev(1, 100, "M"), r);
    // Points are stored in hundredths: 650 here is read back below as 6.5.
    exec(QStringLiteral("UPDATE RESULT SET POINTS=650 WHERE RESULT=?"), {s.bobAuto});
    frmAthleteResults* w = openFor(s.bob);
    click(*w, "SSCFilter", 3);
    click(*w, "SSCFilter", 5);
    const QList<qint32> shownRows = listed(w);
    ASSERT_TRUE(shownRows.contains(dq));
    report(w, [&](frmRptOneSwimmer& f) {
        EXPECT_FALSE(f.chkDQ->isChecked());
        // The first print runs with the status box off and the second with it on, in the same
        // dialog. Each print replaces the table's rows, so keys() speaks for the latest one.
        click(f, "SSCPrint", 0);
        QList<qint32> expected = shownRows;
        expected.removeAll(dq);
        EXPECT_EQ(keys(), expected) << "the list's rows in its order, the status row left out";
        click(f, "chkDQ");
        click(f, "SSCPrint", 0);
    });
    // Filling the report walks the window's own recordset, so its position has to be put back to
    // the first row afterwards.
    EXPECT_EQ(qint32(w->dataResults().Value(QStringLiteral("Result")).nzLong()), shownRows.first())
        << "the list back on its first row";
    EXPECT_EQ(keys(), shownRows);
    EXPECT_EQ(of(dq, "SCORE").nzString(), QStringLiteral("DQ"));
    EXPECT_TRUE(of(dq, "CONVERTED").isNull());
    EXPECT_TRUE(of(dq, "MISC").isNull());
    EXPECT_EQ(of(s.bobHand, "SCORE").nzString(), QStringLiteral("11.2h"));
    // The leg was stored with "N"; the report shows "S" for it, as the grid does.
    EXPECT_EQ(of(legBob, "I_R").nzString(), QStringLiteral("S"));
    EXPECT_TRUE(of(goalOut, "MEETSTART").isNull());
    EXPECT_DOUBLE_EQ(of(s.bobAuto, "POINTS").nzDouble(), 6.5);
    EXPECT_EQ(shown, 2);
    // A list's contains() compares whole entries, so the title has to be a text of its own on the
    // page and not part of a longer one.
    EXPECT_TRUE(texts.contains(QStringLiteral("Top Times Report for Bob Brown"))) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("DQ")));
}

// Best marks: the first row of each event, distance and spec in the list's order, and every goal.
TEST_F(OneAthleteReportTest, BestMarksKeepTheFirstOfEachEventAndTheGoals)
{
    S s = makeScenario();
    addLegsAndGoals(s);
    frmAthleteResults* w = openFor(s.bob);
    click(*w, "SSCFilter", 5);
    const QList<qint32> shownRows = listed(w);
    report(w, [&](frmRptOneSwimmer& f) {
        click(f, "chkFastest");
        click(f, "chkPoints");
        click(f, "SSCPrint", 0);
        // The 100 m group begins with a goal: it keeps its goals only.
        EXPECT_EQ(keys(), (QList<qint32>{goalOut, goalIn, s.bobWeight}));
    });
    // Without the goals its first mark in the list's order stays.
    click(*w, "SSCFilter", 5);
    // With the goals off, the first row is bobHand, so the report should hold one 100 m mark and
    // the weight: two rows, against the seven listed while goals were on.
    const QList<qint32> marks = listed(w);
    ASSERT_FALSE(marks.isEmpty());
    report(w, [&](frmRptOneSwimmer& f) {
        // The boxes are clicked again because the dialog opens with them unticked each time; a
        // remembered tick would be taken off by this click.
        click(f, "chkFastest");
        click(f, "chkPoints");
        click(f, "SSCPrint", 0);
    });
    EXPECT_EQ(keys(), (QList<qint32>{marks.first(), s.bobWeight}));
    EXPECT_LT(keys().size(), shownRows.size());
    // Ticking the points box selects the layout with points and places, which is recognised by its
    // title.
    EXPECT_EQ(gRptReport->title(), QStringLiteral("Marks of One Athlete with Points and Places"));
    EXPECT_EQ(shown, 2);
}

// Best marks tell an event's notes apart by all of their 12 characters.
TEST_F(OneAthleteReportTest, BestMarksOfNotesThatDifferInTheirLastCharacterAreBothKept)
{
    S s = makeScenario();
    EventRow weight = ev(17, 0, "M");
    ResultRow r = mark(-1400, 2);
    // Both notes are 12 characters long and share the first 11, "Weight 7.26". Meet, event and
    // mark are equal too, so a comparison that stopped one character early would merge the two and
    // drop one.
    r.note = QStringLiteral("Weight 7.26a");
    const qint32 a = result(s.outdoor, s.bob, s.teamA, weight, r);
    r.note = QStringLiteral("Weight 7.26b");
    const qint32 b = result(s.outdoor, s.bob, s.teamA, weight, r);
    frmAthleteResults* w = openFor(s.bob);
    report(w, [&](frmRptOneSwimmer& f) {
        click(f, "chkFastest");
        click(f, "SSCPrint", 0);
    });
    EXPECT_TRUE(keys().contains(a));
    EXPECT_TRUE(keys().contains(b));
}

TEST_F(OneAthleteReportTest, SplitsOnlyWhenAsked)
{
    S s = makeScenario();
    // Two splits, 560 and 1120, for one result. They make a single RSPLITS row below, so that
    // table counts results and not splits.
    for (int i = 1; i <= 2; ++i)
        exec(QStringLiteral("INSERT INTO SPLITS (SplitID, SplitIndex, Split) VALUES (?, ?, ?)"),
             {db::Variant(s.bobAuto), db::Variant(i), db::Variant(i * 560)});
    frmAthleteResults* w = openFor(s.bob);
    report(w, [&](frmRptOneSwimmer& f) {
        click(f, "SSCPrint", 0);
        EXPECT_EQ(count("RSPLITS"), 0);
        click(f, "SSOSplits", 1);
        click(f, "SSCPrint", 0);
        EXPECT_EQ(count("RSPLITS"), 1) << "only the result with splits";
        // Turning the option off again has to empty the table, not just stop adding to it;
        // otherwise the row of the print before would remain.
        click(f, "SSOSplits", 0);
        click(f, "SSCPrint", 0);
        EXPECT_EQ(count("RSPLITS"), 0);
    });
}

TEST_F(OneAthleteReportTest, AnEmptyListSaysSo)
{
    const S s = makeScenario();
    frmAthleteResults* w = openFor(s.bob);
    // An event choice in which Bob has no result.
    w->ComboArray4->setCurrentIndex(3);
    ASSERT_TRUE(listed(w).isEmpty());
    // The answer is queued first, because the message box waits for one as soon as the print
    // button is clicked.
    host.queueAnswer(ui::vbOK);
    report(w, [&](frmRptOneSwimmer& f) { click(f, "SSCPrint", 0); });
    EXPECT_EQ(messages(), QStringList{QStringLiteral("No Results to Report.")});
    EXPECT_EQ(shown, 0);
}

TEST_F(AthleteResultsReportTest, TheReportTableMarksGoalsHandTimesAndStatuses)
{
    S s = makeScenario();
    addLegsAndGoals(s);
    frmAthleteResults* w = openFor(s.bob);
    click(*w, "SSCFilter", 3);
    click(*w, "SSCFilter", 5);
    // The 15 passed here is written to the Age column, as checked below, whereas the grid gives
    // Bob's age at the same meet as 14.
    ASSERT_FALSE(FillAthleteMultiTable(w->dataResults(), 15, false).isEmpty());
    auto row = [](qint32 key, const char* field) {
        db::Recordset rs = gRptDb.OpenRecordset(QStringLiteral("SELECT * FROM RTT4ONE WHERE SPLIT=?"), db::dbOpenSnapshot, 0,
                                                {db::Variant(key)});
        const db::Variant v = rs.Eof() ? db::Variant::null() : rs.Value(QLatin1String(field));
        rs.Close();
        return v;
    };
    EXPECT_TRUE(row(goalOut, "MEETSTART").isNull());
    EXPECT_FALSE(row(s.bobAuto, "MEETSTART").isNull());
    EXPECT_EQ(row(s.bobHand, "SCORE").nzString(), QStringLiteral("11.2h"));
    // A hand time is converted by adding 0.24 s: 11.2 becomes 11.44. The automatic time beside it
    // needs no conversion and leaves the field empty.
    EXPECT_EQ(row(s.bobHand, "CONVERTED").nzString(), QStringLiteral("11.44"));
    EXPECT_TRUE(row(s.bobAuto, "CONVERTED").nzString().isEmpty());
    EXPECT_EQ(row(legBob, "I_R").nzString(), QStringLiteral("S"));
    EXPECT_EQ(row(s.bobAuto, "Age").nzLong(), 15);
    // An empty list prints nothing and leaves the table empty.
    w->ComboArray4->setCurrentIndex(3);
    ASSERT_TRUE(listed(w).isEmpty());
    // The table still holds the rows of the first fill, so the count of 0 shows that they are
    // cleared even when there is nothing to write.
    EXPECT_TRUE(FillAthleteMultiTable(w->dataResults(), 0, false).isEmpty());
    db::Recordset rs = gRptDb.OpenRecordset(QStringLiteral("SELECT COUNT(*) AS N FROM RTT4ONE"), db::dbOpenSnapshot);
    EXPECT_EQ(rs.Value(QStringLiteral("N")).nzLong(), 0);
    rs.Close();
}

TEST_F(AthleteResultsTest, GridCellsAndRowColours)
{
    S s = makeScenario();
    addLegsAndGoals(s);
    frmAthleteResults* bob = openFor(s.bob);
    click(*bob, "SSCFilter", 3);
    click(*bob, "SSCFilter", 5);
    // Bob's and Ann's windows stay open side by side, so the cells also show that each keeps its
    // own filters and rows.
    frmAthleteResults* ann = openFor(s.ann);
    ann->optTF->select(tfMulti);
    click(*ann, "chkShowSub");
    const struct {
        frmAthleteResults* w;
        qint32 key;
        int col;
        QString text;
    } cases[] = {
        {bob, s.bobAuto, arMark, QStringLiteral("11.46")},
        {bob, s.bobHand, arMark, QStringLiteral("11.2h")},
        {bob, s.bobHand, arConvert, QStringLiteral("11.44")},
        {bob, s.bobAuto, arConvert, QString()},
        {bob, s.bobAuto, arEvent, gEventNames[1]},
        {bob, legBob, arIR, QStringLiteral("S")},
        {bob, s.bobAuto, arFP, QStringLiteral("F")},
        {bob, goalOut, arAthleteAge, QString()},
        {bob, s.bobAuto, arAthleteAge, QStringLiteral("14")},
        {ann, s.annHept, arMark, QStringLiteral("5000")},
        {ann, s.annHept, arConvert, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.key).arg(c.col).toStdString());
        EXPECT_EQ(cellOf(c.w, c.key, c.col), c.text);
    }
    // This is the window's live recordset, not a copy. FindFirst moves its position and the row is
    // then read from there, so a key passed to colourOf has to be in the list.
    db::Recordset& list = bob->dataResults();
    const ResultRowFields fields(list);
    auto colourOf = [&](qint32 key) {
        list.FindFirst(QStringLiteral("Result=?"), {db::Variant(key)});
        return AthleteResultsRowColor(ks::ResultRow(list, fields));
    };
    EXPECT_EQ(colourOf(legBob), kLightRed);
    EXPECT_EQ(colourOf(goalOut), kGoalYellow);
    // An ordinary row has no colour of its own, which is told by an empty optional and not by
    // white.
    EXPECT_FALSE(colourOf(s.bobAuto).has_value());
    // Display texts: points blank at 0, negative shown without sign, wind blank at 0.
    EXPECT_EQ(AthleteResultsDisplayText(arPoints, QVariant(0)), QString());
    EXPECT_EQ(AthleteResultsDisplayText(arPoints, QVariant(-12.5)), QStringLiteral("12.5"));
    EXPECT_EQ(AthleteResultsDisplayText(arWind, QVariant(QStringLiteral("0"))), QString());
    EXPECT_EQ(AthleteResultsDisplayText(arPlace, QVariant(3)), QStringLiteral("3"));
}

TEST_F(AthleteResultsTest, HeaderSortsAndLastEnteredFirst)
{
    const S s = makeScenario();
    frmAthleteResults* w = openFor(s.bob);
    EXPECT_EQ(w->SortedCol(), arEvent);
    // The first click on a heading sorts upwards and further clicks turn the direction round. The
    // indoor meet is the earliest, so its dash leads when upwards and leaves the top when
    // downwards.
    clickHeading(*w, "TDBGResults", arStart);
    EXPECT_TRUE(w->OrderBy().startsWith(QStringLiteral("Start,")));
    EXPECT_EQ(listed(w).first(), s.indoorDash);
    // Chronological order works within events, so its box is available only while the list is
    // sorted by event; it comes back below when the event heading is clicked.
    EXPECT_FALSE(w->SSCFilter[1]->isEnabled());
    clickHeading(*w, "TDBGResults", arStart);
    EXPECT_TRUE(w->OrderBy().startsWith(QStringLiteral("Start desc")));
    EXPECT_NE(listed(w).first(), s.indoorDash);
    clickHeading(*w, "TDBGResults", arStart);
    EXPECT_TRUE(w->OrderBy().startsWith(QStringLiteral("Start,")));
    clickHeading(*w, "TDBGResults", arStart);
    EXPECT_TRUE(w->OrderBy().startsWith(QStringLiteral("Start desc")));
    EXPECT_FALSE(w->SSCFilter[1]->isChecked());
    choose(*w, "mnuLastEntered");
    // Column 0 means that no heading governs the order.
    EXPECT_EQ(w->SortedCol(), 0);
    EXPECT_EQ(listed(w).first(), s.indoorDash); // the newest stored result
    clickHeading(*w, "TDBGResults", arEvent);
    EXPECT_EQ(w->SortedCol(), arEvent);
    EXPECT_TRUE(w->SSCFilter[1]->isEnabled());
    // A heading that does not sort changes nothing.
    clickHeading(*w, "TDBGResults", arNote);
    EXPECT_EQ(w->SortedCol(), arEvent);
}

TEST_F(AthleteResultsTest, EntryWindowsOpenPastFourAndLockedWindowsKeepTheirAthlete)
{
    const S s = makeScenario();
    for (int i = 0; i < 5; ++i) {
        AthleteResultsRequest r;
        r.athlete = s.bob;
        r.name = QStringLiteral("Bob Brown");
        ASSERT_TRUE(ShowAthleteResults(r));
        for (QWidget* w : ui::OpenForms::instance().named(QString::fromLatin1(kAthleteResultsForm))) {
            auto* a = static_cast<frmAthleteResults*>(w);
            EXPECT_FALSE(a->mnuLock->isEnabled());
            // Set on the field directly, since the lock menu is disabled in windows opened this
            // way. Without the lock a request could reuse an open window and the count would not
            // reach five.
            a->Locked = true; // so that the next request opens another
        }
    }
    EXPECT_EQ(ui::OpenForms::instance().named(QString::fromLatin1(kAthleteResultsForm)).size(), 5);
    EXPECT_TRUE(messages().isEmpty());
    for (QWidget* w : ui::OpenForms::instance().named(QString::fromLatin1(kAthleteResultsForm)))
        w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A locked window keeps its athlete when an opener moves on.
    frmAthleteResults* locked = openFor(s.bob);
    // Tool 10 locks the window, and the menu text changes with it.
    choose(*locked, "SSCTool", 10);
    EXPECT_TRUE(locked->Locked);
    EXPECT_EQ(locked->mnuLock->text(), QStringLiteral("Athlete &Locked"));
    AthleteResultsRequest r;
    r.athlete = s.ann;
    r.name = QStringLiteral("Ann Adams");
    ShowAthleteResults(r);
    // Changing a filter forces a new query. Had the request for Ann reached this window, her
    // results would be listed now instead of Bob's.
    locked->optTF->select(tfTrack);
    EXPECT_EQ(locked->athlete(), s.bob);
    EXPECT_TRUE(listed(locked).contains(s.bobAuto));
}

TEST_F(AthleteResultsTest, SplitEditorTitleByRoundAndNoneForFieldEvents)
{
    const S s = makeScenario();
    frmAthleteResults* w = openFor(s.bob);
    const struct {
        qint32 key;
        const char* word;
    } cases[] = {{s.bobAuto, "Finals"}, {s.bobHand, "Prelims"}};
    for (const auto& c : cases) {
        selectRow(w, c.key);
        choose(*w, "SSCTool", 5);
        frmSplits& editor = SplitEditor();
        EXPECT_TRUE(editor.Title.startsWith(QStringLiteral("Bob Brown - Event: "))) << editor.Title.toStdString();
        EXPECT_TRUE(editor.Title.endsWith(QStringLiteral("  ") + QString::fromLatin1(c.word))) << editor.Title.toStdString();
        EXPECT_EQ(editor.ResultID, c.key);
        // The editor is shared, so it is unloaded before the next result is opened. This also lets
        // the last check, that no editor is open for the weight, start from none.
        UnloadSplitEditor();
    }
    selectRow(w, s.bobWeight);
    choose(*w, "SSCTool", 5);
    EXPECT_TRUE(ui::OpenForms::instance().named(QStringLiteral("frmSplits")).isEmpty());
}

TEST_F(AthleteResultsTest, DeletingAResultAsksAndRemovesIt)
{
    const S s = makeScenario();
    frmAthleteResults* w = openFor(s.bob);
    selectRow(w, s.bobV);
    // The confirmation is answered by this queued yes. The test then looks at the list and at the
    // RESULT table, so a row merely hidden from the grid would not pass.
    host.queueAnswer(ui::vbYes);
    choose(*w, "SSCTool", 2);
    EXPECT_FALSE(listed(w).contains(s.bobV));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE RESULT=?"), {s.bobV}), 0);
    ASSERT_EQ(host.prompts().size(), 1);
}

} // namespace ks::test

namespace ks::test {

TEST_F(AthleteResultsTest, TheStandardAgeComesFromTheRowsOwnMeet)
{
    S s = makeScenario();
    addLegsAndGoals(s);
    // The outdoor meet groups by age with an age-up date; the indoor one does not.
    exec(QStringLiteral("UPDATE MEET SET AgeGroups='A', AgeUp=? WHERE MEET=?"), {db::Variant(QDate(2024, 12, 31)), s.outdoor});
    // Found by name, because addLegsAndGoals keeps the keys of the goals but not those of their
    // meets.
    exec(QStringLiteral("UPDATE MEET SET AgeGroups='A' WHERE MName='Goals'"));
    frmAthleteResults* w = openFor(s.bob);
    click(*w, "SSCFilter", 5);
    db::Recordset& list = w->dataResults();
    const ResultRowFields fields(list);
    auto ageOf = [&](qint32 key) {
        list.FindFirst(QStringLiteral("Result=?"), {db::Variant(key)});
        return StandardAgeOf(ks::ResultRow(list, fields));
    };
    // The order of these calls matters: the age of 15 is worked out first, so that the rows
    // without age groups could show it if it were carried over.
    EXPECT_EQ(ageOf(s.bobAuto), std::optional<int>(15)); // born 1 July 2009, aged on 31 December 2024
    EXPECT_EQ(ageOf(goalOut), std::optional<int>(0));    // a goal's meet day gives no age
    // A meet without age groups never borrows the age another row worked out.
    EXPECT_EQ(ageOf(s.indoorDash), std::nullopt);
    EXPECT_EQ(ageOf(goalIn), std::nullopt);
}

TEST_F(AthleteResultsTest, UseSinceDateWithoutADateAsksForOne)
{
    const S s = makeScenario();
    frmAthleteResults* w = openFor(s.bob);
    const QList<qint32> before = listed(w);
    host.queueAnswer(ui::vbOK);
    click(*w, "SSCFilter", 4);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Please select a date")});
    // The box stays ticked after the message but does not filter yet, so the list is unchanged.
    EXPECT_TRUE(w->SSCFilter[4]->isChecked());
    EXPECT_EQ(listed(w), before);
    // A date in the box then bounds the meets: only the outdoor meet's results are left.
    w->SSDateSince->setDate(QDate(2024, 3, 1));
    EXPECT_EQ(listed(w), (QList<qint32>{s.bobHand, s.bobAuto, s.bobV, s.bobWeight}));
}

} // namespace ks::test
