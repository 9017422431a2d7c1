/*
 * Checks the loaders that fill a form's drop-downs from the team database, the system database or
 * arrays held in globals. A TestForm stands in for the real window: the loaders find a drop-down
 * by its object name, and for some lists the name of the form changes what is shown. Several
 * loaders also keep a global array beside the list, so tests compare the rows, the selected row
 * and the array together. Groups and teams go through arrays that have to be read again after
 * codes or teams are added.
 */
#include "TeamDb.h"
#include "core/ComboLoaders.h"
#include "data/CreateDatabase.h"
#include "data/RecentDatabases.h"
#include "data/StandardsAccess.h"
#include "data/SystemDatabase.h"
#include "platform/sys/Error.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/MultiColumnCombo.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

using namespace ks;
using ks::ui::MultiColumnCombo;

namespace {

// A form holding the named drop-downs ("CSCboGroup(1)" for an element of a control array).
class TestForm {
public:
    explicit TestForm(const QString& name, const QStringList& combos) : form_(std::make_unique<QWidget>())
    {
        form_->setObjectName(name);
        // The form becomes the parent and deletes the drop-down with itself, so the pointer need
        // not be kept.
        for (const QString& c : combos)
            new MultiColumnCombo(form_.get(), c);
    }
    QWidget* get() const { return form_.get(); }
    // Gives null for a name the form was not built with; rows() relies on the name being present.
    MultiColumnCombo* combo(const QString& name) const { return form_->findChild<MultiColumnCombo*>(name); }
    QStringList rows(const QString& name) const
    {
        QStringList out;
        MultiColumnCombo* c = combo(name);
        for (int r = 0; r < c->rowCount(); ++r)
            out << c->row(r);
        return out;
    }

private:
    std::unique_ptr<QWidget> form_;
};

class ComboLoadersTest : public ks::test::TeamDbTest {};

} // namespace

TEST_F(ComboLoadersTest, GroupDivisionAndTeamCombosComeFromTheArrays)
{
    addCode(1, QStringLiteral("V"), QStringLiteral("Varsity"));
    addCode(0, QStringLiteral("B"), QStringLiteral("Boys"));
    addCode(0, QStringLiteral("A"), QStringLiteral("All"));
    addCode(2, QStringLiteral("12"), QStringLiteral("Seniors"));
    addCode(4, QStringLiteral("JV"), QStringLiteral("Junior Varsity"));
    addCode(3, QStringLiteral("INV"), QStringLiteral("Invitational"));
    // Copies the codes into the arrays that the group and division loaders read, so it has to
    // follow the last addCode().
    GetGroups();

    TestForm form(QStringLiteral("frmAthlete"),
                  {QStringLiteral("CSCboGroup(0)"), QStringLiteral("CSCboGroup(1)"), QStringLiteral("CSCboGroup(2)"),
                   QStringLiteral("cboDivision"), QStringLiteral("CSCboTeam(0)"), QStringLiteral("CSCboTeam(1)")});
    LoadGroupCombos(form.get());
    // The blank row's columns are blank (the combo keeps columns trimmed).
    EXPECT_EQ(form.rows(QStringLiteral("CSCboGroup(0)")), (QStringList{";", "A;All", "B;Boys"}));
    // Codes were added with mixed types, and each list takes its own: type 0 for element 0, type 1
    // for element 1, type 2 for element 2.
    EXPECT_EQ(form.rows(QStringLiteral("CSCboGroup(1)")), (QStringList{";", "V;Varsity"}));
    EXPECT_EQ(form.rows(QStringLiteral("CSCboGroup(2)")), (QStringList{";", "12;Seniors"}));
    for (int i = 0; i < 3; ++i) {
        MultiColumnCombo* c = form.combo(ui::ArrayName(QStringLiteral("CSCboGroup"), i));
        EXPECT_EQ(c->listIndex(), 0);
        EXPECT_EQ(c->colWidths(), QStringLiteral("3;20"));
    }
    // The group loader appends: its callers load once.
    LoadGroupCombos(form.get());
    // A blank row and one code, loaded twice, make four rows.
    EXPECT_EQ(form.combo(QStringLiteral("CSCboGroup(1)"))->rowCount(), 4);

    LoadDivisionCombo(form.get());
    LoadDivisionCombo(form.get()); // clears first
    EXPECT_EQ(form.rows(QStringLiteral("cboDivision")), (QStringList{";", "JV;Junior Varsity"}));
    // Unlike the group lists, this one leaves nothing selected.
    EXPECT_EQ(form.combo(QStringLiteral("cboDivision"))->listIndex(), -1);

    // No team: the single blank row.
    gTeamCount = GetTeamArray();
    LoadTeamCombo(form.get(), 1);
    EXPECT_EQ(form.rows(QStringLiteral("CSCboTeam(1)")), QStringList{";"});

    addTeam(QStringLiteral("WEST"), QStringLiteral("West High"));
    const qint32 east = addTeam(QStringLiteral("EAST"), QStringLiteral("East High"));
    // The team array is a copy, so the two new teams show up in the list only after it is read
    // again. EAST then comes before WEST although it was added second.
    gTeamCount = GetTeamArray();
    LoadTeamCombo(form.get(), 0);
    EXPECT_EQ(form.rows(QStringLiteral("CSCboTeam(0)")), (QStringList{";", "EAST;East High", "WEST;West High"}));
    EXPECT_EQ(form.combo(QStringLiteral("CSCboTeam(0)"))->listIndex(), 0);
    // The blank row has no entry in the array, which shifts the two by one.
    EXPECT_EQ(gTeams[0].Team, east); // row 1 is entry 0
}

