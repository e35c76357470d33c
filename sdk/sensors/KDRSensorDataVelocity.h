#pragma once

#include "sdk/sensors/KDRSensorData2Axis.h"

#include <memory>
#include <optional>

// The velocity over the floor, along x and y.
class KDRSensorDataVelocity : public KDRSensorData2Axis {
public:
    static std::shared_ptr<KDRSensorDataVelocity> initWithData(const std::optional<Values>& data);

protected:
    explicit KDRSensorDataVelocity(const Values& data);

private:
    friend class KDRSensorData;
};
