#pragma once

// One row of a message handler's command table: the message it takes and what it calls.
#include "firmware/engine/FWUStatus.h"
#include "firmware/engine/Mesk.h"

#include <functional>
#include <memory>
#include <string>

namespace firmware_updater {

struct MeskCommand {
    Mesk::Type type;
    // Compared exactly, case included.
    std::string name;
    std::function<FWUStatus(std::shared_ptr<Mesk>)> function;
};

}  // namespace firmware_updater
