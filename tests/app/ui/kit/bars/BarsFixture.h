#pragma once

#include "tests/app/ui/kit/views/ViewsFixture.h"

#include "app/platform/TraitCollection.h"
#include "app/platform/ViewController.h"
#include "app/platform/Window.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "app/ui/kit/bars/NavButtonInfo.h"

#include <QApplication>

#include <memory>

namespace kuldar::test {

// Bars and buttons with the shipped bundle (images, colours, fonts), on the tablet idiom unless
// a test switches to the phone; idiom, style and layout direction are put back afterwards.
class BarsFixture : public ViewsFixture {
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

    // Shows the screen as the root of a window of the size, in the style; named colours and the
    // selected icons' tint follow the window's style.
    void show(ViewController* root, QSize size, InterfaceStyle style = InterfaceStyle::Light) {
        window = std::make_unique<Window>();
        window->setOverrideUserInterfaceStyle(style);
        window->resize(size);
        window->setRootViewController(root);
        window->show();
        settle();
    }

    static NavButtonInfo mainInfo(const QString& name, NavButtonId id = NavButtonId::home) {
        NavButtonInfo info;
        info.name = name;
        info.identifier = id;
        info.highlightColor = QColor(0, 133, 202);
        return info;
    }
    static NavButtonInfo subInfo(const QString& name, NavButtonId id = NavButtonId::workbook) {
        NavButtonInfo info = mainInfo(name, id);
        info.navButtonLevel = NavButtonLevel::subNav;
        return info;
    }

    std::unique_ptr<Window> window;
};

}  // namespace kuldar::test
