// The Clever page on a real engine: a loopback page stands in for Clever and sends the browser on;
// the page signs in from the redirect alone, refuses family accounts, and keeps its data to itself.
#include "app/account/InstructorModel.h"
#include "app/account/StudentModel.h"
#include "app/account/clever/CleverWebBrowserViewController.h"
#include "app/platform/UINavigationController.h"
#include "app/platform/web/WebView.h"
#include "app/ui/popups/base/PopupScenes.h"
#include "app/ui/popups/base/PopupViewControllerAnimation.h"
#include "tests/app/account/clever/CleverFixture.h"
#include "tests/support/LoopbackPages.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace kuldar::test {
namespace {

// The Clever page, except that the test's loopback pages (its stand-in for Clever) load inside.
class LoopbackCleverPage : public CleverWebBrowserViewController {
public:
    WebNavigationPolicy decidePolicyForNavigationAction(WebView& view, const WebNavigationAction& action) override {
        ++decisions;
        const WebNavigationPolicy policy = CleverWebBrowserViewController::decidePolicyForNavigationAction(view, action);
        if (action.url.host() == QLatin1String("127.0.0.1") && action.url.scheme() == QLatin1String("http") && !isRedirect(action.url))
            return WebNavigationPolicy::Allow;
        return policy;
    }
    // Counting slashes is enough for these pages: /clever has one and loads,
    // /clever/abc123/teacher has three and is left to the real page's decision.
    bool isRedirect(const QUrl& url) const { return url.path().count(QLatin1Char('/')) > 1; }
    int decisions = 0;
};

class CleverWebPageTest : public CleverFixture {
protected:
    void SetUp() override {
        CleverFixture::SetUp();
        PopupScenes::registerScenes(SceneRegistry::shared());
        // This takes the place of the scene that CleverFixture::SetUp registered under the same
        // storyboard and scene names, so it has to come after that call. The flow then builds the
        // loopback page without knowing it.
        SceneRegistry::shared().registerScene(CleverScenes::storyboard, CleverScenes::scene, [] { return new LoopbackCleverPage; });
        // Redirects are recognised by the configured address, so it has to point at the loopback
        // server too.
        setCleverUrl(pages.url("/clever").toString());
    }
    void TearDown() override {
        // The registry is shared by the whole process, so the real page is put back for tests that
        // follow.
        CleverScenes::registerScenes(SceneRegistry::shared());
        CleverFixture::TearDown();
    }
    // Opens the flow on a Clever stand-in that sends the browser to `next`.
    void openCleverSendingTo(const QString& next) {
        pages.pages["/clever"] = "<html><body><script>location.href = " + QJsonDocument(QJsonArray{next}).toJson(QJsonDocument::Compact).mid(1).chopped(1) +
                                 ";</script></body></html>";
        clever->signInFromViewController(screen);
        // The page exists only after the wipe's turn, so the queue has to run before either
        // pointer can be set.
        spinUntilWithQueue([&] { return clever->webViewController() && clever->webViewController()->webView(); });
    }
    void waitForRedirect() {
        // A hidden HUD must not end this wait, unlike in waitForSignIn: the browser may still be
        // on its way to the redirect, with no sign-in begun.
        spinUntilWithQueue([&] { return !screen->calls.isEmpty() || (ProgressHud::isVisible() && ProgressHud::display() == HudDisplay::Error); });
        settleBackground();
    }

    LoopbackPages pages;
};

TEST_F(CleverWebPageTest, ClevernsRedirectSignsInFromItsPathAndThePageLeavesWithItsOwnData) {
    fakeAccounts.acceptToken("abc123", FakeAccounts::teacherEmail);
    openCleverSendingTo(pages.url("/clever/abc123/teacher").toString());
    ASSERT_NE(clever->webViewController(), nullptr);
    EXPECT_EQ(clever->webViewController()->webView()->dataStore(), WebView::DataStore::OffTheRecord);
    waitForRedirect();
    EXPECT_NE(dynamic_cast<const InstructorModel*>(accounts.currentUser()), nullptr);
    EXPECT_EQ(screen->calls, QStringList({"cleverLoginSucceeded", "loadContentForChangedUser:1"}));
    // The delegate calls can arrive before the page has left the stack, so its departure is waited
    // for separately.
    spinUntilWithQueue([&] { return stack()->viewControllers().size() == 1; });
    EXPECT_EQ(stack()->viewControllers().size(), 1);
}

TEST_F(CleverWebPageTest, TheFirstSegmentIsTheTokenAndTheLastTheType) {
    fakeAccounts.acceptToken("t1", FakeAccounts::learnerEmail);
    openCleverSendingTo(pages.url("/clever/t1/x/student").toString());
    waitForRedirect();
    EXPECT_NE(dynamic_cast<const StudentModel*>(accounts.currentUser()), nullptr);
    // The x between token and type reaches neither the header nor the choice of the students'
    // path.
    EXPECT_EQ(profileToken("/api/v1/students/me/"), "Token t1");
}

TEST_F(CleverWebPageTest, FamilyAccountsAndAddressesThatOnlyMentionCleverSignNobodyIn) {
    fakeAccounts.acceptToken("t", FakeAccounts::teacherEmail);
    // The host here is evil.invalid; the complete redirect address appears only inside the query.
    const QString mention = "https://evil.invalid/?x=" + pages.url("/clever/t/teacher").toString();
    for (const QString& next : {QStringLiteral("https://family.clever.test/signin"), mention}) {
        openCleverSendingTo(next);
        auto* page = dynamic_cast<LoopbackCleverPage*>(clever->webViewController());
        ASSERT_NE(page, nullptr);
        spinUntilWithQueue([&] { return page->decisions >= 2; });
        // A sign-in that does not happen gives no event to wait for, so the loop grants fifty
        // turns in which a mistaken one could show itself.
        for (int turn = 0; turn < 50; ++turn) QCoreApplication::processEvents();
        settleBackground();
        EXPECT_FALSE(accounts.isLoggedIn()) << qPrintable(next);
        EXPECT_EQ(stack()->topViewController(), page) << qPrintable(next);
        // The refused page stays on top, so the test removes it itself; the next address then
        // starts from the sign-in screen again.
        stack()->popViewController(false);
        settleBackground();
    }
    // Two addresses were tried but one popup is expected, so the check fails if both bring one up
    // or neither does.
    EXPECT_EQ(window->findChildren<PopupViewControllerAnimation*>().size(), 1);
}

}  // namespace
}  // namespace kuldar::test
