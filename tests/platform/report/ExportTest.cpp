// PDF export, printing a page range, and the viewer's paging and zoom.
#include "ReportFixture.h"

#include "common/PdfText.h"

#include "platform/report/Printing.h"
#include "platform/report/ReportViewer.h"

#include <QFile>
#include <QJsonArray>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

using ks::report::BandKind;

namespace ks::test {

class ReportExportTest : public ReportTest {
protected:
    // PlainList with one row per page: twelve rows, twelve pages.
    std::unique_ptr<report::Report> twelvePages()
    {
        return openEdited(QStringLiteral("PlainList.rpt"), [](QJsonObject& o) {
            // toObject() and toArray() return copies, so a change reaches the template only if
            // each level is written back into the one above it: first details into bands, then
            // bands into the root. The other edits of templates in these tests follow the same
            // pattern.
            QJsonObject bands = o["bands"].toObject();
            QJsonObject d = bands["details"].toObject();
            d["newPageAfter"] = true;
            bands["details"] = d;
            o["bands"] = bands;
        });
    }
};

TEST_F(ReportExportTest, PdfHasThePagesAndTextsOfThePageModel)
{
    if (!HavePoppler())
        GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) are not installed";
    auto r = twelvePages();
    const auto& m = r->pages();
    ASSERT_EQ(m.pageCount(), 12);
    const QString pdf = homeFile("out/plain.pdf");
    QDir().mkpath(homeFile("out"));
    QString why;
    // The creator is set apart from any single export, so it is cleared again below and later
    // exports do not carry it.
    report::SetPdfCreator(QStringLiteral("Kestrun")); // as the program sets it at start-up
    ASSERT_TRUE(report::ExportPdf(m, pdf, r->title(), &why)) << why.toStdString();
    report::SetPdfCreator(QString());
    EXPECT_EQ(PdfPages(pdf), 12);
    EXPECT_EQ(PdfInfo(pdf, QStringLiteral("Creator")), QStringLiteral("Kestrun"));
    // pdftotext ends each page with a form feed. The split can therefore give an empty thirteenth
    // part, which is why the check asks for at least 12.
    const QStringList pages = PdfText(pdf).split(u'\f');
    ASSERT_GE(pages.size(), 12);
    for (int p = 0; p < 12; ++p) {
        EXPECT_TRUE(pages[p].contains("Plain list")) << p;
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Page %1 of 12").arg(p + 1))) << pages[p].toStdString();
        // The text at index 1 is taken from the page model, so the PDF is compared with the layout
        // it was made from and not with a fixed list.
        EXPECT_TRUE(pages[p].contains(m.texts(p).at(1))) << p; // the row of that page
    }
    // Lopez is the last of the twelve rows, so the name belongs on the page at index 11.
    EXPECT_TRUE(pages[11].contains("Lopez"));

    // A failed export leaves an earlier file alone.
    EXPECT_FALSE(report::ExportPdf(m, homeFile("no/such/folder/x.pdf"), r->title(), &why));
    EXPECT_FALSE(why.isEmpty());
    // Both exports were given the same model but different paths. The first file must still open
    // and count its 12 pages after the second call has failed.
    EXPECT_EQ(PdfPages(pdf), 12);
}

TEST_F(ReportExportTest, PdfTextReadsLetterForLetterWithoutLigatures)
{
    if (!HavePoppler())
        GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) are not installed";
    auto r = openEdited(QStringLiteral("PlainList.rpt"), [](QJsonObject& o) {
        QJsonObject bands = o["bands"].toObject();
        QJsonObject header = bands["pageHeader"].toObject();
        QJsonArray items = header["items"].toArray();
        QJsonObject title = items[0].toObject();
        // The words hold the letter groups fi, ffi and fl, which many fonts draw as one joined
        // sign. Text taken from such a PDF may then lack the separate letters, and a search for
        // "office" would miss.
        title["text"] = QStringLiteral("Springfield office flyers");
        items[0] = title;
        header["items"] = items;
        bands["pageHeader"] = header;
        o["bands"] = bands;
    });
    const QString pdf = homeFile("letters.pdf");
    ASSERT_TRUE(report::ExportPdf(r->pages(), pdf, r->title()));
    EXPECT_TRUE(PdfText(pdf).contains("Springfield office flyers")) << PdfText(pdf).toStdString();
}

TEST_F(ReportExportTest, PrintsTheChosenPageRangeOnly)
{
    if (!HavePoppler())
        GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) are not installed";
    auto r = twelvePages();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = homeFile("printed.pdf");
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPrintRange(QPrinter::PageRange);
    // The range counts from 1 and includes both ends, so 3 to 4 gives two pages.
    printer.setFromTo(3, 4);
    ASSERT_TRUE(report::PrintReport(*r, printer));
    EXPECT_EQ(PdfPages(pdf), 2);
    const QString text = PdfText(pdf);
    // The printed pages keep their numbers from the whole report: they read 3 and 4 of 12, not 1
    // and 2 of 2.
    EXPECT_TRUE(text.contains("Page 3 of 12"));
    EXPECT_TRUE(text.contains("Page 4 of 12"));
    EXPECT_FALSE(text.contains("Page 5 of 12"));
    // The preview's own layout is untouched by printing.
    EXPECT_TRUE(r->paperSize().isEquivalentTo(QPageSize(QPageSize::Letter)));
}

