#pragma once
// Picture boxes: the image control that stretches its picture to its own size (the main
// window's background), and the picture box that shows its picture at its own size or sizes
// itself to the picture, with a click that can move it between a small and an enlarged place.
#include <QFrame>
#include <QImage>
#include <QPixmap>
#include <QRect>

namespace ks::ui {

class PictureBox : public QFrame {
    Q_OBJECT
public:
    enum class Scale {
        Normal,  // at its own size from the top-left corner, cut off at the box's edges
        Stretch, // stretched to the box's size
        Fit,     // as large as fits, keeping its proportions, centred
    };

    explicit PictureBox(QWidget* parent = nullptr, const QString& name = QString(), Scale scale = Scale::Normal);

    // Loads a picture file (bitmap, GIF or JPEG; the name's case need not match on disk).
    // A file that is missing or cannot be read leaves the present picture and returns false.
    bool LoadPicture(const QString& path);
    void setPicture(const QImage& picture);
    QImage picture() const { return picture_; }
    bool hasPicture() const { return !picture_.isNull(); }
    void clearPicture();

    void setScale(Scale scale);
    Scale scale() const { return scale_; }
    // The box takes the picture's size (now and at every later picture) while on.
    void setAutoSize(bool on);
    bool autoSize() const { return autoSize_; }
    void setBorder(bool on);

    // Geometry in twips within the parent, as the forms lay out their controls.
    void setPlaceTwips(const QRect& twips);
    QRect placeTwips() const;

    // The two places a click toggles between (twips). Without them TogglePlace does nothing.
    void setTogglePlaces(const QRect& smallTwips, const QRect& enlargedTwips);
    // At the small place's left edge: moves to the enlarged place and sizes itself to the
    // picture; anywhere else: back to the small place, no longer sized to the picture.
    void TogglePlace();
    bool isEnlarged() const;

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void fitToPicture();

    QImage picture_;
    mutable QPixmap scaled_; // the picture as last drawn, so a repaint does not scale it again
    Scale scale_;
    bool autoSize_ = false;
    bool pressed_ = false;
    QRect small_, enlarged_;
};

} // namespace ks::ui
