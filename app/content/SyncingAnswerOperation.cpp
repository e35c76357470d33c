/*
 * Sends one challenge answer to the service and puts the service's record in place of the local
 * one. The constructor copies what it needs, run posts it through send, and didReceive checks the
 * reply, stores it and resolves. Failures on the way end in fail, which marks the local answer to
 * be sent again and rejects. The operation calls complete on each of these ways out, after the
 * promise has been settled or the reply dropped.
 */
#include "app/content/SyncingAnswerOperation.h"

#include "app/content/ChallengeSyncStatus.h"
#include "app/content/service/ContentAccountLayer.h"
#include "app/content/ContentManager.h"
#include "app/content/SyncingError.h"
#include "app/content/records/StepAnswerType.h"
#include "app/content/service/MultipartFormData.h"
#include "app/content/service/ServerManager.h"
#include "app/content/service/ServicePaths.h"
#include "app/platform/BoundedFile.h"
#include "app/platform/CrashReporter.h"
#include "app/platform/Error.h"
#include "app/platform/FutureContinuation.h"
#include "app/platform/Futures.h"
#include "app/platform/store/ObjectStore.h"
#include "app/foundation/util/StoreHelpers.h"

#include <QJsonObject>
#include <QUrl>

#include <optional>

namespace kuldar {

namespace {

// The picture of a photo answer: only a local file is read, so a stored text can never make the
// upload fetch something from elsewhere, and only within the media limit (a huge file is refused
// unread and logged).
std::optional<QByteArray> pictureAt(const QString& text) {
    // Answers store their copy's address as QUrl writes it for display, a space left as it is
    // (a home folder can hold one); the strict reading refuses that.
    const QUrl address(text, QUrl::TolerantMode);
    // The text must be a file address: a web address is refused, and so is a bare path such as
    // "/home/a/p.jpg", which has no scheme. send turns the missing picture into an uploadAnswer
    // error.
    if (!address.isValid() || !address.isLocalFile()) return std::nullopt;
    try {
        return BoundedFile::read(address.toLocalFile(), BoundedFile::mediaFileLimit, QStringLiteral("photo answer"));
    } catch (const Error& error) {
        if (error.code() == BoundedFile::TooLarge) qWarning("%s", qUtf8Printable(error.message()));
        return std::nullopt;
    }
}

}  // namespace

// Takes values and not the record, which may be changed or deleted while the request is out.
// Missing texts become empty strings.
SyncingAnswerOperation::SyncingAnswerOperation(QString baseUrl, const ChallengeAnswerModel& answer, QString challengeId,
                                               ContentAccountLayer& accounts)
    : SyncingOperation(accounts),
      challengeId_(std::move(challengeId)),
      order_(answer.order()),
      answer_(answer.answer().value_or(QString())),
      type_(answer.answerType()),
      answerId_(answer.identifier().value_or(QString())),
      baseUrl_(std::move(baseUrl)) {}

void SyncingAnswerOperation::run() {
    // Nothing is sent when offline, but fail still marks the answer as changed here, so it is not
    // lost.
    if (!accounts_.isOnlineAndAuthorized()) {
        fail(ContentManager::offlineError());
        return;
    }
    auto self = std::static_pointer_cast<SyncingAnswerOperation>(shared_from_this());
    Futures::handle(
        send(), nullptr, [self](const QJsonValue& reply) { self->didReceive(reply); }, [self](const Error& error) { self->fail(error); },
        [self] { self->fail(cancelledError()); });
}

QFuture<QJsonValue> SyncingAnswerOperation::send() {
    // For challenge "c1" and order 3 the path ends in "/challenges/c1/answers/0/3/".
    const QString path = baseUrl_ + QStringLiteral("/challenges/") + ServicePaths::segment(challengeId_) + QStringLiteral("/answers/0/") +
                         QString::number(order_) + QLatin1Char('/');
    ServerManager& server = accounts_.serviceClient();
    if (type_ != StepAnswerTypePhoto) return server.postPath(path, {{QStringLiteral("answer"), answer_}});
    const std::optional<QByteArray> picture = pictureAt(answer_);
    // Given back as a failed future, so it reaches the same error handler in run as a failed
    // request.
    if (!picture) return Futures::failed<QJsonValue>(SyncingErrors::error(SyncingError::uploadAnswer));
    return server.postPath(
        path, {},
        [bytes = *picture](MultipartFormData& form) {
            form.appendPartWithFileData(bytes, QStringLiteral("answer"), QStringLiteral("image.jpg"), QStringLiteral("image/jpeg"));
        },
        nullptr);
}

void SyncingAnswerOperation::didReceive(const QJsonValue& reply) {
    // A reply that comes after a cancel is dropped: nothing is stored and the local answer keeps
    // its status.
    if (isCancelled()) {
        complete();
        return;
    }
    if (!reply.isObject()) {
        fail(SyncingErrors::error(SyncingError::uploadAnswer));
        return;
    }
    std::shared_ptr<ChallengeAnswerModel> answered;
    try {
        answered = ChallengeAnswerModel::fromJson(reply.toObject());
    } catch (const Error&) {
        fail(SyncingErrors::error(SyncingError::parsing));
        return;
    }
    // Without an identifier the stored answer could not be found again by objectFromId, so such a
    // reply counts as a failed upload, not as a parsing error.
    if (!answered || answered->identifier().value_or(QString()).isEmpty()) {
        fail(SyncingErrors::error(SyncingError::uploadAnswer));
        return;
    }
    try {
        store(answered);
    } catch (const Error& error) {
        // The service has taken the answer by now, but the local record still stands for it, so
        // fail marks it to be sent again.
        CrashReporter::shared().recordError(error.domain(), error.code(), {{QStringLiteral("message"), error.message()}});
        fail(error);
        return;
    }
    resolve(answered);
    complete();
}

void SyncingAnswerOperation::store(const std::shared_ptr<ChallengeAnswerModel>& answered) {
    ObjectStore* objects = ObjectStore::defaultStore();
    if (!objects) throw Error(ContentManager::errorDomain, ContentManager::ProgramNotStored, QStringLiteral("There is no object store."));
    // One write for both steps, so that the answer is never missing or there twice. The service
    // may give a new identifier: if the local one is "a1" and the reply's is "57", adding alone
    // would leave both records.
    objects->write([&] {
        StoreHelpers::deleteObjectWithNullProtect(*objects, ChallengeAnswerModel::objectFromId(answerId_));
        objects->addOrUpdate(answered);
    });
}

void SyncingAnswerOperation::fail(const Error& error) {
    // A cancel leaves the stored status alone but still rejects below.
    if (!isCancelled()) {
        try {
            // The answer is looked up afresh, since it may have been removed during the request;
            // then there is nothing to mark.
            if (const auto local = ChallengeAnswerModel::objectFromId(answerId_))
                ObjectStore::defaultStore()->write([&] { local->setDatabaseStatus(ChallengeSyncStatus::changedHere); });
        } catch (const Error& written) {
            // Only logged, so that the caller is given the error that ended the send and not this
            // one.
            qWarning("The answer could not be marked to be sent again: %s", qUtf8Printable(written.message()));
        }
    }
    reject(error);
    complete();
}

}  // namespace kuldar
