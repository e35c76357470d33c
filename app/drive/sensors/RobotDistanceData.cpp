/*
 * Turns locator positions into running distances. Building a sample from a packet advances
 * process-wide totals through accumulate and copies them into the sample, whereas a sample from a
 * stored row only reads its fields back and leaves the totals alone. cleanUpSensorData must run
 * before a new run, or its distances continue from the last one.
 */
#include "app/drive/sensors/RobotDistanceData.h"

#include "app/drive/sensors/ChartableSensorClass.h"
#include "app/drive/sensors/SensorPacket.h"

#include "sdk/sensors/KDRSensorData2Axis.h"

#include <cmath>
#include <mutex>

namespace kuldar {

namespace {

// lastX and lastY hold the previous reading; the lock covers all the figures, as a step reads and
// writes them together.
struct Accumulators {
    std::mutex lock;
    double lastX = 0;
    double lastY = 0;
    double totalX = 0;
    double totalY = 0;
    float totalCombined = 0;
};

// A function-local static is built once on first use, even when threads race to it.
Accumulators& accumulators() {
    static Accumulators shared;
    return shared;
}

}  // namespace

const RobotSensorDataClass& RobotDistanceData::dataClass() {
    static const ChartableSensorClass sensorClass(
        QStringLiteral("RobotDistanceData"), {{"xDistance"}, {"yDistance"}, {"combinedDistance"}},
        [](const SensorRow& row) -> std::shared_ptr<RobotSensorData> { return std::make_shared<RobotDistanceData>(row); },
        {{{"Total", "TOTAL", &TrovColor::quevBlue}, {"X", "X", &TrovColor::quevGreen}, {"Y", "Y", &TrovColor::quevPurple}},
         200,
         "Distance (cm)",
         "%.1f",
         "cm"});
    return sensorClass;
}

void RobotDistanceData::cleanUpSensorData() {
    Accumulators& totals = accumulators();
    const std::lock_guard lock(totals.lock);
    totals.lastX = totals.lastY = totals.totalX = totals.totalY = 0;
    totals.totalCombined = 0;
}

RobotDistanceData::RobotDistanceData(const KDRSensorReadings& packet, double timeStamp) : ChartableSensorData(timeStamp) {
    const auto* reading = readingOf<KDRSensorData2Axis>(packet, "locator");
    if (!reading) return;
    accumulate(float(reading->x), float(reading->y));
    isValid = true;
}

RobotDistanceData::RobotDistanceData(const SensorRow& row) : ChartableSensorData(row) {
    xDistance = float(row.fields.at(0));
    yDistance = float(row.fields.at(1));
    combinedDistance = float(row.fields.at(2));
}

// Adds absolute moves, so going back counts as well. After a reset, (3, 4) gives x 3, y 4 and path
// 5; a return to (0, 0) then gives 6, 8 and 10.
void RobotDistanceData::accumulate(float x, float y) {
    Accumulators& totals = accumulators();
    const std::lock_guard lock(totals.lock);
    const float dx = std::fabs(float(double(x) - totals.lastX));
    const float dy = std::fabs(float(double(y) - totals.lastY));
    xDistance = float(totals.totalX + dx);
    yDistance = float(totals.totalY + dy);
    combinedDistance = float(double(totals.totalCombined) + std::sqrt(double(dx) * dx + double(dy) * dy));
    totals.totalX = xDistance;
    totals.totalY = yDistance;
    totals.totalCombined = combinedDistance;
    // Comes after the sums because dx and dy are measured from the old position.
    totals.lastX = x;
    totals.lastY = y;
}

std::vector<double> RobotDistanceData::fieldValues() const { return {xDistance, yDistance, combinedDistance}; }

std::vector<double> RobotDistanceData::seriesValues() const { return {combinedDistance, xDistance, yDistance}; }

}  // namespace kuldar
