// The plain C interface: the whole flow through the handle, errors as numbers with their text,
// and the message handler.
#include "VelmoraTest.h"

#include "velmora.h"

namespace velmoratest {
namespace {

// Owns one C handle for the length of a test. The destructor releases it even when a failed ASSERT
// leaves the test early. The object must not be copied, because both copies would release the same
// pointer.
struct Handle {
    Handle() : h(velmora_create()) {}
    ~Handle() { velmora_release(h); }
    velmora* h;
};

// The steps build on each other: the key file gives the organisations, a chosen organisation and
// URL allow the product query, and a chosen product and dates allow the data query.
TEST_F(VelmoraTest, CInterfaceRunsTheWholeFlow)
{
    Handle v;
    ASSERT_NE(v.h, nullptr);
    const std::string key = writeFile("key.xml", StandardKeyFile());
    int ok = 0;
    int32_t n = 0;
    const char* text = nullptr;

    ASSERT_EQ(velmora_KeyFile(v.h, key.c_str()), VELMORA_OK);
    ASSERT_EQ(velmora_LoadOrgs(v.h, &ok), VELMORA_OK);
    EXPECT_EQ(ok, 1);
    ASSERT_EQ(velmora_GetOrgCount(v.h, &n), VELMORA_OK);
    EXPECT_EQ(n, 3);
    ASSERT_EQ(velmora_GetOrgName(v.h, 2, &text), VELMORA_OK);
    EXPECT_STREQ(text, "Café & Track");
    ASSERT_EQ(velmora_GetOrgID(v.h, "north high school", &text), VELMORA_OK);
    EXPECT_STREQ(text, "ORG-1");
    // The pointer handed out by velmora_GetOrgID goes straight back in as an argument, so a setter
    // has to cope with text that came from the same handle.
    ASSERT_EQ(velmora_OrgID(v.h, text), VELMORA_OK);

    // The reply is set before the call, since the server picks it on its own thread when the
    // request arrives.
    server().answer(ZipReply(ProductReply()));
    ASSERT_EQ(velmora_TransferURL(v.h, server().url().c_str()), VELMORA_OK);
    ASSERT_EQ(velmora_ClientAppName(v.h, "C client"), VELMORA_OK);
    ASSERT_EQ(velmora_LoadProducts(v.h, &ok), VELMORA_OK);
    EXPECT_EQ(ok, 1);
    ASSERT_EQ(velmora_GetProductCount(v.h, &n), VELMORA_OK);
    EXPECT_EQ(n, 2);
    ASSERT_EQ(velmora_GetProductName(v.h, 1, &text), VELMORA_OK);
    EXPECT_STREQ(text, "Shot Put Rings");
    ASSERT_EQ(velmora_GetProductID(v.h, "SPIKES & BLOCKS", &text), VELMORA_OK);
    EXPECT_STREQ(text, "P-200");

    server().answer(ZipReply(DataReply()));
    // With the flag at 0 the request lists the chosen products; with it on, the list is left out.
    // Clearing first makes P-200 the whole list.
    ASSERT_EQ(velmora_SelectAllProducts(v.h, 0), VELMORA_OK);
    ASSERT_EQ(velmora_ClearProducts(v.h), VELMORA_OK);
    ASSERT_EQ(velmora_ProductID(v.h, "P-200"), VELMORA_OK);
    ASSERT_EQ(velmora_ProjectID(v.h, "PRJ-9"), VELMORA_OK);
    ASSERT_EQ(velmora_StartDate(v.h, "3/1/2024"), VELMORA_OK);
    ASSERT_EQ(velmora_EndDate(v.h, "3/31/2024"), VELMORA_OK);
    // Two results come back: the returned number says whether the call itself ran, and code
    // receives the query's own result. Starting at -1 shows that the 0 was really written.
    int32_t code = -1;
    ASSERT_EQ(velmora_GetData(v.h, &code), VELMORA_OK);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(server().last().productUuids, std::vector<std::string>{"P-200"});
    EXPECT_EQ(server().last().value("SignonRq/SignonPswd/ProjectUUID"), "PRJ-9");

    ASSERT_EQ(velmora_ColumnCount(v.h, &n), VELMORA_OK);
    EXPECT_EQ(n, 6);
    ASSERT_EQ(velmora_ColumnName(v.h, 2, &text), VELMORA_OK);
    EXPECT_STREQ(text, "Mark");
    ASSERT_EQ(velmora_ColumnLabel(v.h, 2, &text), VELMORA_OK);
    EXPECT_STREQ(text, "Best mark");
    int16_t type = -1;
    // Columns count from 1, so 3 is MeetDate, and type 2 is a date.
    ASSERT_EQ(velmora_ColumnDataType(v.h, 3, &type), VELMORA_OK);
    EXPECT_EQ(type, 2);
    ASSERT_EQ(velmora_ColumnNumber(v.h, "mark", &n), VELMORA_OK);
    EXPECT_EQ(n, 2);
    ASSERT_EQ(velmora_RowCount(v.h, &n), VELMORA_OK);
    EXPECT_EQ(n, 3);
    // The column comes before the row: this is column 1 of row 2.
    ASSERT_EQ(velmora_RowValue(v.h, 1, 2, &text), VELMORA_OK);
    EXPECT_STREQ(text, "Bo <Lee>");
    ASSERT_EQ(velmora_ServerErrorMessage(v.h, &text), VELMORA_OK);
    EXPECT_STREQ(text, "");
    EXPECT_STREQ(velmora_error_description(v.h), "");
}

TEST_F(VelmoraTest, CInterfaceReportsErrorsByNumber)
{
    Handle v;
    // A recognisable starting text shows that a failing getter leaves the caller's pointer as it
    // was.
    const char* text = "unchanged";
    int32_t n = 0;
    EXPECT_EQ(velmora_GetOrgName(v.h, 99, &text), VELMORA_ERR_SUBSCRIPT);
    EXPECT_STREQ(velmora_error_description(v.h), "Subscript out of range");
    EXPECT_STREQ(text, "unchanged");
    // No query has run on this handle, so there is no table whose rows could be counted.
    EXPECT_EQ(velmora_RowCount(v.h, &n), VELMORA_ERR_TYPE_MISMATCH);
    EXPECT_EQ(velmora_KeyFile(v.h, (scratch() / "none.xml").c_str()), VELMORA_ERR_FILE_NOT_FOUND);
    EXPECT_STREQ(velmora_error_description(v.h), "File not found");
    // Dates are read month first. 31 is no month, and the text is refused rather than read again
    // as day first.
    EXPECT_EQ(velmora_StartDate(v.h, "31/12/2024"), VELMORA_ERR_TYPE_MISMATCH);
    EXPECT_EQ(velmora_RowValue(v.h, 0, 0, &text), VELMORA_ERR_SUBSCRIPT);

    // A NULL text is an empty one; a NULL handle is no object.
    EXPECT_EQ(velmora_OrgID(v.h, nullptr), VELMORA_OK);
    EXPECT_EQ(velmora_GetOrgID(v.h, nullptr, &text), VELMORA_OK);
    EXPECT_EQ(velmora_GetOrgCount(nullptr, &n), VELMORA_ERR_NO_OBJECT);
    velmora_release(nullptr);
}

// Collects what the message handler is given, as pairs of text and style.
struct CMessages {
    std::vector<std::pair<std::string, int>> seen;
    // Being static, it can be passed as a plain function pointer. The object to fill arrives
    // through user, the second argument of velmora_set_message_handler.
    static void handle(void* user, const char* title, const char* text, int style)
    {
        EXPECT_STREQ(title, "Velmora");
        // The text is stored as a std::string, so the record does not depend on the pointer after
        // the handler returns.
        static_cast<CMessages*>(user)->seen.emplace_back(text, style);
    }
};

TEST_F(VelmoraTest, CInterfaceHandsMessagesToTheClientsHandler)
{
    CMessages received;
    // Registration takes no handle, so it is not tied to one instance and can come before the
    // first is created.
    velmora_set_message_handler(&CMessages::handle, &received);
    {
        Handle v;
        velmora_KeyFile(v.h, writeFile("key.xml", StandardKeyFile()).c_str());
        velmora_OrgID(v.h, "ORG-1");
        velmora_TransferURL(v.h, server().url().c_str());
        server().answer(HtmlPage());
        int ok = -1;
        // A failed transfer is not an error number here: the call returns VELMORA_OK, ok becomes 0
        // and the reason goes to the handler.
        ASSERT_EQ(velmora_LoadProducts(v.h, &ok), VELMORA_OK);
        EXPECT_EQ(ok, 0);
    }
    // The handler holds a pointer to a local object, so it is taken out before that object goes.
    velmora_set_message_handler(nullptr, nullptr);
    ASSERT_EQ(received.seen.size(), 1u);
    // Searching backwards from position 0 can match at the start alone, so this tests the
    // beginning of the message and leaves the rest open.
    EXPECT_EQ(received.seen[0].first.rfind("Error in [TransferFile] of [modXML]:  ", 0), 0u);
    EXPECT_EQ(received.seen[0].second, VELMORA_MESSAGE_PLAIN);
    EXPECT_TRUE(messages().empty()) << "the fixture's handler was replaced";
}

} // namespace
} // namespace velmoratest
