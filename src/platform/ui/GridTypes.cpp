/*
 * Merges partial cell styles and looks up a column's value list both ways, from a stored value to
 * its item and from a shown text to its item. A style field counts as set when its optional holds
 * a value, its font name is not empty or its size is above 0; merging and the emptiness test share
 * that rule. Both look-ups return the index of the first match, or -1.
 */
#include "platform/ui/GridTypes.h"

#include <algorithm>

namespace ks::ui {

// An optional holding false is still a set value, so a bold of false laid over true turns bold
// off. The name stays this style's own.
void GridStyle::merge(const GridStyle& o)
{
    // clang-format off
    if (o.foreColor) foreColor = o.foreColor;
    if (o.backColor) backColor = o.backColor;
    if (o.bold) bold = o.bold;
    if (o.italic) italic = o.italic;
    if (o.underline) underline = o.underline;
    if (!o.fontName.isEmpty()) fontName = o.fontName;
    if (o.fontSize > 0) fontSize = o.fontSize;
    if (o.alignment) alignment = o.alignment;
    // clang-format on
}

bool GridStyle::isEmpty() const
{
    // A style with nothing but a name counts as empty.
    return !foreColor && !backColor && !bold && !italic && !underline && fontName.isEmpty() && fontSize <= 0 && !alignment;
}

namespace {
bool isTruthItem(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Short:
    case QMetaType::UInt: return true;
    default: return false;
    }
}
// Clears ok for text that is neither a truth word nor a number, so "abc" matches no item, while
// empty text and null count as false.
bool truthOf(const QVariant& v, bool* ok)
{
    *ok = true;
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool();
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || s.isEmpty())
            return false;
        const double d = s.toDouble(ok);
        return *ok && d != 0;
    }
    default:
        if (!v.isValid() || v.isNull())
            return false; // an empty check cell shows unticked
        return v.toDouble(ok) != 0;
    }
}
} // namespace

int ValueItems::find(const QVariant& v) const
{
    // Only a list of true and false compares by truth: in a list of codes 1 is a code like 2.
    const bool truthList = !items.isEmpty() && std::all_of(items.begin(), items.end(), [](const ValueItem& item) {
        // One item outside -1, 0 and 1 makes the whole list codes: {0, 1, 2} compares by text, {0,
        // 1} by truth.
        const QVariant& iv = item.value;
        return isTruthItem(iv) && (iv.typeId() == QMetaType::Bool || iv.toInt() == 0 || iv.toInt() == -1 || iv.toInt() == 1);
    });
    for (int i = 0; i < items.size(); ++i) {
        const QVariant& iv = items[i].value;
        if (truthList) {
            // True may be stored as -1 or 1: compare by truth.
            bool ok = false;
            const bool t = truthOf(v, &ok);
            // Any nonzero number is true here, so a stored 2 also finds the true item.
            if (ok && t == (iv.toDouble() != 0 || (iv.typeId() == QMetaType::Bool && iv.toBool())))
                return i;
            continue;
        }
        if (iv.toString().compare(v.toString(), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int ValueItems::findDisplay(const QString& text) const
{
    for (int i = 0; i < items.size(); ++i)
        if (items[i].display.compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

ValueItems CheckBoxItems()
{
    ValueItems v;
    v.items = {{QVariant(false), QString(), QStringLiteral("chkoff95.bmp")},
               {QVariant(true), QString(), QStringLiteral("chkon95.bmp")}};
    // The items have no display text; the pictures and the CheckBox presentation carry the
    // meaning.
    v.translate = true;
    v.presentation = ValuePresentation::CheckBox;
    return v;
}

} // namespace ks::ui
