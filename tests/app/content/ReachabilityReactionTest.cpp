/*
 * Checks how a content manager reacts when the reachability monitor reports a status. The first
 * test is a table: each row sets up a new account layer, an emptied data folder and, if wanted, a
 * key window, sends one report, and compares sign-ins, upload passes, popup, logouts, messages and
 * stored programs. The other two send several reports in a row, or use two managers on the same
 * monitor. In all of them settle() runs between a report and the checks, because the reaction is
 * not complete when report() returns.
 */
#include "tests/app/content/ContentFixture.h"

#include "app/content/records/ProgramModel.h"
#include "app/platform/ViewController.h"
#include "app/platform/Window.h"

using namespace kuldar;
using namespace kuldar::test;

namespace {

using Status = ReachabilityMonitor::Status;

// The outcome a row wants from the automatic sign-in. The switch in the table test turns it into
// the fake account layer's error: none, 401, 31 or -1005.
enum class AutoLogin { Succeeds, Expired, Refused, OtherFailure };

class ReachabilityReactionTest : public ContentFixture {
protected:
    void SetUp() override {
        // The presenter is shared by the process and captures this fixture, so TearDown replaces
        // it with an empty one.
        ContentManager::installErrorPresenter([this](ViewController&, const QString& message) { shown << message; });
    }
    void TearDown() override { ContentManager::installErrorPresenter({}); }

    // A user program and the tutorial in the manager's store.
    static void storePrograms(ObjectStore& store) {
        store.write([&] {
            // Two programs make clearing visible: a row that clears expects one left, the others
            // expect both.
            for (const char* identifier : {"mine", "tutorial"}) {
                ProgramModelPtr program = ProgramModel::initWithTitle(identifier, 0, false);
                program->setIdentifier(QString(identifier));
                store.addOrUpdate(program);
            }
        });
    }

    QStringList shown;
};

// Each row differs from a working sign-in in as few conditions as it can, so a wrong count points
// to the condition that was misread.
TEST_F(ReachabilityReactionTest, EachReportActsAsTheAccountLayerAllows) {
    const QString signedOut = "You have been automatically signed out because your credentials are no longer valid.";
    struct Case {
        const char* name;
        Status status;
        bool tokenExpired;
        bool canAutoLogin;
        bool onlineAndAuthorized;
        AutoLogin outcome;
        bool keyWindow;
        // What follows.
        int autoLogins;
        int passes;
        bool popup;
        int logouts;
        bool messageShown;
        bool cleared;
    };
    // The first two rows have an expired token and still expect nothing, so the status has to be
    // looked at before the token. The third allows automatic sign-in and expects none, so an
    // expired token has to win over that permission. Refused credentials show the message and
    // clear the store only when there is a key window.
    const QList<Case> cases = {
        {"not reachable", Status::NotReachable, true, true, true, AutoLogin::Succeeds, true, 0, 0, false, 0, false, false},
        {"undetermined", Status::Unknown, true, true, true, AutoLogin::Succeeds, true, 0, 0, false, 0, false, false},
        {"expired sign-in", Status::ReachableViaWiFi, true, true, true, AutoLogin::Succeeds, true, 0, 0, true, 1, false, false},
        {"no automatic sign-in", Status::ReachableViaWiFi, false, false, true, AutoLogin::Succeeds, true, 0, 0, false, 0, false, false},
        {"not authorised", Status::ReachableViaWiFi, false, true, false, AutoLogin::Succeeds, true, 0, 0, false, 0, false, false},
        {"signed in again", Status::ReachableViaWWAN, false, true, true, AutoLogin::Succeeds, true, 1, 1, false, 0, false, false},
        {"sign-in expired meanwhile", Status::ReachableViaWiFi, false, true, true, AutoLogin::Expired, true, 1, 0, true, 1, false, false},
        {"credentials refused", Status::ReachableViaWiFi, false, true, true, AutoLogin::Refused, true, 1, 0, false, 0, true, true},
        {"credentials refused, no window", Status::ReachableViaWiFi, false, true, true, AutoLogin::Refused, false, 1, 0, false, 0, false, false},
        {"other failure", Status::ReachableViaWiFi, false, true, true, AutoLogin::OtherFailure, true, 1, 0, false, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed before makeManager() opens the store; otherwise the programs of the row before
        // would be counted again.
        QDir(dataFolder()).removeRecursively();
        // Assigned in place, so the counters start from zero while the object keeps its address.
        accounts = FakeAccountLayer();
        shown.clear();
        accounts.tokenExpired = c.tokenExpired;
        accounts.autoLoginAllowed = c.canAutoLogin;
        accounts.onlineAndAuthorized = c.onlineAndAuthorized;
        switch (c.outcome) {
        case AutoLogin::Succeeds: break;
        case AutoLogin::Expired: accounts.autoLoginFailure = Error("ServerManager", 401, "expired"); break;
        case AutoLogin::Refused:
            accounts.autoLoginFailure = Error("ServerManager", 31, "bad credentials");
            // Of the failing outcomes only this one sets the flag, and only its rows can expect
            // the message and the cleared store.
            accounts.logoutOnError = true;
            break;
        case AutoLogin::OtherFailure: accounts.autoLoginFailure = Error("ServerManager", -1005, "offline"); break;
        }
        // Declared before the manager, so it is still there when the manager is destroyed at the
        // end of the row.
        std::unique_ptr<Window> window;
        if (c.keyWindow) {
            window = std::make_unique<Window>();
            window->setRootViewController(new ViewController);
            window->makeKeyAndVisible();
        }
        auto manager = makeManager();
        storePrograms(*manager->store());

        reachability.report(c.status);
        settle();

        EXPECT_EQ(accounts.autoLogins, c.autoLogins);
        EXPECT_EQ(manager->pendingUploadPasses, c.passes);
        EXPECT_EQ(manager->shouldShowExpiredAuthenticationPopup(), c.popup);
        EXPECT_EQ(accounts.logouts, c.logouts);
        EXPECT_EQ(shown, c.messageShown ? QStringList{signedOut} : QStringList());
        EXPECT_EQ(manager->store()->objects("ProgramModel").count(), c.cleared ? 1 : 2);
    }
}

// Three of the four reports are reachable ones, hence three sign-ins and three passes. The last
// goes from WWAN to WiFi with no break between them and still counts.
TEST_F(ReachabilityReactionTest, EveryReachableReportActsAgainAndOfflineChangesAreSentOnTheReturn) {
    auto manager = makeManager();
    reachability.report(Status::ReachableViaWWAN);
    reachability.report(Status::NotReachable);
    reachability.report(Status::ReachableViaWWAN);
    reachability.report(Status::ReachableViaWiFi);
    settle();
    EXPECT_EQ(accounts.autoLogins, 3);
    EXPECT_EQ(manager->pendingUploadPasses, 3);
}

TEST_F(ReachabilityReactionTest, TheMonitorHoldsTheManagerWeaklyAndALaterOneTakesItOver) {
    auto first = makeManager();
    auto second = makeManager();
    reachability.report(Status::ReachableViaWiFi);
    settle();
    EXPECT_EQ(first->pendingUploadPasses, 0);
    EXPECT_EQ(second->pendingUploadPasses, 1);

    // The first manager is still alive but does not get the monitor back: the sign-in count stays
    // at the 1 from the report before, although the monitor still has its block installed.
    second.reset();
    reachability.report(Status::ReachableViaWiFi);
    settle();
    EXPECT_EQ(accounts.autoLogins, 1) << "a manager that has gone does nothing";
    EXPECT_TRUE(reachability.hasReachabilityStatusChangeBlock());
}

}  // namespace
