// The meet box of the score sheets and the entry fee report: it opens on the current meet (the
// newest when none is current or the current one is gone) and each row chosen makes its own meet
// current, with two meets and with three.
#include "MeetReportsPreviewFixture.h"

#include "common/Drive.h"
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"
#include "reports/frmRptEntFees.h"
#include "reports/frmRptScoreSheets.h"

#include <QComboBox>

#include <functional>
#include <memory>

using namespace ks;
using ks::test::MeetRow;
using ks::test::pick;

namespace {

struct BoxForm {
    const char* name;
    std::function<std::unique_ptr<ui::Dialog>()> make;
    std::function<QComboBox*(ui::Dialog&)> box;
};

const BoxForm kForms[] = {
    {"score sheets", [] { return std::make_unique<frmRptScoreSheets>(); },
     [](ui::Dialog& d) { return static_cast<frmRptScoreSheets&>(d).cboMeets; }},
    {"entry fees", [] { return std::make_unique<frmRptEntFees>(); },
     [](ui::Dialog& d) { return static_cast<frmRptEntFees&>(d).cboMeets; }},
};

class ReportMeetBoxTest : public ks::test::MeetReportsPreviewTest {
protected:
    void SetUp() override
    {
        MeetReportsPreviewTest::SetUp();
        addTeam(QStringLiteral("CLB"));
        gTeamCount = GetTeamArray();
    }
    // COUNT meets a week apart, returned newest first as the box lists them.
    std::vector<qint32> meets(int count)
    {
        std::vector<qint32> ids;
        for (int i = 0; i < count; ++i)
            ids.insert(ids.begin(),
                       addMeet({.start = QDate(2024, 5, 4).addDays(7 * i), .name = QStringLiteral("Meet %1").arg(i + 1)}));
        return ids;
    }
};

TEST_F(ReportMeetBoxTest, OpensOnTheCurrentMeetAndEachRowChoosesItsOwn)
{
    for (const int count : {2, 3}) {
        const std::vector<qint32> ids = meets(count);
        // The meet current on opening: none, each listed one, one no longer there.
        std::vector<std::pair<qint32, int>> openings{{0, 0}, {ids.back() + 100, 0}};
        for (int r = 0; r < count; ++r)
            openings.emplace_back(ids[std::size_t(r)], r);
        for (const BoxForm& f : kForms)
            for (const auto& [current, shownRow] : openings) {
                SCOPED_TRACE(testing::Message() << f.name << ", " << count << " meets, current " << current);
                gCurrentMeet = current;
                std::unique_ptr<ui::Dialog> form = f.make();
                form->show();
                QComboBox* box = f.box(*form);
                ASSERT_EQ(box->count(), count);
                EXPECT_EQ(box->currentIndex(), shownRow);
                EXPECT_EQ(gCurrentMeet, ids[std::size_t(shownRow)]) << "the meet shown is the current one";
                // Every row, the newest and the oldest included, in both directions.
                std::vector<int> rows;
                for (int r = count - 1; r >= 0; --r)
                    rows.push_back(r);
                for (int r = 0; r < count; ++r)
                    rows.push_back(r);
                for (const int r : rows) {
                    ASSERT_TRUE(pick(*form, "cboMeets", r));
                    EXPECT_EQ(gCurrentMeet, ids[std::size_t(r)]) << "row " << r;
                    EXPECT_TRUE(box->currentText().endsWith(QStringLiteral("Meet %1").arg(count - r)));
                }
                form->close();
            }
        exec(QStringLiteral("DELETE FROM MEET"), {});
    }
}

} // namespace
