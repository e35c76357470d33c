// The virtual-world browser: its page, the hand-over of the code and its retries, leaving it, and
// where its navigations go.
#include "app/platform/BarButtonItem.h"
#include "app/ui/screens/NavigationController.h"
#include "app/platform/NavigationItem.h"
#include "app/platform/Window.h"
#include "app/platform/web/WebView.h"
#include "app/program/editor/EditorScript.h"
#include "app/program/editor/VWWebBrowserDelegate.h"
#include "app/program/editor/VWWebBrowserViewController.h"
#include "tests/app/program/editor/EditorTestRig.h"
#include "app/ui/kit/views/ActivityIndicatorView.h"
#include "tests/support/NavigationPolicyTable.h"
#include "tests/support/Screenshot.h"
#include "tests/support/SpinUntil.h"

#include <QFile>
#include <QTemporaryDir>

namespace kuldar::test {
namespace {

class CountingDelegate : public VWWebBrowserDelegate {
public:
    void didDismiss() override { ++dismissals; }
    int dismissals = 0;
};

class VWWebBrowserTest : public EditorTest {
protected:
    // The browser member already exists when this body runs, so the address set here counts only
    // because the browser reads it later. The page keeps what it is handed in window.received,
    // where a script can check it.
    VWWebBrowserTest() {
        QFile page(folder.filePath("world.html"));
        EXPECT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("<html><body><script>function uploadProgramCode(code) { window.received = code; }</script></body></html>");
        // Closing flushes the page to disk before the browser loads it.
        page.close();
        ConfigManager& shared = ConfigManager::sharedInstance();
        saved = shared.configModel();
        useVirtualWorld(QUrl::fromLocalFile(folder.filePath("world.html")).toString());
        browser.setDelegate(&delegate);
    }
    // The configuration is a process-wide singleton; without this, later tests would see an
    // address inside a deleted temporary folder.
    ~VWWebBrowserTest() override { ConfigManager::sharedInstance().setConfigModel(saved); }

    static void useVirtualWorld(const QString& address) {
        // Starts from the current model so that only the address changes, or from a default one
        // when none is set.
        ConfigModel model = ConfigManager::sharedInstance().configModel().value_or(ConfigModel{});
        model.virtualWorldUrl = address;
        ConfigManager::sharedInstance().setConfigModel(model);
    }
    // Runs the view through a full appearance, as if it were shown, then waits in real time for
    // the page. The hand-over timer runs on the virtual queue and does not move meanwhile.
    void openBrowser() {
        browser.loadViewIfNeeded();
        browser.beginAppearanceTransition(true, false);
        browser.endAppearanceTransition();
        // A view that has not begun loading is not loading either, so the address must be set too,
        // or the wait could end before the load starts.
        spinUntil([&] { return !browser.webView()->url().isEmpty() && !browser.webView()->isLoading(); });
    }
    // The page's script check: none when `condition` holds there.
    std::optional<Error> inPage(const QString& condition) {
        // The outer optional says whether the callback has run, the inner one carries its error,
        // so a script that succeeded differs from one not yet answered.
        std::optional<std::optional<Error>> heard;
        // A false condition is turned into a script error, since the callback reports errors and
        // no value.
        browser.webView()->evaluateJavaScript("if (!(" + condition + ")) throw new Error('no');",
                                              [&](const std::optional<Error>& error) { heard = error; });
        spinUntil([&] { return heard.has_value(); });
        // If no answer came, an error is returned, so that a wait that ran out cannot pass for a
        // condition that holds.
        return heard.value_or(Error("test", -1));
    }

