#pragma once

#include "link/init/InitStrategy.h"
#include "link/init/InitStrategyDelegate.h"
#include "link/init/InitStrategyRow.h"
#include "link/toy/Connection.h"

#include <memory>

namespace kuldar {

// Toy type 7, the classic ball robot: sends it to its main application and is done; nothing
// waits and nothing fails.
class InitStrategyClassic : public InitStrategy {
public:
    InitStrategyClassic(std::shared_ptr<Connection> connection, InitStrategyDelegate* delegate);
    ~InitStrategyClassic() override;

    // The rows the constructor builds, in order.
    static const InitStrategyTable& table();
};

}  // namespace kuldar
