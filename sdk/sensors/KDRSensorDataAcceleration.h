/*
 * Describes a one-value reading with its value as a named field.
 */
#pragma once

#include "sdk/sensors/KDRSensorData.h"

#include <memory>
#include <optional>
#include <string>

// The acceleration along the direction of travel (the "accelOne" group).
class KDRSensorDataAcceleration : public KDRSensorData {
public:
    static constexpr int32_t length = 1;

    static std::shared_ptr<KDRSensorDataAcceleration> initWithData(const std::optional<Values>& data);

    std::string toString() const override;

    // Starts as a copy of data()[0]; later writes show in toString() but not in data().
    double acceleration = 0;

protected:
    explicit KDRSensorDataAcceleration(const Values& data);

private:
    friend class KDRSensorData;
};
