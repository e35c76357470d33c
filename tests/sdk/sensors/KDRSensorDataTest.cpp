/*
 * Checks the sensor reading classes for the number of values they accept, the fields they fill and
 * the text they write. A table of classes drives the first two tests, which build readings through
 * one common function type, so a class joins both tests by gaining a row. The later tests call
 * initWithData directly, because they need named fields, adjustable rounding or an additional
 * argument. A refused reading is a null pointer plus a logged error, so the tests of refusals
 * compare the captured log lines as well.
 */
#include "sdk/sensors/KDRSensorData.h"
#include "sdk/sensors/KDRSensorData2Axis.h"
#include "sdk/sensors/KDRSensorData3Axis.h"
#include "sdk/sensors/KDRSensorDataAccelerometer.h"
#include "sdk/sensors/KDRSensorDataAcceleration.h"
#include "sdk/sensors/KDRSensorDataAmbientLight.h"
#include "sdk/sensors/KDRSensorDataAngle.h"
#include "sdk/sensors/KDRSensorDataAttitude.h"
#include "sdk/sensors/KDRSensorDataColorDetection.h"
#include "sdk/sensors/KDRSensorDataGyroscope.h"
#include "sdk/sensors/KDRSensorDataLocator.h"
#include "sdk/sensors/KDRSensorDataQuaternion.h"
#include "sdk/sensors/KDRSensorDataSpeed.h"
#include "sdk/sensors/KDRSensorDataVelocity.h"
#include "tests/sdk/core/ToyLoggingSwitch.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using kuldar::test::LogCapture;
using Values = KDRSensorData::Values;
using Lines = std::vector<std::string>;

// Here length is the exact count that the class accepts, and make yields null when the values are
// refused. The name doubles as the prefix expected in the class's error lines.
struct ReadingClass {
    const char* name;
    std::size_t length;
    std::function<std::shared_ptr<KDRSensorData>(const std::optional<Values>&)> make;
    // The reading made from 1.5, 2.5, ... written out.
    const char* text;
};

// Wraps T's static initWithData in a function type that doesn't mention T. The returned pointer
// converts to the base class, which lets rows for different classes share one vector. The optional
// is passed on untouched, so a row can also be tried with no values.
template <class T>
std::function<std::shared_ptr<KDRSensorData>(const std::optional<Values>&)> maker()
{
    return [](const std::optional<Values>& data) { return T::initWithData(data); };
}

// Gives distinct values, so a dropped or swapped one shows up: counting(3) is {1.5, 2.5, 3.5} and
// counting(0) is empty. Halves are exact in binary, which makes the equality checks on data()
// reliable.
Values counting(std::size_t length)
{
    Values values;
    for (std::size_t i = 0; i < length; ++i) {
        values.push_back(1.5 + static_cast<double>(i));
    }
    return values;
}

const std::vector<ReadingClass>& readingClasses()
{
    // The attitude row differs from the other three-value rows on purpose: its text puts the
    // second value first, so {1.5, 2.5, 3.5} is written as (2.5000, 1.5000, 3.5000). Classes with
    // a single value are written without parentheses.
    static const std::vector<ReadingClass> classes{
        {"KDRSensorData3Axis", 3, maker<KDRSensorData3Axis>(), "(1.5000, 2.5000, 3.5000)"},
        {"KDRSensorDataAccelerometer", 3, maker<KDRSensorDataAccelerometer>(), "(1.5000, 2.5000, 3.5000)"},
        {"KDRSensorDataGyroscope", 3, maker<KDRSensorDataGyroscope>(), "(1.5000, 2.5000, 3.5000)"},
        {"KDRSensorDataAttitude", 3, maker<KDRSensorDataAttitude>(), "(2.5000, 1.5000, 3.5000)"},
        {"KDRSensorDataAmbientLight", 1, maker<KDRSensorDataAmbientLight>(), "1.5000"},
        {"KDRSensorDataAcceleration", 1, maker<KDRSensorDataAcceleration>(), "1.5000"},
        {"KDRSensorDataAngle", 1, maker<KDRSensorDataAngle>(), "1.5000"},
        {"KDRSensorDataSpeed", 1, maker<KDRSensorDataSpeed>(), "1.5000"},
        {"KDRSensorDataQuaternion", 4, maker<KDRSensorDataQuaternion>(), "(1.5000, 2.5000, 3.5000, 4.5000)"},
        {"KDRSensorData2Axis", 2, maker<KDRSensorData2Axis>(), "(1.5000, 2.5000)"},
        {"KDRSensorDataLocator", 2, maker<KDRSensorDataLocator>(), "(1.5000, 2.5000)"},
        {"KDRSensorDataVelocity", 2, maker<KDRSensorDataVelocity>(), "(1.5000, 2.5000)"},
    };
    return classes;
}

TEST(KDRSensorData, EachClassTakesExactlyItsNumberOfValuesAndWritesThem)
{
    for (const auto& readingClass : readingClasses()) {
        SCOPED_TRACE(readingClass.name);
        const auto reading = readingClass.make(counting(readingClass.length));
        // Stops the test at the first null, before the pointer is used below; the remaining rows
        // are then not tried.
        ASSERT_NE(reading, nullptr);
        // data() keeps the order of the input even where toString() writes another one, as for the
        // attitude.
        EXPECT_EQ(reading->data(), counting(readingClass.length));
        EXPECT_EQ(reading->toString(), readingClass.text);
    }
}

