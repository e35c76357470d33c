/*
 * Gives the three-axis reading a type and factory of its own.
 */
#pragma once

#include "sdk/sensors/KDRSensorData3Axis.h"

#include <memory>
#include <optional>

// The gyroscope's three axes.
class KDRSensorDataGyroscope : public KDRSensorData3Axis {
public:
    static std::shared_ptr<KDRSensorDataGyroscope> initWithData(const std::optional<Values>& data);

protected:
    explicit KDRSensorDataGyroscope(const Values& data);

private:
    // Gives the base class access to the protected constructor.
    friend class KDRSensorData;
};
