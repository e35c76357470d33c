#pragma once

#include <QMetaType>
#include <QString>

#include <cstdint>

namespace kuldar {

// One advertising robot as the robot lists show it: its advertised name and its signal strength
// (dBm), smoothed over the sightings. Two records stand for the same robot when their names are
// equal, whatever their strengths say.
class RobotDiscoveryInfo {
public:
    RobotDiscoveryInfo() = default;
    // The first sighting's raw strength.
    RobotDiscoveryInfo(QString name, std::int64_t rssi) : name_(std::move(name)), rssi_(rssi) {}

    const QString& name() const { return name_; }
    std::int64_t rssi() const { return rssi_; }
    void setRssi(std::int64_t rssi) { rssi_ = rssi; }

    // A new sighting: nine tenths of the old strength and one tenth of the sample, summed with
    // one rounding, then rounded to a whole number with halves away from zero.
    void updateRssi(std::int64_t sample);

    // "<name> - rssi: <rssi>".
    QString description() const;

    friend bool operator==(const RobotDiscoveryInfo& a, const RobotDiscoveryInfo& b) { return a.name_ == b.name_; }

private:
    QString name_;
    std::int64_t rssi_ = 0;
};

// Hashes by name, consistent with equality.
inline std::size_t qHash(const RobotDiscoveryInfo& info, std::size_t seed = 0) { return qHash(info.name(), seed); }

}  // namespace kuldar

Q_DECLARE_METATYPE(kuldar::RobotDiscoveryInfo)
