/*
 * Builds the sign-in screen, shows the controls its login type offers, and takes a password
 * sign-in from the typed fields to the main screens, the verification or an alert. The controls
 * exist from construction, but the login type is read and the popup service made when the view
 * loads, so the type must be set before that. The event filter records the focused field, and the
 * keyboard observers, alive only between appearing and disappearing, use it to shift the view.
 * Analytics, segues and the content reload are small steps that the OAuth and Clever paths share.
 */
#include "app/account/signin/AccountLoginViewController.h"

#include "app/account/AccountManager.h"
#include "app/content/ui/ViewControllerServiceAlerts.h"
#include "app/foundation/core/Profile.h"
#include "app/account/oauth/AppleSignInManager.h"
#include "app/account/oauth/GoogleSignInManager.h"
#include "app/account/signin/SignInFields.h"
#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/analytics/EventName.h"
#include "app/analytics/PropertyKey.h"
#include "app/analytics/PropertyValue.h"
#include "app/content/ActivityManager.h"
#include "app/content/ContentManager.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/TraitCollection.h"
#include "app/platform/StringTable.h"
#include "app/platform/UIAlertAction.h"
#include "app/platform/UIAlertController.h"
#include "app/platform/UINavigationController.h"
#include "app/platform/Window.h"
#include "app/foundation/config/ConfigManager.h"
#include "app/foundation/core/AppConfigManager.h"
#include "app/ui/screens/ViewControllerPresentation.h"
#include "app/ui/alerts/UIAlertControllerHelper.h"
#include "app/ui/alerts/ViewControllerAlerts.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/controller/KeyboardShift.h"
#include "app/ui/kit/controller/LinkOpener.h"
#include "app/ui/kit/controller/ViewControllerKeyboard.h"
#include "app/ui/kit/inputs/TextField.h"
#include "app/ui/kit/inputs/TextFieldPaddingView.h"
#include "app/ui/kit/inputs/TextFieldPlaceholder.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/ui/kit/views/ViewTint.h"

#include <QInputMethodQueryEvent>
#include <QLoggingCategory>
#include <QPushButton>
#include <QVBoxLayout>

