/*
 * Supplies the pages of the programs section and returns to the first one when the login changes.
 * The order in pageScenes() decides both the page order and which page loginChanged() lands on.
 * The pages are built through the scene registry, so their scenes have to be registered under the
 * programs storyboard before viewControllers() is called.
 */
#include "app/programs/screens/ProgramsContainerViewController.h"

#include "app/account/AccountManager.h"
#include "app/analytics/Analytics.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/SceneRegistry.h"
#include "app/programs/screens/KuldarProgramsViewController.h"
#include "app/programs/screens/MyProgramsViewController.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/kit/base/Storyboard.h"

namespace kuldar {

namespace {

// The tab titles, those of the section's sub-navigation.
QString pageTitle(const QString& scene) {
    // Scenes are told apart by identifier, and whatever is not the user's list gets the samples
    // title; a third page would need its own case here.
    if (scene == MyProgramsViewController::sceneIdentifier)
        return Macros::trovString(QStringLiteral("My Programs"), QStringLiteral("My programs sub-navigation button"));
    return Macros::trovString(QStringLiteral("Kuldar Programs"), QStringLiteral("Kuldar programs sub-navigation button"));
}

}  // namespace

ProgramsContainerViewController::ProgramsContainerViewController(QWidget* parent) : ContainerViewController(parent) {
    setObjectName(sceneIdentifier);
}

// The observer goes with this screen (its context).
ProgramsContainerViewController::~ProgramsContainerViewController() = default;

QStringList ProgramsContainerViewController::pageScenes() {
    // The user's programs must stay first, since loginChanged() moves to page 0.
    return {MyProgramsViewController::sceneIdentifier, KuldarProgramsViewController::sceneIdentifier};
}

QList<ViewController*> ProgramsContainerViewController::viewControllers() {
    QList<ViewController*> pages;
    for (const QString& scene : pageScenes()) {
        // Every call makes new controllers; none are kept here for a later call.
        ViewController* page = SceneRegistry::shared().instantiate(Storyboard::programsName, scene);
        page->setTitle(pageTitle(scene));
        pages << page;
    }
    return pages;
}

std::optional<QString> ProgramsContainerViewController::qrTappedSource() const { return Analytics::word(&PropertyValue::program); }

void ProgramsContainerViewController::viewDidLoad() {
    ContainerViewController::viewDidLoad();
    // Passing this as the context ties the observer to the screen's lifetime, so the lambda's
    // captured pointer is not used after the screen is gone.
    NotificationCenter::defaultCenter().addObserver(LoginChangedNotification, this, [this](const Notification&) { loginChanged(); });
}

}  // namespace kuldar
