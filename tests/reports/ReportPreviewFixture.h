#pragma once
// A report test whose previews are caught: each run's texts, page by page, and how many ran; and
// the read-back of the last run as a PDF through pdftotext, checked piece by piece in order.
#include "ReportsFixture.h"

#include "base/ShellLink.h"
#include "common/PdfText.h"
#include "platform/report/PageModel.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/ui/TestHost.h"
#include "reportkit/ReportRunner.h"
#include "app/frmPrint.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QStringList>
#include <functional>
#include <initializer_list>

namespace ks::test {

// Every text of REPORT, page by page.
inline QStringList ReportTexts(report::Report& r)
{
    QStringList out;
    const report::PageModel& m = r.pages();
    for (int p = 0; p < m.pageCount(); ++p)
        out << m.texts(p);
    return out;
}

// Expects each of PIECES in TEXT, each after the one before.
inline void ExpectInOrder(const QString& text, std::initializer_list<const char*> pieces)
{
    qsizetype at = 0;
    for (const char* piece : pieces) {
        const qsizetype found = text.indexOf(QLatin1String(piece), at);
        EXPECT_GE(found, 0) << piece << "\n" << text.toStdString();
        if (found >= 0)
            at = found;
    }
}

// Opens a report dialog FORM from OPEN (a menu row), lets DRIVE make the report through its widgets
// and closes the preview it shows; the preview's texts, empty when none showed.
template <class Form>
QStringList PreviewFromMenu(ui::ScopedTestHost& host, QAction* open, const std::function<void(Form&)>& drive)
{
    QStringList seen;
    host.queueModal([&](QDialog& d) {
        auto& form = dynamic_cast<Form&>(d);
        host.queueModal([&](QDialog& preview) {
            if (dynamic_cast<frmPrint*>(&preview))
                seen = ReportTexts(*gRptReport);
            preview.close();
        });
        drive(form);
    });
    open->trigger();
    return seen;
}

class ReportPreviewTest : public ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        gShell.showReportPreview = [this](bool) {
            texts = ReportTexts(*gRptReport);
            ++shown;
        };
    }
    void TearDown() override
    {
        gShell.showReportPreview = nullptr;
        gRptReport.reset();
        ReportsTest::TearDown();
    }
    // The last run exported as NAME in the program folder and read back.
    QString lastRunAsPdfText(const QString& name)
    {
        const QString pdf = homeFile(name);
        EXPECT_TRUE(report::ExportPdf(gRptReport->pages(), pdf, gRptReport->title()));
        return PdfText(pdf);
    }
    QStringList texts;
    int shown = 0;
};

} // namespace ks::test
