#pragma once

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
};
