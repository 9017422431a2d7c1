// A result's splits as texts in RSPLITS: cumulative and subtractive, the final time after the
// last split, a result without a mark, a full row, and splits of an hour.
#include "ReportsFixture.h"

#include "reportkit/ReportSplits.h"

using namespace ks;
using ks::test::ReportsTest;

namespace {

class ReportSplitsTest : public ReportsTest {
protected:
    // The texts of RSPLITS row RESULT, up to the last that is not empty.
    QStringList texts(qint32 result, qint32 finalTime, int mode)
    {
        db::Recordset rs = gRptDb.OpenRecordset("RSPLITS", db::dbOpenTable);
        AddSplitsToReport(rs, result, 2, 1600, mode, finalTime);
        rs.Close();
        const QStringList out = splitTexts(result);
        gRptDb.Execute("DELETE * FROM RSPLITS");
        return out;
    }
};

TEST_F(ReportSplitsTest, CumulativeAndSubtractive)
{
    addSplits(7, {3000, 6100});
    EXPECT_EQ(texts(7, 9050, kSplitsCumulative), (QStringList{"30.00", "1:01.00", "1:30.50"}));
    EXPECT_EQ(texts(7, 9050, kSplitsSubtractive), (QStringList{"30.00", "31.00", "29.50"}));
    // A final time equal to the last split adds nothing; a result without a mark neither.
    EXPECT_EQ(texts(7, 6100, kSplitsCumulative), (QStringList{"30.00", "1:01.00"}));
    EXPECT_EQ(texts(7, 0, kSplitsCumulative), (QStringList{"30.00", "1:01.00"}));
    EXPECT_EQ(texts(7, 0, kSplitsSubtractive), (QStringList{"30.00", "31.00"}));
    // A split below the one before it: the difference as plain seconds.
    addSplits(8, {3000, 2850});
    EXPECT_EQ(texts(8, 2850, kSplitsSubtractive), (QStringList{"30.00", "1.50"}));
    // Splits of an hour and more fit their fields.
    addSplits(9, {372345});
    EXPECT_EQ(texts(9, 372400, kSplitsCumulative), (QStringList{"1:02:03.45", "1:02:04.00"}));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ReportSplitsTest, NoSplitsNoRowAndAFullRow)
{
    EXPECT_TRUE(texts(5, 9050, kSplitsCumulative).isEmpty());
    EXPECT_EQ(rows("RSPLITS"), 0);

    std::vector<qint32> many;
    for (int i = 1; i <= 33; ++i)
        many.push_back(i * 1000);
    addSplits(6, many);
    EXPECT_EQ(texts(6, 33000, kSplitsCumulative).size(), 33);
    // A 34th text has no field: it is left out and the row is still saved.
    const QStringList full = texts(6, 34500, kSplitsCumulative);
    ASSERT_EQ(full.size(), 33);
    EXPECT_EQ(full.last(), "5:30.00");
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ReportSplitsTest, SecondRowForOneResultIsRefused)
{
    addSplits(4, {1000});
    db::Recordset rs = gRptDb.OpenRecordset("RSPLITS", db::dbOpenTable);
    AddSplitsToReport(rs, 4, 2, 1600, kSplitsCumulative, 2000);
    host.queueAnswer(ui::vbIgnore);
    AddSplitsToReport(rs, 4, 2, 1600, kSplitsCumulative, 2000);
    rs.Close();
    EXPECT_EQ(rows("RSPLITS"), 1);
    ASSERT_EQ(host.prompts(ui::PromptKind::Message).size(), 1);
    EXPECT_EQ(host.prompts(ui::PromptKind::Message).first().title, "Program Error");
}

} // namespace
