#pragma once

#include <QObject>

#include <functional>

namespace kuldar {

// The computer's Bluetooth LE adapter as robot discovery reads it: its state and whether the
// application may use it. Nothing scans or connects through it; the toy box does that. It is the
// sender of BluetoothStateChangedNotification.
//
// Main thread only.
class BluetoothCentral : public QObject {
public:
    // The numbering screens know.
    enum State : int {
        StateUnknown = 0,
        StateResetting = 1,
        StateUnsupported = 2,
        StateUnauthorized = 3,
        StatePoweredOff = 4,
        StatePoweredOn = 5,
    };
    enum Authorization : int {
        AuthorizationNotDetermined = 0,
        AuthorizationRestricted = 1,
        AuthorizationDenied = 2,
        AuthorizationAllowedAlways = 3,
    };

    virtual State state() const = 0;
    virtual Authorization authorization() const = 0;

    // Called on the main thread after each report of the adapter's state, changed or not. One
    // observer: robot discovery.
    void setStateObserver(std::function<void()> observer) { observer_ = std::move(observer); }

protected:
    void stateReported() const {
        if (observer_) observer_();
    }

private:
    std::function<void()> observer_;
};

}  // namespace kuldar
