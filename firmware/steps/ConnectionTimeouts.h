#pragma once

// Connection steps wait for their robot a time-out at a time and start over after each one. A
// robot that is gone would keep an update waiting for ever, beyond cancelling, so after this
// many time-outs in a row a connection step gives up with -401, fatal. Every connection step
// counts with this one number.
namespace firmware_updater {

inline constexpr int connectionTimeoutsBeforeGivingUp = 4;

// The time-outs of one connection step since it last made progress (was performed from outside,
// or started over for another reason).
class ConnectionTimeouts {
public:
    void reset() { inARow_ = 0; }
    // Counts one more; true when the step should give up now.
    bool countAndCheckExhausted() { return ++inARow_ >= connectionTimeoutsBeforeGivingUp; }

private:
    int inARow_ = 0;
};

}  // namespace firmware_updater
