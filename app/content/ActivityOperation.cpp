/*
 * Maps the reply to one list request into a page, then either joins it to the list loaded before
 * or answers it alone; a mapping error passes up to the base class, which rejects.
 */
#include "app/content/ActivityOperation.h"

namespace kuldar {

ActivityOperation::ActivityOperation(QString url, QVariantMap params, bool forceLoad, ActivityContainerPtr container, ServerManager& server)
    : ActivityServiceOperation(std::move(url), std::move(params), server), forceLoad_(forceLoad), container_(std::move(container)) {}

ActivityContainerPtr ActivityOperation::takeReply(const QJsonValue& reply) {
    const ActivityContainerPtr page = ActivityContainerModel::fromJson(reply);
    return container_ && !forceLoad_ ? ActivityContainerModel::appending(*container_, *page) : page;
}

}  // namespace kuldar
