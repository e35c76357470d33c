#pragma once

#include "sdk/sensors/KDRSensorData.h"

#include <memory>
#include <optional>
#include <string>

// A colour seen by the colour sensor: its red, green and blue, the index of the nearest colour of
// the robot's palette and the confidence of that match, with whether the robot took it as valid.
class KDRSensorDataColorDetection : public KDRSensorData {
public:
    static constexpr int32_t length = 5;

    static std::shared_ptr<KDRSensorDataColorDetection> initWithData(const std::optional<Values>& data, bool isValid);

    // Colour and index as plain numbers, the confidence rounded, the validity as 1 or 0.
    std::string toString() const override;

    double red = 0;
    double green = 0;
    double blue = 0;
    double index = 0;
    double confidence = 0;
    bool isValid = false;

protected:
    KDRSensorDataColorDetection(const Values& data, bool isValid);
};
