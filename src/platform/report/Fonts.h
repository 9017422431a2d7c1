#pragma once
// Fonts of report items, and their measures in points, shared by layout and painting.
#include "platform/report/Template.h"

#include <QFont>
#include <QFontMetricsF>

namespace ks::report {

QFont FontFor(const FontSpec& spec);

// Metrics in points (measured at 72 dots per inch), cached per font.
const QFontMetricsF& MetricsFor(const FontSpec& spec);

} // namespace ks::report
