#pragma once

#include <cstdint>

// A listener of a firmware update job (robot management). Each call arrives on the main queue as
// a task of its own.
class KDRFirmwareMessageReceived {
public:
    virtual ~KDRFirmwareMessageReceived() = default;

    virtual void success() = 0;
    // The engine's own code is not passed on: the reason is always 0.
    virtual void failedWithReason(int32_t reason) = 0;
    virtual void cancelled() = 0;
    // A fraction from 0 to 1.
    virtual void progressMade(float progress) = 0;
    // True when Bluetooth is on. Bluetooth switched off ends a running update.
    virtual void bluetoothStateChanged(bool on) = 0;
};
