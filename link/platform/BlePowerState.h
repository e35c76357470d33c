#pragma once

namespace kuldar {

// The adapter's state as a Bluetooth LE backend sees it.
enum class BlePowerState {
    Unknown,
    Resetting,
    Unsupported,
    Unauthorized,
    PoweredOff,
    PoweredOn,
};

}  // namespace kuldar
