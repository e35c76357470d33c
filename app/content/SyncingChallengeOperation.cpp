/*
 * Swaps a challenge started on the device for the one the service assigns, and settles a promise
 * with the outcome. run() checks the account and sends the request; the reply goes to
 * didReceive(), which maps and checks it before store() writes it. Errors from any of these steps
 * end in fail(), which marks the challenge for another try before rejecting. The cancelled flag is
 * looked at before each write, so a late reply leaves the store alone.
 */
#include "app/content/SyncingChallengeOperation.h"

#include "app/content/ChallengeSyncStatus.h"
#include "app/content/service/ContentAccountLayer.h"
#include "app/content/ContentManager.h"
#include "app/content/SyncingError.h"
#include "app/content/records/ProgramModel.h"
#include "app/content/service/ServerManager.h"
#include "app/content/service/ServicePaths.h"
#include "app/platform/CrashReporter.h"
#include "app/platform/FutureContinuation.h"
#include "app/platform/json/JsonMapper.h"
#include "app/platform/store/ObjectStore.h"
#include "app/foundation/util/StoreHelpers.h"

namespace kuldar {

SyncingChallengeOperation::SyncingChallengeOperation(QString activityId, QString localId, std::optional<QString> attachProgramId,
                                                     QString baseUrl, ContentAccountLayer& accounts)
    : SyncingOperation(accounts),
      activityId_(std::move(activityId)),
      localId_(std::move(localId)),
      attachProgramId_(std::move(attachProgramId)),
      baseUrl_(std::move(baseUrl)) {}

void SyncingChallengeOperation::run() {
    // Without a reachable service and a token the request would be refused or sent anonymously.
    if (!accounts_.isOnlineAndAuthorized()) {
        fail(ContentManager::offlineError());
        return;
    }
    // The handlers hold this pointer, so the operation stays alive until the request settles even
    // if its starter has let go of it.
    auto self = std::static_pointer_cast<SyncingChallengeOperation>(shared_from_this());
    // The service answers this route without a closing "/".
    Futures::handle(
        accounts_.serviceClient().getPath(baseUrl_ + QStringLiteral("/challenges/myself/get_or_assign/") + ServicePaths::segment(activityId_)),
        nullptr, [self](const QJsonValue& reply) { self->didReceive(reply); }, [self](const Error& error) { self->fail(error); },
        [self] { self->fail(cancelledError()); });
}

void SyncingChallengeOperation::didReceive(const QJsonValue& reply) {
    // The cancel has already rejected the promise, so only completion is left to do here.
    if (isCancelled()) {
        complete();
        return;
    }
    std::shared_ptr<ChallengeModel> answered;
    try {
        // A null or missing reply is not a mapping error: answered stays empty and the check below
        // reports uploadChallenge instead of parsing.
        if (!reply.isNull() && !reply.isUndefined()) answered = ChallengeModel::fromJson(reply);
    } catch (const Error&) {
        fail(SyncingErrors::error(SyncingError::parsing));
        return;
    }
    // An empty identifier counts as no challenge, because store() writes it into the answers and
    // the program as their link to this challenge.
    if (!answered || answered->identifier().value_or(QString()).isEmpty()) {
        fail(SyncingErrors::error(SyncingError::uploadChallenge));
        return;
    }
    std::shared_ptr<ChallengeModel> stored;
    try {
        stored = store(answered);
    } catch (const Error& error) {
        // Unlike a mapping error, a store error keeps its own domain and code on the way to the
        // caller.
        CrashReporter::shared().recordError(error.domain(), error.code(), {{QStringLiteral("message"), error.message()}});
        fail(error);
        return;
    }
    resolve(stored);
    complete();
}

std::shared_ptr<ChallengeModel> SyncingChallengeOperation::store(const std::shared_ptr<ChallengeModel>& answered) {
    ObjectStore* objects = ObjectStore::defaultStore();
    if (!objects) throw Error(ContentManager::errorDomain, ContentManager::ProgramNotStored, QStringLiteral("There is no object store."));
    // Looked up before the write gives the answers the service's identifier; when the two
    // identifiers differ, the local one would no longer find them afterwards.
    const ChallengeAnswerList answers = ChallengeAnswerModel::answersForChallengeId(localId_);
    const QString serviceId = answered->identifier().value_or(QString());
    objects->write([&] {
        qint64 status = 0;
        if (!answers.isEmpty()) {
            // The service's own answers stay first and the local ones follow: one in the reply and
            // two here make a list of three, and the status becomes 4.
            ChallengeAnswerList listed = answered->answers();
            for (const auto& answer : answers) {
                answer->setChallengeIdentifier(serviceId);
                objects->addOrUpdate(answer);
                listed.append(answer);
            }
            answered->setAnswers(listed);
            status = ChallengeSyncStatus::waitingForWork;
        }
        // An absent and an empty identifier both mean there is nothing to attach. When the program
        // is not in the store only its link back is skipped; the challenge still waits for work.
        if (!attachProgramId_.value_or(QString()).isEmpty()) {
            answered->setProgramIdentifier(attachProgramId_);
            if (const auto program = ProgramModel::programFromIdentifier(*attachProgramId_)) {
                program->setChallengeId(serviceId);
                objects->addOrUpdate(program);
            }
            status = ChallengeSyncStatus::waitingForWork;
        }
        const auto links = answered->activities();
        if (!links.isEmpty()) answered->setActivityIdentifier(links.first()->activityId());
        answered->setDatabaseStatus(status);
        // Stored after the setters above, so the record goes in with its answers, program link and
        // status together.
        objects->addOrUpdate(answered);
        // A challenge the service already knew under this identifier (the store's migration sets
        // such ones to 1) is the record just stored: it stays.
        if (localId_ == serviceId) return;
        // The local records go last, once the answers and the program point to the service's
        // challenge.
        StoreHelpers::deleteObjectWithNullProtect(*objects, objects->objectForPrimaryKey<ChallengeModel>(localId_));
        StoreHelpers::deleteObjectWithNullProtect(*objects, ChallengeActivityModel::objectLocalFromActivityId(activityId_));
    });
    return answered;
}

void SyncingChallengeOperation::fail(const Error& error) {
    if (!isCancelled()) {
        try {
            // Searched by activity and not by localId_; if no challenge is found, nothing is
            // written and the error is still passed on.
            if (const auto first = ChallengeModel::challengeFromActivityId(activityId_)) {
                ObjectStore* objects = ObjectStore::defaultStore();
                objects->write([&] { first->setDatabaseStatus(ChallengeSyncStatus::changedHere); });
            }
        } catch (const Error& written) {
            // Only logged, so that the promise is rejected with the error that caused the failure
            // and not with this second one.
            qWarning("The challenge could not be marked to be sent again: %s", qUtf8Printable(written.message()));
        }
    }
    reject(error);
    complete();
}

}  // namespace kuldar
