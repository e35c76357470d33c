#pragma once

#include "app/content/ActivityContainerModel.h"
#include "app/content/ActivityServiceOperation.h"

namespace kuldar {

// One page of a public activity list, taken into the list loaded so far: appended to it, or in
// its place when forced or when nothing was loaded. Resolves with the new container; a reply that
// is no page fails with the mapper's error.
class ActivityOperation : public ActivityServiceOperation<ActivityContainerPtr> {
public:
    ActivityOperation(QString url, QVariantMap params, bool forceLoad, ActivityContainerPtr container, ServerManager& server);

    bool forceLoad() const { return forceLoad_; }
    const ActivityContainerPtr& container() const { return container_; }

protected:
    ActivityContainerPtr takeReply(const QJsonValue& reply) override;

private:
    bool forceLoad_;
    ActivityContainerPtr container_;
};

}  // namespace kuldar
