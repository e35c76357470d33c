// The steps screen's photo answers (the file picker and the media sheet) and its full-screen
// viewers, with a recording file dialog, sheet and viewer in place of the real ones.
#include "app/activities/steps/StepAnswerImageUploadCell.h"
#include "app/activities/steps/StepMediaCollectionViewCell.h"
#include "app/activities/steps/StepMediaSheet.h"
#include "app/activities/steps/StepMediaViewer.h"
#include "app/content/records/ImageContainerModel.h"
#include "app/content/records/PHAssetInfo.h"
#include "app/content/records/StepVideoModel.h"
#include "app/platform/FileDialogs.h"
#include "app/platform/Segue.h"
#include "app/ui/popups/pickers/DocumentPicker.h"
#include "app/ui/popups/presentation/ModalTransitioningDelegate.h"
#include "tests/app/activities/steps/StepsScreenFixture.h"

#include <QFile>
#include <QTest>

namespace kuldar::test {
namespace {

// Exercises photo answers and media viewers by replacing their outer ends with doubles that record
// what the screen asks. A tap reaches the recording dialog, which holds the callback until the
// test answers. The chosen file then reaches the sheet made by the registered scene, and the
// sheet's delegate call stores the answer. Viewers come from a registered factory and write into
// one shared log, numbered in the order they were made. The tests settle after most steps, because
// the screen finishes part of its work through queued events.
class RecordingDialogs : public FileDialogs {
public:
    void openFiles(QWidget*, const QStringList& mimeTypes, FilesChosen chosen) override {
        asked.append(mimeTypes);
        pending = std::move(chosen);
    }
    void chooseFolder(QWidget*, const QString&, const QString&, FolderChosen) override {}
    // The callback is taken out before it runs, so a picker opened from inside it would keep its
    // own callback in pending. Each answer uses the callback up and needs a new openFiles before
    // the next one. An empty list plays a cancelled dialog.
    void answer(const QList<QUrl>& files) { std::exchange(pending, {})(files); }
    QList<QStringList> asked;
    FilesChosen pending;
};

// The media sheet as the steps screen prepares it.
class RecordingSheet : public ViewController, public StepMediaSheet {
public:
    void prepareForStepAnswer(std::shared_ptr<PHAssetInfo> picked, const QImage& picture, UploadStepMediaViewControllerDelegate* taker) override {
        asset = std::move(picked);
        image = picture;
        delegate = taker;
    }
    std::shared_ptr<PHAssetInfo> asset;
    QImage image;
    UploadStepMediaViewControllerDelegate* delegate = nullptr;
};

// What the viewers the screen opened were asked: "show <n>", "dismiss <n>".
struct ViewerLog {
    QStringList calls;
    // Grows by one for each viewer made, so its size right after an append is that viewer's
    // number, starting at 1.
    QList<std::shared_ptr<JsonObject>> contents;
};

class RecordingViewer : public StepMediaViewer {
public:
    // All viewers share one log by reference, so the calls of an old viewer and its successor
    // appear in their true order.
    RecordingViewer(ViewerLog& log, int number) : log_(log), number_(number) {}
    void show() override { log_.calls.append(QStringLiteral("show %1").arg(number_)); }
    void dismiss() override { log_.calls.append(QStringLiteral("dismiss %1").arg(number_)); }
    YouTubeVideoPlayerViewController* youTubePlayerController() const override { return nullptr; }

private:
    ViewerLog& log_;
    int number_;
};

class StepsMedia : public StepsScreen {
protected:
    StepsMedia() {
        FileDialogs::install(&dialogs);
        SceneRegistry& registry = SceneRegistry::shared();
        // Each presentation makes a new sheet. The QPointer only watches it and turns null once
        // the sheet is deleted, which is how the tests see that it closed.
        registry.registerScene("Activities", "UploadStepMediaViewController", [this] {
            sheet = new RecordingSheet;
            return sheet.data();
        });
        registry.addSegue("Activities", "activityStepContainer", SegueTemplate::modal("uploadMediaSegue", "UploadStepMediaViewController"));
        // The content is appended before the size is read; the other way round, the first viewer
        // would be number 0.
        StepMediaViewer::registerFactory([this](const std::shared_ptr<JsonObject>& content, ViewController*, QWidget*) {
            viewers.contents.append(content);
            return std::make_unique<RecordingViewer>(viewers, viewers.contents.size());
        });
        // A real file on disk, because the screen reads the picture from the chosen URL. Its 30 by
        // 20 size lets the test recognise it in the sheet.
        photo = folder.filePath("robot.png");
        QImage picture(30, 20, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        picture.save(photo);
    }
    ~StepsMedia() override {
        // Both hooks outlive a single test and point into this fixture, one to dialogs and one
        // through the captured this. They are withdrawn here, while the members still exist, so
        // that no later screen reaches them.
        FileDialogs::install(nullptr);
        StepMediaViewer::registerFactory({});
    }
    // Takes the last item of the first step as its upload cell. It is scrolled into view and
    // settled first so that the list has a cell to return. The cast gives null when another kind
    // of cell sits there, so callers assert the result.
    StepBaseCollectionViewCell* uploadCell(ActivityStepContainerScreen& steps) {
        const int last = items(steps, 0) - 1;
        steps.collectionView()->scrollToItemAtIndexPath({0, last}, CollectionView::ScrollPosition::Top, false);
        settle();
        return qobject_cast<StepAnswerImageUploadCell*>(steps.collectionView()->cellForItemAtIndexPath({0, last}));
    }
    // Every call builds a separate model, even for the same id. Tests that compare with
    // currentVideo() must keep the pointer they passed in, since the comparison is of pointers.
    std::shared_ptr<StepVideoModel> video(const QString& id) const { return StepVideoModel::fromJson(QJsonObject{{"youtubeId", id}}); }

    RecordingDialogs dialogs;
    QPointer<RecordingSheet> sheet;
    ViewerLog viewers;
    QString photo;
};

TEST_F(StepsMedia, APickedPhotoGoesThroughTheSheetAndIsKeptAsTheAnswer) {
    activity->setSteps({stepFrom({{"title", "Show it"}, {"order", 1}, {"answer", answerJson("P")}})});
    deviceChallenge(QStringLiteral("c1"));
    ActivityStepContainerScreen& steps = openActivity("c1");
    StepBaseCollectionViewCell* cell = uploadCell(steps);
    ASSERT_TRUE(cell);
    steps.stepAnswerCellDidTapUploadImage(cell);
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked.first(), QStringList{"image/*"}) << "images only";
    // The waiting step is held by its index, 0 here although its order is 1, and -1 means that no
    // step waits.
    EXPECT_EQ(steps.uploadMediaStepIndex(), 0);
    // The first request is still unanswered, so this tap must not reach the dialog.
    steps.stepAnswerCellDidTapUploadImage(cell);
    EXPECT_EQ(dialogs.asked.size(), 1) << "one picker at a time";

