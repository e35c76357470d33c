// A details carousel's pictures in the photo viewer: one photo per address at the tapped one,
// the pictures as they come (the default program picture for one that cannot), paging, and the
// report once the viewer has gone.
#include "app/activities/media/PhotoCarouselPresenter.h"
#include "app/activities/media/PhotoGalleryViewController.h"
#include "app/activities/steps/AnimatedImageView.h"
#include "app/ui/kit/views/ImageColor.h"
#include "tests/app/activities/media/MediaFixture.h"
#include "tests/support/Screenshot.h"

#include <QToolButton>

namespace kuldar::test {
namespace {

// Opens the carousel from an image view without a picture, so a colour on display comes from a
// download and not from the tapped view.
class PhotoCarousel : public MediaFixture {
protected:
    void SetUp() override {
        MediaFixture::SetUp();
        // This presenter has an image manager setting of its own, and images is filled by the
        // base, which therefore runs first.
        PhotoCarouselPresenter::setImageManager(images.get());
        screen = new ViewController;
        tapped = new ImageView(Image(), screen);
        tapped->setGeometry(40, 60, 160, 120);
        show(screen, {640, 480});
    }
    void TearDown() override {
        presenter.reset();
        PhotoCarouselPresenter::setImageManager(nullptr);
        MediaFixture::TearDown();
    }
    PhotoGalleryViewController* viewer() const { return presenter ? presenter->viewer() : nullptr; }
    // Needs an open viewer whose current photo has its image.
    QColor shownColour() const { return viewer()->photo().image().pixelColor(0, 0); }

    QPointer<ViewController> screen;
    QPointer<ImageView> tapped;
    std::unique_ptr<PhotoCarouselPresenter> presenter;
    int dismissals = 0;
};

// Nothing is loaded here: photos start without an image and carry the placeholder. Indexes count
// from 0, so index 0 goes with 1.png.
TEST(PhotoCarouselPhotos, OnePlaceholderPhotoPerAddressInOrder) {
    const QList<DisplayPhoto> photos = PhotoCarouselPresenter::createPhotosDataSource({"https://a.example/1.png", "https://a.example/2.png"});
    ASSERT_EQ(photos.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(photos[i].index(), i);
        EXPECT_EQ(photos[i].imageUrl(), QUrl(QStringLiteral("https://a.example/%1.png").arg(i + 1)));
        EXPECT_TRUE(photos[i].image().isNull());
        EXPECT_EQ(photos[i].placeholderImage(), ImageColor::contentPlaceHolderImage().pixels());
    }
}

TEST_F(PhotoCarousel, OpensAtTheTappedPhotoAndPagesThroughTheRest) {
    presenter = PhotoCarouselPresenter::present({url("/red.png"), url("/gone.png"), url("/blue.png")}, 1, screen, tapped, [this] { ++dismissals; });
    ASSERT_TRUE(viewer());
    EXPECT_EQ(viewer()->photos().size(), 3);
    EXPECT_EQ(viewer()->currentIndex(), 1);
    EXPECT_EQ(presenter->referenceViewForPhoto(*viewer(), viewer()->photo()), tapped.data());
    EXPECT_TRUE(presenter->titleForPhoto(*viewer(), viewer()->photo()).isEmpty());
    // Waits for all three photos and not just the one on display, because the test later pages to
    // the others and reads their colours. The failed one ends the wait too, since it receives the
    // default picture.
    settleUntil([&] {
        for (const DisplayPhoto& photo : viewer()->photos())
            if (photo.image().isNull()) return false;
        return true;
    });
    EXPECT_EQ(viewer()->photo().image(), ImageColor::defaultProgram().pixels()) << "the download failed";
    // Index 1 of 0 to 2 has a neighbour on both sides; at either end one button disappears.
    EXPECT_TRUE(viewer()->previousButton()->isVisible());
    EXPECT_TRUE(viewer()->nextButton()->isVisible());
    screenshot(*window, "photo-carousel-failed");
    viewer()->nextButton()->click();
    EXPECT_EQ(viewer()->currentIndex(), 2);
    EXPECT_EQ(shownColour(), QColor(Qt::blue));
    EXPECT_FALSE(viewer()->nextButton()->isVisible());
    viewer()->showPhotoAtIndex(0);
    EXPECT_EQ(shownColour(), QColor(Qt::red));
    EXPECT_FALSE(viewer()->previousButton()->isVisible());

    viewer()->closeTapped();
    settle();
    // The report comes after the viewer has gone, so time is moved on and events run before
    // counting. Exactly 1 also rules out a second report.
    advance(1);
    settle();
    EXPECT_EQ(dismissals, 1);
    EXPECT_FALSE(screen->presentedViewController());
}

TEST_F(PhotoCarousel, NothingToShowOpensNothing) {
    // With no addresses present() returns null and leaves the screen as it was, so callers must
    // expect a null presenter.
    EXPECT_FALSE(PhotoCarouselPresenter::present({}, 0, screen, tapped, {}));
    EXPECT_FALSE(screen->presentedViewController());
}

}  // namespace
}  // namespace kuldar::test
