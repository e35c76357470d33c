/*
 * Turns the five values of one colour reading into an object, and that object into text. The
 * validity comes as a separate argument because it is not among the streamed values. Construction
 * goes through initWithData, which checks the length before the constructor indexes the values.
 */
#include "sdk/sensors/KDRSensorDataColorDetection.h"

#include <array>
#include <charconv>

namespace {

// The shortest text that reads back as the value: 255 for 255.0, 0.5 for 0.5.
std::string plainNumber(double value)
{
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    // to_chars writes no terminating zero, so the end comes from result.ptr. The shortest form of
    // a double takes at most 24 characters, so 32 are enough.
    return std::string(buffer.data(), result.ptr);
}

}  // namespace

KDRSensorDataColorDetection::KDRSensorDataColorDetection(const Values& data, bool isValid)
    : KDRSensorData(data), red(data[0]), green(data[1]), blue(data[2]), index(data[3]), confidence(data[4]),
      isValid(isValid)
{
}

std::shared_ptr<KDRSensorDataColorDetection> KDRSensorDataColorDetection::initWithData(
    const std::optional<Values>& data, bool isValid)
{
    if (!hasLength(data, length, "KDRSensorDataColorDetection")) {
        return nullptr;
    }
    // The constructor is protected, so std::make_shared could not reach it.
    return std::shared_ptr<KDRSensorDataColorDetection>(new KDRSensorDataColorDetection(*data, isValid));
}

std::string KDRSensorDataColorDetection::toString() const
{
    return "(" + plainNumber(red) + ", " + plainNumber(green) + ", " + plainNumber(blue) + ", " +
           plainNumber(index) + ", " + round(confidence) + ", " + (isValid ? "1" : "0") + ")";
}
