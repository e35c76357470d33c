#pragma once

#include "app/content/records/TypedStoreRecord.h"

namespace kuldar {

// Links a started activity (a challenge) to its activity: the activity's identifier, its public
// identifier, and whether the link was made on this device. No primary key.
class ChallengeActivityModel : public TypedStoreRecord {
public:
    static const RecordClassPtr& storedClass();

    explicit ChallengeActivityModel(RecordClassPtr recordClass = storedClass()) : TypedStoreRecord(std::move(recordClass)) {}

    // The first stored link made on this device for the activity, in the default store; or none.
    static std::shared_ptr<ChallengeActivityModel> objectLocalFromActivityId(const QString& activityId);
    // Deletes every stored link the service made (isLocal NO), in a write transaction of the
    // default store (the caller's when one is open).
    static void removeObjects();

    std::optional<QString> activityId() const { return textValue(QStringLiteral("activityId")); }
    void setActivityId(const std::optional<QString>& identifier) { setTextValue(QStringLiteral("activityId"), identifier); }
    std::optional<QString> publicActivityId() const { return textValue(QStringLiteral("publicActivityId")); }
    void setPublicActivityId(const std::optional<QString>& identifier) { setTextValue(QStringLiteral("publicActivityId"), identifier); }
    bool isLocal() const { return booleanValue(QStringLiteral("isLocal")); }
    void setIsLocal(bool isLocal) { setValue(QStringLiteral("isLocal"), isLocal); }
};

}  // namespace kuldar
