/*
 * Builds rotation rate samples from a packet or a stored row and describes the kind's fields and
 * chart, whose x, y and z series carry PITCH, ROLL and YAW.
 */
#include "app/drive/sensors/RobotGyroData.h"

#include "app/drive/sensors/ChartableSensorClass.h"
#include "app/drive/sensors/SensorPacket.h"

#include "sdk/sensors/KDRSensorData3Axis.h"

namespace kuldar {

const RobotSensorDataClass& RobotGyroData::dataClass() {
    static const ChartableSensorClass sensorClass(
        QStringLiteral("RobotGyroData"), {{"rotationX"}, {"rotationY"}, {"rotationZ"}},
        [](const SensorRow& row) -> std::shared_ptr<RobotSensorData> { return std::make_shared<RobotGyroData>(row); },
        {{{"X", "PITCH", &TrovColor::quevGreen}, {"Y", "ROLL", &TrovColor::quevPurple}, {"Z", "YAW", &TrovColor::quevYellow}},
         100,
         "Rotation Rate (°/s)",
         "%.1f",
         "°/s"});
    return sensorClass;
}

RobotGyroData::RobotGyroData(const KDRSensorReadings& packet, double timeStamp) : ChartableSensorData(timeStamp) {
    const auto* reading = readingOf<KDRSensorData3Axis>(packet, "gyroscope");
    // A packet without a gyroscope reading leaves the rates at 0 and isValid not set here, so a
    // rate of 0 does not by itself mean the robot was still.
    if (!reading) return;
    rotationX = float(reading->x);
    rotationY = float(reading->y);
    rotationZ = float(reading->z);
    isValid = true;
}

RobotGyroData::RobotGyroData(const SensorRow& row) : ChartableSensorData(row) {
    rotationX = float(row.fields.at(0));
    rotationY = float(row.fields.at(1));
    rotationZ = float(row.fields.at(2));
}

std::vector<double> RobotGyroData::fieldValues() const { return {rotationX, rotationY, rotationZ}; }

// Fields and series share one order here, but rows depend on fieldValues and the chart on this
// one.
std::vector<double> RobotGyroData::seriesValues() const { return {rotationX, rotationY, rotationZ}; }

}  // namespace kuldar
