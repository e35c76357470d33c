/*
 * Shows a popup that takes an activity code, looks it up through the activity manager, and either
 * finishes with the activity or shows an error. The OK button and the Return key both lead to
 * submitCode, whose result comes back through codeLoaded, codeRefused or a handler for loads cut
 * off. loading_ keeps lookups to one at a time, and closed_ makes late answers harmless to a popup
 * that is done. The error label's hidden flag is itself the error state, from which the picture
 * and spacing follow.
 */
#include "app/classes/activitycode/PopupActivityCodeViewController.h"

#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/browse/details/ActivityCodeView.h"
#include "app/analytics/EventName.h"
#include "app/analytics/PropertyKey.h"
#include "app/analytics/PropertyValue.h"
#include "app/content/challenges/ChallengeModel.h"
#include "app/content/ActivityManager.h"
#include "app/platform/AttributedLabel.h"
#include "app/platform/Error.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/SceneRegistry.h"
#include "app/foundation/config/ConfigManager.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/cells/TableView.h"
#include "app/ui/kit/controller/AttributedLabelUrlOpener.h"
#include "app/ui/kit/controller/LegalFooterText.h"
#include "app/ui/kit/inputs/StringRules.h"
#include "app/ui/kit/inputs/TextField.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "app/ui/kit/views/ViewTraits.h"

#include <QBoxLayout>
#include <QLabel>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace kuldar {

namespace {

constexpr int titleSpacing = 26;
// The gaps after the picture and after the error text change with the error state. Normally the
// field sits 71 + 0 = 71 below the picture; with an error it sits 0 + the message's height + 24
// below, so a message 47 high would leave the field in place.
constexpr int normalImageSpacing = 71;
constexpr int errorImageSpacing = 0;
constexpr int errorTextSpacing = 24;
constexpr int fieldSpacing = 32;
constexpr int okSpacing = 14;
constexpr int controlHeight = 64;

QString errorText() {
    return Macros::trovString(QStringLiteral("This activity code is invalid. Please re-enter your code or try a different one."),
                              QStringLiteral("Activity code popup error"));
}

}  // namespace

