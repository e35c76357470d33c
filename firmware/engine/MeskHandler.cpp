/*
 * Searches the table from the top; a null message, an unmatched one and a matching row with an
 * empty function all give notHandled.
 */
#include "firmware/engine/MeskHandler.h"

namespace firmware_updater {

FWUStatus MeskHandler::handle(const std::shared_ptr<Mesk>& mesk)
{
    if (!mesk) {
        return status::notHandled;
    }
    for (const MeskCommand& command : commands()) {
        if (command.type == mesk->type() && command.name == mesk->name()) {
            return command.function ? command.function(mesk) : status::notHandled;
        }
    }
    return status::notHandled;
}

}  // namespace firmware_updater
