/*
 * Enters the settings screens in the scene registry as factories, so that a screen is made only
 * when its scene is asked for. The settings and the acknowledgements each get two scenes, the bare
 * screen and a drawer around it, and the segues lead to the drawers. The row layouts are
 * registered in the same call, which has to run before any of these scenes is opened.
 */
#include "app/shell/settings/SettingsScenes.h"

#include "app/platform/SceneRegistry.h"
#include "app/shell/settings/AcknowledgementsViewController.h"
#include "app/shell/settings/SettingsViewCell.h"
#include "app/shell/settings/SettingsViewCellToggle.h"
#include "app/shell/settings/SettingsViewController.h"
#include "app/shell/settings/SpeechVoicesViewController.h"
#include "app/shell/settings/TargetPlatformOptionsViewController.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/popups/presentation/DrawerNavigationController.h"

namespace kuldar {

namespace {

// A drawer whose top screen is the scene's (taken from the registry, so that it knows its scene
// and finds its segues).
SceneRegistry::Factory drawerOf(SceneRegistry& registry, const char* scene) {
    // The factory keeps a reference to the registry and the bare pointer to the name. The registry
    // must therefore outlive its factories, and the name must be a lasting string such as the
    // constants of SettingsScenes.
    return [&registry, scene] {
        return new DrawerNavigationController(registry.instantiate(Storyboard::mainName, QString::fromLatin1(scene)),
                                              SettingsScenes::drawerWidth);
    };
}

// A modal segue from the scene, once however often the scenes are registered.
void addModalSegue(SceneRegistry& registry, const QString& source, const QString& identifier, const char* destination) {
    // The check covers the source and the identifier, not the destination: a segue already there
    // under that identifier stays as it is.
    if (!registry.hasSegue(Storyboard::mainName, source, identifier))
        registry.addSegue(Storyboard::mainName, source, SegueTemplate::modal(identifier, QString::fromLatin1(destination)));
}

}  // namespace

void SettingsScenes::registerScenes(SceneRegistry& registry) {
    const QString main = Storyboard::mainName;
    registry.registerScene(main, QString::fromLatin1(settings), [] { return new SettingsViewController; });
    // The drawer looks its inner scene up by name when it is made, so both registrations must use
    // the same constant.
    registry.registerScene(main, QString::fromLatin1(settingsNavigation), drawerOf(registry, settings));
    registry.registerScene(main, QString::fromLatin1(acknowledgements), [] { return new AcknowledgementsViewController; });
    registry.registerScene(main, QString::fromLatin1(acknowledgementsNavigation), drawerOf(registry, acknowledgements));
    addModalSegue(registry, QString::fromLatin1(settings), SettingsViewController::acknowledgementsSegue,
                  acknowledgementsNavigation);
    // Only the segue is added for the main scene; the scene itself is not registered here.
    addModalSegue(registry, QString::fromLatin1(mainScene), QString::fromLatin1(settingsSegue), settingsNavigation);
    // The pickers belong to the other storyboard, so they must be asked for under that name and
    // not under the main one.
    registry.registerScene(Storyboard::viRedName, SpeechVoicesViewController::identifier,
                           [] { return new SpeechVoicesViewController; });
    registry.registerScene(Storyboard::viRedName, TargetPlatformOptionsViewController::identifier,
                           [] { return new TargetPlatformOptionsViewController; });
    SettingsViewCell::registerNib();
    SettingsViewCellToggle::registerNib();
}

}  // namespace kuldar
