#pragma once

#include "tests/app/foundation/core/FixedUserSource.h"
#include "tests/app/ui/kit/views/WindowFixture.h"

#include "app/platform/UINavigationController.h"
#include "app/foundation/core/SignedInUserSource.h"
#include "app/ui/kit/views/MainScreen.h"

namespace kuldar::test {

// Screens in a window (see WindowFixture) on a large main screen unless a test says otherwise,
// with nobody signed in.
class ControllerFixture : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        MainScreen::setWidthForTesting(1280);
    }
    void TearDown() override {
        SignedInUserSource::install(nullptr);
        MainScreen::setWidthForTesting(std::nullopt);
        WindowFixture::TearDown();
    }

    // Shows `screen` on top of a stack whose root is a screen titled "Robots".
    UINavigationController* showInStack(ViewController* screen, QSize size, InterfaceStyle style = InterfaceStyle::Light) {
        auto* below = new ViewController;
        below->setTitle(QStringLiteral("Robots"));
        auto* stack = new UINavigationController(below);
        show(stack, size, style);
        stack->pushViewController(screen, false);
        settle();
        return stack;
    }
};

}  // namespace kuldar::test