// Members are initialised in the order the class declares them, so containerView_, stackView_ and
// containerCodeTextField_ must be declared before the views that take them as parents. The
// activity manager may be null; submitCode then uses the shared one.
PopupActivityCodeViewController::PopupActivityCodeViewController(QWidget* parent, ActivityManager* activities)
    : ActivityCodePopupScreen(parent),
      activities_(activities),
      containerView_(new QWidget(this)),
      stackView_(new QWidget(containerView_)),
      stackLayout_(new QVBoxLayout(stackView_)),
      titleLabel_(new QLabel(stackView_)),
      imageView_(new ImageView({}, stackView_)),
      errorMessageLabel_(new QLabel(stackView_)),
      containerCodeTextField_(new QWidget(stackView_)),
      codeTextField_(new TextField(containerCodeTextField_)),
      oKButton_(new SolidButton(stackView_)),
      learnMoreLabel_(new AttributedLabel(stackView_)),
      learnMoreOpener_(new AttributedLabelUrlOpener(this)),
      closeButton_(new Button(containerView_)) {
    setPreferredContentSize({440, 500});
    titleLabel_->setFont(TrovFont::boldTitleTrovFontOfSize(22));
    titleLabel_->setAlignment(Qt::AlignCenter);
    titleLabel_->setWordWrap(true);
    imageView_->setContentMode(ImageView::ContentMode::ScaleAspectFit);
    imageView_->setFixedHeight(100);
    imageView_->setImage(ImageColor::bundledImageNamed(normalImageName));
    imageName_ = normalImageName;
    errorMessageLabel_->setFont(TrovFont::regularTrovFontOfSize(16));
    errorMessageLabel_->setAlignment(Qt::AlignCenter);
    errorMessageLabel_->setWordWrap(true);
    // Hidden from the start because setErrorState reads this flag as the current state; the normal
    // picture set above belongs to the same state.
    errorMessageLabel_->setHidden(true);
    codeTextField_->setFont(TrovFont::regularTrovFontOfSize(20));
    codeTextField_->setAlignment(Qt::AlignCenter);
    codeTextField_->setFrame(false);
    ViewQuadrilateral::setBackgroundColor(codeTextField_, QColor(Qt::transparent));
    containerCodeTextField_->setFixedHeight(controlHeight);
    auto* fieldRow = new QHBoxLayout(containerCodeTextField_);
    fieldRow->setContentsMargins(24, 2, 24, 2);
    fieldRow->addWidget(codeTextField_);
    oKButton_->setTitleFont(TrovFont::boldTrovFontOfSize(20));
    oKButton_->setFillColor(TrovColor::quevAzure());
    oKButton_->setTitleColor(QColor(Qt::white));
    oKButton_->setFixedHeight(controlHeight);
    closeButton_->setImage(ImageColor::bundledImageNamed(QStringLiteral("close")));
    closeButton_->setFixedSize(44, 44);

    stackLayout_->setContentsMargins(0, 0, 0, 0);
    stackLayout_->setSpacing(0);
    for (QWidget* view : {static_cast<QWidget*>(titleLabel_), static_cast<QWidget*>(imageView_), static_cast<QWidget*>(errorMessageLabel_),
                          containerCodeTextField_, static_cast<QWidget*>(oKButton_)}) {
        stackLayout_->addWidget(view);
        // Taken after the view is added, the count is the index its spacer is about to get: the
        // title is item 0 and its spacer 1, the picture 2 and 3, up to the OK button at 8 and 9.
        // Inserting an item earlier in the layout without updating this map would make
        // setCustomSpacing miss its spacers.
        spacerIndex_.insert(view, int(stackLayout_->count()));
        stackLayout_->addSpacing(0);
    }
    stackLayout_->addWidget(learnMoreLabel_, 0, Qt::AlignHCenter);

    auto* top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(closeButton_);
    auto* column = new QVBoxLayout(containerView_);
    // The right margin is only 8 so that the close button sits near the corner; the body row adds
    // 24 more, giving 32 on the right to match the left.
    column->setContentsMargins(32, 8, 8, 24);
    column->setSpacing(0);
    column->addLayout(top);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 24, 0);
    body->addWidget(stackView_);
    column->addLayout(body);
    column->addStretch(1);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(containerView_);

    connect(oKButton_, &Button::clicked, this, &PopupActivityCodeViewController::tappedAtOkButton);
    connect(codeTextField_, &QLineEdit::returnPressed, this, &PopupActivityCodeViewController::textFieldShouldReturn);
    // textEdited is emitted for the user's edits but not for setText, so filling the field from
    // code leaves an error showing.
    connect(codeTextField_, &QLineEdit::textEdited, this, &PopupActivityCodeViewController::textFieldDidBeginEditing);
    connect(closeButton_, &Button::clicked, this, &PopupActivityCodeViewController::tappedAtCloseButton);
    codeTextField_->installEventFilter(this);
    // Needs the views, the layout and the spacer map built above, since it sizes the spacers.
    setupPopup();
    applyStyle();
}

void PopupActivityCodeViewController::registerScene(SceneRegistry& registry) {
    registry.registerScene(storyboardName, sceneIdentifier, [] { return new PopupActivityCodeViewController; });
    ActivityCodeView::registerNib();
}

void PopupActivityCodeViewController::setupPopup() {
    ViewQuadrilateral::makeRounded(oKButton_, okCornerRadius);
    ViewQuadrilateral::makeRounded(containerView_, cornerRadius);
    titleLabel_->setText(Macros::trovString(QStringLiteral("Enter your Activity Code"), QStringLiteral("Activity code popup title")));
    oKButton_->setTitle(Macros::trovString(QStringLiteral("OK"), QStringLiteral("OK button")));
    setupLearnMore();
    ViewQuadrilateral::makeBordered(containerCodeTextField_, fieldFrameBorderWidth, TrovColor::quevAzure());
    ViewQuadrilateral::makeRounded(containerCodeTextField_, fieldFrameCornerRadius);
    codeTextField_->setAttributedPlaceholder(Macros::trovString(QStringLiteral("Enter Code"), QStringLiteral("Activity code placeholder")),
                                             TrovColor::quevPlaceholderText());
    // Called directly because setErrorState(false) returns early while the error label is already
    // hidden, which would leave the spacers at zero.
    updateStackSpacing();
    setErrorState(false);
}

