/*
 * Follows a picture from file or memory into a PictureBox and checks what the box then holds,
 * paints or measures. The loading tests write small pictures to the test's home folder and read
 * them back through picture(), the scaling test probes single pixels of a grab of the widget, and
 * the placing test clicks the box and compares its geometry. Places are set in twips but compared
 * in pixels, so expected values go through the same twip conversion functions.
 */
#include "common/TestHome.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/PictureBox.h"

#include <QSignalSpy>
#include <QTest>

using namespace ks;
using namespace ks::ui;

namespace {

// Width and height are converted as lengths, not taken from converted right and bottom edges, so
// their rounding does not depend on the position.
QRect pixels(const QRect& twips)
{
    return QRect(TwipsToPixelsX(twips.left()), TwipsToPixelsY(twips.top()), TwipsToPixelsX(twips.width()),
                 TwipsToPixelsY(twips.height()));
}

// A 1 x 1 GIF whose only pixel is red (Qt reads GIF but cannot write it).
const QByteArray kRedGif = QByteArray::fromHex("474946383961010001008000"
                                               "00ff0000000000"
                                               "2c00000000010001000002024401003b");

QImage solid(int w, int h, QColor c)
{
    // A QImage built from a size starts with undefined pixels, so the fill is needed.
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

class PictureBoxTest : public test::ProgramFolderTest {
protected:
    QString savePicture(const QString& name, const QImage& img, const char* format)
    {
        const QString path = homeFile(name);
        // ASSERT cannot be used in a function that returns a value, so a failed save is recorded
        // here and the path is returned all the same.
        EXPECT_TRUE(img.save(path, format)) << name.toStdString();
        return path;
    }
    // grab() paints the widget into a pixmap without showing it, so background and scaling are
    // both in the pixel read.
    static QColor pixelAt(QWidget& w, int x, int y) { return QColor(w.grab().toImage().pixel(x, y)); }
};

} // namespace

TEST_F(PictureBoxTest, LoadsEachPictureKindWhateverTheCaseOfItsName)
{
    struct Case {
        const char* onDisk;
        // Spelled in another case than onDisk, so on a case-sensitive file system the plain path
        // finds nothing.
        const char* asked;
        const char* format; // nullptr: the GIF bytes
        QSize size;
    };
    const Case cases[] = {
        {"KSRN4-2.jpg", "ksrn4-2.JPG", "JPG", {64, 48}},
        {"Photo.JPEG", "photo.jpeg", "JPEG", {30, 40}},
        {"chkon95.bmp", "CHKON95.BMP", "BMP", {13, 13}},
        {"Red.gif", "red.gif", nullptr, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.onDisk);
        if (c.format)
            savePicture(c.onDisk, solid(c.size.width(), c.size.height(), Qt::red), c.format);
        else
            writeFile(homeFile(c.onDisk), kRedGif);
        PictureBox box(nullptr, QStringLiteral("ImgKSII"));
        ASSERT_TRUE(box.LoadPicture(homeFile(c.asked)));
        EXPECT_EQ(box.picture().size(), c.size);
        // For 64 x 48 this is pixel (32, 24); for the 1 x 1 GIF, 1 / 2 is 0 and the only pixel is
        // read. The colour limits are loose because JPEG does not keep exact values.
        const QColor centre(box.picture().pixel(c.size.width() / 2, c.size.height() / 2));
        EXPECT_GT(centre.red(), 200);
        EXPECT_LT(centre.green(), 60);
    }
}

TEST_F(PictureBoxTest, APictureThatFailsToLoadLeavesTheOldOne)
{
    PictureBox box(nullptr, QStringLiteral("SwimPict"));
    ASSERT_TRUE(box.LoadPicture(savePicture("old.bmp", solid(8, 6, Qt::blue), "BMP")));
    writeFile(homeFile("broken.jpg"), "this is not a picture");
    writeFile(homeFile("empty.gif"), QByteArray());
    // In turn: no such file, wrong content, no content, a folder, and an empty path. One box
    // serves them all, so the blue picture has to survive every failure.
    for (const QString& bad : {homeFile("missing.jpg"), homeFile("broken.jpg"), homeFile("empty.gif"), home(), QString()}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_FALSE(box.LoadPicture(bad));
        EXPECT_EQ(box.picture().size(), QSize(8, 6));
        EXPECT_EQ(QColor(box.picture().pixel(0, 0)), QColor(Qt::blue));
    }
}

TEST_F(PictureBoxTest, ScalesThePictureAsAsked)
{
    // A 10 x 20 red picture in a 100 x 50 box, on a white ground.
    struct Case {
        PictureBox::Scale scale;
        QPoint probe;
        bool red;
    };
    // Fit takes the smaller of 100 / 10 and 50 / 20, which is 2.5, giving 25 x 50 with about 37
    // pixels free on either side; x = 5 and x = 95 fall in those margins. Normal covers x 0 to 9
    // and y 0 to 19.
    const Case cases[] = {
        {PictureBox::Scale::Stretch, {99, 49}, true}, // stretched to the whole box
        {PictureBox::Scale::Stretch, {0, 0}, true},
        {PictureBox::Scale::Normal, {5, 10}, true}, // at its own size from the corner
        {PictureBox::Scale::Normal, {50, 25}, false},
        {PictureBox::Scale::Fit, {50, 25}, true}, // 25 x 50, centred
        {PictureBox::Scale::Fit, {5, 25}, false},
        {PictureBox::Scale::Fit, {95, 25}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.scale) << " at " << c.probe.x() << "," << c.probe.y());
        PictureBox box(nullptr, QString(), c.scale);
        // A probe outside the picture must read a known colour other than red, so the ground is
        // painted white.
        box.setAutoFillBackground(true);
        QPalette pal = box.palette();
        pal.setColor(QPalette::Window, Qt::white);
        box.setPalette(pal);
        box.resize(100, 50);
        box.setPicture(solid(10, 20, Qt::red));
        EXPECT_EQ(pixelAt(box, c.probe.x(), c.probe.y()) == QColor(Qt::red), c.red);
    }
}