TEST_F(ComboLoadersTest, MeetListsAndTheirKeys)
{
    TestForm form(QStringLiteral("frmTeamResults"), {QStringLiteral("cboMeets")});
    MultiColumnCombo* meets = form.combo(QStringLiteral("cboMeets"));
    bool allKinds = false;
    // No meet: the list stays as it was.
    meets->addRow(QStringLiteral("keep"));
    // A marker array with 42 in the middle; finding it unchanged shows that the loader left before
    // touching the keys.
    gMeetIds = {0, 42, 0};
    LoadMeetArray(form.get(), allKinds, true, 1, QString());
    EXPECT_EQ(form.rows(QStringLiteral("cboMeets")), QStringList{"keep"});
    EXPECT_EQ(gMeetIds, (std::vector<qint32>{0, 42, 0}));

    // The last argument is the age grouping that one of the cases below filters by; the other two
    // meets are added without one.
    const qint32 relays = addMeet(QStringLiteral("County Relays"), QDate(2026, 4, 2), QStringLiteral("T"), QStringLiteral("A"));
    const qint32 cross = addMeet(QStringLiteral("Hill Run"), QDate(2026, 10, 9), QStringLiteral("C"));
    // A name of 45 letters, which the list is expected to cut to 40.
    const qint32 opener = addMeet(QString(45, QLatin1Char('N')), QDate(2026, 3, 14), QStringLiteral("T"));
    const QLocale locale;
    // Builds the expected text with the default locale, so the month names agree with the list on
    // any machine.
    auto shown = [&](const QDate& d, const QString& name) {
        return locale.toString(d, QStringLiteral("dd-MMM-yy")) + QLatin1Char(' ') + name;
    };

    LoadMeetArray(form.get(), allKinds, true, 0, QString());
    EXPECT_TRUE(allKinds); // kind 0 lists every kind and says so
    EXPECT_EQ(form.rows(QStringLiteral("cboMeets")),
              (QStringList{"All Meets", shown(QDate(2026, 10, 9), "Hill Run"), shown(QDate(2026, 4, 2), "County Relays"),
                           shown(QDate(2026, 3, 14), QString(40, QLatin1Char('N')))}));
    // The keys run newest meet first, like the rows. The 0 in front belongs to the "All Meets"
    // row, and the one at the end is a spare entry.
    EXPECT_EQ(gMeetIds, (std::vector<qint32>{0, cross, relays, opener, 0}));
    EXPECT_EQ(meets->listIndex(), 0);

    // Row 0 ("All Meets") sets no meet; row k is entry k.
    gCurrentMeet = 7;
    // The 7 set before is a leftover selection; asking with row 0 chosen must bring it back to 0
    // and give an empty filter.
    EXPECT_EQ(SelectedMeetFilter(form.get(), 0), QString());
    EXPECT_EQ(gCurrentMeet, 0);
    // Row 2 is the second newest meet, and entry 2 of the keys holds its number.
    meets->setListIndex(2);
    EXPECT_EQ(SelectedMeetFilter(form.get(), 0), " AND Result.Meet=" + QString::number(relays));
    EXPECT_EQ(gCurrentMeet, relays);

    struct Case {
        int kind;
        QString ageGrouping;
        bool allRow;
        std::vector<qint32> ids;
    };
    // Kind 1 takes the two T meets and kind 2 the C meet; the age grouping A then narrows kind 1
    // to the one meet stored with it.
    for (const Case& c : std::vector<Case>{{1, QString(), false, {0, relays, opener, 0}},
                                           {2, QString(), true, {0, cross, 0}},
                                           {1, QStringLiteral("A"), false, {0, relays, 0}}}) {
        // Starts as false and has to stay so, because the loader reports all kinds when asked for
        // kind 0.
        bool all = false;
        LoadMeetArray(form.get(), all, c.allRow, c.kind, c.ageGrouping);
        EXPECT_FALSE(all);
        EXPECT_EQ(gMeetIds, c.ids) << c.kind;
        // The spare last key has no row, and the first key has one only when "All Meets" is shown.
        // Keys {0, relays, opener, 0} without that row give 4 - 2 = 2 rows; {0, cross, 0} with it
        // give 3 - 1 = 2.
        EXPECT_EQ(meets->rowCount(), int(c.ids.size()) - (c.allRow ? 1 : 2)) << c.kind;
    }
    // Without the "All Meets" row, row k is entry k + 1.
    meets->setListIndex(1);
    EXPECT_EQ(SelectedMeetFilter(form.get(), 1), QString()); // entry 2 is the empty one after the meets
    EXPECT_TRUE(HasMeets(gDb));
}