namespace kuldar {

namespace {
Q_LOGGING_CATEGORY(signInLog, "kuldar.signin")

// The service's codes of an account that is not active yet: a learner whose parent has not
// agreed (the verification's form 0), an educator not confirmed yet (its form 6).
constexpr int notActivatedLearnerCode = 159;
constexpr int notActivatedCode = 63;

// The corner radius of 20 is half the fixed height of 40, which rounds the ends completely; change
// the two together.
SolidButton* pillButton(const QString& title, const QColor& fill, QWidget* parent) {
    auto* button = new SolidButton(parent);
    button->setTitle(title);
    button->setTitleColor(QColor(Qt::white));
    button->setFillColor(fill);
    button->setCornerRadius(20);
    button->setTitleFont(TrovFont::mediumTrovFontOfSize(17));
    button->setFixedSize(280, 40);
    return button;
}

QPushButton* linkButton(const QString& title, QWidget* parent) {
    auto* button = new QPushButton(title, parent);
    button->setFlat(true);
    button->setFont(TrovFont::regularTrovFontOfSize(14));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}
}  // namespace

// All controls are created here, so the accessors can be used before the view loads. Only popup_
// stays null until viewDidLoad.
AccountLoginViewController::AccountLoginViewController(QWidget* parent)
    : AppViewController(parent),
      userName_(new TintClearTextField(this)),
      password_(new TextField(this)),
      signIn_(pillButton(localized(QStringLiteral("Sign In")), TrovColor::quevBlue().toQColor(), this)),
      google_(pillButton(localized(QStringLiteral("Sign In With Google")), QColor(66, 133, 244), this)),
      clever_(pillButton(localized(QStringLiteral("Sign In With Clever")), QColor(67, 99, 231), this)),
      createAccount_(linkButton(localized(QStringLiteral("Create Account")), this)),
      forgotPassword_(linkButton(localized(QStringLiteral("Forgot Password?")), this)) {
    setObjectName(QStringLiteral("AccountLoginViewController"));
    buildControls();
}

// Looked up on each call, so a manager given through setAccounts takes effect at once. It is held
// as a plain pointer and not owned, so it must outlive its use here.
AccountManager& AccountLoginViewController::accounts() const {
    return accounts_ ? *accounts_ : AccountManager::sharedInstance();
}

// The application's name in its blue heads the card, over the fields.
void AccountLoginViewController::addLogo(QVBoxLayout& column) {
    // A template image supplies only the shape; the tint set below gives it its colour.
    logo_ = new ImageView(ImageColor::templateImage(ImageColor::bundledImageNamed(QStringLiteral("splash_logo"))), this);
    logo_->setObjectName(QStringLiteral("logoImageView"));
    logo_->setContentMode(ImageView::ContentMode::ScaleAspectFit);
    logo_->setFixedSize(logoSize);
    ViewTint::set(logo_, TrovColor::quevBlue().toQColor());
    column.addWidget(logo_, 0, Qt::AlignHCenter);
    column.addSpacing(logoSpacing);
}

void AccountLoginViewController::buildControls() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(40, 40, 40, 40);
    column->setSpacing(14);
    // This stretch and the one after the last control share the spare height, which keeps the
    // column vertically centred.
    column->addStretch();
    addLogo(*column);
    TextFieldPlaceholder::setPlaceholder(*userName_, localized(QStringLiteral("Username or Email")),
                                         TextFieldPlaceholder::defaultPlaceholderColor());
    TextFieldPlaceholder::setPlaceholder(*password_, localized(QStringLiteral("Password")), TextFieldPlaceholder::defaultPlaceholderColor());
    password_->setEchoMode(QLineEdit::Password);
    userName_->setClearButtonMode(TextField::ViewMode::WhileEditing);
    // The list's type is spelled out because the two pointers have different static types, from
    // which a bare braced list could not be deduced.
    for (TextField* field : std::initializer_list<TextField*>{userName_, password_}) {
        field->setFont(TrovFont::regularTrovFontOfSize(16));
        field->setFixedSize(280, 40);
        column->addWidget(field, 0, Qt::AlignHCenter);
    }
    for (QWidget* control : std::initializer_list<QWidget*>{forgotPassword_, signIn_, google_, clever_, createAccount_})
        column->addWidget(control, 0, Qt::AlignHCenter);
    column->addStretch();
    google_->setAccessibleName(localized(QStringLiteral("Sign In With Google")));
    // Return moves on from the user name, and signs in from the password; an on-screen keyboard
    // labels its key so.
    for (TextField* field : std::initializer_list<TextField*>{userName_, password_}) field->installEventFilter(this);
    connect(userName_, &QLineEdit::returnPressed, password_, [this] { password_->setFocus(); });
    // Focus is dropped before the sign-in starts, so the event filter forgets the active field. If
    // validation then fails, the sheet's OK button puts the focus back on the field at fault.
    connect(password_, &QLineEdit::returnPressed, this, [this] {
        password_->clearFocus();
        pressedEnter();
    });
    connect(signIn_, &SolidButton::clicked, this, &AccountLoginViewController::pressedEnter);
    connect(google_, &SolidButton::clicked, this, &AccountLoginViewController::pressedGoogleSignIn);
    connect(clever_, &SolidButton::clicked, this, &AccountLoginViewController::pressedCleverSignIn);
    connect(createAccount_, &QPushButton::clicked, this, &AccountLoginViewController::pressedCreateAccount);
    connect(forgotPassword_, &QPushButton::clicked, this, &AccountLoginViewController::pressedForgotPassword);
}

void AccountLoginViewController::viewDidLoad() {
    AppViewController::viewDidLoad();
    applyLayout();
    TextFieldPaddingView::enablePasswordToggle(password_);
    // The sign-in and create-account handlers return early while this is null, so a press before
    // the view has loaded does nothing. popup() dereferences it and may be called only after this
    // point.
    popup_ = std::make_unique<ManagedFeaturePopupService>(AppConfigManager::shared());
}

// The desktop counts as the tablet; it has no Apple sign-in, so no Apple container.
void AccountLoginViewController::applyLayout() {
    // Runs once, at load, so a login type set later does not change the buttons. A hidden widget
    // takes no room in the box layout, so the column closes up around it.
    layout_ = AccountLoginLayout::forLoginType(loginType_, Device::isPad(), AppleSignInManager::shared().isAvailable(),
                                               GoogleSignInManager::sharedInstance().hasClient());
    forgotPassword_->setVisible(layout_.forgotPassword);
    google_->setVisible(layout_.google);
    createAccount_->setVisible(layout_.createAccount);
    clever_->setVisible(layout_.clever);
}

void AccountLoginViewController::viewWillAppear(bool animated) {
    AppViewController::viewWillAppear(animated);
    if (UINavigationController* stack = navigationController()) stack->setNavigationBarHidden(false, animated);
    observeKeyboard();
    GoogleSignInManager::sharedInstance().setupGoogleSignInWithGIDViewController(this);
    // The fields are emptied on appearing and not on disappearing: prepareForSegue still has to
    // read the typed name and password when the verification screen is opened. Coming back to this
    // screen starts with empty fields.
    userName_->clear();
    password_->clear();
}

void AccountLoginViewController::viewWillDisappear(bool animated) {
    AppViewController::viewWillDisappear(animated);
    stopObservingKeyboard();
}

