/*
 * Offers students two ways in: a class code typed on one card, or the account sign-in on the
 * other. The constructor builds and connects both cards; viewDidLoad then sets the enter button's
 * first state and makes the service that can hold back the class-code path. The enter and sign-in
 * buttons perform segues, and prepareForSegue hands the code or the student login type to the next
 * screen. The keyboard is observed only between appearing and disappearing, and the card styles
 * and the field's font are worked out again on each resize.
 */
#include "app/account/signin/StudentLoginViewController.h"

#include "app/account/signin/AccountLoginViewController.h"
#include "app/account/signin/ClassCodeDestination.h"
#include "app/account/signin/ClassCodeLimit.h"
#include "app/account/signin/StandaloneEmbeddedLoginContainerViewController.h"
#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/analytics/EventName.h"
#include "app/analytics/PropertyKey.h"
#include "app/analytics/PropertyValue.h"
#include "app/platform/Segue.h"
#include "app/platform/StringTable.h"
#include "app/foundation/core/AppConfigManager.h"
#include "app/foundation/core/AppConfigType.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/controller/KeyboardShift.h"
#include "app/ui/kit/controller/ViewControllerKeyboard.h"
#include "app/ui/kit/inputs/Label.h"
#include "app/ui/kit/inputs/TextField.h"
#include "app/ui/kit/inputs/TextFieldPlaceholder.h"
#include "app/ui/kit/views/StateColorButton.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "app/ui/popups/pickers/ViewControllerActivityCode.h"
#include "app/ui/popups/services/ManagedFeaturePopupService.h"

#include <QHBoxLayout>
#include <QValidator>
#include <QVBoxLayout>

namespace kuldar {

namespace {
// Used when the field is built and again on each layout pass, so fitting starts from the same
// size.
constexpr double classCodePointSize = 20;

// Every edit of the field, typed or pasted, goes through the length rule; a refused one leaves
// the field's text as it was.
class ClassCodeValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Answers only Acceptable or Invalid. With Intermediate, QLineEdit would keep the refused text
    // and merely hold back returnPressed.
    State validate(QString& input, int&) const override { return ClassCodeLimit::accepts(input) ? Acceptable : Invalid; }
};

Label* cardTitle(const QString& text, QWidget* parent) {
    auto* label = new Label(text, parent);
    label->setFont(TrovFont::boldTitleTrovFontOfSize(20));
    label->setAlignment(Qt::AlignCenter);
    return label;
}
}  // namespace

StudentLoginViewController::StudentLoginViewController(QWidget* parent) : OnboardingEntryViewController(parent) {
    setObjectName(QStringLiteral("StudentLoginViewController"));
    // Has to happen in the constructor: viewDidLoad and the layout pass use the cards and their
    // fields without a null check.
    buildCards();
}

// Covers a screen destroyed while still showing; after a normal disappearance the token list is
// already empty and this does nothing.
StudentLoginViewController::~StudentLoginViewController() { stopObservingKeyboard(); }

void StudentLoginViewController::buildCards() {
    auto* layout = new QVBoxLayout(column());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(24);
    // The row's two buttons come back through the arguments, so this must run before they are
    // connected below.
    layout->addWidget(makeTopRow(help_, activityCode_));
    layout->addSpacing(40);
    auto* cards = new QHBoxLayout;
    cards->setSpacing(28);
    // The equal stretches on both sides keep the two fixed-width cards centred as a pair.
    cards->addStretch();
    cards->addWidget(buildClassCodeCard());
    cards->addWidget(buildSignInCard());
    cards->addStretch();
    layout->addLayout(cards);
    layout->addStretch();
    connect(help_, &Button::clicked, this, &StudentLoginViewController::pressedHelp);
    connect(activityCode_, &Button::clicked, this, &StudentLoginViewController::pressedActivityCode);
}

