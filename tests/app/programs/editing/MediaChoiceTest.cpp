// Choosing, checking and viewing the program's media: the document picker, the image picker's
// reports, the video limit (played durations, and one real clip through the media player) and the
// full-screen viewer.
#include "app/content/records/PHAssetInfo.h"
#include "app/programs/editing/QtVideoDuration.h"
#include "app/ui/popups/pickers/UniformTypeIdentifiers.h"
#include "app/ui/popups/pickers/ViewControllerPickers.h"
#include "tests/app/platform/PhotoFolder.h"
#include "tests/app/programs/editing/EditorFixture.h"

#include <QJsonDocument>

namespace kuldar::test {
namespace {

// Every test starts with an editor already open from the list on the stored program "Orbit", whose
// identifier is 41; that is the id in the events expected below.
class MediaChoice : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        editor = open(stored("Orbit"), EditProgramViewController::FromProgramsList);
        // Opening may report events of its own. Dropping them lets each test compare the list
        // exactly.
        takeEvents();
    }
    // Depending on the connection, the user and the configuration, this ends in a dialog request,
    // an alert or a loading HUD, so callers check which one they got.
    void tapUpload() {
        editor->mediaCellDidTapUploadMediaFromSender(nullptr);
        settle();
    }
    // Picks the file with the document picker.
    void pick(const QString& path) {
        // The upload tap must lead to a dialog, otherwise answerDialog fails the test. The file is
        // judged after the answer, and a played duration arrives through the main queue, hence the
        // settling.
        tapUpload();
        answerDialog(path);
        settle();
    }
    std::shared_ptr<PHAssetInfo> media() const { return editor->program()->assetInfo(); }
    // An empty text stands for a hidden HUD, so that a status left over from earlier is not taken
    // for one on screen.
    QString hudText() const { return ProgressHud::isVisible() ? ProgressHud::status() : QString(); }

    PhotoFolder photos;
    EditProgramViewController* editor = nullptr;
};

TEST_F(MediaChoice, OnePickerAtATimeForPicturesAndMovies) {
    tapUpload();
    ASSERT_EQ(dialogs.requests.size(), 1);
    EXPECT_EQ(dialogs.requests.first().mimeTypes, documentPickerContentTypes({3, 4, 2}));
    // Pins the order of the kinds as well: 3, 4 and 2 give PNG, JPEG and MP4.
    EXPECT_EQ(documentPickerContentTypes({3, 4, 2}), (QStringList{"image/png", "image/jpeg", "video/mp4"}));
    tapUpload();
    EXPECT_EQ(dialogs.requests.size(), 1) << "refused while the picker is open";
    // An empty path cancels and takes the request off the list, so the count falls to 0 and the
    // next tap brings it back to 1. Had the editor kept its picker, that tap would be refused.
    answerDialog({});
    EXPECT_FALSE(editor->documentPicker());
    EXPECT_FALSE(media());
    tapUpload();
    EXPECT_EQ(dialogs.requests.size(), 1) << "open again after a cancel";
}

// Being offline blocks the choice for a signed-in user alone. With nobody signed in, the same tap
// in the same editor opens the picker although online is still false.
TEST_F(MediaChoice, OfflineASignedInUserIsToldAndNobodySignedInPicks) {
    online = false;
    tapUpload();
    EXPECT_TRUE(dialogs.requests.isEmpty());
    auto* alert = shownAs<GenericAlertViewController>();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->headerText(), "No Internet Connection");
    EXPECT_EQ(alert->bodyText(), "You can't add media while offline. Check your connection and try again.");
    alert->primaryButtonTapped();
    settle();
    accounts.setCurrentUser(nullptr);
    tapUpload();
    EXPECT_EQ(dialogs.requests.size(), 1);
}

TEST_F(MediaChoice, WithoutTheCloudConfigurationItIsLoadedBeforeThePicker) {
    // Starts from the current model so that the service's base URL is kept and just the source of
    // the cloud configuration changes.
    ConfigModel model = *config->configModel();
    model.configServerURL = service.baseUrl() + "config.json";
    model.configFilename.clear();  // no copy in the bundle to fall back on
    config->setConfigModel(model);
    // The failing round comes first, so the second one also shows that a failed load does not stop
    // a later tap from trying again.
    for (const bool served : {false, true}) {
        // Cleared in each round, because a configuration already present would let the picker open
        // without loading.
        config->setCloudConfigModel(std::nullopt);
        service.script("GET", "/config.json", served ? FakeReply::json(QJsonObject{{"video_length", 3}}) : FakeReply::serviceError(500, 0, "Down"));
        tapUpload();
        EXPECT_EQ(hudText(), "Loading...");
        // The two rounds end differently: a dialog request when the configuration was served, an
        // error on the HUD when it was not.
        runUntil([&] { return served ? !dialogs.requests.isEmpty() : ProgressHud::display() == HudDisplay::Error; });
        if (served) {
            EXPECT_FALSE(ProgressHud::isVisible()) << "the HUD goes before the picker opens";
            // The 3 comes from the "video_length" just served, which shows that the loaded
            // configuration is the one in use.
            EXPECT_EQ(editor->videoLengthMinutes(), 3u);
        } else {
            EXPECT_TRUE(dialogs.requests.isEmpty());
            // The error must not stay on screen, as the next round expects to read "Loading...".
            ProgressHud::dismiss();
        }
    }
}

