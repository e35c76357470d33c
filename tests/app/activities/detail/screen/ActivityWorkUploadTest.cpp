// Handing in work from an activity's details: who gets the upload-your-work popup, the media
// picker it opens, the picked media checked on every path (the video limit, unreadable files)
// and carried to the upload form, and the carousel's photo viewer.
#include "app/account/AccountManager.h"
#include "app/account/StudentModel.h"
#include "app/activities/detail/screen/ActivityDetailViewController.h"
#include "app/activities/media/PhotoCarouselPresenter.h"
#include "app/activities/media/PhotoGalleryViewController.h"
#include "app/activities/media/UploadMediaViewController.h"
#include "app/activities/upload/UploadYourWorkViewController.h"
#include "app/content/records/PHAssetInfo.h"
#include "app/content/records/ProgramModel.h"
#include "app/platform/UINavigationController.h"
#include "app/platform/Window.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/programs/editing/VideoDurationReading.h"
#include "app/foundation/config/ConfigManager.h"
#include "app/ui/screens/NavigationController.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/kit/hud/ProgressHud.h"
#include "app/ui/popups/base/PopupScenes.h"
#include "app/ui/popups/pickers/ImagePickerPresenting.h"
#include "app/ui/popups/pickers/UniformTypeIdentifiers.h"
#include "link/platform/MainQueue.h"
#include "tests/app/activities/detail/screen/ActivityDetailFixture.h"
#include "tests/app/platform/PhotoFolder.h"

#include <QToolButton>

