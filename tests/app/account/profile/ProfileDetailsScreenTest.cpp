/*
 * Tests the profile screen as a whole, in its window and drawer: the rows for each kind of user,
 * the announcements with their badge, and the buttons for signing out, editing and closing. The
 * tests act through the screen's own handlers, let the fake service and the event loop settle, and
 * then read labels, popups, opened addresses and the container's calls. A sign-in before open
 * gives the screen its user from the start, while one after it checks that the open screen
 * follows. The badge ties the parts together: it counts the messages that are still new, by the
 * device's marks for a guest and by the service's for a user.
 */
#include "app/account/profile/ProfileDataSource.h"
#include "app/platform/NavigationItem.h"
#include "app/platform/UIAlertAction.h"
#include "app/platform/UIAlertController.h"
#include "app/platform/UserDefaults.h"
#include "app/foundation/core/UserDefaultKey.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/views/ActivityIndicatorView.h"
#include "app/ui/kit/views/SolidButton.h"
#include "tests/app/account/profile/ProfileScreenFixture.h"
#include "tests/support/Screenshot.h"

#include <QJsonArray>

namespace kuldar {
namespace {

using test::FakeAccounts;
using test::FakeReply;

// Adds the badge checks and cleans up the one setting that these tests change outside the fixture.
class ProfileDetailsScreenTest : public test::ProfileScreenFixture {
protected:
    void TearDown() override {
        // The setting is in the standard defaults, which outlive the test. Removing it here and
        // not at the end of the test covers a test that stops early as well.
        UserDefaults::standard().remove(rawValue(UserDefaultKey::enableNoUserDataMode));
        ProfileScreenFixture::TearDown();
    }
    bool badgeShown() const { return shown(screen->messageCountButton()); }
    QString badge() const { return screen->messageCountButton()->currentTitle(); }
};

// The rows of each kind of user, and a screenshot of each.
TEST_F(ProfileDetailsScreenTest, EachKindOfUserSeesItsRows) {
    // The guest comes first because a sign-in lasts for the following rows. The learner is greeted
    // by name but gets no e-mail row, edit or delete, so being signed in is not enough for those.
    const struct {
        const char* who;
        std::optional<QString> email;
        QString greeting;
        bool emailRow;
        bool edit;
        bool remove;
        QString button;
    } rows[] = {
        {"guest", std::nullopt, "", false, false, false, "Sign In"},
        {"learner", FakeAccounts::learnerEmail, "Hello Ada!", false, false, false, "Sign Out"},
        {"teacher", FakeAccounts::teacherEmail, "Hello Grace!", true, true, true, "Sign Out"},
    };
    for (const auto& row : rows) {
        if (row.email) signInAs(*row.email);
        open();
        EXPECT_EQ(screen->navigationItem()->title(), "Profile") << row.who;
        EXPECT_EQ(screen->nameLabel()->text(), row.greeting) << row.who;
        EXPECT_EQ(shown(screen->emailStackView()), row.emailRow) << row.who;
        EXPECT_EQ(screen->emailTitleLabel()->text(), "Email") << row.who;
        // The guest has no address to compare with, and reading an empty optional would be
        // undefined; the address is read just where the row is expected.
        if (row.emailRow) {
            EXPECT_EQ(screen->emailLabel()->text(), *row.email) << row.who;
        }
        EXPECT_EQ(shown(screen->editProfileButton()), row.edit) << row.who;
        EXPECT_EQ(shown(screen->deleteProfileButton()), row.remove) << row.who;
        EXPECT_EQ(screen->signOutButton()->currentTitle(), row.button) << row.who;
        EXPECT_TRUE(shown(screen->signOutButton())) << row.who;
        EXPECT_EQ(screen->editProfileButton()->accessibleName(), "Edit Account");
        EXPECT_EQ(screen->deleteProfileButton()->accessibleName(), "Delete Account");
        // The five announcements are the same for guest, learner and teacher; the user changes
        // their marks and not their number.
        EXPECT_EQ(screen->collectionView()->numberOfItemsInSection(0), 5) << row.who;
        EXPECT_EQ(screen->collectionView()->frameForItemAtIndexPath({0, 0}).height(), 65) << row.who;
        const QImage shot = test::screenshot(*window, QStringLiteral("profile-") + row.who);
        EXPECT_FALSE(shot.isNull());
        window.reset();
        settle();
    }
    // The pointer to the screen clears itself when the screen is destroyed, so null here proves
    // that nothing else kept it alive.
    EXPECT_EQ(screen, nullptr) << "the screen goes with its window";
}

TEST_F(ProfileDetailsScreenTest, TheNoUserDataModeHidesTheSignOutButtonForEveryone) {
    // Set before the screen opens, so that its rows are laid out with the mode on.
    UserDefaults::standard().setBool(rawValue(UserDefaultKey::enableNoUserDataMode), true);
    // The guest goes first, then the teacher, each with a newly opened screen, so the hidden
    // button cannot be left over from the previous user.
    for (const std::optional<QString>& who : {std::optional<QString>(), std::optional<QString>(FakeAccounts::teacherEmail)}) {
        if (who) signInAs(*who);
        open();
        EXPECT_FALSE(shown(screen->signOutButton())) << who.value_or("guest").toStdString();
        window.reset();
        settle();
    }
}

// Three of the five are new; after a load with none new the badge goes; a failed load stops the
// indicator and keeps the list it showed.
TEST_F(ProfileDetailsScreenTest, TheBadgeCountsTheNewAnnouncementsAndAFailedLoadStopsTheIndicator) {
    signInAs(FakeAccounts::teacherEmail);
    open();
    EXPECT_TRUE(badgeShown());
    EXPECT_EQ(badge(), "3");
    EXPECT_FALSE(screen->isLoadingMessage());
    EXPECT_FALSE(screen->messageIndicator()->isAnimating());

    // The scripted answer holds one announcement already viewed, so the list shrinks from five to
    // one and no new message is left to count.
    service.script("GET", "/api/v2/announcements/", FakeReply::json(QJsonArray{QJsonObject{{"id", 1}, {"title", "Seen"}, {"is_viewed", true}}}));
    screen->profileDataSource()->reloadMessages();
    // Loading is reported as soon as the reload is asked for, before the answer has come.
    EXPECT_TRUE(screen->isLoadingMessage());
    settleMessages();
    EXPECT_FALSE(badgeShown());
    EXPECT_EQ(screen->collectionView()->numberOfItemsInSection(0), 1);

    service.script("GET", "/api/v2/announcements/", FakeReply::serviceError(500, 7, "Broken"));
    screen->profileDataSource()->reloadMessages();
    // The indicator is started by hand so that the check below shows the failure stopping it, and
    // not that it never ran.
    screen->messageIndicator()->startAnimating();
    settleMessages();
    EXPECT_FALSE(screen->isLoadingMessage());
    EXPECT_FALSE(screen->messageIndicator()->isAnimating());
    // The one row from the last good load is still there; the failure did not clear it.
    EXPECT_EQ(screen->collectionView()->numberOfItemsInSection(0), 1);
}

// A guest's announcement shows in its popup, its id is recorded and the badge drops by one.
TEST_F(ProfileDetailsScreenTest, OpeningAnAnnouncementShowsItAndMarksItViewed) {
    open();
    // A guest with no marks on the device has all five announcements new.
    EXPECT_EQ(badge(), "5");
    screen->didSelectItemAtIndexPath(*screen->collectionView(), {0, 0});
    settleMessages();
    ASSERT_EQ(popupsUp().size(), 1);
    EXPECT_TRUE(textsOf(popupsUp().first()).contains("Summer challenge"));
    EXPECT_TRUE(messages->hasMessageBeenViewed("21"));
    EXPECT_EQ(badge(), "4");
    // The cell is fetched again after the popup opened, to see that the row itself lost its mark
    // and not just the badge.
    auto* cell = qobject_cast<ProfileMessageCollectionViewCell*>(screen->collectionView()->cellForItemAtIndexPath({0, 0}));
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->message()->isNew());
    // Visibility is asked relative to the cell, so the result does not depend on whether the cell
    // is on the screen.
    EXPECT_FALSE(cell->newImage()->isVisibleTo(cell));
    test::screenshot(*window, QStringLiteral("profile-announcement"));

