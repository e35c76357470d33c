#include "app/content/ResolvePendingUploadsOperation.h"

#include "app/content/challenges/ChallengeModel.h"
#include "app/content/service/ContentAccountLayer.h"
#include "app/content/DownloadFileOperation.h"
#include "app/content/ProgramSending.h"
#include "app/content/UpdateProgramOperation.h"
#include "app/content/UploadProgramOperation.h"
#include "app/content/records/StoreWrites.h"
#include "app/platform/FutureContinuation.h"
#include "app/platform/Futures.h"
#include "app/platform/store/ObjectStore.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"
#include "app/foundation/util/StoreHelpers.h"

namespace kuldar {

namespace {

constexpr int notFound = 404;

bool isGone(const ProgramModelPtr& program) {
    return !program || program->isInvalidated() || program->databaseStatus() == qint64(ProgramDatabaseStatus::Deleted);
}

// The started activity the program belongs to: the challenge's identifier, or the local one it
// had before the service knew it.
std::shared_ptr<ChallengeModel> challengeOf(const ProgramModel& program) {
    ObjectStore* store = program.store();
    const std::optional<QString> challengeId = program.challengeId();
    if (!store || !challengeId || challengeId->isEmpty()) return nullptr;
    if (auto found = store->objectForPrimaryKey<ChallengeModel>(*challengeId)) return found;
    const StoreResults byLocalId = store->objects(ChallengeModel::storedClass()->schema.className, QStringLiteral("localId == %@"), {*challengeId});
    return byLocalId.isEmpty() ? nullptr : std::dynamic_pointer_cast<ChallengeModel>(byLocalId.at(0));
}

void removeHere(const ProgramModelPtr& program) {
    ObjectStore* store = program->store();
    if (!store) return;
    try {
        StoreWrites::inWrite(*store, [&] { ProgramSending::deleteWithFile(program, *store); });
    } catch (const Error& error) {
        qWarning("A deleted program could not be removed: %s", qUtf8Printable(error.message()));
    }
}

// The service's copy, with its file, in place of the stored program, unless the user changed or
// deleted it meanwhile.
void replaceWithServiceCopy(const ProgramModelPtr& program, const ProgramModelPtr& copy) {
    ObjectStore* store = program->store();
    if (!store || program->databaseStatus() != qint64(ProgramDatabaseStatus::Uploading)) return;
    StoreWrites::inWrite(*store, [&] {
        StoreHelpers::deleteObjectWithNullProtect(*store, program->link(QStringLiteral("programFile")));
        StoreHelpers::deleteObjectWithNullProtect(*store, program->localMedia());
        copy->setContentType(program->contentType());
        copy->setChallengeId(program->challengeId());
        copy->setDatabaseStatus(qint64(ProgramDatabaseStatus::InSync));
        store->addOrUpdate(copy);
    });
}

}  // namespace

void ResolvePendingUploadsOperation::run() {
    if (ObjectStore* store = ObjectStore::defaultStore()) {
        const StoreResults found =
            store->objects(programModelClassName, QStringLiteral("databaseStatus == %@ OR databaseStatus == %@ OR databaseStatus == %@"),
                           {qint64(ProgramDatabaseStatus::Changed), qint64(ProgramDatabaseStatus::Deleted),
                            qint64(ProgramDatabaseStatus::Uploading)})
                .sorted({{QStringLiteral("modifiedDate"), false}});
        for (const RecordPtr& record : StoreHelpers::arrayFromResults(found))
            if (auto program = std::dynamic_pointer_cast<ProgramModel>(record); program && program->localId()) pending_.append(*program->localId());
    }
    sendFrom(0);
}

void ResolvePendingUploadsOperation::sendFrom(qsizetype index) {
    if (index >= pending_.size()) {
        resolve();
        complete();
        return;
    }
    auto self = std::static_pointer_cast<ResolvePendingUploadsOperation>(shared_from_this());
    Futures::settled(send(pending_.at(index))).then([self, index] { self->sendFrom(index + 1); });
}

// Looked up when its turn comes: a program changed or deleted again while an earlier one was sent
// is sent as it now stands, one removed meanwhile is skipped.
QFuture<void> ResolvePendingUploadsOperation::send(const QString& localId) {
    ObjectStore* store = ObjectStore::defaultStore();
    const ProgramModelPtr program = store ? store->objectForPrimaryKey<ProgramModel>(localId) : nullptr;
    if (!program || program->isInvalidated()) return Futures::ready();
    switch (ProgramDatabaseStatus(program->databaseStatus())) {
    case ProgramDatabaseStatus::Changed: return sendChanged(program);
    // Left at 3 by a run that ended mid-send: nobody sends it any more, so it is sent again.
    case ProgramDatabaseStatus::Uploading: return ProgramSending::isBeingSentHere(*program) ? Futures::ready() : sendChanged(program);
    case ProgramDatabaseStatus::Deleted: return remove(program);
    default: return Futures::ready();
    }
}

QFuture<void> ResolvePendingUploadsOperation::sendChanged(const ProgramModelPtr& program) {
    ProgramSending::markStatus(program, qint64(ProgramDatabaseStatus::Uploading));
    if (ProgramSending::isLocalIdentifier(program->identifier())) return uploadLocalProgram(program);
    auto self = std::static_pointer_cast<ResolvePendingUploadsOperation>(shared_from_this());
    return Futures::handle(
               accounts_.serviceClient().getPath(ProgramSending::programPath(program->identifier())), nullptr,
               [self, program](const QJsonValue& answer) { return self->compareWithService(program, answer); },
               [self, program](const Error& error) {
                   // Only a service that answers that it has no such program gets a new one.
                   if (ProgramSending::statusCodeOf(error) == notFound && !isGone(program)) return self->uploadLocalProgram(program);
                   shouldSyncProgramLater(program);
                   return Futures::ready();
               })
        .unwrap();
}

QFuture<void> ResolvePendingUploadsOperation::compareWithService(const ProgramModelPtr& program, const QJsonValue& answer) {
    if (isGone(program)) return Futures::ready();
    ProgramModelPtr copy;
    try {
        copy = ProgramModel::fromJson(answer);
    } catch (const Error&) {
    }
    if (!copy || !copy->identifier()) {
        shouldSyncProgramLater(program);
        return Futures::ready();
    }
    const std::optional<QDateTime> here = program->modifiedDate();
    const std::optional<QDateTime> there = copy->modifiedDate();
    if (here && there && *here < *there) return takeServiceCopy(program, copy);
    return update(program);
}

QFuture<void> ResolvePendingUploadsOperation::update(const ProgramModelPtr& program) {
    auto update = std::make_shared<UpdateProgramOperation>(program, nullptr, accounts_.serviceClient(), accounts_.currentFamilyId());
    update->start();
    // The operation puts the program back to 1 itself when it fails.
    return Futures::settled(update->promise());
}

// The service's copy comes with its file: both take the stored program's place together, or
// nothing changes and the program waits at 1.
QFuture<void> ResolvePendingUploadsOperation::takeServiceCopy(const ProgramModelPtr& program, const ProgramModelPtr& serviceCopy) {
    // The file is keyed by the program's localId, which the copy takes.
    serviceCopy->setLocalId(program->localId());
    auto download = std::make_shared<DownloadFileOperation>(serviceCopy, accounts_.serviceClient());
    download->start();
    return download->promise()
        .then([program, serviceCopy](const QList<ProgramModelPtr>&) {
            if (isGone(program)) return;
            if (!serviceCopy->programFile()) {
                shouldSyncProgramLater(program);
                return;
            }
            replaceWithServiceCopy(program, serviceCopy);
        })
        .onFailed([program] { shouldSyncProgramLater(program); });
}

QFuture<void> ResolvePendingUploadsOperation::uploadLocalProgram(const ProgramModelPtr& program) {
    if (const std::shared_ptr<ChallengeModel> challenge = challengeOf(*program)) {
        // Made on this device only: the challenge sync sends the challenge first, then its program.
        if (challenge->identifier() == challenge->localId()) {
            shouldSyncProgramLater(program);
            return Futures::ready();
        }
        return challenge->saveNewProgram(program)
            .then([program](const ProgramModelPtr&) {
                // Offline the upload never started: the program waits for the next pass.
                if (!isGone(program) && program->databaseStatus() == qint64(ProgramDatabaseStatus::Uploading)) shouldSyncProgramLater(program);
            })
            .onFailed([program] { shouldSyncProgramLater(program); });
    }
    auto upload = std::make_shared<UploadProgramOperation>(program, nullptr, accounts_.serviceClient(), accounts_.currentFamilyId());
    upload->start();
    return upload->promise().then([](const ProgramModelPtr&) {}).onFailed([program] { shouldSyncProgramLater(program); });
}

void ResolvePendingUploadsOperation::shouldSyncProgramLater(const ProgramModelPtr& program) {
    if (program && !program->isInvalidated()) ProgramSending::markStatus(program, qint64(ProgramDatabaseStatus::Changed));
}

QFuture<void> ResolvePendingUploadsOperation::remove(const ProgramModelPtr& program) {
    if (ProgramSending::isLocalIdentifier(program->identifier())) {
        removeHere(program);
        return Futures::ready();
    }
    return accounts_.serviceClient()
        .deletePath(ProgramSending::programPath(program->identifier()))
        .then([program](const QJsonValue&) { removeHere(program); })
        .onFailed([program](const Error& error) {
            // The service no longer has it: the delete is done.
            if (ProgramSending::statusCodeOf(error) == notFound) removeHere(program);
        });
}

}  // namespace kuldar
