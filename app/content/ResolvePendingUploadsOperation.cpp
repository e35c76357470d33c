#include "app/content/ResolvePendingUploadsOperation.h"

#include "app/content/ContentAccountLayer.h"
#include "app/content/ContentManager.h"
#include "app/content/ProgramSending.h"
#include "app/content/UpdateProgramOperation.h"
#include "app/content/UploadProgramOperation.h"
#include "app/content/records/StoreWrites.h"
#include "app/platform/Futures.h"
#include "app/platform/store/ObjectStore.h"
#include "app/shell/util/ProgramDatabaseStatus.h"
#include "app/shell/util/StoreHelpers.h"

namespace kuldar {

void ResolvePendingUploadsOperation::run() {
    if (ObjectStore* store = ObjectStore::defaultStore()) {
        const StoreResults found =
            store->objects(programModelClassName, QStringLiteral("databaseStatus == %@ OR databaseStatus == %@ OR databaseStatus == %@"),
                           {qint64(ProgramDatabaseStatus::Changed), qint64(ProgramDatabaseStatus::Deleted),
                            qint64(ProgramDatabaseStatus::Uploading)})
                .sorted({{QStringLiteral("modifiedDate"), false}});
        for (const RecordPtr& record : StoreHelpers::arrayFromResults(found))
            if (auto program = std::dynamic_pointer_cast<ProgramModel>(record)) pending_.append(program);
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

// A program changed or deleted again while an earlier one was sent is sent as it now stands.
QFuture<void> ResolvePendingUploadsOperation::send(const ProgramModelPtr& program) {
    if (program->isInvalidated()) return Futures::ready();
    switch (ProgramDatabaseStatus(program->databaseStatus())) {
    case ProgramDatabaseStatus::Changed: return upload(program);
    // Left at 3 by a run that ended mid-send: nobody sends it any more, so it is sent again.
    case ProgramDatabaseStatus::Uploading: return ProgramSending::isBeingSentHere(*program) ? Futures::ready() : upload(program);
    case ProgramDatabaseStatus::Deleted: return remove(program);
    default: return Futures::ready();
    }
}

QFuture<void> ResolvePendingUploadsOperation::upload(const ProgramModelPtr& program) {
    ProgramSending::markStatus(program, qint64(ProgramDatabaseStatus::Uploading));
    std::shared_ptr<ProgramSendOperation> operation;
    ServerManager& server = accounts_.serviceClient();
    if (ProgramSending::isLocalIdentifier(program->identifier()))
        operation = std::make_shared<UploadProgramOperation>(program, nullptr, server, accounts_.currentFamilyId());
    else
        operation = std::make_shared<UpdateProgramOperation>(program, nullptr, server, accounts_.currentFamilyId());
    operation->start();
    return operation->promise()
        .then([](const ProgramModelPtr&) {})
        .onFailed([program](const Error&) { ProgramSending::markStatus(program, qint64(ProgramDatabaseStatus::Changed)); });
}

QFuture<void> ResolvePendingUploadsOperation::remove(const ProgramModelPtr& program) {
    const auto removeHere = [program] {
        ObjectStore* store = program->store();
        if (!store) return;
        try {
            StoreWrites::inWrite(*store, [&] { ContentManager::deleteLocalProgram(program, *store); });
        } catch (const Error& error) {
            qWarning("A deleted program could not be removed: %s", qUtf8Printable(error.message()));
        }
    };
    if (ProgramSending::isLocalIdentifier(program->identifier())) {
        removeHere();
        return Futures::ready();
    }
    return accounts_.serviceClient()
        .deletePath(ProgramSending::programPath(program->identifier()))
        .then([removeHere](const QJsonValue&) { removeHere(); })
        .onFailed([](const Error&) {});
}

}  // namespace kuldar
