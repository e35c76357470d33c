#include "app/shell/navigation/NavContainerScenes.h"

#include "app/account/signin/ChooseLoginViewController.h"
#include "app/platform/SceneRegistry.h"
#include "app/shell/navigation/NavContainerViewController.h"
#include "app/ui/kit/bars/SectionNavScenes.h"
#include "app/ui/kit/base/Storyboard.h"

namespace kuldar {

namespace {

void addSegueOnce(SceneRegistry& registry, SegueTemplate segue) {
    const QString& main = Storyboard::mainName;
    if (!registry.hasSegue(main, NavContainerViewController::sceneIdentifier, segue.identifier))
        registry.addSegue(main, NavContainerViewController::sceneIdentifier, std::move(segue));
}

}  // namespace

void NavContainerScenes::registerScenes(SceneRegistry& registry) {
    const QString& main = Storyboard::mainName;
    registry.registerScene(main, NavContainerViewController::sceneIdentifier, [] { return new NavContainerViewController; });
    // The main bar must come first: preparing the sub bar opens the default section with it.
    addSegueOnce(registry, SegueTemplate::embed(QString::fromLatin1(mainSectionNavSegue), QString::fromLatin1(SectionNavScenes::mainSectionNav),
                                                QStringLiteral("mainSectionNavContainer")));
    addSegueOnce(registry, SegueTemplate::embed(QString::fromLatin1(subSectionNavSegue), QString::fromLatin1(SectionNavScenes::subSectionNav),
                                                QStringLiteral("subSectionNavContainer")));

    // The drawers, each presented by a modal segue from the container.
    const std::pair<QString, QString> drawers[] = {
        {QStringLiteral("profileSegue"), QStringLiteral("ProfileNavigation")},
        {QStringLiteral("threeDSegue"), QStringLiteral("ThreeDNavigation")},
        {NavContainerViewController::activityDetailsSegue, QStringLiteral("ActivityDetailsNavigation")},
        {NavContainerViewController::programDetailsSegue, QStringLiteral("ProgramDetailsNavigation")},
        {NavContainerViewController::qrCodeReaderSegue, QStringLiteral("QRCodeReaderNavigation")},
        {NavContainerViewController::robotOptionsSegue, QStringLiteral("RobotOptionsNavigation")},
    };
    for (const auto& [segue, scene] : drawers) addSegueOnce(registry, SegueTemplate::modal(segue, scene));
    // The robot connection screens are the "Connection" storyboard's initial scene.
    addSegueOnce(registry, SegueTemplate::modal(NavContainerViewController::connectionSegue, QString(), std::nullopt,
                                                Storyboard::connectionName));
    // Back to the sign-in choice below, however many screens (the class-code sign-in's) lie between.
    addSegueOnce(registry,
                 SegueTemplate::unwind(NavContainerViewController::unwindToChooseLoginSegue, ChooseLoginViewController::unwindAction));
}

}  // namespace kuldar