// Besides returning the card, this sets classCode_, border_ and enter_, which the layout pass and
// the button state rely on.
QWidget* StudentLoginViewController::buildClassCodeCard() {
    classCodesView_ = makeCard(column());
    auto* layout = new QVBoxLayout(classCodesView_);
    layout->setContentsMargins(24, 20, 24, 24);
    layout->setSpacing(16);
    layout->addWidget(cardTitle(localized(QStringLiteral("Class Code")), classCodesView_));
    border_ = new QWidget(classCodesView_);
    border_->setFixedHeight(48);
    auto* borderLayout = new QHBoxLayout(border_);
    borderLayout->setContentsMargins(16, 4, 16, 4);
    classCode_ = new TextField(border_);
    classCode_->setFont(TrovFont::regularTrovFontOfSize(classCodePointSize));
    // The field draws no frame of its own, since the layout pass draws the rounded outline on
    // border_ around it.
    classCode_->setFrame(false);
    classCode_->setAlignment(Qt::AlignCenter);
    // QLineEdit does not take ownership of a validator; passing the field as its parent is what
    // ties their lifetimes together.
    classCode_->setValidator(new ClassCodeValidator(classCode_));
    TextFieldPlaceholder::setPlaceholder(*classCode_, localized(QStringLiteral("Enter Class Code")),
                                         TextFieldPlaceholder::defaultPlaceholderColor());
    borderLayout->addWidget(classCode_);
    layout->addWidget(border_);
    layout->addStretch();
    enter_ = new StateColorButton(classCodesView_);
    enter_->setTitle(localized(QStringLiteral("Enter")));
    enter_->setTitleColor(QColor(Qt::white));
    enter_->setTitleFont(TrovFont::boldTitleTrovFontOfSize(17));
    enter_->setFixedHeight(44);
    // The colours follow the state set by editingChanged: grey while the field is empty, pink once
    // it holds text.
    enter_->setBackgroundColor(TrovColor::quevStudentPink().toQColor(), Button::Normal);
    enter_->setBackgroundColor(TrovColor::quevGray().toQColor(), Button::Disabled);
    layout->addWidget(enter_);
    classCodesView_->setFixedWidth(300);
    classCodesView_->setMinimumHeight(240);
    // textChanged also fires when code sets the text, unlike textEdited, so the button keeps in
    // step either way.
    connect(classCode_, &QLineEdit::textChanged, this, &StudentLoginViewController::editingChanged);
    // Return only closes the keyboard: the code goes on with the enter button.
    connect(classCode_, &QLineEdit::returnPressed, classCode_, [this] { classCode_->clearFocus(); });
    connect(enter_, &Button::clicked, this, &StudentLoginViewController::pressedEnter);
    return classCodesView_;
}

QWidget* StudentLoginViewController::buildSignInCard() {
    signInView_ = makeCard(column());
    auto* layout = new QVBoxLayout(signInView_);
    layout->setContentsMargins(24, 20, 24, 24);
    layout->setSpacing(16);
    layout->addWidget(cardTitle(localized(QStringLiteral("Account Sign In")), signInView_));
    auto* body = new Label(localized(QStringLiteral("Sign in with the account your teacher gave you.")), signInView_);
    body->setFont(TrovFont::regularTrovFontOfSize(15));
    body->setWordWrap(true);
    body->setAlignment(Qt::AlignCenter);
    layout->addWidget(body);
    layout->addStretch();
    signIn_ = makePillButton(localized(QStringLiteral("Sign In")), TrovColor::quevBlue().toQColor(), signInView_);
    layout->addWidget(signIn_);
    signInView_->setFixedWidth(300);
    signInView_->setMinimumHeight(240);
    connect(signIn_, &Button::clicked, this, &StudentLoginViewController::pressedSigninButton);
    return signInView_;
}

void StudentLoginViewController::viewDidLoad() {
    OnboardingEntryViewController::viewDidLoad();
    // No change signal has come from the untouched field yet, so this call is what first disables
    // the enter button.
    editingChanged();
    setUpFooterAndNoUserData(scrollContentView());
    // Until this line has run, shouldPerformSegue finds no service and lets the class-code segue
    // through.
    managedFeaturePopup_ = new ManagedFeaturePopupService(AppConfigManager::shared(), this);
    setUpHelpAndActivityCode(help_, activityCode_);
    viewDidLayoutSubviews();
}

// Judges an edit before it is made, from the range to be replaced and the new text.
// ClassCodeValidator judges the finished text instead; both rest on ClassCodeLimit, so the length
// rule stands in one place.
bool StudentLoginViewController::shouldChangeCharacters(int start, int length, const QString& replacement) const {
    return ClassCodeLimit::acceptsChange(classCode_->text(), start, length, replacement);
}

// Asks only for some text, not for a complete code: one character enables the button.
void StudentLoginViewController::editingChanged() { enter_->setEnabled(!classCode_->text().isEmpty()); }

void StudentLoginViewController::pressedEnter() {
    // The permission is asked before the segue starts, so a refused press leaves the student on
    // this screen with the code still in the field.
    if (shouldPerformSegue(rurorivadSegue)) performSegue(rurorivadSegue);
}

// Only the class code's way in is managed here; the account sign-in's own screen asks its option.
bool StudentLoginViewController::shouldPerformSegue(const QString& identifier) {
    if (identifier != rurorivadSegue || !managedFeaturePopup_) return true;
    // A true answer from showWith means the segue must not go on, hence the negation.
    return !managedFeaturePopup_->showWith(AppConfigType::ClassCodeSignIn);
}

