/*
 * Raises the app's ready-made alerts: the sign-in gate, the warning before leaving the app, the
 * offline and demo notices, and the sign-in error. A test shows one, settles, takes the last
 * presented controller as the alert, checks its texts and buttons, then clicks and settles again.
 * Effects are read from what the fixture records: login notifications, logged events, opened
 * addresses and the list of presented controllers. Settling after each show and each click
 * matters, since the checks that follow read the finished state.
 */
#include "tests/app/ui/alerts/UiFixture.h"

#include "app/content/service/ServerManager.h"
#include "app/content/ui/ViewControllerServiceAlerts.h"
#include "app/foundation/core/ShellNotifications.h"
#include "app/ui/alerts/GenericAlertButtonContainer.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/alerts/ViewControllerAlerts.h"
#include "app/ui/kit/views/Button.h"

#include <QLabel>

using namespace kuldar;
using namespace kuldar::test;

namespace {

class StandardAlertsTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The gate asks for the sign-in flow by posting this notification, so counting its
        // arrivals tells how often the flow was requested.
        NotificationCenter::defaultCenter().addObserver(ToggleLoginNotification, &observer,
                                                        [this](const Notification&) { ++loginRequests; });
    }

    // The last presented controller counts as the topmost. The result is null when nothing is
    // presented or when the topmost is another kind of controller, so tests assert it before
    // reading labels.
    GenericAlertViewController* shownAlert() const {
        const QList<ViewController*> shown = presented();
        return shown.isEmpty() ? nullptr : qobject_cast<GenericAlertViewController*>(shown.last());
    }
    // A missing button gives a text no alert uses, so the comparison fails with a readable message
    // instead of crashing on null.
    static QString titleOf(Button* button) { return button ? button->currentTitle() : QStringLiteral("<none>"); }

    QObject observer;
    int loginRequests = 0;
};

TEST_F(StandardAlertsTest, SignInNowAsksForTheSignInFlowAndClosesEveryPresentedLevel) {
    // A panel over the root opens the gate; signing in closes the panel too.
    auto* panel = new ViewController;
    root->present(panel, false);
    showLoginGateWithActionString(*panel, "Sign in to save your programs.", nullptr);
    settle();
    GenericAlertViewController* gate = shownAlert();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->headerLabel()->text(), "Sign In Required");
    EXPECT_EQ(gate->bodyLabel()->text(), "Sign in to save your programs.");
    EXPECT_EQ(titleOf(gate->primaryButton()), "Sign In Now");
    EXPECT_EQ(titleOf(gate->cancelButton()), "Maybe Later");
    EXPECT_EQ(gate->buttonContainer()->arrangement(), GenericAlertButtonContainer::Arrangement::SideBySide);
    EXPECT_FALSE(gate->dismissBlock());

    gate->primaryButton()->click();
    settle();
    EXPECT_EQ(loginRequests, 1);
    const auto events = takeEvents();
    // Stops the test unless there is exactly one event, because the lines below index the first.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "sign in tapped");
    EXPECT_EQ(events[0].properties.value("from"), "sign in gate");
    // Two levels were presented, the panel and the gate on it; an empty list means both were
    // closed by the one click.
    EXPECT_TRUE(presented().isEmpty());
}

TEST_F(StandardAlertsTest, MaybeLaterOnlyClosesTheGate) {
    showLoginGateWithActionString(*root, "Sign in to share.", root->button);
    settle();
    shownAlert()->cancelButton()->click();
    settle();
    // The same gate closed by its other button must leave no trace: no request and no event,
    // unlike the sign-in button.
    EXPECT_EQ(loginRequests, 0);
    EXPECT_TRUE(takeEvents().empty());
    EXPECT_TRUE(presented().isEmpty());
}

TEST_F(StandardAlertsTest, LeavingTheAppRunsTheBlockBeforeOpeningAndCancelOpensNothing) {
    const QUrl site("https://www.example.org/store");
    // Starts at -1, a size no list can have, so a block that never runs fails the check for 0
    // below.
    qsizetype openedWhenBlockRan = -1;
    // The block notes how many addresses were open when it ran. Zero proves it ran before the
    // opening; had it run afterwards, it would have noted 1.
    showLeavingAppWarningWithURL(*root, site, root->button, [&] { openedWhenBlockRan = urls.opened.size(); });
    settle();
    GenericAlertViewController* warning = shownAlert();
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->headerLabel()->text(), "Open Website?");
    EXPECT_EQ(warning->bodyLabel()->text(),
              "You can only view this on the Kuldar Quev website. Would you like to leave the app?");
    EXPECT_EQ(titleOf(warning->primaryButton()), "OK");
    EXPECT_EQ(titleOf(warning->cancelButton()), "Cancel");
    warning->primaryButton()->click();
    settle();
    EXPECT_EQ(openedWhenBlockRan, 0);
    EXPECT_EQ(urls.opened, QList<QUrl>{site});

    showLeavingAppWarningWithURL(*root, site, nullptr);
    settle();
    shownAlert()->cancelButton()->click();
    settle();
    // Still 1 from the first half of the test: cancelling the second warning added nothing.
    EXPECT_EQ(urls.opened.size(), 1);
}

