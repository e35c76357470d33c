#pragma once

#include "sdk/core/KDRError.h"

#include <map>
#include <memory>
#include <string>

class KDRSensorData;

// One streaming packet's readings, by sensor group (or streaming service) name.
using KDRSensorReadings = std::map<std::string, std::shared_ptr<const KDRSensorData>>;

// A listener of a sensor control. Called on the thread on which the link core reports.
class KDRSensorReceived {
public:
    virtual ~KDRSensorReceived() = default;

    virtual void sensorDataReceived(const KDRSensorReadings& readings) = 0;
    // The robot refused a step of switching its streaming on or off (the rover's stop, clear,
    // configure or start): what was asked for is not streaming. The error carries the robot's
    // response code and names the step and the processor.
    virtual void sensorStreamingFailedWithError(const KDRError& error) { (void)error; }
};