void AccountLoginViewController::observeKeyboard() {
    // Dropping earlier observers first keeps one pair registered even if the screen appears twice
    // without disappearing in between; otherwise each keyboard notification would be handled
    // twice.
    stopObservingKeyboard();
    NotificationCenter& center = NotificationCenter::defaultCenter();
    QPointer<AccountLoginViewController> self(this);
    keyboardObservers_ << center.addObserver(KeyboardShift::keyboardWillHideNotification, this, [self](const Notification&) {
        if (self) resetTopViewForKeyboardDismissed(*self);
    });
    // The active field is read when the notification arrives, not when the observer is added, so
    // the view shifts for the field being edited at that moment. It may be null if neither field
    // has the focus.
    keyboardObservers_ << center.addObserver(KeyboardShift::keyboardWillShowNotification, this, [self](const Notification& notification) {
        if (self) moveTopViewUpToShowTextFieldWhenKeyboardPresented(*self, self->activeTextField_, notification);
    });
}

void AccountLoginViewController::stopObservingKeyboard() {
    for (NotificationCenter::Token token : keyboardObservers_) NotificationCenter::defaultCenter().removeObserver(token);
    keyboardObservers_.clear();
}

// Watches both text fields. Focus events are only noted and still reach the field; an answered
// input method query is the one event stopped here.
bool AccountLoginViewController::eventFilter(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<TextField*>(watched);
    if (field && (field == userName_ || field == password_)) {
        if (event->type() == QEvent::FocusIn) activeTextField_ = field;
        // Cleared only if this field is still the active one. When the focus moves from the user
        // name to the password, a late FocusOut from the user name cannot wipe out the password
        // field just recorded.
        if (event->type() == QEvent::FocusOut && activeTextField_ == field) activeTextField_.clear();
        if (answerEnterKeyType(field, event)) return true;
    }
    return AppViewController::eventFilter(watched, event);
}

// The field answers every other query as it would; only the return key's label is ours.
bool AccountLoginViewController::answerEnterKeyType(TextField* field, QEvent* event) const {
    if (event->type() != QEvent::InputMethodQuery) return false;
    auto* query = static_cast<QInputMethodQueryEvent*>(event);
    // A query that does not ask for the return key goes on to the field untouched.
    if (!(query->queries() & Qt::ImEnterKeyType)) return false;
    const unsigned asked = unsigned(query->queries().toInt());
    // Visits each requested property by its bit: asked = 5 queries the field for bits 1 and 4. The
    // unsigned bit becomes 0 when shifted past the top, which ends the loop. Since the event is
    // stopped afterwards, anything not copied here would go unanswered.
    for (unsigned bit = 1; bit != 0; bit <<= 1)
        if (asked & bit) query->setValue(Qt::InputMethodQuery(bit), field->inputMethodQuery(Qt::InputMethodQuery(bit)));
    // Must follow the loop, which has also stored the field's own value for this property; setting
    // it last makes ours win.
    query->setValue(Qt::ImEnterKeyType, field == userName_ ? Qt::EnterKeyNext : Qt::EnterKeyGo);
    query->accept();
    return true;
}

// SignInFields reports at most one problem, with the field it concerns and a message key. The
// sheet is anchored to that field, and the return value does not wait for it to be closed.
bool AccountLoginViewController::validateFields() {
    const std::optional<SignInFields::Problem> problem = SignInFields::problemWith(userName_->text(), password_->text());
    if (!problem) return true;
    TextField* field = problem->field == SignInFields::Field::UserName ? userName_ : password_;
    UIAlertController* alert = UIAlertController::alertControllerWithTitle(localized(QStringLiteral("Error")), localized(problem->message),
                                                                           UIAlertController::Style::ActionSheet);
    alert->addAction(UIAlertAction::actionWithTitle(localized(QStringLiteral("OK")), UIAlertAction::Style::Cancel,
                                                    [field = QPointer<TextField>(field)](const UIAlertAction&) {
                                                        // The guarded pointer covers a sheet that is
                                                        // answered after the field has been destroyed.
                                                        if (field) field->setFocus();
                                                    }));
    showFromViewController(*alert, *this, field, true);
    return false;
}

// Both the button and Return in the password field end here. The popup service is asked first, and
// a true answer stops the sign-in; then the fields are checked, and only then does the HUD go up,
// so neither early exit leaves it showing.
void AccountLoginViewController::pressedEnter() {
    if (!popup_ || popup_->showWith(AppConfigType::StandardAccountSignIn)) return;
    if (!validateFields()) return;
    startActivityWithText(*this, localized(QStringLiteral("Signing in...")));
    Futures::handleToEnd(
        accounts().loginWithUsername(SignInFields::trimmedUserName(userName_->text()), password_->text()), this,
        [this](bool) {
            trackSignInAnalyticsWithType(Analytics::word(&PropertyValue::kuldar));
            // The profile is read after the login has succeeded, because it supplies the type for
            // the event. Without a profile the event still goes out, with an empty type.
            const Profile* user = accounts().currentUser();
            sendSignedIn(user ? user->analyticsType() : std::nullopt);
            stopActivity(*this);
            goToMainScreens();
        },
        [this](const Error& error) { passwordSignInFailed(error); }, [this] { stopActivity(*this); });
}