TEST_F(StandardAlertsTest, NoInternetAndDemoAlertsHaveOneButton) {
    showNoInternetConnectionWithMessage(*root, "Connect to the internet to load activities.", root->button);
    settle();
    GenericAlertViewController* offline = shownAlert();
    ASSERT_NE(offline, nullptr);
    EXPECT_EQ(offline->headerLabel()->text(), "No Internet Connection");
    EXPECT_EQ(offline->bodyLabel()->text(), "Connect to the internet to load activities.");
    EXPECT_EQ(titleOf(offline->primaryButton()), "Got It!");
    EXPECT_EQ(offline->cancelButton(), nullptr);
    EXPECT_EQ(offline->buttonContainer()->arrangement(), GenericAlertButtonContainer::Arrangement::Single);
    // Closes the offline alert first, so that the next shownAlert finds the demo alert.
    offline->primaryButton()->click();
    settle();

    showDemoAlertWithSender(*root, nullptr);
    settle();
    GenericAlertViewController* demo = shownAlert();
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(demo->headerLabel()->text(), "");
    EXPECT_EQ(demo->bodyLabel()->text(), "Feature not enabled for this demo");
    EXPECT_EQ(titleOf(demo->primaryButton()), "OK");
    EXPECT_EQ(demo->alertStyle(), GenericAlertStyleSideBySide);
    // The style asks for buttons side by side, but with one button the container still arranges it
    // as single.
    EXPECT_EQ(demo->buttonContainer()->arrangement(), GenericAlertButtonContainer::Arrangement::Single);
}

TEST_F(StandardAlertsTest, SignInErrorsCloseTheHudAndTakeTheServicesTitleForTheirCode) {
    // Pairs a service code with the title expected for it. Codes 63 and 159 share a title, and 7
    // stands for a code without one of its own, which falls back to "Error".
    const std::vector<std::pair<int, QString>> titles{{31, "Invalid Sign In"},       {33, "Email Taken"},
                                                      {45, "Username Taken"},        {63, "Account Not Activated"},
                                                      {159, "Account Not Activated"}, {7, "Error"}};
    for (const auto& [code, title] : titles) {
        // Each round begins with an activity on show, so the alert has a HUD to close before it
        // appears.
        startActivityWithText(*root, "Signing In...");
        int oks = 0;
        showGenericSignInAlertWithError(*root, Error(ServerManager::errorDomain, code, QStringLiteral("The service said no.")),
                                        [&] { ++oks; });
        settle();
        // The HUD has to fade out first, so the clock is moved past the fade and the queue settled
        // once more before the alert is looked up.
        advance(ProgressHud::fadeDuration + 0.01);
        settle();
        EXPECT_FALSE(ProgressHud::isVisible()) << "the HUD goes first";
        GenericAlertViewController* alert = shownAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->headerLabel()->text(), title) << code;
        EXPECT_EQ(alert->bodyLabel()->text(), "The service said no.");
        // No sender is passed to this alert, so its transition starts from the whole screen's
        // rectangle rather than from a button's.
        EXPECT_EQ(alert->modalTransitioningDelegate()->startingRect, root->geometry()) << "grows out of the screen";
        alert->primaryButton()->click();
        settle();
        // The counter is new in each round, so 1 means this alert's own click ran the block, and
        // ran it once.
        EXPECT_EQ(oks, 1);
    }
}

TEST_F(StandardAlertsTest, ASignInErrorWithoutMessageTakesTheServicesMessageForItsCode) {
    // The error carries no description, so the body has to be looked up by code. Leaving out the
    // block is allowed too.
    showGenericSignInAlertWithError(*root, Error(ServerManager::errorDomain, 31));
    settle();
    GenericAlertViewController* alert = shownAlert();
    ASSERT_NE(alert, nullptr);
    const QString expected = ServerManager::sharedInstance().messageForErrorCode(31);
    // Without this check, two empty texts would compare equal and the test would pass with no
    // message shown.
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(alert->bodyLabel()->text(), expected);
}

}  // namespace
