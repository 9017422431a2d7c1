// The data query: its result codes, its request, and the table it builds from the reply.
#include "VelmoraTest.h"

#include "clsVelmora.h"

namespace velmoratest {
namespace {

using Velmora::clsVelmora;

// Turns a call into its error number, with 0 for a call that succeeds. Exceptions of other types
// pass through and fail the test.
int errorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const Velmora::Error& error) {
        return error.number();
    }
    return 0;
}

// Gives each test a fully configured instance and a server that is ready with a good data reply. A
// test then changes the one thing it is about.
class GetDataTest : public VelmoraTest {
protected:
    void SetUp() override
    {
        // The base comes first, because configure uses its server and its scratch folder.
        VelmoraTest::SetUp();
        v = std::make_unique<clsVelmora>();
        configure(*v);
        server().answer(ZipReply(DataReply()));
    }
    void TearDown() override
    {
        // The instance goes before the base takes down what it was using.
        v.reset();
        VelmoraTest::TearDown();
    }
    // Every setting GetData tests, in place.
    void configure(clsVelmora& c, bool withDates = true, bool withFlag = true)
    {
        // The key file comes first because reading it replaces the project ID. A ProjectID call
        // made later, as in the case for code 6, therefore holds.
        c.KeyFile(writeFile("key.xml", StandardKeyFile()));
        c.OrgID("ORG-1");
        c.TransferURL(server().url());
        c.ClientAppName("Meet Desk");
        if (withDates) {
            // The two dates are typed in different forms on purpose; both go out as
            // month/day/year.
            c.StartDate("1/2/2024");
            c.EndDate("2024-12-31");
        }
        if (withFlag)
            c.SelectAllProducts(true);
    }
    std::unique_ptr<clsVelmora> v;
};

TEST_F(GetDataTest, EachMissingSettingHasItsCodeAndSendsNothing)
{
    struct Case {
        int code;
        std::function<void(clsVelmora&)> spoil;
    };
    // Each entry takes away one setting from a complete set. The two date cases work through a
    // second instance: it shares the thread's state, so what it clears is also missing for the
    // instance under test.
    const std::vector<Case> cases = {
        {1, [](clsVelmora& c) { c.TransferURL(""); }},
        {2, [](clsVelmora& c) { c.ClientAppName(""); }},
        {3, [&](clsVelmora& c) { c.KeyFile(writeFile("nouser.xml", "<ProjectID>P</ProjectID><UserPassword>x</UserPassword>")); }},
        {3, [&](clsVelmora& c) { c.KeyFile(writeFile("nopw.xml", "<ProjectID>P</ProjectID><UserID>u</UserID>")); }},
        // A date cannot be set empty; a new instance on the thread empties both.
        // clang-format off
        {4, [&](clsVelmora&) { clsVelmora again; configure(again, false); again.StartDate("1/1/2024"); }},
        {4, [&](clsVelmora&) { clsVelmora again; configure(again, false); again.EndDate("1/1/2024"); }},
        {5, [](clsVelmora& c) { c.SelectAllProducts(false); c.ClearProducts(); }},
        // clang-format on
        {6, [](clsVelmora& c) { c.ProjectID(""); }},
        {7, [](clsVelmora& c) { c.OrgID(""); }},
    };
    for (const Case& c : cases) {
        // Creating an instance empties the shared settings, so what one case spoiled does not
        // reach the next.
        clsVelmora instance;
        configure(instance);
        c.spoil(instance);
        EXPECT_EQ(instance.GetData(), c.code);
        // These codes come from local checks, so there is no server message to go with them.
        EXPECT_EQ(instance.ServerErrorMessage(), "");
    }
    EXPECT_EQ(server().count(), 0u);

    clsVelmora instance;
    configure(instance);
    // The counterpart of the case for code 5: with the flag off, a single chosen product is
    // enough.
    instance.SelectAllProducts(false);
    instance.ProductID("P-100");
    EXPECT_EQ(instance.GetData(), 0) << "with every setting in place";
}

