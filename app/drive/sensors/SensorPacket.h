#pragma once

#include "sdk/core/KDRSensorReceived.h"

#include <string>

namespace kuldar {

// The reading of one group of a packet, when the packet has the group and its reading is of the
// kind the group stands for; else none.
template <class Reading>
const Reading* readingOf(const KDRSensorReadings& packet, const std::string& group) {
    const auto found = packet.find(group);
    return found == packet.end() ? nullptr : dynamic_cast<const Reading*>(found->second.get());
}

}  // namespace kuldar
