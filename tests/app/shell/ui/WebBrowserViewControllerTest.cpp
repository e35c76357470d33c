// The in-app browser's rule for where a navigation goes.
#include "app/platform/UrlOpener.h"
#include "app/platform/web/WebView.h"
#include "app/shell/ui/WebBrowserViewController.h"
#include "tests/support/WebEngineTest.h"

#include <gtest/gtest.h>

namespace kuldar::test {
namespace {

class RecordingOpener : public UrlOpener {
public:
    bool open(const QUrl& url) override {
        opened.append(url);
        return true;
    }
    QList<QUrl> opened;
};

TEST(WebBrowserViewControllerTest, HttpsStaysWebAndMailGoToTheSystemTheRestNowhere) {
    useWebEngineOffscreen();
    RecordingOpener opener;
    UrlOpener::install(&opener);
    WebBrowserViewController browser;
    WebView view;
    const struct {
        QString url;
        WebNavigationPolicy policy;
        bool handedOn;
    } rows[] = {
        {"https://edu.kuldar.invalid/page", WebNavigationPolicy::Allow, false},
        {"http://edu.kuldar.invalid/page", WebNavigationPolicy::Cancel, true},
        {"mailto:help@kuldar.invalid", WebNavigationPolicy::Cancel, true},
        {"HTTPS://edu.kuldar.invalid/", WebNavigationPolicy::Allow, false},  // schemes are read lower-cased
        {"file:///etc/passwd", WebNavigationPolicy::Cancel, false},
        {"itms-apps://apps.invalid/app", WebNavigationPolicy::Cancel, false},
        {"javascript:alert(1)", WebNavigationPolicy::Cancel, false},
        {"data:text/html,hi", WebNavigationPolicy::Cancel, false},
    };
    for (const auto& row : rows) {
        opener.opened.clear();
        EXPECT_EQ(browser.decidePolicyForNavigationAction(view, WebNavigationAction{QUrl(row.url), true}), row.policy) << row.url.toStdString();
        EXPECT_EQ(opener.opened, row.handedOn ? QList<QUrl>{QUrl(row.url)} : QList<QUrl>()) << row.url.toStdString();
    }
    UrlOpener::install(nullptr);
}

}  // namespace
}  // namespace kuldar::test
