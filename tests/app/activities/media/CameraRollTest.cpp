// The recording session's camera roll and its preview: the grid's sizes, a pick opening the
// preview, the delegate calls passed through, and the preview's photo and video paths with the
// lengths it hands over.
#include "app/activities/media/CameraRollViewController.h"
#include "app/activities/media/PreviewViewController.h"
#include "app/activities/steps/StepUploadLocalImageCell.h"
#include "app/activities/video/VideoPlayerViewController.h"
#include "app/programs/editing/VideoDurationReading.h"
#include "app/ui/screens/NavigationController.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/hud/ProgressHud.h"
#include "app/ui/kit/views/Button.h"
#include "link/platform/MainQueue.h"
#include "app/activities/video/VideoPlayerScenes.h"
#include "app/analytics/Analytics.h"
#include "app/platform/PhotoLibrary.h"
#include "app/platform/SceneRegistry.h"
#include "app/ui/kit/views/ImageView.h"
#include "tests/app/platform/PhotoFolder.h"
#include "tests/app/ui/screens/ScreensFixture.h"
#include "tests/support/Screenshot.h"
#include "tests/support/SpinUntil.h"

#include <QHash>

namespace kuldar::test {
namespace {

// Lengths the test names per file; any other file does not open as a video.
class NamedDurations : public VideoDurationReading {
public:
    // Only notes the question and stores the answer for later, so that a test can look at the
    // preview while it is still loading. The length is looked up when answer() runs, not when the
    // question is asked.
    void durationOfVideoAtUrl(const QUrl& file, Completion completion) override {
        asked.append(file);
        pending.append([this, file, completion = std::move(completion)] {
            completion(seconds.contains(file.toLocalFile()) ? std::optional(seconds.value(file.toLocalFile())) : std::nullopt);
        });
    }
    void answer() {
        // The list is emptied before the answers are given. A completion that asks again lands in
        // the new list and waits for the next answer(), and the list being walked does not change.
        for (const std::function<void()>& each : std::exchange(pending, {})) each();
    }
    QHash<QString, double> seconds;
    QList<QUrl> asked;
    QList<std::function<void()>> pending;
};

class RecordingUploads : public QObject, public UploadMediaDelegate {
public:
    struct Call {
        QString kind;
        QString media;
        double length;
        ViewController* presenter;
        // The comparison covers all four fields, the presenter's address included, so the expected
        // calls also state which controller has to be handed on.
        bool operator==(const Call&) const = default;
    };
    void validateContentAndUploadMediaWithUrl(const QString& url, double length, ViewController* presenter) override {
        calls.append({"url", url, length, presenter});
    }
    void validateContentAndUploadMediaWithAssetId(const QString& id, double length, ViewController* presenter) override {
        calls.append({"asset", id, length, presenter});
    }
    QList<Call> calls;
};

class CameraRoll : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        const QVariantMap events{{"previewUploadTapped", "Preview Upload Tapped"}};
        Analytics::setShared(std::make_shared<const Analytics>(Analytics::fromDictionary({{"eventName", events}})));
        VideoDurationReading::install(&durations);
        library = std::make_unique<PhotoLibrary>(photos.path());
        PhotoLibrary::install(library.get());
        CameraRollViewController::registerScenes(SceneRegistry::shared());
        VideoPlayerScenes::registerScenes(SceneRegistry::shared());
        root = new ViewController;
        show(root, {1004, 700});
    }
    // Players are in windows of their own, so resetting the fixture's window would leave them
    // open; they are dismissed first. The library and the durations are uninstalled only after the
    // controllers had time to go.
    void TearDown() override {
        ProgressHud::dismiss();
        for (Window* each : Window::allWindows())
            if (auto* player = each->findChild<VideoPlayerViewController*>()) player->dismissInWindow();
        settle();
        window.reset();
        settle();
        SceneRegistry::shared().clear();
        PhotoLibrary::install(nullptr);
        VideoDurationReading::install(nullptr);
        ScreensFixture::TearDown();
    }

