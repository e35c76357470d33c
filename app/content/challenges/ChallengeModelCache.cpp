// The activities of started activities, kept for the process so that a challenge opened again
// need not wait for the service.
#include "app/content/challenges/ChallengeModel.h"

namespace kuldar {

namespace {

QHash<QString, std::shared_ptr<ActivityModel>>& cache() {
    static QHash<QString, std::shared_ptr<ActivityModel>> activities;
    return activities;
}

}  // namespace

std::shared_ptr<ActivityModel> ChallengeModel::activityFromActivityId(const QString& activityIdentifier) {
    return cache().value(activityIdentifier);
}

void ChallengeModel::setActivity(const std::shared_ptr<ActivityModel>& activity, const QString& activityIdentifier) {
    cache().insert(activityIdentifier, activity);
}

void ChallengeModel::removeActivity(const QString& activityIdentifier) { cache().remove(activityIdentifier); }

const QHash<QString, std::shared_ptr<ActivityModel>>& ChallengeModel::challengeToActivityMap() { return cache(); }

void ChallengeModel::clearCache() { cache().clear(); }

}  // namespace kuldar
