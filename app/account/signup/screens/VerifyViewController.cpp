/*
 * Shows the step after registration and takes the user out of the sign-up flow, by signing in,
 * going on as a guest or returning to the start of the stack. viewDidLoad turns accountType_ and
 * email_ into layout_, which the widgets and the button handlers follow: for a young learner the
 * guest choice moves from the skip button to the verify button. A successful sign-in runs through
 * signedIn, loadPrograms and dismissSignUpFlow in that order, while the guest path goes straight
 * to dismissSignUpFlow. That method decides from the screens underneath whether to close the flow
 * or open the main screens.
 */
#include "app/account/signup/screens/VerifyViewController.h"

#include "app/account/AccountManager.h"
#include "app/account/signup/screens/SignUpStyle.h"
#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/content/ContentManager.h"
#include "app/platform/Error.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/StringTable.h"
#include "app/platform/TraitCollection.h"
#include "app/platform/UINavigationController.h"
#include "app/platform/UrlOpener.h"
#include "app/foundation/config/ConfigManager.h"
#include "app/ui/screens/NavigationControllerStack.h"
#include "app/ui/screens/ViewControllerPresentation.h"
#include "app/ui/alerts/AlertAction.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/inputs/Label.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/ScrollView.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QBoxLayout>
#include <QTextCursor>
#include <QTextDocument>

namespace kuldar {

namespace {

constexpr int imageHeight = 150;
constexpr int textSize = 17;
constexpr int buttonWidth = 280;
// The screens the sign-up flow returns to, named so that the flow needs no link to them.
constexpr const char* signInScreenClasses[] = {"kuldar::AccountLoginViewController", "kuldar::ChooseLoginViewController"};
// Compared with the meta-object class name, namespace included, so a renamed class stops matching
// without a compile error; change the names here along with it.
constexpr const char* programScreenClass = "kuldar::CanvasContainerViewController";

AttributedLabel* linkLabel(QWidget* parent) {
    auto* label = new AttributedLabel(parent);
    const QColor azure(TrovColor::quevAzure());
    label->setLinkStyle({azure, true});
    label->setActiveLinkStyle({azure, false});
    return label;
}

// inherits() also accepts subclasses of the named screens.
bool isSignInScreen(const ViewController* screen) {
    for (const char* name : signInScreenClasses)
        if (screen->inherits(name)) return true;
    return false;
}

// Keeps the top screen, the nearest sign-in screen below it and everything below that.
void keepUpToLastSignInScreen(UINavigationController& stack) {
    const QList<ViewController*> screens = stack.viewControllers();
    // Starts below the top screen, so a stack of one or none is left alone. With [login, type,
    // verify, main] index 0 matches and the stack becomes [login, main]; with no sign-in screen it
    // stays as it was.
    for (qsizetype index = screens.size() - 2; index >= 0; --index) {
        if (!isSignInScreen(screens[index])) continue;
        stack.setViewControllers(screens.mid(0, index + 1) + QList<ViewController*>{screens.last()}, false);
        return;
    }
}

}  // namespace

// Titles and texts start empty, because the account type is not known until the screen has been
// configured; applyLayout fills them. The image view and the link labels have no parent yet and
// get content as theirs when added to its layout.
VerifyViewController::VerifyViewController(QWidget* parent)
    : SignUpBaseViewController(parent),
      scrollView_(new ScrollView(this)),
      graphicDoneImageView_(new ImageView),
      introLabel_(linkLabel(nullptr)),
      activateAccountLabel_(linkLabel(nullptr)),
      resendEmailLabel_(linkLabel(nullptr)),
      buttonsContainer_(new QWidget(this)) {
    backButton_ = SignUpStyle::button(this, QString(), QColor(Qt::transparent), QColor(Qt::white));
    backButton_->setImage(ImageColor::backImage().withRenderingMode(Image::RenderingMode::AlwaysTemplate));
    backButton_->setTintColor(QColor(Qt::white));
    backButton_->setFixedWidth(SignUpStyle::buttonHeight);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 12, 24, 24);
    column->setSpacing(16);
    column->addWidget(backButton_, 0, Qt::AlignLeft);
    auto* spacer = new QWidget(this);
    setTitleSpacer(spacer);
    column->addWidget(spacer);

