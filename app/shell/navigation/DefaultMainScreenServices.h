#pragma once

#include "app/ui/screens/MainScreenServices.h"

namespace kuldar {

class DeepLinkParser;
class ProgramFileImport;

// The main tab screen's services as far as the navigation layer reaches: the account manager's
// tutorial, sign-in, review prompt and settings, the start-up's importers. Loading deep links and
// firmware progress belong to libraries above this layer (the application's services add them);
// here they answer none: nothing to open, no progress, no canvas and no driving screen.
class DefaultMainScreenServices : public MainScreenServices {
public:
    // Not owned; either may be null.
    DefaultMainScreenServices(ProgramFileImport* programImporter, DeepLinkParser* deepLinkImporter);

    int tutorialState() const override;
    void endTutorial(int state) override;
    bool isLoggedIn() const override;
    void shouldShowAppReview() override;
    void appReviewCompleted() override;
    bool hasProgramToImport() const override;
    bool hasDeepLink() const override;
    QFuture<DeepLinkTarget> loadDeepLink() override;
    void setFirmwareUpdateCallbacks(Progress progress, Completion completion) override;
    FirmwareUpdateScreen* createAndPresentFirmwareUpdate(ViewController& from) override;
    void exitCanvas() override {}
    DrivingScreen* makeDrivingScreen() override { return nullptr; }

private:
    ProgramFileImport* programImporter_;
    DeepLinkParser* deepLinkImporter_;
    Progress firmwareProgress_;
    Completion firmwareCompletion_;
};

}  // namespace kuldar