TEST_F(ComboLoadersTest, MeetTypeAndRegionListsFromCodes)
{
    TestForm form(QStringLiteral("frmTeam"), {QStringLiteral("CSCboMeetType"), QStringLiteral("cboRegion")});
    // No meet type keeps the list; no region empties it.
    form.combo(QStringLiteral("CSCboMeetType"))->addRow(QStringLiteral("X;old"));
    form.combo(QStringLiteral("cboRegion"))->addRow(QStringLiteral("X;old"));
    LoadMeetTypeCombo(form.get());
    LoadRegionCombo(form.get(), QStringLiteral("N"));
    EXPECT_EQ(form.rows(QStringLiteral("CSCboMeetType")), QStringList{"X;old"});
    EXPECT_EQ(form.rows(QStringLiteral("cboRegion")), QStringList());

    // Stored with blanks around both texts; the row below is expected as LG;League.
    addCode(3, QStringLiteral("LG "), QStringLiteral(" League "));
    addCode(3, QStringLiteral("CH"), QStringLiteral("Championship"));
    addCode(5, QStringLiteral("S"), QStringLiteral("South"));
    addCode(5, QStringLiteral("N'"), QStringLiteral("North"));
    LoadMeetTypeCombo(form.get());
    MultiColumnCombo* types = form.combo(QStringLiteral("CSCboMeetType"));
    EXPECT_EQ(form.rows(QStringLiteral("CSCboMeetType")), (QStringList{";", "CH;Championship", "LG;League"}));
    EXPECT_EQ(types->listIndex(), 0);
    EXPECT_EQ(types->colWidths(), QStringLiteral("2;6"));
    EXPECT_EQ(types->valueCol(), 0);

    struct Case {
        QString code;
        int row;
    };
    // A code that is not in the list, like W, selects the blank row 0. The list is loaded once per
    // case and keeps three rows, so the loader clears it first.
    for (const Case& c : {Case{QStringLiteral("S"), 2}, Case{QStringLiteral("N'"), 1}, Case{QStringLiteral("W"), 0}}) {
        LoadRegionCombo(form.get(), c.code);
        EXPECT_EQ(form.rows(QStringLiteral("cboRegion")), (QStringList{";", "N';North", "S;South"}));
        EXPECT_EQ(form.combo(QStringLiteral("cboRegion"))->listIndex(), c.row) << c.code.toStdString();
    }
    EXPECT_EQ(RegionName(QStringLiteral("N'")), QStringLiteral("North"));
    EXPECT_EQ(RegionName(QStringLiteral("W")), QString());
    // The text is looked up as a code and matches no region, so the name is empty and not that of
    // the first region found.
    EXPECT_EQ(RegionName(QStringLiteral("' OR ''='")), QString());
}

