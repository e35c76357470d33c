/*
 * Builds the VTR's steps from a table of its own rather than a family's shared one. The heartbeat
 * is switched on before the first wait and off after the wake command, with its listeners cleared
 * at both ends. Each characteristic is waited for before a row writes, reads or subscribes to it.
 */
#include "link/init/InitStrategyVTR.h"

#include "link/init/InitStrategyBuilder.h"
#include "link/init/EnumStep.h"
#include "link/init/InitStrategyCommonRows.h"
#include "link/init/WriteCharacteristicStep.h"

#include <utility>

namespace kuldar {

namespace Row = InitStrategyRow;
using Role = CharacteristicRole;

InitStrategyVTR::InitStrategyVTR(std::shared_ptr<BtLeConnection> connection, InitStrategyDelegate* delegate)
    : InitStrategy(delegate)
{
    InitStrategyBuilder(engine(), std::move(connection)).add(table());
}

InitStrategyVTR::~InitStrategyVTR() = default;

const InitStrategyTable& InitStrategyVTR::table()
{
    static const InitStrategyTable rows = [] {
        // The code is kept XORed with the configured mask, so the write needs kScrambled to undo
        // that: under mask 5A, a configured 21 is kept as 7B.
        constexpr int32_t kScrambledWithResponse =
            WriteCharacteristicStep::kWithResponse | WriteCharacteristicStep::kScrambled;
        InitStrategyTable table{
            Row::Heartbeat{EnumStep::kClearHeartbeatListeners},
            Row::Heartbeat{EnumStep::kHeartbeatOn},
            Row::WaitFor{Role::AntiDos},
            Row::WaitFor{Role::DfuInfo},
            Row::Write{Role::AntiDos, LinkConfiguration::UnlockCode::Vtr, kScrambledWithResponse},
            Row::Read{Role::DfuInfo},
            Row::WaitFor{Role::ApiCommand},
            Row::Subscribe{Role::ApiResponse},  // the same characteristic as the command role
            InitStrategyCommonRows::wakeCommand(),
            Row::Heartbeat{EnumStep::kHeartbeatOff},
            Row::Heartbeat{EnumStep::kClearHeartbeatListeners},
        };
        return table;
    }();
    return rows;
}

}  // namespace kuldar
