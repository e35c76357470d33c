// The workbook screen over the fake content service: a signed-in user's activities started only
// on this device are uploaded before the list refreshes; the empty texts and the signed-out
// inset; a tapped card opens its details, offline only an alert, and one whose activity the
// service deleted can be removed.
#include "app/account/AccountManager.h"
#include "app/content/challenges/ChallengeActivityModel.h"
#include "app/content/challenges/ChallengeModel.h"
#include "app/browse/workbook/MyWorkbookDataSource.h"
#include "app/browse/workbook/MyWorkbookViewController.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/Segue.h"
#include "app/platform/UIAlertController.h"
#include "app/platform/Window.h"
#include "app/foundation/core/ShellNotifications.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "tests/app/browse/lists/ActivityListsFixture.h"
#include "tests/app/browse/lists/CardsFixture.h"
#include "tests/support/Screenshot.h"

#include <QAbstractButton>

namespace kuldar::test {
namespace {

// The workbook with the details it opens kept.
class RecordingWorkbook : public MyWorkbookViewController {
public:
    // Records the segue instead of preparing a destination. The two lists grow together, so the
    // sender at an index belongs to the segue at the same index.
    void prepareForSegue(Segue& segue, const QVariant& sender) override {
        segues.append(segue.identifier());
        senders.append(sender);
    }
    QStringList segues;
    QVariantList senders;
};

// Runs the real workbook controller in a window, with its scenes, account and network answers
// supplied by the test. Each test first prepares the store and the service, then calls open(),
// because opening the screen starts its upload or refresh.
class WorkbookScreen : public ActivityListsFixture {
protected:
    void SetUp() override {
        ActivityListsFixture::SetUp();
        AccountManager::sharedInstance().setCurrentUser(std::make_shared<CardUser>());
        SceneRegistry& registry = SceneRegistry::shared();
        // The factory makes a new workbook for each open(), so a test can open the screen several
        // times with different accounts.
        registry.registerScene("Test", "Workbook", [] { return new RecordingWorkbook; });
        registry.registerScene("Test", "Details", [] { return new AppViewController; });
        // The segue leads to a plain controller and its action does nothing; a test sees that it
        // was triggered from the recorded identifier alone.
        registry.addSegue("Test", "Workbook",
                          SegueTemplate::custom(ContentCollectionViewController::activityDetailsSegue, "Details", [](Segue&) {}, "Test"));
    }
    void TearDown() override {
        // The screen is released before the scenes and the account it uses are taken away. User,
        // class code and registry are shared by the whole process and would otherwise carry over
        // into the next test.
        window.setRootViewController(nullptr);
        SceneRegistry::shared().clear();
        AccountManager::sharedInstance().setCurrentUser(nullptr);
        AccountManager::sharedInstance().setCurrentClassCode(std::nullopt);
        ActivityListsFixture::TearDown();
    }
    void open() {
        list = SceneRegistry::shared().instantiateAs<RecordingWorkbook>("Test", "Workbook");
        ASSERT_TRUE(list);
        // Both checks are in place before the window takes the controller and its view loads,
        // since loading already asks whether to upload or refresh. They are evaluated at each
        // call, so changing online later takes effect without reopening.
        list->setNetworkCheck([this] { return online; });
        list->setLoginCheck([] { return AccountManager::sharedInstance().isLoggedIn(); });
        window.setRootViewController(list);
        window.resize(900, 600);
        window.makeKeyAndVisible();
        list->loadViewIfNeeded();
    }
    // Handles the pending Qt events first, then runs the fixture's queue until it has nothing left
    // to do.
    void flush() {
        QApplication::processEvents();
        queue.runUntilIdle();
    }
    MyWorkbookDataSource& source() const { return *list->workbookDataSource(); }
    void settleListed(qsizetype count) {
        // The count alone is not enough: stored cards can be listed while a refresh is still
        // running, and a card cannot be opened during that time.
        settleUntil([&] { return source().challenges.size() == count && !source().showLoadingSection; });
    }
    // The row of the challenge's card; -1 when it is not listed.
    int listed(const QString& identifier) const {
        const auto& shown = source().challenges;
        for (int row = 0; row < shown.size(); ++row)
            if (shown[row]->identifier() == identifier) return row;
        return -1;
    }
    // A challenge of the service's whose activity is `publicId`.
    std::shared_ptr<ChallengeModel> serviceChallenge(const QString& identifier, const QString& publicId) {
        auto link = std::make_shared<ChallengeActivityModel>();
        link->setActivityId(publicId);
        link->setPublicActivityId(publicId);
        // Starts from a known challenge and gives it a name and one activity inside a store write.
        // An open list picks it up through its live query, so callers wait until listed() finds
        // it.
        auto challenge = knownChallenge(identifier, 4);
        store().write([&] {
            challenge->setName(identifier);
            challenge->setActivities({link});
        });
        return challenge;
    }

