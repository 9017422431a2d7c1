// The grid as an HTML table: the rows in their present order, the visible columns, every text escaped.
#include "platform/sys/Error.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridModel.h"

#include <QSaveFile>

namespace ks::ui {

namespace {
// Turns one text into cell content: "a<b", a line break and "c" become "a&lt;b<br>c". An empty
// text becomes a non-breaking space, so the cell is not left without content.
QString cellHtml(const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral("&nbsp;");
    // Escaping comes first, as it would otherwise escape the <br> tags put in below. The pair \r\n
    // is replaced before the single \n, or a stray \r would stay in the text.
    QString t = text.toHtmlEscaped();
    t.replace(QLatin1Char('\''), QStringLiteral("&#39;"));
    t.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    t.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return t;
}
} // namespace

QString DataGrid::toHtml(bool selectedOnly, const QString& title) const
{
    // A source that loads in batches counts only the rows fetched so far, so the rest are pulled
    // in before rowCount() is read.
    while (model_->canFetchMore({}))
        model_->fetchMore({});
    QList<int> rows;
    if (selectedOnly) {
        rows = selectedRows();
    } else {
        rows.reserve(rowCount());
        for (int r = 0; r < rowCount(); ++r)
            rows << r;
    }
    const QList<int> cols = visibleColumnsInOrder();
    QString html;
    html += QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>");
    // An empty title falls back to the grid's caption. If that is empty too, the filler from
    // cellHtml is taken out again, since a title needs none.
    html += cellHtml(title.isEmpty() ? caption_ : title).replace(QStringLiteral("&nbsp;"), QString());
    html += QStringLiteral("</title>\n</head>\n<body>\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n<tr>");
    for (int c : cols)
        html += QStringLiteral("<th>") + cellHtml(QString(columns_[c].caption).replace(QLatin1Char('\r'), QLatin1Char('\n')))
                + QStringLiteral("</th>");
    html += QStringLiteral("</tr>\n");
    for (int r : rows) {
        html += QStringLiteral("<tr>");
        for (int c : cols) {
            QString text = model_->displayText(r, c);
            // displayText is empty for check columns, so the state is taken from the raw value:
            // "X" for a listed value that is true, an empty cell for anything else.
            if (columns_[c].valueItems.presentation == ValuePresentation::CheckBox) {
                const int i = columns_[c].valueItems.find(model_->rawValue(r, c));
                text = i >= 0 && columns_[c].valueItems.items[i].value.toBool() ? QStringLiteral("X") : QString();
            }
            html += QStringLiteral("<td>") + cellHtml(text) + QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</table>\n</body>\n</html>\n");
    return html;
}

void DataGrid::exportHtml(const QString& path, bool selectedOnly, const QString& title) const
{
    // Built whole first, then written through a temporary file: a failure leaves the old file as it was.
    const QByteArray bytes = toHtml(selectedOnly, title).toUtf8();
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw Error(errPathFileAccess, f.errorString());
    // A short write is reported as errDiskFull; failures to open or to commit are reported as
    // errPathFileAccess.
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        throw Error(errDiskFull, f.errorString());
    }
    if (!f.commit())
        throw Error(errPathFileAccess, f.errorString());
}

} // namespace ks::ui
