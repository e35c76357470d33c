#include "app/shell/navigation/MainScenes.h"

#include "app/platform/SceneRegistry.h"
#include "app/platform/StringTable.h"
#include "app/shell/navigation/MainViewController.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/screens/AppViewController.h"

namespace kuldar {

namespace {

// The tab's screen with the title its tab button shows.
ViewController* titled(ViewController* screen, const QString& title) {
    screen->setTitle(localized(title));
    return screen;
}

}  // namespace

void MainScenes::registerScenes(SceneRegistry& registry) {
    const QString& main = MainViewController::storyboardName;
    const QString& scene = MainViewController::sceneIdentifier;
    if (registry.hasScene(main, scene)) return;
    // The sections' own screens, made from their scenes when the tab screen is; the last tab only
    // carries the Drive button, which opens the driving screen instead of selecting the tab.
    registry.registerScene(main, scene, [&registry] {
        auto* tabs = new MainViewController;
        tabs->setViewControllers({titled(registry.instantiate(Storyboard::collectionViewsName, QStringLiteral("HomeNestedContent")),
                                         QStringLiteral("Home")),
                                  titled(registry.instantiate(Storyboard::programsName, QStringLiteral("MyPrograms")),
                                         QStringLiteral("My Programs")),
                                  titled(registry.instantiateInitial(Storyboard::activitiesName), QStringLiteral("Activities")),
                                  titled(new AppViewController, QStringLiteral("Drive"))});
        return tabs;
    });
    registry.setInitialScene(main, scene);
}

}  // namespace kuldar
