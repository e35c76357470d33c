#include "app/content/UserProgramsOperation.h"

#include "app/content/ContentManager.h"
#include "app/content/records/StoreWrites.h"
#include "app/content/service/ServerManager.h"
#include "app/platform/store/ObjectStore.h"
#include "app/shell/util/ProgramDatabaseStatus.h"

namespace kuldar {

namespace {

// What only the device knows of a program stays with it when the service's fields come in.
void keepLocalFields(ProgramModel& listed, const ProgramModel& stored) {
    listed.setLocalId(stored.localId());
    listed.setProgramFile(stored.programFile());
    listed.setLocalMedia(stored.localMedia());
    listed.setContentType(stored.contentType());
    listed.setChallengeId(stored.challengeId());
}

}  // namespace

UserProgramsOperation::UserProgramsOperation(QVariantMap params, bool forceLoad, QString programsURL, ServerManager& server)
    : params_(std::move(params)), forceLoad_(forceLoad), programsURL_(std::move(programsURL)), server_(server) {
    params_.insert(QStringLiteral("virtual_env"), QStringLiteral("true"));
}

void UserProgramsOperation::run() {
    auto self = std::static_pointer_cast<UserProgramsOperation>(shared_from_this());
    server_.getPath(programsURL_, params_)
        .then([self](const QJsonValue& reply) { self->settle(reply); })
        .onFailed([self](const Error& error) {
            self->reject(self->isCancelled() ? cancelledError() : error);
            self->complete();
        });
}

void UserProgramsOperation::settle(const QJsonValue& reply) {
    try {
        if (isCancelled()) throw cancelledError();
        const std::shared_ptr<ProgramContainerModel> page = ProgramContainerModel::fromJson(reply);
        mergePage(*page);
        resolve(page);
    } catch (const Error& error) {
        reject(error);
    }
    complete();
}

void UserProgramsOperation::mergePage(const ProgramContainerModel& page) {
    ObjectStore* store = ObjectStore::defaultStore();
    if (!store) return;
    StoreWrites::inWrite(*store, [&] {
        for (const ProgramModelPtr& listed : page.results()) {
            // Without an identifier a program cannot be matched, and would come again at every load.
            if (!listed->identifier()) continue;
            const ProgramModelPtr stored = ProgramModel::programFromIdentifier(*listed->identifier());
            if (stored && stored->databaseStatus() != qint64(ProgramDatabaseStatus::InSync)) continue;
            if (stored)
                keepLocalFields(*listed, *stored);
            else
                listed->setLocalId(ContentManager::newUuid());
            listed->setDatabaseStatus(qint64(ProgramDatabaseStatus::InSync));
            store->addOrUpdate(listed);
        }
    });
}

}  // namespace kuldar
