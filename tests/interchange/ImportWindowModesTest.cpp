// The results import window and the file report window are one window in two modes: the report
// shows its variants and none of the import's options, the import the other way round.
#include "common/Drive.h"
#include "fixtures/ResultsFixture.h"
#include "interchange/frmImpCL.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/Host.h"
#include "ImportFileSupport.h"

#include <QCheckBox>
#include <QGroupBox>
#include <gtest/gtest.h>

namespace ks::test {
namespace {

class ImportWindowModesTest : public ResultsTest {};

TEST_F(ImportWindowModesTest, TheReportModeHidesEveryImportOptionAndShowsTheVariants)
{
    const QString path = WriteTestFile(homeFile(QStringLiteral("county.tcl")), OneDashFile().data());
    for (const bool reports : {false, true}) {
        SCOPED_TRACE(reports ? "file report" : "import");
        host.clear();
        host.queueFile(path);
        frmImpCL form;
        form.setProperty("forReports", reports);
        bool shown = false;
        host.queueModal(form.objectName(), [&](QDialog& d) {
            auto& f = dynamic_cast<frmImpCL&>(d);
            shown = true;
            for (int i : {0, 1, 2, 5, 6})
                EXPECT_EQ(f.SSChkImport[std::size_t(i)]->isVisible(), !reports) << "SSChkImport(" << i << ")";
            for (std::size_t i = 0; i < f.SSDateCbo.size(); ++i)
                EXPECT_EQ(f.SSDateCbo[i]->isVisible(), !reports) << "SSDateCbo(" << i << ")";
            for (std::size_t i = 0; i < f.optInOut.size(); ++i)
                EXPECT_EQ(f.optInOut[i]->isVisible(), !reports) << "optInOut(" << i << ")";
            EXPECT_EQ(f.SSFSDIF->isVisible(), reports);
            EXPECT_EQ(f.windowTitle() == QLatin1String("Export/Import File Reports"), reports) << f.windowTitle().toStdString();
            f.close();
        });
        ui::ShowModal(form);
        EXPECT_TRUE(shown);
    }
}

// Each control of an array is found by its name and index, as the window is driven and its texts
// are given.
TEST_F(ImportWindowModesTest, EachControlOfAnArrayCarriesItsOwnIndex)
{
    frmImpCL f;
    const auto expectNamed = [&f](const char* name, int index, QObject* control) {
        EXPECT_EQ(FindControl(f, QString::fromLatin1(name), index), control) << name << "(" << index << ")";
    };
    for (int i : {0, 1, 2, 5, 6})
        expectNamed("SSChkImport", i, f.SSChkImport[std::size_t(i)]);
    for (std::size_t i = 0; i < f.optInOut.size(); ++i)
        expectNamed("optInOut", int(i), f.optInOut[i]);
    for (std::size_t i = 0; i < f.SSOSDIF.size(); ++i)
        expectNamed("SSOSDIF", int(i), f.SSOSDIF[i]);
    for (std::size_t i = 0; i < f.lblRecs.size(); ++i) {
        expectNamed("lblRecs", int(i), f.lblRecs[i]);
        expectNamed("lblImported", int(i), f.lblImported[i]);
    }
}

} // namespace
} // namespace ks::test