    auto* content = new QWidget;
    ViewQuadrilateral::setBackgroundColor(content, QColor(Qt::white));
    auto* texts = new QVBoxLayout(content);
    texts->setContentsMargins(32, 24, 32, 24);
    texts->setSpacing(14);
    graphicDoneImageView_->setContentMode(ImageView::ContentMode::ScaleAspectFit);
    graphicDoneImageView_->setFixedHeight(imageHeight);
    texts->addWidget(graphicDoneImageView_);
    titleLabel_ = SignUpStyle::label(content, QString(), TrovFont::boldTitleTrovFontOfSize(26), TrovColor::quevBlack());
    texts->addWidget(titleLabel_);
    texts->addWidget(introLabel_);
    accountEmailLabel_ = SignUpStyle::label(content, QString(), TrovFont::boldTrovFontOfSize(textSize), TrovColor::quevBlack());
    texts->addWidget(accountEmailLabel_);
    texts->addWidget(activateAccountLabel_);
    texts->addWidget(resendEmailLabel_);
    texts->addStretch();
    scrollView_->setWidgetResizable(true);
    scrollView_->setWidget(content);
    scrollView_->viewport()->setAutoFillBackground(false);
    // Has to follow setWidget, which turns the fill on for a scroll area's widget.
    content->setAutoFillBackground(false);
    scrollView_->setFrameShape(QFrame::NoFrame);
    column->addWidget(scrollView_, 1);

