#pragma once

#include "link/init/InitStrategy.h"
#include "link/init/InitStrategyDelegate.h"
#include "link/init/InitStrategyRow.h"
#include "link/toy/BtLeConnection.h"

#include <memory>

namespace kuldar {

// Toy type 5: the TX4's sequence under the TROV's log prefix.
class InitStrategyTROV : public InitStrategy {
public:
    InitStrategyTROV(std::shared_ptr<BtLeConnection> connection, InitStrategyDelegate* delegate);
    ~InitStrategyTROV() override;

    // The rows the constructor builds, in order.
    static const InitStrategyTable& table();
};

}  // namespace kuldar
