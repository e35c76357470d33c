#pragma once

// The system mode device (0x12) of the version 2 robots: the desktoy mode and the out-of-box
// state.
#include "sdk/commands/core/KDRAPICommand.h"

// Payload classes.

struct KDRSystemModeGetOutOfBoxStateResponseArgs {
    bool isEnabled;
    using Layout = KDRLayout<KDRWire::boolean>;
    bool operator==(const KDRSystemModeGetOutOfBoxStateResponseArgs&) const = default;
};

// Commands, by id.

KDR_API_COMMAND_WITH_REQUEST(SystemMode, EnableDesktoyMode, enableDesktoyMode, 41, Response, NoArgs,
                             enableDesktoyModeWithIsEnabled, (bool isEnabled), .boolean(isEnabled))

KDR_API_COMMAND(SystemMode, GetOutOfBoxState, getOutOfBoxState, 43, Response, Args)

KDR_API_COMMAND_WITH_REQUEST(SystemMode, EnableOutOfBoxState, enableOutOfBoxState, 44, Response, NoArgs,
                             enableOutOfBoxStateWithIsEnabled, (bool isEnabled), .boolean(isEnabled))
