// What reaches the main navigation container from outside the current screen: deep links (from
// the system or a scanned code), opened program files, activity codes, and a change of server
// environment chosen in the settings.
#include "app/shell/navigation/NavContainerViewController.h"

#include "app/platform/FutureEnding.h"
#include "app/platform/UINavigationController.h"
#include "app/foundation/core/Macros.h"
#include "app/shell/navigation/DeepLinkWebPage.h"
#include "app/ui/screens/MainScreenServices.h"
#include "app/ui/screens/MyProgramsScreen.h"
#include "app/shell/navigation/NavContainerServices.h"
#include "app/shell/settings/TargetPlatformHelper.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/popups/pickers/ActivityCodePopupScreen.h"

namespace kuldar {

namespace {
constexpr int filterOptionsNotInitialized = 0;
}  // namespace

void NavContainerViewController::checkImport() {
    checkDeepLink();
    if (!MainScreenServices::shared().hasProgramToImport()) return;
    const QString programs = Macros::trovString(QStringLiteral("Programs"), QStringLiteral("Programs button title"));
    for (const NavButtonInfo& info : mainSectionButtons(loginType())) {
        if (info.name != programs) continue;
        // My Programs imports the file when it appears; when it is already up it is told to.
        if (auto* myPrograms = dynamic_cast<MyProgramsScreen*>(coreSection_.data()))
            myPrograms->performViewDidAppear();
        else if (mainSectionNav_)
            mainSectionNav_->selectButton(info);
    }
}

void NavContainerViewController::checkDeepLink() {
    MainScreenServices& services = MainScreenServices::shared();
    if (!services.hasDeepLink()) return;
    services.exitCanvas();
    closePresentedScreens();
    startActivityWithText(*this, Macros::trovString(QStringLiteral("Loading..."), QStringLiteral("loading text")));
    Futures::handleToEnd(
        services.loadDeepLink(), this,
        [this](const DeepLinkTarget& target) {
            stopActivity(*this);
            openDeepLinkTarget(target);
        },
        [this](const Error& error) { showError(*this, error); });
}

// A started activity (a challenge) opens in the activity details too, which take either.
void NavContainerViewController::openDeepLinkTarget(const DeepLinkTarget& target) {
    switch (target.kind) {
    case DeepLinkTarget::Kind::Program: performSegue(programDetailsSegue, target.model); return;
    case DeepLinkTarget::Kind::Activity:
    case DeepLinkTarget::Kind::Challenge: performSegue(activityDetailsSegue, target.model); return;
    case DeepLinkTarget::Kind::Url: DeepLinkWebPage::open(*this, target.url); return;
    case DeepLinkTarget::Kind::Other: return;
    }
}

void NavContainerViewController::scannedQRCode() { checkDeepLink(); }

void NavContainerViewController::didTapAtActivityCodeButton() {
    ViewController* from = navigationController();
    if (!from) from = this;
    QPointer<NavContainerViewController> self(this);
    ActivityCodePopupScreen::showPopupActivityCodeFrom(from, [self](const QVariant& activity) {
        if (self) self->performSegue(activityDetailsSegue, activity);
    });
}

void NavContainerViewController::didTapAtQRButton() { checkCameraAuthorization(); }

// Nothing waits for the new configuration or the filters: their owners report their failures,
// and the user is back at the sign-in choice whatever they give.
void NavContainerViewController::willChangeTargetPlatform() {
    signOutTapped();
    NavContainerServices& services = NavContainerServices::shared();
    services.updateWithActiveConfig(TargetPlatformHelper::currentTargetPlatformConfig());
    services.downloadConfig();
    services.setFilterOptionsInitializationState(filterOptionsNotInitialized);
    services.initializeFilterOptionsFromServer();
    services.setupRequestManager();
}

}  // namespace kuldar
