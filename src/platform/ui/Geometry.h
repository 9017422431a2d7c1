#pragma once
// Window geometry in twips (1/1440 inch), as the program's forms are laid out, and the small
// placement helpers every form shares.
#include <QPoint>
#include <QRect>

class QWidget;

namespace ks::ui {

int TwipsToPixelsX(int twips);
int TwipsToPixelsY(int twips);
int PixelsToTwipsX(int pixels);
int PixelsToTwipsY(int pixels);
// A rectangle given in twips, in pixels.
QRect TwipsRect(int left, int top, int width, int height);

// Centres WINDOW on OWNER (or on its screen when OWNER is null).
void CenterOnOwner(QWidget* window, QWidget* owner);

// The OK/Cancel pair at the bottom of a dialog: a bottom panel 480 twips high, buttons of
// 1100 x 360 twips meeting at the centre. Returns the two buttons' rectangles in DIALOG's pixels.
struct OkCancelRects {
    QRect panel, ok, cancel;
};
OkCancelRects LayoutOkCancel(QWidget* dialog, QWidget* okButton = nullptr, QWidget* cancelButton = nullptr);

// Where a pop-up of SIZE goes beside a row band [rowTop, rowBottom] (global y) of a widget whose
// screen area is AVAILABLE: below the row when it fits, else above it.
QPoint PlaceBesideRow(const QRect& available, int left, int rowTop, int rowBottom, const QSize& size);

} // namespace ks::ui
