/*
 * Runs the sign-up form: it picks a data source for the account type, lets it fill the table, and
 * acts on what the form reports back through the delegate methods. A submit goes through
 * SignUpSubmission, which decides the request and the next step, while this class shows progress,
 * alerts and the following screen. The account type, birthdate and identity are read at different
 * moments, the type already when the view loads, so they have to be in place before that. User
 * name and password are stored only after success, for prepareForSegue to hand on.
 */
#include "app/account/signup/screens/SignUpTableViewController.h"

#include "app/account/AccountManager.h"
#include "app/account/signup/SignUpEducatorTableViewDataSource.h"
#include "app/account/signup/SignUpOAuthTableViewDataSource.h"
#include "app/account/signup/SignUpOver13TableViewDataSource.h"
#include "app/account/signup/SignUpParentTableViewDataSource.h"
#include "app/account/signup/screens/SignUpSubmission.h"
#include "app/account/signup/screens/VerifyViewController.h"
#include "app/account/signup/SignUpUnder13OAuthTableViewDataSource.h"
#include "app/account/signup/SignUpUnder13TableViewDataSource.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/content/ContentManager.h"
#include "app/content/service/ServerManager.h"
#include "app/content/ui/ViewControllerServiceAlerts.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/Segue.h"
#include "app/platform/StringTable.h"
#include "app/platform/UINavigationController.h"
#include "app/ui/screens/ViewControllerPresentation.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/alerts/ViewControllerAlerts.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/cells/TableView.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "app/ui/kit/views/ViewTraits.h"

#include <QMouseEvent>
#include <QVBoxLayout>

namespace kuldar {

SignUpTableViewController::SignUpTableViewController(QWidget* parent) : AppViewController(parent), tableView_(new TableView(this)) {
    tableView_->setObjectName(QStringLiteral("tableView"));
    tableView_->setSeparatorStyle(TableView::SeparatorStyle::None);
    tableView_->setRowHeight(TableView::automaticDimension);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tableView_);
}

SignUpTableViewController::~SignUpTableViewController() {
    // The members are destroyed before the base class deletes the child table. Without this the
    // table would for a while hold pointers to a data source that is gone.
    tableView_->setDataSource(nullptr);
    tableView_->setDelegate(nullptr);
}

AccountManager& SignUpTableViewController::accounts() const { return accounts_ ? *accounts_ : AccountManager::sharedInstance(); }

bool SignUpTableViewController::isFullFormType() const {
    // Decides the table's colour and whether the bar is hidden, and has to agree with the types
    // that makeDataSource builds as full forms.
    return accountType_ == SignUpAccountTypeLearner || accountType_ == SignUpAccountTypeParent || accountType_ == SignUpAccountTypeEducator;
}

std::unique_ptr<SignUpBaseDataSource> SignUpTableViewController::makeDataSource() {
    // Kept as an optional, so that no answer reaches the forms as something other than false.
    const std::optional<bool> newsletter = accounts().shouldAutoCheckNewsletter();
    std::unique_ptr<SignUpDataSource> full;
    // The three full forms leave the switch by break and are set up on the table below. The others
    // register their cells and return at once, so their table gets no rounded corners. The default
    // takes the remaining OAuth types and the acceptance of terms.
    switch (accountType_) {
    case SignUpAccountTypeLearner: full = std::make_unique<SignUpOver13TableViewDataSource>(); break;
    case SignUpAccountTypeParent: full = std::make_unique<SignUpParentTableViewDataSource>(newsletter); break;
    case SignUpAccountTypeEducator: full = std::make_unique<SignUpEducatorTableViewDataSource>(newsletter); break;
    case SignUpAccountTypeLearnerUnder13: SignUpStoryboardDataSource::registerCells(*tableView_); return std::make_unique<SignUpUnder13TableViewDataSource>();
    case SignUpAccountTypeLearnerUnder13OAuth:
        SignUpStoryboardDataSource::registerCells(*tableView_);
        return std::make_unique<SignUpUnder13OAuthTableViewDataSource>();
    default:
        SignUpStoryboardDataSource::registerCells(*tableView_);
        return std::make_unique<SignUpOAuthTableViewDataSource>(accountType_, newsletter);
    }
    ViewQuadrilateral::makeRounded(tableView_, tableCornerRadius);
    full->initWithTableView(tableView_);
    return full;
}

