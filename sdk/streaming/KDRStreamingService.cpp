/*
 * Fills in a streaming service and keys its attributes by index, so a list given as 2, 0, 1 is
 * walked as 0, 1, 2.
 */
#include "sdk/streaming/KDRStreamingService.h"

#include <utility>

KDRStreamingService::KDRStreamingService(uint16_t index, std::string name, const KDRStreamingDataSize& dataSize,
                                         const std::vector<KDRStreamingServiceAttribute>& attributes,
                                         uint8_t processor)
    : index_(index), name_(std::move(name)), dataSize_(&dataSize), processor_(processor)
{
    for (const auto& attribute : attributes) {
        attributes_.insert_or_assign(attribute.index, attribute);
    }
}
