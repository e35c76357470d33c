#pragma once

#include <QString>

namespace kuldar {

// A kind of recorded sensor sample, named by its sample class ("RobotGyroData").
struct SensorDataType {
    QString className;

    friend bool operator==(const SensorDataType&, const SensorDataType&) = default;
};

}  // namespace kuldar
