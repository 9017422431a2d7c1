/*
 * Sends a page model to a PDF file or a printer, both painted through PaintPage at a scale of the
 * device's resolution over 72. Each page is requested from the model before it is painted, because
 * a lazy model may throw ReportError at that point, which both loops turn into a false result.
 * PrintReport picks the model and the page range, then hands both to PrintPages.
 */
#include "platform/report/Printing.h"

#include "platform/report/Renderer.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

namespace ks::report {

namespace {
QString gPdfCreator;
} // namespace

void SetPdfCreator(const QString& creator)
{
    gPdfCreator = creator;
}

QString PdfCreator()
{
    return gPdfCreator;
}

QStringList PrinterNames()
{
    QStringList names = QPrinterInfo::availablePrinterNames();
    names << QString::fromLatin1(kPdfPrinterName);
    return names;
}

bool HasPrinter()
{
    return !PrinterNames().isEmpty();
}

QPageSize DefaultPrinterPaperSize()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return QPageSize();
    return info.defaultPageSize();
}

bool ExportPdf(const PageModel& model, const QString& path, const QString& title, QString* why)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (why)
            *why = file.errorString();
        return false;
    }
    {
        QPdfWriter writer(&file);
        writer.setTitle(title);
        writer.setCreator(gPdfCreator);
        writer.setResolution(600);
        QPageLayout layout = model.layout;
        // Item positions already count from the paper's corner, so this copy of the layout gets
        // zero margins; otherwise the painter's origin would shift by the margin.
        layout.setMargins(QMarginsF(0, 0, 0, 0));
        writer.setPageLayout(layout);
        QPainter painter;
        if (!painter.begin(&writer)) {
            if (why)
                *why = QStringLiteral("The PDF file cannot be written");
            file.cancelWriting();
            return false;
        }
        const double scale = writer.resolution() / 72.0;
        for (int p = 0; p < model.pageCount(); ++p) {
            if (p > 0)
                writer.newPage();
            // A page laid out now reads its rows now: a read that fails leaves no file.
            try {
                model.page(p);
            } catch (const ReportError& e) {
                // The painter still writes through the writer into the file, so it ends before the
                // file is cancelled.
                painter.end();
                if (why)
                    *why = e.description();
                file.cancelWriting();
                return false;
            }
            PaintPage(painter, model, p, scale);
        }
        painter.end();
    }
    // The block above has destroyed the painter and the writer, so the PDF is complete before
    // commit puts it in place of the file at PATH.
    if (!file.commit()) {
        if (why)
            *why = file.errorString();
        return false;
    }
    return true;
}

bool PrintPages(const PageModel& model, QPrinter& printer, int from, int to)
{
    // The range is clamped to the model: with 5 pages, 0..0 becomes 1..5 and 3..9 becomes 3..5,
    // while 7..9 is empty and returns true without starting a print job.
    from = std::max(1, from);
    to = std::min(model.pageCount(), to <= 0 ? model.pageCount() : to);
    if (from > to)
        return true;
    printer.setFullPage(true);
    QPageLayout layout = model.layout;
    layout.setMargins(QMarginsF(0, 0, 0, 0));
    printer.setPageLayout(layout);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const double scale = printer.resolution() / 72.0;
    for (int p = from; p <= to; ++p) {
        if (p > from)
            printer.newPage();
        try {
            model.page(p - 1);
        } catch (const ReportError&) {
            printer.abort();
            painter.end();
            return false;
        }
        PaintPage(painter, model, p - 1, scale);
    }
    return painter.end();
}

bool PrintReport(Report& report, QPrinter& printer)
{
    // Zeros mean all pages to PrintPages, and they stay unless the printer has a page range set.
    int from = 0, to = 0;
    if (printer.printRange() == QPrinter::PageRange) {
        from = printer.fromPage();
        to = printer.toPage();
    }
    const QPageSize printerPaper = printer.pageLayout().pageSize();
    if (!report.keepsOwnPaper() && printerPaper.isValid() && !printerPaper.isEquivalentTo(report.paperSize())) {
        // This separate model is laid out whole, and the report's cached pages stay on their own
        // paper.
        const PageModel other = report.layoutFor(printerPaper);
        return PrintPages(other, printer, from, to);
    }
    return PrintPages(report.preview(), printer, from, to);
}

} // namespace ks::report
