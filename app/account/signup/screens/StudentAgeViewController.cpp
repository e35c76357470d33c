/*
 * Asks for a birth date, has the account service judge it, and routes the learner by the answer.
 * continueTapped sends the picker's date and shows a loading indicator; answered and failed both
 * take the indicator down and then choose a segue or an alert. answered stores the verdict in
 * isUnderAoC_ before go(), because prepareForSegue reads it to choose the form's account type. The
 * screen keeps no copy of the date: the picker holds it, and prepareForSegue reads it from there.
 */
#include "app/account/signup/screens/StudentAgeViewController.h"

#include "app/account/AccountManager.h"
#include "app/account/signup/screens/BirthdateCalendar.h"
#include "app/account/signup/screens/DatePickerView.h"
#include "app/account/signup/screens/SignUpStyle.h"
#include "app/account/signup/screens/SignUpTableViewController.h"
#include "app/account/signup/screens/UnderAgeWarningViewController.h"
#include "app/analytics/Analytics.h"
#include "app/content/ui/ViewControllerServiceAlerts.h"
#include "app/platform/Error.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/Segue.h"
#include "app/platform/StringTable.h"
#include "app/ui/alerts/ViewControllerAlerts.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/inputs/Label.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QBoxLayout>

namespace kuldar {

namespace {
// Five rows of the picker, whatever rowHeight is.
constexpr int pickerHeight = 5 * DatePickerView::rowHeight;
constexpr int contentWidth = 420;
}  // namespace

// contentView_ is declared before datePicker_, so it already exists when the picker takes it as
// parent; keep that order in the class.
StudentAgeViewController::StudentAgeViewController(QWidget* parent)
    : SignUpBaseViewController(parent), contentView_(new QWidget(this)), datePicker_(new DatePickerView(contentView_)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 0, 24, 24);
    column->setSpacing(16);
    auto* spacer = new QWidget(this);
    setTitleSpacer(spacer);
    column->addWidget(spacer);
    column->addWidget(SignUpStyle::label(this, localized(QStringLiteral("When is your birthday?")), TrovFont::boldTitleTrovFontOfSize(28), Qt::white));
    column->addWidget(SignUpStyle::label(this, localized(QStringLiteral("Pick the day, month and year you were born.")),
                                         TrovFont::regularTrovFontOfSize(17), Qt::white));
    ViewQuadrilateral::setBackgroundColor(contentView_, QColor(Qt::white));
    contentView_->setFixedWidth(contentWidth);
    auto* inside = new QVBoxLayout(contentView_);
    inside->setContentsMargins(16, 16, 16, 16);
    datePicker_->setFixedHeight(pickerHeight);
    inside->addWidget(datePicker_);
    continueButton_ = SignUpStyle::button(contentView_, localized(QStringLiteral("Continue")), QColor(TrovColor::quevBlue()), QColor(Qt::white));
    inside->addWidget(continueButton_);
    // The card has a fixed width, so it is centred rather than stretched across the column.
    column->addWidget(contentView_, 0, Qt::AlignHCenter);
    column->addStretch();
    connect(continueButton_, &Button::clicked, this, &StudentAgeViewController::continueTapped);
}

AccountManager& StudentAgeViewController::accounts() const { return accounts_ ? *accounts_ : AccountManager::sharedInstance(); }

std::optional<QString> StudentAgeViewController::analyticsScreenTitle() const { return Analytics::word(&PageName::studentAgeCheck); }

void StudentAgeViewController::viewDidLoad() {
    SignUpBaseViewController::viewDidLoad();
    // Set on load and not on each appearance, so a picked date is still there when the learner
    // comes back from the warning.
    setDefaultDate();
}

void StudentAgeViewController::setDefaultDate() { datePicker_->setDate(BirthdateCalendar::defaultDate(BirthdateCalendar::today())); }

// The wheels are set again from the date kept, in case one was left mid-turn.
void StudentAgeViewController::viewWillDisappear(bool animated) {
    SignUpBaseViewController::viewWillDisappear(animated);
    datePicker_->setDate(datePicker_->date(), false);
}

void StudentAgeViewController::resizeEvent(QResizeEvent* event) {
    SignUpBaseViewController::resizeEvent(event);
    SignUpStyle::roundButton(continueButton_);
    ViewQuadrilateral::makeRounded(contentView_, contentCornerRadius);
}

void StudentAgeViewController::continueTapped() {
    const QDate date = datePicker_->date();
    startActivityWithText(*this, localized(QStringLiteral("Loading...")));
    // An empty answer from the service counts as not under age, so it leads to the form just as an
    // explicit false does.
    Futures::handleToEnd(
        accounts().checkAgeOfContent(date), this, [this](const std::optional<bool>& young) { answered(young.value_or(false)); },
        [this](const Error& error) { failed(error); }, [this] { stopActivity(*this); });
}

void StudentAgeViewController::answered(bool underAgeOfConsent) {
    stopActivity(*this);
    isUnderAoC_ = underAgeOfConsent;
    go(underAgeOfConsent ? underAgeGateWarningSegue : createLearnerAccountSegue);
}

void StudentAgeViewController::failed(const Error& error) {
    stopActivity(*this);
    // Code 2000 is an answer rather than a fault, so it leads to the warning with no alert.
    // isUnderAoC_ need not be set for it, because the warning screen asks for an under-13 type
    // itself.
    if (error.code() == underAgeErrorCode) return go(underAgeGateWarningSegue);
    showGenericSignInAlertWithError(*this, error);
}

void StudentAgeViewController::go(const QString& segue) {
    emit performedSegue(segue);
    performSegue(segue);
}

// Static, so the warning screen shares the same mapping. Under age without OAuth gives
// SignUpAccountTypeLearnerUnder13; of age with OAuth gives SignUpAccountTypeLearnerOAuth.
SignUpAccountType StudentAgeViewController::learnerAccountType(bool underAgeOfConsent, bool withOAuth) {
    if (withOAuth) return underAgeOfConsent ? SignUpAccountTypeLearnerUnder13OAuth : SignUpAccountTypeLearnerOAuth;
    return underAgeOfConsent ? SignUpAccountTypeLearnerUnder13 : SignUpAccountTypeLearner;
}

void StudentAgeViewController::prepareForSegue(Segue& segue, const QVariant& sender) {
    SignUpBaseViewController::prepareForSegue(segue, sender);
    // The warning goes on to the under-13 form itself, so it carries what the form needs.
    if (auto* warning = qobject_cast<UnderAgeWarningViewController*>(segue.destination())) {
        warning->setOAuthUserInfo(oAuthUserInfo());
        warning->setLearnerBirthdate(datePicker_->date());
    }
    // The under-age segue ends here; what follows applies to the direct route to the form.
    if (segue.identifier() != createLearnerAccountSegue) return;
    if (auto* form = qobject_cast<SignUpTableViewController*>(segue.destination())) {
        form->setLearnerBirthdate(datePicker_->date());
        form->setOAuthUserInfo(oAuthUserInfo());
        // On this route the service did not report a young learner, so isUnderAoC_ is false and
        // the type is SignUpAccountTypeLearner or, with OAuth details,
        // SignUpAccountTypeLearnerOAuth.
        form->setAccountType(learnerAccountType(isUnderAoC_, oAuthUserInfo().has_value()));
    }
}

}  // namespace kuldar
