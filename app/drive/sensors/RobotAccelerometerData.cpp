/*
 * Builds accelerometer samples from a packet or a stored row and describes the kind's fields and
 * chart. Both constructors fill the same four members, but only the packet one works out the
 * magnitude, since a row carries it. Two orders run through the code: fields go x, y, z, total,
 * while the chart series start with the total.
 */
#include "app/drive/sensors/RobotAccelerometerData.h"

#include "app/drive/sensors/ChartableSensorClass.h"
#include "app/drive/sensors/SensorPacket.h"

#include "sdk/sensors/KDRSensorData3Axis.h"

#include <cmath>

namespace kuldar {

const RobotSensorDataClass& RobotAccelerometerData::dataClass() {
    // The field names pair by position with fieldValues and the row constructor, and the series
    // with seriesValues; reorder them together.
    static const ChartableSensorClass sensorClass(
        QStringLiteral("RobotAccelerometerData"),
        {{"xAccelerometer"}, {"yAccelerometer"}, {"zAccelerometer"}, {"combinedAccelerometer"}},
        [](const SensorRow& row) -> std::shared_ptr<RobotSensorData> { return std::make_shared<RobotAccelerometerData>(row); },
        {{{"Total", "TOTAL", &TrovColor::quevBlue},
          {"X", "X", &TrovColor::quevGreen},
          {"Y", "Y", &TrovColor::quevPurple},
          {"Z", "Z", &TrovColor::quevYellow}},
         5,
         "Acceleration (g)",
         "%.1f",
         "g"});
    return sensorClass;
}

RobotAccelerometerData::RobotAccelerometerData(const KDRSensorReadings& packet, double timeStamp)
    : ChartableSensorData(timeStamp) {
    const auto* reading = readingOf<KDRSensorData3Axis>(packet, "accelerometer");
    if (!reading) return;
    xAccelerometer = float(reading->x);
    yAccelerometer = float(reading->y);
    zAccelerometer = float(reading->z);
    // Needs the three axes set first: combinedValue reads the members, so 0.6, 0.8 and 0 g give 1
    // g. It always returns a value, so the dereference holds.
    combinedAccelerometer = float(*combinedValue());
    isValid = true;
}

RobotAccelerometerData::RobotAccelerometerData(const SensorRow& row) : ChartableSensorData(row) {
    xAccelerometer = float(row.fields.at(0));
    yAccelerometer = float(row.fields.at(1));
    zAccelerometer = float(row.fields.at(2));
    combinedAccelerometer = float(row.fields.at(3));
}

std::vector<double> RobotAccelerometerData::fieldValues() const {
    return {xAccelerometer, yAccelerometer, zAccelerometer, combinedAccelerometer};
}

std::vector<double> RobotAccelerometerData::seriesValues() const {
    return {combinedAccelerometer, xAccelerometer, yAccelerometer, zAccelerometer};
}

std::optional<double> RobotAccelerometerData::combinedValue() const {
    const double x = xAccelerometer;
    const double y = yAccelerometer;
    const double z = zAccelerometer;
    return std::sqrt(x * x + y * y + z * z);
}

}  // namespace kuldar
