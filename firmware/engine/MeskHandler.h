#pragma once

// Base of the engine's message handlers: a table of commands keyed by message type and name.
#include "firmware/engine/FWUStatus.h"
#include "firmware/engine/Mesk.h"
#include "firmware/engine/MeskCommand.h"

#include <memory>
#include <vector>

namespace firmware_updater {

class MeskHandler {
public:
    virtual ~MeskHandler() = default;

    // Asked anew for every message.
    virtual std::vector<MeskCommand> commands() = 0;

    // Calls the first command whose type and name equal the message's and returns its result;
    // -300 when none does (a "start" of type 'b' is not an 'f' "start").
    FWUStatus handle(const std::shared_ptr<Mesk>& mesk);
};

}  // namespace firmware_updater
