/*
 * Turns the service's reply into a challenge record and merges it with the one on the device.
 * takeReply() parses the reply and opens the write; storeServiceChallenge() does the merging and
 * relies on that write being open. What the service sends wins, except for a few fields of a
 * challenge whose changes still wait to be sent.
 */
#include "app/content/ChallengeOperation.h"

#include "app/content/ChallengeSyncStatus.h"
#include "app/platform/store/ObjectStore.h"

namespace kuldar {

namespace {

bool waitsToBeSent(const ChallengeModel& challenge) {
    return challenge.databaseStatus() == ChallengeSyncStatus::changedHere || challenge.databaseStatus() == ChallengeSyncStatus::waitingForWork;
}

// What only the device knows of a challenge that waits to be sent.
void keepWaitingFields(ChallengeModel& listed, const ChallengeModel& stored) {
    // The values go from the stored record to the new one, since the new one is about to be
    // written over the stored.
    listed.setDatabaseStatus(stored.databaseStatus());
    listed.setLocalId(stored.localId());
    listed.setProgramIdentifier(stored.programIdentifier());
    listed.setAnswers(stored.answers());
}

}  // namespace

std::shared_ptr<ChallengeModel> ChallengeOperation::storeServiceChallenge(ObjectStore& store, const std::shared_ptr<ChallengeModel>& challenge) {
    // Without an identifier there is no primary key to store it under, so the challenge goes back
    // as it came.
    if (!challenge->identifier()) return challenge;
    if (const auto stored = store.objectForPrimaryKey<ChallengeModel>(*challenge->identifier())) {
        // Has to happen before addOrUpdate(), which would otherwise replace the unsent answers and
        // status with the service's.
        if (waitsToBeSent(*stored)) keepWaitingFields(*challenge, *stored);
        // The service's links come again with the challenge; the old ones would be left behind.
        for (const auto& link : stored->activities())
            if (!link->isLocal()) store.deleteObject(link);
    }
    return std::static_pointer_cast<ChallengeModel>(store.addOrUpdate(challenge));
}

std::shared_ptr<ChallengeModel> ChallengeOperation::takeReply(const QJsonValue& reply) {
    const std::shared_ptr<ChallengeModel> challenge = ChallengeModel::fromJson(reply);
    ObjectStore* store = ObjectStore::defaultStore();
    if (!store || !challenge->identifier()) return challenge;
    std::shared_ptr<ChallengeModel> stored;
    store->write([&] { stored = storeServiceChallenge(*store, challenge); });
    // This is the store's record, not the parsed one, so callers go on with the object that was
    // written.
    return stored;
}

}  // namespace kuldar
