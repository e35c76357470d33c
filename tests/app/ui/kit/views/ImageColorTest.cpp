/*
 * Checks the image helpers by reading single pixels of what they return: solid and elliptical
 * fills, backgrounds, bundle drawings, tinted templates, photos turned upright and files loaded by
 * path. An Image measures its size in points and its bitmap in pixels, with the scale between
 * them, so tests that depend on the screen's scale set it first. Loaded photos are delivered
 * through the fixture's queue, which the test has to run itself.
 */
#include "tests/app/ui/kit/views/TestPhotos.h"
#include "tests/app/ui/kit/views/ViewsFixture.h"
#include "tests/support/Screenshot.h"
#include "tests/support/SpinUntil.h"

#include "app/platform/Resources.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/views/ImageColor.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>

#include <optional>

namespace kuldar {
namespace {

using test::colorNear;
using Images = test::ViewsFixture;

// The coordinates are pixels of the bitmap and not points: at scale 2 an image 10 points wide has
// columns 0 to 19.
QColor at(const Image& image, int x, int y) { return image.pixels().pixelColor(x, y); }

TEST_F(Images, SolidImagesAreDrawnAtTheScreensScale) {
    MainScreen::setScaleForTesting(2.0);
    const Image solid = ImageColor::imageWithColor(Qt::red, QSizeF(10, 4));
    EXPECT_EQ(solid.size(), QSizeF(10, 4));
    EXPECT_EQ(solid.scale(), 2.0);
    // Stops the test on a wrong size, because the loop below reads fixed coordinates: 10 by 4
    // points at scale 2 make 20 by 8 pixels.
    ASSERT_EQ(solid.pixels().size(), QSize(20, 8));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(at(solid, x, y), QColor(Qt::red)) << x << "," << y;

    // With the last argument true only the ellipse inside the 20 by 20 pixels is filled, so the
    // four corner pixels stay clear while the centre is blue.
    const Image ellipse = ImageColor::imageWithColor(Qt::blue, QSizeF(10, 10), true);
    for (const QPoint corner : {QPoint(0, 0), QPoint(19, 0), QPoint(0, 19), QPoint(19, 19)})
        EXPECT_EQ(at(ellipse, corner.x(), corner.y()).alpha(), 0) << corner.x() << "," << corner.y();
    EXPECT_EQ(at(ellipse, 10, 10), QColor(Qt::blue));

    // A size without area gives a null image, not an empty bitmap.
    EXPECT_TRUE(ImageColor::imageWithColor(Qt::red, QSizeF(0, 4)).isNull());
}

TEST_F(Images, AColourBehindAnImageShowsOnlyWhereTheImageIsClear) {
    const Image opaque = ImageColor::imageWithColor(Qt::green, QSizeF(4, 4));
    // The 4 by 4 image ends up covering all of the 20 by 20 area, so green shows even in the
    // corner that the red ellipse does not reach.
    const Image covered = ImageColor::imageWithBackgroundColor(opaque, Qt::red, QSizeF(20, 20), true);
    EXPECT_EQ(at(covered, 0, 0), QColor(Qt::green)) << "the image is not clipped to the ellipse";
    EXPECT_EQ(at(covered, 10, 10), QColor(Qt::green));

    QImage holed(4, 4, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be filled before its transparency means
    // anything.
    holed.fill(Qt::transparent);
    const Image clear{holed};
    const Image behind = ImageColor::imageWithBackgroundColor(clear, Qt::red, QSizeF(20, 20), true);
    EXPECT_EQ(at(behind, 10, 10), QColor(Qt::red));
    EXPECT_EQ(at(behind, 0, 0).alpha(), 0);
}

TEST_F(Images, ButtonBackgroundsFillTheRectangleFromItsOrigin) {
    // The image is only as large as the rectangle, yet the fill still starts at the rectangle's
    // origin. With origin (10, 10) the first 10 columns and rows stay clear, and (50, 30) is red.
    const Image banded = ImageColor::backgroundImageForSize(QRectF(10, 10, 100, 50), Qt::red);
    ASSERT_EQ(banded.size(), QSizeF(100, 50));
    EXPECT_EQ(at(banded, 5, 30).alpha(), 0) << "left band";
    EXPECT_EQ(at(banded, 50, 5).alpha(), 0) << "top band";
    EXPECT_EQ(at(banded, 50, 30), QColor(Qt::red));
    EXPECT_EQ(at(ImageColor::backgroundImageForSize(QRectF(0, 0, 100, 50), Qt::red), 0, 0), QColor(Qt::red));

    // Zero width, zero height and a negative width each count as empty.
    for (const QRectF empty : {QRectF(0, 0, 0, 50), QRectF(0, 0, 50, 0), QRectF(0, 0, -5, 10)})
        EXPECT_TRUE(ImageColor::backgroundImageForSize(empty, Qt::red).isNull()) << empty.width() << "x" << empty.height();
}

TEST_F(Images, ThePlaceholderIsMadeOnce) {
    const Image first = ImageColor::contentPlaceHolderImage();
    const Image second = ImageColor::contentPlaceHolderImage();
    EXPECT_TRUE(first.isSameImage(second));
    EXPECT_EQ(first.size(), QSizeF(1, 1));
    EXPECT_EQ(at(first, 0, 0), QColor(TrovColor::quevGray()));
    // isSameImage() asks for the very same image and not for equal content: one of the same colour
    // and size made separately does not match.
    EXPECT_FALSE(first.isSameImage(ImageColor::imageWithColor(TrovColor::quevGray(), QSizeF(1, 1))));
}

TEST_F(Images, TheBundlesNamedImagesAndMissingOnes) {
    MainScreen::setScaleForTesting(2.0);
    for (const Image& image : {ImageColor::backImage(), ImageColor::radioSelected(), ImageColor::redRadioRelected(),
                               ImageColor::defaultProgram(), ImageColor::bundledImageNamed(QStringLiteral("iconRefresh"))}) {
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.scale(), 2.0) << "drawings are drawn for the screen";
        // Holds exactly, so the bitmap has neither spare nor lacking pixels for its size in
        // points.
        EXPECT_EQ(QSizeF(image.pixels().size()), image.size() * 2);
    }
    EXPECT_TRUE(ImageColor::bundledImageNamed(QStringLiteral("no_such_image")).isNull());
    EXPECT_TRUE(ImageColor::defaultProgram().isSameImage(ImageColor::defaultProgram())) << "read once, shared after";
    // The image was just read at scale 2, so the kept copy must not be handed out for the new
    // scale.
    MainScreen::setScaleForTesting(1.0);
    EXPECT_EQ(ImageColor::defaultProgram().scale(), 1.0) << "a drawing is drawn again for another scale";
    EXPECT_EQ(QSizeF(ImageColor::defaultProgram().pixels().size()), ImageColor::defaultProgram().size());

    QTemporaryDir empty;
    // The back image was already loaded above, so this also shows that nothing kept from the
    // earlier bundle is returned once the resources point elsewhere.
    Resources::use(empty.path());
    EXPECT_TRUE(ImageColor::backImage().isNull()) << "no bundle, no image";
}

TEST_F(Images, ATemplateCopyTakesTheTintOfItsView) {
    const Image black = ImageColor::imageWithColor(Qt::black, QSizeF(2, 2));
    // The template is a copy: the original stays Automatic, and so keeps its black when rendered
    // with a blue tint.
    const Image tinted = ImageColor::templateImage(black);
    EXPECT_EQ(tinted.renderingMode(), Image::RenderingMode::AlwaysTemplate);
    EXPECT_EQ(black.renderingMode(), Image::RenderingMode::Automatic);
    EXPECT_EQ(tinted.rendered(Qt::blue).pixelColor(1, 1), QColor(Qt::blue));
    EXPECT_EQ(black.rendered(Qt::blue).pixelColor(1, 1), QColor(Qt::black));
}

// A picture whose four quarters have their own colours, so every turn and mirror shows.
QImage quarters(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.fillRect(0, 0, width / 2, height / 2, Qt::red);
    // The right and lower quarters take what is left after halving, so an odd size is covered too:
    // a width of 5 splits into 2 and 3. Uncovered pixels would be undefined.
    painter.fillRect(width / 2, 0, width - width / 2, height / 2, Qt::green);
    painter.fillRect(0, height / 2, width / 2, height - height / 2, Qt::blue);
    painter.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, Qt::yellow);
    return picture;
}

// Each EXIF orientation of a photo file, turned upright by the image helpers, shows as Qt's own
// reader turns it.
TEST_F(Images, EveryOrientationOfAPhotoComesOutUpright) {
    QTemporaryDir folder;
    // Tag 1 means already upright, so the loop takes the seven values that turn or mirror the
    // picture.
    for (int tag = 2; tag <= 8; ++tag) {
        const QString path = folder.filePath(QStringLiteral("photo-%1.jpg").arg(tag));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(test::jpegWithOrientation(quarters(80, 40), tag));
        // Closed before anything reads the path, so that no bytes are still waiting in the file's
        // buffer.
        file.close();
        QImageReader reference(path);
        // Qt's reader ignores the orientation unless asked to apply it, and without this the
        // reference would not be upright.
        reference.setAutoTransform(true);
        const QImage expected = reference.read();

        const Image stored = Image::fromFile(path);
        ASSERT_EQ(stored.orientation(), Image::orientationFromExif(tag)) << "the file keeps its orientation";
        // Loading only notes the orientation and leaves the pixels as stored, so this is 80 by 40
        // even for the tags whose upright picture is 40 by 80.
        ASSERT_EQ(stored.pixels().size(), QSize(80, 40));
        const Image upright = ImageColor::imageWithOrientationUp(stored);
        ASSERT_EQ(upright.pixels().size(), expected.size()) << "tag " << tag;
        EXPECT_EQ(upright.scale(), 1.0);
        EXPECT_EQ(upright.orientation(), Image::Orientation::Up);
        const int w = expected.width(), h = expected.height();
        // Each probe is the middle of a quarter, away from the borders where JPEG compression
        // mixes the colours. For 80 by 40 the first is (20, 10). The tolerance of 24 takes up the
        // remaining loss.
        for (const QPoint probe : {QPoint(w / 4, h / 4), QPoint(3 * w / 4, h / 4), QPoint(w / 4, 3 * h / 4), QPoint(3 * w / 4, 3 * h / 4)})
            EXPECT_TRUE(colorNear(upright.pixels().pixelColor(probe), expected.pixelColor(probe), 24))
                << "tag " << tag << " at " << probe.x() << "," << probe.y();
    }
}

TEST_F(Images, AnUprightImageIsItsOwnUprightCopy) {
    const Image up = ImageColor::imageWithColor(Qt::red, QSizeF(3, 3));
    EXPECT_TRUE(ImageColor::imageWithOrientationUp(up).isSameImage(up));

    const Image right(quarters(400, 300), 1.0, Image::Orientation::Right);
    // The size in points already counts the turn, although the bitmap is still 400 by 300.
    EXPECT_EQ(right.size(), QSizeF(300, 400));
    const Image upright = ImageColor::imageWithOrientationUp(right);
    EXPECT_EQ(upright.pixels().size(), QSize(300, 400));
    EXPECT_EQ(upright.scale(), 1.0);
    // Turned a quarter clockwise: the stored bottom-left quarter (blue) is now at the top left.
    EXPECT_EQ(upright.pixels().pixelColor(50, 50), QColor(Qt::blue));

    const Image sharp(quarters(400, 300), 2.0, Image::Orientation::Left);
    // 400 by 300 pixels at scale 2 are 200 by 150 points, and the quarter turn swaps them to 150
    // by 200.
    EXPECT_EQ(ImageColor::imageWithOrientationUp(sharp).pixels().size(), QSize(150, 200)) << "one pixel per point";
}

TEST_F(Images, LocalItemsAreFilePaths) {
    // Optional, so that a callback that never ran can be told from one that ran with a null image.
    std::optional<Image> result;
    auto keep = [&](const Image& image) { result = image; };

    ImageColor::imageFromLocalAssetId(QStringLiteral("/no/such/photo.jpg"), keep);
    ASSERT_TRUE(result) << "an unknown item answers before the call returns";
    EXPECT_TRUE(result->isNull());

    QTemporaryDir folder;
    QFile text(folder.filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    result.reset();
    // The file exists but cannot be decoded, and this too is answered with a null image before the
    // call returns.
    ImageColor::imageFromLocalAssetId(text.fileName(), keep);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->isNull());

    const QString photo = folder.filePath(QStringLiteral("wide.png"));
    ASSERT_TRUE(quarters(4096, 1024).save(photo));
    result.reset();
    ImageColor::imageFromLocalAssetId(photo, keep);
    EXPECT_FALSE(result) << "photos arrive on the main queue";
    // The photo may not be ready at the first try, so the queue is run again and again until the
    // callback has stored a result.
    test::spinUntil([&] {
        queue.runUntilIdle();
        return result.has_value();
    });
    ASSERT_TRUE(result);
    // The longer side sets the factor: 4096 becomes 2048, so 1024 becomes 512 and the proportions
    // stay.
    EXPECT_EQ(result->pixels().size(), QSize(2048, 512)) << "fitted into 2048 by 2048";
}

}  // namespace
}  // namespace kuldar
