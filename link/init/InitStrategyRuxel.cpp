/*
 * Builds the Ruxel's initialisation steps from the shared first-generation rows, choosing the jump
 * variant that awaits no answer.
 */
#include "link/init/InitStrategyRuxel.h"

#include "link/init/InitStrategyBuilder.h"
#include "link/init/InitStrategyFirstGeneration.h"

#include <utility>

namespace kuldar {

InitStrategyRuxel::InitStrategyRuxel(std::shared_ptr<BtLeConnection> connection, InitStrategyDelegate* delegate)
    : InitStrategy(delegate)
{
    InitStrategyBuilder(engine(), std::move(connection)).add(table());
}

InitStrategyRuxel::~InitStrategyRuxel() = default;

const InitStrategyTable& InitStrategyRuxel::table()
{
    // Built at the first call and then shared by every Ruxel strategy; C++ makes this
    // initialisation thread-safe.
    static const InitStrategyTable rows =
        InitStrategyFirstGeneration::table("ruxel ", InitStrategyFirstGeneration::jumpWithoutAnswer());
    return rows;
}

}  // namespace kuldar