namespace kuldar::test {
namespace {

// The picker's grid: like the real one, it reports the pick once it has disappeared, while its
// presentation is still ending.
class FakeGrid : public ViewController {
public:
    // Set by pickThroughTheGrid() just before the grid is dismissed; empty means there is nothing
    // to report.
    std::function<void()> onGone;

protected:
    void viewDidDisappear(bool animated) override {
        ViewController::viewDidDisappear(animated);
        // Empties the member before the call, so a second disappearance reports nothing. The local
        // copy also keeps the function alive while it runs, whatever happens to the grid
        // meanwhile.
        if (std::function<void()> report = std::exchange(onGone, {})) report();
    }
};

// Shows a FakeGrid and publishes it through shownGrid, where the fixture can reach it. It passes
// nothing on to the delegate: the tests call the screen's picker callbacks themselves, from the
// grid's report.
class FakePicker : public ImagePickerPresenting {
public:
    FakePicker(ViewController* presenting, QPointer<FakeGrid>* shownGrid) : presenting_(presenting), shownGrid_(shownGrid) {}
    void show() override {
        // The presenting screen may be gone by now; then no grid is made and the fixture's pointer
        // stays as it was.
        if (!presenting_) return;
        *shownGrid_ = new FakeGrid;
        presenting_->present(*shownGrid_, false);
    }

private:
    QPointer<ViewController> presenting_;
    // Points into the fixture, which therefore has to outlive the picker.
    QPointer<FakeGrid>* shownGrid_;
};

// Recorded each time a picker is created, so the length of the list is the number of pickers
// opened since the last show().
struct PickerRequest {
    QPointer<ViewController> presenting;
    QStringList mediaTypes;
};

// Lengths the test names per file; any other file does not open as a video.
class NamedDurations : public VideoDurationReading {
public:
    void durationOfVideoAtUrl(const QUrl& file, Completion completion) override {
        // Looks for the key first because value() alone would give 0 for an unknown file, a valid
        // length. An absent file has to come out as nullopt: "minute.mp4" gives 60, "broken.mp4"
        // gives nothing.
        const std::optional<double> length = seconds.contains(file.toLocalFile()) ? std::optional(seconds.value(file.toLocalFile())) : std::nullopt;
        // Answers through the main queue and not inside the call, so the screen receives the
        // length only after its request has returned. Tests have to settle before they look at the
        // outcome.
        MainQueue::shared().post([completion = std::move(completion), length] { completion(length); });
    }
    // Lengths in seconds, keyed by local file path.
    QHash<QString, double> seconds;
};

// Replaces the picker and the video reader, sets a limit of one minute and signs a student in.
// These are shared settings, so TearDown puts back or clears each of them. A test usually goes
// through show() or pickingForTeacher(), then pickThroughTheGrid(), and then looks at uploadForm()
// and hudError().
class WorkUploadTest : public ActivityDetailFixture {
protected:
    void SetUp() override {
        ActivityDetailFixture::SetUp();
        ActivityDetailViewController::registerScenes(SceneRegistry::shared());
        PopupScenes::registerScenes(SceneRegistry::shared());
        // Records who presents and which types were asked for, then hands out the fake. The lambda
        // captures the fixture, so TearDown replaces the factory with an empty one.
        ImagePickerPresenting::registerFactory([this](ViewController* presenting, QWidget*, ImagePickerPresenterDelegate*, const QStringList& types) {
            requests.append({presenting, types});
            return std::make_unique<FakePicker>(presenting, &grid);
        });
        // Installs the address of a member, which is why TearDown has to withdraw it before the
        // fixture is destroyed.
        VideoDurationReading::install(&durations);
        CloudConfigModel cloud;
        // The limit is in minutes while the lengths are in seconds: 60 is still accepted and 61 is
        // refused.
        cloud.videoLength = 1;
        // Kept so that TearDown can restore the shared configuration for later tests.
        savedCloud = ConfigManager::sharedInstance().cloudConfigModel();
        ConfigManager::sharedInstance().setCloudConfigModel(cloud);
        AccountManager::sharedInstance().setCurrentUser(std::make_shared<StudentModel>());
    }
    void TearDown() override {
        // The screen goes first, so that its closing still finds the user, the configuration and
        // the video reader in place.
        window.setRootViewController(nullptr);
        settleAll();
        AccountManager::sharedInstance().setCurrentUser(nullptr);
        ConfigManager::sharedInstance().setCloudConfigModel(savedCloud);
        VideoDurationReading::install(nullptr);
        ImagePickerPresenting::registerFactory({});
        ActivityDetailFixture::TearDown();
    }
    // Opens a fresh details screen and returns it once visible. With a challenge, only the
    // challenge is handed to the screen and the activity argument is not used.
    ActivityDetailViewController* show(const ActivityModelPtr& shown, const std::shared_ptr<ChallengeModel>& challenge = nullptr) {
        // Clears what an earlier case left behind: its screen, its picker requests and its error.
        // An old error would otherwise end the next case's wait at once.
        window.setRootViewController(nullptr);
        settleAll();
        requests.clear();
        ProgressHud::dismiss();
        auto* screen = SceneRegistry::shared().instantiateAs<ActivityDetailViewController>(Storyboard::mainName,
                                                                                        ActivityDetailViewController::sceneIdentifier);
        if (challenge) screen->setChallenge(challenge);
        else screen->setActivity(shown);
        window.setRootViewController(new NavigationController(screen));
        window.resize(1000, 800);
        window.makeKeyAndVisible();
        settleUntil([&] { return screen->isVisible(); });
        return screen;
    }
    // The teacher's assignment opens the popup at once; its Upload Media opens the picker.
    ActivityDetailViewController* pickingForTeacher() {
        const ActivityModelPtr shown = activity();
        ActivityDetailViewController* screen = show(shown, started(shown, false, false));
        screen->uploadYourWorkTappedFromSender(screen->uploadWorkButton());
        settleAll();
        UploadYourWorkViewController* popup = screen->uploadYourWorkViewController();
        // Returns without a picker when the popup did not open; the tests notice from the request
        // count or from imagePicker().
        if (!popup) return screen;
        screen->uploadSelected(popup->mediaButton(), UploadSelected::media);
        return screen;
    }
    // The grid goes, animated, and reports the pick as it disappears.
    void pickThroughTheGrid(std::function<void()> report) {
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(grid);
        // The report runs inside the grid's disappearance, so the screen hears of the pick before
        // the dismissal has finished.
        grid->onGone = std::move(report);
        grid->dismiss(true);
        settleAll();
    }
    // Null when nothing is presented and also when the presented screen is something else, such as
    // the upload popup.
    static UploadMediaViewController* uploadForm(ActivityDetailViewController* screen) {
        return qobject_cast<UploadMediaViewController*>(screen->presentedViewController());
    }
    // Empty unless an error is showing; a progress indicator counts as no error. This lets a case
    // compare it directly with its expected text.
    QString hudError() const { return ProgressHud::isVisible() && ProgressHud::display() == HudDisplay::Error ? ProgressHud::status() : QString(); }

