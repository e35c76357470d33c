// How a challenge keeps its answers: the service's record of a submission, a device-only
// submission, merged lists, and the progress they make.
#include "app/content/challenges/ChallengeModel.h"

#include "app/content/ActivityManager.h"
#include "app/content/ActivityModel.h"
#include "app/content/ChallengeService.h"
#include "app/content/ChallengeSyncStatus.h"
#include "app/platform/Futures.h"
#include "app/platform/json/JsonMapper.h"
#include "app/platform/store/ObjectStore.h"

#include <QJsonObject>

#include <algorithm>
#include <optional>

namespace kuldar {

namespace {

using AnswerPtr = ChallengeModel::AnswerPtr;

bool hasText(const std::optional<QString>& text) { return text && !text->isEmpty(); }

// The step shows the record while it holds an answer or a wrong choice; otherwise nothing. (Not
// named `bind`: with standard-library arguments a call would find std::bind.)
void showOnStep(const std::shared_ptr<StepModel>& step, const AnswerPtr& record) {
    const auto asked = step ? step->stepAnswer() : nullptr;
    if (!asked) return;
    asked->setChallengeAnswer(record && (hasText(record->answer()) || hasText(record->wrongAnswer())) ? record : nullptr);
}

std::optional<QString> wrongChoiceOf(const std::shared_ptr<StepModel>& step) {
    const auto asked = step ? step->stepAnswer() : nullptr;
    return asked && asked->challengeAnswer() ? asked->challengeAnswer()->wrongAnswer() : std::nullopt;
}

// The service lists only the steps a learner has answered, so the answers alone would make the
// first answer 100%: the activity's steps are the whole. None while the challenge knows no steps
// of its activity (not loaded yet, nor in the process's cache).
std::optional<qsizetype> progressTotal(const ChallengeModel& challenge, qsizetype held) {
    std::shared_ptr<ActivityModel> known = challenge.activity() ? challenge.activity() : challenge.publicActivity();
    const QList<std::shared_ptr<ChallengeActivityModel>> links = challenge.activities();
    if (!known && !links.isEmpty() && links.first()->publicActivityId())
        known = ChallengeModel::activityFromActivityId(*links.first()->publicActivityId());
    if (!known || known->steps().isEmpty()) return std::nullopt;
    return std::max(held, known->steps().size());
}

}  // namespace

// Until the activity's steps are known the progression stays as it was; they are counted once
// they arrive (loadChallengeAnswersForPublicActivity).
void ChallengeModel::updateLocalProgress() {
    const ChallengeAnswerList held = answers();
    if (const std::optional<qsizetype> total = progressTotal(*this, held.size())) {
        const auto answered = std::count_if(held.cbegin(), held.cend(), [](const AnswerPtr& one) { return one && hasText(one->answer()); });
        setProgression(progressionFor(answered, *total));
    }
    rankStatusOrder(ActivityManager::sharedInstance().userSortOrder());
}

ChallengeModel::AnswerPtr ChallengeModel::storedAnswerForOrder(qint64 order) const {
    const QString own = identifier().value_or(QString());
    if (ObjectStore* held = store()) {
        const StoreResults found = held->objects(ChallengeAnswerModel::storedClass()->schema.className,
                                                 QStringLiteral("challengeIdentifier == %@ AND order == %@"), {own, qlonglong(order)});
        return found.isEmpty() ? nullptr : std::dynamic_pointer_cast<ChallengeAnswerModel>(found.at(0));
    }
    for (const AnswerPtr& answer : answers())
        if (answer && answer->order() == order) return answer;
    return nullptr;
}

AnswerPtr ChallengeModel::parseStepAnswerForStep(const std::shared_ptr<StepModel>& step, const QJsonValue& reply) {
    if (isInvalidated()) throw ChallengeService::challengeGone();
    if (!reply.isObject()) throw JsonMapper::error(JsonMapper::NotAnObject, QStringLiteral("ChallengeAnswerModel"), QStringLiteral("is not an object"));
    AnswerPtr answer = ChallengeAnswerModel::fromJson(reply.toObject());
    answer->setChallengeIdentifier(identifier());
    answer->setWrongAnswer(wrongChoiceOf(step));
    const AnswerPtr previous = step ? storedAnswerForOrder(step->order()) : nullptr;
    write([&] {
        // The service's record takes the old one's place under its identifier.
        if (previous && previous->store()) {
            answer->setIdentifier(previous->identifier());
            const auto held = std::static_pointer_cast<ChallengeAnswerModel>(previous->store()->addOrUpdate(answer));
            held->setWrongAnswer(answer->wrongAnswer());
            answer = held;
        } else if (previous) {
            answer->setIdentifier(previous->identifier());
            ChallengeAnswerList replaced = answers();
            replaced.replace(replaced.indexOf(previous), answer);
            setAnswers(replaced);
        } else {
            appendToList(QStringLiteral("answers"), answer);
        }
        updateLocalProgress();
        setModifiedDate(QDateTime::currentDateTimeUtc());
    });
    showOnStep(step, answer);
    return answer;
}

QFuture<AnswerPtr> ChallengeModel::updateAnswer(const QString& answer, const std::shared_ptr<StepModel>& step) {
    if (isInvalidated()) return Futures::failed<AnswerPtr>(ChallengeService::challengeGone());
    const AnswerPtr existing = step ? storedAnswerForOrder(step->order()) : nullptr;
    write([&] {
        if (existing) {
            existing->setAnswer(answer.isEmpty() ? std::nullopt : std::optional<QString>(answer));
            existing->setWrongAnswer(wrongChoiceOf(step));
        }
        updateLocalProgress();
        setModifiedDate(QDateTime::currentDateTimeUtc());
    });
    showOnStep(step, existing);
    return Futures::ready(existing);
}

void ChallengeModel::insertAnswers(const ChallengeAnswerList& records) {
    write([&] {
        for (const AnswerPtr& record : records) {
            if (!record || !record->identifier()) continue;
            const ChallengeAnswerList held = answers();
            const auto same = [&](const AnswerPtr& one) { return one && one->identifier() == record->identifier(); };
            if (const AnswerPtr stored = ChallengeAnswerModel::objectFromId(*record->identifier())) {
                // An answer changed here and not yet sent stays as the learner left it.
                const bool waiting = stored != record && stored->databaseStatus() == ChallengeSyncStatus::changedHere &&
                                     record->databaseStatus() != ChallengeSyncStatus::changedHere;
                if (!waiting && stored != record) stored->store()->addOrUpdate(record);
                if (std::any_of(held.cbegin(), held.cend(), same)) continue;
                appendToList(QStringLiteral("answers"), stored);
                continue;
            }
            if (!std::any_of(held.cbegin(), held.cend(), same)) appendToList(QStringLiteral("answers"), record);
        }
        updateLocalProgress();
    });
}

}  // namespace kuldar
