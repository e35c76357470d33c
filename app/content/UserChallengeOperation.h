#pragma once

#include "app/content/ActivityServiceOperation.h"
#include "app/content/ChallengeContainerModel.h"

namespace kuldar {

// One page of the user's challenges, taken into the list loaded so far (appended, or in its
// place when forced or when nothing was loaded) and into the store, in one write transaction:
// forced, the stored challenges in step with the service go first (with the service's links and
// the answers sent), keeping what waits to be sent and the links made here; then each challenge
// of the page is stored once, tied to its activity and ranked for the status the list was asked
// for. Resolves with the new container, whose challenges are the stored records. A sign-out
// during the request fails it with -999, storing nothing.
class UserChallengeOperation : public ActivityServiceOperation<ChallengeContainerPtr> {
public:
    UserChallengeOperation(QString url, QVariantMap params, bool forceLoad, ChallengeContainerPtr container, qint64 userSortOrder,
                           ServerManager& server);

    bool forceLoad() const { return forceLoad_; }
    qint64 userSortOrder() const { return userSortOrder_; }

protected:
    ChallengeContainerPtr takeReply(const QJsonValue& reply) override;
    bool storesReply() const override { return true; }

private:
    // The page's challenges as the store now holds them.
    QList<std::shared_ptr<ChallengeModel>> storePage(const QList<std::shared_ptr<ChallengeModel>>& challenges) const;

    bool forceLoad_;
    ChallengeContainerPtr container_;
    qint64 userSortOrder_;
};

}  // namespace kuldar
