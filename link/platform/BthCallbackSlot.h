#pragma once

#include "link/platform/Bthp.h"

#include <mutex>

namespace kuldar {

// The Bluetooth LE platform's single callback, with the power or sleep report that found it empty.
// The platform starts before the core sets its callback; a power report held back for it is not
// lost, so only a report that is really lost is logged.
class BthCallbackSlot {
public:
    // Stores the callback; a non-null one receives a held-back report at once, on this thread.
    void set(Bthp_Callback callback);
    Bthp_Callback get() const;
    bool isSet() const;

    // Calls the callback when one is set; returns whether it did. A report that finds no
    // callback is lost, and the first one lost since the callback was last set is logged.
    bool deliver(int code, void* object, const Bthp_CallbackArgs& args = {}) const;
    // A power or sleep report: delivered, or held back for the next callback when none is set.
    void report(int code);
    void reset();

private:
    mutable std::mutex mutex_;
    Bthp_Callback callback_ = nullptr;
    int missedBluetoothState_ = 0;
    mutable bool lossLogged_ = false;
};

}  // namespace kuldar
