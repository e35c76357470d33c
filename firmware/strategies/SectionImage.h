#pragma once

// One processor's image for the rover and the code-named robot, with what its metadata file says
// about it: a version, the image's 16-byte block (sent in the prepare command, bound to the
// robot), and where each of the image's two sections begins in the file and goes in the
// processor's flash. Section 1 is everything before section 2's file address; both are sent in
// 256-byte pages, the last page of a section shorter.
//
// The metadata file and the image are downloaded: a file shorter than its 34 bytes, or a section
// 2 beyond the end of the image, is refused when the image is read, not while it is sent.
#include "firmware/engine/ByteHelpers.h"

#include <cstdint>
#include <vector>

namespace firmware_updater {

class SectionImage {
public:
    static constexpr std::size_t metadataSize = 34;
    static constexpr std::size_t blockSize = 16;
    static constexpr std::size_t pageSize = 256;

    // One page as the page command carries it: the processor id, the flash address (4 bytes,
    // most significant first), then the page's bytes.
    struct Page {
        uint32_t address;
        Bytes payload;
    };

    // Raises std::invalid_argument for metadata under 34 bytes (bytes after them are ignored) or
    // a section 2 file address beyond the image.
    SectionImage(Bytes image, const Bytes& metadata);

    uint16_t version() const { return version_; }
    uint32_t section1FileAddress() const { return section1FileAddress_; }
    uint32_t section1FlashAddress() const { return section1FlashAddress_; }
    uint32_t section2FileAddress() const { return section2FileAddress_; }
    uint32_t section2FlashAddress() const { return section2FlashAddress_; }

    // The processor id, then the block with each group of four bytes reversed and every byte
    // XORed with the robot's binding key.
    Bytes preparePayload(uint8_t processorId, uint8_t bindingKey) const;
    // Section 1 or 2's pages, in order.
    std::vector<Page> pages(int section, uint8_t processorId) const;

private:
    Bytes image_;
    uint16_t version_ = 0;
    Bytes block_;
    uint32_t section1FileAddress_ = 0;
    uint32_t section1FlashAddress_ = 0;
    uint32_t section2FileAddress_ = 0;
    uint32_t section2FlashAddress_ = 0;
};

}  // namespace firmware_updater
