/*
 * Stores the values of a reading and writes them as text with a chosen number of decimals.
 * create() runs hasLength() before constructing, which lets subclass constructors index the values
 * without checks of their own. Text is built from round(), which roundedList() applies to each
 * value.
 */
#include "sdk/sensors/KDRSensorData.h"

#include "sdk/core/KDRLogger.h"

#include <cstddef>
#include <cstdio>
#include <utility>

namespace {

constexpr int32_t defaultRoundTo = 4;

}  // namespace

KDRSensorData::KDRSensorData(Values data) : data_(std::move(data))
{
    setRoundTo(defaultRoundTo);
}

std::shared_ptr<KDRSensorData> KDRSensorData::initWithData(const std::optional<Values>& data, int32_t length)
{
    return create<KDRSensorData>(data, length, "KDRSensorData");
}

bool KDRSensorData::hasLength(const std::optional<Values>& data, int32_t length, const char* className)
{
    if (!data) {
        KDRLogger::loggerWithName(className).logError("No data provided!");
        return false;
    }
    // The sign is tested first because the cast would turn -1 into a huge unsigned size.
    if (length < 0 || data->size() != static_cast<std::size_t>(length)) {
        KDRLogger::loggerWithName(className).logError("Data length doesn't match expected length!");
        return false;
    }
    return true;
}

void KDRSensorData::setRoundTo(int32_t roundTo)
{
    roundTo_ = roundTo;
    format_ = "%." + std::to_string(roundTo) + "f";
}

std::string KDRSensorData::round(double value) const
{
    // The same conversion as format_, without handing a built format string to printf.
    const double single = static_cast<float>(value);
    // The first call only measures: 1.5 with 4 decimals is "1.5000", so size is 6, and the second
    // call writes those characters plus the terminator.
    const int size = std::snprintf(nullptr, 0, "%.*f", roundTo_, single);
    std::string text(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, "%.*f", roundTo_, single);
    return text;
}

std::string KDRSensorData::roundedList(const Values& values) const
{
    std::string text = "(";
    for (std::size_t i = 0; i < values.size(); ++i) {
        text += (i == 0 ? "" : ", ") + round(values[i]);
    }
    return text + ")";
}

std::string KDRSensorData::toString() const
{
    return roundedList(data_);
}
