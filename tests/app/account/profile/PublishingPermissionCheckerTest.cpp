/*
 * Runs the permission check for publishing and for comments against the fake service and looks at
 * what the user and the caller get: the progress text, the alert and the callbacks. The run method
 * starts a check and waits until the progress display is gone, after which the outcome list and
 * the alert can be read. The tests cover checks that end at once or stop at an alert, the request
 * to the parent, and a screen destroyed while the reply is on its way.
 */
#include "app/account/profile/PublishingPermissionChecker.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "tests/app/account/profile/ProfileFixture.h"

#include <QJsonArray>
#include <QPushButton>
#include <QTextDocument>

namespace kuldar {
namespace {

using test::FakeAccounts;
using test::FakeReply;

using Request = PublishingPermissionChecker::Request;

// The screen that runs the check, in a window; it keeps the HUD texts it was shown.
class PublishingPermissionCheckerTest : public test::ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        window = std::make_unique<Window>();
        window->resize(900, 700);
        // Screen and sender are plain pointers that live no longer than the window, as the button
        // is a child of the screen. Neither may be used after window.reset().
        screen = new ViewController;
        window->setRootViewController(screen);
        window->show();
        window->makeKeyAndVisible();
        sender = new QPushButton(screen);
    }
    void run(Request request) {
        // Each run starts with an empty list, so the expected outcome is exactly what this one
        // check reported, including a callback called twice.
        outcome.clear();
        const auto success = [this] { outcome.append("success"); };
        const auto failure = [this] { outcome.append("failure"); };
        if (request == Request::Publishing)
            PublishingPermissionChecker::checkForPublishingPermissionInViewController(*screen, sender, success, failure, noEmail, services());
        else
            PublishingPermissionChecker::checkForCommentPostPermissionInViewController(*screen, sender, success, failure, noEmail, services());
        // Read before the event loop turns, while the text is still the one the check put up.
        // Later steps may change or hide it.
        hud = ProgressHud::status();
        settleUntil([&] { return !ProgressHud::isVisible(); });
    }
    // Null both when nothing is presented and when the presented screen is of another class, so
    // "none" in alertText covers the two cases.
    GenericAlertViewController* alert() const { return qobject_cast<GenericAlertViewController*>(screen->presentedViewController()); }
    QString alertText() const {
        GenericAlertViewController* shown = alert();
        if (!shown) return QStringLiteral("none");
        // A formatted body wins over the plain one. An alert without a header reads " / body",
        // which is the form the tables expect for errors.
        const QString body = shown->attributedBodyText() ? shown->attributedBodyText()->toPlainText() : shown->bodyText();
        return shown->headerText() + " / " + body;
    }
    // Changes the record inside the fake service, through a reference, and not the signed-in
    // user's model. The check sees it only by way of a fetch.
    void setLearner(const QJsonArray& groups, const QString& parent) {
        QJsonObject& profile = fakeAccounts.account(FakeAccounts::learnerEmail).profile;
        profile.insert("groups", groups);
        profile.insert("email_guardian", parent);
    }
    QStringList permissionRequests() const { return sent().filter("vpc/request-parent-permission"); }

    const QString noEmail = QStringLiteral("Ask your teacher to share it for you.");
    ViewController* screen = nullptr;
    QPushButton* sender = nullptr;
    QStringList outcome;
    QString hud;
};

// Every way the check can end before the parent is asked.
TEST_F(PublishingPermissionCheckerTest, TheRefreshedRecordDecides) {
    const QString talk = "Talk to Your Parent / Please ask your parent to give you permission to access this feature.";
    const struct {
        const char* what;
        std::optional<QString> user;
        QJsonArray groups;
        QString parent;
        Request request;
        bool online;  // else the connection drops
        QStringList outcome;
        // An empty outcome beside an alert means that the check is still open: neither callback
        // runs until the alert is closed. The learner with "Post comments" who wants to publish
        // ends at the parent alert, since each group allows only its own request.
        QString alert;
    } rows[] = {
        {"teacher", FakeAccounts::teacherEmail, {}, "", Request::Publishing, true, {"success"}, "none"},
        {"parent", FakeAccounts::parentEmail, {}, "", Request::Comments, true, {"success"}, "none"},
        {"learner allowed to comment", FakeAccounts::learnerEmail, {"Post comments"}, "", Request::Comments, true, {"success"}, "none"},
        {"learner allowed to publish", FakeAccounts::learnerEmail, {"Public creators"}, "", Request::Publishing, true, {"success"}, "none"},
        {"learner with a parent", FakeAccounts::learnerEmail, {"Post comments"}, "mum@home.test", Request::Publishing, true, {}, talk},
        {"learner without a parent", FakeAccounts::learnerEmail, {}, "", Request::Comments, true, {}, " / " + noEmail},
        {"offline", FakeAccounts::learnerEmail, {}, "mum@home.test", Request::Publishing, false, {},
         " / " + server->messageForErrorCode(ServerManager::NoNetwork)},
        {"guest", std::nullopt, {}, "", Request::Publishing, true, {}, " / " + server->messageForErrorCode(0)},
    };
    for (const auto& row : rows) {
        setLearner(row.groups, row.parent);
        if (row.user)
            signInAs(*row.user);
        else
            (void)accounts.logout();
        // Scripted after the sign-in, so that the sign-in itself gets through and the connection
        // drops only when the check fetches the record.
        if (!row.online) service.script("GET", "/api/v1/students/me/", FakeReply::dropConnection());
        run(row.request);
        // Takes the dropped connection away and sets the account routes again, so the next row can
        // sign in.
        service.clearScripts();
        fakeAccounts.reroute();
        EXPECT_EQ(hud, "Checking permission...") << row.what;
        EXPECT_EQ(outcome, row.outcome) << row.what;
        EXPECT_EQ(alertText(), row.alert) << row.what;
        EXPECT_TRUE(permissionRequests().isEmpty()) << row.what;
        // Left open, this alert would be read as the next row's result.
        if (alert()) alert()->dismiss(false);
        settle();
    }
}

