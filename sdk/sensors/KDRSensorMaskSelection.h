#pragma once

#include "sdk/sensors/KDRSensorGroup.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The values a packet carries for one sensor group, as far as its mask word let them through and
// scaled by the group's sensors.
struct KDRSensorGroupValues {
    const KDRSensorGroup* group;
    std::vector<double> values;
};

// The two streaming mask words together with the groups they were computed from. A packet is
// decoded with the groups of the words it was streamed under, never with a list that has changed
// since, or its values would be given to the wrong sensors. Groups of the standard word (and of
// any word other than the extended one) travel with the standard word; groups of the extended word
// with the extended word, since a robot may accept the two words separately.
class KDRSensorMaskSelection {
public:
    static constexpr uint8_t standardWord = 0;
    static constexpr uint8_t extendedWord = 1;

    // Nothing enabled, both words 0.
    KDRSensorMaskSelection() = default;
    // The words of the enabled groups, walked in table order.
    KDRSensorMaskSelection(const KDRSensorTable& table, const std::vector<std::string>& enabledNames);

    uint32_t standard() const { return standard_; }
    uint32_t extended() const { return extended_; }

    // Takes over one word, with its groups, from a selection the robot has accepted.
    void confirmStandard(const KDRSensorMaskSelection& accepted, const KDRSensorTable& table);
    void confirmExtended(const KDRSensorMaskSelection& accepted, const KDRSensorTable& table);

    // Walks the enabled groups in table order, each sensor taking the next value; a value counts
    // only when the sensor's bit is in its group's word. Groups left without a value are left
    // out. None when the packet runs out of values before the last enabled sensor.
    std::optional<std::vector<KDRSensorGroupValues>> decode(const KDRSensorTable& table,
                                                            std::span<const double> values) const;

private:
    bool isEnabled(std::size_t position) const { return position < enabled_.size() && enabled_[position]; }
    bool keeps(const KDRSensorGroup& group, const KDRSensor& sensor) const;
    void confirmGroups(const KDRSensorMaskSelection& accepted, const KDRSensorTable& table, bool extendedGroups);

    uint32_t standard_ = 0;
    uint32_t extended_ = 0;
    std::vector<bool> enabled_;  // by table position
};
