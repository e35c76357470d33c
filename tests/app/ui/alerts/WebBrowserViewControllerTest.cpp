// The in-app browser: where navigations go, and how loading, failures, new windows and the
// history show on its bar, over a real engine and a loopback page.
#include "app/platform/BarButtonItem.h"
#include "app/platform/web/WebView.h"
#include "app/ui/alerts/WebBrowserViewController.h"
#include "app/ui/kit/views/ActivityIndicatorView.h"
#include "link/platform/ManualQueue.h"
#include "tests/support/LoopbackPages.h"
#include "tests/support/NavigationPolicyTable.h"
#include "tests/support/RecordingUrlOpener.h"
#include "tests/support/SpinUntil.h"
#include "tests/support/WebEngineTest.h"

#include <QApplication>
#include <QLineEdit>
#include <QTcpServer>
#include <QTest>


namespace kuldar::test {
namespace {

TEST(WebBrowserViewControllerTest, HttpsStaysWebAndMailGoToTheSystemTheRestNowhere) {
    useWebEngineOffscreen();
    WebBrowserViewController browser;
    expectNavigationPolicies(browser, {
                                          {"https://edu.kuldar.invalid/page", WebNavigationPolicy::Allow, false},
                                          {"http://edu.kuldar.invalid/page", WebNavigationPolicy::Cancel, true},
                                          {"mailto:help@kuldar.invalid", WebNavigationPolicy::Cancel, true},
                                          {"HTTPS://edu.kuldar.invalid/", WebNavigationPolicy::Allow, false},  // schemes read lower-cased
                                          {"file:///etc/passwd", WebNavigationPolicy::Cancel, false},
                                          {"kuldar-quev://remixes/1", WebNavigationPolicy::Cancel, false},
                                          {"itms-apps://apps.invalid/app", WebNavigationPolicy::Cancel, false},
                                          {"javascript:alert(1)", WebNavigationPolicy::Cancel, false},
                                          {"data:text/html,hi", WebNavigationPolicy::Cancel, false},
                                      });
}

// The browser, except that the test's own loopback pages (under /allowed/) load inside: the
// base's rule decides everything else.
class LoopbackBrowser : public WebBrowserViewController {
public:
    WebNavigationPolicy decidePolicyForNavigationAction(WebView& view, const WebNavigationAction& action) override {
        if (action.url.host() == QLatin1String("127.0.0.1") && action.url.path().startsWith(QLatin1String("/allowed/")))
            return WebNavigationPolicy::Allow;
        return WebBrowserViewController::decidePolicyForNavigationAction(view, action);
    }
};

class WebBrowserPageTest : public ::testing::Test {
protected:
    WebBrowserPageTest() {
        useWebEngineOffscreen();
        MainQueue::install(&queue);
        pages.pages["/allowed/start"] =
            "<html><body><a id='plain' href='/elsewhere'>plain</a>"
            "</body></html>";
        pages.pages["/allowed/second"] = "<html><body>second</body></html>";
        browser.resize(800, 600);
    }
    ~WebBrowserPageTest() override { MainQueue::install(nullptr); }
    void open(const QUrl& url) {
        browser.setDefaultURL(url);
        browser.loadViewIfNeeded();
        waitUntilSettled();
    }
    void waitUntilSettled() {
        spinUntil([&] { return !browser.spinner()->isAnimating(); });
    }
    void click(const QString& id) {
        bool ran = false;
        browser.webView()->evaluateJavaScript("document.getElementById('" + id + "').click();",
                                              [&](const std::optional<Error>&) { ran = true; });
        spinUntil([&] { return ran; });
    }

