#pragma once
// The meet report fixture whose previews are caught: each run's texts and how many ran.
#include "MeetReportsFixture.h"
#include "ReportPreviewFixture.h"

namespace ks::test {

class MeetReportsPreviewTest : public MeetReportsTest {
protected:
    void SetUp() override
    {
        MeetReportsTest::SetUp();
        gShell.showReportPreview = [this](bool) {
            texts = ReportTexts(*gRptReport);
            ++shown;
        };
    }
    void TearDown() override
    {
        gShell.showReportPreview = nullptr;
        gRptReport.reset();
        MeetReportsTest::TearDown();
    }
    QStringList texts;
    int shown = 0;
};

} // namespace ks::test
