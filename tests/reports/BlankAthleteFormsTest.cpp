// The blank page, the blank registration form and one label per address.
#include "ReportsFixture.h"

#include "reports/BlankAthleteForms.h"

using namespace ks;
using ks::test::ReportsTest;

namespace {

class BlankAthleteFormsTest : public ReportsTest {
protected:
    // Address and city are variants so that a test can pass Null as well as empty or blank text.
    void label(const char* name, const db::Variant& addr, const db::Variant& city)
    {
        gRptDb.Execute("INSERT INTO RATHINFO (NAME, ADDR, CITYSTZIP) VALUES (?, ?, ?)", 0,
                       {db::Variant(QString::fromLatin1(name)), addr, city});
    }
    QStringList names() { return column("SELECT * FROM RATHINFO", "NAME"); }
};

TEST_F(BlankAthleteFormsTest, BlankPageAndBlankRegistrationForm)
{
    // A leftover row, to show that loading the blank page replaces the contents: it must not
    // appear among the 29 names.
    gRptDb.Execute("INSERT INTO RATHINFO (NAME) VALUES ('Someone')");
    LoadBlankForm();
    EXPECT_EQ(names(), QStringList(29, QStringLiteral("  ")));
    EXPECT_EQ(scalar(gRptDb, "SELECT COUNT(*) FROM RATHINFO WHERE ADDR IS NULL AND TEAMID IS NULL").nzLong(), 29);

    // Starts from the 29 rows of the blank page, so a count of 1 shows that they were removed.
    LoadBlankAthleteInfoForm();
    EXPECT_EQ(rows("RATHINFO"), 1);
    // nzLong reads Null as 0, so this accepts either.
    for (const char* f : {"ATHLETE", "TEAMID", "AGE", "COMP_NO"})
        EXPECT_EQ(scalar(gRptDb, QStringLiteral("SELECT %1 FROM RATHINFO").arg(f)).nzLong(), 0) << f;
    // Checked apart from the text, since nzString turns Null into "" too: the name must be empty
    // text, whereas the birthday must be Null.
    EXPECT_FALSE(scalar(gRptDb, "SELECT NAME FROM RATHINFO").isNull());
    EXPECT_EQ(scalar(gRptDb, "SELECT NAME FROM RATHINFO").nzString(), "");
    EXPECT_TRUE(scalar(gRptDb, "SELECT BIRTH FROM RATHINFO").isNull());
}

TEST_F(BlankAthleteFormsTest, OneLabelPerAddress)
{
    const db::Variant oak("12 Oak St"), springfield("Springfield, IL 62701");
    label("A", oak, springfield);
    label("B", oak, springfield);
    label("C", oak, springfield); // three at one address: A stays
    label("D", db::Variant("1 Main St"), db::Variant("Dover"));
    label("E", db::Variant("1 Main St"), db::Variant("Lewes")); // same street in another city
    label("F", db::Variant(""), db::Variant("Dover"));
    label("G", db::Variant("  "), db::Variant("Dover")); // blank streets are never repeats
    label("H", db::Variant("  "), db::Variant("Dover"));
    label("I", db::Variant("3 O'Neil Way"), db::Variant("Dover"));
    label("J", db::Variant("3 O'Neil Way"), db::Variant("Dover"));
    label("K", db::Variant("9 Elm Rd"), db::Variant::null()); // no city line
    label("L", db::Variant("9 Elm Rd"), db::Variant::null());
    label("M", db::Variant("5 Bay Ln"), db::Variant("Lewes"));
    label("N", db::Variant("5 BAY LN"), db::Variant("Lewes")); // letter case only: kept
    // A value the callback is not expected to report, so an untouched -1 means it was never
    // called.
    int reported = -1;
    const int gone = GetRidOfDups([&](int percent) { reported = percent; });
    // Of the fourteen labels B, C and J go, which leaves eleven. K and L stay although their
    // streets match, because their city line is Null.
    EXPECT_EQ(gone, 3);
    EXPECT_EQ(reported, 100);
    EXPECT_EQ(names(), (QStringList{"A", "D", "E", "F", "G", "H", "I", "K", "L", "M", "N"}));

    // Nothing repeated (the address in other capitals gone too): nothing changes and no progress is shown.
    gRptDb.Execute("DELETE * FROM RATHINFO WHERE NAME='N'");
    // Without this reset the 100 of the first call would still be there.
    reported = -1;
    EXPECT_EQ(GetRidOfDups([&](int percent) { reported = percent; }), 0);
    EXPECT_EQ(reported, -1);
    EXPECT_EQ(rows("RATHINFO"), 10);
}

} // namespace
