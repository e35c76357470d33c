/*
 * Creates a program on the service, or updates the one an earlier unanswered attempt may have
 * made. willSend() notes what the store held before the request; take() and didStore() use those
 * notes when the answer arrives, so it has to run before them. After storing, a notification
 * carries the new identifier and, if it changed, the old one.
 */
#include "app/content/UploadProgramOperation.h"

#include "app/content/ContentNotifications.h"
#include "app/content/ProgramAnswers.h"
#include "app/content/ProgramSending.h"
#include "app/platform/FutureContinuation.h"
#include "app/platform/NotificationCenter.h"

namespace kuldar {

void UploadProgramOperation::willSend() {
    // The stored record's identifier is preferred to that of the program passed in, which serves
    // only when nothing is stored.
    const ProgramModelPtr stored = ProgramSending::storedProgram(program());
    // Noted before the request, so that a missing record at the answer can be told apart as
    // deleted meanwhile or not stored to begin with.
    wasStored_ = stored != nullptr;
    oldIdentifier_ = (stored ? stored : program())->identifier();
}

QFuture<QJsonValue> UploadProgramOperation::send(const QVariantMap& fields, const ServiceClient::Construction& construction) {
    if (!ProgramSending::mayBeCreated(*program())) return create(fields, construction);
    // The look-up failing sends nothing: the program waits, still unsure, for the next pass.
    auto self = std::static_pointer_cast<UploadProgramOperation>(shared_from_this());
    // The title only narrows the search, and a program without one searches for an empty text;
    // createdMatch() decides whether a result is really this program.
    const QVariantMap query{{QStringLiteral("search"), program()->title().value_or(QString())},
                            {QStringLiteral("order_by"), QStringLiteral("modified_date_recent")}};
    // The continuation itself returns a future, so unwrap() is needed to hand the caller the reply
    // of the second request and not a future inside a future.
    return Futures::then(server().getPath(QStringLiteral("programs/"), query), nullptr,
                         [self, fields, construction](const QJsonValue& page) {
                             const std::optional<QString> made = ProgramSending::createdMatch(*self->program(), page);
                             if (!made) return self->create(fields, construction);
                             return self->server().patchPath(ProgramSending::programPath(made), fields, construction, self->progress());
                         })
        .unwrap();
}

QFuture<QJsonValue> UploadProgramOperation::create(const QVariantMap& fields, const ServiceClient::Construction& construction) {
    return server().postPath(QStringLiteral("programs/"), fields, construction, progress());
}

void UploadProgramOperation::didFail(const Error& error) { ProgramSending::createFailed(*program(), error); }

ProgramModelPtr UploadProgramOperation::take(const ProgramModelPtr& answered, const std::shared_ptr<PHAssetInfo>& carried) {
    const ProgramModelPtr stored = ProgramAnswers::takeUploadAnswer(program(), *answered, wasStored_, carried);
    // Throwing keeps a null record from being returned as if the upload had been stored.
    if (!stored) throw server().errorWithCode(ServerManager::Unknown);
    return stored;
}

void UploadProgramOperation::didStore(const ProgramModelPtr& stored) {
    ProgramSending::createAnswered(*program());
    const QString identifier = stored->identifier().value_or(QString());
    QVariantMap identifiers{{newIdentifierKey, identifier}};
    // The old key is left out when there was no identifier or it stayed the same: "a" becoming "b"
    // sends both keys, "a" staying "a" only the new one.
    if (oldIdentifier_ && *oldIdentifier_ != identifier) identifiers.insert(oldIdentifierKey, *oldIdentifier_);
    NotificationCenter::defaultCenter().post(kProgramIdentifierUpdatedNotification, nullptr, identifiers);
}

}  // namespace kuldar
