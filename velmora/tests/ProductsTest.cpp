// The product list: its request document as the partner receives it, the list it gives, and
// the ways it fails.
#include "VelmoraTest.h"

#include "clsVelmora.h"

#include <ctime>

namespace velmoratest {
namespace {

using Velmora::clsVelmora;

// The local date in the form ClientDt carries it, with each slash already coded as %2F. "%%"
// prints one percent sign, tm_mon counts from 0 and tm_year from 1900, so 5 March 2024 (2 and 124)
// gives "03%2F05%2F2024".
std::string todayCoded()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::snprintf(text, sizeof text, "%02d%%2F%02d%%2F%04d", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900);
    return text;
}

class ProductsTest : public VelmoraTest {
protected:
    // The base goes first because the key file and the server address come from it. Every test
    // then starts with an org looked up by name, a tab in the client name to show how it is coded,
    // and a good reply of two products, which a test replaces when it wants a failure.
    void SetUp() override
    {
        VelmoraTest::SetUp();
        v = std::make_unique<clsVelmora>();
        v->KeyFile(writeFile("key.xml", StandardKeyFile()));
        ASSERT_TRUE(v->LoadOrgs());
        v->OrgID(v->GetOrgID("North High School"));
        v->TransferURL(server().url());
        v->ClientAppName("Meet Desk\t2");
        server().answer(ZipReply(ProductReply()));
    }
    void TearDown() override
    {
        // The client goes before the base, which takes down the server and then checks that no
        // working files remain.
        v.reset();
        VelmoraTest::TearDown();
    }
    std::unique_ptr<clsVelmora> v;
};

TEST_F(ProductsTest, ListComesFromTheReplyRowsDecoded)
{
    ASSERT_TRUE(v->LoadProducts());
    EXPECT_EQ(v->ServerErrorMessage(), "");
    ASSERT_EQ(v->GetProductCount(), 2);
    EXPECT_EQ(v->GetProductName(1), "Shot Put Rings");
    EXPECT_EQ(v->GetProductName(2), "Spikes & Blocks");
    // Lookup by name ignores letter case and gives the decoded ID: "P%2D100" in the reply comes
    // back as "P-100". An unknown name gives an empty string, while an index outside 1 to 2
    // throws.
    EXPECT_EQ(v->GetProductID("shot put RINGS"), "P-100");
    EXPECT_EQ(v->GetProductID("Spikes & Blocks"), "P-200");
    EXPECT_EQ(v->GetProductID("Hurdles"), "");
    EXPECT_THROW(v->GetProductName(0), Velmora::Error);
    EXPECT_THROW(v->GetProductName(3), Velmora::Error);

    // The column members read the product reply until the next transfer.
    EXPECT_EQ(v->ColumnCount(), 0);
    EXPECT_EQ(messages().size(), 0u);
}

TEST_F(ProductsTest, RequestIsTheSignOnAndQueryTypeThreeOnOneLine)
{
    ASSERT_TRUE(v->LoadProducts());
    const SeenRequest seen = server().last();
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(seen.problems.empty()) << seen.problems.front();
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.contentType, "application/zip");
    EXPECT_TRUE(seen.credentialsOk);
    EXPECT_EQ(seen.entryNames, std::vector<std::string>{"temp_request.xml"});

    // The whole document is compared, so a changed element order or an added blank fails too. The
    // password, date and client fields are form-coded (the tab becomes %09), while the project,
    // login and org IDs go out with their punctuation as it is.
    const std::string expected = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>"
                                 "<QueryRq><SignonRq><SignonPswd><ProjectUUID>PRJ-7</ProjectUUID>"
                                 "<CustId><CustLoginId>coach.lee</CustLoginId></CustId>"
                                 "<CustPswd><CryptType>None</CryptType><Pswd>p%26ss+%3Cw0rd%3E</Pswd></CustPswd></SignonPswd>"
                                 "<ClientDt>"
                                 + todayCoded()
                                 + "</ClientDt><CustLangPref>ENGLISH</CustLangPref>"
                                   "<ClientApp><Org>Ostrevin%2C+Inc%2E</Org><Name>Meet+Desk%092</Name><Version>3%2E1</Version>"
                                   "</ClientApp></SignonRq><QueryType>3</QueryType><QueryParameters></QueryParameters>"
                                   "<RequestOrg><UUID>ORG-1</UUID><SelectAllProductsFlag>T</SelectAllProductsFlag></RequestOrg>"
                                   "</QueryRq>";
    EXPECT_EQ(seen.document, expected);
}

TEST_F(ProductsTest, ClientValuesCannotChangeTheRequestStructure)
{
    // This value closes its own element and opens others, so without escaping it would add a
    // second flag. It also holds "&amp;", which must come back as those five characters and not as
    // one ampersand.
    const std::string hostile = "X</UUID><SelectAllProductsFlag>F</SelectAllProductsFlag><UUID>&amp;\"'";
    v->OrgID(hostile);
    v->ProjectID("P<1>&2");
    ASSERT_TRUE(v->LoadProducts());
    const SeenRequest seen = server().last();
    ASSERT_TRUE(seen.problems.empty()) << seen.problems.front();
    EXPECT_EQ(seen.value("RequestOrg/UUID"), hostile);
    EXPECT_EQ(seen.value("RequestOrg/SelectAllProductsFlag"), "T");
    EXPECT_EQ(seen.value("SignonRq/SignonPswd/ProjectUUID"), "P<1>&2");
    EXPECT_NE(seen.document.find("<ProjectUUID>P&lt;1&gt;&amp;2</ProjectUUID>"), std::string::npos);
}

