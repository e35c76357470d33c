/*
 * Loads the newer family's table, in its longer form, into the engine at construction.
 */
#include "link/init/InitStrategyM4.h"

#include "link/init/InitStrategyBuilder.h"
#include "link/init/InitStrategyNewerFamily.h"

#include <utility>

namespace kuldar {

InitStrategyM4::InitStrategyM4(std::shared_ptr<BtLeConnection> connection, InitStrategyDelegate* delegate)
    : InitStrategy(delegate)
{
    InitStrategyBuilder(engine(), std::move(connection)).add(table());
}

InitStrategyM4::~InitStrategyM4() = default;

const InitStrategyTable& InitStrategyM4::table()
{
    // true adds one wait right after the opening rows, so the anti-DoS characteristic is waited
    // for twice.
    static const InitStrategyTable rows = InitStrategyNewerFamily::table(true);
    return rows;
}

}  // namespace kuldar