void StudentLoginViewController::pressedSigninButton() {
    // On Mac Catalyst the sign-in screen comes inside the container's card, elsewhere it is pushed
    // directly. prepareForSegue therefore has a branch for each.
    performSegue(Macros::isMacCatalyst() ? macStudentLoginSegue : studentLoginSegue);
}

void StudentLoginViewController::pressedHelp() { showHelp(localized(helpText)); }

void StudentLoginViewController::pressedActivityCode() { showPopupActivityCode(*this); }

void StudentLoginViewController::prepareForSegue(Segue& segue, const QVariant& sender) {
    OnboardingEntryViewController::prepareForSegue(segue, sender);
    // Asks for the interface rather than a concrete class, so this screen needs to know only that
    // its destination accepts a code.
    if (auto* classCode = dynamic_cast<ClassCodeDestination*>(segue.destination())) {
        classCode->setRuroRivadCode(classCode_->text());
        // Tracked here and not in pressedEnter, so a press that shouldPerformSegue refuses is not
        // counted as a sign-in tap.
        AnalyticsManager::sharedInstance().trackEvent(
            Analytics::word(&EventName::signInTapped),
            {{Analytics::word(&PropertyKey::from).value_or(QString()), Analytics::word(&PropertyValue::classroom).value_or(QString())},
             {Analytics::word(&PropertyKey::type).value_or(QString()), Analytics::word(&PropertyValue::classcode).value_or(QString())}});
    } else if (auto* signIn = qobject_cast<AccountLoginViewController*>(segue.destination())) {
        signIn->setLoginType(NavSectionLoginType::Student);
    } else if (auto* container = qobject_cast<StandaloneEmbeddedLoginContainerViewController*>(segue.destination())) {
        // The container hands the type to its embedded screen in its own prepareForSegue, so it
        // has to receive it here first.
        container->setLoginType(NavSectionLoginType::Student);
    }
}

void StudentLoginViewController::viewWillAppear(bool animated) {
    OnboardingEntryViewController::viewWillAppear(animated);
    NotificationCenter& center = NotificationCenter::defaultCenter();
    // The handlers hold the screen through a QPointer, which turns null when the screen is
    // destroyed; a late notification then does nothing.
    QPointer<StudentLoginViewController> self(this);
    // The tokens are collected because they are the only handle by which stopObservingKeyboard can
    // remove these observers.
    keyboardObservers_ << center.addObserver(KeyboardShift::keyboardWillHideNotification, this, [self](const Notification&) {
        if (self) resetTopViewForKeyboardDismissed(*self);
    });
    keyboardObservers_ << center.addObserver(KeyboardShift::keyboardWillShowNotification, this, [self](const Notification& notification) {
        if (self) moveTopViewUpToShowTextFieldWhenKeyboardPresented(*self, self->classCode_, notification);
    });
    scrollToTop();
}

void StudentLoginViewController::viewWillDisappear(bool animated) {
    OnboardingEntryViewController::viewWillDisappear(animated);
    stopObservingKeyboard();
}

// Emptying the list makes a repeated call harmless, as when the destructor runs after
// viewWillDisappear.
void StudentLoginViewController::stopObservingKeyboard() {
    for (NotificationCenter::Token token : keyboardObservers_) NotificationCenter::defaultCenter().removeObserver(token);
    keyboardObservers_.clear();
}

void StudentLoginViewController::resizeEvent(QResizeEvent* event) {
    OnboardingEntryViewController::resizeEvent(event);
    // The font fitting depends on the field's width, so it has to be repeated for the new size.
    viewDidLayoutSubviews();
}

void StudentLoginViewController::viewDidLayoutSubviews() {
    // The card's rows must have their sizes before the placeholder is fitted to the field: a resize
    // reaches this screen before its layouts have run, and a field fitted at its size from before
    // kept the code it shows at a few points.
    if (layout()) layout()->activate();
    // Works from the outside in: the card's layout sizes border_, and only then can the layout of
    // border_ give the field its final width.
    classCodesView_->layout()->activate();
    border_->layout()->activate();
    ViewQuadrilateral::makeRounded(border_);
    ViewQuadrilateral::makeBordered(border_, borderWidth, TrovColor::quevStudentLightBlue().toQColor());
    styleCards({classCodesView_, signInView_}, {enter_, signIn_});
    TextFieldPlaceholder::setPlaceholderColor(*classCode_, TextFieldPlaceholder::defaultPlaceholderColor());
    // From the full size each time: a field laid out narrow once must not keep the small font.
    if (classCode_->width() <= 0) return;
    classCode_->setFont(TrovFont::regularTrovFontOfSize(classCodePointSize));
    // Comes last because it needs both the settled width and the full-size font set just above.
    TextFieldPlaceholder::fitPlaceholderFont(*classCode_);
}

}  // namespace kuldar