    // A row past the list opens nothing.
    screen->didSelectItemAtIndexPath(*screen->collectionView(), {0, 5});
    settle();
    EXPECT_EQ(popupsUp().size(), 1);
}

TEST_F(ProfileDetailsScreenTest, ASignedInUsersAnnouncementIsMarkedOnTheService) {
    signInAs(FakeAccounts::teacherEmail);
    open();
    screen->didSelectItemAtIndexPath(*screen->collectionView(), {0, 0});
    settleMessages();
    EXPECT_TRUE(sent().contains("POST /api/v2/announcements/21/mark_viewed/"));
    // One request comes from opening the screen, the second after the announcement was marked,
    // which brings the service's new marks to the list.
    EXPECT_EQ(sent().filter("GET /api/v2/announcements/").size(), 2) << "the list is fetched again";
}

TEST_F(ProfileDetailsScreenTest, AGuestWhoSignsInWhileTheScreenIsOpenSeesTheNewUser) {
    open();
    // The screen is not opened again: the sign-in itself has to refresh the rows and start a new
    // load.
    signInAs(FakeAccounts::teacherEmail);
    settleMessages();
    EXPECT_EQ(screen->nameLabel()->text(), "Hello Grace!");
    EXPECT_TRUE(shown(screen->emailStackView()));
    EXPECT_TRUE(shown(screen->editProfileButton()));
    EXPECT_EQ(screen->signOutButton()->currentTitle(), "Sign Out");
    EXPECT_EQ(badge(), "3") << "the announcements come again, with the user's marks";
}

TEST_F(ProfileDetailsScreenTest, SignOutAsksFirstAndAGuestIsSentToSignIn) {
    open();
    // For a guest the same button asks the container for the sign-in at once, with no sheet in
    // between.
    screen->signOutTapped();
    EXPECT_EQ(delegate.calls, QStringList{"sign in"});

    signInAs(FakeAccounts::teacherEmail);
    settleMessages();
    // The guest's "sign in" is cleared, so an empty list after the cancelled sheet means that
    // nothing was reported.
    delegate.calls.clear();
    screen->signOutTapped();
    settle();
    auto* sheet = qobject_cast<UIAlertController*>(screen->presentedViewController());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->title(), "Sign Out");
    EXPECT_EQ(textsOf(sheet), "Sign Out|Are you sure you want to sign out? Any programs that are pending sync will be lost.");
    // The order matters to the checks that follow: the destructive action is first and the cancel
    // second.
    ASSERT_EQ(sheet->actions().size(), 2);
    EXPECT_EQ(sheet->actions().at(1)->title(), "Cancel");
    EXPECT_EQ(sheet->actions().at(1)->style(), UIAlertAction::Style::Cancel);
    EXPECT_EQ(sheet->actions().at(0)->style(), UIAlertAction::Style::Destructive);
    // The sheet is a popover at the button here: a click outside is its cancel.
    sheet->dismiss(false);
    settle();
    EXPECT_TRUE(accounts.isLoggedIn());
    EXPECT_TRUE(delegate.calls.isEmpty());

