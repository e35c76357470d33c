// What the activity manager asks of a challenge that needs the service client or the activity
// record, both above the challenge's own library.
#include "app/activities/model/ChallengeModel.h"

#include "app/content/ActivityModel.h"
#include "app/content/ContentAccountLayer.h"
#include "app/content/ContentManager.h"
#include "app/content/service/ServerManager.h"
#include "app/content/service/ServicePaths.h"
#include "app/platform/Futures.h"

namespace kuldar {

namespace {

// The answers the challenge holds, else those stored for it.
ChallengeAnswerList loadedAnswers(const ChallengeModel& challenge) {
    ChallengeAnswerList answers = challenge.answers();
    if (answers.isEmpty() && challenge.identifier()) answers = ChallengeAnswerModel::answersForChallengeId(*challenge.identifier());
    return answers;
}

// Each step takes the answer of its order (the last of several decides); one without text leaves
// the step unbound.
void bindAnswers(const StepList& steps, const ChallengeAnswerList& answers) {
    for (const auto& step : steps) {
        const std::shared_ptr<StepAnswerModel> asked = step ? step->stepAnswer() : nullptr;
        if (!asked) continue;
        for (const auto& answer : answers) {
            if (!answer || answer->order() != step->order()) continue;
            asked->setChallengeAnswer(answer->answer().value_or(QString()).isEmpty() ? nullptr : answer);
        }
    }
}

}  // namespace

QFuture<std::shared_ptr<ChallengeModel>> ChallengeModel::challengeFromIdentifier(const QString& identifier) {
    const QString path = QStringLiteral("challenges/") + ServicePaths::segment(identifier) + QLatin1Char('/');
    return ContentManager::sharedInstance().accounts().serviceClient().getPath(path).then([](const QJsonValue& reply) {
        return ChallengeModel::fromJson(reply);
    });
}

QFuture<std::shared_ptr<ChallengeModel>> ChallengeModel::loadChallengeAnswersForPublicActivity(const std::shared_ptr<ActivityModel>& publicActivity) {
    publicActivity_ = publicActivity;
    if (activity_) bindAnswers(activity_->steps(), loadedAnswers(*this));
    return Futures::ready(shared_from_this());
}

}  // namespace kuldar
