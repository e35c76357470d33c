#pragma once

#include "app/account/oauth/OAuthSignInUserInfo.h"
#include "app/account/signup/SignUpAccountType.h"
#include "app/account/ServerAccountRequests.h"
#include "app/platform/Window.h"
#include "tests/app/content/ActivityManagerFixture.h"
#include "tests/support/content/FakeAccounts.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace kuldar {
class SignUpTableViewController;
class ViewController;
}  // namespace kuldar

namespace kuldar::test {

// The sign-up screens over the real account and content managers and the fake content service,
// in a window of their own; animations end at once unless a test holds them.
class SignUpScreensFixture : public ActivityManagerFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    void settle();
    void waitUntil(const std::function<bool()>& done);
    // Shows `root` at the bottom of the full-screen sign-up stack in the window.
    void showInStack(ViewController* root);
    SignUpTableViewController* showForm(SignUpAccountType type, std::optional<OAuthSignInUserInfo> oAuth = std::nullopt);
    static void type(SignUpTableViewController& screen, int tag, const QString& text);
    QStringList paths() const;
    QList<ViewController*> presented() const;

    FakeAccounts fakeAccounts{service};
    std::unique_ptr<ServerAccountRequests> requests;
    std::unique_ptr<Window> window;
};

}  // namespace kuldar::test
