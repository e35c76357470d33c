/*
 * Declares a one-value reading, made through initWithData rather than by its protected
 * constructor.
 */
#pragma once

#include "sdk/sensors/KDRSensorData.h"

#include <memory>
#include <optional>
#include <string>

// The speed over the floor.
class KDRSensorDataSpeed : public KDRSensorData {
public:
    // Must cover each index the constructor reads, here just 0.
    static constexpr int32_t length = 1;

    static std::shared_ptr<KDRSensorDataSpeed> initWithData(const std::optional<Values>& data);

    std::string toString() const override;

    double speed = 0;

protected:
    explicit KDRSensorDataSpeed(const Values& data);

private:
    friend class KDRSensorData;
};
