#pragma once

namespace kuldar {

// The system's idle timer: while disabled, the screen neither dims nor locks.
class IdleTimer {
public:
    virtual ~IdleTimer() = default;
    virtual void setIdleTimerDisabled(bool disabled) = 0;
};

}  // namespace kuldar