TEST_F(ReportExportTest, ViewerPagesZoomsAndExports)
{
    auto r = twelvePages();
    // The viewer is handed a plain pointer to the report. As it is declared after r, it is
    // destroyed first and never outlives the report it shows.
    report::ReportViewer viewer;
    viewer.resize(900, 700);
    viewer.setReport(r.get());
    viewer.show();
    EXPECT_EQ(viewer.currentPage(), 1);
    EXPECT_EQ(viewer.pageBoxText(), "1 of 12");
    viewer.nextPage();
    viewer.nextPage();
    EXPECT_EQ(viewer.pageBoxText(), "3 of 12");
    viewer.lastPage();
    EXPECT_EQ(viewer.currentPage(), 12);
    // Paging past either end stays on the last or first page.
    viewer.nextPage();
    EXPECT_EQ(viewer.currentPage(), 12);
    viewer.firstPage();
    viewer.previousPage();
    EXPECT_EQ(viewer.currentPage(), 1);

    // A typed page number, as a person would type it in the page box.
    auto* box = viewer.findChild<QLineEdit*>("txtPage");
    ASSERT_TRUE(box);
    // The box shows text such as "1 of 12", so it is emptied before typing. After Return it holds
    // the full form again, with the new number.
    box->clear();
    QTest::keyClicks(box, "7");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(viewer.currentPage(), 7);
    EXPECT_EQ(box->text(), "7 of 12");
    // The keys go to the viewer itself; in the page box, Home would be a key for moving the text
    // cursor.
    QTest::keyClick(&viewer, Qt::Key_PageDown);
    EXPECT_EQ(viewer.currentPage(), 8);
    QTest::keyClick(&viewer, Qt::Key_Home);
    EXPECT_EQ(viewer.currentPage(), 1);

    viewer.setZoom(report::ReportViewer::ZoomMode::Percent, 200);
    EXPECT_EQ(viewer.zoomPercent(), 200);
    viewer.setZoom(report::ReportViewer::ZoomMode::FitWidth);
    const int fitWidth = viewer.zoomPercent();
    viewer.setZoom(report::ReportViewer::ZoomMode::FitPage);
    // A whole page has to fit in height as well as in width, so its zoom cannot be larger than the
    // fit to width. The two are equal where the width is the tighter limit.
    EXPECT_LE(viewer.zoomPercent(), fitWidth);
    EXPECT_FALSE(viewer.grab().isNull());

    bool closed = false;
    QObject::connect(&viewer, &report::ReportViewer::closeRequested, [&] { closed = true; });
    QTest::keyClick(&viewer, Qt::Key_Escape);
    EXPECT_TRUE(closed);

    // Export through the viewer: the suggested name is the report's title.
    QString suggested;
    viewer.setExportFolder(home());
    // Takes the place of a file dialog: it receives the suggested path and returns the chosen one.
    // An empty return counts as cancelling, and exportReport() then gives false.
    viewer.exportFileName = [&](const QString& s) {
        suggested = s;
        return homeFile("viewer.pdf");
    };
    EXPECT_TRUE(viewer.exportReport());
    EXPECT_TRUE(suggested.endsWith("/Plain list.pdf"));
    EXPECT_TRUE(QFile::exists(homeFile("viewer.pdf")));
    viewer.exportFileName = [](const QString&) { return QString(); };
    EXPECT_FALSE(viewer.exportReport()); // cancelled
}

TEST_F(ReportExportTest, LaysOutTenThousandRows)
{
    // The remainders spread the rows over seven events, from "Event 0" to "Event 6", both sexes,
    // ten point values and five split keys. Row 8, for example, is an M in "Event 1" with 8 points
    // and split 3.
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
         "INSERT INTO RMEETI (LAST, FIRST, EVENT, SEX, SCORE, CONVT, POINTS, SPLIT) "
         "SELECT printf('Name%05d', i), 'F', 'Event ' || (i % 7), iif(i % 2, 'F', 'M'), i, i, i % 10, i % 5 FROM n");
    auto r = open(QStringLiteral("MeetByEvent.rpt"));
    const auto& m = r->pages();
    // The 10000 new rows join the 12 the table already had.
    EXPECT_EQ(m.rowCount, 10012);
    EXPECT_GT(m.pageCount(), 200);
    // arg() fills both %1 marks with the same number, so the last page must name itself as the
    // last.
    EXPECT_TRUE(m.texts(m.pageCount() - 1).contains(QStringLiteral("Page %1 of %1").arg(m.pageCount())));
}

} // namespace ks::test

// A machine without an installed printer still prints to a PDF file, so the printer list is never
// empty and reports do not ask for a printer to be installed.
TEST(PrinterListTest, AlwaysHoldsThePdfFilePrinterLast)
{
    const QStringList names = ks::report::PrinterNames();
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.last(), QStringLiteral("Print to File (PDF)"));
    // Together with the check on the last entry this rules out a second copy earlier in the list.
    EXPECT_EQ(names.count(QStringLiteral("Print to File (PDF)")), 1);
    EXPECT_TRUE(ks::report::HasPrinter());
}
