#pragma once

#include "app/content/ActivityManager.h"
#include "app/platform/Futures.h"
#include "tests/app/content/ServiceContentFixture.h"

#include <QUrlQuery>

#include <memory>

namespace kuldar::test {

// An activity manager of the application's kind over the fake content service, installed as the
// shared one (and the content manager with it, which the activity record and the challenge ask).
class ActivityManagerFixture : public ServiceContentFixture {
protected:
    void SetUp() override {
        ServiceContentFixture::SetUp();
        ContentManager::installShared(manager.get());
        activities = std::make_unique<ActivityManager>(ActivityManager::Setup{layer.get(), config.get()});
        ActivityManager::installShared(activities.get());
    }
    void TearDown() override {
        spinUntil([&] {
            queue.runUntilIdle();
            return activities->activityOperationQueue().operationCount() == 0;
        });
        ActivityManager::installShared(nullptr);
        activities.reset();
        ContentManager::installShared(nullptr);
        ServiceContentFixture::TearDown();
    }

    // A load that must settle without an error.
    void loaded(QFuture<void> load) {
        const std::optional<Error> error = failureOf(load);
        EXPECT_FALSE(error) << (error ? error->what() : "");
    }
    qsizetype stored(const char* className) { return store().objects(className).count(); }
    std::shared_ptr<ChallengeModel> storedChallenge(const QString& identifier) { return store().objectForPrimaryKey<ChallengeModel>(identifier); }

    static QStringList names(const QList<ActivityModelPtr>& activities) {
        QStringList found;
        for (const auto& activity : activities) found << activity->name().value_or("?");
        return found;
    }
    static QStringList identifiers(const QList<std::shared_ptr<ChallengeModel>>& challenges) {
        QStringList found;
        for (const auto& challenge : challenges) found << challenge->identifier().value_or("?");
        return found;
    }

    std::unique_ptr<ActivityManager> activities;
};

}  // namespace kuldar::test
