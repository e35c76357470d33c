/*
 * Builds orientation samples from a packet or a stored row and keeps three different orders of the
 * same angles. Rows use yaw, pitch, roll; chart series use pitch, roll, yaw; value texts are
 * looked up in pitch, yaw, roll. Changing one order means checking the code that indexes it.
 */
#include "app/drive/sensors/RobotAttitudeData.h"

#include "app/drive/sensors/ChartableSensorClass.h"
#include "app/drive/sensors/SensorPacket.h"

#include "sdk/sensors/KDRSensorDataAttitude.h"

namespace kuldar {

const RobotSensorDataClass& RobotAttitudeData::dataClass() {
    static const ChartableSensorClass sensorClass(
        QStringLiteral("RobotAttitudeData"), {{"yaw"}, {"pitch"}, {"roll"}},
        [](const SensorRow& row) -> std::shared_ptr<RobotSensorData> { return std::make_shared<RobotAttitudeData>(row); },
        {{{"PITCH", "PITCH", &TrovColor::quevGreen},
          {"ROLL", "ROLL", &TrovColor::quevPurple},
          {"YAW", "YAW", &TrovColor::quevYellow}},
         std::nullopt,
         "Degrees (°)",
         "%.0f",
         "°"});
    return sensorClass;
}

RobotAttitudeData::RobotAttitudeData(const KDRSensorReadings& packet, double timeStamp) : ChartableSensorData(timeStamp) {
    const auto* reading = readingOf<KDRSensorDataAttitude>(packet, "attitude");
    // Runs only when "attitude" gave nothing, so "attitude" wins when a packet has both.
    if (!reading) reading = readingOf<KDRSensorDataAttitude>(packet, "imu");
    if (!reading) return;
    yaw = float(reading->yaw);
    pitch = float(reading->pitch);
    roll = float(reading->roll);
    isValid = true;
}

RobotAttitudeData::RobotAttitudeData(const SensorRow& row) : ChartableSensorData(row) {
    yaw = float(row.fields.at(0));
    pitch = float(row.fields.at(1));
    roll = float(row.fields.at(2));
}

std::vector<double> RobotAttitudeData::fieldValues() const { return {yaw, pitch, roll}; }

std::vector<double> RobotAttitudeData::seriesValues() const { return {pitch, roll, yaw}; }

// With yaw 90, pitch 10 and roll 5 this is {10, 90, 5}, so data set index 1 reads 90, while
// seriesValues holds 5 there.
std::vector<double> RobotAttitudeData::currentValues() const { return {pitch, yaw, roll}; }

}  // namespace kuldar
