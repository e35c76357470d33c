#include "app/shell/navigation/LeastMainScreenServices.h"

#include "app/account/AccountManager.h"
#include "app/account/SettingsModel.h"
#include "app/platform/Futures.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/StringTable.h"
#include "app/shell/core/ShellNotifications.h"
#include "app/shell/startup/DeepLinkParser.h"
#include "app/shell/startup/ProgramFileImport.h"

namespace kuldar {

namespace {
constexpr unsigned reviewLaunches = 5;
constexpr int reviewOwnPrograms = 5;
}  // namespace

LeastMainScreenServices::LeastMainScreenServices(ProgramFileImport* programImporter, DeepLinkParser* deepLinkImporter)
    : programImporter_(programImporter), deepLinkImporter_(deepLinkImporter) {}

bool LeastMainScreenServices::isReviewDue(const SettingsModel* settings, int ownProgramCount) {
    return settings && !settings->completedReview() && settings->appLaunchCount() >= reviewLaunches &&
           ownProgramCount >= reviewOwnPrograms;
}

int LeastMainScreenServices::tutorialState() const { return AccountManager::sharedInstance().tutorialState(); }

void LeastMainScreenServices::endTutorial(int state) {
    AccountManager& accounts = AccountManager::sharedInstance();
    if (accounts.tutorialState() == state) accounts.startTutorial(0);
}

bool LeastMainScreenServices::isLoggedIn() const { return AccountManager::sharedInstance().isLoggedIn(); }

void LeastMainScreenServices::shouldShowAppReview() {
    // No stored programs are counted until the programs library keeps them.
    if (isReviewDue(AccountManager::sharedInstance().settings().get(), 0))
        NotificationCenter::defaultCenter().post(ShowAppReviewNotification);
}

void LeastMainScreenServices::appReviewCompleted() {
    AccountManager& accounts = AccountManager::sharedInstance();
    const std::shared_ptr<SettingsModel> settings = accounts.settings();
    if (!settings) return;
    settings->setCompletedReview(true);
    accounts.saveSettings(settings);
}

bool LeastMainScreenServices::hasProgramToImport() const { return programImporter_ && programImporter_->hasProgramToImport(); }

bool LeastMainScreenServices::hasDeepLink() const { return deepLinkImporter_ && deepLinkImporter_->hasDeepLink(); }

QFuture<DeepLinkTarget> LeastMainScreenServices::loadDeepLink() {
    return Futures::failed<DeepLinkTarget>(
        Error(QStringLiteral("DeepLink"), 1, localized(QStringLiteral("Opening links to programs and activities comes in a later version."))));
}

void LeastMainScreenServices::setFirmwareUpdateCallbacks(Progress progress, Completion completion) {
    firmwareProgress_ = std::move(progress);
    firmwareCompletion_ = std::move(completion);
}

FirmwareUpdateScreen* LeastMainScreenServices::createAndPresentFirmwareUpdate(ViewController&) { return nullptr; }

}  // namespace kuldar