TEST_F(ComboLoadersTest, StandardsAndRecordFiles)
{
    // Two forms with the same drop-down: the results form can offer the row for multiple
    // standards, the standards browser does not.
    TestForm results(QStringLiteral("frmTeamResults"), {QStringLiteral("cboStandards"), QStringLiteral("cboRecords")});
    TestForm browser(QStringLiteral("frmStan"), {QStringLiteral("cboStandards")});
    // Both lists have to start empty for the first checks, whatever rows a new database brings
    // along.
    exec(QStringLiteral("DELETE FROM STDNAME"));
    exec(QStringLiteral("DELETE FROM RECNAME"));

    // A selection left from before must be cleared once there is no standard it could refer to;
    // the record file number below is treated the same way.
    gCurrentStandard = QStringLiteral("ST1");
    LoadStandardsCombo(results.get());
    EXPECT_EQ(results.rows(QStringLiteral("cboStandards")), QStringList{""});
    EXPECT_TRUE(gCurrentStandard.isEmpty());
    gCurrentRecordFile = 4;
    LoadRecordsCombo(results.get());
    EXPECT_EQ(results.rows(QStringLiteral("cboRecords")), QStringList{""});
    EXPECT_EQ(gCurrentRecordFile, 0);

    exec(QStringLiteral("INSERT INTO STDNAME (StdFile, Descript) VALUES ('ST2', 'State')"));
    exec(QStringLiteral("INSERT INTO STDNAME (StdFile, Descript) VALUES ('ST1', 'League')"));
    // The multiple row needs both options filled. When Stan2 is emptied further down, the list
    // shrinks from four rows to three.
    exec(QStringLiteral("UPDATE OPTIONS SET Stan1 = 'ST1', Stan2 = 'ST2'"));
    // Written in small letters to show that the stored ST1 is matched without regard to case,
    // which selects row 3.
    gCurrentStandard = QStringLiteral("st1");
    LoadStandardsCombo(results.get());
    // Stored order; the multiple row first, never preselected.
    EXPECT_EQ(results.rows(QStringLiteral("cboStandards")),
              (QStringList{";", "MULT;Multiple Standards", "ST2;State", "ST1;League"}));
    EXPECT_EQ(results.combo(QStringLiteral("cboStandards"))->listIndex(), 3);
    gCurrentStandard = QStringLiteral("MULT");
    LoadStandardsCombo(results.get());
    EXPECT_EQ(results.combo(QStringLiteral("cboStandards"))->listIndex(), 0);
    LoadStandardsCombo(browser.get());
    EXPECT_EQ(browser.rows(QStringLiteral("cboStandards")), (QStringList{";", "ST2;State", "ST1;League"}));
    exec(QStringLiteral("UPDATE OPTIONS SET Stan2 = ''"));
    LoadStandardsCombo(results.get());
    EXPECT_EQ(results.combo(QStringLiteral("cboStandards"))->rowCount(), 3);

    exec(QStringLiteral("INSERT INTO RECNAME (Record, Descript, AgeGroups, OUTDOOR, Flag) VALUES (7, 'School', 'O', 'I', 'S')"));
    exec(QStringLiteral("INSERT INTO RECNAME (Record, Descript, AgeGroups, OUTDOOR, Flag) VALUES (3, 'County', 'A', 'O', NULL)"));
    gCurrentRecordFile = 7;
    LoadRecordsCombo(results.get());
    EXPECT_EQ(results.rows(QStringLiteral("cboRecords")), (QStringList{";", "3;County-Out", "7;School-In"}));
    // File 7 was stored first but is listed second, after the blank row and file 3, so the current
    // file selects row 2.
    EXPECT_EQ(results.combo(QStringLiteral("cboRecords"))->listIndex(), 2);
    EXPECT_EQ(results.combo(QStringLiteral("cboRecords"))->colWidths(), QStringLiteral("0;15"));
    ASSERT_EQ(gRecordFiles.size(), 3u); // two files and the spare entry
    // Row k of the list is entry k - 1 of the array, as the blank row has no entry.
    EXPECT_EQ(gRecordFiles[1].Record, 7);
    EXPECT_EQ(gRecordFiles[1].AgeGroups, QStringLiteral("O"));
    EXPECT_EQ(gRecordFiles[1].Flag, QStringLiteral("S"));
    EXPECT_EQ(gRecordFiles[0].OutDoor, QStringLiteral("O"));

    // An empty RECNAME keeps the array.
    exec(QStringLiteral("DELETE FROM RECNAME"));
    // The selection still falls back to 0 although the array keeps its three entries, so the size
    // of the array does not tell whether any record file exists.
    LoadRecordsCombo(results.get());
    EXPECT_EQ(gRecordFiles.size(), 3u);
    EXPECT_EQ(gCurrentRecordFile, 0);
}

