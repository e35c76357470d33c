#pragma once

#include <QString>

#include <atomic>

namespace kuldar {

class RobotSensorDataContainer;

// What the store does to many samples at once: saving a packet, keeping recent runs, expiry at
// start-up, clearing and re-keying. RobotSensorData's static members are the way in.
class SensorStoreMaintenance {
public:
    static constexpr qint64 defaultExpiryThreshold = 568'100;

    static void save(const RobotSensorDataContainer& container);
    static void keepRecentRuns();
    static void expire();
    static void clear();
    static void changeProgram(const QString& from, const QString& to);

    static qint64 expiryThreshold() { return expiryThreshold_.load(); }
    static void setExpiryThreshold(qint64 count) { expiryThreshold_.store(count); }

private:
    static void reportShrink(qint64 count);

    static inline std::atomic<qint64> expiryThreshold_{defaultExpiryThreshold};
};

}  // namespace kuldar
