// State once per thread: instances on one thread share it, threads never see each other's.
#include "VelmoraTest.h"

#include "clsVelmora.h"

#include <latch>
#include <thread>

namespace velmoratest {
namespace {

using Velmora::clsVelmora;

// Filled by a worker and checked on the main thread after the join. No successful run gives the -1
// defaults, so a step that was not reached shows up in the checks.
struct ThreadResult {
    int32_t orgs = -1;
    std::string firstOrg;
    bool products = false;
    std::vector<std::string> productNames;
    int32_t code = -1;
    std::string cell;
};

TEST_F(VelmoraTest, TwoThreadsKeepTheirOwnState)
{
    // The partner answers by organisation, so each thread must get its own list and table.
    server().respond([](const SeenRequest& seen) {
        // The reply depends on the request alone, so the order in which the two threads' requests
        // arrive does not matter.
        const std::string org = seen.value("RequestOrg/UUID");
        if (seen.value("QueryType") == "3")
            return ZipReply("<ResponseRow><Val>" + org + "-P</Val><Val>Product+of+" + org + "</Val>");
        return ZipReply("<RowCount>1</RowCount><ResponseColumn><ColumnName>Org</ColumnName>"
                        "<ResponseRow><Val>"
                        + org + "</Val></ResponseRow>");
    });
    const std::string keyA = writeFile("a.xml", StandardKeyFile());
    const std::string keyB =
        writeFile("b.xml", std::string("<ProjectID>PB</ProjectID><UserID>") + kUser + "</UserID><UserPassword>" + kPassword
                               + "</UserPassword><Org><OrgID>OB</OrgID>"
                                 "<OrgName>Only+B</OrgName>");
    std::latch ready(2);
    auto work = [&](const std::string& key, ThreadResult& out) {
        // Created inside the thread, because the state belongs to the thread that uses the
        // instance.
        clsVelmora v;
        v.KeyFile(key);
        v.LoadOrgs();
        // If the state were shared, the later load would have replaced the earlier one by now, and
        // one thread would read the other's orgs below.
        ready.arrive_and_wait(); // both threads have loaded their key files before going on
        out.orgs = v.GetOrgCount();
        out.firstOrg = v.GetOrgName(1);
        v.OrgID(v.GetOrgID(out.firstOrg));
        v.TransferURL(server().url());
        v.ClientAppName("Threads");
        out.products = v.LoadProducts();
        for (int32_t i = 1; i <= v.GetProductCount(); ++i)
            out.productNames.push_back(v.GetProductName(i));
        v.SelectAllProducts(true);
        v.StartDate("1/1/2024");
        v.EndDate("1/31/2024");
        out.code = v.GetData();
        out.cell = out.code == 0 ? v.RowValue(1, 1) : "";
    };
    clsVelmora mine;
    mine.ProjectID("MAIN");
    ThreadResult a, b;
    // std::thread copies its arguments, so std::ref is needed for the results to reach a and b.
    // They may be read only after the joins.
    std::thread ta(work, keyA, std::ref(a));
    std::thread tb(work, keyB, std::ref(b));
    ta.join();
    tb.join();

    EXPECT_EQ(a.orgs, 3);
    EXPECT_EQ(a.firstOrg, "North High School");
    EXPECT_TRUE(a.products);
    EXPECT_EQ(a.productNames, std::vector<std::string>{"Product of ORG-1"});
    EXPECT_EQ(a.code, 0);
    EXPECT_EQ(a.cell, "ORG-1");

    EXPECT_EQ(b.orgs, 1);
    EXPECT_EQ(b.firstOrg, "Only B");
    EXPECT_EQ(b.productNames, std::vector<std::string>{"Product of OB"});
    EXPECT_EQ(b.code, 0);
    EXPECT_EQ(b.cell, "OB");

    // This thread's own state saw none of it.
    EXPECT_EQ(mine.GetProductCount(), 0);
    EXPECT_EQ(mine.ColumnCount(), -1);
    // One product request and one data request from each of two threads make 4.
    EXPECT_EQ(server().count(), 4u);
}

TEST_F(VelmoraTest, InstancesOnOneThreadShareTheirState)
{
    clsVelmora first;
    clsVelmora second; // created after the first, so it cleared nothing set yet
    // The steps alternate between the instances on purpose: the key file is named through the
    // first and loaded through the second, and the org set on the second must turn up in the
    // request that the first one sends.
    first.KeyFile(writeFile("key.xml", StandardKeyFile()));
    EXPECT_TRUE(second.LoadOrgs());
    EXPECT_EQ(second.GetOrgCount(), 3);
    second.OrgID("ORG-1");
    first.TransferURL(server().url());
    server().answer(ZipReply(ProductReply()));
    EXPECT_TRUE(first.LoadProducts());
    EXPECT_EQ(second.GetProductName(2), "Spikes & Blocks");
    EXPECT_EQ(server().last().value("RequestOrg/UUID"), "ORG-1");
}

} // namespace
} // namespace velmoratest