TEST_F(ProductsTest, EmptyClientNameGoesOutAsAnEmptyElement)
{
    v->ClientAppName("");
    ASSERT_TRUE(v->LoadProducts());
    EXPECT_NE(server().last().document.find("<Name></Name>"), std::string::npos);
}

TEST_F(ProductsTest, MissingOrgOrProjectKeepsTheEarlierList)
{
    ASSERT_TRUE(v->LoadProducts());
    v->OrgID("");
    EXPECT_FALSE(v->LoadProducts());
    // The empty org ID is caught before any request is sent: the server's count stays at the one
    // from the first load. The list is left alone, whereas a failed transfer empties it.
    EXPECT_EQ(v->ServerErrorMessage(), "Missing org ID or project ID");
    EXPECT_EQ(v->GetProductCount(), 2);
    EXPECT_EQ(server().count(), 1u);
}

TEST_F(ProductsTest, FailureReplyGivesTheServersMessageWhateverItsCode)
{
    for (const char* code : {"0", "17"}) {
        // A good load opens each round, so the count of 0 below shows that the failure reply
        // cleared a filled list. The good reply is put back at the end of the loop for this.
        ASSERT_TRUE(v->LoadProducts());
        server().answer(FailureReply(code, "Unknown+project+%22PRJ%2D7%22"));
        EXPECT_FALSE(v->LoadProducts()) << code;
        EXPECT_EQ(v->ServerErrorMessage(), "Unknown project \"PRJ-7\"");
        EXPECT_EQ(v->GetProductCount(), 0);
        server().answer(ZipReply(ProductReply()));
    }
    EXPECT_TRUE(messages().empty());
}

TEST_F(ProductsTest, FailedTransferReportsAndLeavesTheListEmpty)
{
    ASSERT_TRUE(v->LoadProducts());
    server().answer(HtmlPage());
    EXPECT_FALSE(v->LoadProducts());
    EXPECT_EQ(v->ServerErrorMessage(), "An error occurred while transferring the XML file.");
    EXPECT_EQ(v->GetProductCount(), 0);
    EXPECT_EQ(v->ColumnCount(), -1) << "a failed transfer leaves no response text";
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].title, "Velmora");
    EXPECT_EQ(messages()[0].style, VELMORA_MESSAGE_PLAIN);
    EXPECT_EQ(messages()[0].text.rfind("Error in [TransferFile] of [modXML]:  ", 0), 0u);
}

TEST_F(ProductsTest, NoAddressGoesOnToTheTransferWhichFails)
{
    v->TransferURL("");
    EXPECT_FALSE(v->LoadProducts());
    EXPECT_EQ(v->ServerErrorMessage(), "An error occurred while transferring the XML file.");
    ASSERT_EQ(messages().size(), 1u);
    const Message m = messages()[0];
    // The information style goes with the hint about the connection; the HTML page in the test
    // before this was reported in the plain style.
    EXPECT_EQ(m.style, VELMORA_MESSAGE_INFORMATION);
    EXPECT_EQ(m.text.rfind("Error in [TransferFile] of [modXML]:  3 - ", 0), 0u) << m.text;
    EXPECT_NE(m.text.find("\n\nYou may have lost your internet connection.  Please check\n"
                          "to make sure you are connected, and then try again."),
              std::string::npos);
}

TEST_F(ProductsTest, ServerThatAnswersNothingOrIsGoneFailsTheTransfer)
{
    server().answer(NoAnswer());
    EXPECT_FALSE(v->LoadProducts());
    std::string closedUrl;
    {
        // This second server lives just long enough to give an address. It is destroyed at the
        // closing brace, before the client tries to reach it.
        PartnerServer gone(kUser, kPassword);
        closedUrl = gone.url();
    }
    v->TransferURL(closedUrl);
    EXPECT_FALSE(v->LoadProducts());
    ASSERT_EQ(messages().size(), 2u);
    for (const Message& m : messages())
        EXPECT_EQ(m.style, VELMORA_MESSAGE_INFORMATION) << m.text;
}

TEST_F(ProductsTest, TooManyProductsOverflowAndLeaveTheListEmpty)
{
    std::string reply = "<Response>";
    // Both ends are included, so this writes 32768 rows, one more than 32767. The overflow leaves
    // LoadProducts as an exception, not as false, and no partly filled list may remain.
    for (int i = 0; i <= 32767; ++i)
        reply += "<ResponseRow><Val>1</Val><Val>n</Val></ResponseRow>";
    server().answer(ZipReply(reply + "</Response>"));
    EXPECT_THROW(v->LoadProducts(), Velmora::Error);
    EXPECT_EQ(v->GetProductCount(), 0);
}

} // namespace
} // namespace velmoratest
