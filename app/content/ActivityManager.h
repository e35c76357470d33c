#pragma once

#include "app/content/classes/assignment/ActivityAssignmentModel.h"
#include "app/content/ActivityContainerModel.h"
#include "app/content/ActivityDetailsLoading.h"
#include "app/content/ChallengeContainerModel.h"
#include "app/content/filters/FilterModel.h"
#include "app/platform/Error.h"
#include "app/platform/OperationQueue.h"

#include <QFuture>
#include <QHash>
#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace kuldar {

class ConfigManager;
class ContentAccountLayer;
class ServerManager;

// The one place through which the application reads activities and challenges from the content
// service: four public activity lists (the maker's featured ones, partners', the community's and
// the getting-started ones), the signed-in user's challenges, one activity's details, the stored
// challenge of an activity, and a teacher's assignments. The lists are held in memory, page after
// page; the user's challenges are also written to the store. Every list and detail load runs on
// the manager's own queue, one at a time, in the order asked; the assignment calls go to the
// service directly. A caller must not start a second load of one list while one runs (both would
// append the same page).
//
// Offline first: a started activity is found in the store when the service cannot be asked. At
// sign-out clearData() forgets the user's challenges; the public lists and assignments stay.
//
// It installs itself as the activity record's details loader while it lives. There is one, made
// by the start-up chain after the content manager. Main thread.
class ActivityManager : public QObject, public ActivityDetailsLoading {
    Q_OBJECT
    enum class PublicList { Featured, Premium, Community, GettingStarted };

public:
    static inline const QString errorDomain = QStringLiteral("ActivityManager");

    // Whom it asks; none: the content manager's account layer and the shared configuration.
    struct Setup {
        ContentAccountLayer* accounts = nullptr;
        ConfigManager* config = nullptr;
    };

    // What an activity's details give: the user's challenge for it (with the activity's details
    // attached and its answers bound) when the user started it, else the activity itself.
    struct ActivityDetails {
        std::shared_ptr<ChallengeModel> challenge;
        ActivityModelPtr activity;
    };

    // The one manager, made on first use; an installed one instead while it is installed.
    static ActivityManager& sharedInstance();
    // For tests: null puts the made one back. Not owned.
    static void installShared(ActivityManager* manager);

    ActivityManager();
    explicit ActivityManager(Setup setup);
    ~ActivityManager() override;

    OperationQueue& activityOperationQueue() { return *activityOperationQueue_; }

    // The pages of each list loaded so far; none until first loaded.
    const ActivityContainerPtr& kuldarActivitiesContainer() const { return ownContainers_[int(PublicList::Featured)]; }
    const ActivityContainerPtr& premiumActivitiesContainer() const { return ownContainers_[int(PublicList::Premium)]; }
    const ActivityContainerPtr& communityActivitiesContainer() const { return ownContainers_[int(PublicList::Community)]; }
    const ActivityContainerPtr& gettingStartedActivitiesContainer() const { return ownContainers_[int(PublicList::GettingStarted)]; }
    const ChallengeContainerPtr& challengesContainer() const { return challengesContainer_; }
    // The pages loaded under a list key of the caller's own (none until first loaded there).
    ActivityContainerPtr kuldarActivitiesContainer(const QString& listKey) const { return keyedContainer(PublicList::Featured, listKey); }
    ActivityContainerPtr premiumActivitiesContainer(const QString& listKey) const { return keyedContainer(PublicList::Premium, listKey); }
    ActivityContainerPtr communityActivitiesContainer(const QString& listKey) const { return keyedContainer(PublicList::Community, listKey); }
    ActivityContainerPtr gettingStartedActivitiesContainer(const QString& listKey) const { return keyedContainer(PublicList::GettingStarted, listKey); }
    // Their entries (none while not loaded); without a key, the list's own.
    QList<ActivityModelPtr> kuldarActivities(const QString& listKey = QString()) const { return resultsOf(kuldarActivitiesContainer(listKey)); }
    QList<ActivityModelPtr> premiumActivities(const QString& listKey = QString()) const { return resultsOf(premiumActivitiesContainer(listKey)); }
    QList<ActivityModelPtr> communityActivities(const QString& listKey = QString()) const { return resultsOf(communityActivitiesContainer(listKey)); }
    QList<ActivityModelPtr> gettingStartedActivities(const QString& listKey = QString()) const { return resultsOf(gettingStartedActivitiesContainer(listKey)); }
    QList<std::shared_ptr<ChallengeModel>> userChallenges() const;
    // A further page exists and can be asked for (online; for the challenges, signed in too).
    bool hasMoreKuldarActivities(const QString& listKey = QString()) const;
    bool hasMorePremiumActivities(const QString& listKey = QString()) const;
    bool hasMoreCommunityActivities(const QString& listKey = QString()) const;
    bool hasMoreGettingStartedActivities(const QString& listKey = QString()) const;
    bool hasMoreChallenges() const;
    // The status the challenges were last asked for (the number of its "order_by"), 0 for none.
    qint64 userSortOrder() const { return userSortOrder_; }
    // The teacher's assignments last loaded; none before.
    const std::optional<ActivityAssignmentList>& assignments() const { return assignments_; }

