/*
 * Refreshes the account through autoLogin, tests one permission, then either runs the caller's
 * success or leads a student through alerts that can mail the parent. The two named entry points
 * only choose the test and the request kind; both go through checkForPermissionInViewController,
 * whose reply may end in withoutPermission or refreshFailed, and the first of these can lead on to
 * sendRequest. One shared Check travels through these steps with the callbacks, the managers and
 * guarded pointers to screen and sender. Each reply stops the activity before the next alert or
 * callback.
 */
#include "app/account/profile/PublishingPermissionChecker.h"

#include "app/account/AccountManager.h"
#include "app/foundation/core/Profile.h"
#include "app/account/StudentModel.h"
#include "app/content/service/ServerManager.h"
#include "app/platform/Error.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/ViewController.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/alerts/AlertAction.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/kit/base/TrovFont.h"

#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

namespace kuldar {

namespace {

using Callback = PublishingPermissionChecker::Callback;

QString text(const char* english) { return Macros::trovString(QString::fromUtf8(english), QStringLiteral("Permission check")); }

// What one check holds while it runs.
struct Check {
    // QPointer turns null when its object is destroyed, which lets late replies notice that the
    // screen has gone.
    QPointer<ViewController> controller;
    QPointer<QObject> sender;
    Callback success;
    Callback failure;
    QString noEmailMessage;
    PublishingPermissionChecker::Request request;
    ProfileServices services;

