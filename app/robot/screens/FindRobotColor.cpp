/*
 * Maps raw numbers to the popup's light colours and those to the QColor used for display and for
 * the robot.
 */
#include "app/robot/screens/FindRobotColor.h"

#include "app/ui/kit/base/TrovColor.h"

namespace kuldar {

std::optional<FindRobotColor> findRobotColorFromRawValue(int rawValue) {
    if (rawValue < 0 || rawValue > int(FindRobotColor::count)) return std::nullopt;
    return FindRobotColor(rawValue);
}

QColor uiColor(FindRobotColor color) {
    // Without a default case, compilers can warn about a new enumerator that is not handled here.
    // Values that match no case fall through to the clear colour.
    switch (color) {
    case FindRobotColor::red: return QColor(255, 0, 0);
    case FindRobotColor::blue: return TrovColor::findRobotBlue().toQColor();
    case FindRobotColor::green: return QColor(0, 255, 0);
    case FindRobotColor::cyan: return QColor(0, 255, 255);
    case FindRobotColor::yellow: return QColor(255, 255, 0);
    case FindRobotColor::pink: return QColor(255, 0, 255);
    case FindRobotColor::white: return QColor(255, 255, 255);
    case FindRobotColor::count: break;
    }
    return QColor(0, 0, 0, 0);
}

}  // namespace kuldar
