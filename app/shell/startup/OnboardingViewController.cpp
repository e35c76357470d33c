/*
 * Builds the welcome screen's two buttons and legal footer, and decides on loading whether the
 * user skips it. The guest button logs in as a guest and starts the main screens; the other pushes
 * the sign-in screen. When shouldGoStraightOn() holds, viewDidLoad() has the main screens started
 * on a later turn of the main queue, and goingStraightOn_ keeps viewDidAppear() from clearing the
 * stored flag in the meantime.
 */
#include "app/shell/startup/OnboardingViewController.h"

#include "app/account/AccountManager.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/StringTable.h"
#include "app/platform/UINavigationController.h"
#include "app/platform/UserDefaults.h"
#include "app/shell/screens/ViewControllerBarItems.h"
#include "app/shell/screens/ViewControllerPresentation.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/controller/AttributedLabelUrlOpener.h"
#include "app/ui/kit/controller/ViewControllerLegalFooter.h"
#include "app/ui/kit/controller/ViewControllerNavigationBar.h"
#include "app/ui/kit/views/SolidButton.h"

#include "link/platform/MainQueue.h"

#include <QPointer>
#include <QVBoxLayout>

namespace kuldar {

OnboardingViewController::OnboardingViewController()
    : StartupPlaceholderScreen(localized(QStringLiteral("Welcome to Kuldar Quev")),
                               localized(QStringLiteral("Sign in with your account, or use the app as a guest."))),
      guest_(new SolidButton(this)), signIn_(new SolidButton(this)), footer_(new QWidget(this)) {
    setObjectName(QStringLiteral("OnboardingViewController"));
    guest_->setTitle(localized(QStringLiteral("Continue as Guest")));
    guest_->setTitleFont(TrovFont::boldTitleTrovFontOfSize(17));
    guest_->setTitleColor(QColor(Qt::white));
    guest_->setFillColor(TrovColor::quevBlue().toQColor());
    guest_->setCornerRadius(22);
    guest_->setFixedSize(260, 44);
    controlsLayout()->addWidget(guest_);
    connect(guest_, &SolidButton::clicked, this, [this] {
        AccountManager::sharedInstance().loginAsGuest();
        startMainStoryboard(*this);
    });
    signIn_->setTitle(localized(QStringLiteral("Sign In")));
    signIn_->setTitleFont(TrovFont::boldTitleTrovFontOfSize(17));
    signIn_->setTitleColor(TrovColor::quevBlue().toQColor());
    signIn_->setFillColor(QColor(Qt::white));
    signIn_->setBorderColor(TrovColor::quevBlue().toQColor());
    signIn_->setBorderWidth(2);
    signIn_->setCornerRadius(22);
    signIn_->setFixedSize(260, 44);
    controlsLayout()->addWidget(signIn_);
    connect(signIn_, &SolidButton::clicked, this, &OnboardingViewController::openSignIn);
    columnLayout()->setContentsMargins(0, 40, 0, 0);
    footer_->setFixedHeight(footerHeight);
    // A plain child widget does not paint its background by itself; without this the colour set in
    // traitCollectionDidChange() would not show.
    footer_->setAutoFillBackground(true);
    columnLayout()->addWidget(footer_);
    // Called by hand to colour the strip once from the start, so footer_ must exist by now.
    traitCollectionDidChange(traitCollection());
    footerLinks_ = addLegalFooterToView(*this, *footer_, [this] { noUserData_.show(); });
}

// Defined here because the header only declares AttributedLabelUrlOpener, and unique_ptr needs the
// whole type to delete it.
OnboardingViewController::~OnboardingViewController() = default;

void OnboardingViewController::traitCollectionDidChange(const TraitCollection& previous) {
    StartupPlaceholderScreen::traitCollectionDidChange(previous);
    QPalette palette = footer_->palette();
    palette.setColor(QPalette::Window, colorForNavigationBar(*this).toQColor());
    footer_->setPalette(palette);
}

// The main screens go on top on the next turn, once this screen is on its stack; it stays
// beneath them, as the way back.
void OnboardingViewController::viewDidLoad() {
    StartupPlaceholderScreen::viewDidLoad();
    if (!shouldGoStraightOn()) return;
    // Set before the post, since the screen may appear before the queued call runs.
    goingStraightOn_ = true;
    MainQueue::shared().post([self = QPointer<OnboardingViewController>(this)] {
        if (!self) return;
        startMainStoryboard(*self);
        // Cleared once the main screens have been started: a guest's way back then counts as an
        // ordinary appearance and stores NO.
        self->goingStraightOn_ = false;
    });
}

// The sign-in screen with the default login type, on this screen's stack.
void OnboardingViewController::openSignIn() {
    UINavigationController* stack = navigationController();
    ViewController* signIn = SceneRegistry::shared().instantiate(QStringLiteral("Onboarding"), QStringLiteral("AccountLogin"));
    if (stack && signIn) stack->pushViewController(signIn, true);
}

bool OnboardingViewController::shouldGoStraightOn() {
    const AccountManager& accounts = AccountManager::sharedInstance();
    // A signed-in user goes on whatever the stored flag says; a guest needs it set, and someone
    // who is neither stays here even if it is.
    if (accounts.isLoggedIn()) return true;
    return accounts.isLoggedInAsGuest() && UserDefaults::standard().boolValue(wasPastLandingScreensKey);
}

void OnboardingViewController::viewWillAppear(bool animated) {
    StartupPlaceholderScreen::viewWillAppear(animated);
    // Done at each appearance and not once on load, so it applies again on the way back from a
    // screen above.
    hideNavigationController(*this);
}

// A guest who comes back here and quits meets this screen again at the next launch.
void OnboardingViewController::viewDidAppear(bool animated) {
    StartupPlaceholderScreen::viewDidAppear(animated);
    if (!goingStraightOn_) UserDefaults::standard().setBool(wasPastLandingScreensKey, false);
}

}  // namespace kuldar
