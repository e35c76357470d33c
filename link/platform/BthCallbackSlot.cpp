/*
 * Keeps one callback pointer under a mutex and calls it only after the lock is let go, so a
 * callback may itself use the slot without deadlocking. Two paths differ when the slot is empty:
 * `report` leaves its code behind for the next non-null `set`, while `deliver` drops the message.
 */
#include "link/platform/BthCallbackSlot.h"

namespace kuldar {

void BthCallbackSlot::set(Bthp_Callback callback) {
    int missed = 0;
    {
        std::lock_guard lock(mutex_);
        callback_ = callback;
        // Setting null changes neither the log flag nor a code held back, so both outlast a spell
        // without a callback.
        if (callback) lossLogged_ = false;
        if (callback && missedBluetoothState_ != 0) {
            missed = missedBluetoothState_;
            missedBluetoothState_ = 0;
        }
    }
    const Bthp_CallbackArgs none{};
    if (missed != 0) callback(missed, nullptr, &none);
}

Bthp_Callback BthCallbackSlot::get() const {
    std::lock_guard lock(mutex_);
    return callback_;
}

bool BthCallbackSlot::isSet() const { return get() != nullptr; }

bool BthCallbackSlot::deliver(int code, void* object, const Bthp_CallbackArgs& args) const {
    Bthp_Callback callback = nullptr;
    bool logLoss = false;
    {
        std::lock_guard lock(mutex_);
        callback = callback_;
        logLoss = !callback && !lossLogged_;
        if (logLoss) lossLogged_ = true;
    }
    if (logLoss) Bthp_logError("bthLeCallback is not set -- will not receive messages\n");
    if (!callback) return false;
    callback(code, object, &args);
    return true;
}

void BthCallbackSlot::report(int code) {
    Bthp_Callback callback;
    {
        std::lock_guard lock(mutex_);
        callback = callback_;
        // There is room for one code and the latest wins: 5 and then 6 with no callback set hands
        // over just 6.
        if (!callback) missedBluetoothState_ = code;
    }
    const Bthp_CallbackArgs none{};
    if (callback) callback(code, nullptr, &none);
}

void BthCallbackSlot::reset() {
    std::lock_guard lock(mutex_);
    callback_ = nullptr;
    missedBluetoothState_ = 0;
    lossLogged_ = false;
}

}  // namespace kuldar
