/*
 * Gives three-axis readings a distinct type, with length and toString() inherited.
 */
#pragma once

#include "sdk/sensors/KDRSensorData3Axis.h"

#include <memory>
#include <optional>

// The accelerometer's three axes.
class KDRSensorDataAccelerometer : public KDRSensorData3Axis {
public:
    static std::shared_ptr<KDRSensorDataAccelerometer> initWithData(const std::optional<Values>& data);

protected:
    explicit KDRSensorDataAccelerometer(const Values& data);

private:
    // Repeated here because friendship is not inherited from KDRSensorData3Axis.
    friend class KDRSensorData;
};
