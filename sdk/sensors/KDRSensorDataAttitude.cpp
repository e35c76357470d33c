#include "sdk/sensors/KDRSensorDataAttitude.h"

KDRSensorDataAttitude::KDRSensorDataAttitude(const Values& data) : KDRSensorData(data), pitch(data[0]), roll(data[1]), yaw(data[2])
{
}

std::shared_ptr<KDRSensorDataAttitude> KDRSensorDataAttitude::initWithData(const std::optional<Values>& data)
{
    return create<KDRSensorDataAttitude>(data, length, "KDRSensorDataAttitude");
}

// Roll comes before pitch in the text, unlike in the values.
std::string KDRSensorDataAttitude::toString() const
{
    return roundedList({roll, pitch, yaw});
}