    QTemporaryDir folder;
    std::optional<ConfigModel> saved;
    CountingDelegate delegate;
    // Declared last and so destroyed first, while the delegate and the folder with its page still
    // exist.
    VWWebBrowserViewController browser;
};

TEST_F(VWWebBrowserTest, ThePageIsTheVirtualWorldsWhateverTheOpenerSet) {
    browser.setDefaultURL(QUrl("https://elsewhere.invalid/"));
    openBrowser();
    EXPECT_EQ(browser.webView()->url(), QUrl::fromLocalFile(folder.filePath("world.html")));
    EXPECT_EQ(browser.analyticsScreenTitle(), "virtual_canvas");
}

TEST_F(VWWebBrowserTest, HandsTheCodeOverUnchangedTwoSecondsAfterLoading) {
    // Mixes backticks, ${}, a line break, a backslash and a quote, which would end or alter a
    // JavaScript literal if they were put into it unescaped.
    const QString code = "let s = `${x}`;\nroll(0, 50, 1); // `quoted` ${y} \\ '";
    browser.setCode(code);
    openBrowser();
    EXPECT_TRUE(browser.isLoadTimerRunning());
    EXPECT_FALSE(inPage("window.received === undefined").has_value()) << "nothing before the 2 s";
    queue.advance(VWWebBrowserViewController::loadInterval);
    EXPECT_FALSE(inPage("window.received === " + EditorScript::text(code)).has_value());
    // After a hand-over that worked, nothing left in the queue starts the timer again, unlike the
    // case without a page below.
    queue.runUntilIdle();
    EXPECT_FALSE(browser.isLoadTimerRunning());
}

TEST_F(VWWebBrowserTest, WithoutAPageTheHandOverIsTriedAgainEveryTwoSeconds) {
    useVirtualWorld("");
    browser.setCode("roll(0, 50, 1);");
    // openBrowser would not do here: it waits for an address that this view does not get.
    browser.loadViewIfNeeded();
    EXPECT_FALSE(browser.urlRequest().isValid());
    for (int attempt = 0; attempt < 2; ++attempt) {
        queue.advance(VWWebBrowserViewController::loadInterval);
        // Firing stops the timer, and the next try is set up only some time later, so the restart
        // has to be waited for in real time. The second round shows that a retry leads to another.
        EXPECT_FALSE(browser.isLoadTimerRunning());
        spinUntil([&] { return browser.isLoadTimerRunning(); });
        EXPECT_TRUE(browser.isLoadTimerRunning()) << attempt;
    }
}

TEST_F(VWWebBrowserTest, LeavingBeforeTwoSecondsSendsNothing) {
    browser.setCode("roll(0, 50, 1);");
    openBrowser();
    // The first argument false makes this a disappearance.
    browser.beginAppearanceTransition(false, false);
    browser.endAppearanceTransition();
    EXPECT_FALSE(browser.isLoadTimerRunning());
    // Two intervals would cover both the first hand-over and one retry.
    queue.advance(VWWebBrowserViewController::loadInterval * 2);
    EXPECT_FALSE(inPage("window.received === undefined").has_value());
}

TEST_F(VWWebBrowserTest, ReloadStartsTheHandOverAfresh) {
    openBrowser();
    queue.advance(VWWebBrowserViewController::loadInterval / 2);
    browser.refreshPressed();
    EXPECT_TRUE(browser.isLoadTimerRunning());
    // One second before the reload and one after it reach the moment the first timer was due. A
    // timer still running is therefore the new one, due at three seconds.
    queue.advance(VWWebBrowserViewController::loadInterval / 2);
    EXPECT_TRUE(browser.isLoadTimerRunning()) << "the pending hand-over was replaced";
    EXPECT_TRUE(eventNames().contains("virtual_reload_clicked"));
}

TEST_F(VWWebBrowserTest, UnderTheBarWithCloseAndReloadButNoBackButton) {
    Window window;
    window.resize(800, 500);
    auto* stack = new NavigationController(new VWWebBrowserViewController);
    window.setRootViewController(stack);
    window.show();
    // value(0) gives null for an empty list, so the assertion below reports a failure instead of
    // the test crashing.
    auto* shown = qobject_cast<VWWebBrowserViewController*>(stack->viewControllers().value(0));
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->navigationItem()->leftItems().isEmpty());
    // Close, reload, and the base browser's forward and back.
    ASSERT_EQ(shown->navigationItem()->rightItems().size(), 4);
    EXPECT_EQ(shown->navigationItem()->rightItems().at(0)->title(), "Close");
    EXPECT_TRUE(shown->spinner()->isAnimating());
    EXPECT_FALSE(screenshot(window, "virtual-world-browser").isNull());
}

TEST_F(VWWebBrowserTest, BackAndCloseReportEachPressOnce) {
    // Both ways out tell the delegate and log the same event, so each count rises by one with each
    // press.
    browser.pressedBackButton();
    EXPECT_EQ(delegate.dismissals, 1);
    browser.dismissTapped();
    EXPECT_EQ(delegate.dismissals, 2);
    EXPECT_EQ(eventNames().count("virtual_close_clicked"), 2);
}

TEST_F(VWWebBrowserTest, NavigationsStayInTheVirtualWorldOrFollowTheBrowsersRule) {
    // The configured address sets the bounds. Another path on the same host and port is allowed,
    // even outside /world/, while 8422 differs only in its port and is cancelled. Host and port
    // alone are not enough: the ftp address shares both and is cancelled too.
    useVirtualWorld("http://127.0.0.1:8421/world/");
    expectNavigationPolicies(browser, {
                                          {"http://127.0.0.1:8421/world/level2", WebNavigationPolicy::Allow, false},
                                          {"http://127.0.0.1:8421/", WebNavigationPolicy::Allow, false},
                                          {"http://127.0.0.1:8422/world/", WebNavigationPolicy::Cancel, true},
                                          {"https://edu.kuldar.invalid/", WebNavigationPolicy::Allow, false},
                                          {"ftp://127.0.0.1:8421/world/", WebNavigationPolicy::Cancel, false},
                                          {"javascript:alert(1)", WebNavigationPolicy::Cancel, false},
                                      });
}

}  // namespace
}  // namespace kuldar::test