TEST_F(GetDataTest, TableHoldsTheColumnsTypesAndDecodedRows)
{
    ASSERT_EQ(v->GetData(), 0);
    EXPECT_TRUE(messages().empty());
    ASSERT_EQ(v->ColumnCount(), 6);
    EXPECT_EQ(v->ColumnName(1), "AthName");
    EXPECT_EQ(v->ColumnLabel(1), "Athlete name");
    EXPECT_EQ(v->ColumnLabel(4), "Active?");
    EXPECT_EQ(v->ColumnName(0), "") << "column 0 is the text before the first column";

    const std::vector<int16_t> types = {0, 1, 2, 0, 0, 0}; // text, number, date, yes/no, list, other
    for (int32_t i = 1; i <= 6; ++i)
        EXPECT_EQ(v->ColumnDataType(i), types[static_cast<std::size_t>(i - 1)]) << i;
    // Unlike ColumnName and RowValue, this getter gives 0 for a column that does not exist. That
    // is also the number for text, so 0 alone does not prove that the column is there.
    EXPECT_EQ(v->ColumnDataType(0), 0);
    EXPECT_EQ(v->ColumnDataType(7), 0);

    EXPECT_EQ(v->ColumnNumber("athname"), 1);
    EXPECT_EQ(v->ColumnNumber("MEETDATE"), 3);
    EXPECT_EQ(v->ColumnNumber("Wind"), 6);
    EXPECT_EQ(v->ColumnNumber("Nothing"), 0);

    // The count is the one the reply states, not the number of rows it sent: row 3 is counted
    // although it has no values.
    ASSERT_EQ(v->RowCount(), 3);
    EXPECT_EQ(v->RowValue(1, 1), "Ann O'Neil");
    EXPECT_EQ(v->RowValue(2, 1), "12.5");
    EXPECT_EQ(v->RowValue(3, 1), "04/05/2024");
    EXPECT_EQ(v->RowValue(6, 1), "+1.2");
    EXPECT_EQ(v->RowValue(1, 2), "Bo <Lee>");
    EXPECT_EQ(v->RowValue(3, 2), "");
    EXPECT_EQ(v->RowValue(1, 3), "") << "a row the reply did not send is empty";
    // Index 0 is inside the table for both columns and rows, and reads as empty instead of
    // failing.
    EXPECT_EQ(v->RowValue(0, 0), "");
    EXPECT_EQ(v->RowValue(0, 1), "");
    EXPECT_EQ(v->RowValue(1, 0), "");
}

TEST_F(GetDataTest, IndexesOutsideTheTableFail)
{
    // -1 means that there is no response text at all; a response text without columns gives 0.
    EXPECT_EQ(v->ColumnCount(), -1);
    EXPECT_EQ(errorOf([&] { v->ColumnName(0); }), 9) << "no response text yet";
    EXPECT_EQ(errorOf([&] { v->RowValue(0, 0); }), 9) << "no table yet";
    EXPECT_EQ(errorOf([&] { v->RowCount(); }), 13);

    ASSERT_EQ(v->GetData(), 0);
    // The table has columns 0 to 6 and rows 0 to 3, so these pairs lie just outside each end. The
    // captures are written as column = column because a structured binding could not be captured
    // by name before C++20.
    for (auto [column, row] : std::vector<std::pair<int32_t, int32_t>>{{7, 1}, {-1, 1}, {1, 4}, {1, -1}})
        EXPECT_EQ(errorOf([&, column = column, row = row] { v->RowValue(column, row); }), 9) << column << "," << row;
    EXPECT_EQ(errorOf([&] { v->ColumnName(7); }), 9);
    EXPECT_EQ(errorOf([&] { v->ColumnLabel(-1); }), 9);
}

TEST_F(GetDataTest, RequestCarriesTheDatesOrgAndFlag)
{
    ASSERT_EQ(v->GetData(), 0);
    const SeenRequest seen = server().last();
    // The text after << is evaluated only when the assertion fails, so front() is not called on an
    // empty list.
    ASSERT_TRUE(seen.problems.empty()) << seen.problems.front();
    EXPECT_EQ(seen.value("QueryType"), "1");
    // 1/2/2024 is padded to 01/02/2024, and each slash is then coded as %2F.
    EXPECT_EQ(seen.value("Parameter:StartDate"), "01%2F02%2F2024");
    EXPECT_EQ(seen.value("Parameter:EndDate"), "12%2F31%2F2024");
    EXPECT_EQ(seen.value("RequestOrg/UUID"), "ORG-1");
    EXPECT_EQ(seen.value("RequestOrg/SelectAllProductsFlag"), "T");
    // Checks the raw text because the parsed values are kept by name and would not show that
    // StartDate comes directly before EndDate.
    EXPECT_NE(seen.document.find("<QueryParameters><QueryParameter><ParameterName>StartDate"
                                 "</ParameterName><ParameterValue>01%2F02%2F2024</ParameterValue>"
                                 "</QueryParameter><QueryParameter><ParameterName>EndDate"),
              std::string::npos);
}

