/*
 * Sends the classic robot one jump command after a log line; the constructor turns the table's two
 * rows into steps, and start of the base class runs them later.
 */
#include "link/init/InitStrategyClassic.h"

#include "link/init/InitStrategyBuilder.h"

#include <utility>

namespace kuldar {

namespace Row = InitStrategyRow;

namespace {
constexpr uint8_t kBootloaderDevice = 0x01;
constexpr uint8_t kJumpToMainCommand = 0x04;
constexpr uint32_t kApiVersion1 = 1;
}  // namespace

InitStrategyClassic::InitStrategyClassic(std::shared_ptr<Connection> connection, InitStrategyDelegate* delegate)
    : InitStrategy(delegate)
{
    InitStrategyBuilder(engine(), std::move(connection)).add(table());
}

InitStrategyClassic::~InitStrategyClassic() = default;

const InitStrategyTable& InitStrategyClassic::table()
{
    // The last field of the command, true, selects InitStepClassicWriteCommand in the builder.
    static const InitStrategyTable rows{
        Row::Message{"jumping to main app"},
        Row::Command{kBootloaderDevice, kJumpToMainCommand, kApiVersion1, true},
    };
    return rows;
}

}  // namespace kuldar
