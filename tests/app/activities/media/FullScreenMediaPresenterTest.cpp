/*
 * Checks which viewer a media source opens over a 640 by 480 screen, and what a failed picture or
 * connection leads to. A test builds a presenter from a source, the screen and the tapped
 * thumbnail, shows it, lets events settle and reads the result from the live widgets: the
 * controller presented, a player in a second window, the inline player or the message on display.
 * Tables of sources reduce that result to one enum value. Pictures come from the fixture's
 * loopback server, whose request count tells whether a download took place.
 */
#include "tests/app/activities/media/MediaFixture.h"
#include "tests/app/platform/PhotoFolder.h"
#include "tests/support/Screenshot.h"

#include "app/activities/media/FullScreenContentMediaPresenter.h"
#include "app/activities/media/FullScreenStepMediaViewer.h"
#include "app/activities/media/PhotoGalleryViewController.h"
#include "app/activities/steps/AnimatedImageView.h"
#include "app/activities/video/VideoPlayerViewController.h"
#include "app/activities/video/YouTubeVideoPlayerViewController.h"
#include "app/content/records/ContentModel.h"
#include "app/content/records/ImageContainerModel.h"
#include "app/content/records/ImageModel.h"
#include "app/content/records/PHAssetInfo.h"
#include "app/content/records/StepVideoModel.h"
#include "app/platform/UIAlertAction.h"
#include "app/platform/UIAlertController.h"
#include "app/platform/UINavigationController.h"
#include "app/ui/kit/views/ImageView.h"

#include <QLabel>
#include <QToolButton>

#include <QJsonObject>

namespace kuldar {
namespace {

using test::FakeYouTubePlayerView;

// The outcomes shownViewer() can tell apart. Nothing also covers a message on display that is not
// an error.
enum class Viewer { Gallery, WindowPlayer, Sheet, InlineVideoSite, ConnectionError, Nothing };

class FullScreenMedia : public test::MediaFixture {
protected:
    // The base runs first so that the image manager, network and fake player are in place before a
    // presenter is made. The white screen cannot be taken for the viewer's black surround or the
    // green thumbnail.
    void SetUp() override {
        MediaFixture::SetUp();
        screen = new ViewController;
        screen->setAutoFillBackground(true);
        screen->setPalette(QPalette(Qt::white));
        thumbnail = new ImageView(Image(greenPicture()), screen);
        thumbnail->setGeometry(40, 60, 160, 120);
        show(screen, {640, 480});
    }
    // The presenter goes while the window, image manager and network are still there; the base
    // takes these away.
    void TearDown() override {
        presenter.reset();
        MediaFixture::TearDown();
    }

    // The server's pictures are not green, so a green pixel proves that the thumbnail is showing
    // and not a download.
    static QImage greenPicture() {
        QImage picture(16, 8, QImage::Format_RGB32);
        picture.fill(Qt::green);
        return picture;
    }
    // The sizes at the loopback addresses (the reader would make them https; set by hand so the
    // loopback server can answer).
    std::shared_ptr<ImageContainerModel> container(const std::optional<QString>& large, const std::optional<QString>& regular) const {
        QJsonObject json;
        if (large) json["large"] = QJsonObject{{"url", "https://example.invalid/large.png"}};
        if (regular) json["regular"] = QJsonObject{{"url", "https://example.invalid/regular.png"}};
        // The JSON decides which sizes exist. One passed as nullopt is left out of it, and its
        // accessor is not used below.
        auto made = ImageContainerModel::fromJson(json);
        if (large) made->large()->setImageUrl(url(*large));
        if (regular) made->regular()->setImageUrl(url(*regular));
        return made;
    }
    static std::shared_ptr<StepVideoModel> siteVideo(const QString& id) { return StepVideoModel::fromJson(QJsonObject{{"youtube_id", id}}); }

    // The gallery is presented inside a navigation controller, hence two casts. Null when nothing
    // or something else, such as the sheet, is presented.
    PhotoGalleryViewController* gallery() const {
        auto* stack = qobject_cast<UINavigationController*>(screen->presentedViewController());
        return stack ? qobject_cast<PhotoGalleryViewController*>(stack->topViewController()) : nullptr;
    }
    UIAlertController* sheet() const { return qobject_cast<UIAlertController*>(screen->presentedViewController()); }
    // A file's player has a window of its own, so it is looked for in the visible windows other
    // than the test's.
    VideoPlayerViewController* windowPlayer() const {
        for (Window* each : Window::allWindows())
            if (each != window.get() && each->isVisible())
                if (auto* player = each->findChild<VideoPlayerViewController*>()) return player;
        return nullptr;
    }
    // The first match wins: what is presented or in a window comes before the inline player, and
    // an error message comes last. The presenter may already be reset, so it is tested before use.
    Viewer shownViewer() const {
        if (gallery()) return Viewer::Gallery;
        if (windowPlayer()) return Viewer::WindowPlayer;
        if (sheet()) return Viewer::Sheet;
        if (presenter && presenter->youTubePlayerController()) return Viewer::InlineVideoSite;
        if (ProgressHud::isVisible() && ProgressHud::display() == HudDisplay::Error) return Viewer::ConnectionError;
        return Viewer::Nothing;
    }
    void showAndSettle() {
        presenter->show();
        settle();
    }

