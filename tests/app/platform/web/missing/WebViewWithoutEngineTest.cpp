// A web view whose engine module cannot be found: it says why in place of the page, and what is
// asked of it fails with that reason instead of ending the application. A process of its own:
// the engine, once loaded, stays.
#include "app/platform/AppModules.h"
#include "app/platform/web/WebView.h"
#include "link/platform/ManualQueue.h"
#include "tests/support/Screenshot.h"

#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kuldar::test {
namespace {

class RecordingNavigation : public WebNavigationDelegate {
public:
    void didFailNavigation(WebView&, const Error& error) override { failures.push_back(error); }
    std::vector<Error> failures;
};

TEST(WebViewWithoutEngine, ShowsWhyAndFailsLoadsAndScriptsWithTheReason) {
    QTemporaryDir empty;
    AppModules::setSearchPathsForTesting({empty.path()});
    ManualQueue queue;
    MainQueue::install(&queue);
    RecordingNavigation navigation;
    {
        WebView view;
        view.setNavigationDelegate(&navigation);
        EXPECT_TRUE(WebView::engineError().contains("libkq_web_engine.so")) << WebView::engineError().toStdString();

        auto* reason = qobject_cast<QLabel*>(view.contentView());
        ASSERT_TRUE(reason);
        EXPECT_TRUE(reason->text().contains(WebView::engineError()));
        view.resize(600, 300);
        screenshot(view, "web-view-engine-missing");

        view.load(QUrl("https://example.invalid/"));
        view.loadHTMLString("<p>hello</p>", QUrl("file:///page.html"));
        std::vector<std::optional<Error>> heard;
        view.evaluateJavaScript("1", [&](const std::optional<Error>& error) { heard.push_back(error); });
        view.reload();
        view.goBack();
        EXPECT_TRUE(navigation.failures.empty()) << "failures come on a later turn";
        queue.runUntilIdle();

        ASSERT_EQ(navigation.failures.size(), 2u);
        for (const Error& failure : navigation.failures) {
            EXPECT_EQ(failure.code(), WebView::NavigationFailed);
            EXPECT_EQ(failure.message(), WebView::engineError());
        }
        ASSERT_EQ(heard.size(), 1u);
        ASSERT_TRUE(heard[0]);
        EXPECT_EQ(heard[0]->code(), WebView::ScriptFailed);
        EXPECT_FALSE(view.isLoading());
        EXPECT_TRUE(view.url().isEmpty());

        // Asked and then gone: nothing more is heard.
        view.load(QUrl("https://example.invalid/again"));
    }
    queue.runUntilIdle();
    EXPECT_EQ(navigation.failures.size(), 2u);
    MainQueue::install(nullptr);
    AppModules::setSearchPathsForTesting({});
}

}  // namespace
}  // namespace kuldar::test
