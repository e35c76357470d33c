#pragma once

// The first step of every update of the newer robots: finds the robot by its advertised name,
// connects it and writes the configured newer-family unlock code to its unlock characteristic;
// succeeds once the robot confirms that write. A robot already connected gets the code again.
// Retries and failures: UnlockingConnectionStep.
#include "firmware/steps/UnlockingConnectionStep.h"

#include <memory>
#include <string>

namespace firmware_updater {

class VD1ConnectionStep : public UnlockingConnectionStep {
public:
    VD1ConnectionStep(std::shared_ptr<CentralManager> centralManager, std::string peripheralName,
                      std::string discoveryString);

    std::string name() const override { return "VD1ConnectionStep"; }
};

}  // namespace firmware_updater
