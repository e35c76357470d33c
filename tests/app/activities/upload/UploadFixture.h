#pragma once

#include "app/activities/upload/UploadScenes.h"
#include "app/content/ContentManager.h"
#include "app/content/records/RobotModelRecord.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/Window.h"
#include "app/ui/popups/base/PopupScenes.h"
#include "tests/app/browse/lists/ActivityListsFixture.h"

namespace kuldar::test {

// The work-upload screens over the real store and the fake content service, in a window of
// their own, with the shipped card layouts and the popups' scenes.
class UploadFixture : public ActivityListsFixture {
protected:
    void SetUp() override {
        ActivityListsFixture::SetUp();
        UploadScenes::registerScenes(SceneRegistry::shared());
        PopupScenes::registerScenes(SceneRegistry::shared());
        window.resize(1000, 800);
        window.makeKeyAndVisible();
    }
    void TearDown() override {
        window.setRootViewController(nullptr);
        SceneRegistry::shared().clear();
        ActivityListsFixture::TearDown();
    }
    void settleAll() {
        QApplication::processEvents();
        queue.runUntilIdle();
        QApplication::processEvents();
    }
    // The learner's programs loaded once from the service, with no page after the first: the
    // popup then pages no further.
    void noMorePages() {
        service.script("GET", "/api/v1/programs/", FakeReply::json(QJsonObject{{"count", 0}, {"next", QJsonValue()}, {"results", QJsonArray()}}));
        bool done = false;
        ContentManager::sharedInstance().loadUserPrograms(nullptr, true, false).then([&](bool) { done = true; }).onFailed([&] { done = true; });
        spinUntil([&] {
            queue.runUntilIdle();
            return done;
        });
        service.clearScripts();
    }
    // A stored program of the learner's own; `status` is the moderation state.
    ProgramModelPtr ownProgram(const QString& identifier, const QString& status = QStringLiteral("private"), bool complete = true,
                               qint64 databaseStatus = 0, bool isPublic = false) {
        ProgramModelPtr made = ProgramModel::initWithTitle(QStringLiteral("Maze ") + identifier, 2, false);
        made->setIdentifier(identifier);
        made->setContentType(ProgramModel::ContentTypeUser);
        made->setStatus(status);
        made->setIsPublic(isPublic);
        made->setDatabaseStatus(databaseStatus);
        if (complete) {
            made->setMedia(QStringLiteral("https://example.org/maze.jpg"));
            made->setContentDescription(QStringLiteral("Drives the maze."));
            made->setRobots({RobotModelRecord::modelForForRobotType(2)});
        }
        return held(made);
    }

    Window window;
};

}  // namespace kuldar::test