TEST_F(ComboLoadersTest, SessionsDivisionsLayoutsAndKinds)
{
    TestForm form(QStringLiteral("frmResEv"), {QStringLiteral("cboSession"), QStringLiteral("cboDivision"),
                                               QStringLiteral("cboLayout"), QStringLiteral("CScboMeetKind")});
    TestForm top(QStringLiteral("frmRptTopTimes"), {QStringLiteral("cboDivision")});
    const qint32 meet = addMeet(QStringLiteral("Opener"), QDate(2026, 3, 14));
    const qint32 other = addMeet(QStringLiteral("Other"), QDate(2026, 3, 21));
    gCurrentMeet = meet;

    // No event has been stored yet, and the list then lacks even the blank row it gets later.
    LoadSessionCombo(form.get(), QStringLiteral("MTEVENT"));
    EXPECT_EQ(form.rows(QStringLiteral("cboSession")), QStringList());

    // Stored out of age order, with low ages of 9, 11 and 7, so that sorting by age shows in the
    // list. The first name ends in a blank.
    for (const char* row :
         {"1, 'Bantam ', 9, 10, 'Y', 'Y', 'BAN'", "2, 'Midget', 11, 12, 'D', 'D', 'MID'", "3, 'Tyke', 7, 8, 'Y', 'Y', 'TYK'"})
        exec(QStringLiteral(
                 "INSERT INTO BRACKET (BRACKET, BRACK_NAME, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT, ABBR) VALUES (%1)")
                 .arg(QString::fromLatin1(row)));
    struct Event {
        qint32 meet;
        int session;
        const char* letter;
        int bracket;
    };
    int number = 0;
    // The current meet has session 1 twice, session 2 with two letters and one event without a
    // session; session 3 belongs to the other meet. A missing letter is stored as NULL, not as
    // empty text.
    for (const Event& e : {Event{meet, 2, "B", 2}, Event{meet, 1, "", 2}, Event{meet, 2, "A", 0}, Event{meet, 0, "", 0},
                           Event{meet, 1, "", 0}, Event{other, 3, "", 1}})
        exec(QStringLiteral("INSERT INTO MTEVENT (MEET, MTEV, SESSION, SESSION_LTR, BRACKET) VALUES (?, ?, ?, ?, ?)"),
             db::Params{db::Variant(e.meet), db::Variant(++number), db::Variant(e.session),
                        *e.letter ? db::Variant(QString::fromLatin1(e.letter)) : db::Variant::null(), db::Variant(e.bracket)});

    LoadSessionCombo(form.get(), QStringLiteral("MTEVENT"));
    // Session 1 appears once, session 0 not at all, and 2A comes before 2B although it was stored
    // later.
    EXPECT_EQ(form.rows(QStringLiteral("cboSession")), (QStringList{"", "1", "2A", "2B"}));

    // Every division by low age, names trimmed in the list and kept as stored beside it.
    LoadBracketCombo(form.get(), false);
    EXPECT_EQ(form.rows(QStringLiteral("cboDivision")), (QStringList{"0;;;", "3;Tyke;7;8", "1;Bantam;9;10", "2;Midget;11;12"}));
    EXPECT_EQ(form.combo(QStringLiteral("cboDivision"))->listIndex(), 0);
    EXPECT_EQ(DivisionName(1), QStringLiteral("Bantam "));
    // The divisions of the current meet's result events.
    LoadBracketCombo(form.get(), true);
    // Of the current meet's events two use division 2 and the rest have none. Division 1 is used
    // in the other meet only and stays out.
    EXPECT_EQ(form.rows(QStringLiteral("cboDivision")), (QStringList{"0;;;", "2;Midget;11;12"}));
    // Without a current meet: kept, except on the top marks and multi-event reports (any meet).
    gCurrentMeet = 0;
    LoadBracketCombo(form.get(), true);
    // Two rows are what the previous load left, the blank one and Midget.
    EXPECT_EQ(form.combo(QStringLiteral("cboDivision"))->rowCount(), 2);
    LoadBracketCombo(top.get(), true);
    // Events of both meets count here, which adds Bantam. Tyke is used by no event and is missing.
    EXPECT_EQ(top.rows(QStringLiteral("cboDivision")), (QStringList{"0;;;", "1;Bantam;9;10", "2;Midget;11;12"}));
    // A meet whose events use no division: the single row.
    gCurrentMeet = addMeet(QStringLiteral("Empty"), QDate(2026, 5, 1));
    LoadBracketCombo(form.get(), true);
    EXPECT_EQ(form.rows(QStringLiteral("cboDivision")), QStringList{"0;;;"});

    exec(QStringLiteral("DELETE FROM CUSTOMLAYOUT"));
    LoadLayoutCombo(form.get());
    EXPECT_EQ(form.rows(QStringLiteral("cboLayout")), QStringList{"0;No Layouts"});
    exec(QStringLiteral("INSERT INTO CUSTOMLAYOUT (Name, Portrait) VALUES ('Wide', False)"));
    exec(QStringLiteral("INSERT INTO CUSTOMLAYOUT (Name, Portrait) VALUES ('Card', True)"));
    LoadLayoutCombo(form.get());
    const QStringList layouts = form.rows(QStringLiteral("cboLayout"));
    // The size is checked with an assertion because the next lines index the list.
    ASSERT_EQ(layouts.size(), 3);
    EXPECT_TRUE(layouts[0].startsWith(QStringLiteral("0;;")));
    // The layout numbers are assigned by the database, so just the end of each row is compared.
    // Card comes before Wide although it was stored second.
    EXPECT_TRUE(layouts[1].endsWith(QStringLiteral(";Card;True")));
    EXPECT_TRUE(layouts[2].endsWith(QStringLiteral(";Wide;False")));

    LoadMeetKindCombo(form.get());
    EXPECT_EQ(form.rows(QStringLiteral("CScboMeetKind")),
              (QStringList{";", "T&F;Track & Field", "CC;Cross Country", "RR;Road Race"}));
    EXPECT_EQ(form.combo(QStringLiteral("CScboMeetKind"))->listIndex(), 0);
}