TEST_F(GetDataTest, SelectedProductsGoOutOnlyWhenNotAllAreSelected)
{
    // The list keeps the order of the calls and its duplicates. The ID with & and < also shows
    // that the text is escaped, since the server has to parse it back to the same characters.
    v->ProductID("P-200");
    v->ProductID("P&<1>");
    v->ProductID("P-200");
    ASSERT_EQ(v->GetData(), 0);
    EXPECT_TRUE(server().last().productUuids.empty()) << "the flag is T";

    // The IDs were held back, not dropped: turning the flag off sends the list that was built
    // before the first query.
    v->SelectAllProducts(false);
    ASSERT_EQ(v->GetData(), 0);
    EXPECT_EQ(server().last().value("RequestOrg/SelectAllProductsFlag"), "F");
    EXPECT_EQ(server().last().productUuids, (std::vector<std::string>{"P-200", "P&<1>", "P-200"}));
}

TEST_F(GetDataTest, FlagNeverSetBecomesNotAll)
{
    clsVelmora fresh; // the flag is empty again
    // Leaves the flag unset while everything else is in place.
    configure(fresh, true, false);
    ASSERT_EQ(fresh.GetData(), 0) << "an empty flag passes the selection test";
    EXPECT_EQ(server().last().value("RequestOrg/SelectAllProductsFlag"), "F");
    EXPECT_TRUE(server().last().productUuids.empty());
    // The first call stored F in place of the empty flag. With no product chosen, the second call
    // therefore stops at the selection test.
    EXPECT_EQ(fresh.GetData(), 5) << "the flag now reads F";
}

TEST_F(GetDataTest, FailedTransferIsTwelveAndKeepsTheEarlierTable)
{
    ASSERT_EQ(v->GetData(), 0);
    // An HTML page and a closed connection count as the same failure. The response text is
    // emptied, which gives the -1, while the table and the column lists stay.
    for (const Reply& reply : {HtmlPage(), NoAnswer()}) {
        server().answer(reply);
        EXPECT_EQ(v->GetData(), 12);
        EXPECT_EQ(v->ColumnCount(), -1);
        EXPECT_EQ(v->RowValue(1, 1), "Ann O'Neil");
        EXPECT_EQ(v->ColumnNumber("Mark"), 2);
    }
    // One message for each of the two failed transfers.
    EXPECT_EQ(messages().size(), 2u);
}

TEST_F(GetDataTest, FailureReplyIsThirteenWithTheServersMessage)
{
    ASSERT_EQ(v->GetData(), 0);
    // The description is URL-coded in the reply, so each + comes out as a space in the message.
    server().answer(FailureReply("0", "Date+range+too+long"));
    EXPECT_EQ(v->GetData(), 13);
    EXPECT_EQ(v->ServerErrorMessage(), "Date range too long");
    EXPECT_EQ(v->ColumnCount(), 0) << "the failure reply stays as the response text";
    EXPECT_EQ(v->RowValue(1, 1), "Ann O'Neil");
    // A refusal by the server is told through the code and ServerErrorMessage, not through the
    // message handler.
    EXPECT_TRUE(messages().empty());

    server().answer(ZipReply(DataReply()));
    EXPECT_EQ(v->GetData(), 0);
    EXPECT_EQ(v->ServerErrorMessage(), "");
}