// The link goes to the support site the configuration names; without one the text stays plain.
void PopupActivityCodeViewController::setupLearnMore() {
    const QString text = Macros::trovString(QStringLiteral("Learn More"), QStringLiteral("Activity code popup help link"));
    // Emptying the label first keeps a repeated call from adding the text twice.
    learnMoreLabel_->clear();
    QTextCursor cursor(learnMoreLabel_->document());
    QTextCharFormat format;
    format.setFont(TrovFont::mediumTrovFontOfSize(16));
    cursor.insertText(text, format);
    learnMoreLabel_->setLinkStyle({TrovColor::quevAzure(), true});
    learnMoreLabel_->setActiveLinkStyle({TrovColor::quevAzure(), false});
    learnMoreOpener_->setAsDelegateOf(*learnMoreLabel_);
    const std::optional<QUrl> article = LegalFooterText::webPage(ConfigManager::sharedInstance().webSites().supportHost, helpArticlePath);
    // The range is measured on the translated text, so the whole label is the link in any
    // language; the English "Learn More" gives 0 and 10.
    if (article) learnMoreLabel_->addLink(*article, 0, int(text.size()));
}

void PopupActivityCodeViewController::setErrorState(bool error) {
    // Hidden means no error, so the flag differs from the argument exactly when the state is
    // already right. With the label hidden, false returns here and true goes on. isHidden reflects
    // the label's own flag, so this also works before the popup is on screen.
    if (errorMessageLabel_->isHidden() != error) return;
    errorMessageLabel_->setHidden(!error);
    errorMessageLabel_->setText(error ? errorText() : QString());
    imageName_ = error ? failedImageName : normalImageName;
    imageView_->setImage(ImageColor::bundledImageNamed(imageName_));
    // Must follow the setHidden call, because the spacing is chosen from the label's flag.
    updateStackSpacing();
}

// Works out every gap afresh from the error label's flag, so it can be called at any time and
// repeated without harm.
void PopupActivityCodeViewController::updateStackSpacing() {
    const bool error = !errorMessageLabel_->isHidden();
    setCustomSpacing(titleLabel_, titleSpacing);
    setCustomSpacing(imageView_, error ? errorImageSpacing : normalImageSpacing);
    setCustomSpacing(errorMessageLabel_, error ? errorTextSpacing : 0);
    setCustomSpacing(containerCodeTextField_, fieldSpacing);
    setCustomSpacing(oKButton_, okSpacing);
}

void PopupActivityCodeViewController::setCustomSpacing(QWidget* view, int spacing) {
    // A view without a recorded spacer looks up index -1, for which the layout returns null, and
    // the call then does nothing.
    QLayoutItem* item = stackLayout_->itemAt(spacerIndex_.value(view, -1));
    QSpacerItem* spacer = item ? item->spacerItem() : nullptr;
    if (!spacer) return;
    spacer->changeSize(0, spacing, QSizePolicy::Minimum, QSizePolicy::Fixed);
    // Changing a spacer's size does not make the layout recalculate by itself; without this the
    // old gap could stay.
    stackLayout_->invalidate();
}

// Reads back the height set by setCustomSpacing. A result of -1 means the view has no spacer,
// while 0 is a real gap, such as the one after the hidden error text.
int PopupActivityCodeViewController::customSpacingAfter(QWidget* view) const {
    QLayoutItem* item = stackLayout_->itemAt(spacerIndex_.value(view, -1));
    return item && item->spacerItem() ? item->spacerItem()->sizeHint().height() : -1;
}

void PopupActivityCodeViewController::tappedAtOkButton() { submitCode(); }

void PopupActivityCodeViewController::tappedAtCloseButton() {
    // Set first so that an answer arriving while the popup is being dismissed is dropped. The
    // lookup itself is not cancelled here; its handlers check this flag.
    closed_ = true;
    if (loading_) stopActivity(*this);
    dismiss(true);
}

// Runs when the field gains focus and on each edit by the user, so the error disappears as soon as
// the user returns to the code.
void PopupActivityCodeViewController::textFieldDidBeginEditing() { setErrorState(false); }

void PopupActivityCodeViewController::textFieldShouldReturn() {
    // Giving up focus means that a later click into the field brings a new FocusIn event, which
    // clears an error left by this attempt.
    codeTextField_->clearFocus();
    submitCode();
}

