#pragma once

#include "app/content/records/TypedStoreRecord.h"

namespace kuldar {

class ActivityModel;

// Links a started activity (a challenge) to its activity: the activity's identifier, its public
// identifier, the service's addresses of the activity, its steps and the challenge's answers, its
// position, and whether the link was made on this device. No primary key.
class ChallengeActivityModel : public TypedStoreRecord {
public:
    static const RecordClassPtr& storedClass();

    explicit ChallengeActivityModel(RecordClassPtr recordClass = storedClass()) : TypedStoreRecord(std::move(recordClass)) {}

    // A new, unstored link made here to the activity: its identifier, and its latest public
    // identifier (its identifier when it has none). Made with the activity record
    // (app/content/ActivityModelService.cpp), which sits above this library.
    static std::shared_ptr<ChallengeActivityModel> makeObjectWithActivity(const ActivityModel& activity);
    // The first stored link made on this device for the activity, in the default store; or none.
    static std::shared_ptr<ChallengeActivityModel> objectLocalFromActivityId(const QString& activityId);
    // Deletes every stored link the service made (isLocal NO), in a write transaction of the
    // default store (the caller's when one is open).
    static void removeObjects();

    std::optional<QString> activityId() const { return textValue(QStringLiteral("activityId")); }
    void setActivityId(const std::optional<QString>& identifier) { setTextValue(QStringLiteral("activityId"), identifier); }
    std::optional<QString> publicActivityId() const { return textValue(QStringLiteral("publicActivityId")); }
    void setPublicActivityId(const std::optional<QString>& identifier) { setTextValue(QStringLiteral("publicActivityId"), identifier); }
    std::optional<QString> activityUrl() const { return textValue(QStringLiteral("activityUrl")); }
    void setActivityUrl(const std::optional<QString>& url) { setTextValue(QStringLiteral("activityUrl"), url); }
    // Absolute addresses on the service: the challenge's answer list and the activity's steps.
    std::optional<QString> answersUrl() const { return textValue(QStringLiteral("answersUrl")); }
    void setAnswersUrl(const std::optional<QString>& url) { setTextValue(QStringLiteral("answersUrl"), url); }
    std::optional<QString> stepsUrl() const { return textValue(QStringLiteral("stepsUrl")); }
    void setStepsUrl(const std::optional<QString>& url) { setTextValue(QStringLiteral("stepsUrl"), url); }
    qint64 order() const { return integerValue(QStringLiteral("order")); }
    void setOrder(qint64 order) { setValue(QStringLiteral("order"), qlonglong(order)); }
    bool isLocal() const { return booleanValue(QStringLiteral("isLocal")); }
    void setIsLocal(bool isLocal) { setValue(QStringLiteral("isLocal"), isLocal); }
};

}  // namespace kuldar
