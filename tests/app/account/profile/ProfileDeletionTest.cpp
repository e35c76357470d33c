/*
 * Drives the deletion of an account from the profile screen through its popups, down to the
 * request that deletes it. Each test signs in, opens the screen, taps delete and presses buttons
 * by their titles, checking after each press which popup is up. The account's registration channel
 * and the service's API version decide the path, so both are set before the screen opens. Errors
 * appear in the progress HUD, and the container hears of a deletion only once it has succeeded.
 */
#include "app/ui/kit/inputs/TextField.h"
#include "app/ui/popups/special/PopupViewControllerVerify.h"
#include "tests/app/account/profile/ProfileScreenFixture.h"

namespace kuldar {
namespace {

using test::FakeAccounts;
using test::FakeReply;

class ProfileDeletionTest : public test::ProfileScreenFixture {
protected:
    // The title of the one popup up, "" when none is and "many" when more are.
    QString popupUp() const {
        // More than one popup is reported as "many", so a step that leaves the previous popup
        // behind it fails the title check.
        const QList<PopupViewController*> up = popupsUp();
        if (up.isEmpty()) return QString();
        if (up.size() > 1) return QStringLiteral("many");
        // textsOf joins the texts with "|" and the title comes first, so section 0 of
        // "Title|Message" is "Title".
        return textsOf(up.first()).section(QLatin1Char('|'), 0, 0);
    }
    // Presses a button of the topmost popup and waits for the work it started. The result says
    // that the button was found and clicked, not that the action succeeded; with no popup up it is
    // false.
    bool press(const QString& button) {
        const QList<PopupViewController*> up = popupsUp();
        const bool pressed = !up.isEmpty() && clickButton(up.last(), button);
        // The wait ends when the HUD is gone or no longer shows endless progress. An error display
        // therefore counts as finished and can be read right after the press.
        settleUntil([&] { return !ProgressHud::isVisible() || ProgressHud::display() != HudDisplay::Indefinite; });
        return pressed;
    }
    // The screen's current account popup must be the password check, otherwise the test fails
    // here.
    void typePassword(const QString& password) {
        auto* verify = qobject_cast<PopupViewControllerVerify*>(screen->accountPopup());
        ASSERT_TRUE(verify);
        auto* field = verify->findChild<TextField*>();
        ASSERT_TRUE(field);
        field->setText(password);
    }
    // Counts the requests and not the deleted accounts, so a refused deletion would count too.
    qsizetype deletions() const { return sent().filter("DELETE /api/v2/user").size(); }
};

// A password account goes through three popups, then the account goes, the screen closes and
// the container hears of it.
TEST_F(ProfileDeletionTest, APasswordAccountIsCheckedTwiceThenDeleted) {
    signInAs(FakeAccounts::teacherEmail);
    open();
    screen->deleteTapped();
    settle();
    EXPECT_EQ(eventNames().last().toLower(), "delete profile tapped");
    EXPECT_EQ(popupUp(), "Delete Account");
    test::screenshot(*window, QStringLiteral("profile-delete-account"));
    ASSERT_TRUE(press("OK"));
    EXPECT_EQ(popupUp(), "Verify Your Account");

    // An empty password does nothing; a wrong one is told and the popup stays.
    ASSERT_TRUE(press("OK"));
    // The empty password is stopped before the service is asked, so no request may have been sent.
    EXPECT_FALSE(sent().contains("POST /api/v2/users/password"));
    EXPECT_EQ(popupUp(), "Verify Your Account");
    typePassword("not-it");
    ASSERT_TRUE(press("OK"));
    EXPECT_EQ(ProgressHud::display(), HudDisplay::Error);
    EXPECT_TRUE(ProgressHud::status().startsWith("Invalid username or password")) << ProgressHud::status().toStdString();
    EXPECT_EQ(popupUp(), "Verify Your Account");
    // press takes an error display as finished work, so a leftover one could end the next wait too
    // early.
    ProgressHud::dismiss();

    typePassword("grace-password");
    ASSERT_TRUE(press("OK"));
    EXPECT_EQ(popupUp(), "Final Confirmation");
    EXPECT_TRUE(textsOf(popupsUp().first()).contains("Are you REALLY sure you want to delete your account?"));
    ASSERT_TRUE(press("Delete"));
    // press waits for the HUD alone; closing the popup and the drawer takes a further settle.
    settle();
    EXPECT_EQ(deletions(), 1);
    EXPECT_FALSE(accounts.isLoggedIn());
    EXPECT_EQ(popupUp(), "");
    EXPECT_FALSE(ProgressHud::isVisible());
    EXPECT_EQ(delegate.calls, QStringList{"deleted"});
    // The drawer may already be destroyed or merely dismissed; either counts as closed.
    EXPECT_TRUE(!drawer || !drawer->isPresented());
}

TEST_F(ProfileDeletionTest, AFailedDeletionIsToldAndKeepsTheConfirmation) {
    // An account from Google skips the password popup, so OK leads straight to the final
    // confirmation.
    fakeAccounts.account(FakeAccounts::teacherEmail).profile.insert("registration_channel", "google");
    signInAs(FakeAccounts::teacherEmail);
    open();
    service.script("DELETE", "/api/v2/user", FakeReply::serviceError(500, 7, "The account could not be deleted."));
    screen->deleteTapped();
    settle();
    ASSERT_TRUE(press("OK"));
    ASSERT_TRUE(press("Delete"));
    EXPECT_EQ(ProgressHud::display(), HudDisplay::Error);
    EXPECT_EQ(ProgressHud::status(), "The account could not be deleted.");
    // After the failure the popup is still up, the user is still signed in and the container has
    // heard nothing, so Delete can be pressed again.
    EXPECT_EQ(popupUp(), "Final Confirmation");
    EXPECT_TRUE(accounts.isLoggedIn());
    EXPECT_TRUE(delegate.calls.isEmpty());
}

// Where the first popup's OK leads for each kind of account, and with an older service.
TEST_F(ProfileDeletionTest, TheFirstPopupLeadsByTheAccountsChannel) {
    // The versions lie on both sides of the limit: with 2.0.0 the app deletes the account itself,
    // with 1.9.9 it opens the web page and leaves the first popup up. For Clever, OK just closes
    // the popup, so no title is left.
    const struct {
        const char* what;
        const char* channel;
        std::optional<QString> apiVersion;
        QString firstText;
        QString afterOk;
        bool opensProfilePage;
    } rows[] = {
        {"Google", "google", QStringLiteral("2.0.0"), "This will permanently delete", "Final Confirmation", false},
        {"Apple", "apple", QStringLiteral("2.0.0"), "This will permanently delete", "Final Confirmation", false},
        {"Clever", "clever", QStringLiteral("2.0.0"), "Since your account is synchronized with Clever", "", false},
        {"older service", "password", QStringLiteral("1.9.9"),
         "To delete your account, you must proceed to the Kuldar Quev website. Would you like to leave the app to delete your account?",
         "Delete Account", true},
    };
    for (const auto& row : rows) {
        // All rows use the same account, so its channel is rewritten before signing in, when the
        // profile is fetched.
        fakeAccounts.account(FakeAccounts::teacherEmail).profile.insert("registration_channel", row.channel);
        signInAs(FakeAccounts::teacherEmail);
        useApiVersion(row.apiVersion);
        open();
        // The opened addresses add up over the rows, so they are cleared before each count.
        urls.opened.clear();
        screen->deleteTapped();
        settle();
        EXPECT_EQ(popupUp(), "Delete Account") << row.what;
        EXPECT_TRUE(textsOf(popupsUp().value(0)).contains(row.firstText)) << row.what;
        EXPECT_TRUE(press("OK")) << row.what;
        EXPECT_EQ(popupUp(), row.afterOk) << row.what;
        EXPECT_EQ(urls.opened.size(), row.opensProfilePage ? 1 : 0) << row.what;
        // Whatever the channel, the first popup alone never sends the deletion.
        EXPECT_EQ(deletions(), 0) << row.what;
        // Dropping the window takes the screen and its popups along, so the next row starts with
        // none up.
        window.reset();
        settle();
    }
}

}  // namespace
}  // namespace kuldar
