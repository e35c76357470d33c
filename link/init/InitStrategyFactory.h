#pragma once

#include "link/init/InitStrategy.h"
#include "link/init/InitStrategyDelegate.h"
#include "link/toy/Connection.h"

#include <cstdint>
#include <memory>

namespace kuldar {

// Picks a robot's initialisation strategy by its toy type. Types outside 1 to 16 (0 included)
// get the Zuno strategy.
class InitStrategyFactory {
public:
    // Null when the connection is not the kind of link the type's strategy works on (the classic
    // link for type 7, a Bluetooth LE link for every other type): the robot built a link that
    // does not fit its type.
    static std::unique_ptr<InitStrategy> create(int32_t toyType, const std::shared_ptr<Connection>& connection,
                                                InitStrategyDelegate* delegate);
};

}  // namespace kuldar
