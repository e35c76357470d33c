/*
 * Builds ambient light samples from a packet or a row; the kind is described by a plain
 * RobotSensorDataClass that is given no chart layout.
 */
#include "app/drive/sensors/RobotAmbientLightData.h"

#include "app/drive/sensors/RobotSensorDataClass.h"
#include "app/drive/sensors/SensorPacket.h"

#include "sdk/sensors/KDRSensorDataAmbientLight.h"

namespace kuldar {

const RobotSensorDataClass& RobotAmbientLightData::dataClass() {
    static const RobotSensorDataClass sensorClass(
        QStringLiteral("RobotAmbientLightData"), {{"ambientLight"}},
        [](const SensorRow& row) -> std::shared_ptr<RobotSensorData> { return std::make_shared<RobotAmbientLightData>(row); });
    return sensorClass;
}

RobotAmbientLightData::RobotAmbientLightData(const KDRSensorReadings& packet, double timeStamp)
    : RobotSensorData(timeStamp) {
    const auto* reading = readingOf<KDRSensorDataAmbientLight>(packet, "ambientLight");
    // Leaves before isValid is set, so a packet without the reading yields a sample with level 0
    // that is not marked valid here.
    if (!reading) return;
    ambientLight = float(reading->ambientLight);
    isValid = true;
}

RobotAmbientLightData::RobotAmbientLightData(const SensorRow& row) : RobotSensorData(row) {
    // Index 0 is the one field declared in dataClass.
    ambientLight = float(row.fields.at(0));
}

std::vector<double> RobotAmbientLightData::fieldValues() const { return {ambientLight}; }

}  // namespace kuldar
