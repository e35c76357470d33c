/*
 * Builds floor position samples from a packet or a stored row, with a plain class that is given
 * fields but no chart layout.
 */
#include "app/drive/sensors/RobotPositionData.h"

#include "app/drive/sensors/RobotSensorDataClass.h"
#include "app/drive/sensors/SensorPacket.h"

#include "sdk/sensors/KDRSensorData2Axis.h"

namespace kuldar {

const RobotSensorDataClass& RobotPositionData::dataClass() {
    static const RobotSensorDataClass sensorClass(
        QStringLiteral("RobotPositionData"), {{"xPosition"}, {"yPosition"}},
        [](const SensorRow& row) -> std::shared_ptr<RobotSensorData> { return std::make_shared<RobotPositionData>(row); });
    return sensorClass;
}

RobotPositionData::RobotPositionData(const KDRSensorReadings& packet, double timeStamp) : RobotSensorData(timeStamp) {
    // RobotDistanceData reads the same "locator" entry; here the coordinates are kept as they come
    // instead of being added up.
    const auto* reading = readingOf<KDRSensorData2Axis>(packet, "locator");
    if (!reading) return;
    xPosition = float(reading->x);
    yPosition = float(reading->y);
    isValid = true;
}

RobotPositionData::RobotPositionData(const SensorRow& row) : RobotSensorData(row) {
    // Indexes follow the field list in dataClass: x, then y.
    xPosition = float(row.fields.at(0));
    yPosition = float(row.fields.at(1));
}

std::vector<double> RobotPositionData::fieldValues() const { return {xPosition, yPosition}; }

}  // namespace kuldar