    test::PhotoFolder photos;
    QPointer<ViewController> screen;
    QPointer<ImageView> thumbnail;
    std::unique_ptr<FullScreenMediaPresenter> presenter;
};

// Each source opens its viewer: the first that applies decides.
TEST_F(FullScreenMedia, EachSourceOpensItsViewer) {
    const QString picture = photos.addPicture("still.png", Qt::red);
    const QString clip = photos.addFile("clip.mp4", "not really a movie");
    struct Case {
        const char* name;
        // A factory and not a finished presenter, so that one is made per round, after the round's
        // network state is set.
        std::function<std::unique_ptr<FullScreenMediaPresenter>()> make;
        bool online;
        Viewer expected;
    };
    // Some rows pin down fallbacks. The ending is compared by case, so film.mp4 plays in the
    // application while film.MP4 gets the sheet. A library item whose file is missing opens the
    // gallery although its name ends in mp4, and a null container still opens it on the thumbnail.
    const QList<Case> cases{
        {"images", [&] { return FullScreenMediaPresenter::initWithImages(container("/red.png", "/blue.png"), screen, thumbnail); }, true, Viewer::Gallery},
        {"library picture", [&] { return FullScreenMediaPresenter::initWithLocalAsset(PHAssetInfo::assetInfoFromIdentifier(picture), screen, thumbnail); }, true, Viewer::Gallery},
        {"library video", [&] { return FullScreenMediaPresenter::initWithLocalAsset(PHAssetInfo::assetInfoFromIdentifier(clip), screen, thumbnail); }, true, Viewer::WindowPlayer},
        {"library item gone", [&] { return FullScreenMediaPresenter::initWithLocalAsset(std::make_shared<PHAssetInfo>(QUrl::fromLocalFile(photos.filePath("gone.mp4")), photos.filePath("gone.mp4"), 2), screen, thumbnail); }, true, Viewer::Gallery},
        {"local video", [&] { return FullScreenMediaPresenter::initWithLocalVideoUrl(QUrl::fromLocalFile(clip), screen, thumbnail); }, true, Viewer::WindowPlayer},
        {"remote mp4", [&] { return FullScreenMediaPresenter::initWithVideoUrl(url("/film.mp4"), screen, thumbnail); }, true, Viewer::WindowPlayer},
        {"remote MP4", [&] { return FullScreenMediaPresenter::initWithVideoUrl(url("/film.MP4"), screen, thumbnail); }, true, Viewer::Sheet},
        {"remote other", [&] { return FullScreenMediaPresenter::initWithVideoUrl(url("/film.mov"), screen, thumbnail); }, true, Viewer::Sheet},
        {"video site online", [&] { return FullScreenMediaPresenter::initWithYoutubeContent(siteVideo("abc_DEF-1"), screen, thumbnail); }, true, Viewer::InlineVideoSite},
        {"video site offline", [&] { return FullScreenMediaPresenter::initWithYoutubeContent(siteVideo("abc_DEF-1"), screen, thumbnail); }, false, Viewer::ConnectionError},
        {"nothing but the thumbnail", [&] { return FullScreenMediaPresenter::initWithImages(nullptr, screen, thumbnail); }, true, Viewer::Gallery},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        online = each.online;
        presenter = each.make();
        showAndSettle();
        EXPECT_EQ(shownViewer(), each.expected);
        // Back to a bare screen for the next source.
        if (VideoPlayerViewController* player = windowPlayer()) player->dismissInWindow();
        // This closes a gallery or a sheet. The inline player is not presented by the screen, so
        // the presenter's own dismiss below has to remove it.
        if (screen->presentedViewController()) screen->dismiss(false);
        presenter->dismiss(true);
        ProgressHud::dismiss();
        presenter.reset();
        advance(1);
        settle();
        // A viewer left over would be taken for the next source's result, so the test stops here
        // rather than go on.
        ASSERT_EQ(shownViewer(), Viewer::Nothing);
    }
}

// A step's video the service keeps as a file plays in the application's own player, online or
// not; one of the video site goes inline as ever.
TEST_F(FullScreenMedia, AStepsVideoFilePlaysInTheApplicationsPlayer) {
    online = false;
    const auto file = StepVideoModel::fromJson(QJsonObject{{"url", url("/step.mp4")}, {"preview", url("/step.png")}});
    std::unique_ptr<StepMediaViewer> viewer = FullScreenStepMediaViewer::viewerFor(file, screen, thumbnail);
    ASSERT_TRUE(viewer);
    viewer->show();
    settle();
    VideoPlayerViewController* player = windowPlayer();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->url(), QUrl(url("/step.mp4")));
    EXPECT_FALSE(viewer->youTubePlayerController());
    player->dismissInWindow();
    settle();