    // The dismiss action of every alert: the caller hears of the failure, then the alert goes.
    GenericAlertViewController::DismissBlock cancelStep() const {
        // The lambda copies the callback and the guarded pointer, so it doesn't depend on the
        // Check. The controller is tested after failure() has run, since that callback may itself
        // have destroyed the screen.
        return [failure = failure, controller = controller] {
            if (failure) failure();
            if (controller) controller->dismiss(true);
        };
    }
    AlertActionPtr okRunningFailure() const {
        return AlertAction::actionWithTitle(text("OK"), AlertAction::Default, [failure = failure] {
            if (failure) failure();
        });
    }
    void show(GenericAlertViewController* alert) const { alert->showFromViewController(controller, sender); }
};

// The e-mail text in the light face, the parent's address in the bold title face.
std::unique_ptr<QTextDocument> waitingMessage(const QString& address) {
    const QString format = text("We sent an email to your parent at: \n\n%@\n\nPlease ask your parent to check the email.");
    // The marker is searched for in the translated text, so its position varies by language. In
    // the English text it stands at 38: left(38) goes in light, then the address in bold, then the
    // rest from 40, past the two characters of the marker.
    const qsizetype at = format.indexOf(QStringLiteral("%@"));
    auto document = std::make_unique<QTextDocument>();
    QTextCursor cursor(document.get());
    QTextCharFormat light;
    light.setFont(TrovFont::lightTrovFontOfSize(14));
    QTextCharFormat bold;
    bold.setFont(TrovFont::boldTitleTrovFontOfSize(14));
    // A translation without the marker is shown whole, and the address is left out.
    if (at < 0) {
        cursor.insertText(format, light);
        return document;
    }
    cursor.insertText(format.left(at), light);
    cursor.insertText(address, bold);
    cursor.insertText(format.mid(at + 2), light);
    return document;
}

void requestSent(const std::shared_ptr<const Check>& check, const QString& address) {
    // The document is freed when this function returns; the alert factory only borrows the
    // pointer.
    const std::unique_ptr<QTextDocument> message = waitingMessage(address);
    check->show(GenericAlertViewController::singleButtonAlertControllerWithTitle(text("Waiting for Approval"), message.get(),
                                                                                 check->cancelStep(), check->okRunningFailure()));
}

void requestFailed(const std::shared_ptr<const Check>& check) {
    check->show(GenericAlertViewController::singleButtonAlertControllerWithTitle(
        text("Unable to Email Parent"), text("We were unable to email your parent for permission."), check->cancelStep(),
        check->okRunningFailure()));
}

void sendRequest(const std::shared_ptr<const Check>& check, const QString& address) {
    // This runs from an alert's button, some time after the check began, so the screen is tested
    // again before any request goes out.
    ViewController* controller = check->controller;
    if (!controller) return;
    startActivityWithText(*controller, text("Sending request..."));
    AccountManager& accounts = *check->services.accounts;
    // Anything other than Comments asks for the publishing permission.
    QFuture<QJsonValue> sent = check->request == PublishingPermissionChecker::Request::Comments
                                   ? accounts.requestParentCommentPermission()
                                   : accounts.requestParentPublishingPermission();
    // Guarded rather than bound to the screen, which may go before the reply.
    Futures::handleToEnd(
        sent, nullptr,
        [check, address](const QJsonValue&) {
            if (!check->controller) return;
            // The activity started above ends before the alert goes up; the failure handler keeps
            // the same order.
            stopActivity(*check->controller);
            requestSent(check, address);
        },
        [check](const Error&) {
            if (!check->controller) return;
            stopActivity(*check->controller);
            requestFailed(check);
        },
        [check] {
            // This ending shows no alert and calls neither callback; it only takes the activity
            // down.
            if (check->controller) stopActivity(*check->controller);
        });
}

void withoutPermission(const std::shared_ptr<const Check>& check) {
    // The user is read from the manager here, after autoLogin has replied, so the parent's address
    // comes from the current record.
    const Profile* user = check->services.accounts->currentUser();
    // Teachers and parents pass both tests; nothing is asked of anyone else.
    if (!user || !user->isStudent()) return;
    const auto* learner = dynamic_cast<const StudentModel*>(user);
    // A student whose record is not a StudentModel is treated like one without a guardian address
    // and gets the caller's message.
    const QString address = learner ? learner->emailGuardian().value_or(QString()) : QString();
    if (address.isEmpty()) {
        check->show(GenericAlertViewController::singleButtonAlertControllerWithTitle(
            QString(), check->noEmailMessage, check->cancelStep(), AlertAction::actionWithTitle(text("OK"), AlertAction::Default)));
        return;
    }
    check->show(GenericAlertViewController::singleButtonAlertControllerWithTitle(
        text("Talk to Your Parent"), text("Please ask your parent to give you permission to access this feature."), check->cancelStep(),
        AlertAction::actionWithTitle(text("Ask for Permission"), AlertAction::Default, [check, address] { sendRequest(check, address); })));
}

void refreshFailed(const std::shared_ptr<const Check>& check, const Error& error) {
    // The server manager is optional, unlike the account manager: without it the error's own
    // message is shown.
    const QString message = check->services.server ? check->services.server->messageForErrorCode(error.code()) : error.message();
    check->show(GenericAlertViewController::singleButtonAlertControllerWithTitle(
        QString(), message, check->cancelStep(), AlertAction::actionWithTitle(text("OK"), AlertAction::Default)));
}

}  // namespace

void PublishingPermissionChecker::checkForPublishingPermissionInViewController(ViewController& controller, QObject* sender,
                                                                               Callback success, Callback failure,
                                                                               const QString& noEmailMessage, ProfileServices services) {
    // The pointer is copied out because the test runs after this call has returned, when the
    // services parameter no longer exists. The lambda asks for currentUser() at that time, not
    // now, and a missing user counts as no permission.
    AccountManager* accounts = services.accounts;
    checkForPermissionInViewController(
        controller, [accounts] { return accounts && accounts->currentUser() && accounts->currentUser()->canPostPublicly(); }, sender,
        std::move(success), std::move(failure), noEmailMessage, Request::Publishing, services);
}

void PublishingPermissionChecker::checkForCommentPostPermissionInViewController(ViewController& controller, QObject* sender,
                                                                                Callback success, Callback failure,
                                                                                const QString& noEmailMessage, ProfileServices services) {
    // Same deferred test as for publishing, but on the comment permission; Request::Comments makes
    // a later mail to the parent ask for that one too.
    AccountManager* accounts = services.accounts;
    checkForPermissionInViewController(
        controller, [accounts] { return accounts && accounts->currentUser() && accounts->currentUser()->canPostComments(); }, sender,
        std::move(success), std::move(failure), noEmailMessage, Request::Comments, services);
}

void PublishingPermissionChecker::checkForPermissionInViewController(ViewController& controller, PermissionTest permissionCheck,
                                                                     QObject* sender, Callback success, Callback failure,
                                                                     const QString& noEmailMessage, Request request,
                                                                     ProfileServices services) {
    // Without an account manager nothing starts: no activity, no alert and no callback.
    if (!services.accounts) return;
    // Each handler holds a share of the Check, so the callbacks live until the last handler or
    // alert button using them is gone. It is const because several steps read it and none may
    // alter it.
    auto check = std::make_shared<const Check>(
        Check{&controller, sender, std::move(success), std::move(failure), noEmailMessage, request, services});
    startActivityWithText(controller, text("Checking permission..."));
    Futures::handleToEnd(
        services.accounts->autoLogin(), nullptr,
        [check, permissionCheck](bool) {
            if (!check->controller) return;
            stopActivity(*check->controller);
            // An empty test counts as a refusal, so success never runs by default.
            if (permissionCheck && permissionCheck()) {
                if (check->success) check->success();
                return;
            }
            withoutPermission(check);
        },
        [check](const Error& error) {
            if (!check->controller) return;
            stopActivity(*check->controller);
            refreshFailed(check, error);
        },
        [check] {
            if (check->controller) stopActivity(*check->controller);
        });
}

}  // namespace kuldar
