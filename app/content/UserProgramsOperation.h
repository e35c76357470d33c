#pragma once

#include "app/content/ActivityServiceOperation.h"
#include "app/content/records/ProgramContainerModel.h"

#include <QString>
#include <QVariantMap>

#include <memory>

namespace kuldar {

class UserProgramsListing;

// One page of the user's own programs ("virtual_env" "true" added to the parameters): fetched
// from the path or next-page link, then merged into the stored programs by identifier in one
// write transaction. A program the store does not have yet is added with a new local
// identifier; a stored one in step with the service (status 0) takes the service's fields and
// keeps its local identifier, file, chosen media, list and challenge; a stored one with changes
// not sent yet is left as it is. A forced load first puts programs an earlier run left being sent
// (3) back to 1. A page of a listing (UserProgramsListing) is taken into it in the same
// transaction: only the last page of a whole, unfiltered listing removes programs the service no
// longer lists. Resolves with the page; a reply that is no page fails with the mapper's error. A
// sign-out may drop it: cancelled before or during its request, it fails with the service error
// -999 and stores nothing.
//
// Main thread, default store.
class UserProgramsOperation : public ActivityServiceOperation<std::shared_ptr<ProgramContainerModel>> {
public:
    UserProgramsOperation(QVariantMap params, bool forceLoad, QString programsURL, ServerManager& server,
                          std::shared_ptr<UserProgramsListing> listing = nullptr);

    bool forceLoad() const { return forceLoad_; }
    const QString& programsURL() const { return url(); }

    // The merge, for the page as the service sent it.
    static void mergePage(const ProgramContainerModel& page, bool forceLoad, UserProgramsListing* listing = nullptr);

protected:
    std::shared_ptr<ProgramContainerModel> takeReply(const QJsonValue& reply) override;
    bool storesReply() const override { return true; }

private:
    bool forceLoad_;
    std::shared_ptr<UserProgramsListing> listing_;
};

}  // namespace kuldar
