#pragma once

#include "app/activities/detail/ActivityDetailScenes.h"
#include "app/browse/details/strip/ContentDetailsMediaPreviewCell.h"
#include "app/browse/details/ContentDetailTextCell.h"
#include "app/browse/lists/ContentDetailsSpacerCell.h"
#include "app/browse/details/ActivityCodeView.h"
#include "app/content/ActivityModel.h"
#include "app/platform/SceneRegistry.h"
#include "tests/app/browse/lists/ActivityListsFixture.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kuldar::test {

// An activity's details over the fake content service: the activity lists' world (a signed-in
// learner, the real store and activity manager, the shipped layouts) with the details cards'
// layouts and the words the details screen sends.
class ActivityDetailFixture : public ActivityListsFixture {
protected:
    void SetUp() override {
        ActivityListsFixture::SetUp();
        ActivityDetailScenes::registerScenes(SceneRegistry::shared());
        ActivityCodeView::registerNib();
        ContentDetailTextCell::registerNib();
        ContentDetailsSpacerCell::registerNib();
        ContentDetailsMediaPreviewCell::registerNib();
        const QVariantMap words{
            {QStringLiteral("eventName"), QVariantMap{{"activityContinued", "activity_continued"}, {"activityCanceled", "activity_canceled"}}},
            {QStringLiteral("pageName"), QVariantMap{{"activityDetails", "activity_details"}}},
            {QStringLiteral("propertyKey"), QVariantMap{{"activityId", "activity_id"}}},
        };
        Analytics::setShared(std::make_shared<const Analytics>(Analytics::fromDictionary(words)));
    }
    void TearDown() override {
        SceneRegistry::shared().clear();
        ActivityListsFixture::TearDown();
    }

    // Lets Qt deliver what waits, then the main queue.
    void settleAll() {
        QApplication::processEvents();
        queue.runUntilIdle();
        QApplication::processEvents();
    }
    // An activity as a list or details reply gives it; `extra` adds fields.
    static ActivityModelPtr activity(const QJsonObject& extra = {}) {
        QJsonObject reply{{"id", "act-7"}, {"latest_public_id", "act-7"}, {"name", "Maze Runner"}};
        for (auto it = extra.begin(); it != extra.end(); ++it) reply.insert(it.key(), it.value());
        return ActivityModel::fromJson(reply);
    }
    static QJsonArray standardSets(int count) {
        QJsonArray sets;
        for (int index = 0; index < count; ++index)
            sets.append(QJsonObject{{"id", QStringLiteral("Set%1").arg(index)},
                                    {"abbreviation", QStringLiteral("CCSS%1").arg(index)},
                                    {"standard_sets", QJsonArray{QJsonObject{{"standards", QJsonArray{QJsonObject{
                                                          {"id", QStringLiteral("S%1").arg(index)},
                                                          {"statement_notation", QStringLiteral("K.%1").arg(index)},
                                                          {"description", QStringLiteral("Counts to %1.").arg(index)}}}}}}}});
        return sets;
    }
    // A started activity of `shown` in the store: self-assigned or a teacher's, made here
    // (identifier equal to localId) or known to the service.
    std::shared_ptr<ChallengeModel> started(const ActivityModelPtr& shown, bool selfAssigned, bool local,
                                            const std::optional<QString>& programId = std::nullopt) {
        auto challenge = std::make_shared<ChallengeModel>();
        challenge->setIdentifier(QStringLiteral("c-1"));
        challenge->setLocalId(local ? QStringLiteral("c-1") : QStringLiteral("local-c-1"));
        challenge->setActivityIdentifier(shown->latestPublicId());
        challenge->setSelfAssignedChallenge(selfAssigned);
        challenge->setProgramIdentifier(programId);
        challenge->setActivity(shown);
        std::shared_ptr<ChallengeModel> stored = held(challenge);
        stored->setActivity(shown);
        return stored;
    }
};

}  // namespace kuldar::test
