/*
 * Drives the strip of pictures on the details screen: how many it shows and how wide, what it
 * falls back to and when a tap counts. The fixture builds the strip from its registered layout,
 * hands it the image manager and shows it; tests then configure it, let events run and read the
 * items from its grid. Pictures arrive asynchronously, so checks on pixels come after a wait for
 * the items' activity indicators. Some tests use a single item or a server that stays silent, to
 * fix the order in which pictures arrive.
 */
#include "tests/app/activities/media/MediaFixture.h"
#include "tests/app/platform/PhotoFolder.h"
#include "tests/support/Screenshot.h"

#include "app/browse/details/strip/ContentDetailsMediaPreviewCell.h"
#include "app/browse/details/strip/ContentMediaCollectionViewCell.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/cells/ReusableCell.h"
#include "app/ui/kit/views/ActivityIndicatorView.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"

#include <QTcpServer>

namespace kuldar {
namespace {

class RecordingTaps : public ContentDetailsMediaPreviewCellDelegate {
public:
    void contentDetailsPreviewCellDidTapImageView(QWidget* imageView, const IndexPath& indexPath) override {
        taps.append({imageView, indexPath});
    }
    // Views are kept as plain pointers for comparison, with the index path in the order the taps
    // came.
    QList<QPair<QWidget*, IndexPath>> taps;
};

class MediaStrip : public test::MediaFixture {
protected:
    void SetUp() override {
        MediaFixture::SetUp();
        ContentDetailsMediaPreviewCell::registerNib();
        // The layout must be registered before this line, as the strip is created from it.
        strip.reset(ReusableCell::instantiateFromNib<ContentDetailsMediaPreviewCell>());
        ASSERT_TRUE(strip);
        // The strip gets a plain pointer and the fixture keeps the manager, so this has to come
        // before a test configures pictures.
        strip->setImageManager(images.get());
        strip->resize(700, 225);
        strip->show();
    }
    void TearDown() override {
        // The strip goes first, since it was given the base fixture's image manager and must not
        // outlive it.
        strip.reset();
        MediaFixture::TearDown();
    }

    CollectionView& grid() const { return *strip->imageCollectionView(); }
    // Gives null when the grid has no cell for the row, for instance one out of view, so tests
    // assert it before use.
    ContentMediaCollectionViewCell* item(int row) const {
        return qobject_cast<ContentMediaCollectionViewCell*>(grid().cellForItemAtIndexPath({0, row}));
    }
    // Compares pixels, so it holds however the default picture got there. The row must have a
    // cell, as it is not checked here.
    bool showsDefaultProgram(int row) const {
        return item(row)->mediaImageView()->image().pixels() == ImageColor::defaultProgram().pixels();
    }
    void waitForPictures() {
        settleUntil([&] {
            // Looks at visible items only, and a failed load has to stop its indicator as well, or
            // the wait would not end in success.
            for (const IndexPath& path : grid().visibleIndexPaths())
                if (item(path.row)->activityIndicator()->isAnimating()) return false;
            return true;
        });
    }

