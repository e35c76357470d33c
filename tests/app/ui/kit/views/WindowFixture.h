#pragma once

#include "tests/app/ui/kit/views/ViewsFixture.h"

#include "app/platform/TraitCollection.h"
#include "app/platform/ViewController.h"
#include "app/platform/Window.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"

#include <QApplication>
#include <QCursor>

#include <memory>

namespace kuldar::test {

// Screens with the shipped bundle (images, colours, fonts, texts) in a window of their own, on
// the tablet idiom unless a test switches to the phone; idiom and layout direction are put back
// afterwards.
class WindowFixture : public ViewsFixture {
protected:
    void SetUp() override {
        ViewsFixture::SetUp();
        ResourceBundleLoader::loadNative({QStringLiteral("en")});
        Device::setIdiomForTesting(InterfaceIdiom::Pad);
    }
    void TearDown() override {
        window.reset();
        Device::setIdiomForTesting(InterfaceIdiom::Pad);
        QApplication::setLayoutDirection(Qt::LeftToRight);
        ViewsFixture::TearDown();
    }

    // Shows the screen as the root of a window of the size, in the style; named colours follow the
    // window's style. The pointer rests in the far corner, so nothing is drawn hovered.
    void show(ViewController* root, QSize size, InterfaceStyle style = InterfaceStyle::Light) {
        window = std::make_unique<Window>();
        window->setOverrideUserInterfaceStyle(style);
        window->resize(size);
        window->setRootViewController(root);
        window->show();
        QCursor::setPos(window->mapToGlobal(QPoint(size.width() - 1, size.height() - 1)));
        settle();
    }

    std::unique_ptr<Window> window;
};

}  // namespace kuldar::test