// Codes are letters and digits of any script; the text goes to the service exactly as typed.
void PopupActivityCodeViewController::submitCode() {
    const QString code = codeTextField_->text();
    // An empty field is ignored without an error, and a second tap during a lookup starts nothing.
    if (code.isEmpty() || loading_ || closed_) return;
    // A code such as "AB-12" is refused here, with no request and no analytics event.
    if (!StringRules::isAlphanumeric(code)) {
        setErrorState(true);
        return;
    }
    ActivityManager& activities = activities_ ? *activities_ : ActivityManager::sharedInstance();
    loading_ = true;
    startActivityWithText(*this, Macros::trovString(QStringLiteral("Loading..."), QStringLiteral("Activity code loading")));
    // The answer may come after the popup has been destroyed; the QPointer is then null and the
    // handlers return.
    QPointer<PopupActivityCodeViewController> self(this);
    // A load cut off (a sign-out meanwhile) says nothing of the code: the waiting only ends.
    Futures::handleToEnd(
        activities.loadActivityDetailsForId(code), this,
        [self, code](const ActivityManager::ActivityDetails& details) {
            if (!self) return;
            // The activity itself is preferred, then the one inside the challenge; with neither, a
            // null pointer is passed on.
            const ActivityModelPtr activity = details.activity ? details.activity
                                              : details.challenge ? details.challenge->activity()
                                                                  : nullptr;
            self->codeLoaded(code, QVariant::fromValue(activity));
        },
        [self, code](const Error&) {
            if (self) self->codeRefused(code);
        },
        [self] {
            // Acts only while the lookup is still marked as running, so an ending already dealt
            // with by codeLoaded or codeRefused is not handled twice.
            if (!self || self->closed_ || !self->loading_) return;
            self->loading_ = false;
            stopActivity(*self);
        });
}

void PopupActivityCodeViewController::codeLoaded(const QString& code, const QVariant& activity) {
    if (closed_) return;
    loading_ = false;
    trackCode(code, true);
    stopActivity(*this);
    // Set before finishing, so that anything finishWithActivity sets off finds the popup done and
    // cannot submit again.
    closed_ = true;
    finishWithActivity(activity);
}

void PopupActivityCodeViewController::codeRefused(const QString& code) {
    // Besides a closed popup, this ignores a refusal when no lookup is marked as running, so an
    // ended one cannot bring up the error.
    if (closed_ || !loading_) return;
    loading_ = false;
    trackCode(code, false);
    stopActivity(*this);
    // The text stays in the field for correction, and with loading_ cleared above the user can
    // submit again.
    setErrorState(true);
}

void PopupActivityCodeViewController::trackCode(const QString& code, bool valid) {
    const std::optional<QString> status = Analytics::word(valid ? &PropertyValue::valid : &PropertyValue::invalid);
    const std::optional<QString> codeKey = Analytics::word(&PropertyKey::activityCode);
    const std::optional<QString> statusKey = Analytics::word(&PropertyKey::codeStatus);
    // The event is sent only when the status and both property keys are available; otherwise it is
    // skipped whole rather than sent with a part absent.
    if (!status || !codeKey || !statusKey) return;
    AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::activityCode), {{*codeKey, code}, {*statusKey, *status}});
}

// Sets the colours that depend on light or dark mode, at construction and again on each trait
// change. A new colour that follows the mode belongs here, or it would keep its first value.
void PopupActivityCodeViewController::applyStyle() {
    const bool dark = ViewTraits::isDark(this);
    const QColor text = TableView::labelColor(dark);
    for (QWidget* view : {static_cast<QWidget*>(titleLabel_), static_cast<QWidget*>(codeTextField_)}) {
        QPalette colors = view->palette();
        // A QLabel draws with WindowText and a QLineEdit with Text, so setting both roles lets one
        // loop serve the title and the field.
        colors.setColor(QPalette::WindowText, text);
        colors.setColor(QPalette::Text, text);
        view->setPalette(colors);
    }
    // The field lies on its framed pill: its own white base would be a box inside the dark card.
    QPalette fieldColors = codeTextField_->palette();
    fieldColors.setColor(QPalette::Base, Qt::transparent);
    codeTextField_->setPalette(fieldColors);
    QPalette errorColors = errorMessageLabel_->palette();
    errorColors.setColor(QPalette::WindowText, TrovColor::quevRed());
    errorMessageLabel_->setPalette(errorColors);
    closeButton_->setTintColor(text);
    const std::optional<TrovColor> card = TrovColor::cardViewBackgroundColor();
    // The general background for the current mode stands in when no card colour is available.
    ViewQuadrilateral::setBackgroundColor(containerView_, card ? QColor(*card) : TableView::backgroundColor(dark));
}

bool PopupActivityCodeViewController::event(QEvent* event) {
    if (ViewTraits::isTraitChange(event)) applyStyle();
    return ActivityCodePopupScreen::event(event);
}

bool PopupActivityCodeViewController::eventFilter(QObject* watched, QEvent* event) {
    // Only watches the focus change; the event still goes to the base class, so the field receives
    // focus as usual.
    if (watched == codeTextField_ && event->type() == QEvent::FocusIn) textFieldDidBeginEditing();
    return ActivityCodePopupScreen::eventFilter(watched, event);
}

}  // namespace kuldar
