#pragma once

#include "app/browse/lists/ContentCollectionViewController.h"
#include "app/content/ActivityModel.h"
#include "app/content/SyncingChallengeControllerDelegate.h"

#include <functional>
#include <optional>

namespace kuldar {

class ActivityContentCollectionDataSource;

// The base of the activity list screens: sort and filter choices with their analytics, and the
// tapped activity's details. A started activity that lives only on this device is uploaded first
// for a signed-in user; the details then open for the item at the tapped position. Subclasses
// supply the data source, the filter, the paging test and the analytics names. Main thread only.
class ActivityContentCollectionViewController : public ContentCollectionViewController, public SyncingChallengeControllerDelegate {
    Q_OBJECT
public:
    explicit ActivityContentCollectionViewController(QWidget* parent = nullptr);
    ~ActivityContentCollectionViewController() override;

    ActivityContentCollectionDataSource* activityDataSource() const;
    const std::optional<IndexPath>& currentSelectedIndexPath() const { return currentSelectedIndexPath_; }
    // Whether a user is signed in; the account manager's unless a test says otherwise.
    void setLoginCheck(std::function<bool()> isLoggedIn) { isLoggedIn_ = std::move(isLoggedIn); }

    void sortItemSelected(const SortByModel& option) override;
    void filterSelected(const FilterModel& filter) override;
    void didSelectItemAtIndexPath(const IndexPath& indexPath) override;
    // Where subclasses send their activity-viewed event; nothing here.
    virtual void trackAnalyticsFor(const ActivityModelPtr& activity);
    // Loads the details under the HUD and opens them: the learner's started activity, else the activity.
    void activityDetailsForActivity(const ActivityModelPtr& activity);

    void didFinishSyncChallenges() override;

protected:
    // The options of `factory` at once, so that the list can load; once the filter catalogues
    // arrive from the service (a first load that succeeds), options made anew with them in place
    // of those. Made once: later calls keep the options and the user's choice.
    void setupFilterOnce(FilterModel (*factory)());

private:
    bool isLoggedIn() const;

    std::optional<IndexPath> currentSelectedIndexPath_;
    std::function<bool()> isLoggedIn_;
};

}  // namespace kuldar
