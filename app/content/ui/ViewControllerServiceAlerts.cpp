/*
 * Puts a service error in front of the user as an alert with a single "OK" button, replacing
 * whatever activity the screen was showing.
 */
#include "app/content/ui/ViewControllerServiceAlerts.h"

#include "app/content/service/ServerManager.h"
#include "app/platform/StringTable.h"
#include "app/platform/ViewController.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/alerts/ViewControllerHud.h"

namespace kuldar {

// okAction is moved into the alert's action, so whatever it captures must stay valid until the
// user presses the button, long after this call has returned.
void showGenericSignInAlertWithError(ViewController& screen, const Error& error, std::function<void()> okAction) {
    stopActivity(screen);
    const QString message =
        !error.message().isEmpty() ? error.message() : ServerManager::sharedInstance().messageForErrorCode(error.code());
    GenericAlertViewController::singleButtonAlertControllerWithTitle(
        ServerManager::titleForErrorCode(error.code()), message, {},
        AlertAction::actionWithTitle(localized(QStringLiteral("OK")), AlertAction::Default, std::move(okAction)))
        ->showFromViewController(&screen, &screen);
}

void showGenericSignInAlertWithError(ViewController& screen, const Error& error) {
    showGenericSignInAlertWithError(screen, error, {});
}

}  // namespace kuldar
