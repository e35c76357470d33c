/*
 * Uses the newer family's table as it is, built on first use and loaded into the engine by the
 * constructor.
 */
#include "link/init/InitStrategyKuldarZuno.h"

#include "link/init/InitStrategyBuilder.h"
#include "link/init/InitStrategyNewerFamily.h"

#include <utility>

namespace kuldar {

InitStrategyKuldarZuno::InitStrategyKuldarZuno(std::shared_ptr<BtLeConnection> connection, InitStrategyDelegate* delegate)
    : InitStrategy(delegate)
{
    InitStrategyBuilder(engine(), std::move(connection)).add(table());
}

InitStrategyKuldarZuno::~InitStrategyKuldarZuno() = default;

const InitStrategyTable& InitStrategyKuldarZuno::table()
{
    // false leaves out the early anti-DoS wait; the later wait ahead of the unlock remains.
    static const InitStrategyTable rows = InitStrategyNewerFamily::table(false);
    return rows;
}

}  // namespace kuldar
