#pragma once

#include "sdk/sensors/KDRSensorData.h"

#include <memory>
#include <optional>
#include <string>

// One angle, such as the head angle of the dome-head robots.
class KDRSensorDataAngle : public KDRSensorData {
public:
    static constexpr int32_t length = 1;

    static std::shared_ptr<KDRSensorDataAngle> initWithData(const std::optional<Values>& data);

    std::string toString() const override;

    double angle = 0;

protected:
    explicit KDRSensorDataAngle(const Values& data);

private:
    friend class KDRSensorData;
};
