#pragma once

#include "app/content/ActivityServiceOperation.h"
#include "app/content/records/ProgramContainerModel.h"

#include <QString>
#include <QVariantMap>

namespace kuldar {

// One page of the user's own programs ("virtual_env" "true" added to the parameters): fetched
// from the path or next-page link, then merged into the stored programs by identifier in one
// write transaction. A program the store does not have yet is added with a new local
// identifier; a stored one in step with the service (status 0) takes the service's fields and
// keeps its local identifier, file, chosen media, list and challenge; a stored one with changes
// not sent yet is left as it is. A forced load first puts programs an earlier run left being sent
// (3) back to 1 and drops every program in step (0) the page does not list, with its file (the
// tutorial stays), in the same transaction. Resolves with the page; a reply that is no page fails with the
// mapper's error. A sign-out may drop it: cancelled before or during its request, it fails with
// the service error -999 and stores nothing.
//
// Main thread, default store.
class UserProgramsOperation : public ActivityServiceOperation<std::shared_ptr<ProgramContainerModel>> {
public:
    UserProgramsOperation(QVariantMap params, bool forceLoad, QString programsURL, ServerManager& server);

    bool forceLoad() const { return forceLoad_; }
    const QString& programsURL() const { return url(); }

    // The merge, for the page as the service sent it.
    static void mergePage(const ProgramContainerModel& page, bool forceLoad);

protected:
    std::shared_ptr<ProgramContainerModel> takeReply(const QJsonValue& reply) override;
    bool storesReply() const override { return true; }

private:
    bool forceLoad_;
};

}  // namespace kuldar
