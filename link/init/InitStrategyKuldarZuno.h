#pragma once

#include "link/init/InitStrategy.h"
#include "link/init/InitStrategyDelegate.h"
#include "link/init/InitStrategyRow.h"
#include "link/toy/BtLeConnection.h"

#include <memory>

namespace kuldar {

// Toy types 9 and 11 to 14, and any type the link does not know: the newer family's sequence
// without the extra first wait for the anti-DoS characteristic.
class InitStrategyKuldarZuno : public InitStrategy {
public:
    InitStrategyKuldarZuno(std::shared_ptr<BtLeConnection> connection, InitStrategyDelegate* delegate);
    ~InitStrategyKuldarZuno() override;

    // The rows the constructor builds, in order.
    static const InitStrategyTable& table();
};

}  // namespace kuldar