    // The first sheet was dismissed, so a second tap presents another one, and its pointer is
    // fetched anew instead of using the old one.
    screen->signOutTapped();
    settle();
    sheet = qobject_cast<UIAlertController*>(screen->presentedViewController());
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(clickButton(sheet, "Sign Out"));
    settle();
    EXPECT_FALSE(accounts.isLoggedIn());
    EXPECT_EQ(delegate.calls, QStringList{"sign out"});
    // back() on an empty list would be undefined, so the test stops here if no event was recorded.
    ASSERT_FALSE(client.events.empty());
    const test::RecordingAnalyticsClient::Event& signedOut = client.events.back();
    EXPECT_EQ(signedOut.name.toLower(), "signed out");
    EXPECT_EQ(signedOut.properties.value("from").toString().toLower(), "profile details");
    EXPECT_FALSE(ProgressHud::isVisible());
    // Signing out leaves the screen open, and it turns into the guest's without being opened
    // again.
    EXPECT_EQ(screen->signOutButton()->currentTitle(), "Sign In") << "the guest's rows";
}

TEST_F(ProfileDetailsScreenTest, EditWarnsBeforeOpeningTheProfilePageOnTheWeb) {
    signInAs(FakeAccounts::teacherEmail);
    open();
    screen->editTapped();
    settle();
    EXPECT_EQ(eventNames().last().toLower(), "edit profile tapped");
    auto* warning = qobject_cast<GenericAlertViewController*>(screen->presentedViewController());
    ASSERT_TRUE(warning);
    // The tap alone opens nothing; the web page waits for the warning's primary button.
    EXPECT_TRUE(urls.opened.isEmpty());
    warning->primaryButtonTapped();
    settle();
    ASSERT_EQ(urls.opened.size(), 1);
    // If the configuration has no address, "?" is expected, which no opened page matches, so the
    // gap fails the test.
    EXPECT_EQ(urls.opened.first().toString(), config->userProfileURLString().value_or("?"));
}

TEST_F(ProfileDetailsScreenTest, CloseDismissesTheDrawer) {
    open();
    screen->closeButtonTapped();
    settle();
    EXPECT_TRUE(!drawer || !drawer->isPresented());
    // Closing is not reported to the container, unlike signing in, signing out and deleting.
    EXPECT_TRUE(delegate.calls.isEmpty());
}

}  // namespace
}  // namespace kuldar
