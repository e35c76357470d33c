#pragma once

// Finds a first-generation robot by its advertised name, connects it and unlocks it for an
// update: the configured first-generation access code written to the three unlock
// characteristics one after the other. A robot already connected when the step is performed
// counts as unlocked and succeeds at once. Retries and failures: UnlockingConnectionStep.
#include "firmware/steps/UnlockingConnectionStep.h"

#include <memory>
#include <string>

namespace firmware_updater {

class V1ConnectionStep : public UnlockingConnectionStep {
public:
    V1ConnectionStep(std::shared_ptr<CentralManager> centralManager, std::string peripheralName,
                     std::string discoveryString);

    std::string name() const override { return "V1ConnectionStep"; }
};

}  // namespace firmware_updater