void SignUpTableViewController::viewDidLoad() {
    AppViewController::viewDidLoad();
    ViewQuadrilateral::setBackgroundColor(this, QColor(Qt::transparent));
    // The form is chosen once, here; changing the account type later doesn't rebuild it.
    dataSourceDelegate_ = makeDataSource();
    // Set before the table is connected, because the form finds its table and reports to this
    // screen through the delegate.
    dataSourceDelegate_->setDelegate(this);
    updateTableViewBackgroundColor();
    tableView_->setDataSource(dataSourceDelegate_.get());
    tableView_->setDelegate(dataSourceDelegate_.get());
    tableView_->reloadData();
}

void SignUpTableViewController::viewWillAppear(bool animated) {
    AppViewController::viewWillAppear(animated);
    // Hidden without animation, and only for the full forms. viewWillDisappear tests the same
    // condition, so the bar comes back for the next screen on the stack.
    if (isFullFormType() && navigationController()) navigationController()->setNavigationBarHidden(true, false);
}

void SignUpTableViewController::viewWillDisappear(bool animated) {
    AppViewController::viewWillDisappear(animated);
    if (isFullFormType() && navigationController()) navigationController()->setNavigationBarHidden(false, false);
}

void SignUpTableViewController::traitCollectionDidChange(const TraitCollection& previous) {
    AppViewController::traitCollectionDidChange(previous);
    // The full forms' colour depends on the light or dark style and has to be worked out again.
    updateTableViewBackgroundColor();
}

QColor SignUpTableViewController::tableViewBackgroundColor() const {
    // Transparent lets what lies behind the table show through.
    if (!isFullFormType()) return Qt::transparent;
    return traitCollection().userInterfaceStyle == InterfaceStyle::Dark ? QColor(TrovColor::quevMoreDarkGray()) : QColor(Qt::white);
}

void SignUpTableViewController::updateTableViewBackgroundColor() {
    ViewQuadrilateral::setBackgroundColor(tableView_, tableViewBackgroundColor());
}

// A click beside the fields ends the editing.
void SignUpTableViewController::mousePressEvent(QMouseEvent* event) {
    // Null as long as no child has taken the focus.
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    AppViewController::mousePressEvent(event);
}

std::optional<QString> SignUpTableViewController::analyticsScreenTitle() const {
    // There is no form until the view has loaded, so an early question gets no title.
    if (!dataSourceDelegate_) return std::nullopt;
    return dataSourceDelegate_->analyticsScreenTitle();
}

TableView* SignUpTableViewController::tableViewForDataSource(SignUpBaseDataSource&) { return tableView_; }

void SignUpTableViewController::willCloseSignUpForm() {
    // Outside a navigation stack the request to close does nothing.
    if (navigationController()) navigationController()->popViewController(true);
}

void SignUpTableViewController::signUpDataSourceDidValidateDataWithError(SignUpBaseDataSource&, const Error& error) {
    // The form puts the alert's texts into the error's user info under these two keys; a missing
    // entry shows as empty text.
    GenericAlertViewController::singleButtonAlertControllerWithTitle(
        error.userInfo().value(SignUpBaseDataSource::titleKey).toString(), error.userInfo().value(SignUpBaseDataSource::messageKey).toString(),
        {}, AlertAction::actionWithTitle(localized(QStringLiteral("OK")), AlertAction::Default))
        ->showFromViewController(this, tableView_);
}

void SignUpTableViewController::showParentAddressAlert() {
    // The submit has already started the activity, and on this path no request follows whose end
    // would stop it.
    stopActivity(*this);
    GenericAlertViewController::singleButtonAlertControllerWithTitle(
        ServerManager::titleForErrorCode(-1), localized(QStringLiteral("You must enter a parent or guardian's email address.")), {},
        AlertAction::actionWithTitle(localized(QStringLiteral("OK")), AlertAction::Default))
        ->showFromViewController(this, this);
}

