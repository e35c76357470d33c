#pragma once

#include <QJsonArray>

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

    // Whether the connected robot is a Kest, whose LED matrix keeps the aim animation in slot 0,
    // so that a program's animations live one slot further.
    virtual bool isConnectedRobotKest() const = 0;
    // The Kest's aim animation as LED-matrix animation records (dictionaries with "frames",
    // "palette", "fps" and "transition"), loaded when a Kest connects; empty until then.
    virtual QJsonArray kestAimAnimation() const = 0;
};

}  // namespace kuldar
