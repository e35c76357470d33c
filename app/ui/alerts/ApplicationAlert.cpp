/*
 * Presents a title and message over the topmost screen, or writes them to the log as a warning
 * when there is no screen to present from.
 */
#include "app/ui/alerts/ApplicationAlert.h"

#include "app/platform/StringTable.h"
#include "app/ui/screens/ViewControllerPresentation.h"
#include "app/ui/alerts/GenericAlertViewController.h"

namespace kuldar {

void ApplicationAlert::show(const QString& title, const QString& message) {
    if (!rootOrModalViewController()) {
        qWarning("%s: %s", qUtf8Printable(title), qUtf8Printable(message));
        return;
    }
    // The dismiss block is empty and the action has no handler.
    GenericAlertViewController* alert = GenericAlertViewController::singleButtonAlertControllerWithTitle(
        title, message, {}, AlertAction::actionWithTitle(localized(QStringLiteral("OK")), AlertAction::Default));
    alert->showFromRootOrModalViewControllerWithSender(nullptr);
}

}  // namespace kuldar
