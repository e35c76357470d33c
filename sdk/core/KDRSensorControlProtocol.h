#pragma once

#include "sdk/core/KDRError.h"
#include "sdk/core/KDRSensorReceived.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Switches named groups of a robot's sensors on and off and hands each streamed packet to its
// listeners as readings by group name. Enabling and disabling answer false, with the error stored
// where one is asked for, when they refuse a name.
class KDRSensorControlProtocol {
public:
    virtual ~KDRSensorControlProtocol() = default;

    virtual std::vector<std::string> supportedSensorGroupNames() const = 0;
    virtual std::vector<std::string> enabledSensorGroupNames() const = 0;
    virtual bool enableSensors(const std::vector<std::string>& names, KDRError* error) = 0;
    virtual bool disableSensors(const std::vector<std::string>& names, KDRError* error) = 0;
    virtual void disableAll() = 0;
    // Streaming interval in milliseconds, and packet count.
    virtual void setInterval(uint32_t interval) = 0;
    virtual void setCount(uint32_t count) = 0;
    virtual void addSensorDataListener(const std::shared_ptr<KDRSensorReceived>& listener) = 0;
    virtual void removeSensorDataListener(const std::weak_ptr<KDRSensorReceived>& listener) = 0;
};
