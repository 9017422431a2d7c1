#pragma once
// A laid-out report: pages of placed bands and items in points from the paper's top left.
// Preview, print and export all paint this one model, so their pages agree.
#include "platform/report/Template.h"

#include <QDateTime>
#include <QLineF>
#include <QRectF>
#include <memory>
#include <vector>

namespace ks::report {

enum class BandKind { ReportHeader, PageHeader, GroupHeader, Details, Child, GroupFooter, PageFooter, ReportFooter };

struct PlacedBand {
    BandKind kind = BandKind::Details;
    int level = 0; // 1 for GH1, 2 for GH2, else 0
    int row = -1;  // main row in report order, -1 when none
    int childRow = -1;
    int column = 0; // detail column (from 0)
    QRectF rect;
    int firstItem = 0; // the band's items in Page::items
    int itemCount = 0;
};

struct PlacedItem {
    ItemKind kind = ItemKind::Text;
    QRectF rect;
    QString text; // ready to print; for special fields see PageModel::textOf
    bool special = false;
    SpecialKind specialKind = SpecialKind::PageNumber;
    FontSpec font;
    Qt::Alignment align = Qt::AlignLeft;
    bool wrap = false;
    bool clip = true;
    bool border = false;
    double lineWidth = 0.5;
};

struct Page {
    std::vector<PlacedBand> bands;
    std::vector<PlacedItem> items;
};

// Lays out one page of a report whose page breaks are known.
class PageLayouter {
public:
    virtual ~PageLayouter() = default;
    virtual Page layOut(int page) = 0;
};

struct PageModel {
    QPageLayout layout; // paper and orientation the pages were laid out for
    // Every page. A model laid out lazily holds each page empty until page() first asks for it;
    // painting, printing and export ask through page(), so they see the same pages either way.
    mutable std::vector<Page> pages;
    int rowCount = 0;
    QDateTime printedAt;

    int pageCount() const { return int(pages.size()); }
    // Page PAGE (from 0), laid out now when it has not been.
    const Page& page(int page) const;
    // Lays out every page not laid out yet.
    void layOutAll() const;
    bool isLaidOut(int page) const;
    // Makes the model lazy: its pages are laid out by LAYOUTER as they are asked for.
    void setLayouter(std::shared_ptr<PageLayouter> layouter);
    QSizeF paperPoints() const { return layout.fullRect(QPageLayout::Point).size(); }
    // The text an item prints on page PAGE (from 0): special fields are resolved here, because
    // the page count is known only when every page is laid out.
    QString textOf(const PlacedItem& item, int page) const;
    // Every text of a page, in placing order (tests and text export).
    QStringList texts(int page) const;
    // The texts of one placed band.
    QStringList texts(int page, const PlacedBand& band) const;

private:
    std::shared_ptr<PageLayouter> layouter_;
    mutable std::vector<bool> laidOut_; // per page, while a layouter is set
};

} // namespace ks::report
