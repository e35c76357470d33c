#include "app/shell/navigation/MainScenes.h"

#include "app/platform/SceneRegistry.h"
#include "app/platform/StringTable.h"
#include "app/shell/navigation/MainViewController.h"
#include "app/ui/screens/AppViewController.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kuldar {

namespace {
// A tab whose screen belongs to a later part of the application.
ViewController* placeholderTab(const QString& title) {
    auto* screen = new AppViewController;
    screen->setTitle(localized(title));
    auto* layout = new QVBoxLayout(screen);
    auto* label = new QLabel(localized(title), screen);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    return screen;
}
}  // namespace

void MainScenes::registerScenes(SceneRegistry& registry) {
    const QString& main = MainViewController::storyboardName;
    const QString& scene = MainViewController::sceneIdentifier;
    if (registry.hasScene(main, scene)) return;
    registry.registerScene(main, scene, [] {
        auto* tabs = new MainViewController;
        tabs->setViewControllers({placeholderTab(QStringLiteral("Home")), placeholderTab(QStringLiteral("My Programs")),
                                  placeholderTab(QStringLiteral("Activities")), placeholderTab(QStringLiteral("Drive"))});
        return tabs;
    });
    registry.setInitialScene(main, scene);
}

}  // namespace kuldar
