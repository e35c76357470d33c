#pragma once

#include "sdk/streaming/KDRStreamingDataSize.h"
#include "sdk/streaming/KDRStreamingServiceAttribute.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One streaming service of a robot processor: a group of values read together, identified on
// the robot by its index and in the toy layer by its name, all of one data size.
class KDRStreamingService {
public:
    using Attributes = std::map<uint32_t, KDRStreamingServiceAttribute>;

    // The data size is one of KDRStreamingDataSize::getStreamingDataSizes(), which outlive every
    // service. A later attribute with the index of an earlier one replaces it.
    KDRStreamingService(uint16_t index, std::string name, const KDRStreamingDataSize& dataSize,
                        const std::vector<KDRStreamingServiceAttribute>& attributes, uint8_t processor);

    uint16_t index() const { return index_; }
    const std::string& name() const { return name_; }
    const KDRStreamingDataSize& dataSize() const { return *dataSize_; }
    // By attribute index, so in the order the values travel.
    const Attributes& getAttributes() const { return attributes_; }
    uint8_t processor() const { return processor_; }

private:
    uint16_t index_;
    std::string name_;
    const KDRStreamingDataSize* dataSize_;
    Attributes attributes_;
    uint8_t processor_;
};
