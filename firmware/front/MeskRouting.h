#pragma once

// Turns each incoming text into a message and offers it to the handlers in the order they were
// added, until one takes it. The engine routes to exactly one handler, FirmwareMeskHandler.
#include "firmware/engine/FWUStatus.h"
#include "firmware/engine/MeskHandler.h"

#include <memory>
#include <string_view>
#include <vector>

namespace firmware_updater {

class MeskRouting {
public:
    MeskRouting() = default;
    // Logs "Mesk Routing deleted." before the handlers go.
    ~MeskRouting();
    MeskRouting(const MeskRouting&) = delete;
    MeskRouting& operator=(const MeskRouting&) = delete;

    // Handlers stay until the routing goes.
    void addHandler(std::shared_ptr<MeskHandler> handler);

    // The first handler result other than -300; -300 when no handler takes the message, and
    // without asking any when the text is not a message.
    FWUStatus route(std::string_view text);

private:
    std::vector<std::shared_ptr<MeskHandler>> handlers_;
};

}  // namespace firmware_updater
