/*
 * Creates actions under shared ownership, so an alert and its button callbacks can both hold them.
 */
#include "app/platform/UIAlertAction.h"

namespace kuldar {

std::shared_ptr<UIAlertAction> UIAlertAction::actionWithTitle(const QString& title, Style style, Handler handler) {
    return std::make_shared<UIAlertAction>(title, style, std::move(handler));
}

}  // namespace kuldar
