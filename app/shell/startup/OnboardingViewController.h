#pragma once

#include "app/shell/startup/StartupPlaceholderScreen.h"
#include "app/ui/popups/services/NoUserDataPopupService.h"

#include <memory>

namespace kuldar {

class AttributedLabelUrlOpener;
class SolidButton;

// The first screen after the splash (the initial screen of the storyboard "Onboarding") until
// the accounts subsystem brings sign-in and sign-up: it says so and lets the user go on as a
// guest into the main screens. Its legal footer stands on a strip of the bars' colour (the footer
// is white); the footer's maker's icon, clicked three times, starts the "No User Data" exchange.
class OnboardingViewController : public StartupPlaceholderScreen {
    Q_OBJECT
public:
    static constexpr int footerHeight = 72;

    OnboardingViewController();
    ~OnboardingViewController() override;

    SolidButton* guestButton() const { return guest_; }
    QWidget* footerView() const { return footer_; }
    NoUserDataPopupService& noUserDataPopupService() { return noUserData_; }

protected:
    void viewWillAppear(bool animated) override;
    void traitCollectionDidChange(const TraitCollection& previous) override;

private:
    SolidButton* guest_;
    QWidget* footer_;
    NoUserDataPopupService noUserData_;
    std::unique_ptr<AttributedLabelUrlOpener> footerLinks_;
};

}  // namespace kuldar
