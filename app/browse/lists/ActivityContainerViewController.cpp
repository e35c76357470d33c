/*
 * Builds the tabs of the Activities section from a list of scenes chosen by who is signed in, and
 * leaves showing them to the base class. The base asks viewControllers() for pages when the view
 * loads and again after a login change, which arrives as a notification and ends in reloadPages().
 * Page positions follow the order in pageScenes(), and viewWillAppear relies on that order when a
 * tutorial ends.
 */
#include "app/browse/lists/ActivityContainerViewController.h"

#include "app/account/AccountManager.h"
#include "app/foundation/core/Profile.h"
#include "app/analytics/Analytics.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/PageMenu.h"
#include "app/platform/SceneRegistry.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/kit/base/Storyboard.h"

namespace kuldar {

namespace {

// The tab titles the pages carry in the section.
QString pageTitle(const QString& scene) {
    if (scene == ActivityContainerViewController::workbookScene)
        return Macros::trovString(QStringLiteral("Workbook"), QStringLiteral("Workbook sub-navigation button"));
    if (scene == ActivityContainerViewController::kuldarScene)
        return Macros::trovString(QStringLiteral("Kuldar"), QStringLiteral("Kuldar sub-navigation button"));
    if (scene == ActivityContainerViewController::communityScene)
        return Macros::trovString(QStringLiteral("Community"), QStringLiteral("Community sub-navigation button"));
    if (scene == ActivityContainerViewController::premiumScene)
        return Macros::trovString(QStringLiteral("Corvane"), QStringLiteral("Corvane sub-navigation button"));
    // Reached by the assignments scene, but also by a scene that matches none of the tests above,
    // so a new scene needs its own branch.
    return Macros::trovString(QStringLiteral("Assignments"), QStringLiteral("Assignments tab title"));
}

}  // namespace

ActivityContainerViewController::ActivityContainerViewController(QWidget* parent) : ContainerViewController(parent) {}

// The observer goes with this screen (its context).
ActivityContainerViewController::~ActivityContainerViewController() = default;

QStringList ActivityContainerViewController::pageScenes() {
    QStringList scenes{workbookScene, kuldarScene, communityScene, premiumScene};
    const Profile* user = AccountManager::sharedInstance().currentUser();
    // A null user means nobody is signed in: signed-out users and students get four pages, other
    // users five. Assignments goes last, so the other pages keep their positions.
    if (user && !user->isStudent()) scenes << assignmentsScene;
    return scenes;
}

QList<ViewController*> ActivityContainerViewController::viewControllers() {
    QList<ViewController*> pages;
    for (const QString& scene : pageScenes()) {
        // Pages are made anew on each call; to learn just which scenes apply, ask pageScenes(),
        // which makes no screens.
        ViewController* page = SceneRegistry::shared().instantiate(Storyboard::activitiesName, scene);
        page->setTitle(pageTitle(scene));
        pages << page;
    }
    return pages;
}

std::optional<QString> ActivityContainerViewController::qrTappedSource() const { return Analytics::word(&PropertyValue::activity); }

void ActivityContainerViewController::loginChanged() { reloadPages(); }

void ActivityContainerViewController::viewDidLoad() {
    ContainerViewController::viewDidLoad();
    NotificationCenter::defaultCenter().addObserver(LoginChangedNotification, this, [this](const Notification&) { loginChanged(); });
}

void ActivityContainerViewController::viewWillAppear(bool animated) {
    ContainerViewController::viewWillAppear(animated);
    AccountManager& account = AccountManager::sharedInstance();
    const int state = account.tutorialState();
    // The steps after the program tutorials end here, on the workbook or, signed out, on the
    // maker's activities.
    if (state == AccountManager::programTutorialCanvas || state == AccountManager::textProgramTutorialNext) {
        // These are positions in pageScenes(), so a change of order there must be carried over
        // here.
        moveToPage(account.isLoggedIn() ? 0 : 1);
        account.endTutorial(state);
    }
    // The base reverses the pages for this layout, so the first scene has the last index: of five
    // pages the workbook is at 4.
    if (userInterfaceLayoutDirection() == Qt::RightToLeft && pageViewController()) {
        moveToPage(int(pageViewController()->controllerArray().size()) - 1);
    }
}

}  // namespace kuldar
