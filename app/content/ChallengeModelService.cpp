// A challenge's answers loaded and bound to its activity's steps, its deletion, and a challenge
// loaded with its steps for review: what needs the service client or the activity record, both
// above the challenge's own library.
#include "app/content/challenges/ChallengeModel.h"

#include "app/content/ActivityModel.h"
#include "app/content/ChallengePhotoCopies.h"
#include "app/content/ChallengeService.h"
#include "app/content/ContentManager.h"
#include "app/content/service/ServerManager.h"
#include "app/content/records/StoreWrites.h"
#include "app/platform/Futures.h"
#include "app/platform/json/JsonMapper.h"
#include "app/platform/store/ObjectStore.h"
#include "app/foundation/util/StoreHelpers.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kuldar {

namespace {

// Throws instead of treating a wrong kind of value as an empty list, so a malformed reply isn't
// mistaken for a challenge without entries. The second argument names the list in the error.
QJsonArray listOf(const QJsonValue& reply, const QString& what) {
    if (!reply.isArray()) throw JsonMapper::error(JsonMapper::WrongKind, what, QStringLiteral("is not a list"));
    return reply.toArray();
}

// One bad entry fails the whole list: the exception leaves before anything is returned, so callers
// don't insert or bind half a reply.
ChallengeAnswerList answersOf(const QJsonValue& reply, const std::optional<QString>& challengeIdentifier) {
    ChallengeAnswerList answers;
    for (const QJsonValue& entry : listOf(reply, QStringLiteral("ChallengeAnswerModel list"))) {
        if (!entry.isObject()) throw JsonMapper::error(JsonMapper::NotAnObject, QStringLiteral("ChallengeAnswerModel"), QStringLiteral("is not an object"));
        auto answer = ChallengeAnswerModel::fromJson(entry.toObject());
        // The link to the challenge comes from the caller, whatever the entry itself says.
        answer->setChallengeIdentifier(challengeIdentifier);
        answers.append(answer);
    }
    return answers;
}

StepList stepsOf(const QJsonValue& reply) {
    if (!reply.isObject()) throw JsonMapper::error(JsonMapper::NotAnObject, QStringLiteral("StepModel page"), QStringLiteral("is not an object"));
    StepList steps;
    // A missing "results" gives an undefined value, which is not an array, so listOf() rejects it
    // in the same way as a wrong type.
    for (const QJsonValue& entry : listOf(reply.toObject().value(QStringLiteral("results")), QStringLiteral("StepModel page.results"))) {
        if (!entry.isObject()) throw JsonMapper::error(JsonMapper::NotAnObject, QStringLiteral("StepModel"), QStringLiteral("is not an object"));
        steps.append(StepModel::fromJson(entry.toObject()));
    }
    return steps;
}

// Each step takes the answers of its order in list order, so the last decides; `onlyAnswered`
// leaves a step unbound by an answer without text.
void bindAnswers(const StepList& steps, const ChallengeAnswerList& answers, bool onlyAnswered) {
    for (const auto& step : steps) {
        const std::shared_ptr<StepAnswerModel> asked = step ? step->stepAnswer() : nullptr;
        // Steps that ask nothing are passed over. A step that asks but has no answer of its order
        // keeps the binding it had.
        if (!asked) continue;
        for (const auto& answer : answers) {
            if (!answer || answer->order() != step->order()) continue;
            const bool answered = !answer->answer().value_or(QString()).isEmpty();
            // Suppose order 2 has the answers "A" and then an empty one. With onlyAnswered the
            // step ends unbound, because the later answer clears the earlier; without it the step
            // ends bound to the empty answer.
            asked->setChallengeAnswer(answered || !onlyAnswered ? answer : nullptr);
        }
    }
}

// The link's address of a list; none is never asked (the service's root is no list of this
// challenge). Another host than the service's is refused by the client.
std::optional<QString> linkAddress(const ChallengeModel& challenge, std::optional<QString> (ChallengeActivityModel::*address)() const) {
    // The addresses are read from the first link. The member pointer lets one function serve both
    // the steps' and the answers' address.
    const auto links = challenge.activities();
    if (links.isEmpty() || !links.first()) return std::nullopt;
    const std::optional<QString> found = (*links.first().*address)();
    return found && !found->isEmpty() ? found : std::nullopt;
}

}  // namespace

// Answers the challenge already holds are returned without a request, after the new one is added.
// Otherwise they come from the store for a device-only challenge, or through loadServiceAnswers().
QFuture<ChallengeAnswerList> ChallengeModel::loadChallengeAnswersWithNewAnswer(const AnswerPtr& answer) {
    if (isInvalidated()) return Futures::failed<ChallengeAnswerList>(ChallengeService::challengeGone());
    if (!answers().isEmpty()) {
        if (answer) insertAnswers({answer});
        return Futures::ready(answers());
    }
    if (isLocalChallenge()) {
        insertAnswers(ChallengeAnswerModel::answersForChallengeId(identifier().value_or(QString())));
        return Futures::ready(answers());
    }
    return loadServiceAnswers();
}

QFuture<ChallengeAnswerList> ChallengeModel::loadServiceAnswers() {
    const std::optional<QString> address = linkAddress(*this, &ChallengeActivityModel::answersUrl);
    // Without the service's address the stored answers are all there is.
    if (!address) {
        insertAnswers(ChallengeAnswerModel::answersForChallengeId(identifier().value_or(QString())));
        return Futures::ready(answers());
    }
    if (!ChallengeService::isReachable()) return Futures::failed<ChallengeAnswerList>(ContentManager::offlineError());
    auto self = shared_from_this();
    return ChallengeService::client().getPath(*address).then([self](const QJsonValue& reply) {
        // The challenge may have been deleted while the request was under way; inserting answers
        // would then write to a dead record.
        if (self->isInvalidated()) throw ChallengeService::challengeGone();
        self->insertAnswers(answersOf(reply, self->identifier()));
        // Returns the challenge's own list after the insertion, not the bare reply, so this route
        // answers with the same list as the stored ones.
        return self->answers();
    });
}

