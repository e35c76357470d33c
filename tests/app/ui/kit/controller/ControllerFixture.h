#pragma once

#include "tests/app/ui/kit/views/ViewsFixture.h"

#include "app/platform/NavigationController.h"
#include "app/platform/TraitCollection.h"
#include "app/platform/ViewController.h"
#include "app/platform/Window.h"
#include "app/shell/core/SignedInUserSource.h"
#include "tests/app/shell/core/FixedUserSource.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "app/ui/kit/views/MainScreen.h"

#include <QApplication>
#include <QCursor>

#include <memory>

namespace kuldar::test {

// Screens with the shipped bundle (images, colours, fonts, texts) in a window of their own, on
// the tablet idiom and a large main screen unless a test says otherwise; nobody signed in.
class ControllerFixture : public ViewsFixture {
protected:
    void SetUp() override {
        ViewsFixture::SetUp();
        ResourceBundleLoader::loadNative({QStringLiteral("en")});
        Device::setIdiomForTesting(InterfaceIdiom::Pad);
        MainScreen::setWidthForTesting(1280);
    }
    void TearDown() override {
        window.reset();
        SignedInUserSource::install(nullptr);
        Device::setIdiomForTesting(InterfaceIdiom::Pad);
        MainScreen::setWidthForTesting(std::nullopt);
        QApplication::setLayoutDirection(Qt::LeftToRight);
        ViewsFixture::TearDown();
    }

    // Shows `root` as the window's root screen.
    void show(ViewController* root, QSize size, InterfaceStyle style = InterfaceStyle::Light) {
        window = std::make_unique<Window>();
        window->setOverrideUserInterfaceStyle(style);
        window->resize(size);
        window->setRootViewController(root);
        window->show();
        QCursor::setPos(window->mapToGlobal(QPoint(size.width() - 1, size.height() - 1)));  // nothing drawn hovered
        settle();
    }
    // Shows `screen` on top of a stack whose root is a screen titled "Robots".
    NavigationController* showInStack(ViewController* screen, QSize size, InterfaceStyle style = InterfaceStyle::Light) {
        auto* below = new ViewController;
        below->setTitle(QStringLiteral("Robots"));
        auto* stack = new NavigationController(below);
        show(stack, size, style);
        stack->pushViewController(screen, false);
        settle();
        return stack;
    }

    std::unique_ptr<Window> window;
};

}  // namespace kuldar::test
