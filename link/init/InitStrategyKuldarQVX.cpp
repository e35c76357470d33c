/*
 * Runs the rover's checks between the shared opening and closing rows, with a fixed table that the
 * constructor loads into the engine. The first processor is validated and pending updates are
 * asked for, then the out-of-box step runs, then the second processor is validated, and the wake
 * command comes last before the closing rows.
 */
#include "link/init/InitStrategyKuldarQVX.h"

#include "link/init/InitStrategyBuilder.h"
#include "link/init/InitStrategyCommonRows.h"

#include <utility>

namespace kuldar {

namespace Row = InitStrategyRow;
using Role = CharacteristicRole;

namespace {
constexpr uint8_t kNordic = 0x11;
}  // namespace

InitStrategyKuldarQVX::InitStrategyKuldarQVX(std::shared_ptr<BtLeConnection> connection, InitStrategyDelegate* delegate)
    : InitStrategy(delegate)
{
    InitStrategyBuilder(engine(), std::move(connection)).add(table());
}

InitStrategyKuldarQVX::~InitStrategyKuldarQVX() = default;

const InitStrategyTable& InitStrategyKuldarQVX::table()
{
    static const InitStrategyTable rows = [] {
        constexpr uint8_t kSt = 0x12;
        InitStrategyTable table = InitStrategyCommonRows::opening();
        // The first validation sets jumpIfNotInMainApp and the second does not; neither sets
        // useSystemInfoJump. Keep the subscription ahead of the checks, since the pending update
        // check ends on an answer from the robot.
        InitStrategyCommonRows::append(table, {
            Row::Message{"waiting for the command characteristic"},
            Row::WaitFor{Role::ApiCommand},
            Row::Message{"subscribing to the command characteristic"},
            Row::Subscribe{Role::ApiCommand},
            Row::Message{"checking if in and validating NORDIC main app"},
            Row::ValidateMainApp{kNordic, true, false},
            Row::Message{"checking pending updates"},
            Row::ValidatePendingUpdates{},
            Row::Message{"checking if oob is enabled and disabling"},
            Row::SetOutOfBoxState{},
            Row::Message{"checking if in and validating ST main app"},
            Row::ValidateMainApp{kSt, false, false},
            Row::Message{"sending the wake command"},
            InitStrategyCommonRows::wakeCommand(),
        });
        InitStrategyCommonRows::append(table, InitStrategyCommonRows::closing());
        return table;
    }();
    return rows;
}

}  // namespace kuldar
