/*
 * Turns a reply into a page of challenges, replaces them with the records the store holds, and
 * joins the page to the list loaded so far. The store work comes before the joining, so the new
 * container refers to stored records and not to the mapped copies.
 */
#include "app/content/UserChallengeOperation.h"

#include "app/content/ChallengeOperation.h"
#include "app/content/records/StoreWrites.h"
#include "app/platform/store/ObjectStore.h"

namespace kuldar {

UserChallengeOperation::UserChallengeOperation(QString url, QVariantMap params, bool forceLoad, ChallengeContainerPtr container,
                                               qint64 userSortOrder, ServerManager& server)
    : ActivityServiceOperation(std::move(url), std::move(params), server),
      forceLoad_(forceLoad),
      container_(std::move(container)),
      userSortOrder_(userSortOrder) {}

ChallengeContainerPtr UserChallengeOperation::takeReply(const QJsonValue& reply) {
    const ChallengeContainerPtr page = ChallengeContainerModel::fromJson(reply);
    page->setResults(storePage(page->results()));
    // Forcing wins over a container that was passed in: the page then stands alone.
    return container_ && !forceLoad_ ? ChallengeContainerModel::appending(*container_, *page) : page;
}

QList<std::shared_ptr<ChallengeModel>> UserChallengeOperation::storePage(const QList<std::shared_ptr<ChallengeModel>>& challenges) const {
    ObjectStore* store = ObjectStore::defaultStore();
    // Without a store the mapped challenges are handed on unchanged, so the list can still be
    // shown.
    if (!store) return challenges;
    QList<std::shared_ptr<ChallengeModel>> stored;
    store->write([&] {
        if (forceLoad_) {
            // Clearing has to come before the loop; afterwards it could remove the challenges just
            // stored from this page.
            ChallengeModel::clearCache();
            ChallengeActivityModel::removeObjects();
            ChallengeAnswerModel::removeObjects();
            ChallengeModel::removeObjects();
        }
        for (const auto& challenge : challenges) {
            const std::shared_ptr<ChallengeModel> held = ChallengeOperation::storeServiceChallenge(*store, challenge);
            if (const auto links = held->activities(); !links.isEmpty()) held->setActivityIdentifier(links.first()->activityId());
            held->rankStatusOrder(userSortOrder_);
            // Compares pointers: a challenge listed twice that leads to the same stored record
            // appears once in the result.
            if (!stored.contains(held)) stored.append(held);
        }
    });
    return stored;
}

}  // namespace kuldar
