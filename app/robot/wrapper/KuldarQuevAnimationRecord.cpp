/*
 * Turns a JSON animation record into a KDRAnimation. Qt's JSON conversions yield empty or zero
 * values for missing or mistyped entries, so reading goes on to the end without an error path.
 * Numbers arrive as doubles and pass through one truncating helper before they become integers.
 */
#include "app/robot/wrapper/KuldarQuevAnimationRecord.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>
#include <cstdint>
#include <limits>

namespace kuldar {

namespace {

// Truncated toward zero; values beyond the type's range (and NaN, as 0) are held at its ends, so
// no record can make the conversion undefined.
template <class Integer>
Integer truncated(double value)
{
    // NaN fails both comparisons below and would otherwise reach the cast.
    if (std::isnan(value)) return 0;
    constexpr auto lowest = static_cast<double>(std::numeric_limits<Integer>::lowest());
    constexpr auto highest = static_cast<double>(std::numeric_limits<Integer>::max());
    if (value <= lowest) return std::numeric_limits<Integer>::lowest();
    // For 64 bits the highest value rounds up to 2^63 as a double, which no longer fits the type,
    // so equality must be caught here too.
    if (value >= highest) return std::numeric_limits<Integer>::max();
    return static_cast<Integer>(value);
}

std::vector<KDRAnimation::Color> paletteOf(const QJsonArray& palette)
{
    std::vector<KDRAnimation::Color> colors;
    colors.reserve(static_cast<std::size_t>(palette.size()));
    for (const auto& entry : palette) {
        const QJsonObject color = entry.toObject();
        // The channels are scaled without clamping: 255 gives 1.0 and 51 gives 0.2. A malformed
        // entry is still added, as black, so later colours keep their indexes.
        colors.push_back({color.value(QStringLiteral("r")).toDouble() / 255.0,
                          color.value(QStringLiteral("g")).toDouble() / 255.0,
                          color.value(QStringLiteral("b")).toDouble() / 255.0});
    }
    return colors;
}

KDRFrame frameOf(const QJsonArray& rows)
{
    std::vector<std::vector<std::uint8_t>> pixels;
    pixels.reserve(static_cast<std::size_t>(rows.size()));
    for (const auto& row : rows) {
        std::vector<std::uint8_t>& line = pixels.emplace_back();
        // Going through 64 bits first makes the narrowing wrap: 258.7 becomes 258 and then 2, and
        // -1 becomes 255.
        for (const auto& index : row.toArray())
            line.push_back(static_cast<std::uint8_t>(truncated<std::int64_t>(index.toDouble())));
    }
    return KDRFrame(std::move(pixels));
}

}  // namespace

KDRAnimation animationFromRecord(const QJsonObject& record)
{
    std::vector<KDRFrame> frames;
    for (const auto& frame : record.value(QStringLiteral("frames")).toArray()) frames.push_back(frameOf(frame.toArray()));
    // The match is exact, so a missing transition or other spelling means no fading.
    const bool fades = record.value(QStringLiteral("transition")).toString() == QLatin1String("fade");
    return KDRAnimation(truncated<std::int32_t>(record.value(QStringLiteral("fps")).toDouble()), fades,
                        paletteOf(record.value(QStringLiteral("palette")).toArray()), std::move(frames));
}

}  // namespace kuldar
