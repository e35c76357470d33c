/*
 * Puts together the list of charts to offer, either for a recorded run or for live display. Both
 * start from the same six entries, differ in the orientation's style, and add colour at the end
 * when it applies. For a recorded run the store decides about colour; for live display a
 * registered callback does.
 */
#include "app/drive/sensors/SensorChartLists.h"

#include "app/drive/sensors/RobotAccelerometerData.h"
#include "app/drive/sensors/RobotAttitudeData.h"
#include "app/drive/sensors/RobotColorData.h"
#include "app/drive/sensors/RobotDistanceData.h"
#include "app/drive/sensors/RobotGyroData.h"
#include "app/drive/sensors/RobotPositionData.h"
#include "app/drive/sensors/RobotVelocityData.h"
#include "app/drive/sensors/SensorStore.h"
#include "app/platform/StringTable.h"

#include <mutex>

namespace kuldar {

namespace {

// The lock covers replacing and copying the callback, not running it.
struct ColorSensorQuery {
    std::mutex lock;
    std::function<bool()> hasColorSensor;
};

ColorSensorQuery& colorSensorQuery() {
    static ColorSensorQuery query;
    return query;
}

}  // namespace

std::optional<std::vector<RobotSensorDisplayModel>> SensorChartLists::recorded(qint64 run) {
    // Read once, so both questions to the store concern the same program even if the active one
    // changes meanwhile.
    const auto program = RobotSensorData::activeProgramId();
    bool hasLocation = false;
    bool hasColor = false;
    SensorStore::guarded("list the charts of a run", [&](SensorStoreHandle& store) {
        // Looks at the program's runs as a whole, not at `run`: if only run 1 has positions, run 3
        // still gets a list.
        hasLocation = store.largestRunIndex(RobotPositionData::dataClass(), program).has_value();
        // Without positions there will be no list, so the colour lookup is skipped.
        hasColor = hasLocation && store.hasSamplesOfRun(RobotColorData::dataClass(), program, run);
    });
    if (!hasLocation) return std::nullopt;
    std::vector<RobotSensorDisplayModel> models = common(SensorChartStyle::Line);
    if (hasColor) models.push_back(colorEntry());
    return models;
}

// Unlike the recorded list this one always exists, with or without a robot.
std::vector<RobotSensorDisplayModel> SensorChartLists::live() {
    std::vector<RobotSensorDisplayModel> models = common(SensorChartStyle::Orientation);
    if (robotHasColorSensor()) models.push_back(colorEntry());
    return models;
}

void SensorChartLists::setColorSensorQuery(std::function<bool()> hasColorSensor) {
    ColorSensorQuery& query = colorSensorQuery();
    const std::lock_guard lock(query.lock);
    query.hasColorSensor = std::move(hasColorSensor);
}

std::vector<RobotSensorDisplayModel> SensorChartLists::common(SensorChartStyle orientationStyle) {
    return {
        {&RobotPositionData::dataClass(), localized(QStringLiteral("Location (cm)")), SensorChartStyle::Location},
        {&RobotAttitudeData::dataClass(), localized(QStringLiteral("Orientation (°)")), orientationStyle},
        {&RobotGyroData::dataClass(), localized(QStringLiteral("Gyroscope (°/s)")), SensorChartStyle::Line},
        {&RobotAccelerometerData::dataClass(), localized(QStringLiteral("Accelerometer (g)")), SensorChartStyle::Line},
        {&RobotVelocityData::dataClass(), localized(QStringLiteral("Velocity (cm/s)")), SensorChartStyle::Line},
        {&RobotDistanceData::dataClass(), localized(QStringLiteral("Distance (cm)")), SensorChartStyle::Line},
    };
}

RobotSensorDisplayModel SensorChartLists::colorEntry() {
    return {&RobotColorData::dataClass(), localized(QStringLiteral("Color Sensor (RGB Color Value)")), SensorChartStyle::Line};
}

bool SensorChartLists::robotHasColorSensor() {
    // The callback is copied under the lock and called after its release, so it may take its time,
    // or even set a new callback, without blocking on this mutex.
    std::function<bool()> hasColorSensor;
    {
        ColorSensorQuery& query = colorSensorQuery();
        const std::lock_guard lock(query.lock);
        hasColorSensor = query.hasColorSensor;
    }
    // An empty function counts as no colour sensor; calling it would throw.
    return hasColorSensor && hasColorSensor();
}

}  // namespace kuldar
