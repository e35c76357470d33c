#include "app/shell/navigation/NavContainerScenes.h"

#include "app/account/signin/ChooseLoginViewController.h"
#include "app/platform/SceneRegistry.h"
#include "app/shell/navigation/NavContainerViewController.h"
#include "app/shell/navigation/NavSectionPlaceholder.h"
#include "app/ui/kit/bars/SectionNavScenes.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/popups/presentation/DrawerNavigationController.h"

namespace kuldar {

namespace {

struct PlaceholderScene {
    QString storyboard;
    QString scene;
    const char* name;
    const char* whatComes;
};

void registerPlaceholder(SceneRegistry& registry, const PlaceholderScene& scene) {
    if (registry.hasScene(scene.storyboard, scene.scene)) return;
    const QString name = QString::fromLatin1(scene.name);
    const QString whatComes = QString::fromLatin1(scene.whatComes);
    registry.registerScene(scene.storyboard, scene.scene, [name, whatComes] { return new NavSectionPlaceholder(name, whatComes); });
}

// A drawer over a placeholder, opened from the container by a modal segue of the same name.
void registerDrawer(SceneRegistry& registry, const QString& segue, const QString& scene, const char* name, const char* whatComes) {
    const QString& main = Storyboard::mainName;
    if (!registry.hasScene(main, scene)) {
        const QString title = QString::fromLatin1(name);
        const QString message = QString::fromLatin1(whatComes);
        registry.registerScene(main, scene, [title, message] {
            return new DrawerNavigationController(new NavSectionPlaceholder(title, message), 600);
        });
    }
    if (!registry.hasSegue(main, NavContainerViewController::sceneIdentifier, segue))
        registry.addSegue(main, NavContainerViewController::sceneIdentifier, SegueTemplate::modal(segue, scene));
}

// The robot connection screens are the "Connection" storyboard's initial scene, whoever
// registers it; until someone does, a placeholder drawer stands there.
void registerConnection(SceneRegistry& registry) {
    const QString& connection = Storyboard::connectionName;
    if (!registry.hasInitialScene(connection)) {
        const QString placeholder = QStringLiteral("ConnectionPlaceholder");
        registry.registerScene(connection, placeholder, [] {
            return new DrawerNavigationController(
                new NavSectionPlaceholder(QStringLiteral("Connect To Robot"), QStringLiteral("Finding and connecting robots comes here.")),
                600);
        });
        registry.setInitialScene(connection, placeholder);
    }
    const QString& main = Storyboard::mainName;
    if (!registry.hasSegue(main, NavContainerViewController::sceneIdentifier, NavContainerViewController::connectionSegue))
        registry.addSegue(main, NavContainerViewController::sceneIdentifier,
                          SegueTemplate::modal(NavContainerViewController::connectionSegue, QString(), std::nullopt, connection));
}

}  // namespace

void NavContainerScenes::registerScenes(SceneRegistry& registry) {
    const QString& main = Storyboard::mainName;
    const QString& scene = NavContainerViewController::sceneIdentifier;
    registry.registerScene(main, scene, [] { return new NavContainerViewController; });
    // The main bar must come first: preparing the sub bar opens the default section with it.
    const QString mainBar = QString::fromLatin1(mainSectionNavSegue);
    const QString subBar = QString::fromLatin1(subSectionNavSegue);
    if (!registry.hasSegue(main, scene, mainBar))
        registry.addSegue(main, scene,
                          SegueTemplate::embed(mainBar, QString::fromLatin1(SectionNavScenes::mainSectionNav),
                                               QStringLiteral("mainSectionNavContainer")));
    if (!registry.hasSegue(main, scene, subBar))
        registry.addSegue(main, scene,
                          SegueTemplate::embed(subBar, QString::fromLatin1(SectionNavScenes::subSectionNav),
                                               QStringLiteral("subSectionNavContainer")));

    const QString& views = Storyboard::collectionViewsName;
    const QString& activities = Storyboard::activitiesName;
    const QString& programs = Storyboard::programsName;
    const PlaceholderScene placeholders[] = {
        {views, QStringLiteral("CRVNestedContent"), "Corvane", "The Corvane curriculum comes here."},
        {activities, QStringLiteral("MyWorkbook"), "Workbook", "The activities you started come here."},
        {activities, QStringLiteral("KuldarActivities"), "Kuldar", "Activities by Kuldar come here."},
        {activities, QStringLiteral("CommunityActivities"), "Community", "Activities shared by the community come here."},
        {activities, QStringLiteral("Activities"), "Activities", "Activities come here."},
        {activities, NavContainerViewController::classesScene, "Classes", "Your classes come here."},
        {programs, QStringLiteral("MyPrograms"), "My Programs", "The programs you made come here."},
        {programs, QStringLiteral("KuldarPrograms"), "Kuldar Programs", "Programs by Kuldar come here."},
        {programs, QStringLiteral("Programs"), "Programs", "Programs come here."},
        {main, QStringLiteral("Driving"), "Drive", "Driving your robot comes here."},
    };
    // The teachers' and parents' sections open these storyboards' initial screens.
    const bool activitiesInitial = !registry.hasScene(activities, QStringLiteral("Activities"));
    const bool programsInitial = !registry.hasScene(programs, QStringLiteral("Programs"));
    for (const PlaceholderScene& placeholder : placeholders) registerPlaceholder(registry, placeholder);
    if (activitiesInitial) registry.setInitialScene(activities, QStringLiteral("Activities"));
    if (programsInitial) registry.setInitialScene(programs, QStringLiteral("Programs"));

    registerDrawer(registry, QStringLiteral("profileSegue"), QStringLiteral("ProfileNavigation"), "Profile",
                   "Your profile and account come here.");
    registerDrawer(registry, QStringLiteral("threeDSegue"), QStringLiteral("ThreeDNavigation"), "Robot Models",
                   "3D models of the robots come here.");
    registerDrawer(registry, QStringLiteral("navContainerActivityDetails"), QStringLiteral("ActivityDetailsNavigation"),
                   "Activity Details", "An activity's details come here.");
    registerDrawer(registry, QStringLiteral("navContainerProgramDetails"), QStringLiteral("ProgramDetailsNavigation"),
                   "Program Details", "A program's details come here.");
    registerDrawer(registry, QStringLiteral("KDRQRCodeReader"), QStringLiteral("QRCodeReaderNavigation"), "QR Code Reader",
                   "Scanning a QR code comes here.");
    registerDrawer(registry, NavContainerViewController::robotOptionsSegue, QStringLiteral("RobotOptionsNavigation"),
                   "Connection", "The connected robot's options come here.");
    registerConnection(registry);
    // Back to the sign-in choice below, however many screens (the class-code sign-in's) lie between.
    if (!registry.hasSegue(main, scene, NavContainerViewController::unwindToChooseLoginSegue))
        registry.addSegue(main, scene,
                          SegueTemplate::unwind(NavContainerViewController::unwindToChooseLoginSegue, ChooseLoginViewController::unwindAction));
}

}  // namespace kuldar
