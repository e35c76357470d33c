#pragma once

#include "link/init/InitStrategy.h"
#include "link/init/InitStrategyDelegate.h"
#include "link/init/InitStrategyRow.h"
#include "link/toy/BtLeConnection.h"

#include <memory>

namespace kuldar {

// Toy type 15, the rover with two processors: makes sure each runs a valid main application and
// no update is pending, switches the out-of-box mode off and wakes the rover.
class InitStrategyKuldarQVX : public InitStrategy {
public:
    InitStrategyKuldarQVX(std::shared_ptr<BtLeConnection> connection, InitStrategyDelegate* delegate);
    ~InitStrategyKuldarQVX() override;

    // The rows the constructor builds, in order.
    static const InitStrategyTable& table();
};

}  // namespace kuldar
