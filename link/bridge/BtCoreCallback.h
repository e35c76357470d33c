#pragma once

#include "link/platform/Btp.h"

#include <cstdint>

namespace kuldar {

// The core's side of the classic Bluetooth platform: its one platform callback, which hands the
// reports about a robot's session to that robot (found through the running bridge) and tells
// the host of found accessories and of the adapter's state.
class BtCoreCallback {
public:
    // Initialises the platform and installs the callback: the set-callback result when
    // negative, else the init result when negative, else 0.
    static int32_t install();
    static void remove();

    static int callback(int code, void* object, const Btp_CallbackArgs* args);
};

}  // namespace kuldar
