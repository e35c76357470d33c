/*
 * Describes a two-value reading with named axes, which more specific readings can extend.
 */
#pragma once

#include "sdk/sensors/KDRSensorData.h"

#include <memory>
#include <optional>
#include <string>

// A reading of two axes: x and y.
class KDRSensorData2Axis : public KDRSensorData {
public:
    static constexpr int32_t length = 2;

    static std::shared_ptr<KDRSensorData2Axis> initWithData(const std::optional<Values>& data);

    std::string toString() const override;

    double x = 0;
    double y = 0;

protected:
    explicit KDRSensorData2Axis(const Values& data);

private:
    // Lets the base's create() reach the protected constructor.
    friend class KDRSensorData;
};
