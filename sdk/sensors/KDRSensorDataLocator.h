#pragma once

#include "sdk/sensors/KDRSensorData2Axis.h"

#include <memory>
#include <optional>

// The position on the floor from where the locator was last reset.
class KDRSensorDataLocator : public KDRSensorData2Axis {
public:
    static std::shared_ptr<KDRSensorDataLocator> initWithData(const std::optional<Values>& data);

protected:
    explicit KDRSensorDataLocator(const Values& data);

private:
    friend class KDRSensorData;
};
