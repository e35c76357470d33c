/*
 * Describes a one-value light reading that is made through initWithData().
 */
#pragma once

#include "sdk/sensors/KDRSensorData.h"

#include <memory>
#include <optional>
#include <string>

// The ambient light level.
class KDRSensorDataAmbientLight : public KDRSensorData {
public:
    static constexpr int32_t length = 1;

    static std::shared_ptr<KDRSensorDataAmbientLight> initWithData(const std::optional<Values>& data);

    std::string toString() const override;

    double ambientLight = 0;

protected:
    // Indexes the values unchecked, so it relies on create() having verified the length.
    explicit KDRSensorDataAmbientLight(const Values& data);

private:
    friend class KDRSensorData;
};