    std::unique_ptr<ContentDetailsMediaPreviewCell> strip;
    RecordingTaps receiver;
    test::PhotoFolder photos;
};

// At most five pictures; one alone takes the whole width, more are 200 wide.
TEST_F(MediaStrip, ShowsAtMostFiveAndOneFillsTheWidth) {
    // Seven times the same address: the count of five shows both the limit and that duplicates are
    // not merged.
    strip->configureForImages(QStringList(7, url("/red.png")), &receiver);
    settle();
    EXPECT_EQ(grid().numberOfItemsInSection(0), 5);
    EXPECT_EQ(grid().frameForItemAtIndexPath({0, 1}).size(), QSize(200, grid().height()));

    strip->configureForImages({url("/blue.png")}, &receiver);
    settle();
    EXPECT_EQ(grid().numberOfItemsInSection(0), 1);
    EXPECT_EQ(grid().frameForItemAtIndexPath({0, 0}).size(), QSize(grid().width(), grid().height()));
    waitForPictures();
    EXPECT_EQ(item(0)->mediaImageView()->image().pixels().pixel(0, 0), QColor(Qt::blue).rgb());
}

// A tap on a picture still on its way does nothing; once it has come the delegate gets its view.
TEST_F(MediaStrip, ATapWaitsForThePicture) {
    strip->configureForImages({url("/red.png")}, &receiver);
    settle();
    ASSERT_TRUE(item(0));
    // The local server may have answered while events were settling. The early tap is tried only
    // if the picture is still on its way, which keeps the test independent of timing.
    if (item(0)->activityIndicator()->isAnimating()) {
        strip->didSelectItemAtIndexPath(grid(), {0, 0});
        EXPECT_TRUE(receiver.taps.isEmpty());
    }
    waitForPictures();
    strip->didSelectItemAtIndexPath(grid(), {0, 0});
    ASSERT_EQ(receiver.taps.size(), 1);
    // The delegate receives the image view inside the item, not the item itself.
    EXPECT_EQ(receiver.taps[0].first, item(0)->mediaImageView());
}

TEST_F(MediaStrip, AVideoWithoutAPictureShowsTheDefaultWithoutThePlayMark) {
    // No address at all: the strip still counts as a video, but the item falls back to the default
    // picture and hides the container of the play mark.
    strip->configureForVideo(std::nullopt, &receiver);
    settle();
    EXPECT_TRUE(strip->isVideo());
    ASSERT_TRUE(item(0));
    EXPECT_TRUE(showsDefaultProgram(0));
    EXPECT_TRUE(item(0)->videoContainer()->isHidden());

    strip->configureForVideo(url("/red.png"), &receiver);
    settle();
    // isVisible also needs the parents to be shown, which SetUp took care of by showing the strip.
    EXPECT_TRUE(item(0)->videoContainer()->isVisible());
}

// Each record shows its first source; failures and records without any show the default picture.
TEST_F(MediaStrip, RecordsShowTheirFirstSource) {
    const QString picture = photos.addPicture("green.png", Qt::green);
    // The file exists but its bytes are no image, so this row tests a failure in decoding, where
    // the first row tests one in fetching.
    const QString broken = photos.addFile("broken.png", "no picture");
    strip->resize(1100, 225);  // all five in view
    // Rows 1 and 2 name the same green picture, once in the second place and once in the third, so
    // each local source is tried alone. The last record is empty.
    strip->configureForContentDetailMedia({{url("/gone.png"), std::nullopt, std::nullopt, false},
                                           {std::nullopt, picture, std::nullopt, false},
                                           {std::nullopt, std::nullopt, picture, false},
                                           {std::nullopt, std::nullopt, broken, false},
                                           {}},
                                          &receiver);
    settle();
    waitForPictures();
    // The rows are dereferenced below, so a missing cell must stop the test here.
    for (int row = 0; row < 5; ++row) ASSERT_TRUE(item(row)) << row;
    // Pixel (4, 4) is read next, so this waits until row 1 holds a picture that is neither null
    // nor a single pixel in size.
    settleUntil([&] { return !item(1)->mediaImageView()->image().isNull() && item(1)->mediaImageView()->image().pixels().size() != QSize(1, 1); });
    EXPECT_TRUE(showsDefaultProgram(0));
    EXPECT_EQ(item(1)->mediaImageView()->image().pixels().pixel(4, 4), QColor(Qt::green).rgb());
    EXPECT_EQ(item(2)->mediaImageView()->image().pixels().pixel(4, 4), QColor(Qt::green).rgb());
    EXPECT_TRUE(showsDefaultProgram(3));
    EXPECT_TRUE(showsDefaultProgram(4));
}

// A reused item drops the picture of the address it showed before, whichever comes first.
TEST_F(MediaStrip, AReusedItemDropsThePictureOfItsEarlierAddress) {
    ContentMediaCollectionViewCell cell;
    cell.setImageManager(images.get());
    cell.resize(200, 200);
    cell.configureWithImagePath(url("/red.png"));
    // Configured again before events have run, so the answer to the first address can still arrive
    // after the second was asked for.
    cell.configureWithImagePath(url("/blue.png"));
    // Asking the manager for the same addresses gives futures to wait on, which tells the test
    // when both pictures are in, whatever their order.
    QFuture<QImage> red = images->loadImageWithURL(QUrl(url("/red.png")));
    QFuture<QImage> blue = images->loadImageWithURL(QUrl(url("/blue.png")));
    settleUntil([&] { return red.isFinished() && blue.isFinished() && !cell.activityIndicator()->isAnimating(); });
    // One more round lets callbacks still queued reach the item, so a late red picture would show
    // up in the check.
    settle();
    EXPECT_EQ(cell.mediaImageView()->image().pixels().pixel(0, 0), QColor(Qt::blue).rgb());
}

// The earlier address's picture coming first neither ends the new one's wait nor lets a tap through.
TEST_F(MediaStrip, AnEarlierPictureDoesNotEndTheWaitForTheNewOne) {
    QTcpServer silent;  // takes the request and never answers
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    const QString waiting = QStringLiteral("http://127.0.0.1:%1/slow.png").arg(silent.serverPort());

    strip->configureForImages({url("/blue.png")}, &receiver);
    settle();
    ASSERT_TRUE(item(0));
    item(0)->configureWithImagePath(url("/red.png"));
    // The red address is replaced by one whose answer will not come, so red is certain to be the
    // first to arrive.
    item(0)->configureWithImagePath(waiting);
    QFuture<QImage> red = images->loadImageWithURL(QUrl(url("/red.png")));
    // Red has loaded and the slow request has reached the server, so the item is now truly waiting
    // for its new address.
    settleUntil([&] { return red.isFinished() && silent.hasPendingConnections(); });
    settle();
    EXPECT_TRUE(item(0)->activityIndicator()->isAnimating());
    EXPECT_NE(item(0)->mediaImageView()->image().pixels().pixel(0, 0), QColor(Qt::red).rgb());
    // The tap must be refused although a picture for this item's earlier address has come in.
    strip->didSelectItemAtIndexPath(grid(), {0, 0});
    EXPECT_TRUE(receiver.taps.isEmpty());
}

TEST_F(MediaStrip, Screenshot) {
    strip->configureForImages({url("/red.png"), url("/blue.png"), url("/red.png")}, &receiver);
    settle();
    waitForPictures();
    // Moves the fixture's clock past the fade; before that, the pixels would be a blend and not
    // pure red or blue.
    advance(ContentMediaCollectionViewCell::crossDissolveSeconds);  // the pictures fade in
    QWidget page;
    makeWhitePage(page, {720, 245});
    // The page becomes the strip's parent, and a Qt parent deletes its children.
    strip->setParent(&page);
    strip->move(10, 10);
    page.show();
    settle();
    const QImage picture = test::screenshot(page, QStringLiteral("media-strip"));
    // The strip starts at x 10 and its items are 200 wide, so 110 is the middle of the first one,
    // and 310, another 200 along, falls in the second.
    EXPECT_EQ(test::pixel(picture, {110, 120}), QColor(Qt::red));
    EXPECT_EQ(test::pixel(picture, {310, 120}), QColor(Qt::blue));
    // Takes the strip back before the page goes out of scope; otherwise the page would delete it
    // and the fixture's unique_ptr would delete it a second time.
    strip->setParent(nullptr);
}

}  // namespace
}  // namespace kuldar
