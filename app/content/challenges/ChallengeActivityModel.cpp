/*
 * Declares the stored form of a challenge's link to an activity, and finds or removes such links.
 * The isLocal flag divides them: the look-up sees only links made on the device, and the bulk
 * removal only those from the service. Without a default store, the look-up gives null and the
 * removal does nothing.
 */
#include "app/content/challenges/ChallengeActivityModel.h"

#include "app/content/records/RecordFields.h"
#include "app/content/records/StoreWrites.h"
#include "app/platform/store/ObjectStore.h"
#include "app/foundation/util/StoreHelpers.h"

namespace kuldar {

namespace {
// Shared by the declaration and the queries, which have to name the same class to find its
// records.
const QString className = QStringLiteral("ChallengeActivityModel");
}  // namespace

const RecordClassPtr& ChallengeActivityModel::storedClass() {
    using namespace RecordFields;
    // Declared once, at the first call; later calls return a reference to the same declaration.
    static const RecordClassPtr declared = RecordClass::declare<ChallengeActivityModel>(
        {className,
         {text(QStringLiteral("activityId")), text(QStringLiteral("publicActivityId")), boolean(QStringLiteral("isLocal")),
          text(QStringLiteral("activityUrl")), text(QStringLiteral("answersUrl")), text(QStringLiteral("stepsUrl")), integer(QStringLiteral("order"))}});
    return declared;
}

std::shared_ptr<ChallengeActivityModel> ChallengeActivityModel::objectLocalFromActivityId(const QString& activityId) {
    ObjectStore* store = ObjectStore::defaultStore();
    if (!store) return nullptr;
    // The flag matters because SyncingChallengeOperation deletes what this returns: matching on
    // the activity alone could hand it the service's link.
    const StoreResults found = store->objects(className, QStringLiteral("activityId == %@ AND isLocal == %@"), {activityId, true});
    return found.isEmpty() ? nullptr : std::dynamic_pointer_cast<ChallengeActivityModel>(found.at(0));
}

void ChallengeActivityModel::removeObjects() {
    ObjectStore* store = ObjectStore::defaultStore();
    if (!store) return;
    StoreWrites::inWrite(*store, [store] {
        const StoreResults fromService = store->objects(className, QStringLiteral("isLocal == %@"), {false});
        StoreHelpers::deleteObjectsWithNullProtect(*store, StoreHelpers::arrayFromResults(fromService));
    });
}

}  // namespace kuldar