    // The sheet grows out of the cell, at most 400 wide.
    ASSERT_TRUE(steps.modalTransitioningDelegate());
    const QSize size = steps.modalTransitioningDelegate()->targetSize;
    // The width is nine tenths of the screen, rounded down and capped at 400: a screen 401 wide
    // gives 360.9 and so 360, while 445 gives 400.5 and so 400. The height stays 350.
    EXPECT_EQ(size, QSize(int(std::floor(std::min(0.9 * steps.width(), 400.0))), 350));
    EXPECT_EQ(steps.modalTransitioningDelegate()->startingRect.size(), cell->size());

    dialogs.answer({QUrl::fromLocalFile(photo)});
    settle();
    EXPECT_FALSE(steps.documentPicker());
    ASSERT_TRUE(sheet) << "the media sheet";
    ASSERT_TRUE(sheet->asset);
    EXPECT_EQ(sheet->asset->mediaPreviewUrl(), QUrl::fromLocalFile(photo));
    EXPECT_EQ(sheet->image.size(), QSize(30, 20));
    EXPECT_EQ(sheet->delegate, &steps);
    EXPECT_EQ(sheet->modalPresentationStyle(), PresentationStyle::Custom);
    EXPECT_EQ(sheet->transitioningDelegate(), steps.modalTransitioningDelegate());

