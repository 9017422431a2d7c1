#include "data/ListFile.h"

#include <QFile>

namespace ks {

QStringList ListItems(const QString& text)
{
    QStringList items;
    const qsizetype n = text.size();
    qsizetype i = 0;
    bool afterComma = false;
    auto atLineEnd = [&](qsizetype k) { return k >= n || text[k] == QLatin1Char('\n') || text[k] == QLatin1Char('\r'); };
    while (i < n) {
        while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
            ++i;
        if (atLineEnd(i)) {
            if (afterComma)
                items << QString(); // "CAN," ends with an empty item
            afterComma = false;
            // A line end closes the line; an empty line gives nothing.
            if (i < n && text[i] == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
                ++i;
            ++i;
            continue;
        }
        QString item;
        if (text[i] == QLatin1Char('"')) {
            const qsizetype close = text.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype end = close < 0 ? n : close;
            item = text.mid(i + 1, end - i - 1);
            i = close < 0 ? n : close + 1;
            // Whatever follows the closing quote up to the separator is not part of the item.
            while (i < n && text[i] != QLatin1Char(',') && !atLineEnd(i))
                ++i;
        } else {
            const qsizetype start = i;
            while (i < n && text[i] != QLatin1Char(',') && !atLineEnd(i))
                ++i;
            item = text.mid(start, i - start).trimmed();
        }
        items << item;
        afterComma = i < n && text[i] == QLatin1Char(',');
        if (afterComma)
            ++i; // the line end, if that is the separator, is consumed at the top
    }
    if (afterComma)
        items << QString();
    return items;
}

std::optional<QStringList> ReadListFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    return ListItems(QString::fromUtf8(bytes));
}

} // namespace ks
