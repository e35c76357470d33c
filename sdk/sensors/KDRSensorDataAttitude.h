#pragma once

#include "sdk/sensors/KDRSensorData.h"

#include <memory>
#include <optional>
#include <string>

// Pitch, roll and yaw, in the order the robot streams them.
class KDRSensorDataAttitude : public KDRSensorData {
public:
    static constexpr int32_t length = 3;

    static std::shared_ptr<KDRSensorDataAttitude> initWithData(const std::optional<Values>& data);

    std::string toString() const override;

    double pitch = 0;
    double roll = 0;
    double yaw = 0;

protected:
    explicit KDRSensorDataAttitude(const Values& data);

private:
    friend class KDRSensorData;
};
