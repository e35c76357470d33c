#pragma once

#include "link/init/InitStrategy.h"
#include "link/init/InitStrategyDelegate.h"
#include "link/init/InitStrategyRow.h"
#include "link/toy/BtLeConnection.h"

#include <memory>

namespace kuldar {

// Toy type 16: makes sure its one processor runs a valid main application and no update is
// pending. No out-of-box step and no wake command.
class InitStrategyKuldarLirk : public InitStrategy {
public:
    InitStrategyKuldarLirk(std::shared_ptr<BtLeConnection> connection, InitStrategyDelegate* delegate);
    ~InitStrategyKuldarLirk() override;

    // The rows the constructor builds, in order.
    static const InitStrategyTable& table();
};

}  // namespace kuldar
