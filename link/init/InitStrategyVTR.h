#pragma once

#include "link/init/InitStrategy.h"
#include "link/init/InitStrategyDelegate.h"
#include "link/init/InitStrategyRow.h"
#include "link/toy/BtLeConnection.h"

#include <memory>

namespace kuldar {

// Toy type 3: unlocks the VTR with its own code, reads whether it runs its main application,
// subscribes and wakes it. No log lines and no label: a failing step ends the sequence.
//
// Its code is configured in plain form like the others and kept scrambled like them, so the write
// step's unscrambling hands the robot exactly the configured bytes.
class InitStrategyVTR : public InitStrategy {
public:
    InitStrategyVTR(std::shared_ptr<BtLeConnection> connection, InitStrategyDelegate* delegate);
    ~InitStrategyVTR() override;

    // The rows the constructor builds, in order.
    static const InitStrategyTable& table();
};

}  // namespace kuldar
