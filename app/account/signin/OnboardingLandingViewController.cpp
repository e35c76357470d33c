#include "app/account/signin/OnboardingLandingViewController.h"

#include "app/account/signin/ChooseLoginViewController.h"
#include "app/account/signin/OnboardingType.h"
#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/analytics/EventName.h"
#include "app/content/ContentManager.h"
#include "app/platform/NavigationItem.h"
#include "app/platform/Segue.h"
#include "app/platform/StringTable.h"
#include "app/platform/UserDefaults.h"
#include "app/foundation/core/Macros.h"
#include "app/foundation/core/UserDefaultHelper.h"
#include "app/foundation/core/UserDefaultKey.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/controller/LegalDocsAcceptance.h"
#include "app/ui/kit/controller/ViewControllerNavigationBar.h"
#include "app/ui/kit/inputs/Label.h"
#include "app/ui/kit/inputs/LabelTrovNative.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/popups/base/PopupViewControllerAnimation.h"
#include "app/ui/popups/factory/PopupFactory.h"
#include "app/ui/popups/pickers/ViewControllerActivityCode.h"
#include "app/ui/popups/special/PopupViewControllerLegalAcceptance.h"

#include "link/platform/MainQueue.h"

#include <QVBoxLayout>

#include <limits>

namespace kuldar {

namespace {
constexpr double titlePointSize = 17;

// The width a button's title may take: its own less the content's and the title's insets.
double titleRoom(const Button& button) {
    const EdgeInsets content = button.contentEdgeInsets();
    const EdgeInsets title = button.titleEdgeInsets();
    return button.width() - content.left - content.right - title.left - title.right;
}

constexpr QSize pictureSize(180, 120);

// The card's picture stands on its button, so that the pictures of cards whose texts take
// different numbers of lines still line up.
QWidget* landingCard(const QString& text, const QString& pictureName, Button* button, QWidget* card) {
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);
    auto* label = new Label(text, card);
    label->setFont(TrovFont::regularTrovFontOfSize(17));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    auto* picture = new ImageView(ImageColor::bundledImageNamed(pictureName), card);
    picture->setObjectName(pictureName);
    picture->setContentMode(ImageView::ContentMode::ScaleAspectFit);
    picture->setFixedSize(pictureSize);
    layout->addStretch();
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addWidget(button);
    card->setMinimumSize(300, 200);
    return card;
}
}  // namespace

OnboardingLandingViewController::OnboardingLandingViewController(QWidget* parent) : OnboardingEntryViewController(parent) {
    setObjectName(QStringLiteral("OnboardingLandingViewController"));
    buildCards();
}

void OnboardingLandingViewController::buildCards() {
    auto* layout = new QVBoxLayout(column());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(24);
    layout->addWidget(makeTopRow(help_, activityCode_));
    auto* title = new Label(localized(QStringLiteral("Where will you use Kuldar Quev?")), column());
    title->setFont(TrovFont::boldTitleTrovFontOfSize(28));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    QPalette white = title->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    title->setPalette(white);
    layout->addSpacing(24);
    layout->addWidget(title);
    classroomView_ = makeCard(column());
    school_ = makePillButton(localized(QStringLiteral("School")), TrovColor::quevBlue().toQColor(), classroomView_);
    homeView_ = makeCard(column());
    home_ = makePillButton(localized(QStringLiteral("Home")), TrovColor::quevStudentPink().toQColor(), homeView_);
    auto* cards = new QHBoxLayout;
    cards->setSpacing(32);
    cards->addStretch();
    cards->addWidget(landingCard(localized(QStringLiteral("Students and teachers")), schoolPictureName, school_, classroomView_));
    cards->addWidget(
        landingCard(localized(QStringLiteral("Parents, children and general learners")), homePictureName, home_, homeView_));
    cards->addStretch();
    layout->addLayout(cards);
    layout->addStretch();
    connect(school_, &Button::clicked, this, &OnboardingLandingViewController::pressedClassroom);
    connect(home_, &Button::clicked, this, &OnboardingLandingViewController::pressedHome);
    connect(help_, &Button::clicked, this, &OnboardingLandingViewController::pressedHelp);
    connect(activityCode_, &Button::clicked, this, &OnboardingLandingViewController::pressedActivityCode);
}

void OnboardingLandingViewController::viewDidLoad() {
    OnboardingEntryViewController::viewDidLoad();
    goOnFromStoredChoice();
    setUpFooterAndNoUserData(scrollContentView());
    navigationItem()->setLeftItems({});
    showExpiredAuthenticationIfRaised();
    setUpHelpAndActivityCode(help_, activityCode_);
    viewDidLayoutSubviews();
}

