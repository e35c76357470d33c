#pragma once

#include "app/platform/web/WebNavigationDelegate.h"
#include "app/platform/web/WebView.h"
#include "tests/support/RecordingUrlOpener.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace kuldar::test {

// One navigation a browser is asked about: what it answers, and whether it hands the address to
// the system.
struct NavigationPolicyRow {
    QString url;
    WebNavigationPolicy policy;
    bool handedToSystem;
};

// Asks `delegate` about each row's main-frame navigation, with the system's opener recorded.
inline void expectNavigationPolicies(WebNavigationDelegate& delegate, std::initializer_list<NavigationPolicyRow> rows) {
    InstalledUrlOpener opener;
    WebView view;
    for (const NavigationPolicyRow& row : rows) {
        opener.opened.clear();
        EXPECT_EQ(delegate.decidePolicyForNavigationAction(view, WebNavigationAction{QUrl(row.url), true}), row.policy)
            << row.url.toStdString();
        EXPECT_EQ(opener.opened, row.handedToSystem ? QList<QUrl>{QUrl(row.url)} : QList<QUrl>()) << row.url.toStdString();
    }
}

}  // namespace kuldar::test