TEST_F(ComboLoadersTest, EventListsFromTheNameArray)
{
    // Entry 0 stays empty so that a name's index is its event number, from 1 to 32.
    std::array<QString, 33> names;
    for (int i = 1; i < 33; ++i)
        names[std::size_t(i)] = QStringLiteral("E%1").arg(i);
    names[31] = QStringLiteral("Super Weight");
    struct Case {
        int low, high, rows;
        QString first, last;
    };
    // When the range ends at 18, entry 31 is added after it: 9 to 18 is ten names plus one, 0 to
    // 18 is nineteen plus one. Ranges ending at 17 or 30 get no extra row, so 0 to 17 gives 18 and
    // 23 to 30 gives 8.
    for (const Case& c : {Case{9, 18, 11, "E9", "Super Weight"}, Case{0, 17, 18, "", "E17"}, Case{23, 30, 8, "E23", "E30"},
                          Case{0, 18, 20, "", "Super Weight"}}) {
        QComboBox combo;
        FillComboFromArray(&combo, names, c.low, c.high);
        EXPECT_EQ(combo.count(), c.rows) << c.low << "-" << c.high;
        EXPECT_EQ(combo.itemText(0), c.first);
        EXPECT_EQ(combo.itemText(combo.count() - 1), c.last);
        EXPECT_EQ(combo.currentIndex(), 0);
    }
}

