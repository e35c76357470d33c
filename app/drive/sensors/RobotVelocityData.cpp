/*
 * Makes velocity samples from a packet or from a stored row, and describes the kind to the store
 * and the charts. Two orders must be kept apart: stored fields run x, y, combined, while chart
 * series run combined, x, y.
 */
#include "app/drive/sensors/RobotVelocityData.h"

#include "app/drive/sensors/ChartableSensorClass.h"
#include "app/drive/sensors/SensorPacket.h"

#include "sdk/sensors/KDRSensorData2Axis.h"

#include <cmath>

namespace kuldar {

const RobotSensorDataClass& RobotVelocityData::dataClass() {
    // Built once, on the first call, so its address can stand for the kind. The field list must
    // match fieldValues() and the row constructor, and the series list must match seriesValues().
    static const ChartableSensorClass sensorClass(
        QStringLiteral("RobotVelocityData"), {{"xVelocity"}, {"yVelocity"}, {"combinedVelocity"}},
        [](const SensorRow& row) -> std::shared_ptr<RobotSensorData> { return std::make_shared<RobotVelocityData>(row); },
        {{{"Total", "TOTAL", &TrovColor::quevBlue}, {"X", "X", &TrovColor::quevGreen}, {"Y", "Y", &TrovColor::quevPurple}},
         20,
         "Velocity (cm/s)",
         "%.1f",
         "cm/s"});
    return sensorClass;
}

RobotVelocityData::RobotVelocityData(const KDRSensorReadings& packet, double timeStamp) : ChartableSensorData(timeStamp) {
    const auto* reading = readingOf<KDRSensorData2Axis>(packet, "velocity");
    if (!reading) return;
    xVelocity = float(reading->x);
    yVelocity = float(reading->y);
    // Comes after both axes are set, because combinedValue() reads the members: 3 and 4 give 5.
    combinedVelocity = float(*combinedValue());
    isValid = true;
}

RobotVelocityData::RobotVelocityData(const SensorRow& row) : ChartableSensorData(row) {
    xVelocity = float(row.fields.at(0));
    yVelocity = float(row.fields.at(1));
    combinedVelocity = float(row.fields.at(2));
}

std::vector<double> RobotVelocityData::fieldValues() const { return {xVelocity, yVelocity, combinedVelocity}; }

std::vector<double> RobotVelocityData::seriesValues() const { return {combinedVelocity, xVelocity, yVelocity}; }

std::optional<double> RobotVelocityData::combinedValue() const {
    // Widened before squaring, so large floats do not overflow.
    const double x = xVelocity;
    const double y = yVelocity;
    return std::sqrt(x * x + y * y);
}

}  // namespace kuldar
