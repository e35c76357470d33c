/*
 * Goes through the sensor kinds one property at a time: validity, readings and derived magnitudes,
 * running distance, chart series, legends and value texts. Packets become samples through the
 * container, and expectations about a kind as a whole are put to its dataClass() object. Distance
 * totals, the first time stamp and the cached legends outlast a single container, so the order of
 * calls within a test is part of what is checked. The value text tests also load the shipped
 * resources and set the default locale, because colours, fonts and decimal signs come from there.
 */
#include "tests/app/drive/sensors/SensorTestSupport.h"

#include "app/drive/sensors/RobotAccelerometerData.h"
#include "app/drive/sensors/RobotAmbientLightData.h"
#include "app/drive/sensors/RobotAttitudeData.h"
#include "app/drive/sensors/RobotColorData.h"
#include "app/drive/sensors/RobotDistanceData.h"
#include "app/drive/sensors/RobotGyroData.h"
#include "app/drive/sensors/RobotPositionData.h"
#include "app/drive/sensors/RobotVelocityData.h"
#include "app/drive/sensors/SensorChartDataSet.h"
#include "app/platform/Resources.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"

#include <QLocale>
#include <QTextBlock>
#include <QTextDocument>

#include <cmath>

namespace kuldar::test {
namespace {

using SensorKinds = SensorStoreTest;

// Validity of accelerometer, attitude, distance, gyroscope, position, velocity, ambient light
// and colour, in that order.
struct ValidityCase {
    // Goes into the trace, so a failure names its row of the table.
    const char* name;
    Packet packet;
    std::array<bool, 8> valid;
};

// The values are matched by position, so this order must stay the same as in ValidityCase::valid.
std::array<bool, 8> validity(const RobotSensorDataContainer& c) {
    return {c.accelerometerData->isValid, c.attitudeData->isValid, c.distanceData->isValid, c.gyroscopeData->isValid,
            c.positionData->isValid,      c.velocityData->isValid, c.ambientLightData->isValid, c.colorData->isValid};
}

TEST_F(SensorKinds, EachKindIsValidWhenItsGroupIsInThePacket) {
    // One group can decide more than one kind, and two groups can decide the same one: attitude is
    // valid from imu alone. A colour group that is present but marked invalid counts as missing.
    const ValidityCase cases[] = {
        {"ball robot", Packet().ball(), {true, true, true, true, true, true, false, false}},
        {"rover", Packet().rover(), {true, true, true, true, true, true, true, true}},
        {"nothing", Packet(), {false, false, false, false, false, false, false, false}},
        {"colour marked invalid", Packet().color(1, 2, 3, 4, 0.5, false), {false, false, false, false, false, false, false, false}},
        {"light alone", Packet().ambientLight(3), {false, false, false, false, false, false, true, false}},
        {"imu alone", Packet().attitude(1, 2, 3, "imu"), {false, true, false, false, false, false, false, false}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // The temporary container lives until the end of the statement, and validity() copies the
        // flags out of it.
        EXPECT_EQ(validity(RobotSensorDataContainer(row.packet, 1000)), row.valid);
    }
}

TEST_F(SensorKinds, SamplesTakeTheReadingsAtSinglePrecisionAndDeriveTheirMagnitudes) {
    const RobotSensorDataContainer rover(Packet().rover(), 1000);
    EXPECT_EQ(rover.accelerometerData->xAccelerometer, 0.1f);
    // The expected value repeats the calculation step by step: float readings, squares summed in
    // double, the root narrowed to float. Starting from the double 0.1 could differ in the last
    // bit and fail the exact comparison.
    EXPECT_EQ(rover.accelerometerData->combinedAccelerometer,
              float(std::sqrt(double(0.1f) * 0.1f + double(0.2f) * 0.2f + double(0.3f) * 0.3f)));
    // The root of 3² + 4².
    EXPECT_EQ(rover.velocityData->combinedVelocity, 5.0f);
    EXPECT_EQ(*rover.velocityData->combinedValue(), 5.0);
    EXPECT_EQ((std::array{rover.attitudeData->pitch, rover.attitudeData->roll, rover.attitudeData->yaw}),
              (std::array{4.0f, 5.0f, 6.0f}))
        << "from imu";
    EXPECT_EQ((std::array{rover.colorData->red, rover.colorData->green, rover.colorData->blue, rover.colorData->index}),
              (std::array{10, 20, 30, 4}));
    EXPECT_EQ(rover.colorData->confidence, 0.5f);
    EXPECT_EQ(rover.colorData->uiColor(), QColor(10, 20, 30));
    // The text is compared exactly, including the missing space after \"blue:\" and the six
    // decimals.
    EXPECT_EQ(rover.colorData->description(), "red: 10, green: 20, blue:30, index: 4, confidence: 0.500000");
    EXPECT_EQ(rover.ambientLightData->ambientLight, 80.0f);

    // Both groups are in this packet with different numbers, so the pitch tells which one was
    // read.
    const RobotSensorDataContainer both(Packet().attitude(1, 2, 3).attitude(7, 8, 9, "imu"), 1000);
    EXPECT_EQ(both.attitudeData->pitch, 1.0f) << "attitude wins over imu";

    // A missing colour and one marked invalid give the same defaults: black, index 255 and
    // confidence 0. The numbers 1 to 4 of the invalid reading must not show through.
    for (const Packet& packet : {Packet(), Packet().color(1, 2, 3, 4, 0.5, false)}) {
        // Held: the container is gone at the end of the line that made it.
        const std::shared_ptr<RobotColorData> color = RobotSensorDataContainer(packet, 1000).colorData;
        EXPECT_EQ((std::array{color->red, color->green, color->blue, color->index}), (std::array{0, 0, 0, 255}));
        EXPECT_EQ(color->confidence, 0.0f);
    }
}

TEST_F(SensorKinds, DistanceAddsHowFarEachLocatorReadingMovedSinceTheLast) {
    // Every call builds a container and so moves the running totals on; the calls below depend on
    // their order. The sample is held by its own pointer because the container is gone after that
    // line.
    auto distance = [](const Packet& packet) {
        const auto sample = RobotSensorDataContainer(packet, 1000).distanceData;
        return std::array{sample->xDistance, sample->yDistance, sample->combinedDistance};
    };
    EXPECT_EQ(distance(Packet().locator(3, 4)), (std::array{3.0f, 4.0f, 5.0f}));
    // The same position again is a move of zero, so the totals stand still.
    EXPECT_EQ(distance(Packet().locator(3, 4)), (std::array{3.0f, 4.0f, 5.0f}));
    // Without a locator reading the sample itself says 0, but the totals and the last position are
    // kept for the next one.
    const RobotSensorDataContainer without(Packet().velocity(1, 1), 1000);
    EXPECT_FALSE(without.distanceData->isValid);
    EXPECT_EQ(without.distanceData->combinedDistance, 0.0f);
    // Going back from (3, 4) to (0, 0) adds 3, 4 and 5 once more: distance is travelled length and
    // does not shrink on the way back.
    EXPECT_EQ(distance(Packet().locator(0, 0)), (std::array{6.0f, 8.0f, 10.0f})) << "totals kept across the gap";
    RobotSensorData::cleanUpSensorData();
    // The move to x = -3 counts as 3, since each axis adds the absolute difference.
    EXPECT_EQ(distance(Packet().locator(-3, 4)), (std::array{3.0f, 4.0f, 5.0f})) << "from (0, 0) after a reset";
}

// The part of a data set that identifies a series on the chart; entries and line style are checked
// separately.
struct Series {
    QString label;
    QColor color;
    friend bool operator==(const Series&, const Series&) = default;
};

std::vector<Series> seriesOf(const SensorLineChartData& data) {
    std::vector<Series> series;
    for (const auto& set : data.dataSets) series.push_back({set.label, set.color});
    return series;
}

TEST_F(SensorKinds, EachChartedKindHasItsSeriesAxesAndMinimum) {
    struct Kind {
        const RobotSensorDataClass* sensorClass;
        std::vector<Series> series;
        std::vector<QString> legend;
        double yAxisMinimum;
        QString yAxisTitle;
    };
    const QColor blue = TrovColor::quevBlue(), green = TrovColor::quevGreen(), purple = TrovColor::quevPurple(),
                 yellow = TrovColor::quevYellow(), red = TrovColor::quevRed();
    // A last series with an empty label stands for the data set that carries the axis minimum.
    // Series labels and legend titles are separate texts: the gyroscope's series are X, Y and Z
    // while its legend says PITCH, ROLL and YAW.
    const Kind kinds[] = {
        {&RobotVelocityData::dataClass(), {{"Total", blue}, {"X", green}, {"Y", purple}, {"", blue}}, {"TOTAL", "X", "Y"}, 20,
         "Velocity (cm/s)"},
        {&RobotAccelerometerData::dataClass(),
         {{"Total", blue}, {"X", green}, {"Y", purple}, {"Z", yellow}, {"", blue}},
         {"TOTAL", "X", "Y", "Z"},
         5,
         "Acceleration (g)"},
        {&RobotGyroData::dataClass(), {{"X", green}, {"Y", purple}, {"Z", yellow}, {"", blue}}, {"PITCH", "ROLL", "YAW"}, 100,
         "Rotation Rate (°/s)"},
        {&RobotAttitudeData::dataClass(), {{"PITCH", green}, {"ROLL", purple}, {"YAW", yellow}}, {"PITCH", "ROLL", "YAW"}, 0,
         "Degrees (°)"},
        {&RobotDistanceData::dataClass(), {{"Total", blue}, {"X", green}, {"Y", purple}, {"", blue}}, {"TOTAL", "X", "Y"}, 200,
         "Distance (cm)"},
        {&RobotColorData::dataClass(), {{"Red", red}, {"Green", green}, {"Blue", blue}, {"", blue}}, {"RED", "GREEN", "BLUE"}, 0,
         "RGB Color Value"},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.sensorClass->name().toStdString());
        const SensorLineChartData live = *kind.sensorClass->liveChartData();
        EXPECT_EQ(seriesOf(live), kind.series);
        // The style must be the shared one, so a change to styledLineDataSet reaches all of these
        // charts.
        for (const auto& set : live.dataSets) EXPECT_EQ(set.style, SensorLineDataSet::styledLineDataSet().style);
        std::vector<QString> legend;
        for (const auto& entry : kind.sensorClass->legendDataSetsForState(true)) legend.push_back(entry->datasetTitle());
        EXPECT_EQ(legend, kind.legend);
        EXPECT_EQ(kind.sensorClass->yAxisMinimum(), kind.yAxisMinimum);
        EXPECT_EQ(kind.sensorClass->yAxisTitle(), kind.yAxisTitle);
        EXPECT_EQ(kind.sensorClass->xAxisTitle(), "Time (s)");
        const auto minimum = kind.sensorClass->minimumDataSet();
        // Ties the table to the class: a kind has a minimum data set exactly when its series end
        // with the unlabelled one. Attitude has none; colour has one although its minimum is 0.
        ASSERT_EQ(minimum.has_value(), kind.series.back().label.isEmpty());
        if (minimum) {
            EXPECT_FALSE(minimum->visible);
            // The set holds a single point at time 0 whose height is the minimum, for example (0,
            // 20) for velocity.
            EXPECT_EQ(minimum->entries, (std::vector<SensorChartEntry>{{0, kind.yAxisMinimum}}));
        }
    }
    // Position and ambient light have no line chart, and say so with empty results, not with
    // errors.
    for (const RobotSensorDataClass* plain : {&RobotPositionData::dataClass(), &RobotAmbientLightData::dataClass()}) {
        EXPECT_FALSE(plain->chartDataForRun(0).has_value());
        EXPECT_TRUE(plain->legendDataSetsForState(false).empty());
        EXPECT_EQ(plain->yAxisMinimum(), 0);
        EXPECT_FALSE(plain->yAxisTitle().has_value());
    }
}

TEST_F(SensorKinds, ARecordedRunChartsEverySampleAtItsTimeSinceTheRunsFirst) {
    RobotSensorData::setActiveProgramId(QStringLiteral("program"));
    RobotSensorData::cleanUpSensorData();
    save(Packet().velocity(3, 4), 1000);
    // 250.5 ms after the first sample, which the chart places at the whole millisecond 250.
    save(Packet().velocity(6, 8), 1250.5);
    // Clears the live run and origin, so the chart has to take its zero from the first stored
    // sample of the run.
    RobotSensorData::resetRunIndex();
    RobotSensorData::resetFirstTimestamp();

    const SensorLineChartData data = *RobotVelocityData::dataClass().chartDataForRun(0);
    ASSERT_EQ(data.dataSets.size(), 4u);
    // The data sets follow the series order Total, X, Y, minimum. The totals are derived: 5 from
    // (3, 4) and 10 from (6, 8).
    EXPECT_EQ(data.dataSets[0].entries, (std::vector<SensorChartEntry>{{0, 5}, {250, 10}}));
    EXPECT_EQ(data.dataSets[1].entries, (std::vector<SensorChartEntry>{{0, 3}, {250, 6}}));
    EXPECT_EQ(data.dataSets[2].entries, (std::vector<SensorChartEntry>{{0, 4}, {250, 8}}));
    EXPECT_EQ(data.dataSets[3].entries, (std::vector<SensorChartEntry>{{0, 20}})) << "the minimum, untouched";
    // A run without samples still gives a chart, with its series present but empty.
    EXPECT_EQ(RobotVelocityData::dataClass().chartDataForRun(3)->dataSets[0].entries.size(), 0u);
}

TEST_F(SensorKinds, LiveAndRecordedLegendsAreKeptApartUntilReset) {
    const RobotSensorDataClass& gyro = RobotGyroData::dataClass();
    const auto live = gyro.legendDataSetsForState(true);
    const auto recorded = gyro.legendDataSetsForState(false);
    ASSERT_EQ(live.size(), 3u);
    for (const auto& entry : live) EXPECT_TRUE(entry->toggled());
    // Entries are numbered from 0 in legend order, so the third, yaw, has index 2 and the third
    // colour.
    EXPECT_EQ(live[2]->datasetIndex(), 2);
    EXPECT_EQ(live[2]->datasetColor(), TrovColor::quevYellow().toQColor());

    // Changes the entry through the list fetched earlier; the fresh calls below show which legends
    // share that entry.
    live[1]->setToggled(false);
    EXPECT_FALSE(gyro.legendDataSetsForState(true)[1]->toggled()) << "the cache keeps the legend's state";
    EXPECT_TRUE(gyro.legendDataSetsForState(false)[1]->toggled()) << "the recorded legend is its own";
    // The same entry must come back, not an equal copy, or a switch made by the user would be
    // lost.
    EXPECT_EQ(gyro.legendDataSetsForState(false)[0], recorded[0]);

    // The reset drops both legends: the live one comes back switched on, and the recorded one
    // consists of new entries.
    RobotSensorData::resetLegends();
    EXPECT_TRUE(gyro.legendDataSetsForState(true)[1]->toggled());
    EXPECT_NE(gyro.legendDataSetsForState(false)[0], recorded[0]);
}

TEST(SensorLineDataSet, AStyledDataSetDrawsAPlainTwoPointLine) {
    const SensorLineDataSet plain;
    // A default data set has all three flags of its style on; the styled one turns them off and
    // raises the leading number from 1 to 2.
    EXPECT_EQ(plain.style, (SensorLineStyle{1, true, true, true}));
    const SensorLineDataSet styled = SensorLineDataSet::styledLineDataSet();
    EXPECT_EQ(styled.style, (SensorLineStyle{2, false, false, false}));
    EXPECT_TRUE(styled.entries.empty());
    EXPECT_TRUE(SensorChartDataSet("X", Qt::red, 0).toggled());
}

// Value texts take the shipped colours and fonts.
class SensorValueTexts : public SensorStoreTest {
protected:
    void SetUp() override {
        SensorStoreTest::SetUp();
        // The resources are read from the source tree and have to be chosen before the bundle is
        // loaded and before a test asks for colours or fonts.
        Resources::use(QStringLiteral(KQ_SOURCE_RESOURCES));
        ResourceBundleLoader::loadNative({QStringLiteral("en")});
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override {
        // The default locale is process-wide, so it goes back to C before the next test.
        QLocale::setDefault(QLocale::c());
        SensorStoreTest::TearDown();
    }

    // A stretch of text in one format. Size 0 and an invalid colour mean that the text sets none
    // of its own.
    struct Run {
        QString text;
        double pointSize;
        QColor color;
        friend bool operator==(const Run&, const Run&) = default;
        friend std::ostream& operator<<(std::ostream& out, const Run& run) {
            return out << '"' << run.text.toStdString() << "\" " << run.pointSize << ' ' << run.color.name().toStdString();
        }
    };
    // Returns an empty list for a null document, so a missing text shows up as a failed
    // comparison.
    static std::vector<Run> runs(const QTextDocument* text) {
        std::vector<Run> found;
        if (!text) return found;
        // Walks the fragments of the first block, which is enough for a value on one line.
        for (auto fragment = text->begin().begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            // Asks for the property before reading it, because an unset size or brush would
            // otherwise come back as a default that looks like a chosen one.
            found.push_back({fragment.fragment().text(), format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : 0,
                             format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : QColor()});
        }
        return found;
    }
};

TEST_F(SensorValueTexts, AValueShowsInTheKindsFormatWithItsUnitSmaller) {
    const QColor title = *TrovColor::filterCellTitleColor();
    const RobotSensorDataContainer packet(Packet().rover(), 1000);
    // Three fragments: the number with one decimal at size 17, an unformatted space, and the unit
    // at size 13.
    EXPECT_EQ(runs(packet.velocityData->displayStringForValue(12.345).get()),
              (std::vector<Run>{{"12.3", 17, title}, {" ", 0, QColor()}, {"cm/s", 13, title}}));
    EXPECT_EQ(TrovFont::regularTrovFontOfSize(17).family(),
              packet.velocityData->displayStringForValue(1)->begin().begin().fragment().charFormat().font().family());

    // The text follows the default locale at the time it is made: 1234.56 is rounded to one
    // decimal and written with a comma, without a separator for the thousands.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(runs(packet.gyroscopeData->displayStringForValue(1234.56).get())[0].text, "1234,6");
    // Colour values are cut to whole numbers, not rounded, and come as a single fragment without a
    // unit.
    EXPECT_EQ(runs(packet.colorData->displayStringForValue(127.9).get()),
              (std::vector<Run>{{"127", 17, TrovColor::quevBlack().toQColor()}}));
}

TEST_F(SensorValueTexts, TheCurrentValueOfALegendEntryIsTheSeriesItsIndexNames) {
    const RobotSensorDataContainer packet(Packet().rover().attitude(10, 20, 30), 1000);
    // The index alone selects the value, so the title and colour of the data set can be anything.
    // A null text is reported as \"none\".
    auto text = [](const RobotSensorData& sample, qint64 index) {
        const auto value = sample.currentValueForDataSet(SensorChartDataSet("", Qt::black, index));
        return value ? value->toPlainText() : QStringLiteral("none");
    };
    // Attitude: pitch, yaw, roll, unlike its legend.
    EXPECT_EQ(text(*packet.attitudeData, 0), "10 °");
    // Index 1 gives yaw here, while the second legend title is ROLL; both orders are pinned by
    // these tests.
    EXPECT_EQ(text(*packet.attitudeData, 1), "30 °");
    EXPECT_EQ(text(*packet.attitudeData, 2), "20 °");
    // An index past the last series has no text.
    EXPECT_EQ(text(*packet.attitudeData, 3), "none");
    EXPECT_EQ(text(*packet.velocityData, 0), "5.0 cm/s");
    // The accelerometer counts its total as index 0, so z is 3. The gyroscope has no total, so its
    // yaw is 2.
    EXPECT_EQ(text(*packet.accelerometerData, 3), "0.3 g");
    EXPECT_EQ(text(*packet.gyroscopeData, 2), "3.0 °/s");
    EXPECT_EQ(text(*packet.colorData, 2), "30");
    // A negative index is answered like one that is too large.
    EXPECT_EQ(text(*packet.colorData, -1), "none");
    // Position has no series, so even index 0 has no text.
    EXPECT_EQ(text(*packet.positionData, 0), "none");
}

}  // namespace
}  // namespace kuldar::test
