#pragma once

// The shown window robot management's popups and alerts open over, for rigs that need it.
#include "app/platform/Animator.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/TraitCollection.h"
#include "app/platform/ViewController.h"
#include "app/platform/Window.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "app/ui/popups/base/PopupScenes.h"
#include "tests/app/platform/FakeAnimationView.h"

#include <QPointer>

#include <memory>

namespace kuldar::test {

// What robot management's popups and alerts need: the shipped bundle in English on the tablet
// idiom, animations at once, fake animation players and the popup scenes; then a shown
// 1024 x 768 window over a plain root screen.
inline std::unique_ptr<Window> showAlertsWindow(QPointer<ViewController>& root) {
    ResourceBundleLoader::loadNative({QStringLiteral("en")});
    Device::setIdiomForTesting(InterfaceIdiom::Pad);
    Animator::setMode(Animator::Mode::Immediate);
    FakeAnimationView::install();
    SceneRegistry::shared().clear();
    PopupScenes::registerScenes(SceneRegistry::shared());
    root = new ViewController;
    auto window = std::make_unique<Window>();
    window->resize(1024, 768);
    window->setRootViewController(root);
    window->show();
    return window;
}

}  // namespace kuldar::test