TEST_F(MediaChoice, PickedFilesWithinTheLimitBecomeTheMedia) {
    const QString picture = photos.addPicture("robot.png", Qt::blue);
    const QString broken = photos.addFile("broken.png", "not a picture");
    const QString minute = photos.addFile("minute.mp4", "video");
    const QString longer = photos.addFile("longer.mp4", "video");
    const QString unreadable = photos.addFile("unreadable.mp4", "video");
    // The unreadable file is left out on purpose, so its duration comes back as nullopt. With a
    // limit of one minute, 60.0 seconds is still allowed and 61.0 is not.
    durations.secondsByFile = {{minute, 60.0}, {longer, 61.0}};
    const struct {
        QString file;
        bool taken;
        int type;
    } cases[] = {{picture, true, PHAssetInfo::Image}, {broken, false, 0},  {minute, true, PHAssetInfo::Video},
                 {longer, false, 0},                 {unreadable, false, 0}};
    // The refused files come after accepted ones, so there is media to lose: a refused file must
    // leave the very same object in place, not an equal one.
    for (const auto& each : cases) {
        const std::shared_ptr<PHAssetInfo> before = media();
        // Clears the error of an earlier round, so that the one checked below belongs to this
        // file.
        ProgressHud::dismiss();
        pick(each.file);
        EXPECT_FALSE(editor->documentPicker());
        if (!each.taken) {
            EXPECT_EQ(media(), before) << each.file.toStdString() << ": the old media stays";
            EXPECT_EQ(ProgressHud::display(), HudDisplay::Error);
            EXPECT_TRUE(takeEvents().isEmpty());
            continue;
        }
        ASSERT_TRUE(media());
        EXPECT_EQ(media()->mediaUrl(), QUrl::fromLocalFile(each.file));
        EXPECT_EQ(media()->mediaPreviewUrl(), QUrl::fromLocalFile(each.file));
        EXPECT_EQ(media()->mediaType(), each.type);
        EXPECT_EQ(takeEvents(), QStringList{"media attached {program id: 41}"});
    }
    pick(longer);
    EXPECT_EQ(ProgressHud::status(), "Sorry, your video is too long. Please edit it to under 1 minutes and try again.");
}

TEST_F(MediaChoice, AMissingLimitAllowsTwoMinutes) {
    const QString two = photos.addFile("two.mp4", "video");
    const QString more = photos.addFile("more.mp4", "video");
    durations.secondsByFile = {{two, 120.0}, {more, 121.0}};
    // The limit can be missing in two ways, from a configuration that has no video length and
    // because there is no configuration at all. Both give 2.
    for (const std::optional<CloudConfigModel>& cloud : {std::optional<CloudConfigModel>(CloudConfigModel{}), std::optional<CloudConfigModel>()}) {
        config->setCloudConfigModel(cloud);
        EXPECT_EQ(editor->videoLengthMinutes(), 2u);
    }
    // The loop ended without a configuration, and a tap would then load one first. An empty
    // configuration keeps the default limit and lets the picker open at once.
    config->setCloudConfigModel(CloudConfigModel{});
    // The longer video goes first, while there is no media yet, so a null afterwards proves the
    // refusal. 121 seconds is over the limit of 2 × 60, and 120 is not.
    pick(more);
    EXPECT_FALSE(media());
    EXPECT_EQ(ProgressHud::status(), "Sorry, your video is too long. Please edit it to under 2 minutes and try again.");
    pick(two);
    ASSERT_TRUE(media());
    EXPECT_TRUE(media()->isVideo());
}

