#pragma once

#include "link/init/InitStrategy.h"
#include "link/init/InitStrategyDelegate.h"
#include "link/init/InitStrategyRow.h"
#include "link/toy/BtLeConnection.h"

#include <memory>

namespace kuldar {

// Toy type 2, the wearable controller: unlocks it and reads whether it runs its main application;
// no jump and no wake command.
class InitStrategyGX : public InitStrategy {
public:
    InitStrategyGX(std::shared_ptr<BtLeConnection> connection, InitStrategyDelegate* delegate);
    ~InitStrategyGX() override;

    // The rows the constructor builds, in order.
    static const InitStrategyTable& table();
};

}  // namespace kuldar
