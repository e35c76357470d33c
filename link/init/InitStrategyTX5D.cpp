/*
 * Builds the TX5D's initialisation steps from the rows that the newer family shares.
 */
#include "link/init/InitStrategyTX5D.h"

#include "link/init/InitStrategyBuilder.h"
#include "link/init/InitStrategyNewerFamily.h"

#include <utility>

namespace kuldar {

InitStrategyTX5D::InitStrategyTX5D(std::shared_ptr<BtLeConnection> connection, InitStrategyDelegate* delegate)
    : InitStrategy(delegate)
{
    InitStrategyBuilder(engine(), std::move(connection)).add(table());
}

InitStrategyTX5D::~InitStrategyTX5D() = default;

const InitStrategyTable& InitStrategyTX5D::table()
{
    // True adds the row that waits once more for the anti-DoS characteristic, giving 29 rows, not
    // 28.
    static const InitStrategyTable rows = InitStrategyNewerFamily::table(true);
    return rows;
}

}  // namespace kuldar