// The "No User Data" mode always takes the home path; otherwise the remembered choice, if it is
// one of the two.
void OnboardingLandingViewController::goOnFromStoredChoice() {
    if (UserDefaultHelper::boolValue(UserDefaultKey::enableNoUserDataMode)) {
        performSegueLater(OnboardingTypes::rawValue(OnboardingType::home));
        return;
    }
    const std::optional<OnboardingType> stored = OnboardingTypes::fromRawValue(UserDefaults::standard().string(OnboardingTypes::storedKey));
    if (stored) performSegueLater(OnboardingTypes::rawValue(*stored));
}

// The page is still being put on its stack as it loads: the choice goes on top on the next turn,
// with this page beneath it as the way back.
void OnboardingLandingViewController::performSegueLater(const QString& identifier) {
    MainQueue::shared().post([self = QPointer<OnboardingLandingViewController>(this), identifier] {
        if (self) self->performSegue(identifier);
    });
}

// Raised once per expiry: the flag goes down here whether or not a popup could be made.
void OnboardingLandingViewController::showExpiredAuthenticationIfRaised() {
    ContentManager& content = ContentManager::sharedInstance();
    if (!content.shouldShowExpiredAuthenticationPopup()) return;
    PopupViewControllerAnimation* popup = PopupFactory::expiredAuthentication(localized(QStringLiteral("Close")));
    expiredAuthenticationPopup_ = popup;
    if (popup) popup->showFromWindowAnimated(true);
    content.setShouldShowExpiredAuthenticationPopup(false);
}

// Offered on every appearance until the user has once accepted the terms.
void OnboardingLandingViewController::viewWillAppear(bool animated) {
    OnboardingEntryViewController::viewWillAppear(animated);
    hideNavigationControllerBackground(*this);
    scrollToTop();
    if (LegalDocsAcceptance::hasAcceptedLegalDocs()) return;
    if (PopupViewControllerLegalAcceptance* popup = PopupFactory::legalAcceptancePopup()) popup->showFromWindowAnimated(true);
}

void OnboardingLandingViewController::resizeEvent(QResizeEvent* event) {
    OnboardingEntryViewController::resizeEvent(event);
    viewDidLayoutSubviews();
}

void OnboardingLandingViewController::viewDidLayoutSubviews() {
    styleCards({classroomView_, homeView_}, {school_, home_});
    fitButtonTitles();
}

// Both titles at one size: the smaller of the two that fit their buttons, in the school
// button's font.
void OnboardingLandingViewController::fitButtonTitles() {
    double size = std::numeric_limits<double>::max();
    // From the full size each time, so that a wider window lets the titles grow back.
    QFont font = TrovFont::boldTitleTrovFontOfSize(titlePointSize);
    for (Button* button : {school_, home_})
        size = std::min(size, LabelTrovNative::singleLineFontSize(font, button->currentTitle(), titleRoom(*button),
                                                                  button->minimumScaleFactor(), false));
    font.setPointSizeF(size);
    school_->setTitleFont(font);
    home_->setTitleFont(font);
}

void OnboardingLandingViewController::pressedClassroom() {
    UserDefaults::standard().setString(OnboardingTypes::storedKey, OnboardingTypes::rawValue(OnboardingType::classroom));
    AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::classroomButtonClicked));
    performSegue(OnboardingTypes::rawValue(OnboardingType::classroom));
}

void OnboardingLandingViewController::pressedHome() {
    UserDefaults::standard().setString(OnboardingTypes::storedKey, OnboardingTypes::rawValue(OnboardingType::home));
    AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::homeButtonClicked));
    performSegue(OnboardingTypes::rawValue(OnboardingType::home));
}

void OnboardingLandingViewController::pressedHelp() { showHelp(localized(helpText)); }

void OnboardingLandingViewController::pressedActivityCode() { showPopupActivityCode(*this); }

// Only the landing segues let the choice screen pass straight on.
void OnboardingLandingViewController::prepareForSegue(Segue& segue, const QVariant& sender) {
    OnboardingEntryViewController::prepareForSegue(segue, sender);
    auto* choice = qobject_cast<ChooseLoginViewController*>(segue.destination());
    if (choice && OnboardingTypes::fromRawValue(segue.identifier())) choice->setUsingPassthrough(true);
}

}  // namespace kuldar
