#pragma once

#include "app/account/profile/ProfileDetailsDelegate.h"
#include "app/account/profile/ProfileDetailsViewController.h"
#include "app/ui/popups/presentation/DrawerNavigationController.h"
#include "tests/app/account/profile/ProfileFixture.h"

#include <QPointer>

namespace kuldar::test {

// What the profile tells the container, in order.
class RecordingProfileDelegate : public ProfileDetailsDelegate {
public:
    void signInTapped() override { calls.append("sign in"); }
    void signOutTapped() override { calls.append("sign out"); }
    void didDeleteAccount() override { calls.append("deleted"); }
    QStringList calls;
};

// The profile screen on top of its drawer, presented from the leading edge over a bare screen, as
// the main navigation container opens it.
class ProfileScreenFixture : public ProfileFixture {
protected:
    ProfileDetailsViewController* open() {
        window = std::make_unique<Window>();
        window->resize(1000, 720);
        auto* root = new ViewController;
        window->setRootViewController(root);
        window->show();
        window->makeKeyAndVisible();
        screen = new ProfileDetailsViewController(services());
        screen->setDelegate(&delegate);
        drawer = new DrawerNavigationController(screen, 500);
        drawer->reverseDrawerType();
        root->present(drawer, false);
        settleMessages();
        return screen;
    }
    bool shown(const QWidget* widget) const { return widget && widget->isVisibleTo(screen); }

    QPointer<ProfileDetailsViewController> screen;
    QPointer<DrawerNavigationController> drawer;
    RecordingProfileDelegate delegate;
};

}  // namespace kuldar::test
