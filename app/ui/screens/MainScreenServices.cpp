#include "app/ui/screens/MainScreenServices.h"

#include "app/platform/Futures.h"

namespace kuldar {

namespace {

// Until the application installs its services: nobody signed in, no tutorial, nothing to
// import or open, no firmware progress, canvas or driving screen.
class NoMainScreenServices : public MainScreenServices {
public:
    int tutorialState() const override { return 0; }
    void endTutorial(int) override {}
    bool isLoggedIn() const override { return false; }
    void shouldShowAppReview() override {}
    void appReviewCompleted() override {}
    bool hasProgramToImport() const override { return false; }
    bool hasDeepLink() const override { return false; }
    QFuture<DeepLinkTarget> loadDeepLink() override { return Futures::ready(DeepLinkTarget{}); }
    void setFirmwareUpdateCallbacks(Progress, Completion) override {}
    FirmwareUpdateScreen* createAndPresentFirmwareUpdate(ViewController&) override { return nullptr; }
    void exitCanvas() override {}
    DrivingScreen* makeDrivingScreen() override { return nullptr; }
};

MainScreenServices* installed = nullptr;

}  // namespace

MainScreenServices& MainScreenServices::shared() {
    if (installed) return *installed;
    static NoMainScreenServices none;
    return none;
}

void MainScreenServices::install(MainScreenServices* services) { installed = services; }

}  // namespace kuldar
