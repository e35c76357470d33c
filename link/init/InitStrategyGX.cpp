/*
 * Describes the controller's connection sequence as a fixed table and loads it into the engine at
 * construction. The run unlocks through the anti-DoS characteristic, reads the DFU info and then
 * subscribes to the command characteristic, with numbered log rows in between.
 */
#include "link/init/InitStrategyGX.h"

#include "link/init/InitStrategyBuilder.h"
#include "link/init/EnumStep.h"
#include "link/init/InitStrategyCommonRows.h"
#include "link/init/WriteCharacteristicStep.h"

#include <utility>

namespace kuldar {

namespace Row = InitStrategyRow;
using Role = CharacteristicRole;

InitStrategyGX::InitStrategyGX(std::shared_ptr<BtLeConnection> connection, InitStrategyDelegate* delegate)
    : InitStrategy(delegate)
{
    // The base class has already created the engine, so engine can be used here.
    InitStrategyBuilder(engine(), std::move(connection)).add(table());
}

InitStrategyGX::~InitStrategyGX() = default;

const InitStrategyTable& InitStrategyGX::table()
{
    // Built on the first call and shared by later strategies of this type, so the rows must not
    // depend on a particular connection.
    static const InitStrategyTable rows = [] {
        constexpr int32_t kScrambledWithResponse =
            WriteCharacteristicStep::kWithResponse | WriteCharacteristicStep::kScrambled;
        // Both waits precede the unlock, and the read follows it. The label comes before the
        // heartbeat clean-up, so a run continued there still performs it.
        InitStrategyTable table{
            Row::Message{"gx connection step 1"},
            Row::Heartbeat{EnumStep::kClearHeartbeatListeners},
            Row::Heartbeat{EnumStep::kHeartbeatOn},
            Row::Message{"gx connection step 2"},
            Row::WaitFor{Role::AntiDos},
            Row::Message{"gx connection step 3"},
            Row::WaitFor{Role::DfuInfo},
            Row::Message{"gx connection step 4"},
            Row::Write{Role::AntiDos, LinkConfiguration::UnlockCode::NewerFamily, kScrambledWithResponse},
            Row::Message{"gx connection step 5"},
            Row::Read{Role::DfuInfo},
            Row::Message{"gx connection step 6"},
            Row::WaitFor{Role::ApiCommand},
            Row::Message{"gx connection step 7"},
            Row::Subscribe{Role::ApiCommand},
            Row::Label{InitStrategyCommonRows::kFinishLabel},
            Row::Heartbeat{EnumStep::kHeartbeatOff},
            Row::Heartbeat{EnumStep::kClearHeartbeatListeners},
            Row::Message{"gx connection step 8 - done"},
        };
        return table;
    }();
    return rows;
}

}  // namespace kuldar
