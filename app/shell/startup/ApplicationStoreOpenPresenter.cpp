/*
 * Shows the messages of the store opening with a progress HUD and alerts, before the application's
 * own screens exist. The questions do not block: each method returns once its alert is presented,
 * and the answer comes later through the callback held by the button's action. Both kinds of alert
 * go through one helper, which ends the application when there is no screen to present on.
 */
#include "app/shell/startup/ApplicationStoreOpenPresenter.h"

#include "app/platform/StringTable.h"
#include "app/platform/UIAlertController.h"
#include "app/platform/Window.h"
#include "app/ui/kit/hud/ProgressHud.h"

#include <QCoreApplication>

namespace kuldar {

void ApplicationStoreOpenPresenter::showWaiting(const QString& status) { ProgressHud::show(status); }

void ApplicationStoreOpenPresenter::hideWaiting() { ProgressHud::dismiss(); }

// Each button holds its own copy of the callback, since the parameter is gone by the time the user
// answers. Quit only reports false; ending the application is left to whoever receives the answer.
void ApplicationStoreOpenPresenter::askRetryOrQuit(const QString& message, std::function<void(bool retry)> choice) {
    UIAlertController* alert = UIAlertController::alertControllerWithTitle(QString(), message, UIAlertController::Style::Alert);
    // Neither is a cancel action: Escape must not quit the application unasked.
    alert->addAction(UIAlertAction::actionWithTitle(localized(QStringLiteral("Quit")), UIAlertAction::Style::Default,
                                                    [choice](const UIAlertAction&) { choice(false); }));
    alert->addAction(UIAlertAction::actionWithTitle(localized(QStringLiteral("Try Again")), UIAlertAction::Style::Default,
                                                    [choice](const UIAlertAction&) { choice(true); }));
    present(alert);
}

// The caller goes on from `acknowledged`, not from the return of this method, which comes while
// the alert is still open.
void ApplicationStoreOpenPresenter::tell(const QString& message, std::function<void()> acknowledged) {
    UIAlertController* alert = UIAlertController::alertControllerWithTitle(QString(), message, UIAlertController::Style::Alert);
    alert->addAction(UIAlertAction::actionWithTitle(localized(QStringLiteral("OK")), UIAlertAction::Style::Default,
                                                    [acknowledged](const UIAlertAction&) { acknowledged(); }));
    present(alert);
}

void ApplicationStoreOpenPresenter::quit() { QCoreApplication::quit(); }

// Without a window to show it in, the alert cannot be answered: the start cannot go on.
void ApplicationStoreOpenPresenter::present(UIAlertController* alert) {
    Window* window = Window::keyWindow();
    ViewController* root = window ? window->rootViewController() : nullptr;
    // In this branch no button can be pressed, so the caller's callback is never run; code that
    // waits for an answer must not rely on getting one.
    if (!root) {
        qWarning("Start-up: no window to ask the user in: %s", qUtf8Printable(alert->message()));
        // The alert was never presented, so it is freed here, after the warning above has read its
        // message.
        delete alert;
        QCoreApplication::quit();
        return;
    }
    root->present(alert, true);
}

}  // namespace kuldar
