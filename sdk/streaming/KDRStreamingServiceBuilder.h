#pragma once

#include "sdk/core/KDRToyType.h"
#include "sdk/streaming/KDRStreamingServiceSlot.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

using KDRStreamingServiceSlots = std::vector<std::shared_ptr<KDRStreamingServiceSlot>>;

// Picks the table of streaming slots of a robot model. Only the rover streams by services.
class KDRStreamingServiceBuilder {
public:
    KDRStreamingServiceBuilder() = delete;

    // Fresh slots of that processor, or none for a model or processor without a table.
    static std::optional<KDRStreamingServiceSlots> buildStreamingServiceSlotsForToyType(KDRToyType toyType,
                                                                                       uint8_t processor);
};
