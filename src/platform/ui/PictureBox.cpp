/*
 * Shows a picture in a frame, unscaled, stretched or fitted, and can move the box between two
 * places given in twips. The original image is kept, and every scaled copy is made from it while
 * painting, so repeated resizing does not wear the picture down. Painting keeps the last copy in
 * scaled_, which must be emptied whenever the picture or the scale changes. A click is only
 * announced by a signal; the box does not toggle its place by itself.
 */
#include "platform/ui/PictureBox.h"

#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Geometry.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

namespace ks::ui {

PictureBox::PictureBox(QWidget* parent, const QString& name, Scale scale) : QFrame(parent), scale_(scale)
{
    if (!name.isEmpty())
        setObjectName(name);
    setFrameShape(QFrame::NoFrame);
}

bool PictureBox::LoadPicture(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QString file = sys::ResolvePathCase(path);
    if (!QFileInfo(file).isFile())
        return false;
    QImageReader reader(file);
    reader.setDecideFormatFromContent(true); // a picture saved under the wrong ending still loads
    reader.setAutoTransform(true);           // photographs stand as they were taken
    QImage img = reader.read();
    // The present picture is replaced only after the new one has been read in full.
    if (img.isNull())
        return false;
    setPicture(img);
    return true;
}

void PictureBox::setPicture(const QImage& picture)
{
    picture_ = picture;
    // paintEvent knows a stale copy by its size alone, so a new picture of the same size would
    // otherwise show the old one.
    scaled_ = QPixmap();
    if (autoSize_)
        fitToPicture();
    update();
}

void PictureBox::clearPicture()
{
    setPicture(QImage());
}

void PictureBox::setScale(Scale scale)
{
    if (scale_ == scale)
        return;
    scale_ = scale;
    scaled_ = QPixmap();
    update();
}

void PictureBox::setAutoSize(bool on)
{
    autoSize_ = on;
    if (on)
        fitToPicture();
}

void PictureBox::setBorder(bool on)
{
    setFrameStyle(on ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
    // The border alters the frame's width, so a box sized to its picture is measured again.
    if (autoSize_)
        fitToPicture();
}

void PictureBox::fitToPicture()
{
    // Without a picture the box keeps its present size.
    if (picture_.isNull())
        return;
    const QMargins m = contentsMargins();
    const int frame = 2 * frameWidth();
    resize(picture_.width() + m.left() + m.right() + frame, picture_.height() + m.top() + m.bottom() + frame);
}

void PictureBox::setPlaceTwips(const QRect& twips)
{
    setGeometry(TwipsToPixelsX(twips.left()), TwipsToPixelsY(twips.top()), TwipsToPixelsX(twips.width()),
                TwipsToPixelsY(twips.height()));
}

QRect PictureBox::placeTwips() const
{
    const QRect g = geometry();
    return QRect(PixelsToTwipsX(g.left()), PixelsToTwipsY(g.top()), PixelsToTwipsX(g.width()), PixelsToTwipsY(g.height()));
}

void PictureBox::setTogglePlaces(const QRect& smallTwips, const QRect& enlargedTwips)
{
    small_ = smallTwips;
    enlarged_ = enlargedTwips;
}

bool PictureBox::isEnlarged() const
{
    // Only the left edge is compared, so a box moved anywhere else also counts as enlarged.
    return small_.isValid() && x() != TwipsToPixelsX(small_.left());
}

void PictureBox::TogglePlace()
{
    if (!small_.isValid() || !enlarged_.isValid())
        return;
    // Compared in pixels: the twips a geometry reads back as depend on the screen's rounding.
    if (x() == TwipsToPixelsX(small_.left())) {
        setPlaceTwips(enlarged_);
        // Must follow setPlaceTwips: the enlarged place gives the position, then the picture's own
        // size replaces its width and height. With no picture loaded the given size stays.
        setAutoSize(true);
        raise(); // the enlarged picture lies over the controls it covers
    } else {
        // Turned off so that a later picture does not resize the box at its small place.
        setAutoSize(false);
        setPlaceTwips(small_);
    }
}

void PictureBox::paintEvent(QPaintEvent* e)
{
    QFrame::paintEvent(e);
    if (picture_.isNull())
        return;
    const QRect area = contentsRect();
    if (area.isEmpty())
        return;
    QPainter p(this);
    p.setClipRect(area);
    if (scale_ == Scale::Normal) {
        p.drawImage(area.topLeft(), picture_);
        return;
    }
    // A 400 x 300 picture in a 200 x 200 area gives 200 x 200 for Stretch and 200 x 150 for Fit,
    // which is then drawn 25 pixels down.
    const QSize want = scale_ == Scale::Stretch ? area.size() : picture_.size().scaled(area.size(), Qt::KeepAspectRatio);
    if (scaled_.size() != want)
        scaled_ = QPixmap::fromImage(picture_.scaled(want, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    const QPoint at(area.left() + (area.width() - want.width()) / 2, area.top() + (area.height() - want.height()) / 2);
    p.drawPixmap(at, scaled_);
}

void PictureBox::mousePressEvent(QMouseEvent* e)
{
    pressed_ = e->button() == Qt::LeftButton;
    QFrame::mousePressEvent(e);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e)
{
    // A click needs the left button both pressed and released on the box; dragging off before the
    // release calls it off.
    const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    pressed_ = false;
    QFrame::mouseReleaseEvent(e);
    // Sent last, when the press is already reset and the frame has handled the event, since a
    // handler may move or resize the box.
    if (click)
        emit Click();
}

} // namespace ks::ui
