#include "app/content/ChallengeOperation.h"

#include "app/platform/store/ObjectStore.h"
#include "app/shell/util/ProgramDatabaseStatus.h"

namespace kuldar {

namespace {

// Known to the service with answers or a program still to send.
constexpr qint64 knownWithWorkToSend = 4;

bool waitsToBeSent(const ChallengeModel& challenge) {
    return challenge.databaseStatus() == qint64(ProgramDatabaseStatus::Changed) || challenge.databaseStatus() == knownWithWorkToSend;
}

}  // namespace

std::shared_ptr<ChallengeModel> ChallengeOperation::storeServiceChallenge(ObjectStore& store, const std::shared_ptr<ChallengeModel>& challenge) {
    if (!challenge->identifier()) return challenge;
    if (auto stored = store.objectForPrimaryKey<ChallengeModel>(*challenge->identifier()); stored && waitsToBeSent(*stored)) return stored;
    return std::static_pointer_cast<ChallengeModel>(store.addOrUpdate(challenge));
}

std::shared_ptr<ChallengeModel> ChallengeOperation::takeReply(const QJsonValue& reply) {
    const std::shared_ptr<ChallengeModel> challenge = ChallengeModel::fromJson(reply);
    ObjectStore* store = ObjectStore::defaultStore();
    if (!store || !challenge->identifier()) return challenge;
    std::shared_ptr<ChallengeModel> stored;
    store->write([&] { stored = storeServiceChallenge(*store, challenge); });
    return stored;
}

}  // namespace kuldar
