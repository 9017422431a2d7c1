#pragma once
// A report read back as a person reads its PDF: the last run exported through the runtime, and
// the same template rendered by ksreport over the report database the run filled, each read
// back through pdftotext.
#include "ReportPreviewFixture.h"

#include "common/PdfText.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "reportkit/ReportDatabase.h"
#include "reportkit/ReportRunner.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <initializer_list>

namespace ks::test {

// The ksreport tool of this build.
QString KsreportPath();

// The last run exported to PDF at PATH and read back.
inline QString LastRunPdfText(const QString& path)
{
    EXPECT_TRUE(gRptReport);
    if (!gRptReport)
        return QString();
    EXPECT_TRUE(report::ExportPdf(gRptReport->pages(), path, gRptReport->title()));
    return PdfText(path);
}

// The last run's template rendered by ksreport over the report database to PATH and read back.
inline QString KsreportPdfText(const QString& path)
{
    EXPECT_TRUE(gRptReport);
    if (!gRptReport)
        return QString();
    QProcess p;
    p.start(KsreportPath(), {gRptReport->path(), gRptPath, path});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return PdfText(path);
}

// TEXT without the day it was printed ("15 Sep 2026" in a page footer): ksreport prints on the
// real day, a test's run on the test's own.
inline QString WithoutPrintDate(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\b\\d{1,2} [A-Z][a-z]{2} \\d{4}\\b")));
}

// Makes each later run also rendered by ksreport into FOLDER, after the preview hook set before;
// the texts are added to RENDERED, which must outlive those runs.
inline void AlsoRenderWithKsreport(QStringList& rendered, const QString& folder)
{
    const auto before = gShell.showReportPreview;
    gShell.showReportPreview = [&rendered, folder, before](bool modal) {
        if (before)
            before(modal);
        rendered << KsreportPdfText(folder + QStringLiteral("/ksreport%1.pdf").arg(rendered.size()));
    };
}

// Both read-backs of the last run, written as BASE.pdf and BASE-ksreport.pdf, show PIECES in order.
inline void ExpectBothReadBacks(const QString& base, std::initializer_list<const char*> pieces)
{
    ExpectInOrder(LastRunPdfText(base + QStringLiteral(".pdf")), pieces);
    ExpectInOrder(KsreportPdfText(base + QStringLiteral("-ksreport.pdf")), pieces);
}

} // namespace ks::test
