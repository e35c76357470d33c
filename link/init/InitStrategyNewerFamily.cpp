/*
 * Composes the newer family's sequence from the shared opening, its own middle part and the shared
 * closing. The robot is unlocked, sent to its main application through the DFU characteristics,
 * and then woken once the command characteristic has been subscribed to.
 */
#include "link/init/InitStrategyNewerFamily.h"

#include "link/init/InitStrategyCommonRows.h"
#include "link/init/WriteCharacteristicStep.h"

namespace kuldar {

namespace Row = InitStrategyRow;
using Role = CharacteristicRole;

namespace {
constexpr int32_t kScrambledWithResponse = WriteCharacteristicStep::kWithResponse | WriteCharacteristicStep::kScrambled;
}

InitStrategyTable InitStrategyNewerFamily::table(bool firstWaitForAntiDos)
{
    InitStrategyTable rows = InitStrategyCommonRows::opening();
    // Makes 30 rows instead of 29 (4 opening, 19 below, 6 closing, the label included).
    if (firstWaitForAntiDos) rows.push_back(Row::WaitFor{Role::AntiDos});
    // The subscription to the DFU control comes before the jump, which reads the DFU info and
    // writes to the control. The command characteristic is waited for after the jump.
    InitStrategyCommonRows::append(rows, {
        Row::Message{"waiting for the dfu info"},
        Row::WaitFor{Role::DfuInfo},
        Row::Message{"waiting for the anti dos"},
        Row::WaitFor{Role::AntiDos},
        Row::Message{"writing the anti-dos"},
        Row::Write{Role::AntiDos, LinkConfiguration::UnlockCode::NewerFamily, kScrambledWithResponse},
        Row::Message{"waiting for the dfu control"},
        Row::WaitFor{Role::DfuControl},
        Row::Message{"subscribing to the dfu characteristic"},
        Row::Subscribe{Role::DfuControl},
        Row::Message{"jumping to the main app"},
        Row::JumpToMainApp{Role::DfuInfo, Role::DfuControl},
        Row::Message{"jumped to the main app"},
        Row::Message{"waiting for the command characteristic"},
        Row::WaitFor{Role::ApiCommand},
        Row::Message{"subscribing to the command characteristic"},
        Row::Subscribe{Role::ApiCommand},
        Row::Message{"sending the wake command"},
        InitStrategyCommonRows::wakeCommand(),
    });
    InitStrategyCommonRows::append(rows, InitStrategyCommonRows::closing());
    return rows;
}

}  // namespace kuldar
