/*
 * Configures the base step's dialogue for starting a transfer, with the size bytes built by a
 * static helper.
 */
#include "firmware/steps/VD1WriteStartDFUStep.h"

#include <utility>

namespace firmware_updater {

VD1WriteStartDFUStep::VD1WriteStartDFUStep(std::shared_ptr<CentralManager> centralManager,
                                           std::string peripheralName, uint32_t imageSize)
    : DfuControlPointStep(std::move(centralManager), std::move(peripheralName), std::chrono::seconds(20),
                          Dialogue{{0x01, 0x04}, imageSizes(imageSize), {}, {0x10, 0x01, 0x01}})
{
}

Bytes VD1WriteStartDFUStep::imageSizes(uint32_t imageSize)
{
    // The eight zeros come first, so the length lands in bytes 8 to 11: 0x00012345 is appended as
    // 45 23 01 00.
    Bytes sizes(8, 0);
    for (int i = 0; i < 4; ++i) {
        sizes.push_back(static_cast<uint8_t>(imageSize >> (8 * i)));
    }
    return sizes;
}

}  // namespace firmware_updater
