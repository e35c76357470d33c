/*
 * Follows a photo or video from the upload request to what the user, the store and the content
 * service see of it. A test sets the account, the configuration and the service's replies first,
 * then opens the recorder on a program, puts an asking screen over it and starts the upload.
 * Results are read from the progress message, the recorded requests, the analytics events and the
 * program itself. The progress message and the toasts are reached through static calls, so tests
 * that loop over cases dismiss the progress message between rounds.
 */
#include "tests/app/activities/media/recorder/RecorderFixture.h"

#include "app/content/ContentNotifications.h"
#include "app/content/records/PHAssetInfo.h"
#include "app/foundation/config/CloudConfigModel.h"
#include "app/ui/kit/hud/ProgressHud.h"
#include "app/ui/kit/toast/Toast.h"
#include "app/ui/kit/toast/ToastView.h"

#include <QJsonArray>

namespace kuldar::test {
namespace {

using namespace std::chrono_literals;

// The recorder's upload paths with an asking screen of the test's own over the recorder.
class RecorderMediaUploadTest : public RecorderFixture {
protected:
    void SetUp() override {
        RecorderFixture::SetUp();
        // Pure green, so that the colour tests below can tell this picture from the yellow and
        // blue ones other tests add.
        picture = photos.addPicture("shot.jpg", Qt::green);
    }
    // An asking screen shown over the recorder, as the upload sheet is.
    ViewController* asking() {
        // The recorder must already be open, since the screen is presented on it.
        auto* screen = new ViewController;
        recorder->present(screen, false);
        settleAll();
        return screen;
    }
    // Replaces the whole configuration with a fresh model in which only the video length is set.
    void limitMinutes(quint32 minutes) {
        CloudConfigModel model;
        model.videoLength = minutes;
        config->setCloudConfigModel(model);
    }
    std::shared_ptr<PHAssetInfo> photo() const { return std::make_shared<PHAssetInfo>(QUrl::fromLocalFile(picture), picture, PHAssetInfo::Image); }
    // The file is still the green JPEG; only the kind says video. The length checks work without a
    // real video because the duration is passed separately, in seconds.
    std::shared_ptr<PHAssetInfo> video() const { return std::make_shared<PHAssetInfo>(QUrl::fromLocalFile(picture), QString(), PHAssetInfo::Video); }
    QString toastText() const {
        // Takes the first window with an active toast, and gives an empty string when there is
        // none.
        for (Window* shown : Window::allWindows())
            if (ToastView* toast = Toast::activeToast(shown)) return toast->message();
        return {};
    }
    // The picture the last program upload carried, none without one.
    QImage uploadedPicture() const {
        // Each matching part overwrites the one before, so the latest wins. Without a match the
        // image stays null and its pixels read as 0 in each channel, which is why tests pair an
        // upper bound on one channel with a lower bound on another.
        QImage found;
        for (const RecordedRequest& request : service.requests())
            for (const ServicePart& part : request.parts)
                if (part.fileName == QStringLiteral("image.jpg")) found = QImage::fromData(part.data);
        return found;
    }
    void signOut() { accounts.setCurrentUser(nullptr); }
    // Lists the recorded requests of any method, not just POST, in a form such as "PATCH
    // /api/v1/programs/p1/". An empty list therefore means the service was not contacted at all.
    QStringList posted() const {
        QStringList lines;
        for (const RecordedRequest& request : service.requests()) lines << QString::fromLatin1(request.method) + " " + request.encodedPath;
        return lines;
    }
    // A program nobody stored here, as an activity's or another user's.
    ProgramModelPtr foreignProgram(const std::optional<QString>& challengeId = std::nullopt) {
        // The program is built in memory and not added to the store here, which sends an upload
        // down the copying path. A challenge id makes it an activity's program.
        ProgramModelPtr made = ProgramModel::initWithTitle(QStringLiteral("Maze"), 2, false);
        made->setIdentifier(QStringLiteral("900"));
        made->programFile()->setData(QStringLiteral("{}"));
        made->setChallengeId(challengeId);
        return made;
    }