    // A public list: forced (or the first time) its first page, replacing what was loaded; else
    // the next page, appended, or nothing at once after the last. The filter (none: no filter)
    // is switched to the service's second vocabulary. Settles once the list holds the page; a
    // failure leaves the list as it was. Cancelled by clearData before its turn: fails with -999.
    // Each list's pages are kept under a list key, so that two screens showing one list (the
    // maker's list and the home page's featured row, or two categories) never show or extend each
    // other's pages; without a key, the list's own pages.
    QFuture<void> loadKuldarActivitiesWithFilter(FilterModel* filter, bool forceLoad);
    QFuture<void> loadPremiumActivitiesWithFilter(FilterModel* filter, bool forceLoad);
    QFuture<void> loadCommunityActivitiesWithFilter(FilterModel* filter, bool forceLoad);
    QFuture<void> loadGettingStartedActivitiesWithFilter(FilterModel* filter, bool forceLoad);
    QFuture<void> loadKuldarActivitiesWithFilter(FilterModel* filter, bool forceLoad, const QString& listKey);
    QFuture<void> loadPremiumActivitiesWithFilter(FilterModel* filter, bool forceLoad, const QString& listKey);
    QFuture<void> loadCommunityActivitiesWithFilter(FilterModel* filter, bool forceLoad, const QString& listKey);
    QFuture<void> loadGettingStartedActivitiesWithFilter(FilterModel* filter, bool forceLoad, const QString& listKey);
    // The user's challenges, paged the same way and stored. Offline or signed out it settles at
    // once, sending nothing and leaving the list as it is.
    QFuture<void> loadUserChallengesWithFilter(const FilterModel* filter, bool forceLoad);

    // The activity's details: the user's challenge when there is one (as
    // loadActivityDetailsForChallenge gives it); else the activity, its details fetched when it
    // has no steps yet.
    QFuture<ActivityDetails> activityDetailsForActivity(const ActivityModelPtr& activity, bool forceLoad);
    // The details of the challenge's activity, always fetched: the stored challenge with the same
    // identifier gets them (steps in order) and its answers bound. `forceLoad` changes nothing.
    QFuture<std::shared_ptr<ChallengeModel>> loadActivityDetailsForChallenge(const std::shared_ptr<ChallengeModel>& challenge,
                                                                             bool forceLoad) override;
    // As activityDetailsForActivity, for the activity the service has under this identifier. One
    // the service does not serve fails with code -1 of this domain, "This activity is not public
    // and is only accessible to the author.".
    QFuture<ActivityDetails> loadActivityDetailsForId(const QString& activityIdentifier);
    // The user's stored challenge of the activity (by its latest public identifier; forced, it is
    // refreshed from the service). When none is stored: offline or signed out the one stored under
    // the activity's own identifier; else the service's, stored. None when there is none.
    QFuture<std::shared_ptr<ChallengeModel>> challengeForActivity(const ActivityModelPtr& activity, bool forceLoad);

    // The teacher's assignments: those loaded unless forced. A reply that is no list of
    // assignments fails (the mapper's error, or the service error 0 for no list at all).
    QFuture<ActivityAssignmentList> loadAssignments(bool forceLoad);
    // Withdraws the assignment from a class or a learner, then settles with the fresh list; fails
    // only when the withdrawal does (a failed reload settles with the list held).
    QFuture<ActivityAssignmentList> cancelAssignmentForClass(const QString& assignmentIdentifier, const QString& classIdentifier);
    QFuture<ActivityAssignmentList> cancelAssignmentForStudent(const QString& assignmentIdentifier, const QString& studentIdentifier);
    // Approves a learner's finished challenge; the service's reply.
    QFuture<QJsonValue> approveStudentChallenge(const QString& challengeIdentifier);

    // Sign-out: the challenges list goes, waiting loads are dropped (they fail with -999), and
    // every stored challenge, answer and link between them is deleted in one write transaction.
    void clearData();

    // The query of an activity list from its filter.
    static QVariantMap createParamsWithFilter(const FilterModel& filter);

private:
    static QList<ActivityModelPtr> resultsOf(const ActivityContainerPtr& container);
    // The list's own pages for the empty key, else those kept under the key.
    ActivityContainerPtr& containerOf(PublicList list, const QString& listKey);
    ActivityContainerPtr keyedContainer(PublicList list, const QString& listKey) const;
    bool hasMore(PublicList list, const QString& listKey) const;
    QFuture<void> loadPublicList(PublicList list, FilterModel* filter, bool forceLoad, const QString& listKey);
    static void addFixedParameters(PublicList list, const FilterModel* filter, QVariantMap& params);
    // The challenge list's own query.
    static QVariantMap challengeParams(const FilterModel* filter);
    // Queues a details request of the activity with this identifier.
    QFuture<ActivityModelPtr> queueActivityDetails(const QString& activityIdentifier);
    // The stored challenge refreshed from the service.
    QFuture<std::shared_ptr<ChallengeModel>> refreshChallenge(const std::shared_ptr<ChallengeModel>& stored);
    // Fetches the public activity and binds the challenge's answers to its activity's steps.
    QFuture<std::shared_ptr<ChallengeModel>> attachDetails(const std::shared_ptr<ChallengeModel>& challenge, const QString& activityIdentifier);
    void deleteStoredChallenges();
    QFuture<ActivityAssignmentList> reloadAfterCancel();
    ServerManager& server() const;

    ContentAccountLayer& accounts_;
    ConfigManager& config_;
    std::unique_ptr<OperationQueue> activityOperationQueue_;
    // Each list's own pages, by the list's number.
    ActivityContainerPtr ownContainers_[4];
    // The pages of keyed lists, by the list's number and the key.
    QHash<QString, ActivityContainerPtr> keyedContainers_;
    ChallengeContainerPtr challengesContainer_;
    qint64 userSortOrder_ = 0;
    std::optional<ActivityAssignmentList> assignments_;
};

}  // namespace kuldar
