/*
 * Computes the two mask words from the enabled names and later uses the same selection to split a
 * packet's flat values among the groups. Groups are remembered by table position, so each call
 * must get a table with the same groups in the same order. A selection can also be brought up to
 * date one word at a time from an accepted one, which moves the word and its groups together.
 */
#include "sdk/sensors/KDRSensorMaskSelection.h"

#include <algorithm>

KDRSensorMaskSelection::KDRSensorMaskSelection(const KDRSensorTable& table,
                                               const std::vector<std::string>& enabledNames)
    : enabled_(table.size(), false)
{
    for (std::size_t position = 0; position < table.size(); ++position) {
        const KDRSensorGroup& group = table[position];
        // Names the table lacks are ignored, and the order of enabledNames has no effect, since
        // the walk follows the table.
        if (std::find(enabledNames.begin(), enabledNames.end(), group.groupName) == enabledNames.end()) {
            continue;
        }
        enabled_[position] = true;
        for (const auto& sensor : group.sensors) {
            // A group with any other mask word is marked enabled but adds no bits to either word.
            if (group.mask == standardWord) {
                standard_ |= sensor.bit;
            } else if (group.mask == extendedWord) {
                extended_ |= sensor.bit;
            }
        }
    }
}

void KDRSensorMaskSelection::confirmStandard(const KDRSensorMaskSelection& accepted, const KDRSensorTable& table)
{
    standard_ = accepted.standard_;
    confirmGroups(accepted, table, false);
}

void KDRSensorMaskSelection::confirmExtended(const KDRSensorMaskSelection& accepted, const KDRSensorTable& table)
{
    extended_ = accepted.extended_;
    confirmGroups(accepted, table, true);
}

void KDRSensorMaskSelection::confirmGroups(const KDRSensorMaskSelection& accepted, const KDRSensorTable& table,
                                           bool extendedGroups)
{
    // A default-constructed selection has no positions yet, so the list must grow before it is
    // indexed.
    enabled_.resize(table.size(), false);
    for (std::size_t position = 0; position < table.size(); ++position) {
        // With mask words 0, 1, 0, confirming the standard word copies positions 0 and 2 and
        // leaves position 1 as it was.
        if ((table[position].mask == extendedWord) == extendedGroups) {
            enabled_[position] = accepted.isEnabled(position);
        }
    }
}

bool KDRSensorMaskSelection::keeps(const KDRSensorGroup& group, const KDRSensor& sensor) const
{
    if (group.mask == standardWord) {
        return (standard_ & sensor.bit) != 0;
    }
    if (group.mask == extendedWord) {
        return (extended_ & sensor.bit) != 0;
    }
    // Sensors of a group with another mask word never count, though decode still takes a value for
    // each of them.
    return false;
}

std::optional<std::vector<KDRSensorGroupValues>> KDRSensorMaskSelection::decode(const KDRSensorTable& table,
                                                                                std::span<const double> values) const
{
    std::vector<KDRSensorGroupValues> decoded;
    std::size_t next = 0;
    for (std::size_t position = 0; position < table.size(); ++position) {
        if (!isEnabled(position)) {
            continue;
        }
        const KDRSensorGroup& group = table[position];
        // Points into the table, which must therefore outlive the decoded result.
        KDRSensorGroupValues kept{&group, {}};
        for (const auto& sensor : group.sensors) {
            if (next >= values.size()) {
                // Drops the groups already decoded too: enabled groups of 3 and 2 sensors with
                // only 4 values give none at the fifth sensor.
                return std::nullopt;
            }
            // Advances even when the value is then discarded, or the sensors after it would read
            // the wrong ones.
            const double value = values[next++];
            if (keeps(group, sensor)) {
                kept.values.push_back(sensor.modifierBlock ? sensor.modifierBlock(value) : value);
            }
        }
        if (!kept.values.empty()) {
            decoded.push_back(std::move(kept));
        }
    }
    // Values beyond the last enabled sensor are ignored, and with nothing enabled the list is
    // empty rather than none.
    return decoded;
}
