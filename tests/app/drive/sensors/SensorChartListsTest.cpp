/*
 * Compares the chart lists offered for recorded runs and for the live view with one expected list.
 * Each display model is reduced to its store class, title and chart style, so whole lists can be
 * compared in order and printed on failure. Two things vary: orientation is a line chart for
 * recordings and its own view when live, and colour is listed for recorded colour samples or when
 * the robot reports the sensor. The recorded lists depend on the active program, the live one on
 * the colour sensor query.
 */
#include "tests/app/drive/sensors/SensorTestSupport.h"

#include "app/drive/sensors/RobotAccelerometerData.h"
#include "app/drive/sensors/RobotAttitudeData.h"
#include "app/drive/sensors/RobotColorData.h"
#include "app/drive/sensors/RobotDistanceData.h"
#include "app/drive/sensors/RobotGyroData.h"
#include "app/drive/sensors/RobotPositionData.h"
#include "app/drive/sensors/RobotVelocityData.h"

namespace kuldar::test {
namespace {

using SensorChartLists = SensorStoreTest;

// The store class is compared by address, which works because each kind's dataClass() returns a
// reference to one lasting object.
struct Entry {
    const RobotSensorDataClass* storeClass;
    QString title;
    SensorChartStyle style;
    friend bool operator==(const Entry&, const Entry&) = default;
    // Lets a failed comparison print readable entries. It dereferences storeClass, so an entry
    // must not hold null.
    friend std::ostream& operator<<(std::ostream& out, const Entry& entry) {
        return out << entry.storeClass->name().toStdString() << " \"" << entry.title.toStdString() << "\" "
                   << qint64(entry.style);
    }
};

// Keeps the models' order, since the order of the charts is part of what is compared.
std::vector<Entry> entries(const std::vector<RobotSensorDisplayModel>& models) {
    std::vector<Entry> result;
    for (const auto& model : models) result.push_back({model.storeClass(), model.title(), model.chartStyle()});
    return result;
}

// Ambient light has no chart, and colour comes last when it is present.
std::vector<Entry> expected(SensorChartStyle orientation, bool color) {
    std::vector<Entry> list{
        {&RobotPositionData::dataClass(), "Location (cm)", SensorChartStyle::Location},
        {&RobotAttitudeData::dataClass(), "Orientation (°)", orientation},
        {&RobotGyroData::dataClass(), "Gyroscope (°/s)", SensorChartStyle::Line},
        {&RobotAccelerometerData::dataClass(), "Accelerometer (g)", SensorChartStyle::Line},
        {&RobotVelocityData::dataClass(), "Velocity (cm/s)", SensorChartStyle::Line},
        {&RobotDistanceData::dataClass(), "Distance (cm)", SensorChartStyle::Line},
    };
    if (color) list.push_back({&RobotColorData::dataClass(), "Color Sensor (RGB Color Value)", SensorChartStyle::Line});
    return list;
}

TEST_F(SensorChartLists, ARecordedRunOffersColourOnlyWhenItHasColourSamples) {
    RobotSensorData::setActiveProgramId(QStringLiteral("program"));
    // Has to stand before the first recordRun: the result is empty only as long as the program has
    // no run to chart.
    EXPECT_FALSE(RobotSensorData::robotGraphModels().has_value()) << "no location sample in any run";
    // Run 0 comes from ball packets without colour, run 1 from rover packets with it, so the two
    // lists differ in the colour entry alone.
    recordRun(2, 1000, Packet().ball());
    recordRun(2, 2000, Packet().rover());
    EXPECT_EQ(entries(*RobotSensorData::robotGraphModelsForRunIndex(0)), expected(SensorChartStyle::Line, false));
    EXPECT_EQ(entries(*RobotSensorData::robotGraphModelsForRunIndex(1)), expected(SensorChartStyle::Line, true));
    // Asked without a run index, the list includes colour although run 0 has none.
    EXPECT_EQ(entries(*RobotSensorData::robotGraphModels()), expected(SensorChartStyle::Line, true));
    // A run without samples of a program that has some still lists the common charts.
    EXPECT_EQ(entries(*RobotSensorData::robotGraphModelsForRunIndex(9)), expected(SensorChartStyle::Line, false));

    // Run 0 exists, but under the other program, so there is no list at all, unlike the unknown
    // run 9 above.
    RobotSensorData::setActiveProgramId(QStringLiteral("another"));
    EXPECT_FALSE(RobotSensorData::robotGraphModelsForRunIndex(0).has_value());
}

TEST_F(SensorChartLists, TheLiveListShowsOrientationAsItsViewAndColourWhenTheRobotHasTheSensor) {
    EXPECT_EQ(entries(RobotSensorData::liveGraphModels()), expected(SensorChartStyle::Orientation, false))
        << "no robot connected";
    bool hasColorSensor = false;
    // The query reads the local variable by reference. Flipping it below changes the next list
    // without setting the query again, which shows that the answer is fetched anew for each list.
    RobotSensorData::setColorSensorQuery([&] { return hasColorSensor; });
    EXPECT_EQ(entries(RobotSensorData::liveGraphModels()), expected(SensorChartStyle::Orientation, false));
    hasColorSensor = true;
    EXPECT_EQ(entries(RobotSensorData::liveGraphModels()), expected(SensorChartStyle::Orientation, true));
}

}  // namespace
}  // namespace kuldar::test