    ManualQueue queue;  // the scripts' time-outs never come: every page answers
    LoopbackPages pages;
    InstalledUrlOpener opener;
    LoopbackBrowser browser;
};

TEST_F(WebBrowserPageTest, APlainLinkGoesToTheSystemAndTheBrowserKeepsItsPage) {
    open(pages.url("/allowed/start"));
    ASSERT_TRUE(browser.webView()->isVisibleTo(&browser));
    EXPECT_FALSE(browser.noConnectionView()->isVisibleTo(&browser));
    EXPECT_FALSE(browser.prevButton()->isEnabled());

    click("plain");
    spinUntil([&] { return !opener.opened.isEmpty(); });
    EXPECT_EQ(opener.opened, QList<QUrl>{pages.url("/elsewhere")});
    EXPECT_EQ(browser.webView()->url(), pages.url("/allowed/start"));
    EXPECT_FALSE(browser.noConnectionView()->isVisibleTo(&browser));  // the refusal is no failure
}

// The second page is loaded by the browser itself: a page that navigates without a user's click
// gets its history entry skipped by the engine's back button.
TEST_F(WebBrowserPageTest, BackAndForwardFollowTheHistory) {
    open(pages.url("/allowed/start"));
    browser.webView()->load(pages.url("/allowed/second"));
    spinUntil([&] { return browser.webView()->url() == pages.url("/allowed/second") && !browser.webView()->isLoading(); });
    waitUntilSettled();
    EXPECT_TRUE(browser.prevButton()->isEnabled());
    EXPECT_FALSE(browser.nextButton()->isEnabled());

    browser.prevPressed();
    spinUntil([&] { return browser.webView()->url() == pages.url("/allowed/start") && browser.nextButton()->isEnabled(); });
    EXPECT_FALSE(browser.prevButton()->isEnabled());
    EXPECT_TRUE(browser.nextButton()->isEnabled());

    browser.nextPressed();
    spinUntil([&] { return browser.webView()->url() == pages.url("/allowed/second") && browser.prevButton()->isEnabled(); });
    EXPECT_TRUE(browser.prevButton()->isEnabled());
    EXPECT_FALSE(browser.nextButton()->isEnabled());
    EXPECT_TRUE(opener.opened.isEmpty());
}

TEST_F(WebBrowserPageTest, AFailedLoadShowsItsDescriptionAndReloadTriesAgain) {
    const quint16 port = pages.serverPort();
    const QUrl start = pages.url("/allowed/start");
    pages.close();  // nobody answers now
    open(start);
    EXPECT_FALSE(browser.webView()->isVisibleTo(&browser));
    EXPECT_TRUE(browser.noConnectionView()->isVisibleTo(&browser));
    EXPECT_FALSE(browser.noConnectionView()->text().isEmpty());
    EXPECT_FALSE(browser.spinner()->isAnimating());

    // The page answers again: reload shows it and clears the error.
    ASSERT_TRUE(pages.listen(QHostAddress::LocalHost, port));
    browser.refreshPressed();
    spinUntil([&] { return browser.webView()->isVisibleTo(&browser); });
    EXPECT_FALSE(browser.noConnectionView()->isVisibleTo(&browser));
    EXPECT_TRUE(browser.noConnectionView()->text().isEmpty());
}

// A host that takes the connection and never answers: the spinner gives way after the time-out
// to what happened, the page's address and a way back, instead of turning for ever.
TEST_F(WebBrowserPageTest, APageThatNeverAnswersShowsAnErrorWithItsAddress) {
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    const QUrl page(QStringLiteral("http://127.0.0.1:%1/allowed/silent").arg(silent.serverPort()));
    browser.setDefaultURL(page);
    browser.loadViewIfNeeded();
    spinUntil([&] { return silent.hasPendingConnections(); });
    EXPECT_TRUE(browser.spinner()->isAnimating());
    EXPECT_FALSE(browser.noConnectionView()->isVisibleTo(&browser));

    queue.advance(WebBrowserViewController::loadTimeout);
    EXPECT_FALSE(browser.spinner()->isAnimating());
    EXPECT_TRUE(browser.noConnectionView()->isVisibleTo(&browser));
    EXPECT_TRUE(browser.noConnectionView()->text().contains(page.toString())) << browser.noConnectionView()->text().toStdString();
    EXPECT_TRUE(browser.errorBackButton()->isVisibleTo(&browser));
}

// A screen made inside its navigation has loaded its view before its opener hands it the
// address: the address is loaded then, and no spinner turns for ever, with an address or without.
TEST_F(WebBrowserPageTest, AnAddressHandedAfterTheLoadIsLoadedAndEveryWaitEnds) {
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    const QUrl page(QStringLiteral("http://127.0.0.1:%1/allowed/silent").arg(silent.serverPort()));
    LoopbackBrowser late;
    late.loadViewIfNeeded();
    late.setDefaultURL(page);
    spinUntil([&] { return silent.hasPendingConnections(); });
    EXPECT_TRUE(late.spinner()->isAnimating());
    queue.advance(WebBrowserViewController::loadTimeout);
    EXPECT_FALSE(late.spinner()->isAnimating());
    EXPECT_TRUE(late.noConnectionView()->text().contains(page.toString())) << late.noConnectionView()->text().toStdString();

    LoopbackBrowser nowhere;
    nowhere.loadViewIfNeeded();
    EXPECT_TRUE(nowhere.spinner()->isAnimating());
    queue.advance(WebBrowserViewController::loadTimeout);
    EXPECT_FALSE(nowhere.spinner()->isAnimating());
    EXPECT_TRUE(nowhere.noConnectionView()->isVisibleTo(&nowhere));
    EXPECT_TRUE(nowhere.errorBackButton()->isVisibleTo(&nowhere));
}

// Escape closes the browser as it closes the application's other sheets, the page having the
// keyboard or not.
TEST_F(WebBrowserPageTest, EscapeClosesTheBrowser) {
    class ClosingBrowser : public LoopbackBrowser {
    public:
        void dismissTapped() override { ++closed; }
        int closed = 0;
    };
    ClosingBrowser closing;
    closing.resize(600, 400);
    closing.setDefaultURL(pages.url("/allowed/start"));
    closing.loadViewIfNeeded();
    closing.show();
    closing.activateWindow();
    spinUntil([&] { return !closing.spinner()->isAnimating(); });
    closing.webView()->setFocus();
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused && closing.isAncestorOf(focused) ? focused : &closing, Qt::Key_Escape);
    spinUntil([&] { return closing.closed > 0; });
    EXPECT_EQ(closing.closed, 1);
}

// Shown over a screen that kept the keyboard (the program screen's page, below it), the browser
// takes it when it appears, so that Escape still closes it.
TEST_F(WebBrowserPageTest, EscapeClosesTheBrowserShownOverAScreenThatHadTheKeyboard) {
    class ClosingBrowser : public LoopbackBrowser {
    public:
        void dismissTapped() override { ++closed; }
        int closed = 0;
    };
    QWidget window;
    window.resize(600, 400);
    auto* below = new QLineEdit(&window);
    auto* closing = new ClosingBrowser;
    closing->setParent(&window);
    closing->resize(600, 400);
    closing->setDefaultURL(pages.url("/allowed/start"));
    closing->loadViewIfNeeded();
    window.show();
    window.activateWindow();
    below->setFocus();
    spinUntil([&] { return QApplication::focusWidget() == below && !closing->spinner()->isAnimating(); });
    closing->beginAppearanceTransition(true, false);
    closing->endAppearanceTransition();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    spinUntil([&] { return closing->closed > 0; });
    EXPECT_EQ(closing->closed, 1);
}

}  // namespace
}  // namespace kuldar::test
