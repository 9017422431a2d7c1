/*
 * Checks how a saved filter set reaches the screen. GetFavorites looks up the name in gFavorite
 * and copies that FAVORITES row into the gFav globals; ApplyFavoriteGroups then selects the
 * matching rows in a form's drop-downs and sets the current team. LoadSessionGlobals starts the
 * same lookup with the name kept in OPTIONS. The globals keep their values between calls, so tests
 * plant old values to see whether a call wrote anything.
 */
#include "TeamDb.h"
#include "core/ComboLoaders.h"
#include "core/SessionGlobals.h"
#include "platform/ui/MultiColumnCombo.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ks;
using ks::ui::MultiColumnCombo;

namespace {

class FavoriteFiltersTest : public ks::test::TeamDbTest {
protected:
    // Every row gets the same team, group, subgroup, class and meet type, so rows differ only in
    // name and dates. The dates are variants so that a test can store null.
    void addFavorite(const QString& name, const db::Variant& since, const db::Variant& until)
    {
        exec(QStringLiteral(
                 "INSERT INTO FAVORITES (FavName, FavTeam, FavGroup, FavSubGr, FavClass, FavMeetType, SinceDate, UntilDate) "
                 "VALUES (?, 'EAST', 'A', 'V', '12', 'CH', ?, ?)"),
             db::Params{db::Variant(name), since, until});
    }
    // Puts one text into all five text filters and a fixed date into both limits. gFavorite is
    // left alone, so the caller sets the name itself.
    void setValues(const QString& v)
    {
        gFavGroup = gFavSubGr = gFavClass = gFavTeam = gFavMeetType = v;
        gFavSince = gFavUntil = QDate(2000, 1, 1);
    }
};

} // namespace

