#pragma once
// Window geometry in twips (1/1440 inch), as the program's forms are laid out, and the small
// placement helpers every form shares.
#include <QMargins>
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

// The main window's work area as the window manager reports it: the part of the program's main
// window below its menu and tool bars, kept inside its screen's available area; the screen's
// available area when no main window is shown.
QRect MainWorkArea();
// The frame the window manager puts around WINDOW: its own once it has one, else the main
// window's (a window not yet shown has no frame to ask about).
QMargins FrameMargins(const QWidget* window);

// How a window is put into the work area: centred in it, or filling it from its top left.
enum class Placement { Centre, Fill };
// The client rectangle of a window of CLIENT size with FRAME around it, put into AREA so that the
// title bar is inside it too. Filling, the window is made no larger than AREA. A centred window
// whose frame is larger than AREA starts at the area's top (left) where SCREEN has room for it
// there, else rises only as far as the screen's edge asks, so that it covers as little as it must
// of the bars above the area.
QRect PlaceClient(const QRect& area, const QRect& screen, const QSize& client, const QMargins& frame, Placement how);
// Puts WINDOW (a top-level window) into MainWorkArea().
void PlaceInWorkArea(QWidget* window, Placement how = Placement::Centre);
// Puts WINDOW into the work area when it is next shown, once its size is settled; a window its
// own code has already placed keeps its place.
void PlaceInWorkAreaWhenShown(QWidget* window);

// Keeps WINDOW's bottom edge where it is when its own layout makes it taller (a choice that shows
// more options, a run that shows its progress): it grows upwards, so the buttons along its bottom
// stay under the pointer. A window that would then reach above the screen's available area, its
// frame included, is put into the work area at its new size instead; a size the person drags is
// left alone.
void KeepBottomEdgeWhenGrowing(QWidget* window);

// Where a pop-up of SIZE goes beside a row band [rowTop, rowBottom] (global y) of a widget whose
// screen area is AVAILABLE: below the row when it fits, else above it.
QPoint PlaceBesideRow(const QRect& available, int left, int rowTop, int rowBottom, const QSize& size);

} // namespace ks::ui
