#pragma once

#include "link/init/InitStrategyRow.h"

namespace kuldar {

// The sequence that M4, TX5D and Zuno share: unlock, send the robot to its main application,
// subscribe to the command characteristic and wake the robot. M4 and TX5D first wait for the
// anti-DoS characteristic once more (29 rows); Zuno does without that row (28).
class InitStrategyNewerFamily {
public:
    static InitStrategyTable table(bool firstWaitForAntiDos);
};

}  // namespace kuldar
