#pragma once

namespace kuldar {

// What the robot wrapper asks of the owner of the connection (the robot manager, which sits above
// the wrapper and implements this).
class KuldarQuevToyOwner {
public:
    virtual ~KuldarQuevToyOwner() = default;

    // A timed or distance drive of the rover has ended; both are told whichever drive ran, so
    // that a running program hears the end of either.
    virtual void driveToDistanceComplete() = 0;
    virtual void rollForTimeComplete() = 0;
};

}  // namespace kuldar
