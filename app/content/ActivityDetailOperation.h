#pragma once

#include "app/content/ActivityModel.h"
#include "app/content/ActivityServiceOperation.h"

namespace kuldar {

// One activity's details, its grades in the scale's names. A reply that is no activity fails with
// the mapper's error.
class ActivityDetailOperation : public ActivityServiceOperation<ActivityModelPtr> {
public:
    ActivityDetailOperation(QString url, ServerManager& server) : ActivityServiceOperation(std::move(url), {}, server) {}

protected:
    ActivityModelPtr takeReply(const QJsonValue& reply) override {
        const ActivityModelPtr activity = ActivityModel::fromJson(reply);
        activity->convertV1ResponseGradeLevelsToV2ResponseGradeLevels();
        return activity;
    }
};

}  // namespace kuldar
