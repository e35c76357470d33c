/*
 * Shows the sign-in screen inside a card on a scrolling page. The constructor builds the card at
 * its default height, and viewDidLoad adds its look and the footer. The login type set by the
 * screen before is passed on in prepareForSegue, which also picks the card's height, so the type
 * must be set before the embed segue runs.
 */
#include "app/account/signin/StandaloneEmbeddedLoginContainerViewController.h"

#include "app/account/signin/AccountLoginViewController.h"
#include "app/platform/Segue.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QVBoxLayout>

namespace kuldar {

StandaloneEmbeddedLoginContainerViewController::StandaloneEmbeddedLoginContainerViewController(QWidget* parent)
    : OnboardingEntryViewController(parent), card_(makeCard(column())) {
    setObjectName(QStringLiteral("StandaloneEmbeddedLoginContainerViewController"));
    // The embed segue is registered with this same name as its container, so the two must stay
    // equal.
    card_->setObjectName(containerName);
    auto* cardLayout = new QVBoxLayout(card_);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    card_->setFixedSize(480, defaultCardHeight);
    auto* layout = new QVBoxLayout(column());
    layout->setContentsMargins(0, 24, 0, 0);
    layout->addWidget(card_, 0, Qt::AlignHCenter);
    layout->addStretch();
}

void StandaloneEmbeddedLoginContainerViewController::viewDidLoad() {
    OnboardingEntryViewController::viewDidLoad();
    ViewQuadrilateral::makeRounded(card_, cardCornerRadius);
    ViewQuadrilateral::addDropShadow(card_, cardShadowOpacity);
    setUpFooterAndNoUserData(scrollContentView());
}

// The navigation bar stays as the screen below left it.
void StandaloneEmbeddedLoginContainerViewController::viewWillAppear(bool animated) {
    // Goes past the direct base class to ViewController, so the entry screens' own step on
    // appearing is skipped.
    ViewController::viewWillAppear(animated);
    scrollToTop();
}

void StandaloneEmbeddedLoginContainerViewController::prepareForSegue(Segue& segue, const QVariant& sender) {
    OnboardingEntryViewController::prepareForSegue(segue, sender);
    auto* signIn = qobject_cast<AccountLoginViewController*>(segue.destination());
    if (!signIn) return;
    signIn->setLoginType(loginType_);
    // A student on an iPad keeps the height of 560; a teacher, or a student elsewhere, gets 680.
    if (loginType_ == NavSectionLoginType::Teacher || (loginType_ == NavSectionLoginType::Student && !Macros::isIpad()))
        card_->setFixedHeight(tallCardHeight);
}

}  // namespace kuldar
