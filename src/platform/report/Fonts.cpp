#include "platform/report/Fonts.h"

#include <QImage>
#include <map>
#include <memory>
#include <tuple>

namespace ks::report {

QFont FontFor(const FontSpec& spec)
{
    QFont f(spec.family);
    f.setPointSizeF(spec.size);
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    f.setUnderline(spec.underline);
    // No ligatures: an exported page's text must read back letter for letter ("fi", not one glyph),
    // so that a name can be found and copied in the PDF.
    f.setStyleStrategy(QFont::PreferNoShaping);
    if (spec.fixedPitch) {
        f.setStyleHint(QFont::TypeWriter);
        f.setFixedPitch(true);
    }
    return f;
}

const QFontMetricsF& MetricsFor(const FontSpec& spec)
{
    // One point is one device unit on this image, so metrics come out in points.
    static QImage device = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        img.setDotsPerMeterX(qRound(72 / 0.0254));
        img.setDotsPerMeterY(qRound(72 / 0.0254));
        return img;
    }();
    using Key = std::tuple<QString, double, bool, bool, bool, bool>;
    static std::map<Key, std::unique_ptr<QFontMetricsF>> cache;
    const Key key{spec.family, spec.size, spec.bold, spec.italic, spec.underline, spec.fixedPitch};
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.emplace(key, std::make_unique<QFontMetricsF>(FontFor(spec), &device)).first;
    return *it->second;
}

} // namespace ks::report
