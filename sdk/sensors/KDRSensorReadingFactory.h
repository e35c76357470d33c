#pragma once

#include "sdk/sensors/KDRSensorData.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

// Which reading a mask-streamed sensor group gives, by group name. Groups it does not know (the
// back EMF, the core time) give none.
class KDRSensorReadingFactory {
public:
    using Maker = std::function<std::shared_ptr<const KDRSensorData>(const KDRSensorData::Values&)>;

    // Attitude, accelerometer, gyroscope, quaternion, locator, accelOne, velocity and speed.
    static const KDRSensorReadingFactory& version1();
    // Those of version 1, the ambient light and the dome-head robots' head angle.
    static const KDRSensorReadingFactory& version2();

    // None for an unknown group, or for values the reading does not take.
    std::shared_ptr<const KDRSensorData> make(const std::string& groupName, const KDRSensorData::Values& values) const;

private:
    explicit KDRSensorReadingFactory(std::map<std::string, Maker> makers) : makers_(std::move(makers)) {}

    std::map<std::string, Maker> makers_;
};
