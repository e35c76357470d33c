#pragma once

#include "app/shell/startup/StartupPlaceholderScreen.h"
#include "app/ui/popups/services/NoUserDataPopupService.h"

#include <memory>

namespace kuldar {

class AttributedLabelUrlOpener;
class SolidButton;

// The first screen after the splash (the initial screen of the storyboard "Onboarding") until
// the sign-in entry screens are built: it opens the sign-in screen or lets the user go on as a
// guest into the main screens. Its legal footer stands on a strip of the bars' colour (the footer
// is white); the footer's maker's icon, clicked three times, starts the "No User Data" exchange.
// A signed-in user, or a guest whose last visit ended on the main screens, goes straight on.
class OnboardingViewController : public StartupPlaceholderScreen {
    Q_OBJECT
public:
    static constexpr int footerHeight = 72;
    // YES while the user was last on the main screens (the main navigation writes it as it
    // shows), NO from the moment this screen shows.
    static inline const QString wasPastLandingScreensKey = QStringLiteral("wasPastLandingScreens");

    OnboardingViewController();
    ~OnboardingViewController() override;

    SolidButton* guestButton() const { return guest_; }
    SolidButton* signInButton() const { return signIn_; }
    // Pushes the sign-in screen ("Onboarding" / "AccountLogin").
    void openSignIn();
    QWidget* footerView() const { return footer_; }
    NoUserDataPopupService& noUserDataPopupService() { return noUserData_; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void traitCollectionDidChange(const TraitCollection& previous) override;

private:
    static bool shouldGoStraightOn();

    SolidButton* guest_;
    SolidButton* signIn_;
    QWidget* footer_;
    NoUserDataPopupService noUserData_;
    std::unique_ptr<AttributedLabelUrlOpener> footerLinks_;
    bool goingStraightOn_ = false;
};

}  // namespace kuldar