TEST_F(PictureBoxTest, AClickTogglesBetweenTheSmallAndTheEnlargedPlace)
{
    // Declared before its child boxes so that they are destroyed first; a parent going first would
    // try to delete boxes that live on the stack.
    QWidget form;
    form.resize(TwipsToPixelsX(10000), TwipsToPixelsY(8000));
    PictureBox pict(&form, QStringLiteral("SwimPict"), PictureBox::Scale::Fit);
    const QRect small(6840, 3600, 2415, 1815), large(500, 500, 4000, 6000);
    pict.setTogglePlaces(small, large);
    pict.setPlaceTwips(small);
    pict.setPicture(solid(120, 90, Qt::green));
    // The click toggles through this connection; a box that also toggled by itself would flip
    // twice and end up small.
    QObject::connect(&pict, &PictureBox::Click, &pict, &PictureBox::TogglePlace);
    QSignalSpy clicks(&pict, &PictureBox::Click);

    QTest::mouseClick(&pict, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(pict.isEnlarged());
    EXPECT_TRUE(pict.autoSize());
    // Of the large place the corner counts here: with autoSize on, the picture sets the size, not
    // the 4000 x 6000 twips.
    EXPECT_EQ(pict.pos(), QPoint(TwipsToPixelsX(500), TwipsToPixelsY(500)));
    EXPECT_EQ(pict.size(), QSize(120, 90)); // sized to the picture
    pict.setPicture(solid(60, 70, Qt::green));
    EXPECT_EQ(pict.size(), QSize(60, 70)); // and to the next one while enlarged

    QTest::mouseClick(&pict, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(pict.isEnlarged());
    EXPECT_FALSE(pict.autoSize());
    // Going back restores position and size, and with autoSize off the 300 x 300 picture below
    // cannot stretch the box.
    EXPECT_EQ(pict.geometry(), pixels(small));
    pict.setPicture(solid(300, 300, Qt::green));
    EXPECT_EQ(pict.geometry(), pixels(small)); // no longer follows the picture

    QTest::mouseClick(&pict, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 2); // only the left button clicks

    PictureBox plain(&form);
    plain.setPlaceTwips(small);
    plain.TogglePlace(); // without places it stays where it is
    EXPECT_EQ(plain.geometry(), pixels(small));
}
