// The profile screen's deletion of the account: the account-action popup, the password check and
// the final confirmation, or the way to the web site with an older service.
#include "app/account/AccountManager.h"
#include "app/foundation/core/Profile.h"
#include "app/account/profile/ProfileDetailsViewController.h"
#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/StringFormat.h"
#include "app/foundation/config/ConfigManager.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/popups/base/PopupViewControllerAnimation.h"
#include "app/ui/popups/factory/PopupFactory.h"
#include "app/ui/popups/special/PopupViewControllerVerify.h"

#include <QUrl>

namespace kuldar {

namespace {

QString text(const char* english) { return Macros::trovString(QString::fromUtf8(english), QStringLiteral("Delete account")); }

QString deleteTitle() { return text("Delete Account"); }

// Each popup closes itself from its own action, so the action holds it once it is made.
using PopupHolder = std::shared_ptr<QPointer<PopupViewController>>;

PopupHolder makeHolder() { return std::make_shared<QPointer<PopupViewController>>(); }

}  // namespace

void ProfileDetailsViewController::deleteTapped() {
    AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::deleteProfileTapped));
    if (services_.config && services_.config->isEqualOrGreaterThanRequiredVersion())
        showAccountActionPopup();
    else
        showDeleteOnTheWebPopup();
}

void ProfileDetailsViewController::showAccountActionPopup() {
    const Profile* user = services_.accounts ? services_.accounts->currentUser() : nullptr;
    if (!user) return;
    const int chanel = user->chanel();
    QPointer<ProfileDetailsViewController> self(this);
    const PopupHolder holder = makeHolder();
    // A Clever account's popup has only an OK that closes it: its text says why.
    showAccountPopup(*holder = PopupFactory::profileActionsPopupWithTitle(deleteTitle(), user->deleteProfileString(), chanel, [self, holder, chanel] {
        if (*holder) (*holder)->dismiss();
        if (!self) return;
        if (chanel == 0)
            self->showVerifyPasswordPopup();
        else if (chanel == 1 || chanel == 2)
            self->showFinalConfirmationPopup();
    }));
}

void ProfileDetailsViewController::showDeleteOnTheWebPopup() {
    const QString message = localizedFormat(
        text("To delete your account, you must proceed to the %@ website. Would you like to leave the app to delete your account?"),
        {QStringLiteral("Kuldar Quev")});
    const std::optional<QString> address = services_.config ? services_.config->userProfileURLString() : std::nullopt;
    showAccountPopup(PopupFactory::deleteProfilePopupWithTitle(deleteTitle(), message, QUrl(address.value_or(QString()))));
}

void ProfileDetailsViewController::showVerifyPasswordPopup() {
    QPointer<ProfileDetailsViewController> self(this);
    showAccountPopup(PopupFactory::profileVerifyPopupWithTitle(
        text("Verify Your Account"), text("Before deleting your account, please verify the password for your account:"), [self] {
            if (self) self->verifyPassword();
        }));
}

// An empty password does nothing; a refused one is told and the popup stays for another try.
void ProfileDetailsViewController::verifyPassword() {
    auto* popup = qobject_cast<PopupViewControllerVerify*>(accountPopup_.data());
    const QString password = popup ? popup->password().value_or(QString()) : QString();
    if (password.isEmpty() || !services_.accounts) return;
    startActivityWithText(*this, QString());
    QPointer<PopupViewController> shown(popup);
    QPointer<ProfileDetailsViewController> self(this);
    // Guarded rather than bound to the screen, which may go before the reply.
    Futures::handleToEnd(
        services_.accounts->verifyPassword(password), nullptr,
        [self, shown](const QJsonValue&) {
            if (!self) return;
            if (shown) shown->dismiss();
            stopActivity(*self);
            self->showFinalConfirmationPopup();
        },
        [self](const Error& error) {
            if (self) showError(*self, error);
        });
}

void ProfileDetailsViewController::showFinalConfirmationPopup() {
    QPointer<ProfileDetailsViewController> self(this);
    const PopupHolder holder = makeHolder();
    showAccountPopup(*holder = PopupFactory::finalConfirmationPopupWithTitle(
                         text("Final Confirmation"),
                         text("Are you REALLY sure you want to delete your account?\n\nThis cannot be undone and Kuldar cannot "
                              "recover your account once it's deleted."),
                         [self, holder] {
                             if (self && *holder) self->deleteAccountWith(*holder);
                         }));
}

// On success the account manager signs out and posts the deletion, which closes this screen.
void ProfileDetailsViewController::deleteAccountWith(PopupViewController* popup) {
    if (!services_.accounts) return;
    startActivityWithText(*this, QString());
    QPointer<PopupViewController> shown(popup);
    QPointer<ProfileDetailsViewController> self(this);
    Futures::handleToEnd(
        services_.accounts->deleteAccount(), nullptr,
        [self, shown] {
            if (shown) shown->dismiss();
            if (self) stopActivity(*self);
        },
        [self](const Error& error) {
            if (self) showError(*self, error);
        });
}

PopupViewController* ProfileDetailsViewController::accountPopup() const { return accountPopup_; }

void ProfileDetailsViewController::showAccountPopup(PopupViewController* popup) {
    accountPopup_ = popup;
    if (popup) popup->showFromWindowAnimated(true);
}

}  // namespace kuldar
