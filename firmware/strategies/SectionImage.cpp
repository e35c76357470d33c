/*
 * Parses a processor's metadata and cuts its image into the payloads the update commands carry.
 * The constructor checks the sizes once, and preparePayload() and pages() rely on that without
 * checking again.
 */
#include "firmware/strategies/SectionImage.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace firmware_updater {

namespace {

// Starts at the highest byte and shifts it up, so bytes 34 12 with width 2 give 0x1234. The caller
// ensures that at + width stays inside the bytes.
uint32_t littleEndian(const Bytes& bytes, std::size_t at, std::size_t width)
{
    uint32_t value = 0;
    for (std::size_t i = width; i-- > 0;) {
        value = value << 8 | bytes[at + i];
    }
    return value;
}

}  // namespace

SectionImage::SectionImage(Bytes image, const Bytes& metadata) : image_(std::move(image))
{
    if (metadata.size() < metadataSize) {
        throw std::invalid_argument("image metadata of " + std::to_string(metadata.size()) + " bytes, " +
                                    std::to_string(metadataSize) + " needed");
    }
    // Layout: version in bytes 0-1, block in 2-17, then four 4-byte addresses from 18 to 33, 34
    // bytes in all.
    version_ = static_cast<uint16_t>(littleEndian(metadata, 0, 2));
    block_.assign(metadata.begin() + 2, metadata.begin() + 2 + blockSize);
    section1FileAddress_ = littleEndian(metadata, 18, 4);
    section1FlashAddress_ = littleEndian(metadata, 22, 4);
    section2FileAddress_ = littleEndian(metadata, 26, 4);
    section2FlashAddress_ = littleEndian(metadata, 30, 4);
    // Equality passes and leaves section 2 empty; anything larger would put the split in pages()
    // past the end.
    if (section2FileAddress_ > image_.size()) {
        throw std::invalid_argument("section 2 at byte " + std::to_string(section2FileAddress_) + " of an image of " +
                                    std::to_string(image_.size()) + " bytes");
    }
}

Bytes SectionImage::preparePayload(uint8_t processorId, uint8_t bindingKey) const
{
    Bytes payload{processorId};
    for (std::size_t group = 0; group < blockSize; group += 4) {
        // With key 0x10, block bytes 01 02 03 04 are sent as 14 13 12 11.
        for (std::size_t i = 4; i-- > 0;) {
            payload.push_back(static_cast<uint8_t>(block_[group + i] ^ bindingKey));
        }
    }
    return payload;
}

std::vector<SectionImage::Page> SectionImage::pages(int section, uint8_t processorId) const
{
    const auto split = image_.begin() + static_cast<std::ptrdiff_t>(section2FileAddress_);
    const Bytes bytes = section == 1 ? Bytes(image_.begin(), split) : Bytes(split, image_.end());
    uint32_t address = section == 1 ? section1FlashAddress_ : section2FlashAddress_;
    std::vector<Page> pages;
    // A 600-byte section at 0x1000 gives pages at 0x1000, 0x1100 and 0x1200 holding 256, 256 and
    // 88 bytes; each payload is 5 bytes longer for id and address.
    for (const Bytes& chunk : chunkBytes(bytes, pageSize)) {
        Page page{address, {processorId}};
        for (int shift = 24; shift >= 0; shift -= 8) {
            page.payload.push_back(static_cast<uint8_t>(address >> shift));
        }
        page.payload.insert(page.payload.end(), chunk.begin(), chunk.end());
        pages.push_back(std::move(page));
        address += static_cast<uint32_t>(pageSize);
    }
    return pages;
}

}  // namespace firmware_updater