    skipButton_ = SignUpStyle::button(buttonsContainer_, QString(), QColor(Qt::white), QColor(TrovColor::quevAzure()));
    verifyButton_ = SignUpStyle::button(buttonsContainer_, QString(), QColor(TrovColor::quevAzure()), QColor(Qt::white));
    auto* buttons = new QHBoxLayout(buttonsContainer_);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(16);
    // A stretch on each side centres the pair; applyLayout counts on the one at the end when it
    // reorders the buttons.
    buttons->addStretch();
    for (SolidButton* button : {skipButton_, verifyButton_}) {
        button->setMinimumWidth(buttonWidth);
        button->setContentEdgeInsets({0, 24, 0, 24});
        button->setTitleFont(TrovFont::boldTitleTrovFontOfSize(20));
        button->setTitleAlignment(Qt::AlignCenter);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    column->addWidget(buttonsContainer_);

    connect(backButton_, &Button::clicked, this, &VerifyViewController::tappedAtBackButton);
    connect(skipButton_, &Button::clicked, this, &VerifyViewController::skipVerificationTapped);
    connect(verifyButton_, &Button::clicked, this, &VerifyViewController::verifyButtonTapped);
    // The three labels share one handler, which tells the links apart by address.
    for (AttributedLabel* label : {introLabel_, activateAccountLabel_, resendEmailLabel_})
        connect(label, &AttributedLabel::linkTapped, this, &VerifyViewController::linkTapped);
}

AccountManager& VerifyViewController::accounts() const { return accounts_ ? *accounts_ : AccountManager::sharedInstance(); }

QLabel* VerifyViewController::titleLabel() const { return titleLabel_; }
QLabel* VerifyViewController::accountEmailLabel() const { return accountEmailLabel_; }

// Types not listed, such as 5 and 7, report the blank title.
std::optional<QString> VerifyViewController::analyticsScreenTitle() const {
    switch (accountType_) {
    case 0:
    case 1: return Analytics::word(&PageName::under13Verify);
    case 2: return Analytics::word(&PageName::over13Verify);
    case 4: return Analytics::word(&PageName::parentVerify);
    case 6: return Analytics::word(&PageName::instructorVerify);
    default: return Analytics::word(&PageName::blank);
    }
}

void VerifyViewController::viewDidLoad() {
    SignUpBaseViewController::viewDidLoad();
    // Computed once, so accountType_ and email_ must be set before the view loads; a later change
    // would not reach the texts.
    layout_ = VerifyLayout::forAccount(accountType_, email_, ConfigManager::sharedInstance().webSites());
    applyLayout();
}

void VerifyViewController::applyLayout() {
    graphicDoneImageView_->setImage(ImageColor::bundledImageNamed(layout_.imageName));
    titleLabel_->setText(layout_.title);
    fill(introLabel_, layout_.intro);
    accountEmailLabel_->setText(email_.value_or(QString()));
    // The intro is worded to lead into the address when there is one; without it this row is
    // hidden.
    accountEmailLabel_->setVisible(email_.has_value());
    fill(activateAccountLabel_, layout_.activation);
    fill(resendEmailLabel_, layout_.resend);
    resendEmailLabel_->setVisible(!layout_.resendHidden);
    titleLabel_->setAlignment(Qt::AlignHCenter);
    accountEmailLabel_->setAlignment(layout_.textAlignment);
    skipButton_->setTitle(layout_.skipTitle);
    verifyButton_->setTitle(layout_.verifyTitle);
    ViewQuadrilateral::makeRounded(scrollView_, scrollCornerRadius);
    ViewQuadrilateral::makeRounded(scrollView_->widget(), scrollCornerRadius);
    ViewQuadrilateral::makeBordered(skipButton_, skipBorderWidth, QColor(TrovColor::quevAzure()));
    // On a tablet or the desktop the first button goes last.
    if (Device::isPad() || Device::isDesktop()) {
        // The cast holds because the constructor gives this container a QHBoxLayout. The row
        // starts as stretch, skip, verify, stretch; removing skip leaves three items, and
        // inserting at 3 - 1 = 2 puts it after verify and before the closing stretch.
        auto* buttons = static_cast<QHBoxLayout*>(buttonsContainer_->layout());
        buttons->removeWidget(skipButton_);
        buttons->insertWidget(buttons->count() - 1, skipButton_);
    }
}

// Alignment and wrapping go in as document defaults, the font and colour with the inserted text.
// Link ranges are offsets into text.text, so the label has to be empty before the insertion and
// the links added after it.
void VerifyViewController::fill(AttributedLabel* label, const VerifyLayout::LinkedText& text) {
    label->clear();
    QTextOption option = label->document()->defaultTextOption();
    option.setAlignment(layout_.textAlignment);
    option.setWrapMode(QTextOption::WordWrap);
    label->document()->setDefaultTextOption(option);
    QTextCharFormat body;
    body.setFont(TrovFont::regularTrovFontOfSize(textSize));
    body.setForeground(QColor(TrovColor::quevDarkGray()));
    QTextCursor(label->document()).insertText(text.text, body);
    for (const AttributedLabel::Link& link : text.links) label->addLink(link.url, link.start, link.length);
    // The new text changes the size the label needs, so the layout is told to ask again.
    label->updateGeometry();
}

void VerifyViewController::viewWillAppear(bool animated) {
    SignUpBaseViewController::viewWillAppear(animated);
    // The screen has a back button of its own; viewWillDisappear shows the bar again for the other
    // screens of the stack.
    if (navigationController()) navigationController()->setNavigationBarHidden(true, false);
}

void VerifyViewController::viewWillDisappear(bool animated) {
    SignUpBaseViewController::viewWillDisappear(animated);
    if (navigationController()) navigationController()->setNavigationBarHidden(false, false);
}

void VerifyViewController::resizeEvent(QResizeEvent* event) {
    SignUpBaseViewController::resizeEvent(event);
    for (SolidButton* button : {skipButton_, verifyButton_}) SignUpStyle::roundButton(button);
}

// A young learner has no activated account to sign in to, so this button continues as a guest.
// Otherwise OAuth details take precedence over a password login, which uses the email address when
// username_ is empty.
void VerifyViewController::verifyButtonTapped() {
    if (layout_.youngLearner) return signInAsGuest();
    startActivityWithText(*this, localized(QStringLiteral("Signing in...")));
    // The two logins return futures of different types; the empty continuations turn both into a
    // void future, so one set of handlers serves them, and a failure still passes through.
    QFuture<void> signIn = oAuthUserInfo() ? accounts().loginWithOAuthParams(oAuthUserInfo()->loginParams()).then([](const QVariant&) {})
                                           : accounts().loginWithUsername(username_.isEmpty() ? email_.value_or(QString()) : username_, password_)
                                                 .then([](bool) {});
    Futures::handleToEnd(
        signIn, this, [this] { signedIn(); }, [this](const Error& error) { signInFailed(error); }, [this] { stopActivity(*this); });
}

void VerifyViewController::signedIn() {
    trackRegistrationCompleted();
    loadPrograms();
}

void VerifyViewController::trackRegistrationCompleted() {
    AnalyticsManager& analytics = AnalyticsManager::sharedInstance();
    // Only types 2, 4 and 6 send an event; the rest return without one.
    switch (accountType_) {
    case 2:
        analytics.trackEvent(Analytics::word(&EventName::studentRegistrationCompleted),
                             {{Analytics::word(&PropertyKey::needsVerification).value_or(QString()),
                               Analytics::word(&PropertyValue::no).value_or(QString())}});
        return;
    case 4: return analytics.trackEvent(Analytics::word(&EventName::parentRegistrationCompleted));
    case 6: return analytics.trackEvent(Analytics::word(&EventName::instructorRegistrationCompleted));
    default: return;
    }
}

void VerifyViewController::signInFailed(const Error& error) {
    // Just the two not-activated codes get the alert below; any other failure goes to showError.
    if (error.code() != notActivatedLearnerCode && error.code() != notActivatedCode) return showError(*this, error);
    stopActivity(*this);
    const QString message = layout_.youngLearner ? localized(QStringLiteral("Please ask your parent to check their email to complete your sign up."))
                                                 : localized(QStringLiteral("Please activate your account to complete your sign up."));
    GenericAlertViewController::singleButtonAlertControllerWithTitle(localized(QStringLiteral("Account Not Activated")), message, {},
                                                                     AlertAction::actionWithTitle(localized(QStringLiteral("OK")), AlertAction::Default))
        ->showFromViewController(this, this);
}

// The last step of signing in: the login change is posted and the flow left only once the programs
// are loaded, so a failed load leaves the user on this screen.
void VerifyViewController::loadPrograms() {
    Futures::handleToEnd(
        ContentManager::sharedInstance().loadUserPrograms(nullptr, true, false), this,
        [this](bool) {
            stopActivity(*this);
            NotificationCenter::defaultCenter().post(LoginChangedNotification);
            dismissSignUpFlow();
        },
        [this](const Error& error) { showError(*this, error); });
}

void VerifyViewController::skipVerificationTapped() {
    // The counterpart of verifyButtonTapped: skipping means guest for other accounts, while a
    // young learner goes back to the root of the stack.
    if (!layout_.youngLearner) return signInAsGuest();
    if (navigationController()) navigationController()->popToRootViewController(true);
}

void VerifyViewController::tappedAtBackButton() {
    if (navigationController()) navigationController()->popViewController(true);
}

// Only the resend address acts here; pages open outside the application, and only web ones.
void VerifyViewController::linkTapped(const QUrl& url) {
    // Checked before the scheme, because the resend marker has none and would be ignored by the
    // next line.
    if (url == QUrl(VerifyLayout::resendLink)) return resendValidationEmail();
    if (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")) UrlOpener::shared().open(url);
}

void VerifyViewController::resendValidationEmail() {
    startActivityWithText(*this, localized(QStringLiteral("Sending email...")));
    // The flag goes along with the identifier and says which kind it is: the address when there is
    // one, else username_.
    const bool byEmail = email_.has_value();
    Futures::handleToEnd(
        accounts().resendActivationEmail(byEmail ? email_ : std::optional<QString>(username_), byEmail), this,
        [this](const QJsonValue&) { showSuccess(*this, localized(QStringLiteral("Email sent!"))); },
        [this](const Error& error) { showError(*this, error); });
}

// Makes no account call: it records the choice and leaves the flow at once. Either button can lead
// here, depending on layout_.youngLearner.
void VerifyViewController::signInAsGuest() {
    AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::signInTapped),
                                                  {{Analytics::word(&PropertyKey::from).value_or(QString()),
                                                    Analytics::word(&PropertyValue::verification).value_or(QString())},
                                                   {Analytics::word(&PropertyKey::type).value_or(QString()),
                                                    Analytics::word(&PropertyValue::guest).value_or(QString())}});
    dismissSignUpFlow();
}