// Works in a fixed order: answers, their binding to the steps, progress, then the program. It
// resolves with the challenge itself, and a failure in loading the answers or the program fails
// the whole chain.
QFuture<std::shared_ptr<ChallengeModel>> ChallengeModel::loadChallengeAnswersForPublicActivity(const std::shared_ptr<ActivityModel>& publicActivity) {
    publicActivity_ = publicActivity;
    auto self = shared_from_this();
    return loadChallengeAnswersWithNewAnswer(nullptr)
        .then([self](const ChallengeAnswerList& answers) {
            // Passing true keeps a step unbound when its last answer has no text.
            if (self->activity_) bindAnswers(self->activity_->steps(), answers, true);
            // The steps are known now: the progress counts against them.
            if (!self->isInvalidated()) self->write([&] { self->updateLocalProgress(); });
            return self->loadPrograms();
        })
        .unwrap()
        .then([self](const ProgramPtr&) { return self; });
}

QFuture<std::shared_ptr<ChallengeModel>> ChallengeModel::challengeFromIdentifier(const QString& identifier) {
    if (!ChallengeService::isReachable()) return Futures::failed<std::shared_ptr<ChallengeModel>>(ContentManager::offlineError());
    // The challenge is built from the reply and handed back; nothing here adds it to a store.
    return ChallengeService::client().getPath(ChallengeService::challengePath(identifier)).then([](const QJsonValue& reply) {
        return ChallengeModel::fromJson(reply);
    });
}

QFuture<StepList> ChallengeModel::loadSteps() {
    const std::optional<QString> stepsAddress = linkAddress(*this, &ChallengeActivityModel::stepsUrl);
    const std::optional<QString> answersAddress = linkAddress(*this, &ChallengeActivityModel::answersUrl);
    // Both addresses are checked before the first request, so steps aren't fetched when their
    // answers could not be.
    if (!stepsAddress || !answersAddress) return Futures::failed<StepList>(ChallengeService::challengeGone());
    if (!ChallengeService::isReachable()) return Futures::failed<StepList>(ContentManager::offlineError());
    // The identifier is copied so that the continuations don't need the challenge, which may be
    // gone by the time the replies arrive, as in loadStepsWithAnswersForChallengeId().
    const std::optional<QString> own = identifier();
    return ChallengeService::client()
        .getPath(*stepsAddress)
        .then([answersAddress, own](const QJsonValue& reply) {
            const StepList steps = stepsOf(reply);
            // The answers are asked for once the steps have been parsed. This returns a future
            // inside a future, which unwrap() below flattens.
            return ChallengeService::client().getPath(*answersAddress).then([steps, own](const QJsonValue& answers) {
                // Passing false also binds answers without text, so the steps show what was handed
                // in, blanks included.
                bindAnswers(steps, answersOf(answers, own), false);
                return steps;
            });
        })
        .unwrap();
}

QFuture<StepList> ChallengeModel::loadStepsWithAnswersForChallengeId(const QString& identifier) {
    // The challenge is held just for the duration of this lambda; loadSteps() copies what it needs
    // before returning.
    return challengeFromIdentifier(identifier).then([](const std::shared_ptr<ChallengeModel>& challenge) { return challenge->loadSteps(); }).unwrap();
}

// The service's challenge goes first and the local records follow on success, so a failed request
// leaves the device's data whole.
QFuture<void> ChallengeModel::deleteChallenge() {
    if (isLocalChallenge()) {
        deleleLocalChallenge();
        return Futures::ready();
    }
    if (!ChallengeService::isReachable()) return Futures::failed<void>(ContentManager::offlineError());
    auto self = shared_from_this();
    return ChallengeService::client().deletePath(ChallengeService::challengePath(*this)).then([self](const QJsonValue&) {
        if (!self->isInvalidated()) self->deleleLocalChallenge();
    });
}

void ChallengeModel::deleleLocalChallenge() {
    // The activity's steps can outlive the challenge and must let go of its answers before those
    // records are deleted.
    if (activity_)
        for (const auto& step : activity_->steps())
            if (const auto asked = step ? step->stepAnswer() : nullptr) asked->setChallengeAnswer(nullptr);
    // The cache is read under the public activity's identifier.
    if (const auto links = activities(); !links.isEmpty() && links.first())
        removeActivity(links.first()->publicActivityId().value_or(QString()));
    ObjectStore* held = store();
    if (!held) return;
    // Copied while the record is still readable: it is needed again for the photo copies after the
    // challenge has been deleted.
    const QString own = identifier().value_or(QString());
    // Inside a caller's transaction the delete may still be rolled back: the copies stay then.
    const bool committedHere = !held->inWriteTransaction();
    StoreWrites::inWrite(*held, [&] {
        QList<RecordPtr> doomed;
        for (const AnswerPtr& answer : ChallengeAnswerModel::answersForChallengeId(own)) doomed.append(answer);
        // Gathers the answers the challenge holds besides those the store finds by identifier,
        // since either list may have some that the other lacks.
        for (const AnswerPtr& answer : answers()) doomed.append(answer);
        for (const auto& link : activities()) doomed.append(link);
        StoreHelpers::deleteObjectsWithNullProtect(*held, doomed);
        // Deleted last, because the answers and links above are read from the challenge.
        held->deleteObject(shared_from_this());
    });
    if (committedHere) ChallengePhotoCopies::removeAll(own);
}

}  // namespace kuldar