    Window window;
    PhotoFolder photos;
    NamedDurations durations;
    QList<PickerRequest> requests;
    std::optional<CloudConfigModel> savedCloud;
    // Follows the grid shown last and turns null when that grid is deleted.
    QPointer<FakeGrid> grid;
};

// Signed out: no upload control at all (a guest has nowhere to send work); a teacher's
// assignment: the popup at once; anything else waits for the publishing permission first.
TEST_F(WorkUploadTest, WhoGetsThePopup) {
    const ActivityModelPtr shown = activity();
    struct Case {
        const char* name;
        bool signedIn;
        // Three states in one value: none for no challenge, true for self-assigned and false for a
        // teacher's assignment.
        std::optional<bool> selfAssigned;  // none: not started
        bool popupAtOnce;
    };
    const QList<Case> cases{
        {"signed out", false, std::nullopt, false},
        {"not started", true, std::nullopt, false},
        {"self-assigned", true, true, false},
        {"teacher's", true, false, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        AccountManager::sharedInstance().setCurrentUser(each.signedIn ? std::make_shared<StudentModel>() : nullptr);
        // The challenge is created only for the started cases; the others open with the bare
        // activity.
        ActivityDetailViewController* screen = each.selfAssigned ? show(shown, started(shown, *each.selfAssigned, false)) : show(shown);
        if (!each.signedIn) {
            EXPECT_FALSE(screen->uploadWorkButton());
            // The action itself still asks for a sign-in first.
            screen->uploadYourWorkTappedFromSender(nullptr);
            // The gate is looked for only after settling, since it may appear after the call has
            // returned.
            settleAll();
            EXPECT_FALSE(screen->uploadYourWorkViewController());
            EXPECT_TRUE(screen->presentedViewController()) << "the sign-in gate";
            continue;
        }
        ASSERT_TRUE(screen->uploadWorkButton());
        EXPECT_EQ(screen->uploadWorkButton()->text(), "Upload Your Work");
        screen->uploadYourWorkTappedFromSender(screen->uploadWorkButton());
        settleAll();
        UploadYourWorkViewController* popup = screen->uploadYourWorkViewController();
        // Also proves the absence: for the cases that must wait, no popup may be there even after
        // everything has settled.
        EXPECT_EQ(popup != nullptr, each.popupAtOnce);
        if (popup) {
            EXPECT_EQ(popup->delegate(), static_cast<UploadSelected*>(screen));
        }
        // Removes the challenge so that a started case does not carry over into the next one. The
        // signed-out case skips this, as it started nothing.
        store().write([&] {
            if (auto old = challengeWithId("c-1")) store().deleteObject(old);
        });
    }
}

TEST_F(WorkUploadTest, MediaOpensOnePickerForPicturesAndMoviesFromThePopup) {
    ActivityDetailViewController* screen = pickingForTeacher();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].presenting, screen->uploadYourWorkViewController()) << "the tablet idiom presents from the popup";
    EXPECT_EQ(requests[0].mediaTypes, (QStringList{UniformTypeIdentifiers::image, UniformTypeIdentifiers::movie}));
    // Asks again while the first picker is still open; the request count has to stay at 1.
    screen->uploadSelected(nullptr, UploadSelected::media);
    EXPECT_EQ(requests.size(), 1) << "one picker at a time";
    // Cancelling clears the screen's picker, and only then does the next choice create a second
    // one.
    pickThroughTheGrid([&] { screen->imagePickerDidCancel(); });
    EXPECT_FALSE(screen->imagePicker());
    screen->uploadSelected(nullptr, UploadSelected::media);
    EXPECT_EQ(requests.size(), 2);
}

// Every way a pick arrives is checked: the limit itself passes, a second more is refused, a
// file that does not read is refused; accepted media carries its file as the upload's address.
TEST_F(WorkUploadTest, PickedMediaIsCheckedOnEveryPath) {
    const QString picture = photos.addPicture("robot.png", Qt::darkCyan);
    // The movie files hold just a word of text. Their lengths come from the table below, not from
    // their content.
    const QString minute = photos.addFile("minute.mp4", "video");
    const QString longer = photos.addFile("longer.mp4", "video");
    const QString broken = photos.addFile("broken.mp4", "video");
    // "broken.mp4" is left out on purpose, so its length comes back as nullopt and the file counts
    // as unreadable.
    durations.seconds = {{minute, 60}, {longer, 61}};
    const QString tooLong = "Sorry, your video is too long. Please edit it to under 1 minutes and try again.";
    const QString unreadable = "This file cannot be opened as a picture or a video.";
    // One value for each way the screen can be told of a pick; the info callback appears twice,
    // with and without a file address.
    enum class Path { Identifier, InfoUrl, InfoIdentifierOnly, Results };
    struct Case {
        const char* name;
        Path path;
        QString file;
        QString error;  // empty: accepted
    };
    const QList<Case> cases{
        {"picture by identifier", Path::Identifier, picture, ""},
        {"video at the limit", Path::Identifier, minute, ""},
        {"video over the limit", Path::Identifier, longer, tooLong},
        {"movie address over the limit", Path::InfoUrl, longer, tooLong},
        {"movie address within", Path::InfoUrl, minute, ""},
        {"library item only, over the limit", Path::InfoIdentifierOnly, longer, tooLong},
        {"library item only, within", Path::InfoIdentifierOnly, minute, ""},
        {"photo picker result over the limit", Path::Results, longer, tooLong},
        {"video that does not read", Path::Results, broken, unreadable},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Starts each case with a new screen and popup, and with no error left showing.
        ActivityDetailViewController* screen = pickingForTeacher();
        ASSERT_TRUE(screen->imagePicker());
        const bool movie = each.file.endsWith(".mp4");
        const QString type = movie ? UniformTypeIdentifiers::movie : UniformTypeIdentifiers::image;
        pickThroughTheGrid([&] {
            switch (each.path) {
            // The file's path serves as the library identifier here.
            case Path::Identifier: screen->imagePickerDidPickAssetWithLocalIdentifier(each.file); break;
            case Path::InfoUrl:
                screen->imagePickerDidPickMediaInfo({{ProgramEditingViewController::mediaTypeInfoKey, type},
                                                     {ProgramEditingViewController::mediaUrlInfoKey, QUrl::fromLocalFile(each.file)}});
                break;
            case Path::InfoIdentifierOnly:
                // Gives no file address, so the screen has only the identifier to find the movie
                // and its length by.
                screen->imagePickerDidPickMediaInfo(
                    {{ProgramEditingViewController::mediaTypeInfoKey, type}, {ProgramEditingViewController::assetIdentifierInfoKey, each.file}});
                break;
            case Path::Results:
                // Hands over two results, and the expected outcome is that of the second:
                // "longer.mp4" must give the length error although another entry comes before it.
                screen->imagePickerDidPickMediaResults({QUrl::fromLocalFile(photos.filePath("x.png")), QUrl::fromLocalFile(each.file)});
                break;
            }
        });
        // Waits for either outcome, a refusal or the form, so that a wrong one fails in the checks
        // below and not by waiting.
        settleUntil([&] { return !hudError().isEmpty() || uploadForm(screen); });
        EXPECT_FALSE(screen->imagePicker()) << "a new pick can start";
        EXPECT_EQ(hudError(), each.error);
        UploadMediaViewController* form = uploadForm(screen);
        // Ties the two outcomes together: the form opens exactly when no error is expected.
        EXPECT_EQ(form != nullptr, each.error.isEmpty());
        // Refused picks end here, as there is no upload to inspect.
        if (!form) continue;
        EXPECT_FALSE(screen->uploadYourWorkViewController()) << "the popup went first";
        const std::shared_ptr<PHAssetInfo> media = form->program()->assetInfo();
        ASSERT_TRUE(media);
        EXPECT_EQ(media->mediaUrl(), QUrl::fromLocalFile(each.file)) << "the upload carries the file";
        EXPECT_EQ(media->mediaPreviewUrl(), QUrl::fromLocalFile(each.file));
        EXPECT_EQ(media->mediaType(), movie ? PHAssetInfo::Video : PHAssetInfo::Image);
        EXPECT_EQ(form->activity(), screen->activity());
        EXPECT_FALSE(form->isSelfAssigned());
        EXPECT_FALSE(form->program()->isPublic()) << "work for a teacher";
    }
}

// Media of a learner's own (no started activity, or a self-assigned one) is public.
TEST_F(WorkUploadTest, OwnWorkIsPublic) {
    const QString picture = photos.addPicture("robot.png", Qt::darkCyan);
    const ActivityModelPtr shown = activity();
    for (const bool startedIt : {false, true}) {
        SCOPED_TRACE(startedIt);
        // The first pass has no challenge and the second a self-assigned one; both must lead to
        // the same public upload.
        ActivityDetailViewController* screen = startedIt ? show(shown, started(shown, true, false)) : show(shown);
        // Chooses media on the screen directly, without the button and the popup, because in these
        // two cases the popup does not open at once.
        screen->uploadSelected(nullptr, UploadSelected::media);
        pickThroughTheGrid([&] { screen->imagePickerDidPickAssetWithLocalIdentifier(picture); });
        settleUntil([&] { return uploadForm(screen) != nullptr; });
        UploadMediaViewController* form = uploadForm(screen);
        ASSERT_TRUE(form);
        EXPECT_TRUE(form->program()->isPublic());
        EXPECT_TRUE(form->isSelfAssigned());
        // The form's size follows from the size of the screen that presents it.
        EXPECT_EQ(form->size(), UploadMediaViewController::preferredContentSizeFor(screen->size()));
        // Deletes the challenge of the started pass so that nothing of it stays in the store.
        store().write([&] {
            if (auto old = challengeWithId("c-1")) store().deleteObject(old);
        });
    }
}

TEST_F(WorkUploadTest, ProgramChoiceOpensTheLearnersPrograms) {
    const ActivityModelPtr shown = activity();
    ActivityDetailViewController* screen = show(shown, started(shown, false, false));
    screen->uploadYourWorkTappedFromSender(screen->uploadWorkButton());
    settleAll();
    ASSERT_TRUE(screen->uploadYourWorkViewController());
    // Takes the other branch of the popup's choice: the popup has to close and the program
    // selection open in its place.
    screen->uploadSelected(nullptr, UploadSelected::program);
    settleAll();
    EXPECT_FALSE(screen->uploadYourWorkViewController());
    EXPECT_TRUE(screen->uploadPopup());
    EXPECT_FALSE(screen->isUploadingLinkedProgram());
}

TEST_F(WorkUploadTest, CarouselPicturesOpenAtTheTappedOne) {
    // Gives the carousel two pictures, the activity's cover and the preview of the step's video.
    const ActivityModelPtr shown = activity({{"image", "https://127.0.0.1:9/cover.png"},
                                             {"steps", QJsonArray{QJsonObject{{"id", 1}, {"videos", QJsonArray{QJsonObject{{"preview", "https://127.0.0.1:9/v.png"}}}}}}}});
    ActivityDetailViewController* screen = show(shown);
    ASSERT_EQ(shown->mediaUrlsForDetailsCarousel().size(), 2);
    // Owned by the screen, so it needs no deletion here; the test only compares its address with
    // the view the presenter remembers.
    auto* tapped = new QWidget(screen);
    // Item 1 is the second picture, so the viewer has to start at index 1 and not at the cover.
    screen->contentDetailsPreviewCellDidTapImageView(tapped, IndexPath{0, 1});
    settleAll();
    ASSERT_TRUE(screen->photosDataSource());
    PhotoGalleryViewController* viewer = screen->photosDataSource()->viewer();
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->photos().size(), 2);
    EXPECT_EQ(viewer->currentIndex(), 1);
    EXPECT_EQ(screen->photosDataSource()->presentingImageView(), tapped);
    viewer->closeTapped();
    settleAll();
    // Moves the queue's clock on by a second so that work set for later in the closing runs before
    // the presenter is checked.
    queue.advance(std::chrono::seconds(1));
    settleAll();
    EXPECT_FALSE(screen->photosDataSource()) << "forgotten once the viewer has gone";
}

}  // namespace
}  // namespace kuldar::test
