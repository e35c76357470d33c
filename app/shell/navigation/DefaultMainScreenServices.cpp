/*
 * Answers the main tab screen by forwarding to the shared AccountManager and to the two importers
 * given at construction. Account and importer answers are not cached, so each call reads the
 * current state.
 */
#include "app/shell/navigation/DefaultMainScreenServices.h"

#include "app/account/AccountManager.h"
#include "app/platform/Futures.h"
#include "app/ui/screens/DeepLinkParser.h"
#include "app/ui/screens/ProgramFileImport.h"

namespace kuldar {

// The raw pointers are kept for the object's whole life, so a non-null importer must outlive it.
DefaultMainScreenServices::DefaultMainScreenServices(ProgramFileImport* programImporter, DeepLinkParser* deepLinkImporter)
    : programImporter_(programImporter), deepLinkImporter_(deepLinkImporter) {}

int DefaultMainScreenServices::tutorialState() const { return AccountManager::sharedInstance().tutorialState(); }

void DefaultMainScreenServices::endTutorial(int state) { AccountManager::sharedInstance().endTutorial(state); }

bool DefaultMainScreenServices::isLoggedIn() const { return AccountManager::sharedInstance().isLoggedIn(); }

void DefaultMainScreenServices::shouldShowAppReview() { AccountManager::sharedInstance().shouldShowAppReview(); }

void DefaultMainScreenServices::appReviewCompleted() { AccountManager::sharedInstance().appReviewCompleted(); }

// Without an importer the answer is false, the same as having nothing to import.
bool DefaultMainScreenServices::hasProgramToImport() const { return programImporter_ && programImporter_->hasProgramToImport(); }

bool DefaultMainScreenServices::hasDeepLink() const { return deepLinkImporter_ && deepLinkImporter_->hasDeepLink(); }

// Links are loaded by the programs library, which the application installs above this layer:
// here there is nothing to open.
QFuture<DeepLinkTarget> DefaultMainScreenServices::loadDeepLink() { return Futures::ready(DeepLinkTarget{}); }

// A later call replaces the earlier pair.
void DefaultMainScreenServices::setFirmwareUpdateCallbacks(Progress progress, Completion completion) {
    firmwareProgress_ = std::move(progress);
    firmwareCompletion_ = std::move(completion);
}

// Null is an expected answer: FirmwareOverlay::progress then returns before using a screen and
// asks again at the next report.
FirmwareUpdateScreen* DefaultMainScreenServices::createAndPresentFirmwareUpdate(ViewController&) { return nullptr; }

}  // namespace kuldar
