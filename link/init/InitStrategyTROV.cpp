/*
 * Builds the TROV's initialisation steps from the shared first-generation rows, choosing the jump
 * variant that judges the robot's answer.
 */
#include "link/init/InitStrategyTROV.h"

#include "link/init/InitStrategyBuilder.h"
#include "link/init/InitStrategyFirstGeneration.h"

#include <utility>

namespace kuldar {

InitStrategyTROV::InitStrategyTROV(std::shared_ptr<BtLeConnection> connection, InitStrategyDelegate* delegate)
    : InitStrategy(delegate)
{
    // The base class is constructed before this body runs, so the engine can already take steps.
    InitStrategyBuilder(engine(), std::move(connection)).add(table());
}

InitStrategyTROV::~InitStrategyTROV() = default;

const InitStrategyTable& InitStrategyTROV::table()
{
    static const InitStrategyTable rows =
        InitStrategyFirstGeneration::table("trov ", InitStrategyFirstGeneration::jumpAndJudgeAnswer());
    return rows;
}

}  // namespace kuldar
