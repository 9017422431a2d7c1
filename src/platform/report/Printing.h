#pragma once
// Printing and PDF export of a laid-out report. The program chooses the printer and paper of
// each job; nothing here changes the desktop's default printer or leaves a setting changed.
#include "platform/report/PageModel.h"

#include <QPageSize>
#include <QStringList>

class QPrinter;

namespace ks::report {

class Report;

// The paper of the default printer; not valid when there is no printer or it cannot be read.
QPageSize DefaultPrinterPaperSize();
// The name the desktop's print dialog gives its PDF file printer.
inline constexpr const char* kPdfPrinterName = "Print to File (PDF)";
// The printers a report can go to: the installed ones, then the PDF file printer, which every
// desktop has (the runtime lays out and exports through the PDF writer without any printer).
QStringList PrinterNames();
// True when something can print: always, since the PDF file printer is there.
bool HasPrinter();

// The creator PDF files name; the program sets it at start-up (none until then).
void SetPdfCreator(const QString& creator);
QString PdfCreator();

// Writes every page of MODEL to a PDF file at PATH on the model's paper and orientation, with
// vector text. Writes a temporary file and renames it, so a failed export leaves an earlier
// file alone. Returns false with WHY set when it cannot.
bool ExportPdf(const PageModel& model, const QString& path, const QString& title, QString* why = nullptr);

// Prints REPORT on PRINTER: the printer's page range (all pages when none is set), copies as the
// printer says. When the printer's paper differs from the report's and the report does not keep
// its own paper, the report is laid out again for the printer's paper. Returns false when the
// printer cannot be started.
bool PrintReport(Report& report, QPrinter& printer);

// Paints MODEL's pages FROM..TO (from 1, inclusive) on PRINTER.
bool PrintPages(const PageModel& model, QPrinter& printer, int from, int to);

} // namespace ks::report