void SignUpTableViewController::signUpDataSourceDidTapSubmitWithData(SignUpBaseDataSource&, const QVariantMap& data) {
    startActivityWithText(*this, localized(QStringLiteral("Creating Account...")));
    // Takes a snapshot of the type, birthdate and identity, so changing them on the screen during
    // the request doesn't affect what its success leads to.
    const SignUpSubmission submission(accountType_, data, learnerBirthdate_, oAuthUserInfo_);
    if (submission.isParentAddressTheLearnersOwn()) return showParentAddressAlert();
    // The request ends after this method has returned, so the callback holds its own copies of the
    // submission and the data, not references.
    Futures::handleToEnd(
        submission.send(accounts()), this, [this, submission, data] { signedUp(submission, data); },
        [this](const Error& error) { showGenericSignInAlertWithError(*this, error); }, [this] { stopActivity(*this); });
}

void SignUpTableViewController::signedUp(const SignUpSubmission& submission, const QVariantMap& data) {
    // Empty for accepted terms, which are then not tracked.
    if (const std::optional<QString> event = submission.analyticsEvent())
        AnalyticsManager::sharedInstance().trackEvent(event, submission.analyticsProperties());
    // Has to come before the switch: opening the verification screen runs prepareForSegue, which
    // reads both fields. After a parent's password sign-up, for example, the event is tracked, the
    // credentials are kept, and then the verification screen opens.
    if (submission.keepsCredentials()) {
        username_ = data.value(SignUpDataSource::usernameKey).toString();
        password_ = data.value(SignUpDataSource::passwordKey).toString();
    }
    switch (submission.next()) {
    case SignUpSubmission::Next::Verification: return loadActivationView();
    case SignUpSubmission::Next::Programs: return loadPrograms();
    case SignUpSubmission::Next::OAuthSignInThenPrograms:
        // An OAuth sign-up creates the account but the user still has to be signed in, so the
        // programs are loaded only once this second request succeeds. If it fails, the error is
        // shown and this screen stays.
        Futures::handleToEnd(
            accounts().loginWithOAuthParams(oAuthUserInfo_ ? oAuthUserInfo_->loginParams() : QVariantMap()), this,
            [this](const QVariant&) { loadPrograms(); }, [this](const Error& error) { showGenericSignInAlertWithError(*this, error); },
            [this] { stopActivity(*this); });
        return;
    }
}

// Reached directly after accepted terms and after the sign-in of an OAuth sign-up.
void SignUpTableViewController::loadPrograms() {
    Futures::handleToEnd(
        ContentManager::sharedInstance().loadUserPrograms(nullptr, true, false), this,
        [this](bool) {
            stopActivity(*this);
            startMainStoryboard(*this);
        },
        [this](const Error& error) { showError(*this, error); });
}

// The verification screen signs in with what was typed, or with the OAuth identity.
void SignUpTableViewController::prepareForSegue(Segue& segue, const QVariant& sender) {
    AppViewController::prepareForSegue(segue, sender);
    auto* verify = qobject_cast<VerifyViewController*>(segue.destination());
    // The cast gives null for a destination of another class, which is left as it is.
    if (!verify) return;
    verify->setAccountType(accountType_);
    // Both are empty when no password sign-up has succeeded on this screen, as with an under-13
    // OAuth learner; the identity set below then serves instead.
    verify->setUsername(username_);
    verify->setPassword(password_);
    verify->setOAuthUserInfo(oAuthUserInfo_);
}

void SignUpTableViewController::loadActivationView() {
    // Needs a loaded view, since the form is used without a null check. A failed request never
    // gets here, so the form isn't cleaned up while the user may still correct it.
    dataSourceDelegate_->cleanUpDataSource();
    stopActivity(*this);
    // Emitted first, so directly connected listeners hear of the segue before the next screen is
    // prepared and opened.
    emit performedSegue(signUpActivationSegue);
    performSegue(signUpActivationSegue);
}

}  // namespace kuldar
