#pragma once

#include "link/init/InitStrategy.h"
#include "link/init/InitStrategyDelegate.h"
#include "link/init/InitStrategyRow.h"
#include "link/toy/BtLeConnection.h"

#include <memory>

namespace kuldar {

// Toy type 1: unlocks the TX4, writes its two auxiliary characteristics, subscribes to its API
// responses and jumps to its main application, judging the robot's answer.
class InitStrategyTX4 : public InitStrategy {
public:
    InitStrategyTX4(std::shared_ptr<BtLeConnection> connection, InitStrategyDelegate* delegate);
    ~InitStrategyTX4() override;

    // The rows the constructor builds, in order.
    static const InitStrategyTable& table();
};

}  // namespace kuldar