TEST_F(GetDataTest, MalformedSuccessRepliesFailTheCall)
{
    ASSERT_EQ(v->GetData(), 0);
    const std::string column = "<ResponseColumn><ColumnName>A</ColumnName><ColumnDataType>TEXT</ColumnDataType>";
    struct Case {
        // The tableKept field says whether the earlier table must survive the failure. Where it is
        // false, nothing is checked about the table.
        std::string reply;
        int error;
        bool tableKept;
    };
    // The order matters, because all cases share one instance. Bad row counts fail before the old
    // table is replaced and come first; replies that fail while their rows are being read come
    // last.
    const std::vector<Case> cases = {
        {"<Response>" + column + "</Response>", 13, true}, // no row count
        {"<RowCount>many</RowCount>" + column, 13, true},
        {"<RowCount>-1</RowCount>" + column, 9, true},
        {"<RowCount>1</RowCount>" + column + "<ResponseRow><Val>a</Val><ResponseRow><Val>b</Val>", 9, false},
        {"<RowCount>1</RowCount>" + column + "<ResponseColumn><ResponseRow><Val>a</Val>", 9, false},
        {"<RowCount>1</RowCount>" + column + "<ResponseRow><Val>a", 5, false},
    };
    for (const Case& c : cases) {
        server().answer(ZipReply(c.reply));
        EXPECT_EQ(errorOf([&] { v->GetData(); }), c.error) << c.reply;
        if (c.tableKept) {
            EXPECT_EQ(v->RowValue(1, 1), "Ann O'Neil") << c.reply;
        }
        // Holds for every case, so the column lists are replaced only after the rows have been
        // read.
        EXPECT_EQ(v->ColumnNumber("AthName"), 1) << "the column lists describe the previous reply";
    }
}

TEST_F(GetDataTest, HugeRowCountCostsNothing)
{
    // The count is the largest int32_t, with one row sent. A table allocated at the stated size
    // would need billions of cells, so rows that were not sent must take no space and still read
    // as empty.
    server().answer(ZipReply("<RowCount>2147483647</RowCount><ResponseColumn><ColumnName>A</ColumnName>"
                             "<ResponseRow><Val>x</Val></ResponseRow>"));
    ASSERT_EQ(v->GetData(), 0);
    EXPECT_EQ(v->RowValue(1, 1), "x");
    EXPECT_EQ(v->RowValue(1, 2147483647), "");
}

TEST_F(GetDataTest, ReleasingAnyInstanceEmptiesTheColumnLists)
{
    ASSERT_EQ(v->GetData(), 0);
    {
        clsVelmora other;
    }
    // The first instance is still alive but loses its data, because the column lists and the table
    // belong to the thread and not to an instance.
    EXPECT_EQ(v->ColumnNumber("AthName"), 0);
    EXPECT_EQ(v->ColumnDataType(2), 0);
    EXPECT_EQ(errorOf([&] { v->RowValue(1, 1); }), 9) << "creating an instance discards the table";
}

TEST_F(GetDataTest, DatesAreReadAndWrittenMonthDayYear)
{
    struct Case {
        const char* typed;
        const char* stored; // "" when the text is not a date
    };
    // Two-digit years fall in both centuries: 99 becomes 1999 and 29 becomes 2029. 2/29/2023 fails
    // because that year has no such day, 13/1/2024 because the month is not swapped with the day,
    // and 1/2 because no year is filled in.
    const std::vector<Case> cases = {
        // clang-format off
        {"1/2/2024", "01%2F02%2F2024"},   {"12-31-99", "12%2F31%2F1999"},
        {"2/29/2024", "02%2F29%2F2024"},  {"2024-03-04", "03%2F04%2F2024"},
        {"3.4.29", "03%2F04%2F2029"},     {"2/29/2023", ""},
        {"13/1/2024", ""},                {"tomorrow", ""},
        // clang-format on
        {"1/2", ""},
    };
    for (const Case& c : cases) {
        if (!*c.stored) {
            EXPECT_EQ(errorOf([&] { v->StartDate(c.typed); }), 13) << c.typed;
            continue;
        }
        v->StartDate(c.typed);
        // The stored date has no getter in use here, so each case sends a query and reads the date
        // from the request.
        ASSERT_EQ(v->GetData(), 0);
        EXPECT_EQ(server().last().value("Parameter:StartDate"), c.stored) << c.typed;
    }
}

} // namespace
} // namespace velmoratest
