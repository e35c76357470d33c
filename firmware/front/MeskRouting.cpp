/*
 * Parses each text once and offers the same message to the handlers in turn, so the order of
 * adding decides who is asked first.
 */
#include "firmware/front/MeskRouting.h"

#include "firmware/engine/Mesk.h"
#include "link/util/Log.h"

#include <utility>

namespace firmware_updater {

MeskRouting::~MeskRouting()
{
    Log_info("Mesk Routing deleted.");
}

void MeskRouting::addHandler(std::shared_ptr<MeskHandler> handler)
{
    Log_info("Mesk Routing handler added.");
    handlers_.push_back(std::move(handler));
}

FWUStatus MeskRouting::route(std::string_view text)
{
    const std::shared_ptr<Mesk> mesk = Mesk::parse(text);
    if (!mesk) {
        return status::notHandled;
    }
    for (const auto& handler : handlers_) {
        const FWUStatus result = handler->handle(mesk);
        // An error code ends the search too; only notHandled passes the message on.
        if (result != status::notHandled) {
            return result;
        }
    }
    return status::notHandled;
}

}  // namespace firmware_updater