void AccountLoginViewController::passwordSignInFailed(const Error& error) {
    if (error.code() == notActivatedLearnerCode || error.code() == notActivatedCode) {
        stopActivity(*this);
        // The code travels as the segue's sender, from which prepareForSegue chooses the account
        // type of the verification screen.
        performSegueNamed(accountNotActivatedSegue, error.code());
    } else {
        showGenericSignInAlertWithError(*this, error);
    }
    // Applies to both branches: a user still current after the failed attempt is signed out.
    if (accounts().currentUser()) accounts().logout();
}

// The two halves are separate methods because Clever calls them from different callbacks:
// cleverLoginSucceeded shows the screens and loadContentForChangedUser reloads.
void AccountLoginViewController::goToMainScreens() {
    showMainScreens();
    reloadAfterSignIn();
}

void AccountLoginViewController::showMainScreens() {
    // Emitted by hand, as the main screens open through startMainStoryboard and not through
    // performSegueNamed.
    emit performedSegue(accountMainSegue);
    startMainStoryboard(*this);
}

// The reload outlives this screen. One that fails does not undo the sign-in: the user stays
// signed in, and is told.
void AccountLoginViewController::reloadAfterSignIn() {
    // The handler captures nothing, so it can run after this screen is destroyed. It looks up the
    // key window's root at the time of the failure, and with no window the error is only logged.
    reloadContent().onFailed([](const Error& error) {
        qCWarning(signInLog) << "The user's content did not load after the sign-in:" << error.message();
        if (Window* window = Window::keyWindow())
            if (ViewController* root = window->rootViewController()) showError(*root, error);
    });
}

// The continuation itself returns a future, and unwrap flattens the two, so the result finishes
// only after the challenges have loaded. If loading the programs fails, the challenges are not
// requested and the failure reaches the caller.
QFuture<void> AccountLoginViewController::reloadContent() {
    return ContentManager::sharedInstance().loadUserPrograms(nullptr, true, false).then([](bool) {
        return ActivityManager::sharedInstance().loadUserChallengesWithFilter(nullptr, true);
    }).unwrap();
}

void AccountLoginViewController::pressedCreateAccount() {
    // No sender is passed, so prepareForSegue gives the sign-up screen no OAuth identity, unlike
    // the same segue after a rejected OAuth sign-in.
    if (popup_ && !popup_->showWith(AppConfigType::AccountCreation)) performSegueNamed(signUpSegue);
}

void AccountLoginViewController::pressedForgotPassword() {
    // The tap is tracked before the address is looked up, so it counts even when none is
    // configured and nothing opens.
    AnalyticsManager::sharedInstance().trackEvent(
        Analytics::word(&EventName::forgotPasswordTapped),
        {{Analytics::word(&PropertyKey::from).value_or(QString()), Analytics::word(&PropertyValue::signIn).value_or(QString())}});
    const std::optional<QString> address = ConfigManager::sharedInstance().forgotPasswordURLString();
    if (address && !address->isEmpty()) LinkOpener::open(QUrl(*address), forgotPassword_);
}

// Reports where the sign-in began: the default login type counts as home, and the others, such as
// Teacher or ClassCode, as classroom. Without a word for the place the event is dropped, while a
// missing type is sent as an empty string.
void AccountLoginViewController::trackSignInAnalyticsWithType(const std::optional<QString>& type) {
    const std::optional<QString> place = loginType_ == NavSectionLoginType::Default ? Analytics::word(&PropertyValue::home)
                                                                                     : Analytics::word(&PropertyValue::classroom);
    if (!place) return;
    AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::signInTapped),
                                                  {{Analytics::word(&PropertyKey::from).value_or(QString()), *place},
                                                   {Analytics::word(&PropertyKey::type).value_or(QString()), type.value_or(QString())}});
}

// Here the origin is the sign-in screen whatever the login type is.
void AccountLoginViewController::sendSignedIn(const std::optional<QString>& type) {
    const std::optional<QString> from = Analytics::word(&PropertyValue::signIn);
    if (!from) return;
    AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::signedIn),
                                                  {{Analytics::word(&PropertyKey::from).value_or(QString()), *from},
                                                   {Analytics::word(&PropertyKey::type).value_or(QString()), type.value_or(QString())}});
}

// Listeners are told before the segue is performed.
void AccountLoginViewController::performSegueNamed(const QString& identifier, const QVariant& sender) {
    emit performedSegue(identifier);
    performSegue(identifier, sender);
}

}  // namespace kuldar
