#include "platform/report/PageModel.h"

#include <QLocale>

namespace ks::report {

QString PageModel::textOf(const PlacedItem& item, int page) const
{
    if (!item.special)
        return item.text;
    const QString n = QString::number(page + 1);
    const QString count = QString::number(pageCount());
    switch (item.specialKind) {
    case SpecialKind::PageNumber:
        return item.text.isEmpty() ? n : item.text.arg(n);
    case SpecialKind::PageCount:
        return item.text.isEmpty() ? count : item.text.arg(count);
    case SpecialKind::PageNofM:
        return (item.text.isEmpty() ? QStringLiteral("Page %1 of %2") : item.text).arg(n, count);
    case SpecialKind::PrintDate:
        return QLocale().toString(printedAt.date(), QLocale::ShortFormat);
    case SpecialKind::PrintTime:
        return QLocale().toString(printedAt.time(), QLocale::ShortFormat);
    }
    return QString();
}

QStringList PageModel::texts(int page) const
{
    QStringList out;
    if (page < 0 || page >= pageCount())
        return out;
    for (const PlacedItem& it : pages[size_t(page)].items)
        if (it.kind != ItemKind::Line && it.kind != ItemKind::Box)
            out << textOf(it, page);
    return out;
}

QStringList PageModel::texts(int page, const PlacedBand& band) const
{
    QStringList out;
    if (page < 0 || page >= pageCount())
        return out;
    const auto& items = pages[size_t(page)].items;
    for (int i = band.firstItem; i < band.firstItem + band.itemCount && i < int(items.size()); ++i)
        if (items[size_t(i)].kind != ItemKind::Line && items[size_t(i)].kind != ItemKind::Box)
            out << textOf(items[size_t(i)], page);
    return out;
}

} // namespace ks::report
