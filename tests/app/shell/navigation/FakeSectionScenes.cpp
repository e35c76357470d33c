#include "tests/app/shell/navigation/FakeSectionScenes.h"

#include "tests/app/drive/DrivingScreenDouble.h"
#include "tests/app/shell/navigation/FakeSection.h"

#include "app/platform/SceneRegistry.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/popups/presentation/DrawerNavigationController.h"

namespace kuldar::test {

namespace {

// The check comes first because a test's own scene under the same storyboard and name must not be
// replaced; in that case the factory is simply dropped.
void registerOnce(SceneRegistry& registry, const QString& storyboard, const QString& scene, SceneRegistry::Factory factory) {
    if (!registry.hasScene(storyboard, scene)) registry.registerScene(storyboard, scene, std::move(factory));
}

void registerSection(SceneRegistry& registry, const QString& storyboard, const QString& scene, const QString& name) {
    // The name is captured by value: the factory outlives this call, and a captured reference
    // would dangle.
    registerOnce(registry, storyboard, scene, [name] { return new FakeSection(name); });
}

void registerDrawer(SceneRegistry& registry, const QString& storyboard, const QString& scene, const QString& name) {
    registerOnce(registry, storyboard, scene, [name] { return new DrawerNavigationController(new FakeSection(name), 600); });
}

}  // namespace

void FakeSectionScenes::registerScenes(SceneRegistry& registry) {
    const QString& views = Storyboard::collectionViewsName;
    const QString& activities = Storyboard::activitiesName;
    const QString& programs = Storyboard::programsName;
    const QString& main = Storyboard::mainName;
    // The third argument is the identifier the scene is looked up by, the fourth the name the fake
    // shows. They may differ: "StudentMyPrograms" opens a screen named "Class Programs".
    registerSection(registry, views, QStringLiteral("CRVNestedContent"), QStringLiteral("Corvane"));
    registerSection(registry, activities, QStringLiteral("MyWorkbook"), QStringLiteral("Workbook"));
    registerSection(registry, activities, QStringLiteral("KuldarActivities"), QStringLiteral("Kuldar"));
    registerSection(registry, activities, QStringLiteral("CommunityActivities"), QStringLiteral("Community"));
    registerSection(registry, activities, QStringLiteral("Activities"), QStringLiteral("Activities"));
    registerSection(registry, activities, QStringLiteral("TeacherClasses"), QStringLiteral("Classes"));
    registerSection(registry, programs, QStringLiteral("MyPrograms"), QStringLiteral("My Programs"));
    registerSection(registry, programs, QStringLiteral("KuldarPrograms"), QStringLiteral("Kuldar Programs"));
    registerSection(registry, programs, QStringLiteral("Programs"), QStringLiteral("Programs"));
    registerSection(registry, programs, QStringLiteral("StudentMyPrograms"), QStringLiteral("Class Programs"));
    registerSection(registry, programs, QStringLiteral("StudentPrograms"), QStringLiteral("Class Resources"));
    // By now the "Activities" scene exists, whether from the test or from above, so the initial
    // scene names something that can be made. The same holds for "Programs" below.
    if (!registry.hasInitialScene(activities)) registry.setInitialScene(activities, QStringLiteral("Activities"));
    if (!registry.hasInitialScene(programs)) registry.setInitialScene(programs, QStringLiteral("Programs"));
    registerOnce(registry, main, QStringLiteral("Driving"), [] { return newDrivingScreenOverRecordingRobot(); });

    registerDrawer(registry, main, QStringLiteral("ProfileNavigation"), QStringLiteral("Profile"));
    registerDrawer(registry, main, QStringLiteral("ThreeDNavigation"), QStringLiteral("Robot Models"));
    registerDrawer(registry, main, QStringLiteral("ActivityDetailsNavigation"), QStringLiteral("Activity Details"));
    registerDrawer(registry, main, QStringLiteral("ProgramDetailsNavigation"), QStringLiteral("Program Details"));
    registerDrawer(registry, main, QStringLiteral("QRCodeReaderNavigation"), QStringLiteral("QR Code Reader"));
    registerDrawer(registry, main, QStringLiteral("RobotOptionsNavigation"), QStringLiteral("Connection"));
    const QString& connection = Storyboard::connectionName;
    // Here the check covers the scene as well: if a test chose its own initial connection scene,
    // FakeConnection is not registered at all. Otherwise the scene is registered first and then
    // made the initial one.
    if (!registry.hasInitialScene(connection)) {
        registerDrawer(registry, connection, QStringLiteral("FakeConnection"), QStringLiteral("Connect To Robot"));
        registry.setInitialScene(connection, QStringLiteral("FakeConnection"));
    }
}

}  // namespace kuldar::test
