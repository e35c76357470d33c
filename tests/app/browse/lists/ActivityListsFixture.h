#pragma once

#include "app/analytics/Analytics.h"
#include "app/browse/lists/ContentListLayouts.h"
#include "app/content/ActivityManager.h"
#include "app/platform/Animator.h"
#include "app/platform/Resources.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "app/ui/kit/hud/ProgressHud.h"
#include "tests/app/analytics/AnalyticsTestDoubles.h"
#include "tests/app/content/ChallengeSyncFixture.h"

#include <QApplication>

#include <memory>

namespace kuldar::test {

// Activity lists over the fake content service: a signed-in learner, the real store, the
// application's activity manager and challenge sync installed as the shared ones, the shipped
// card layouts, and analytics recorded over the words the lists send. Main queue on virtual time.
class ActivityListsFixture : public ChallengeSyncFixture {
protected:
    void SetUp() override {
        ChallengeSyncFixture::SetUp();
        activities = std::make_unique<ActivityManager>(ActivityManager::Setup{layer.get(), config.get()});
        ActivityManager::installShared(activities.get());
        SyncingChallengeController::installShared(controller.get());
        // The configuration has been read from the test's bundle; the cards want the shipped one.
        Resources::use(QStringLiteral(KQ_SOURCE_RESOURCES));
        ResourceBundleLoader::loadNative({QStringLiteral("en")});
        ContentListLayouts::registerAll();
        Animator::setMode(Animator::Mode::Immediate);
        Analytics::setShared(vocabulary());
    }
    void TearDown() override {
        ProgressHud::dismiss();
        spinUntil([&] {
            queue.runUntilIdle();
            return activities->activityOperationQueue().operationCount() == 0;
        });
        Animator::setMode(Animator::Mode::Real);
        SyncingChallengeController::installShared(nullptr);
        ActivityManager::installShared(nullptr);
        activities.reset();
        ChallengeSyncFixture::TearDown();
    }

    static std::shared_ptr<const Analytics> vocabulary() {
        const QVariantMap words{
            {QStringLiteral("eventName"), QVariantMap{{"activityFilterApplied", "activity_filter_applied"},
                                                      {"activitySortApplied", "activity_sort_applied"},
                                                      {"activityKuldarViewed", "activity_kuldar_viewed"},
                                                      {"activityCommunityViewed", "activity_community_viewed"}}},
            {QStringLiteral("pageName"), QVariantMap{{"kuldarActivities", "kuldar_activities"}, {"communityActivities", "community_activities"}}},
            {QStringLiteral("propertyKey"), QVariantMap{{"category", "category"},
                                                        {"filterType", "filter_type"},
                                                        {"sortValue", "sort_value"},
                                                        {"robot", "robot"},
                                                        {"activityId", "activity_id"}}},
            {QStringLiteral("propertyValue"), QVariantMap{{"unknown", "unknown"}}},
        };
        return std::make_shared<const Analytics>(Analytics::fromDictionary(words));
    }
    // Lets Qt deliver what waits, then the main queue, until `done`.
    void settleUntil(const std::function<bool()>& done) {
        bool met = false;
        spinUntil([&] {
            QApplication::processEvents();
            queue.runUntilIdle();
            return met = done();
        });
        EXPECT_TRUE(met) << "what the test waited for never came";
    }
    static QStringList names(const QList<ActivityModelPtr>& listed) {
        QStringList found;
        for (const ActivityModelPtr& activity : listed) found << activity->name().value_or("?");
        return found;
    }

    std::unique_ptr<ActivityManager> activities;
    RecordingAnalyticsClient analytics;
    InstalledClient installed{&analytics};
};

}  // namespace kuldar::test
