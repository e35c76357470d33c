#pragma once

#include "link/init/InitStrategy.h"
#include "link/init/InitStrategyDelegate.h"
#include "link/init/InitStrategyRow.h"
#include "link/toy/BtLeConnection.h"

#include <memory>

namespace kuldar {

// Toy type 8: the same sequence as M4's.
class InitStrategyTX5D : public InitStrategy {
public:
    InitStrategyTX5D(std::shared_ptr<BtLeConnection> connection, InitStrategyDelegate* delegate);
    ~InitStrategyTX5D() override;

    // The rows the constructor builds, in order.
    static const InitStrategyTable& table();
};

}  // namespace kuldar