// The screen that presented the flow's stack, the top of a presenting stack standing for it.
ViewController* VerifyViewController::flowPresenter() const {
    UINavigationController* stack = navigationController();
    // With a navigation stack, it is the stack that was presented, so it is the one to ask. The
    // result is null if nothing presented the flow.
    ViewController* presenter = stack ? stack->presentingViewController() : presentingViewController();
    if (auto* presentingStack = qobject_cast<UINavigationController*>(presenter)) return presentingStack->topViewController();
    return presenter;
}

// The main screens open from the sign-in stack: this one when the flow was pushed onto it, else
// the one under the flow's drawer.
void VerifyViewController::dismissSignUpFlow() {
    ViewController* presenter = flowPresenter();
    // Over the program screen there is no need to open the main screens again, so dismissing the
    // flow is enough.
    if (presenter && presenter->inherits(programScreenClass)) return presenter->dismiss(true);
    UINavigationController* own = navigationController();
    const bool onSignInStack = own && std::any_of(own->viewControllers().begin(), own->viewControllers().end(), isSignInScreen);
    ViewController* from = onSignInStack || !presenter ? this : presenter;
    // Taken before the main screens start, while from is still on its stack; the QPointer turns
    // null if the stack is destroyed in between.
    QPointer<UINavigationController> stack = from->navigationController();
    startMainStoryboard(*from);
    // Drops the sign-up screens left between the nearest sign-in screen and the top one, so that
    // going back does not land on them.
    if (stack) keepUpToLastSignInScreen(*stack);
}

}  // namespace kuldar