    // The grid in its stack over the root, with the library's items, newest first.
    CameraRollViewController* openRoll(const QStringList& names) {
        QList<PhotoAsset> assets;
        // The result is used without a check, so each name must belong to a file already added to
        // the photo folder.
        for (const QString& name : names) assets.append(*PhotoAsset::ofFile(photos.filePath(name)));
        auto* stack = qobject_cast<UINavigationController*>(
            SceneRegistry::shared().instantiate(CameraRollViewController::storyboardName, CameraRollViewController::navigationScene));
        auto* roll = qobject_cast<CameraRollViewController*>(stack->topViewController());
        // The items and the delegate are set before the stack is presented, so the grid has both
        // when it first appears.
        roll->setCameraRoll(assets);
        roll->setDelegate(&uploads);
        root->present(stack, false);
        settle();
        return roll;
    }
    // Null while the grid itself is on top, so it also tells whether a pick has opened anything.
    PreviewViewController* shownPreview(CameraRollViewController* roll) const {
        return qobject_cast<PreviewViewController*>(roll->navigationController()->topViewController());
    }
    PreviewViewController* pick(CameraRollViewController* roll, int index) {
        roll->didSelectItemAtIndexPath(*roll->collectionView(), IndexPath{0, index});
        settle();
        return shownPreview(roll);
    }
    void settleUntil(const std::function<bool()>& done) {
        spinUntil([&] {
            settle();
            return done();
        });
    }
    // An empty text stands for a hidden HUD, so a status left over from an earlier message is not
    // mistaken for one on show.
    QString hudText() const { return ProgressHud::isVisible() ? ProgressHud::status() : QString(); }
    QStringList eventNames() {
        QStringList names;
        for (const RecordingAnalyticsClient::Event& event : client.events) names.append(event.name);
        return names;
    }

    PhotoFolder photos;
    std::unique_ptr<PhotoLibrary> library;
    NamedDurations durations;
    RecordingUploads uploads;
    QPointer<ViewController> root;
};

TEST_F(CameraRoll, SixSquaresToARowInsideTwoPoints) {
    // The values fit two points taken off at both sides and the rest divided by six: (1000 - 4) /
    // 6 = 166 and (604 - 4) / 6 = 100. A width of 4 leaves nothing and gives 0, not a negative
    // side.
    const QList<std::pair<double, double>> sides{{1000, 166}, {604, 100}, {4, 0}};
    for (const auto& [width, side] : sides) EXPECT_DOUBLE_EQ(CameraRollViewController::itemSide(width), side) << width;

    QStringList names;
    // The folder returns a path, and the part after the last slash is the name that openRoll
    // expects. Each picture gets a hue 40 degrees further on, so the cells can be told apart in
    // the screenshot.
    for (int i = 0; i < 8; ++i)
        names << photos.addPicture(QStringLiteral("p%1.png").arg(i), QColor::fromHsv(i * 40, 200, 220)).section('/', -1);
    CameraRollViewController* roll = openRoll(names);
    CollectionView* grid = roll->collectionView();
    ASSERT_EQ(grid->numberOfItemsInSection(0), 8);
    EXPECT_EQ(grid->contentInset(), (EdgeInsets{2, 2, 2, 2}));
    const double side = CameraRollViewController::itemSide(grid->width());
    const QRect first = grid->frameForItemAtIndexPath({0, 0});
    const QRect sixth = grid->frameForItemAtIndexPath({0, 5});
    const QRect seventh = grid->frameForItemAtIndexPath({0, 6});
    // The frames are in whole pixels while the computed side may have a fraction, hence the
    // tolerance of one.
    EXPECT_NEAR(first.width(), side, 1);
    EXPECT_EQ(first.width(), first.height());
    EXPECT_EQ(sixth.top(), first.top()) << "six in the first row";
    EXPECT_GT(seventh.top(), first.top()) << "the seventh starts the next";
    // Pictures arrive after the layout. Waiting for the last of the eight keeps the screenshot
    // from showing an empty cell there.
    settleUntil([&] {
        auto* cell = qobject_cast<StepUploadLocalImageCell*>(grid->cellForItemAtIndexPath({0, 7}));
        return cell && !cell->imageView()->image().isNull();
    });
    advance(1);
    settle();
    screenshot(*window, "camera-roll");
}

TEST_F(CameraRoll, APickOpensItsPreviewAndDoneCloses) {
    photos.addPicture("newest.png", Qt::red);
    photos.addPicture("older.png", Qt::blue);
    CameraRollViewController* roll = openRoll({"newest.png", "older.png"});
    // Index 1 is the second item given, "older.png", so a preview that just took the first one
    // would fail.
    PreviewViewController* preview = pick(roll, 1);
    ASSERT_TRUE(preview);
    ASSERT_TRUE(preview->asset());
    EXPECT_EQ(preview->asset()->localIdentifier(), photos.filePath("older.png"));
    EXPECT_EQ(preview->delegate(), &uploads) << "the recorder, not the grid";
    // Done belongs to the grid, so the preview is popped first. It then closes the whole stack,
    // and the root has nothing presented any more.
    roll->navigationController()->popViewController(false);
    settle();
    roll->doneTapped();
    settle();
    EXPECT_FALSE(root->presentedViewController());
}