    QString picture;
};

TEST_F(RecorderMediaUploadTest, TheLengthLimitLetsTheLimitItselfThroughAndEveryPhoto) {
    struct Case {
        double seconds;
        bool refused;
    };
    // With a limit of 2 minutes, 120 seconds is exactly the limit and passes, while 121 is
    // refused. The 0 also selects the photo further down, as a photo has no length.
    for (const Case& c : {Case{120, false}, Case{121, true}, Case{0, false}}) {
        SCOPED_TRACE(c.seconds);
        // Signed out, the media is kept on the device, so the accepted cases reach success without
        // any scripted reply.
        signOut();
        limitMinutes(2);
        open(ownProgram(QStringLiteral("p1"), QStringLiteral("private"), false));
        ViewController* screen = asking();
        recorder->mediaUpload().validateContentAndUploadMediaWithAssetInfo(c.seconds ? video() : photo(), c.seconds, screen);
        settleAll();
        if (c.refused) {
            EXPECT_EQ(ProgressHud::status(), "Sorry, your video is too long. Please edit it to under 2 minutes and try again.");
            EXPECT_TRUE(screen->isEnabled()) << "the asking screen takes clicks again";
        } else {
            EXPECT_EQ(ProgressHud::status(), "Success!");
        }
        recorder->dissmissTapped();
        settleAll();
        ProgressHud::dismiss();
    }
}

TEST_F(RecorderMediaUploadTest, WithoutAConfigurationTheLimitIsTwoMinutes) {
    signOut();
    config->setCloudConfigModel(std::nullopt);
    // With no configuration held and the request for one failing, the limit can come only from the
    // built-in default.
    service.script("GET", "/api/v1/config/", FakeReply::serviceError(500, 500, "Broken"));
    open(ownProgram(QStringLiteral("p1"), QStringLiteral("private"), false));
    EXPECT_EQ(recorder->mediaUpload().videoLengthMinutes(), 2u);
    ViewController* screen = asking();
    // 120 seconds sits exactly on the default of 2 minutes, so a smaller default would refuse it.
    recorder->mediaUpload().validateContentAndUploadMediaWithAssetInfo(video(), 120, screen);
    settleUntil([&] { return ProgressHud::status() == "Success!"; });
}

TEST_F(RecorderMediaUploadTest, NothingToUploadIsAnErrorNotASuccess) {
    open(ownProgram(QStringLiteral("p1")));
    ViewController* screen = asking();
    recorder->mediaUpload().validateContentAndUploadMediaWithAssetInfo(nullptr, 0, screen);
    // Read without settling first: the error has to be shown before the call returns.
    EXPECT_EQ(ProgressHud::status(), "There is no photo or video to upload.");
    EXPECT_TRUE(screen->isEnabled());
}

TEST_F(RecorderMediaUploadTest, MediaOverMediaIsCheckedThenAskedAndCancelLeavesTheScreenUsable) {
    limitMinutes(2);
    const ProgramModelPtr program = ownProgram(QStringLiteral("p1"));  // with media on the service
    open(program);
    ViewController* screen = asking();
    recorder->mediaUpload().validateContentAndUploadMediaWithAssetInfo(photo(), 0, screen);
    settleAll();
    // The check has run once by the time the question is up, so a refused upload would not get as
    // far as asking.
    EXPECT_EQ(steps, QStringList{"validate"});
    // The asking screen stays disabled while the question is open, so a second upload cannot be
    // started from it.
    EXPECT_FALSE(screen->isEnabled());
    GenericAlertViewController* card = alert();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->headerText(), "Replace Media?");
    EXPECT_EQ(card->bodyText(), "There's media already attached to this program. Would you like to replace it with this one?");
    EXPECT_EQ(card->primaryAction()->title, "Replace");
    EXPECT_TRUE(card->isEnabled()) << "the question takes clicks while the screen under it does not";
    card->cancelButtonTapped();
    settleAll();
    EXPECT_TRUE(screen->isEnabled());
    EXPECT_TRUE(posted().isEmpty());
    EXPECT_EQ(program->media(), "https://example.org/maze.jpg") << "nothing changes";
}

TEST_F(RecorderMediaUploadTest, ARefusedCheckSavesNothing) {
    limitMinutes(2);
    // The fixture's check reads this flag when it runs, so setting it after SetUp still takes
    // effect.
    uploadAllowed = false;
    open(ownProgram(QStringLiteral("p1"), QStringLiteral("private"), false));
    ViewController* screen = asking();
    recorder->mediaUpload().validateContentAndUploadMediaWithAssetInfo(photo(), 0, screen);
    settleAll();
    EXPECT_TRUE(screen->isEnabled());
    EXPECT_FALSE(alert());
    EXPECT_TRUE(posted().isEmpty());
}

TEST_F(RecorderMediaUploadTest, AStoredProgramIsSavedAndSentAndTheUploadReported) {
    struct Case {
        const char* identifier;
        const char* request;
    };
    // The two programs differ only in their identifier: p1 is updated in place with PATCH, while
    // the UUID-shaped one is created with POST and is answered with the id 501.
    for (const Case& c : {Case{"p1", "PATCH /api/v1/programs/p1/"}, Case{"0C6F7E4A-8E61-4C0B-9C3B-0D6A1E0F5B11", "POST /api/v1/programs/"}}) {
        SCOPED_TRACE(c.identifier);
        limitMinutes(2);
        // Requests and events pile up across rounds. Left in place, the first round's upload event
        // would satisfy the second round's search.
        service.clearRequests();
        analytics.events.clear();
        service.script("PATCH", QStringLiteral("/api/v1/programs/%1/").arg(c.identifier), FakeReply::json(QJsonObject{{"id", c.identifier}, {"public", false}}));
        service.script("POST", "/api/v1/programs/", FakeReply::json(QJsonObject{{"id", "501"}, {"public", false}}));
        const ProgramModelPtr program = ownProgram(c.identifier, QStringLiteral("public"), false, 0, true);
        open(program);
        ViewController* screen = asking();
        recorder->mediaUpload().validateContentAndUploadMediaWithAssetInfo(photo(), 0, screen);
        settleUntil([&] { return ProgressHud::status() == "Success!"; });
        EXPECT_TRUE(posted().contains(c.request)) << posted().join(", ").toStdString();
        // Both scripted replies say public is false, and the program has to end up agreeing with
        // them.
        EXPECT_FALSE(program->isPublic());
        // JPEG is lossy, so the colour is held to bounds instead of an exact value: pure green is
        // 0, 255, 0, and here green must exceed 200 and red stay under 60.
        EXPECT_GT(uploadedPicture().pixelColor(4, 4).green(), 200);
        EXPECT_LT(uploadedPicture().pixelColor(4, 4).red(), 60);
        const auto reported = std::find_if(analytics.events.begin(), analytics.events.end(),
                                           [](const auto& event) { return event.name == "recordinguploaded"; });
        // Asserted, not expected, because the next line dereferences the iterator.
        ASSERT_NE(reported, analytics.events.end());
        EXPECT_EQ(reported->properties.value("type").toString(), "photo") << "\"Photo\", in the wire's lower case";
        recorder->dissmissTapped();
        settleAll();
        ProgressHud::dismiss();
    }
}

TEST_F(RecorderMediaUploadTest, AProgramNotStoredIsCopiedUnderItsNameOrIntoItsActivity) {
    struct Case {
        bool activity;
        const char* title;
        const char* toast;
    };
    for (const Case& c : {Case{false, "Copy of Maze", "Copied to My Programs"}, Case{true, "Maze", "Program added to Activity!"}}) {
        SCOPED_TRACE(c.toast);
        limitMinutes(2);
        // The id matches the challenge id given to the foreign program below, which is how the
        // copy finds its activity. It is null in the plain case, where the last check is skipped.
        const auto challenge = c.activity ? localChallenge(QStringLiteral("ch-local"), QStringLiteral("act-1")) : nullptr;
        service.script("POST", "/api/v1/programs/", FakeReply::json(QJsonObject{{"id", c.activity ? "601" : "602"}, {"public", false}}));
        QStringList newIdentifiers;
        QObject watcher;
        // The callback holds a reference to newIdentifiers, which is declared before watcher and
        // so is destroyed after it. Notices without a new identifier are ignored.
        NotificationCenter::defaultCenter().addObserver(kProgramIdentifierUpdatedNotification, &watcher, [&](const Notification& notice) {
            if (notice.userInfo.contains("newIdentifier")) newIdentifiers << notice.userInfo.value("newIdentifier").toString();
        });
        open(foreignProgram(c.activity ? std::optional<QString>("ch-local") : std::nullopt));
        ViewController* screen = asking();
        recorder->mediaUpload().validateContentAndUploadMediaWithAssetInfo(photo(), 0, screen);
        settleUntil([&] { return ProgressHud::status() == "Success!"; });
        // The recorder is asked for its program again because it now holds the copy, not the
        // program it was opened with.
        const ProgramModelPtr copy = recorder->program();
        EXPECT_EQ(copy->title(), c.title);
        EXPECT_EQ(toastText(), c.toast);
        EXPECT_FALSE(newIdentifiers.isEmpty());
        if (challenge) {
            // The activity must point at the copy, whatever identifier the copy has by now.
            EXPECT_EQ(challenge->programIdentifier(), copy->identifier());
        }
        recorder->dissmissTapped();
        settleAll();
        ProgressHud::dismiss();
    }
}

TEST_F(RecorderMediaUploadTest, SignedOutTheMediaStaysOnTheDeviceWithAStoredProgramOrANewOne) {
    signOut();
    limitMinutes(2);
    const ProgramModelPtr program = ownProgram(QStringLiteral("p1"), QStringLiteral("private"), false);
    open(program);
    ViewController* screen = asking();
    recorder->mediaUpload().validateContentAndUploadMediaWithAssetInfo(photo(), 0, screen);
    settleAll();
    EXPECT_EQ(ProgressHud::status(), "Success!");
    ASSERT_TRUE(program->localMedia());
    // The asset id is the picture's own path, so the program refers to the library item that was
    // chosen.
    EXPECT_EQ(program->localMedia()->assetId(), picture);
    EXPECT_TRUE(posted().isEmpty()) << "nothing is uploaded";
    EXPECT_TRUE(eventNames().isEmpty());
    recorder->dissmissTapped();
    settleAll();

    // A program no stored one is: kept as a new program of the user's, not lost.
    open(foreignProgram());
    // The earlier screen belonged to the recorder just dismissed, so the new recorder needs one of
    // its own.
    screen = asking();
    recorder->mediaUpload().validateContentAndUploadMediaWithAssetInfo(photo(), 0, screen);
    settleUntil([&] { return ProgressHud::status() == "Success!"; });
    const StoreResults kept = store().objects(ProgramModel::storedClass()->schema.className, QStringLiteral("title == %@"), {QStringLiteral("Copy of Maze")});
    // Exactly one: the program must be neither lost nor stored twice.
    ASSERT_EQ(kept.count(), 1);
    const auto made = std::dynamic_pointer_cast<ProgramModel>(kept.at(0));
    ASSERT_TRUE(made->localMedia());
    EXPECT_EQ(made->localMedia()->assetId(), picture);
    EXPECT_TRUE(posted().isEmpty());
}

TEST_F(RecorderMediaUploadTest, TheSheetUploadsTheLastCaptureItselfOnceSaved) {
    limitMinutes(2);
    service.script("PATCH", "/api/v1/programs/p1/", FakeReply::json(QJsonObject{{"id", "p1"}, {"public", false}}));
    const ProgramModelPtr program = ownProgram(QStringLiteral("p1"), QStringLiteral("private"), false);
    open(program);
    recorder->cameraTapped();
    // cameraTapped has to come first, since it queues the request this answers. The save must then
    // finish before the next picture is added, or the library's order would not be certain.
    camera().deliverPhoto(Qt::yellow);
    waitForSaves();
    // A newer picture in the library does not take the photo's place.
    photos.addPicture("later.png", Qt::blue);
    recorder->quickUploadTapped();
    settleAll();
    auto* sheet = qobject_cast<UploadStepMediaViewController*>(recorder->presentedViewController());
    ASSERT_TRUE(sheet);
    // The null asset means nothing was picked from the library, so the recorder has to find its
    // last capture by itself.
    recorder->uploadStepMediaViewControllerDidChooseMediaWithAsset(nullptr, sheet);
    settleUntil([&] { return ProgressHud::status() == "Success!"; });
    const QColor sent = uploadedPicture().pixelColor(4, 4);
    // Only the yellow capture passes all three bounds: the green shot.jpg from SetUp fails on red,
    // and the blue later.png fails on each of them.
    EXPECT_GT(sent.red(), 200);
    EXPECT_GT(sent.green(), 200);
    EXPECT_LT(sent.blue(), 60) << "the photo taken, not the newest picture of the library";
}

TEST_F(RecorderMediaUploadTest, ACameraRollChoiceKeepsItsOwnItem) {
    limitMinutes(2);
    service.script("PATCH", "/api/v1/programs/p1/", FakeReply::json(QJsonObject{{"id", "p1"}, {"public", false}}));
    const ProgramModelPtr program = ownProgram(QStringLiteral("p1"), QStringLiteral("private"), false);
    open(program);
    photos.addPicture("newer.png", Qt::blue);
    ViewController* preview = asking();
    // Here the item is named by its asset id, the green picture added in SetUp, although a blue
    // one has been added since. Falling back to the newest item would fail both colour checks.
    recorder->validateContentAndUploadMediaWithAssetId(picture, 0, preview);
    settleUntil([&] { return ProgressHud::status() == "Success!"; });
    EXPECT_GT(uploadedPicture().pixelColor(4, 4).green(), 200) << "the chosen picture, not the newest";
    EXPECT_LT(uploadedPicture().pixelColor(4, 4).blue(), 60);
}

}  // namespace
}  // namespace kuldar::test
