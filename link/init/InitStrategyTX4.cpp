/*
 * Builds the TX4's initialisation steps from the shared first-generation rows, with the jump
 * variant that judges the robot's answer.
 */
#include "link/init/InitStrategyTX4.h"

#include "link/init/InitStrategyBuilder.h"
#include "link/init/InitStrategyFirstGeneration.h"

#include <utility>

namespace kuldar {

InitStrategyTX4::InitStrategyTX4(std::shared_ptr<BtLeConnection> connection, InitStrategyDelegate* delegate)
    : InitStrategy(delegate)
{
    InitStrategyBuilder(engine(), std::move(connection)).add(table());
}

InitStrategyTX4::~InitStrategyTX4() = default;

const InitStrategyTable& InitStrategyTX4::table()
{
    // One table serves the whole process, so the reference returned stays valid after any strategy
    // is gone.
    static const InitStrategyTable rows = InitStrategyFirstGeneration::table(
        "InitStrategyTX4::InitStrategyTX4 ", InitStrategyFirstGeneration::jumpAndJudgeAnswer());
    return rows;
}

}  // namespace kuldar
