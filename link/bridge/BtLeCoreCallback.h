#pragma once

#include "link/platform/Bthp.h"

#include <cstdint>
#include <string>

namespace kuldar {

// The core's side of the Bluetooth LE platform: its one platform callback, which hands each
// report to the robot it concerns (found by its platform peripheral through the running
// bridge), to the scan or to the host, and the last power state the platform reported.
class BtLeCoreCallback {
public:
    // Power reports as the platform numbers them; 0 before any in this process.
    static constexpr int32_t kPoweredOff = Bthp_OpPoweredOff;
    static constexpr int32_t kPoweredOn = Bthp_OpPoweredOn;
    static constexpr int32_t kUnsupported = Bthp_OpUnsupported;
    static constexpr int32_t kUnauthorized = Bthp_OpUnauthorized;

    // Forgets the scan discover, initialises the platform, installs the callback (which may hear
    // a held-back power report at once) and restarts the core clock. The last power report is
    // kept. The set-callback result
    // when negative, else the init result when negative, else 0.
    static int32_t install();
    // Clears the scan, removes the callback, destroys the scan discover and finalises the platform.
    static void remove();

    static int callback(int code, void* object, const Bthp_CallbackArgs* args);

    static int32_t powerState();
    // "on", "off" or "notsupported", as the host's getbthstate reads the power state.
    static std::string powerStateWord();
};

// 0 when Bluetooth LE was last reported on, -109 when off, -108 otherwise.
int32_t bluetoothLeState();

}  // namespace kuldar