    bool online = true;
    Window window;
    // Becomes null by itself when the window lets go of the controller, so it does not dangle
    // between two calls of open().
    QPointer<RecordingWorkbook> list;
};

TEST_F(WorkbookScreen, ActivitiesStartedOnlyHereAreUploadedBeforeTheListRefreshes) {
    // A challenge that exists only on this device. The scripted reply turns it into the service's
    // challenge c-9 for the same activity.
    localChallenge("L-1", "act-7");
    service.script("GET", root("/challenges/myself/get_or_assign/act-7"), challengeReply("c-9", "act-7"));
    // Drops the requests made during set-up, so the first one checked below is the first the
    // screen sends.
    service.clearRequests();
    open();
    EXPECT_TRUE(list->isSyncingData());
    EXPECT_TRUE(source().isSyncingData);
    EXPECT_TRUE(source().showLoadingSection);
    EXPECT_FALSE(list->refreshControl()) << "no pull to refresh while the upload runs";
    EXPECT_EQ(controller->status(), SyncingChallengeController::SyncingState::started);
    // The upload is under way, and the list must not have been requested yet: its answer would
    // lack the challenge being uploaded.
    for (const QString& request : sent()) EXPECT_FALSE(request.startsWith("GET /api/v1/challenges/?")) << request.toStdString();

    // Waits for both halves: the end of the upload allows refreshing again, and the end of the
    // loading section shows that the refresh has finished too.
    settleUntil([&] { return list->shouldRefreshData && !source().showLoadingSection; });
    EXPECT_FALSE(list->isSyncingData());
    EXPECT_FALSE(source().isSyncingData);
    EXPECT_TRUE(list->refreshControl());
    EXPECT_EQ(sent().first(), "GET " + root("/challenges/myself/get_or_assign/act-7"));
    EXPECT_TRUE(sent().contains("GET " + root("/challenges/"))) << "then the service's list";
}

TEST_F(WorkbookScreen, WithNothingToUploadTheListRefreshesAtOnce) {
    open();
    // With no local challenge the upload step is skipped, so pull to refresh is there as soon as
    // the screen opens.
    EXPECT_FALSE(list->isSyncingData());
    EXPECT_TRUE(list->refreshControl());
    settleListed(2);
    EXPECT_EQ(list->analyticsScreenTitle(), std::nullopt) << "the test's vocabulary has no workbook page";
    EXPECT_EQ(list->heightOffset(), 10);
    EXPECT_FALSE(list->shouldLoadMoreItems()) << "the shown cards asked for the last page already";
    test::screenshot(window, "workbook");
}

TEST_F(WorkbookScreen, EmptyTextsAndTheSignedOutInset) {
    const QString browse =
        "Browse the Kuldar and Community tabs to find and start an activity. Activities assigned to you will display here.";
    // A class code changes the title and removes the message, while the inset depends on being
    // signed in alone: 10 above and below when signed out, 0 otherwise.
    const struct {
        bool signedIn;
        std::optional<QString> classCode;
        QString title;
        QString message;
        double inset;
    } cases[] = {
        // First, while the store is empty: signed out, the list ends at once on its empty texts.
        {false, std::nullopt, "You have no Activities in progress", browse, 10},
        {true, "ABC123", "Your teacher hasn't assigned any activities yet.", "", 0},
        {true, std::nullopt, "You have no Activities in progress", browse, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        // Account and class code are set before the screen opens, as its texts and inset are
        // checked straight after opening.
        AccountManager::sharedInstance().setCurrentUser(c.signedIn ? std::make_shared<CardUser>() : nullptr);
        AccountManager::sharedInstance().setCurrentClassCode(c.classCode);
        if (!c.signedIn) {
            // The sign-out finishes asynchronously and has to be over before the screen looks at
            // the account.
            QFuture<void> out = accounts.logoutAndClearUser(true);
            settleUntil([&] { return out.isFinished(); });
        }
        open();
        EXPECT_EQ(source().emptyTitle, c.title);
        EXPECT_EQ(source().emptyMessage, c.message);
        EXPECT_EQ(list->collectionView()->contentInset().top, c.inset);
        EXPECT_EQ(list->collectionView()->contentInset().bottom, c.inset);
        EXPECT_EQ(list->collectionView()->contentInset().left, 0);
        settleUntil([&] { return !source().showLoadingSection; });
        // The signed-in rows check the prepared texts only. Signed out, the empty section is
        // really shown, so the text in its cell is compared as well.
        if (!c.signedIn) {
            EXPECT_TRUE(source().showEmptySection);
            EXPECT_EQ(source().emptyCellTitle, c.title);
            test::screenshot(window, "workbook-empty");
        }
        // Releases this row's screen, so that the next row starts with a new controller.
        window.setRootViewController(nullptr);
    }
}

// Signed out the list stands inside an inset band: the band is the list's ground in either style,
// not a light frame around a dark list.
TEST_F(WorkbookScreen, TheSignedOutInsetIsTheListsGroundInBothStyles) {
    AccountManager::sharedInstance().setCurrentUser(nullptr);
    QFuture<void> out = accounts.logoutAndClearUser(true);
    settleUntil([&] { return out.isFinished(); });
    for (const InterfaceStyle style : {InterfaceStyle::Dark, InterfaceStyle::Light}) {
        const bool dark = style == InterfaceStyle::Dark;
        SCOPED_TRACE(dark ? "dark" : "light");
        open();
        // The style is set after the screen is open, so the colours have to follow a change while
        // the list is shown.
        window.setOverrideUserInterfaceStyle(style);
        settleUntil([&] { return !source().showLoadingSection; });
        CollectionView* grid = list->collectionView();
        // The band is sampled 2 pixels below the top of the grid, which lies in the inset only if
        // the inset is deep enough.
        ASSERT_GT(grid->contentInset().top, 4);
        const QImage shot = test::screenshot(window, dark ? "workbook-signed-out-dark" : "workbook-signed-out-light");
        // Taken 4 pixels from the left edge at half height: the list has no left inset, so this is
        // its own ground and not the band.
        const QColor inside = test::pixel(shot, grid->viewport()->mapTo(&window, QPoint(4, grid->viewport()->height() / 2)));
        const QColor band = test::pixel(shot, grid->mapTo(&window, QPoint(grid->width() / 2, 2)));
        // A lightness below 60 of 255 counts as dark, and the comparison has to come out the same
        // as the style. It also keeps two equally light colours from passing in the dark style.
        EXPECT_EQ(inside.lightness() < 60, dark);
        EXPECT_TRUE(test::colorNear(band, inside)) << band.name().toStdString() << " around " << inside.name().toStdString();
        window.setRootViewController(nullptr);
    }
}

TEST_F(WorkbookScreen, ATappedCardOpensItsDetailsAndOfflineOnlyAnAlert) {
    open();
    settleListed(2);
    // The list was loaded online; the connection is lost only before the tap, so there is a card
    // to tap.
    online = false;
    list->didSelectItemAtIndexPath({1, 0});
    flush();
    auto* alert = list->presentedViewController();
    ASSERT_TRUE(alert);
    EXPECT_TRUE(list->segues.isEmpty());
    // The alert is taken down before the second tap, so nothing is left presented over the list.
    list->dismiss(false);
    flush();

    online = true;
    // The service has the details of c-1's activity.
    const int row = int(source().challenges.indexOf(challengeWithId("c-1")));
    const auto tapped = source().challengeAtIndexPath({1, row});
    ASSERT_TRUE(tapped);
    list->didSelectItemAtIndexPath({1, row});
    // The loading message is up as soon as the tap returns; the segue follows once the service has
    // answered with the details.
    EXPECT_EQ(ProgressHud::status(), "Loading...");
    settleUntil([&] { return !list->segues.isEmpty(); });
    EXPECT_EQ(list->segues, QStringList{"ActivityDetailsSegue"});
    // The challenge travels as the segue's sender, wrapped in a QVariant, and is identified by its
    // id.
    EXPECT_EQ(list->senders[0].value<std::shared_ptr<ChallengeModel>>()->identifier(), tapped->identifier());
    EXPECT_FALSE(ProgressHud::isVisible());
}

TEST_F(WorkbookScreen, ACardWhoseActivityWasDeletedCanBeRemoved) {
    open();
    settleListed(2);
    // Two more challenges are stored while the screen is open; their activities will fail in
    // different ways, one as deleted and one with a general error.
    serviceChallenge("gone", "pub-96");
    serviceChallenge("broken", "pub-500");
    settleUntil([&] { return listed("gone") >= 0 && listed("broken") >= 0; });
    // The reply with status 404 and code 96 leads to the offer to remove the card, while the 500
    // below only has its text displayed.
    service.script("GET", "/api/v1/activities/pub-96/", FakeReply::serviceError(404, 96, "Deleted."));
    service.script("GET", "/api/v1/activities/pub-500/", FakeReply::serviceError(500, 0, "Broken."));
    service.script("DELETE", root("/challenges/gone/"), FakeReply::json(QJsonObject{}));

    // Another failure shows its error.
    list->didSelectItemAtIndexPath({1, listed("broken")});
    // The first status is "Loading...", so the wait ends when the error text has taken its place.
    settleUntil([&] { return ProgressHud::status() != "Loading..."; });
    EXPECT_EQ(ProgressHud::status(), "Broken.");
    EXPECT_FALSE(list->presentedViewController());
    // Clears the error so that the statuses read later come from the second tap.
    ProgressHud::dismiss();

    // The row is asked for at the moment of the tap, because cards can move whenever the live
    // query delivers a change.
    list->didSelectItemAtIndexPath({1, listed("gone")});
    settleUntil([&] { return list->presentedViewController() != nullptr; });
    auto* sheet = qobject_cast<UIAlertController*>(list->presentedViewController());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->message(),
              "This activity has been deleted and is no longer accessible. Would you like to remove it from your workbook?");
    ASSERT_EQ(sheet->actions().size(), 2);
    EXPECT_EQ(sheet->actions()[0]->title(), "Remove");
    EXPECT_EQ(sheet->actions()[1]->title(), "Cancel");
    test::screenshot(window, "workbook-remove-sheet");
    // The first action is "Remove", as checked above. Clicking its button takes the same path as a
    // user's choice: the service is asked to delete the challenge before the success message
    // appears.
    sheet->buttonForAction(sheet->actions()[0].get())->click();
    settleUntil([&] { return ProgressHud::status() == "Challenge Removed."; });
    EXPECT_FALSE(challengeWithId("gone"));
    // The store has already lost the challenge; the list follows through its live query, which can
    // take a little longer.
    settleUntil([&] { return listed("gone") < 0; });
    EXPECT_LT(listed("gone"), 0) << "the card goes with it";
}

TEST_F(WorkbookScreen, SigningInRebuildsTheStatusesAndSignInAsksForTheSignInFlow) {
    open();
    settleListed(2);
    // Moves the choice to the last status first, so that finding "1" in front afterwards shows a
    // real reset.
    list->sortItemSelected(list->filterModel->sortByArray.last());
    // The filter is checked right after the post without waiting, so the rebuild has to happen
    // while the notification is delivered.
    NotificationCenter::defaultCenter().post(LoginChangedNotification);
    EXPECT_EQ(list->selectedFilter()->sortByArray.first().keyToSort(), "1") << "the options start again";

    int asked = 0;
    // The screen does not open a sign-in page itself here; it posts a notification, and the
    // observer counts how often.
    const auto token = NotificationCenter::defaultCenter().addObserver(ToggleLoginNotification, list, [&](const Notification&) { ++asked; });
    list->goToSignInScreen();
    EXPECT_EQ(asked, 1);
    // The observer refers to the local counter, so it is removed before the counter goes out of
    // scope.
    NotificationCenter::defaultCenter().removeObserver(token);
}

}  // namespace
}  // namespace kuldar::test
