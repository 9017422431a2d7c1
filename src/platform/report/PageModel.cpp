/*
 * Serves the pages of a report, laying each one out at its first request when a layouter is set,
 * and turns placed items into printed text. page() fills the mutable page list and its laid-out
 * flags even on a const model, and layOutAll and both texts functions go through it. Page numbers
 * and the page count are worked out when the text is read, from the size of the page list.
 */
#include "platform/report/PageModel.h"

#include <QCoreApplication>
#include <QLocale>

namespace ks::report {

const Page& PageModel::page(int index) const
{
    Page& p = pages.at(size_t(index));
    if (layouter_ && !laidOut_[size_t(index)]) {
        // The flag is set only after layOut returns, so a layout that throws leaves the page to be
        // tried again at the next request.
        p = layouter_->layOut(index);
        laidOut_[size_t(index)] = true;
    }
    return p;
}

void PageModel::layOutAll() const
{
    for (int i = 0; i < pageCount(); ++i)
        page(i);
}

bool PageModel::isLaidOut(int index) const
{
    return index >= 0 && index < pageCount() && (!layouter_ || laidOut_[size_t(index)]);
}

void PageModel::setLayouter(std::shared_ptr<PageLayouter> layouter)
{
    layouter_ = std::move(layouter);
    // One flag per page: the list must already have its final length here, even though its pages
    // are still empty.
    laidOut_.assign(pages.size(), false);
}

QString PageModel::textOf(const PlacedItem& item, int page) const
{
    if (!item.special)
        return item.text;
    // Pages count from 0 inside and from 1 in print: index 0 with the text "Page %1" gives "Page
    // 1", and with an empty text just "1".
    const QString n = QString::number(page + 1);
    const QString count = QString::number(pageCount());
    switch (item.specialKind) {
    case SpecialKind::PageNumber: return item.text.isEmpty() ? n : item.text.arg(n);
    case SpecialKind::PageCount: return item.text.isEmpty() ? count : item.text.arg(count);
    case SpecialKind::PageNofM:
        return (item.text.isEmpty() ? QCoreApplication::translate("ks::report::PageModel", "Page %1 of %2") : item.text)
            .arg(n, count);
    case SpecialKind::PrintDate: return QLocale().toString(printedAt.date(), QLocale::ShortFormat);
    case SpecialKind::PrintTime: return QLocale().toString(printedAt.time(), QLocale::ShortFormat);
    }
    return QString();
}

QStringList PageModel::texts(int page) const
{
    QStringList out;
    if (page < 0 || page >= pageCount())
        return out;
    for (const PlacedItem& it : this->page(page).items)
        if (it.kind != ItemKind::Line && it.kind != ItemKind::Box)
            out << textOf(it, page);
    return out;
}

QStringList PageModel::texts(int page, const PlacedBand& band) const
{
    QStringList out;
    if (page < 0 || page >= pageCount())
        return out;
    const auto& items = this->page(page).items;
    for (int i = band.firstItem; i < band.firstItem + band.itemCount && i < int(items.size()); ++i)
        if (items[size_t(i)].kind != ItemKind::Line && items[size_t(i)].kind != ItemKind::Box)
            out << textOf(items[size_t(i)], page);
    return out;
}

} // namespace ks::report
