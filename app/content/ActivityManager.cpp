/*
 * Loads the public activity lists and the user's challenges page by page, and keeps the pages
 * loaded so far in containers. A load chooses between the first page and the stored next link,
 * queues an operation that is given the current container, and stores the container the operation
 * settles with. The public lists share one path and differ in their fixed parameters and in the
 * container they use. Challenges have their own container and need a signed-in account, and
 * signing out clears them from memory and from the store.
 */
#include "app/content/ActivityManager.h"

#include "app/content/ActivityOperation.h"
#include "app/content/service/ContentAccountLayer.h"
#include "app/content/ContentManager.h"
#include "app/content/UserChallengeOperation.h"
#include "app/content/filters/ActivityQueryParameters.h"
#include "app/content/records/StoreWrites.h"
#include "app/platform/Futures.h"
#include "app/platform/store/ObjectStore.h"
#include "app/foundation/config/ConfigManager.h"
#include "app/foundation/util/StoreHelpers.h"

namespace kuldar {

namespace {

const QString orderByKey = QStringLiteral("order_by");
const QString typesKey = QStringLiteral("types");
const QString publicType = QStringLiteral("public");

// A reference to the static pointer, so the same function serves for reading and for installing.
ActivityManager*& installed() {
    static ActivityManager* manager = nullptr;
    return manager;
}

// A null page, an absent link and an empty link all count as no next page. The loaders rely on
// this check before they dereference next().
bool hasNext(const PageableModel* page) { return page && !page->next().value_or(QString()).isEmpty(); }

}  // namespace

ActivityManager& ActivityManager::sharedInstance() {
    // An installed manager wins over the built-in one, which is made on the first call without an
    // installed manager. Installing null brings the built-in one back into use.
    if (installed()) return *installed();
    static ActivityManager* const made = new ActivityManager;  // lives as long as the process
    return *made;
}

void ActivityManager::installShared(ActivityManager* manager) { installed() = manager; }

ActivityManager::ActivityManager() : ActivityManager(Setup()) {}

// Members left null in the setup fall back to the shared instances. Accounts and config are held
// by reference, so what is passed in must outlive the manager.
ActivityManager::ActivityManager(Setup setup)
    : accounts_(setup.accounts ? *setup.accounts : ContentManager::sharedInstance().accounts()),
      config_(setup.config ? *setup.config : ConfigManager::sharedInstance()),
      activityOperationQueue_(std::make_unique<OperationQueue>(1)) {
    // The newest manager becomes the details loader, replacing any earlier one.
    ActivityDetailsLoading::install(this);
}

ActivityManager::~ActivityManager() {
    // Clears the slot only if it still holds this manager, so destroying an older one does not
    // remove its successor.
    if (ActivityDetailsLoading::shared() == this) ActivityDetailsLoading::install(nullptr);
}

ServerManager& ActivityManager::server() const { return accounts_.serviceClient(); }

QList<ActivityModelPtr> ActivityManager::resultsOf(const ActivityContainerPtr& container) {
    return container ? container->results() : QList<ActivityModelPtr>();
}

QList<std::shared_ptr<ChallengeModel>> ActivityManager::userChallenges() const {
    return challengesContainer_ ? challengesContainer_->results() : QList<std::shared_ptr<ChallengeModel>>();
}

// False while offline even if a next link is stored, so a list does not offer a page it cannot
// fetch.
bool ActivityManager::hasMore(PublicList list, const QString& listKey) const { return hasNext(keyedContainer(list, listKey).get()) && accounts_.isOnline(); }
bool ActivityManager::hasMoreKuldarActivities(const QString& listKey) const { return hasMore(PublicList::Featured, listKey); }
bool ActivityManager::hasMorePremiumActivities(const QString& listKey) const { return hasMore(PublicList::Premium, listKey); }
bool ActivityManager::hasMoreCommunityActivities(const QString& listKey) const { return hasMore(PublicList::Community, listKey); }
bool ActivityManager::hasMoreGettingStartedActivities(const QString& listKey) const { return hasMore(PublicList::GettingStarted, listKey); }
bool ActivityManager::hasMoreChallenges() const { return hasNext(challengesContainer_.get()) && accounts_.isOnlineAndAuthorized(); }

QVariantMap ActivityManager::createParamsWithFilter(const FilterModel& filter) { return ActivityQueryParameters::createParamsWithFilter(filter); }

// --- The public lists ---

QFuture<void> ActivityManager::loadKuldarActivitiesWithFilter(FilterModel* filter, bool forceLoad) { return loadKuldarActivitiesWithFilter(filter, forceLoad, QString()); }
// An empty key selects the list's own container rather than a keyed one.
QFuture<void> ActivityManager::loadPremiumActivitiesWithFilter(FilterModel* filter, bool forceLoad) { return loadPremiumActivitiesWithFilter(filter, forceLoad, QString()); }
QFuture<void> ActivityManager::loadCommunityActivitiesWithFilter(FilterModel* filter, bool forceLoad) { return loadCommunityActivitiesWithFilter(filter, forceLoad, QString()); }
QFuture<void> ActivityManager::loadGettingStartedActivitiesWithFilter(FilterModel* filter, bool forceLoad) {
    return loadGettingStartedActivitiesWithFilter(filter, forceLoad, QString());
}

QFuture<void> ActivityManager::loadKuldarActivitiesWithFilter(FilterModel* filter, bool forceLoad, const QString& listKey) {
    return loadPublicList(PublicList::Featured, filter, forceLoad, listKey);
}
QFuture<void> ActivityManager::loadPremiumActivitiesWithFilter(FilterModel* filter, bool forceLoad, const QString& listKey) {
    return loadPublicList(PublicList::Premium, filter, forceLoad, listKey);
}
QFuture<void> ActivityManager::loadCommunityActivitiesWithFilter(FilterModel* filter, bool forceLoad, const QString& listKey) {
    return loadPublicList(PublicList::Community, filter, forceLoad, listKey);
}
QFuture<void> ActivityManager::loadGettingStartedActivitiesWithFilter(FilterModel* filter, bool forceLoad, const QString& listKey) {
    return loadPublicList(PublicList::GettingStarted, filter, forceLoad, listKey);
}

namespace {

// The list number and the key together name a container, so the same key can serve several lists:
// list 2 with the key "math" gives "2:math".
QString keyOf(int list, const QString& listKey) { return QString::number(list) + QLatin1Char(':') + listKey; }

}  // namespace

// Returns a reference for assigning to; with a key not seen before, the lookup inserts an empty
// entry.
ActivityContainerPtr& ActivityManager::containerOf(PublicList list, const QString& listKey) {
    if (!listKey.isEmpty()) return keyedContainers_[keyOf(int(list), listKey)];
    return ownContainers_[int(list)];
}

// The read-only counterpart: value() gives null for an unknown key and adds nothing, so asking
// whether there is more leaves the map alone.
ActivityContainerPtr ActivityManager::keyedContainer(PublicList list, const QString& listKey) const {
    if (!listKey.isEmpty()) return keyedContainers_.value(keyOf(int(list), listKey));
    return ownContainers_[int(list)];
}

QFuture<void> ActivityManager::loadPublicList(PublicList list, FilterModel* filter, bool forceLoad, const QString& listKey) {
    const std::optional<QString> root = config_.serverAPIURLStringV2();
    if (!root || root->isEmpty()) return Futures::failed(server().errorWithCode(0));
    QString url = *root + QStringLiteral("/activities/");
    // Changes the caller's filter, and must come before the parameters are made from it.
    if (filter) filter->setVersion(2);
    QVariantMap params = filter ? createParamsWithFilter(*filter) : QVariantMap();
    addFixedParameters(list, filter, params);
    const ActivityContainerPtr loaded = keyedContainer(list, listKey);
    // Without forceLoad, a first call finds no container and asks for the first page with the full
    // query. The next call follows the stored link, and once a page has no link the call is ready
    // at once without a request. With forceLoad the first address is used again.
    if (loaded && !forceLoad) {
        if (!hasNext(loaded.get())) return Futures::ready();
        // The link carries the query.
        url = *loaded->next();
        params.clear();
    }
    auto operation = std::make_shared<ActivityOperation>(url, params, forceLoad, loaded, server());
    activityOperationQueue_->addOperation(operation);
    // Runs in this object's context, so Qt drops it if the manager is destroyed first. The
    // container is looked up again by key here, since a reference taken before the wait might no
    // longer be valid.
    return operation->promise().then(this, [this, list, listKey](const ActivityContainerPtr& container) { containerOf(list, listKey) = container; });
}

// Numbers go as numbers, flags as the texts the service reads.
void ActivityManager::addFixedParameters(PublicList list, const FilterModel* filter, QVariantMap& params) {
    switch (list) {
    case PublicList::Featured:
        params.insert(QStringLiteral("featured"), 1);
        params.insert(typesKey, publicType);
        return;
    case PublicList::Premium:
        params.insert(QStringLiteral("created_by_partner"), QStringLiteral("true"));
        // Replaces any order the filter chose, unlike the community list below, which sets its
        // order only when the filter left none.
        params.insert(orderByKey, QStringLiteral("alphabetize"));
        if (filter && filter->category && !filter->category->isEmpty()) params.insert(QStringLiteral("tags"), *filter->category);
        return;
    case PublicList::Community:
        if (params.value(orderByKey).toString().isEmpty()) params.insert(orderByKey, QStringLiteral("modified_desc"));
        params.insert(typesKey, publicType);
        params.insert(QStringLiteral("community_content"), 1);
        return;
    case PublicList::GettingStarted:
        params.insert(QStringLiteral("getting_started"), 1);
        params.insert(typesKey, publicType);
        return;
    }
}

// --- The user's challenges ---

QVariantMap ActivityManager::challengeParams(const FilterModel* filter) {
    QVariantMap params;
    if (!filter) return params;
    // The filter's version picks the parameter names: a chosen robot goes as "robot" below version
    // 2 and as "products" from 2 on, and the keyword as "keyword" or "search".
    const bool firstGeneration = filter->version() < 2;
    // Only the first sort entry counts; one without a key is converted from an empty string.
    if (!filter->sortByArray.isEmpty()) params.insert(orderByKey, ActivityQueryParameters::integerValue(filter->sortByArray.first().keyToSort().value_or(QString())));
    if (filter->robotSelected) params.insert(firstGeneration ? QStringLiteral("robot") : QStringLiteral("products"), *filter->robotSelected);
    // Applied after the robot, so a choice with the same key overwrites it, and a choice with a
    // key but no value removes what was set before.
    for (const FilterByModel& choice : filter->filterByArray) {
        if (!choice.keyToFilter()) continue;
        if (choice.valueToFilter())
            params.insert(*choice.keyToFilter(), *choice.valueToFilter());
        else
            params.remove(*choice.keyToFilter());
    }
    if (filter->keyword && !filter->keyword->isEmpty()) params.insert(firstGeneration ? QStringLiteral("keyword") : QStringLiteral("search"), *filter->keyword);
    return params;
}

QFuture<void> ActivityManager::loadUserChallengesWithFilter(const FilterModel* filter, bool forceLoad) {
    // Offline or signed out this is a finished load, not a failure, and the current container
    // stays.
    if (!accounts_.isOnlineAndAuthorized()) return Futures::ready();
    const QVariantMap params = challengeParams(filter);
    QString url = QStringLiteral("challenges/");
    if (challengesContainer_ && !forceLoad) {
        if (!hasNext(challengesContainer_.get())) return Futures::ready();
        // The parameters go again with the link.
        url = *challengesContainer_->next();
    }
    // Without an order_by parameter this is 0. It is set before the operation is made because the
    // operation is given it.
    userSortOrder_ = params.value(orderByKey).toLongLong();
    auto operation = std::make_shared<UserChallengeOperation>(url, params, forceLoad, challengesContainer_, userSortOrder_, server());
    activityOperationQueue_->addOperation(operation);
    return operation->promise().then(this, [this](const ChallengeContainerPtr& container) { challengesContainer_ = container; });
}

// --- Sign-out ---

void ActivityManager::clearData() {
    // With the container gone, hasMoreChallenges answers false and the next load starts from the
    // first page. The public lists' containers are left as they are.
    challengesContainer_.reset();
    ContentOperation::cancelCancellableOperations(*activityOperationQueue_);
    deleteStoredChallenges();
}

void ActivityManager::deleteStoredChallenges() {
    ObjectStore* store = ObjectStore::defaultStore();
    if (!store) return;
    try {
        // Activities, answers and challenges are deleted inside one write call, looked up by their
        // schema's class name.
        StoreWrites::inWrite(*store, [store] {
            for (const RecordClassPtr& recordClass : {ChallengeActivityModel::storedClass(), ChallengeAnswerModel::storedClass(), ChallengeModel::storedClass()})
                StoreHelpers::deleteObjectsWithNullProtect(*store, StoreHelpers::arrayFromResults(store->objects(recordClass->schema.className)));
        });
    } catch (const Error& error) {
        // A store error is logged and goes no further, so it does not interrupt the caller's
        // sign-out.
        qWarning("The user's challenges could not be deleted: %s", qUtf8Printable(error.message()));
    }
}

}  // namespace kuldar
