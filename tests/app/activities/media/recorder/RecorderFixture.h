#pragma once

#include "app/activities/media/recorder/RecorderCamera.h"
#include "app/activities/media/recorder/RecorderMediaUpload.h"
#include "app/activities/media/recorder/RecorderPreviewView.h"
#include "app/activities/media/recorder/RecordingFiles.h"
#include "app/activities/media/recorder/SessionAssets.h"
#include "app/activities/media/recorder/VideoRecorderScenes.h"
#include "app/activities/media/recorder/VideoRecorderViewController.h"
#include "app/activities/upload/UploadStepMediaViewController.h"
#include "app/platform/PhotoLibrary.h"
#include "app/program/editor/EditorViewController.h"
#include "app/platform/PresentationStack.h"
#include "app/program/editor/VideoRecorderDelegate.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/popups/coachmark/ShowcaseOverlayLayout.h"
#include "tests/app/activities/media/recorder/FakeRecorderCamera.h"
#include "tests/app/activities/upload/UploadFixture.h"
#include "tests/app/platform/PhotoFolder.h"

#include <QDir>

namespace kuldar::test {

// The run button's other end: what the recorder asked of the program screen.
class RecordingRecorderDelegate : public VideoRecorderDelegate {
public:
    void videoRecorderStartProgram() override { calls << "start"; }
    void videoRecorderStopProgram() override { calls << "stop"; }
    QStringList calls;
};

// The camera recorder over the real store and the fake content service: a signed-in learner, a
// fake camera, the photo library on a folder of the test's own, captures in another, analytics
// recorded with the recorder's words, and the upload checks answered by the test.
class RecorderFixture : public UploadFixture {
protected:
    void SetUp() override {
        UploadFixture::SetUp();
        Analytics::setShared(recorderVocabulary());
        ShowcaseOverlayLayout::registerNib();
        VideoRecorderScenes::registerScenes(SceneRegistry::shared());
        RecordingFiles::installFolder(folder.filePath("captures"));
        RecorderCamera::installFactory([this] {
            auto made = std::make_unique<FakeRecorderCamera>();
            made->video = cameraPresent;
            return made;
        });
        RecorderMediaUpload::installServices({&accounts, config.get(), manager.get(),
                                              [this](const std::shared_ptr<ContentModel>&, ViewController*, std::function<void(bool)> done) {
                                                  steps << "validate";
                                                  done(uploadAllowed);
                                              }});
    }
    void TearDown() override {
        if (recorder) recorder->dissmissTapped();
        settleAll();
        RecorderMediaUpload::installServices(RecorderMediaUpload::Services());
        RecorderCamera::installFactory({});
        RecordingFiles::installFolder({});
        UploadFixture::TearDown();
    }

    static std::shared_ptr<const Analytics> recorderVocabulary() {
        QVariantMap events;
        for (const char* name : {"cameraPhotoTapped", "cameraProgramStarted", "cameraUploadTapped", "cameraVideoTapped", "recordingUploaded"})
            events.insert(name, QString::fromLatin1(name).toLower());
        const QVariantMap words{{QStringLiteral("eventName"), events},
                                {QStringLiteral("pageName"), QVariantMap{{"videoRecorder", "video_recorder"}}},
                                {QStringLiteral("propertyKey"), QVariantMap{{"type", "type"}}}};
        return std::make_shared<const Analytics>(Analytics::fromDictionary(words));
    }

    // The recorder as the program screen opens it, over `program`, counting assets made after
    // `start`.
    VideoRecorderViewController* open(const ProgramModelPtr& program, const QDateTime& start = QDateTime::currentDateTime().addSecs(-60)) {
        recorder = SceneRegistry::shared().instantiateAs<VideoRecorderViewController>(EditorViewController::storyboardName,
                                                                                      CanvasVideoRecorder::sceneIdentifier);
        EXPECT_TRUE(recorder);
        if (!recorder) return nullptr;
        recorder->setPhotoLibrary(&library);
        recorder->setDelegate(&delegate);
        recorder->setProgram(program);
        recorder->setStartTime(start);
        // The recorder's coach mark has its own test; the others open with it seen.
        if (tutorialSeen) {
            accounts.startTutorial(AccountManager::videoRecordTutorial);
            accounts.endTutorial(AccountManager::videoRecordTutorial);
        }
        recorder->presentInWindow();
        settleAll();
        return recorder;
    }
    FakeRecorderCamera& camera() { return *FakeRecorderCamera::last; }

    // Records for `seconds` of virtual time and stops; the file is saved before this returns.
    void record(std::chrono::milliseconds length) {
        recorder->videoTapped();
        queue.advance(length);
        recorder->stopVideoTapped(recorder->stopButton());
        queue.advance(std::chrono::seconds(1));
        waitForSaves();
    }
    void waitForSaves() {
        settleUntil([&] { return recorder->recordOperationQueue().operationCount() == 0; });
    }
    QStringList libraryFiles() const { return QDir(photos.path()).entryList(QDir::Files, QDir::Name); }
    QStringList captureFiles() const { return QDir(folder.filePath("captures")).entryList(QDir::Files, QDir::Name); }
    // The events sent, by their wire names (the words in lower case).
    QStringList eventNames() const {
        QStringList names;
        for (const auto& event : analytics.events) names << event.name;
        return names;
    }
    // The alert card shown topmost in any window.
    GenericAlertViewController* alert() const {
        for (Window* shown : Window::allWindows()) {
            const QList<ViewController*> up = shown->presentations().presentedControllers();
            for (auto it = up.rbegin(); it != up.rend(); ++it)
                if (auto* card = qobject_cast<GenericAlertViewController*>(*it)) return card;
        }
        return nullptr;
    }

    PhotoFolder photos;
    PhotoLibrary library{photos.path()};
    RecordingRecorderDelegate delegate;
    QPointer<VideoRecorderViewController> recorder;
    QStringList steps;
    bool uploadAllowed = true;
    bool cameraPresent = true;
    bool tutorialSeen = true;
};

}  // namespace kuldar::test