TEST_F(MediaChoice, TheImagePickersThreeReports) {
    const QString picture = photos.addPicture("pic.jpg", Qt::green);
    const QString clip = photos.addFile("clip.mp4", "video");
    const QString overlong = photos.addFile("overlong.mp4", "video");
    // The clip is listed under two paths because it is copied to the temporary folder before it is
    // taken. Asked about the copy with just the original listed, the played reader would report a
    // file that does not open.
    durations.secondsByFile = {{clip, 30.0}, {overlong, 90.0}, {QDir::temp().filePath("clip.mp4"), 30.0}};
    const QUrl pictureUrl = QUrl::fromLocalFile(picture);

    editor->imagePickerDidPickMediaInfo({{ProgramEditingViewController::mediaTypeInfoKey, UniformTypeIdentifiers::image},
                                         {ProgramEditingViewController::imageUrlInfoKey, pictureUrl},
                                         {ProgramEditingViewController::assetIdentifierInfoKey, picture}});
    settle();
    ASSERT_TRUE(media());
    EXPECT_EQ(media()->mediaUrl(), pictureUrl);
    EXPECT_EQ(media()->localAssetId(), picture);
    EXPECT_EQ(media()->mediaType(), PHAssetInfo::Image);

    // A movie is kept in the temporary folder under its own name before it is taken.
    editor->imagePickerDidPickMediaInfo({{ProgramEditingViewController::mediaTypeInfoKey, UniformTypeIdentifiers::movie},
                                         {ProgramEditingViewController::mediaUrlInfoKey, QUrl::fromLocalFile(clip)}});
    settle();
    ASSERT_TRUE(media());
    EXPECT_EQ(media()->mediaUrl(), QUrl::fromLocalFile(QDir::temp().filePath("clip.mp4")));
    EXPECT_TRUE(QFile::exists(QDir::temp().filePath("clip.mp4")));
    EXPECT_TRUE(media()->isVideo());
    // The copy lies outside the fixture's own folder, so nothing else in the test removes it.
    QFile::remove(QDir::temp().filePath("clip.mp4"));

    // Of several results the last counts; a video over the limit changes nothing.
    const std::shared_ptr<PHAssetInfo> before = media();
    // The picture alone would have been accepted. Media that stays as it was shows that the last
    // result, 90 seconds against a limit of 60, was the one judged.
    editor->imagePickerDidPickMediaResults({pictureUrl, QUrl::fromLocalFile(overlong)});
    settle();
    EXPECT_EQ(media(), before);
    // Here the identifier of a picture is its path. Taking it also turns the media from a video
    // back into an image.
    editor->imagePickerDidPickAssetWithLocalIdentifier(picture);
    settle();
    ASSERT_TRUE(media());
    EXPECT_EQ(media()->localAssetId(), picture);
    EXPECT_EQ(media()->mediaType(), PHAssetInfo::Image);
    // An item no longer in the folder leaves the media as it was.
    editor->imagePickerDidPickAssetWithLocalIdentifier(photos.filePath("gone.png"));
    settle();
    EXPECT_EQ(media()->localAssetId(), picture);
}

TEST_F(MediaChoice, AVideoIsWatchedOnlyOnline) {
    durations.secondsByFile = {{photos.addFile("film.mp4", "video"), 10.0}};
    pick(photos.filePath("film.mp4"));
    ASSERT_TRUE(media());
    editor->program()->setMediaType(QStringLiteral("video"));
    // Switched off after the pick, since a signed-in user who is offline could not have chosen the
    // film.
    online = false;
    editor->mediaCellDidTapContentFromSender(nullptr);
    settle();
    auto* alert = shownAs<GenericAlertViewController>();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->bodyText(), "You need an internet connection to watch videos.");
    EXPECT_TRUE(shownMedia.isEmpty());
    alert->primaryButtonTapped();
    settle();
    online = true;
    editor->mediaCellDidTapContentFromSender(nullptr);
    // An assertion, because first() below needs a list that is not empty.
    ASSERT_EQ(shownMedia.size(), 1);
    // The viewer is given the editor's own program, not a copy of it.
    EXPECT_EQ(shownMedia.first(), editor->program());
    EXPECT_TRUE(editor->mediaPresenter());
}

// The media player's own reading of a real clip, and of a file that is no video at all.
TEST_F(MediaChoice, TheMediaPlayerReadsARealClip) {
    // With the played reader taken out, shared() reads files through the media player.
    VideoDurationReading::install(nullptr);
    const QString made = photos.addVideo("real.avi");
    // addVideo returns an empty string when the clip was made and otherwise the reason it was not,
    // which becomes the skip message.
    if (!made.isEmpty()) GTEST_SKIP() << made.toStdString();
    // The outer optional says whether the completion has run, the inner one whether it brought a
    // duration. One level alone could not tell "no answer yet" from "does not open".
    std::optional<std::optional<double>> clip;
    std::optional<std::optional<double>> junk;
    VideoDurationReading::shared().durationOfVideoAtUrl(QUrl::fromLocalFile(photos.filePath("real.avi")), [&](std::optional<double> s) { clip = s; });
    VideoDurationReading::shared().durationOfVideoAtUrl(QUrl::fromLocalFile(photos.addFile("junk.mp4", "junk")), [&](std::optional<double> s) { junk = s; });
    // Waits for the clip alone, as the junk file may not answer before its time limit. The clip
    // has to be finished before the queue's clock is moved on, or its own limit could run out too.
    spinUntil([&] {
        queue.runUntilIdle();
        return clip.has_value();
    });
    ASSERT_TRUE(*clip);
    // Accepts 0.3 to 0.7 seconds, which leaves room for a player that does not report the exact
    // length.
    EXPECT_NEAR(**clip, 0.5, 0.2);
    // Silence from the player counts as a file that does not open.
    queue.advance(QtVideoDuration::timeLimit);
    spinUntil([&] {
        queue.runUntilIdle();
        return junk.has_value();
    });
    // The completion has run by now, so this looks at the inner value: an answer came, and it
    // holds no duration.
    EXPECT_FALSE(*junk);
}

}  // namespace
}  // namespace kuldar::test
