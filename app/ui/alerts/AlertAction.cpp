/*
 * Makes an alert action held by a shared pointer, moving the handler into it.
 */
#include "app/ui/alerts/AlertAction.h"

namespace kuldar {

std::shared_ptr<AlertAction> AlertAction::actionWithTitle(const QString& title, int style, Handler handler) {
    return std::make_shared<AlertAction>(title, style, std::move(handler));
}

}  // namespace kuldar
