/*
 * Passes a QVX request on to that model's own builder and answers every other toy type with
 * nullopt.
 */
#include "sdk/streaming/KDRStreamingServiceBuilder.h"

#include "sdk/streaming/KDRQvxStreamingServiceBuilder.h"

std::optional<KDRStreamingServiceSlots> KDRStreamingServiceBuilder::buildStreamingServiceSlotsForToyType(
    KDRToyType toyType, uint8_t processor)
{
    if (toyType == KDRToyTypeQVX) {
        return KDRQvxStreamingServiceBuilder::buildStreamingServiceSlotsForProcessor(processor);
    }
    return std::nullopt;
}