TEST_F(ComboLoadersTest, CountriesAndStatesFromTheSystemDatabase)
{
    // The file the loader opens itself, with the two lists.
    db::Database sysDb = db::DBEngine().CreateDatabase(sys::ProgramFile(QString::fromLatin1(kSystemDatabaseFile)),
                                                       QString::fromLatin1(kNewDatabaseLocale), kNewDatabaseFormat);
    for (const char* sql :
         {"CREATE TABLE Country (Code TEXT(3), Name TEXT(40))", "CREATE TABLE States (Code TEXT(3), Name TEXT(40))",
          "INSERT INTO Country (Code, Name) VALUES ('USA', 'United States')",
          "INSERT INTO Country (Code, Name) VALUES ('CAN', 'Canada')", "INSERT INTO States (Code, Name) VALUES ('OR', 'Oregon')"})
        sysDb.Execute(QString::fromLatin1(sql));
    // Closed here because the loader opens the same file by itself.
    sysDb.Close();

    TestForm form(QStringLiteral("frmTeamMt"), {QStringLiteral("CSCboCountry"), QStringLiteral("CSCboState")});
    // The first flag asks for the states and the second for the countries; with the first one off,
    // the state list stays without even a blank row. Countries keep their stored order, USA before
    // CAN.
    LoadSysCombos(form.get(), false, true);
    EXPECT_EQ(form.rows(QStringLiteral("CSCboCountry")), (QStringList{";", "USA;United States", "CAN;Canada"}));
    EXPECT_EQ(form.rows(QStringLiteral("CSCboState")), QStringList());
    LoadSysCombos(form.get(), true, true);
    // Still three rows after a second load, so the countries are cleared before they are filled
    // again.
    EXPECT_EQ(form.rows(QStringLiteral("CSCboCountry")).size(), 3);
    EXPECT_EQ(form.rows(QStringLiteral("CSCboState")), (QStringList{";", "OR;Oregon"}));
}

TEST_F(ComboLoadersTest, ATableThatCannotBeOpenedIsReportedAndTheLoaderLeaves)
{
    TestForm form(QStringLiteral("frmTeamResults"),
                  {QStringLiteral("cboStandards"), QStringLiteral("cboRecords"), QStringLiteral("CSCboMeetType")});
    // The three tables are dropped while the form still has its drop-downs, so each failure comes
    // from opening the data.
    exec(QStringLiteral("DROP TABLE STDNAME"));
    exec(QStringLiteral("DROP TABLE RECNAME"));
    exec(QStringLiteral("DROP TABLE CODE"));
    // The answer that goes on past the failed opening: there is nothing to read after it.
    for (int i = 0; i < 3; ++i)
        host.queueAnswer(ui::vbCancel);
    LoadStandardsCombo(form.get());
    LoadRecordsCombo(form.get());
    LoadMeetTypeCombo(form.get());
    // Exactly one message per loader: having failed to open its table, a loader must not go on to
    // report a second error from reading it.
    ASSERT_EQ(messages().size(), 3);
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("basUtil.LoadStandardsCombo")));
    EXPECT_TRUE(messages()[1].contains(QStringLiteral("basUtil.LoadRecordsCombo")));
}

TEST_F(ComboLoadersTest, AMissingDropDownIsReportedAndTheLoaderGoesOn)
{
    // Without a stored meet type the loader would leave the list alone, so one is added to make it
    // look for the drop-down.
    addCode(3, QStringLiteral("CH"), QStringLiteral("Championship"));
    TestForm form(QStringLiteral("frmOther"), {});
    host.queueAnswer(ui::vbCancel);
    LoadMeetTypeCombo(form.get());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("basUtil.LoadMeetTypeCombo")));
    // Loaders without a handler of their own hand the failure to their caller.
    EXPECT_THROW(LoadGroupCombos(form.get()), ks::Error);
}
