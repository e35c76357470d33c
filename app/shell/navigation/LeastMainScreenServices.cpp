/*
 * Serves the main tab screen from the shared AccountManager and the two start-up importers,
 * holding no copy of their answers. Only the importer pointers and the firmware callbacks are
 * state of its own.
 */
#include "app/shell/navigation/LeastMainScreenServices.h"

#include "app/account/AccountManager.h"
#include "app/platform/Futures.h"
#include "app/shell/startup/DeepLinkParser.h"
#include "app/shell/startup/ProgramFileImport.h"

namespace kuldar {

// Ownership stays with the caller, who must keep each non-null importer alive as long as this
// object.
LeastMainScreenServices::LeastMainScreenServices(ProgramFileImport* programImporter, DeepLinkParser* deepLinkImporter)
    : programImporter_(programImporter), deepLinkImporter_(deepLinkImporter) {}

int LeastMainScreenServices::tutorialState() const { return AccountManager::sharedInstance().tutorialState(); }

void LeastMainScreenServices::endTutorial(int state) { AccountManager::sharedInstance().endTutorial(state); }

bool LeastMainScreenServices::isLoggedIn() const { return AccountManager::sharedInstance().isLoggedIn(); }

void LeastMainScreenServices::shouldShowAppReview() { AccountManager::sharedInstance().shouldShowAppReview(); }

void LeastMainScreenServices::appReviewCompleted() { AccountManager::sharedInstance().appReviewCompleted(); }

bool LeastMainScreenServices::hasProgramToImport() const { return programImporter_ && programImporter_->hasProgramToImport(); }

// A missing importer reads as no link waiting, so the screen need not know whether one was given.
bool LeastMainScreenServices::hasDeepLink() const { return deepLinkImporter_ && deepLinkImporter_->hasDeepLink(); }

// Links are loaded by the programs library, which the application installs above this layer:
// here there is nothing to open.
QFuture<DeepLinkTarget> LeastMainScreenServices::loadDeepLink() { return Futures::ready(DeepLinkTarget{}); }

// Takes both callbacks over by moving them; registering again drops the earlier pair.
void LeastMainScreenServices::setFirmwareUpdateCallbacks(Progress progress, Completion completion) {
    firmwareProgress_ = std::move(progress);
    firmwareCompletion_ = std::move(completion);
}

// The caller must accept null as no screen; FirmwareOverlay leaves its state empty and tries again
// with the next report.
FirmwareUpdateScreen* LeastMainScreenServices::createAndPresentFirmwareUpdate(ViewController&) { return nullptr; }

}  // namespace kuldar
