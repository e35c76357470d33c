// The steps of one challenge in a sync run: its get-or-assign, then its answers and its program
// side by side. Every continuation first checks that its run is still on: after a cancel nothing
// of it writes.
#include "app/content/SyncingChallengeController.h"

#include "app/content/ChallengeSyncStatus.h"
#include "app/content/SyncingAnswerOperation.h"
#include "app/content/SyncingAttachProgramOperation.h"
#include "app/content/SyncingChallengeOperation.h"
#include "app/content/SyncingError.h"
#include "app/content/SyncingSettled.h"
#include "app/content/service/ServerManager.h"
#include "app/platform/CrashReporter.h"
#include "app/platform/FutureContinuation.h"
#include "app/platform/Futures.h"
#include "app/platform/store/ObjectStore.h"
#include "app/foundation/util/StoreHelpers.h"

#include <QDebug>
#include <QSet>
#include <QThread>

namespace kuldar {

namespace {

// The service's answer for a program already attached to the challenge.
constexpr int alreadyAttached = 91;

// Without a default store the change is not run at all, so callers must not rely on it for
// anything but store writes.
void inWrite(const std::function<void()>& change) {
    if (ObjectStore* store = ObjectStore::defaultStore()) store->write(change);
}

std::shared_ptr<ChallengeModel> storedChallenge(const QString& identifier) {
    ObjectStore* store = ObjectStore::defaultStore();
    return store ? store->objectForPrimaryKey<ChallengeModel>(identifier) : nullptr;
}

void breadcrumb(const QString& step) {
    QString thread;
    // The temporary QDebug writes into the string and is gone at the end of this statement, so the
    // text is complete when the next line uses it.
    QDebug(&thread).nospace() << QThread::currentThread();
    CrashReporter::shared().log(step + QStringLiteral(" - Thread: ") + thread);
}


// The challenge's answers with those the service just took: an answer sent again (a step answered
// anew) takes the place of the one it had under the same identifier, so it is listed once.
ChallengeAnswerList withSent(const ChallengeAnswerList& listed, const ChallengeAnswerList& sent) {
    // With a and b listed and a new b and c sent, the result is a, new b, c: replaced answers move
    // to the end with the other sent ones.
    QSet<QString> taken;
    for (const auto& answer : sent) taken.insert(answer->identifier().value_or(QString()));
    ChallengeAnswerList kept;
    for (const auto& answer : listed)
        if (!taken.contains(answer->identifier().value_or(QString()))) kept.append(answer);
    return kept + sent;
}

}  // namespace

// Marks the challenge as being sent, queues the operation and continues with challengeStep() on
// the record the operation resolves with, not on the one passed in. The continuation itself
// returns a future, which unwrap() flattens into the single one the run waits for. A failed
// operation skips the continuation, and its error reaches the run's log.
QFuture<bool> SyncingChallengeController::getOrAssign(const ChallengePtr& challenge) {
    inWrite([&] { challenge->setDatabaseStatus(ChallengeSyncStatus::beingSent); });
    // The operation gets the local identifier when there is one and otherwise the challenge's own,
    // so an empty local "" with identifier "x" passes "x".
    const std::optional<QString> localId = challenge->localId();
    auto operation = std::make_shared<SyncingChallengeOperation>(
        challenge->activityIdentifier().value_or(QString()),
        localId && !localId->isEmpty() ? *localId : challenge->identifier().value_or(QString()), challenge->programIdentifier(), runRoot_,
        accounts_);
    challengeQueue_->addOperation(operation);
    return operation->promise()
        .then([ref = runRef()](const ChallengePtr& stored) {
            SyncingChallengeController* self = ref.live();
            if (!self) return Futures::failed<bool>(ContentOperation::cancelledError());
            // False is not an error: the chain settles, nothing is logged and the challenge is not
            // marked in step here.
            if (!stored) return Futures::ready(false);
            return self->challengeStep(stored);
        })
        .unwrap();
}

// Runs answers and attachment side by side and marks the challenge in step only when both give
// true. The attachment starts out as a ready false, so a challenge without a program never gets
// that far, even if all its answers were sent.
QFuture<bool> SyncingChallengeController::challengeStep(const ChallengePtr& challenge) {
    const QString identifier = challenge->identifier().value_or(QString());
    // Queued first, so the attachment goes out beside the answers.
    QFuture<bool> attached = Futures::ready(false);
    const QString programId = challenge->programIdentifier().value_or(QString());
    if (!programId.isEmpty()) attached = attachStep(programId, identifier);
    // The order matters below: index 0 is the answers, index 1 the attachment.
    QList<QFuture<bool>> both{answersStep(challenge), attached};
    return QtFuture::whenAll(both.begin(), both.end()).then([ref = runRef(), challenge](const QList<QFuture<bool>>& settled) {
        if (!ref.live()) throw ContentOperation::cancelledError();
        // Errors are looked for before the results are read, since result() on a failed future
        // would throw by itself. When both failed, the error of the answers is the one passed on.
        for (const QFuture<bool>& step : settled)
            if (const std::optional<Error> error = SyncingSettled::errorOf(step)) throw *error;
        // Without a program to attach the challenge waits at 4.
        if (!settled.at(0).result() || !settled.at(1).result()) return false;
        // The record may have been deleted while the requests were under way, so it is checked
        // again before the write.
        if (!challenge->isInvalidated()) inWrite([&] { challenge->setDatabaseStatus(ChallengeSyncStatus::inStep); });
        return true;
    });
}

QFuture<bool> SyncingChallengeController::answersStep(const ChallengePtr& challenge) {
    if (challenge->answers().isEmpty()) return Futures::ready(true);
    const QString identifier = challenge->identifier().value_or(QString());
    QList<QFuture<AnswerPtr>> steps;
    for (const AnswerPtr& answer : ChallengeAnswerModel::answersForChallengeId(identifier)) {
        // Answers not at 1 are passed over, including those already being sent. Ones left at 3 by
        // an interrupted run were put back to 1 when this run started.
        if (answer->databaseStatus() != ChallengeSyncStatus::changedHere) continue;
        if (!answer->answer().value_or(QString()).isEmpty()) {
            steps.append(answerStep(answer, identifier));
            continue;
        }
        // Nothing to send: a step the learner left empty.
        inWrite([&] {
            if (ObjectStore* store = ObjectStore::defaultStore()) StoreHelpers::deleteObjectWithNullProtect(*store, answer);
        });
    }
    if (steps.isEmpty()) return Futures::ready(true);
    // Every upload settles before the step does: an answer the service took is listed under the
    // challenge even when another one failed.
    return QtFuture::whenAll(steps.begin(), steps.end()).then([ref = runRef(), challenge](const QList<QFuture<AnswerPtr>>& settled) {
        if (!ref.live()) throw ContentOperation::cancelledError();
        ChallengeAnswerList sent;
        std::optional<Error> failure;
        for (const QFuture<AnswerPtr>& step : settled) {
            if (std::optional<Error> error = SyncingSettled::errorOf(step)) {
                // The first failure in list order is kept for the throw below; later ones are
                // dropped here, though answerStep() has already reset their records.
                if (!failure) failure = error;
            } else {
                sent.append(step.result());
            }
        }
        // Must precede the throw. If the second of three answers fails, the first and third are
        // still listed under the challenge, and only then does the step fail.
        if (!sent.isEmpty() && !challenge->isInvalidated())
            inWrite([&] { challenge->setAnswers(withSent(challenge->answers(), sent)); });
        if (failure) throw *failure;
        return true;
    });
}

// Marks the answer as being sent, queues its upload and undoes the mark on failure. The failure
// handler looks the records up again by identifier, because either may have gone from the store by
// then.
QFuture<SyncingChallengeController::AnswerPtr> SyncingChallengeController::answerStep(const AnswerPtr& answer, const QString& challengeId) {
    inWrite([&] { answer->setDatabaseStatus(ChallengeSyncStatus::beingSent); });
    const QString answerId = answer->identifier().value_or(QString());
    auto operation = std::make_shared<SyncingAnswerOperation>(runRoot_, *answer, challengeId, accounts_);
    answerQueue_->addOperation(operation);
    const RunRef ref = runRef();
    return Futures::handle(
        operation->promise(), nullptr,
        [ref](const AnswerPtr& stored) {
            if (!ref.live()) throw ContentOperation::cancelledError();
            if (!stored) throw SyncingErrors::error(SyncingError::uploadAnswer);
            return stored;
        },
        [ref, answerId, challengeId](const Error& error) -> AnswerPtr {
            // After a cancel or in an ended run nothing is written; an answer still at 3 is put
            // back by the next run's reset.
            if (SyncingErrors::isCancellation(error) || !ref.live()) throw error;
            inWrite([&] {
                if (const auto local = ChallengeAnswerModel::objectFromId(answerId)) local->setDatabaseStatus(ChallengeSyncStatus::changedHere);
            });
            // At 4 the next run goes straight to challengeStep() and retries the answer without
            // another get-or-assign.
            inWrite([&] {
                if (const auto challenge = storedChallenge(challengeId)) challenge->setDatabaseStatus(ChallengeSyncStatus::waitingForWork);
            });
            throw error;
        });
}

// Queues the attachment and turns its outcome into true (attached), false (no program came back)
// or an error. Only true lets challengeStep() put the challenge at 0.
QFuture<bool> SyncingChallengeController::attachStep(const QString& programId, const QString& challengeId) {
    breadcrumb(QStringLiteral("startAttachProgram"));
    auto operation = std::make_shared<SyncingAttachProgramOperation>(programId, challengeId, runRoot_, accounts_);
    attachProgramQueue_->addOperation(operation);
    breadcrumb(QStringLiteral("startAttachProgram - seal closure"));
    const RunRef ref = runRef();
    return Futures::handle(
        operation->promise(), nullptr,
        [ref, challengeId](const ProgramModelPtr& program) {
            breadcrumb(QStringLiteral("startAttachProgram - done closure"));
            if (!ref.live()) throw ContentOperation::cancelledError();
            if (!program) return false;
            // The program may have come back from its upload under the service's identifier.
            inWrite([&] {
                // If the challenge named program "p1" and the upload returned it as "88", the
                // challenge now names "88", so later lookups find the record.
                if (const auto challenge = storedChallenge(challengeId)) challenge->setProgramIdentifier(program->identifier());
            });
            return true;
        },
        [ref, programId, challengeId](const Error& error) {
            breadcrumb(QStringLiteral("startAttachProgram - error closure"));
            if (SyncingErrors::isCancellation(error) || !ref.live()) throw error;
            // Counts as success, for instance when an earlier run attached the program but its
            // reply got lost. Domain and code must both match: a 91 from another domain is an
            // ordinary failure and goes on to the write below.
            if (error.domain() == ServerManager::errorDomain && error.code() == alreadyAttached) {
                inWrite([&] {
                    if (const auto challenge = storedChallenge(challengeId)) challenge->setProgramIdentifier(programId);
                });
                return true;
            }
            inWrite([&] {
                if (const auto challenge = storedChallenge(challengeId)) challenge->setDatabaseStatus(ChallengeSyncStatus::waitingForWork);
            });
            throw error;
        });
}

}  // namespace kuldar
