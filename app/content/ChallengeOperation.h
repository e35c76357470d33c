#pragma once

#include "app/content/challenges/ChallengeModel.h"
#include "app/content/ActivityServiceOperation.h"

namespace kuldar {

class ObjectStore;

// One challenge of the service's, stored when it has an identifier. Resolves with it, stored or
// not. A reply that is no challenge fails with the mapper's error rather than passing for "no
// challenge".
class ChallengeOperation : public ActivityServiceOperation<std::shared_ptr<ChallengeModel>> {
public:
    ChallengeOperation(QString url, ServerManager& server) : ActivityServiceOperation(std::move(url), {}, server) {}

    // Adds the service's challenge, or updates the stored one with its identifier (whose links
    // from the service it replaces), inside the caller's write transaction, and answers the stored
    // record. A stored one with work still to send (status 1 or 4) keeps its status, local
    // identifier, attached program and answers, so that nothing waiting is lost.
    static std::shared_ptr<ChallengeModel> storeServiceChallenge(ObjectStore& store, const std::shared_ptr<ChallengeModel>& challenge);

protected:
    std::shared_ptr<ChallengeModel> takeReply(const QJsonValue& reply) override;
    bool storesReply() const override { return true; }
};

}  // namespace kuldar
