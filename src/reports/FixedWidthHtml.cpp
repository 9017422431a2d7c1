#include "reports/FixedWidthHtml.h"

#include "base/TextHelpers.h"
#include "reports/ReportText.h"

#include <QSaveFile>

namespace ks {

QString HtmlEscape(const QString& text) { return text.toHtmlEscaped(); }

FixedWidthLine& FixedWidthLine::add(const QString& piece)
{
    plain_ += piece;
    html_ += HtmlEscape(piece);
    return *this;
}

FixedWidthLine& FixedWidthLine::text(const QString& text) { return add(text); }

FixedWidthLine& FixedWidthLine::blanks(int count) { return add(QString(qMax(0, count), QLatin1Char(' '))); }

FixedWidthLine& FixedWidthLine::left(const QString& text, int width)
{
    return add(text.left(width).leftJustified(width, QLatin1Char(' ')));
}

FixedWidthLine& FixedWidthLine::right(const QString& text, int width)
{
    return add((QString(width, QLatin1Char(' ')) + text).right(width));
}

FixedWidthLine& FixedWidthLine::padLeft(const QString& text, int width)
{
    return add(PadLeft(text, width, QStringLiteral(" ")));
}

FixedWidthLine& FixedWidthLine::centred(const QString& text, int width) { return add(CenterText(text, width)); }

QByteArray FixedWidthHtmlPage::bytes() const
{
    QStringList all = {QStringLiteral("<HTML>"),
                       QStringLiteral("<HEAD><META http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"></HEAD>"),
                       QStringLiteral("<BODY>"), QStringLiteral("<P>"), QStringLiteral("<PRE>")};
    all << lines_ << QStringLiteral("</PRE>") << QStringLiteral("</BODY>") << QStringLiteral("</HTML>");
    return (all.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

bool FixedWidthHtmlPage::save(const QString& path, QString* error) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes()) < 0 || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace ks