TEST(KDRSensorData, MissingOrMiscountedValuesGiveNoReadingAndSaySoUnderTheClassName)
{
    LogCapture capture;
    ToyLoggingSwitch logging;
    for (const auto& readingClass : readingClasses()) {
        SCOPED_TRACE(readingClass.name);
        // The comparison below is against the exact list of errors, so the three lines of the
        // preceding row have to go first.
        capture.clear();
        const std::string prefix = std::string("(") + readingClass.name + ") ERROR >> ";
        EXPECT_EQ(readingClass.make(std::nullopt), nullptr);
        EXPECT_EQ(readingClass.make(counting(readingClass.length + 1)), nullptr);
        // For the classes of length 1 this passes an empty list. That still counts as data of the
        // wrong length, not as missing data, so the second message is expected here too.
        EXPECT_EQ(readingClass.make(counting(readingClass.length - 1)), nullptr);
        EXPECT_EQ(capture.errors(), (Lines{prefix + "No data provided!",
                                           prefix + "Data length doesn't match expected length!",
                                           prefix + "Data length doesn't match expected length!"}));
    }
}

TEST(KDRSensorData, FieldsFollowTheValuesInOrder)
{
    const auto attitude = KDRSensorDataAttitude::initWithData(Values{10, 20, 30});
    ASSERT_NE(attitude, nullptr);
    // The fields keep the order of the input: pitch 10, roll 20, yaw 30. It is the text form that
    // puts roll before pitch.
    EXPECT_EQ(std::vector<double>({attitude->pitch, attitude->roll, attitude->yaw}), (Values{10, 20, 30}));
    const auto quaternion = KDRSensorDataQuaternion::initWithData(Values{1, 2, 3, 4});
    ASSERT_NE(quaternion, nullptr);
    EXPECT_EQ(std::vector<double>({quaternion->q0, quaternion->q1, quaternion->q2, quaternion->q3}),
              (Values{1, 2, 3, 4}));
    const auto locator = KDRSensorDataLocator::initWithData(Values{-5, 3});
    ASSERT_NE(locator, nullptr);
    EXPECT_EQ(locator->x, -5);
    EXPECT_EQ(locator->y, 3);
}

TEST(KDRSensorData, RoundingTakesTheSinglePrecisionValue)
{
    // The base class has no length of its own, so the expected count is passed as the second
    // argument.
    const auto reading = KDRSensorData::initWithData(Values{1.23456, 0.5}, 2);
    ASSERT_NE(reading, nullptr);
    // Four digits apply until setRoundTo is called.
    EXPECT_EQ(reading->roundTo(), 4);
    EXPECT_EQ(reading->format(), "%.4f");
    EXPECT_EQ(reading->round(1.23456), "1.2346");
    EXPECT_EQ(reading->toString(), "(1.2346, 0.5000)");
    // 1.00005 is just above the half in double precision and just below it in single.
    EXPECT_EQ(reading->round(1.00005), "1.0000");

    reading->setRoundTo(2);
    EXPECT_EQ(reading->format(), "%.2f");
    EXPECT_EQ(reading->round(3.14159), "3.14");
    // Zero digits drop the decimal point, and the value goes to the nearest integer: -2.7 becomes
    // -3, where cutting off would give -2.
    reading->setRoundTo(0);
    EXPECT_EQ(reading->round(-2.7), "-3");

    const auto quaternion = KDRSensorDataQuaternion::initWithData(Values{0.5, 0.5, 0.5, 0.5});
    ASSERT_NE(quaternion, nullptr);
    EXPECT_EQ(quaternion->toString(), "(0.5000, 0.5000, 0.5000, 0.5000)");
}

TEST(KDRSensorData, AColourDetectionWritesItsColourPlainAndItsValidityAsADigit)
{
    // Validity is a separate argument and not one of the five values. In the text the first four
    // values stay plain, the confidence gets four digits (0.87654 becomes 0.8765) and the validity
    // comes last as 1 or 0.
    const auto valid = KDRSensorDataColorDetection::initWithData(Values{255, 0, 0, 1, 0.87654}, true);
    ASSERT_NE(valid, nullptr);
    EXPECT_EQ(valid->toString(), "(255, 0, 0, 1, 0.8765, 1)");
    EXPECT_EQ(valid->index, 1);
    EXPECT_DOUBLE_EQ(valid->confidence, 0.87654);
    // An invalid detection still makes a reading. 12.5 keeps its one digit while the confidence 0
    // is padded to 0.0000, so the fixed digits belong to the confidence alone.
    const auto invalid = KDRSensorDataColorDetection::initWithData(Values{12.5, 7, 3, 0, 0}, false);
    ASSERT_NE(invalid, nullptr);
    EXPECT_FALSE(invalid->isValid);
    EXPECT_EQ(invalid->toString(), "(12.5, 7, 3, 0, 0.0000, 0)");

    LogCapture capture;
    ToyLoggingSwitch logging;
    // The confidence is missing here, and passing the validity doesn't make up for it in the
    // count.
    EXPECT_EQ(KDRSensorDataColorDetection::initWithData(Values{255, 0, 0, 1}, true), nullptr);
    EXPECT_EQ(capture.errors(),
              (Lines{"(KDRSensorDataColorDetection) ERROR >> Data length doesn't match expected length!"}));
}

}  // namespace
