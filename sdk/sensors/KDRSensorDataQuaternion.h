/*
 * Declares a four-value reading that is made through initWithData and whose components are public
 * and default to 0.
 */
#pragma once

#include "sdk/sensors/KDRSensorData.h"

#include <memory>
#include <optional>
#include <string>

// The orientation as a quaternion.
class KDRSensorDataQuaternion : public KDRSensorData {
public:
    // Must match the number of values the constructor indexes.
    static constexpr int32_t length = 4;

    static std::shared_ptr<KDRSensorDataQuaternion> initWithData(const std::optional<Values>& data);

    std::string toString() const override;

    double q0 = 0;
    double q1 = 0;
    double q2 = 0;
    double q3 = 0;

protected:
    explicit KDRSensorDataQuaternion(const Values& data);

private:
    friend class KDRSensorData;
};