TEST_F(FavoriteFiltersTest, LoadsTheNamedFavorite)
{
    exec(QStringLiteral("DELETE FROM FAVORITES"));
    // An empty table, or a name that is not there: only the name is emptied.
    setValues(QStringLiteral("old"));
    gFavorite = QStringLiteral("GONE");
    GetFavorites();
    EXPECT_EQ(gFavorite, QString());
    EXPECT_EQ(gFavGroup, QStringLiteral("old"));

    // Both dates differ from the planted 2000-01-01, so a load that skipped them would show.
    addFavorite(QStringLiteral("O'Season"), db::Variant(QDate(2026, 3, 1)), db::Variant(QDate(2026, 6, 30)));
    addFavorite(QStringLiteral("Empty"), db::Variant::null(), db::Variant(QDate(1900, 1, 1)));
    // The same missing name again, now with rows in the table that do not match.
    gFavorite = QStringLiteral("GONE");
    GetFavorites();
    EXPECT_EQ(gFavorite, QString());
    EXPECT_EQ(gFavTeam, QStringLiteral("old"));

    // A quote in the name is a value of the search.
    gFavorite = QStringLiteral("O'Season");
    GetFavorites();
    EXPECT_EQ(gFavorite, QStringLiteral("O'Season"));
    EXPECT_EQ(gFavGroup, QStringLiteral("A"));
    EXPECT_EQ(gFavSubGr, QStringLiteral("V"));
    EXPECT_EQ(gFavClass, QStringLiteral("12"));
    EXPECT_EQ(gFavTeam, QStringLiteral("EAST"));
    EXPECT_EQ(gFavMeetType, QStringLiteral("CH"));
    EXPECT_EQ(gFavSince, QDate(2026, 3, 1));
    EXPECT_EQ(gFavUntil, QDate(2026, 6, 30));

    gFavorite = QStringLiteral("Empty");
    GetFavorites();
    // Since was stored as null and until as 1900-01-01, and both must come out as gNoDate. The
    // load before left 2026 dates here, so this also shows they are overwritten.
    EXPECT_EQ(gFavSince, gNoDate);
    EXPECT_EQ(gFavUntil, gNoDate);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(FavoriteFiltersTest, OpeningADatabaseLoadsTheDefaultFavorite)
{
    exec(QStringLiteral("DELETE FROM FAVORITES"));
    addFavorite(QStringLiteral("Season"), db::Variant(QDate(2026, 3, 1)), db::Variant::null());
    for (const char* name : {"Season", "Gone"}) {
        exec(QStringLiteral("UPDATE OPTIONS SET Favorite = ?"), db::Params{db::Variant(QString::fromLatin1(name))});
        // Empties the text filters on each pass, so "CH" can only come from the load and the
        // second pass does not see values of the first.
        setValues(QString());
        LoadSessionGlobals();
        if (QLatin1String(name) == QLatin1String("Season")) {
            EXPECT_EQ(gFavorite, QStringLiteral("Season"));
            EXPECT_EQ(gFavMeetType, QStringLiteral("CH"));
            EXPECT_EQ(gFavSince, QDate(2026, 3, 1));
        } else {
            EXPECT_EQ(gFavorite, QString()); // a deleted favourite presets nothing
        }
    }
}

TEST_F(FavoriteFiltersTest, PresetsTheFormsDropDowns)
{
    // The first argument picks the list a code belongs to: 0 for groups, 1 for subgroups, 3 for
    // meet types.
    addCode(0, QStringLiteral("A"), QStringLiteral("All"));
    addCode(0, QStringLiteral("AB"), QStringLiteral("All Boys"));
    addCode(1, QStringLiteral("V"), QStringLiteral("Varsity"));
    addCode(3, QStringLiteral("CH"), QStringLiteral("Championship"));
    addCode(3, QStringLiteral("CHX"), QStringLiteral("Championship extra"));
    GetGroups();
    addTeam(QStringLiteral("CENT"), QStringLiteral("Central"));
    addTeam(QStringLiteral("EAST"), QStringLiteral("East"));
    const qint32 north = addTeam(QStringLiteral("NORTH"), QStringLiteral("North"));
    // The teams must be in the table before the array is read, and the array is read before the
    // combo is loaded.
    gTeamCount = GetTeamArray();

    auto form = std::make_unique<QWidget>();
    // The form is the parent and deletes the combos with itself. The name, index in brackets
    // included, is what findChild looks for.
    for (const char* name : {"CSCboGroup(0)", "CSCboGroup(1)", "CSCboGroup(2)", "CSCboTeam(0)", "CSCboMeetType"})
        new MultiColumnCombo(form.get(), QString::fromLatin1(name));
    auto combo = [&](const char* name) { return form->findChild<MultiColumnCombo*>(QString::fromLatin1(name)); };
    LoadGroupCombos(form.get());
    LoadTeamCombo(form.get(), 0);
    LoadMeetTypeCombo(form.get());

    gFavorite = QStringLiteral("Season");
    gFavGroup = QStringLiteral("A");  // A comes before AB
    gFavSubGr = QStringLiteral("JV"); // not in the list
    gFavClass.clear();
    gFavTeam = QStringLiteral("NORTH"); // list row 3
    gFavMeetType = QStringLiteral("CH");
    gCurrentTeam = 0;
    // The two flags switch on the team step and the meet type step. With the second one false, the
    // meet type stays on row 0 although gFavMeetType is "CH".
    ApplyFavoriteGroups(form.get(), true, false);
    EXPECT_EQ(combo("CSCboGroup(0)")->listIndex(), 1);
    EXPECT_EQ(combo("CSCboGroup(1)")->listIndex(), 0);
    EXPECT_EQ(combo("CSCboGroup(2)")->listIndex(), 0);
    EXPECT_EQ(combo("CSCboTeam(0)")->listIndex(), 3);
    EXPECT_EQ(gCurrentTeam, north);
    // Row 0 of the list comes before the first team, so list row 3 is gTeams[2]: CENT is row 1,
    // EAST 2 and NORTH 3.
    EXPECT_EQ(gCurrentTeam, gTeams[2].Team);
    EXPECT_EQ(combo("CSCboMeetType")->listIndex(), 0);

    ApplyFavoriteGroups(form.get(), true, true);
    EXPECT_EQ(combo("CSCboMeetType")->value(), QStringLiteral("CH"));

    // A team that is not listed leaves the team and the current team alone.
    gFavTeam = QStringLiteral("WEST");
    // Moves the list to CENT while gCurrentTeam still holds NORTH, so a change to either one would
    // be noticed.
    combo("CSCboTeam(0)")->setListIndex(1);
    ApplyFavoriteGroups(form.get(), true, false);
    EXPECT_EQ(combo("CSCboTeam(0)")->listIndex(), 1);
    EXPECT_EQ(gCurrentTeam, north);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(FavoriteFiltersTest, AFormWithoutTheTeamListIsReportedAndTheRestRuns)
{
    auto form = std::make_unique<QWidget>();
    // The same combos as a full form except CSCboTeam(0), which the team step needs.
    for (const char* name : {"CSCboGroup(0)", "CSCboGroup(1)", "CSCboGroup(2)", "CSCboMeetType"})
        new MultiColumnCombo(form.get(), QString::fromLatin1(name));
    addCode(3, QStringLiteral("CH"), QStringLiteral("Championship"));
    LoadMeetTypeCombo(form.get());
    gFavorite = QStringLiteral("Season");
    gFavTeam = QStringLiteral("EAST");
    gFavMeetType = QStringLiteral("CH");
    // An arbitrary key that must survive both calls.
    gCurrentTeam = 5;

    // Without the team step the form needs no team list.
    ApplyFavoriteGroups(form.get(), false, false);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(gCurrentTeam, 5);

    // Must be queued before the call, because the message box is answered while
    // ApplyFavoriteGroups is still running.
    host.queueAnswer(ui::vbCancel); // go on after the report
    ApplyFavoriteGroups(form.get(), true, true);
    // An assertion that stops the test, since the next line reads the first message.
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("basUtil.ApplyFavoriteGroups")));
    // Row 1 is "CH", which shows that the meet type step still ran after the team step failed.
    EXPECT_EQ(form->findChild<MultiColumnCombo*>(QStringLiteral("CSCboMeetType"))->listIndex(), 1);
    EXPECT_EQ(gCurrentTeam, 5);
}