// "Ask for Permission" sends the request of the check's group; the reply or its failure is told,
// and closing any of these alerts, by its button or outside it, ends the check without success.
TEST_F(PublishingPermissionCheckerTest, AskingTheParentSendsTheChecksGroup) {
    const QString waiting = "Waiting for Approval / We sent an email to your parent at: \n\nmum@home.test\n\nPlease ask your parent to check the email.";
    const QString unable = "Unable to Email Parent / We were unable to email your parent for permission.";
    const struct {
        const char* what;
        Request request;
        bool refused;
        QString group;
        QString alert;
    } rows[] = {
        {"publishing", Request::Publishing, false, "Public creators", waiting},
        {"comments", Request::Comments, false, "Post comments", waiting},
        {"refused", Request::Publishing, true, "Public creators", unable},
    };
    // The learner has no groups but a parent's address, so every check in this test stops at the
    // alert that offers to ask.
    setLearner({}, "mum@home.test");
    signInAs(FakeAccounts::learnerEmail);
    for (const auto& row : rows) {
        // Starts the log afresh, so that the count of one below belongs to this row alone.
        service.clearRequests();
        service.clearScripts();
        fakeAccounts.reroute();
        if (row.refused) service.script("GET", "/api/v1/vpc/request-parent-permission/", FakeReply::serviceError(500, 7, "No mail"));
        run(row.request);
        ASSERT_TRUE(alert()) << row.what;
        // The first alert's main button sends the request, and the progress display comes up
        // again, hence the second wait before the next alert is read.
        alert()->primaryButtonTapped();
        settle();
        hud = ProgressHud::status();
        settleUntil([&] { return !ProgressHud::isVisible(); });
        ASSERT_EQ(permissionRequests().size(), 1) << row.what;
        // The group contains a space, which is encoded in the address. Decoding it fully lets it
        // be compared with "Public creators". The permission request must be the last one sent.
        EXPECT_EQ(service.requests().last().query.queryItemValue("group", QUrl::FullyDecoded), row.group) << row.what;
        EXPECT_EQ(alertText(), row.alert) << row.what;
        test::screenshot(*window, QStringLiteral("permission-") + row.what);
        // Its OK ends the check as a failure; so does a click outside, which then closes it.
        alert()->primaryButtonTapped();
        settle();
        // Compares the whole list, so both a missing callback and a second one fail here.
        EXPECT_EQ(outcome, QStringList{"failure"}) << row.what;
        EXPECT_EQ(alert(), nullptr) << row.what;
    }
    run(Request::Publishing);
    ASSERT_TRUE(alert());
    // Calls the block that a click outside the alert would run. The alert must both report the
    // failure and be gone afterwards.
    alert()->dismissBlock()();
    settle();
    EXPECT_EQ(outcome, QStringList{"failure"});
    EXPECT_EQ(alert(), nullptr);
}

TEST_F(PublishingPermissionCheckerTest, AScreenGoneBeforeTheReplyHearsNothing) {
    signInAs(FakeAccounts::teacherEmail);
    // The sign-in changes the login state as well. Its work has to end before the count is taken,
    // or the wait below could be met by the sign-in and not by the check.
    settleBackground();
    const int before = loginChanges;
    PublishingPermissionChecker::checkForPublishingPermissionInViewController(
        *screen, sender, [this] { outcome.append("success"); }, [this] { outcome.append("failure"); }, noEmail, services());
    // No event has been handled since the check began, so the screen is destroyed while the reply
    // is still to come. The callbacks capture the fixture, which lives on, so a wrong call would
    // show up in the outcome.
    window.reset();
    // The refresh ends with a completed profile fetch, after which the check would go on.
    settleUntil([&] { return loginChanges > before; });
    settleBackground();
    // Without this, an empty outcome could simply mean that no reply had arrived yet.
    EXPECT_GT(loginChanges, before) << "the record was fetched again";
    EXPECT_TRUE(outcome.isEmpty());
}

}  // namespace
}  // namespace kuldar
