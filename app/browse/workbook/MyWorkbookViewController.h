#pragma once

#include "app/browse/lists/ActivityContentCollectionViewController.h"
#include "app/browse/lists/GoToSignInDelegate.h"
#include "app/platform/NotificationCenter.h"

#include <QObject>

#include <memory>

namespace kuldar {

class ChallengeModel;
class MyWorkbookDataSource;

// The workbook: the user's started activities, from the store, by status. On entry a signed-in
// user's activities started only on this device are uploaded first (the list shows its loading
// section, without pull to refresh, until the upload ends); then the list refreshes from the
// content service. A tapped card opens the activity's details; one whose activity the service
// deleted can be removed. The class-code learner's list derives from it. Main thread only.
class MyWorkbookViewController : public ActivityContentCollectionViewController, public GoToSignInDelegate {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("MyWorkbook");
    static constexpr double cardHeightOffset = 10;
    static constexpr int signedOutInset = 10;
    // The service's codes for an activity that was deleted.
    static constexpr int deletedActivityCode = 96;
    static constexpr int removedActivityCode = 97;

    explicit MyWorkbookViewController(QWidget* parent = nullptr);
    ~MyWorkbookViewController() override;

    MyWorkbookDataSource* workbookDataSource() const;
    // Set once an upload of device-only activities has ended; the home page's row of activities
    // to continue reads and clears it.
    bool shouldRefreshData = false;

    std::optional<QString> analyticsScreenTitle() const override;
    std::optional<double> heightOffset() override { return cardHeightOffset; }
    void setupFilter() override;
    ContentCollectionDataSource* setupDataSources() override;
    bool shouldLoadMoreItems() override;
    std::optional<bool> shouldDisablePullToRefresh() override { return isSyncingData(); }
    void didSelectItemAtIndexPath(const IndexPath& indexPath) override;
    void didFinishSyncChallenges() override;
    void loginChanged();
    // The sign-in prompt's button.
    void signInTapped();
    void goToSignInScreen() override { signInTapped(); }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    static void setEmptyTexts(MyWorkbookDataSource& source);
    void openDetails(const std::shared_ptr<ChallengeModel>& challenge, const IndexPath& indexPath);
    void offerRemoval(const std::shared_ptr<ChallengeModel>& challenge, QObject* card);
    void removeChallenge(const std::shared_ptr<ChallengeModel>& challenge);

    NotificationCenter::Token loginToken_ = 0;
};

}  // namespace kuldar
