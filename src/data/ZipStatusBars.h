#pragma once
// The two zip status bars of the forms that make or unpack archives: the whole operation on
// dynastat1(0), the current file on dynastat1(1).
#include "platform/zip/ZipProgress.h"

#include <array>

class QBoxLayout;
class QProgressBar;
class QWidget;

namespace ks {

using ZipStatusBars = std::array<QProgressBar*, 2>;

// Both bars, 0 to 100, added to LAYOUT; hidden until an archive is made when HIDDEN.
ZipStatusBars AddZipStatusBars(QWidget* form, QBoxLayout* layout, bool hidden);
// The message of an unpacking stopped at its bound of BOUND bytes.
QString UnpackTooLargeText(qint64 bound);
// Shows P on BARS and lets the window paint. Never cancels.
bool ShowZipProgress(const ZipStatusBars& bars, const zipfile::ZipProgress& p);

} // namespace ks