    online = true;
    viewer = FullScreenStepMediaViewer::viewerFor(siteVideo("abc_DEF-1"), screen, thumbnail);
    viewer->show();
    settle();
    EXPECT_TRUE(viewer->youTubePlayerController());
    viewer->dismiss();
}

TEST_F(FullScreenMedia, TheVideoSitePlaysInlineInTheTappedViewWithItsVariables) {
    presenter = FullScreenMediaPresenter::initWithYoutubeContent(siteVideo("abc_DEF-1"), screen, thumbnail);
    showAndSettle();
    YouTubeVideoPlayerViewController* player = presenter->youTubePlayerController();
    ASSERT_TRUE(player);
    // The player is put inside the thumbnail's widget tree rather than presented, which is why
    // gallery() and sheet() do not find it.
    EXPECT_TRUE(thumbnail->isAncestorOf(player));
    ASSERT_TRUE(FakeYouTubePlayerView::last());
    EXPECT_EQ(FakeYouTubePlayerView::last()->loadedId, "abc_DEF-1");
    presenter->dismiss(false);
    settle();
    // Qt carries out deleteLater() when the deferred delete event is delivered. Sending those
    // events here keeps the next check from finding a player view that is still waiting in the
    // queue.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FakeYouTubePlayerView::last(), nullptr) << "stopped and gone with its stack";
}

TEST_F(FullScreenMedia, OfflineTheVideoSiteShowsTheConnectionMessageAndNoPlayer) {
    online = false;
    presenter = FullScreenMediaPresenter::initWithYoutubeContent(siteVideo("abc"), screen, thumbnail);
    showAndSettle();
    // The text belongs to the error from the fixture's network, so the presenter passes that error
    // on and does not word its own.
    EXPECT_EQ(ProgressHud::status(), "No way through.");
    EXPECT_FALSE(presenter->youTubePlayerController());
    EXPECT_FALSE(FakeYouTubePlayerView::last());
}

// The sheet names the application; View Video hands on web addresses only.
TEST_F(FullScreenMedia, TheSheetOfAnUnplayableVideoOpensOnlyWebAddresses) {
    for (const QString& address : {url("/film.mov"), QStringLiteral("file:///etc/passwd.mov"), QStringLiteral("javascript:alert(1)")}) {
        SCOPED_TRACE(address.toStdString());
        presenter = FullScreenMediaPresenter::initWithVideoUrl(address, screen, thumbnail);
        showAndSettle();
        ASSERT_TRUE(sheet());
        EXPECT_EQ(sheet()->message(), "This video can't be played in the app. Go to the Kuldar Quev website to view this video.");
        ASSERT_EQ(sheet()->actions().size(), 2);
        EXPECT_EQ(sheet()->actions()[0]->title(), "View Video");
        EXPECT_EQ(sheet()->actions()[0]->style(), UIAlertAction::Style::Destructive);
        EXPECT_EQ(sheet()->actions()[1]->style(), UIAlertAction::Style::Cancel);
        // The handler is called directly, with no button to close the sheet, so the dismiss below
        // does that before the next address.
        sheet()->actions()[0]->handler()(*sheet()->actions()[0]);
        screen->dismiss(false);
        settle();
    }
    // One entry for three sheets: the file and javascript addresses did not reach the opener.
    EXPECT_EQ(opener.opened, QList<QUrl>({QUrl(url("/film.mov"))}));
}

TEST_F(FullScreenMedia, TheLargePictureFailingTheRegularOneShows) {
    presenter = FullScreenMediaPresenter::initWithImages(container("/gone.png", "/blue.png"), screen, thumbnail);
    showAndSettle();
    ASSERT_TRUE(gallery());
    // The gallery is up before the download ends, so the colour can be read only after the image
    // arrives.
    settleUntil([&] { return !gallery()->photo().image().isNull(); });
    EXPECT_EQ(gallery()->photo().image().pixel(0, 0), QColor(Qt::blue).rgb());
    // One request for the large picture, answered with 404, and one for the regular: failures
    // count too, and neither is asked for twice.
    EXPECT_EQ(requests, 2);
}

TEST_F(FullScreenMedia, AnAnimatedGifStaysAnimated) {
    presenter = FullScreenMediaPresenter::initWithImages(container("/turning.gif", std::nullopt), screen, thumbnail);
    showAndSettle();
    ASSERT_TRUE(gallery());
    // Waits for the encoded bytes and not the decoded image, because a QImage holds a single frame
    // and nothing to animate.
    settleUntil([&] { return !gallery()->photo().imageData().isEmpty(); });
    EXPECT_TRUE(gallery()->imageView()->isAnimating());
}

TEST_F(FullScreenMedia, BothPicturesFailingCloseTheViewerAndShowTheError) {
    presenter = FullScreenMediaPresenter::initWithImages(container("/gone.png", "/gone.png"), screen, thumbnail);
    showAndSettle();
    // The gallery does open and closes again once the downloads have failed, so the wait is for
    // the message and then for the closing.
    ASSERT_TRUE(gallery());
    settleUntil([&] { return ProgressHud::isVisible(); });
    settle();
    EXPECT_FALSE(gallery());
    EXPECT_EQ(ProgressHud::display(), HudDisplay::Error);
}

// Without a large size the tapped thumbnail is the photo; nothing is downloaded.
TEST_F(FullScreenMedia, WithoutALargePictureTheThumbnailShowsAndNothingLoads) {
    presenter = FullScreenMediaPresenter::initWithImages(container(std::nullopt, "/blue.png"), screen, thumbnail);
    showAndSettle();
    ASSERT_TRUE(gallery());
    // The regular address would give blue; green shows that it is not used in place of the missing
    // large one.
    EXPECT_EQ(gallery()->photo().image().pixel(0, 0), QColor(Qt::green).rgb());
    EXPECT_EQ(gallery()->zoomStart(), QRect(40, 60, 160, 120));
    EXPECT_TRUE(gallery()->titleLabel()->isHidden());
    settle();
    EXPECT_EQ(requests, 0);
    const QImage picture = test::screenshot(*window, QStringLiteral("media-photo-viewer"));
    // Fitted whole, a 16 by 8 picture is 640 by 320 in this window and covers rows 80 to 399, so
    // row 470 lies in the black band below.
    EXPECT_EQ(test::pixel(picture, {320, 240}), QColor(Qt::green));
    EXPECT_EQ(test::pixel(picture, {4, 470}), QColor(Qt::black));
    EXPECT_TRUE(gallery()->closeButton()->isVisible()) << gallery()->closeButton()->geometry().x() << "," << gallery()->closeButton()->geometry().width();
    const QRect close = gallery()->closeButton()->geometry();
    // Counts the nearly white pixels within the button. QRect's right and bottom are still inside
    // it, hence the <= in both loops. More than 20 shows that the mark is drawn without fixing its
    // shape.
    int light = 0;
    for (int x = close.left(); x <= close.right(); ++x)
        for (int y = close.top(); y <= close.bottom(); ++y) light += test::pixel(picture, {x, y}).lightness() > 200;
    EXPECT_GT(light, 20) << "the white close mark";

    gallery()->closeTapped();
    settle();
    EXPECT_FALSE(screen->presentedViewController());
}

// Uses the same screen and thumbnail, but hands over a whole content record and leaves the choice
// of source to the presenter.
class ContentMedia : public FullScreenMedia {
protected:
    static std::shared_ptr<ContentModel> content(const QJsonObject& json) { return ContentModel::fromJson(json); }
};

TEST_F(ContentMedia, TheContentPicksItsSource) {
    struct Case {
        const char* name;
        QJsonObject json;
        Viewer expected;
    };
    // The id wins over the media type: the first record says video/mp4 as well and still plays
    // inline. The second has a video type and an address not ending in .mp4, so it gets the sheet.
    // The third has neither and falls back to the picture.
    const QList<Case> cases{
        {"video-site id", QJsonObject{{"youtube_id", "abc"}, {"media_content_type", "video/mp4"}}, Viewer::InlineVideoSite},
        {"remote video", QJsonObject{{"media_content_type", "video/quicktime"}, {"media", url("/film.mov")}}, Viewer::Sheet},
        {"picture", QJsonObject{{"name", "Still"}}, Viewer::Gallery},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        presenter = FullScreenContentMediaPresenter::initWithContent(content(each.json), screen, thumbnail);
        showAndSettle();
        EXPECT_EQ(shownViewer(), each.expected);
        if (screen->presentedViewController()) screen->dismiss(false);
        presenter->dismiss(true);
        presenter.reset();
        settle();
    }
}

TEST_F(ContentMedia, APictureNeedsAnImageViewToShow) {
    // The same record opens the gallery from the thumbnail in the test above. A plain widget has
    // no picture to offer, and show() then opens nothing.
    auto* plain = new QWidget(screen);
    presenter = FullScreenContentMediaPresenter::initWithContent(content(QJsonObject{{"name", "Still"}}), screen, plain);
    showAndSettle();
    EXPECT_EQ(shownViewer(), Viewer::Nothing);
}

}  // namespace
}  // namespace kuldar
