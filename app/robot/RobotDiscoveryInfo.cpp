#include "app/robot/RobotDiscoveryInfo.h"

#include <cmath>

namespace kuldar {

namespace {

// The old strength's weight; the sample's is what is left of 1, as a double gives it.
constexpr double kKeep = 0.9;

}  // namespace

void RobotDiscoveryInfo::updateRssi(std::int64_t sample) {
    const double sampleWeight = 1.0 - kKeep;
    const double smoothed =
        std::fma(static_cast<double>(rssi_), kKeep, static_cast<double>(sample) * sampleWeight);
    rssi_ = static_cast<std::int64_t>(std::round(smoothed));
}

QString RobotDiscoveryInfo::description() const { return QStringLiteral("%1 - rssi: %2").arg(name_).arg(rssi_); }

}  // namespace kuldar
