#pragma once

#include "sdk/streaming/KDRStreamingServiceBuilder.h"
#include "sdk/streaming/KDRToyStreamingServiceBuilderProtocol.h"

#include <cstdint>
#include <optional>

// The rover's streaming table: four slots, tokens 1 to 4, on each of its processors, 17 (nordic:
// colour detection and ambient light) and 18 (st: motion, locator and core time). Every call
// builds fresh slots, services and attributes.
class KDRQvxStreamingServiceBuilder : public KDRToyStreamingServiceBuilderProtocol {
public:
    KDRQvxStreamingServiceBuilder() = delete;

    // None for a processor other than 17 and 18.
    static std::optional<KDRStreamingServiceSlots> buildStreamingServiceSlotsForProcessor(uint8_t processor);
    static KDRStreamingServiceSlots buildNordicStreamingServiceSlots();
    static KDRStreamingServiceSlots buildStStreamingServiceSlots();
};