TEST_F(CameraRoll, TheGridPassesUploadsOnUnchanged) {
    photos.addPicture("a.png", Qt::red);
    CameraRollViewController* roll = openRoll({"a.png"});
    // The two calls differ in kind, length and presenter. The 12.5 has to arrive with its
    // fraction, and the presenter as given, not replaced by the grid.
    roll->validateContentAndUploadMediaWithUrl("file:///x.mov", 12.5, root);
    roll->validateContentAndUploadMediaWithAssetId("/a.png", 0, roll);
    EXPECT_EQ(uploads.calls, (QList<RecordingUploads::Call>{{"url", "file:///x.mov", 12.5, root}, {"asset", "/a.png", 0, roll}}));
}

TEST_F(CameraRoll, APhotoPreviewNeedsNoLoadingAndUploadsLengthZero) {
    photos.addPicture("still.png", Qt::red, {300, 200});
    PreviewViewController* preview = pick(openRoll({"still.png"}), 0);
    ASSERT_TRUE(preview);
    settleUntil([&] { return !preview->previewImage()->image().isNull(); });
    EXPECT_EQ(preview->previewImage()->image().pixels().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(hudText(), "");
    EXPECT_FALSE(preview->playButton()->isVisible());
    // No length is ever asked for a photo, which is why its upload can go at once with length 0.
    EXPECT_TRUE(durations.asked.isEmpty());
    preview->uploadTapped();
    EXPECT_EQ(uploads.calls, (QList<RecordingUploads::Call>{{"asset", photos.filePath("still.png"), 0, preview}}));
    // The name was set up as "Preview Upload Tapped" and is recorded in small letters.
    EXPECT_EQ(eventNames(), QStringList{"preview upload tapped"});
}

// A video loads, then plays the library's own file; its whole seconds go up, even when Upload
// was pressed while it was still loading.
TEST_F(CameraRoll, AVideoPreviewLoadsThenPlaysTheLibraryFile) {
    const QString clip = photos.addFile("clip.mp4", "video");
    // A length just below the next second tells cutting off from rounding: 59.9 has to go up as
    // 59, where rounding would give 60.
    durations.seconds = {{clip, 59.9}};
    PreviewViewController* preview = pick(openRoll({"clip.mp4"}), 0);
    ASSERT_TRUE(preview);
    EXPECT_EQ(hudText(), "Loading...");
    EXPECT_FALSE(preview->playButton()->isVisible());
    // Pressed while the length is still unknown. The press is remembered, and the upload follows
    // from the answer below without a second press.
    preview->uploadTapped();
    EXPECT_TRUE(uploads.calls.isEmpty()) << "the length is not known yet";
    durations.answer();
    settle();
    EXPECT_EQ(hudText(), "");
    EXPECT_TRUE(preview->playButton()->isVisible());
    EXPECT_EQ(preview->videoUrl(), QUrl::fromLocalFile(clip)) << "no copy";
    // Exactly one call, although the press came before the answer. The next press, with the length
    // known, sends another one at once.
    EXPECT_EQ(uploads.calls, (QList<RecordingUploads::Call>{{"asset", clip, 59, preview}}));
    preview->uploadTapped();
    EXPECT_EQ(uploads.calls.size(), 2);
    EXPECT_EQ(uploads.calls.last().length, 59);

    screenshot(*window, "camera-roll-video-preview");
    preview->playButtonTapped();
    settle();
    VideoPlayerViewController* player = nullptr;
    // The player is not looked for in the test's own window, because it opens in one of its own.
    for (Window* each : Window::allWindows())
        if (each != window.get())
            if (auto* found = each->findChild<VideoPlayerViewController*>()) player = found;
    ASSERT_TRUE(player);
    EXPECT_EQ(player->url(), QUrl::fromLocalFile(clip));
}

TEST_F(CameraRoll, AVideoThatDoesNotReadShowsAnErrorAndSendsNothing) {
    photos.addFile("broken.mp4", "not a video");
    PreviewViewController* preview = pick(openRoll({"broken.mp4"}), 0);
    ASSERT_TRUE(preview);
    // No length was named for this file, so the answer is an empty optional, which is how the
    // preview learns that the video cannot be read.
    durations.answer();
    settle();
    EXPECT_EQ(ProgressHud::display(), HudDisplay::Error);
    EXPECT_FALSE(preview->playButton()->isVisible());
    EXPECT_TRUE(preview->videoUrl().isEmpty());
    // An upload after the failed reading must not go out with a length of 0 or wait for an answer
    // that has already come.
    preview->uploadTapped();
    EXPECT_TRUE(uploads.calls.isEmpty());
}

}  // namespace
}  // namespace kuldar::test
