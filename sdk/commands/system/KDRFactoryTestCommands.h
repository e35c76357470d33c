#pragma once

// The factory test device (0x1F) of the version 2 robots: factory mode (challenge, entry with
// its response, status, exit), the extended life test and the chassis id. The challenge and the
// response are plain numbers here: nothing in this layer keeps the one or computes the other.
#include "sdk/commands/core/KDRAPICommand.h"

#include <cstdint>

// Payload classes.

struct KDRFactoryTestGetFactoryModeChallengeResponseArgs {
    uint32_t securityChallenge;
    using Layout = KDRLayout<KDRWire::u32>;
    bool operator==(const KDRFactoryTestGetFactoryModeChallengeResponseArgs&) const = default;
};

struct KDRFactoryTestGetChassisIdResponseArgs {
    uint16_t identifier;
    using Layout = KDRLayout<KDRWire::u16>;
    bool operator==(const KDRFactoryTestGetChassisIdResponseArgs&) const = default;
};

struct KDRFactoryTestGetFactoryModeStatusResponseArgs {
    bool factoryStatus;
    using Layout = KDRLayout<KDRWire::boolean>;
    bool operator==(const KDRFactoryTestGetFactoryModeStatusResponseArgs&) const = default;
};

// Commands, by id.

KDR_API_COMMAND(FactoryTest, GetFactoryModeChallenge, getFactoryModeChallenge, 19, Response, Args)

KDR_API_COMMAND_WITH_REQUEST(FactoryTest, EnterFactoryMode, enterFactoryMode, 20, Response, NoArgs,
                             enterFactoryModeWithSecurityResponse, (uint32_t securityResponse), .u32(securityResponse))

KDR_API_COMMAND(FactoryTest, ExitFactoryMode, exitFactoryMode, 21, Response, NoArgs)

KDR_API_COMMAND(FactoryTest, GetChassisId, getChassisId, 39, Response, Args)

KDR_API_COMMAND_WITH_REQUEST(FactoryTest, EnableExtendedLifeTest, enableExtendedLifeTest, 49, Response, NoArgs,
                             enableExtendedLifeTestWithIsEnabled, (bool isEnabled), .boolean(isEnabled))

KDR_API_COMMAND(FactoryTest, GetFactoryModeStatus, getFactoryModeStatus, 52, Response, Args)
