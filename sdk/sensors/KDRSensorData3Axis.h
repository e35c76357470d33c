/*
 * Describes a three-value reading with named axes, used as a base by the accelerometer reading.
 */
#pragma once

#include "sdk/sensors/KDRSensorData.h"

#include <memory>
#include <optional>
#include <string>

// A reading of three axes: x, y and z.
class KDRSensorData3Axis : public KDRSensorData {
public:
    static constexpr int32_t length = 3;

    static std::shared_ptr<KDRSensorData3Axis> initWithData(const std::optional<Values>& data);

    std::string toString() const override;

    // Copies of the stored values: writing to them changes toString(), not data().
    double x = 0;
    double y = 0;
    double z = 0;

protected:
    explicit KDRSensorData3Axis(const Values& data);

private:
    friend class KDRSensorData;
};