    // The recording sheet has no controls of its own, so the test confirms the photo by calling
    // the delegate directly, as the sheet would.
    sheet->delegate->uploadStepMediaViewControllerDidChooseMediaWithAsset(sheet->asset, nullptr);
    settle();
    // Processing events by hand outside a running event loop does not carry out deleteLater(), so
    // the deferred deletions are sent explicitly. Without this the sheet could still be alive at
    // the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(sheet) << "the sheet closes";
    EXPECT_EQ(steps.uploadMediaStepIndex(), -1);
    // The answer is stored as a URL string, so it is turned into a local path before the disk is
    // checked.
    const QString kept = storedAnswer("c1", 1);
    EXPECT_TRUE(QUrl(kept).isLocalFile()) << kept.toStdString();
    EXPECT_TRUE(QFile::exists(QUrl(kept).toLocalFile())) << "the device-only activity keeps a copy";
    ToastView* toast = Toast::activeToast(window.get());
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->message(), "Upload successful");
    EXPECT_EQ(opener.finished, 1);
}

TEST_F(StepsMedia, ACancelledPickerLeavesNoStepWaiting) {
    activity->setSteps({stepFrom({{"title", "Show it"}, {"order", 1}, {"answer", answerJson("P")}})});
    ActivityStepContainerScreen& steps = openActivity();
    StepBaseCollectionViewCell* cell = uploadCell(steps);
    ASSERT_TRUE(cell);
    steps.stepAnswerCellDidTapUploadImage(cell);
    dialogs.answer({});
    settle();
    EXPECT_EQ(steps.uploadMediaStepIndex(), -1);
    EXPECT_FALSE(steps.documentPicker());
    EXPECT_FALSE(sheet);
    // A picker still counted as open would refuse this tap, as the second tap in the test above is
    // refused, and the count would stay at 1.
    steps.stepAnswerCellDidTapUploadImage(cell);
    EXPECT_EQ(dialogs.asked.size(), 2) << "the picker opens again";
}

TEST_F(StepsMedia, OneViewerAtATimeAndTheVideoFollowedThroughReuseAndAnswers) {
    activity->setSteps({stepFrom({{"title", "Watch"}, {"order", 1}, {"answer", answerJson("C")},
                                  {"videos", QJsonArray{QJsonObject{{"youtubeId", "v1"}}}}})});
    deviceChallenge(QStringLiteral("c1"));
    ActivityStepContainerScreen& steps = openActivity("c1");
    const auto first = video("v1");
    steps.stepMediaCellDidTapContent(first, steps.collectionView());
    EXPECT_EQ(viewers.calls, QStringList{"show 1"});
    EXPECT_EQ(steps.currentVideo(), first);

    auto image = ImageContainerModel::fromJson(QJsonObject{{"regular", QJsonObject{{"url", "https://example.invalid/a.png"}}}});
    steps.stepMediaCellDidTapContent(image, steps.collectionView());
    EXPECT_EQ(viewers.calls, (QStringList{"show 1", "dismiss 1", "show 2"})) << "the open viewer closes first";
    // An image is not a video, so opening one also clears the video being followed.
    EXPECT_FALSE(steps.currentVideo());

    steps.stepMediaCellDidTapContent(first, steps.collectionView());
    // Cells are reused while the list scrolls, so only the reuse of the cell with the followed
    // video may end the following.
    steps.stepMediaCellDidPrepareToReuse(video("other"));
    EXPECT_EQ(steps.currentVideo(), first) << "another video's cell";
    steps.stepMediaCellDidPrepareToReuse(first);
    EXPECT_FALSE(steps.currentVideo());

    // An answer of the step closes the viewer playing its video.
    steps.stepMediaCellDidTapContent(first, steps.collectionView());
    // This is the fourth viewer: the video, the image, then the video twice more. Clearing the log
    // drops the earlier calls and leaves only what the answer causes, "dismiss 4".
    viewers.calls.clear();
    steps.didSelectItemAtIndexPath(*steps.collectionView(), {0, items(steps, 0) - 1});
    settle();
    EXPECT_EQ(storedAnswer("c1", 1), "on");
    EXPECT_EQ(viewers.calls, QStringList{"dismiss 4"});
    EXPECT_FALSE(steps.mediaPresenter());
    EXPECT_FALSE(steps.videoPlayer());
}

// Only a video preview of a new proportion lays the list out again: laying out shows the cells
// again, and they load their pictures again, so every load doing it would never end.
TEST_F(StepsMedia, OnlyANewPreviewProportionLaysTheListOutAgain) {
    activity->setSteps({stepFrom({{"title", "Watch"}, {"order", 1}, {"videos", QJsonArray{QJsonObject{{"youtubeId", "v1"}}}}})});
    ActivityStepContainerScreen& steps = openActivity();
    settle();
    // Opening the screen may queue a layout of its own; the table below means something only if
    // none is left over.
    ASSERT_FALSE(steps.isLayoutReloadQueued());
    const auto clip = video("v1");
    // The rows depend on their order: they share one clip, and each is judged against the
    // proportion left by the row before. From 160 by 90 to 90 by 160 the proportion changes, while
    // the repeated 160 by 90 changes nothing.
    const struct {
        const char* load;
        std::shared_ptr<StepVideoModel> video;
        QSize preview;
        bool laidOut;
    } loads[] = {{"a picture", nullptr, {}, false},
                 {"a video's first preview", clip, {160, 90}, true},
                 {"the same preview again", clip, {160, 90}, false},
                 {"a preview of another proportion", clip, {90, 160}, true}};
    for (const auto& load : loads) {
        SCOPED_TRACE(load.load);
        // The preview goes onto the model before the load is reported, so the screen finds the new
        // proportion there. The picture row has no video and reports null.
        if (load.video) load.video->setPreviewImage(QImage(load.preview, QImage::Format_RGB32));
        steps.stepMediaCellDidLoadVideo(load.video);
        EXPECT_EQ(steps.isLayoutReloadQueued(), load.laidOut);
        // Runs the queued layout after the check, so the next row starts with nothing queued;
        // otherwise the third row would still see the second row's request.
        settle();
    }
}

// The list takes the clicks of its cells: a click on a step's video in the list still opens it.
TEST_F(StepsMedia, AClickOnAVideoInTheListOpensItsViewer) {
    activity->setSteps({stepFrom({{"title", "Watch"}, {"order", 1}, {"answer", answerJson("C")},
                                  {"videos", QJsonArray{QJsonObject{{"url", "http://127.0.0.1:9/step.mp4"}}}}})});
    deviceChallenge(QStringLiteral("c1"));
    ActivityStepContainerScreen& steps = openActivity("c1");
    settle();
    StepMediaCollectionViewCell* cell = nullptr;
    // The search also returns hidden cells, which cannot take a click, so only a visible one is
    // kept.
    for (StepMediaCollectionViewCell* each : steps.collectionView()->findChildren<StepMediaCollectionViewCell*>())
        if (each->isVisible()) cell = each;
    ASSERT_TRUE(cell);
    // A real mouse click, unlike the direct delegate calls in the other tests, so it covers the
    // way from the list through the cell to the screen.
    QTest::mouseClick(cell, Qt::LeftButton, {}, cell->rect().center());
    settle();
    EXPECT_EQ(viewers.calls, QStringList{"show 1"});
    ASSERT_EQ(viewers.contents.size(), 1);
    // The factory receives the general content type; the cast proves that the video model itself
    // was passed on.
    const auto shown = std::dynamic_pointer_cast<StepVideoModel>(viewers.contents.first());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->url(), "http://127.0.0.1:9/step.mp4");
}

}  // namespace
}  // namespace kuldar::test
