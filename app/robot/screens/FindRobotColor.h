#pragma once

#include <QColor>

#include <optional>

namespace kuldar {

// The light colours of the find-my-robot popup: the colour cycle of robots without a matrix and
// the lit dots of a Kest's picture. `count` is their number and is never drawn.
enum class FindRobotColor : int {
    red = 0,
    blue,
    green,
    cyan,
    yellow,
    pink,
    white,
    count,
};

// 0 to 7; none for any other number.
std::optional<FindRobotColor> findRobotColorFromRawValue(int rawValue);
// The colour shown on screen (and sent to the robot); `count` is clear.
QColor uiColor(FindRobotColor color);

}  // namespace kuldar
