// The key file: its three values, its organisation blocks and the URL-coded names in them.
#include "VelmoraTest.h"

#include "clsVelmora.h"

namespace velmoratest {
namespace {

using Velmora::clsVelmora;

int errorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const Velmora::Error& error) {
        return error.number();
    }
    return 0;
}

TEST_F(VelmoraTest, OrganisationsComeDecodedOnceEachIgnoringCase)
{
    clsVelmora v;
    v.KeyFile(writeFile("key.xml", StandardKeyFile()));
    ASSERT_TRUE(v.LoadOrgs());

    // "org-1" repeats "ORG-1" and the second block without an ID repeats the empty ID.
    ASSERT_EQ(v.GetOrgCount(), 3);
    EXPECT_EQ(v.GetOrgName(1), "North High School");
    EXPECT_EQ(v.GetOrgName(2), "Café & Track");
    EXPECT_EQ(v.GetOrgName(3), "No ID");
    EXPECT_EQ(v.GetOrgID("north high SCHOOL"), "ORG-1");
    EXPECT_EQ(v.GetOrgID("CAFÉ & TRACK"), "B&C");
    EXPECT_EQ(v.GetOrgID("Second copy"), "");
    EXPECT_EQ(v.GetOrgID("Nowhere"), "");

    EXPECT_EQ(errorOf([&] { v.GetOrgName(0); }), 9);
    EXPECT_EQ(errorOf([&] { v.GetOrgName(4); }), 9);
    EXPECT_EQ(errorOf([&] { v.GetOrgName(-1); }), 9);
}

TEST_F(VelmoraTest, NamesDecodeAsThePartnerCodesThem)
{
    struct Case {
        std::string coded;
        std::string plain;
    };
    const std::vector<Case> cases = {
        {"%41b+c", "Ab c"},
        {"100%25", "100%"},
        {"x%4", "x\x04"},                // fewer than two characters after "%"
        {"x%", std::string("x\0", 2)},   // "%" last gives code 0
        {"%4Gz", "\x04z"},               // the digits end where hexadecimal ends
        {"%zzA", std::string("\0A", 2)}, // no digits: code 0, both characters skipped
        {"%e9t%C3%A9", "\xE9t\xC3\xA9"},
    };
    std::string key = "<UserID>u</UserID>";
    for (const Case& c : cases)
        key += "<Org><OrgID>" + std::to_string(&c - cases.data()) + "</OrgID><OrgName>" + c.coded + "</OrgName>";
    clsVelmora v;
    v.KeyFile(writeFile("key.xml", key));
    ASSERT_TRUE(v.LoadOrgs());
    ASSERT_EQ(v.GetOrgCount(), static_cast<int32_t>(cases.size()));
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(v.GetOrgName(static_cast<int32_t>(i + 1)), cases[i].plain) << cases[i].coded;
}

TEST_F(VelmoraTest, KeyFileValuesAreFoundByTagInAnyCaseAndTakenAsWritten)
{
    server().answer(ZipReply(ProductReply()));
    clsVelmora v;
    // The project ID's closing tag comes first, so the value is empty even though a proper
    // pair follows; the user ID is URL-coded but taken as written.
    v.KeyFile(writeFile("key.xml", "</ProjectID><PROJECTID>P1</projectid><userid>a+b%41</userid>"
                                   "<UserPassword></UserPassword><Org><OrgID>O</OrgID>"));
    v.OrgID("O");
    v.TransferURL(server().url());
    EXPECT_FALSE(v.LoadProducts());
    EXPECT_EQ(v.ServerErrorMessage(), "Missing org ID or project ID");

    v.ProjectID("P2"); // set after the key file, so it stays
    v.ClientAppName("App");
    v.StartDate("1/2/2024");
    v.EndDate("1/3/2024");
    v.SelectAllProducts(true);
    EXPECT_EQ(v.GetData(), 3) << "an empty password has no other source";
    EXPECT_EQ(server().count(), 0u);
}

TEST_F(VelmoraTest, ProjectIdSetBeforeTheKeyFileIsReplacedEvenByAnEmptyOne)
{
    clsVelmora v;
    v.ProjectID("EARLY");
    v.KeyFile(writeFile("key.xml", "<UserID>u</UserID><Org><OrgID>O</OrgID>"));
    v.OrgID("O");
    EXPECT_FALSE(v.LoadProducts());
    EXPECT_EQ(v.ServerErrorMessage(), "Missing org ID or project ID");
}

TEST_F(VelmoraTest, KeyFileThatCannotBeReadFailsAndKeepsTheEarlierValues)
{
    clsVelmora v;
    v.KeyFile(writeFile("key.xml", StandardKeyFile()));
    EXPECT_EQ(errorOf([&] { v.KeyFile((scratch() / "missing.xml").string()); }), 53);
    EXPECT_EQ(errorOf([&] { v.KeyFile(scratch().string()); }), 75);
    EXPECT_EQ(errorOf([&] { v.KeyFile("/dev/zero"); }), 75) << "a device is never read";

    // The path is stored already and the text read earlier is used.
    ASSERT_TRUE(v.LoadOrgs());
    EXPECT_EQ(v.GetOrgCount(), 3);
    EXPECT_EQ(v.GetOrgID("North High School"), "ORG-1");
}

TEST_F(VelmoraTest, SecondInstanceClearsTheSettingsButKeepsTheOrganisations)
{
    clsVelmora first;
    first.KeyFile(writeFile("key.xml", StandardKeyFile()));
    ASSERT_TRUE(first.LoadOrgs());
    {
        clsVelmora second;
        EXPECT_FALSE(second.LoadOrgs());
        EXPECT_FALSE(first.LoadOrgs()) << "both instances share the thread's state";
        EXPECT_FALSE(first.LoadProducts());
        EXPECT_EQ(first.ServerErrorMessage(), "") << "no message when no key file was named";
        EXPECT_EQ(second.GetOrgCount(), 3);
        EXPECT_EQ(second.GetOrgName(1), "North High School");
    }
    first.KeyFile(writeFile("key.xml", StandardKeyFile()));
    EXPECT_TRUE(first.LoadOrgs());
}

TEST_F(VelmoraTest, TooManyOrganisationsOverflow)
{
    std::string key;
    for (int i = 0; i <= 32767; ++i)
        key += "<Org><OrgID>" + std::to_string(i) + "</OrgID><OrgName>n</OrgName>";
    clsVelmora v;
    v.KeyFile(writeFile("key.xml", key));
    EXPECT_EQ(errorOf([&] { v.LoadOrgs(); }), 6);
    EXPECT_EQ(v.GetOrgCount(), 32767);
}

} // namespace
} // namespace velmoratest
