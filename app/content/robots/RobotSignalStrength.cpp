/*
 * Fills the four thresholds by position from the robot table's per-type list; QList::value gives 0
 * past the end, which covers an empty list.
 */
#include "app/content/robots/RobotSignalStrength.h"

#include "app/content/robots/RobotTypeDictionary.h"

namespace kuldar {

RobotSignalStrength::RobotSignalStrength(int robotType) {
    const QList<int> values = RobotTypeDictionary::signalStrengthArrayForType(robotType);
    full = values.value(0);
    high = values.value(1);
    medium = values.value(2);
    low = values.value(3);
}

}  // namespace kuldar
