// The rover's and the code-named robot's strategies read downloaded metadata files and images:
// any pair is taken or refused with std::invalid_argument, never read past its end, and a taken
// pair gives a step list that holds every byte of the image in its pages.
//
// Input: one byte choosing the strategy and the image's place, one byte giving the metadata's
// length, the metadata, then the image.
#include "firmware/strategies/LirkStrategy.h"
#include "firmware/strategies/QVXStrategy.h"
#include "firmware/strategies/SectionImage.h"
#include "fuzz/FuzzSupport.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using firmware_updater::Bytes;
using firmware_updater::SectionImage;

// Larger images only make more pages of the same kind.
constexpr std::size_t kLongestImage = 1024;

uint32_t littleEndian32(const Bytes& bytes, std::size_t at)
{
    return static_cast<uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16) |
           static_cast<uint32_t>(bytes[at + 3]) << 24;
}

bool readable(const Bytes& image, const Bytes& metadata)
{
    return metadata.size() >= SectionImage::metadataSize && littleEndian32(metadata, 26) <= image.size();
}

std::unique_ptr<firmware_updater::Strategy> make(uint8_t choice, const Bytes& image, const Bytes& metadata)
{
    using namespace firmware_updater;
    constexpr std::chrono::seconds delay(1);
    switch (choice % 3) {
    case 0: return std::make_unique<LirkStrategy>("LR-F00D", image, metadata, 1, delay, "");
    case 1: return std::make_unique<QVXStrategy>("NX-F00D", image, metadata, Bytes{}, Bytes{}, 1, delay, "");
    default: return std::make_unique<QVXStrategy>("NX-F00D", Bytes{}, Bytes{}, image, metadata, 1, delay, "");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    kuldar::fuzz::silenceLogs();
    if (size < 2) {
        return 0;
    }
    const uint8_t choice = data[0];
    const std::size_t metadataSize = std::min<std::size_t>(data[1], size - 2);
    const Bytes metadata(data + 2, data + 2 + metadataSize);
    const Bytes image(data + 2 + metadataSize, data + std::min(size, 2 + metadataSize + kLongestImage));
    const bool update = !image.empty() && !metadata.empty();

    std::unique_ptr<firmware_updater::Strategy> strategy;
    try {
        strategy = make(choice, image, metadata);
    } catch (const std::invalid_argument&) {
        FUZZ_CHECK(update && !readable(image, metadata));
        return 0;
    }
    FUZZ_CHECK(!update || readable(image, metadata));
    if (update) {
        const SectionImage read(image, metadata);
        std::size_t paged = 0;
        for (int section : {1, 2}) {
            for (const auto& page : read.pages(section, 1)) {
                FUZZ_CHECK(page.payload.size() > 5 && page.payload.size() <= 5 + SectionImage::pageSize);
                paged += page.payload.size() - 5;
            }
        }
        FUZZ_CHECK(paged == image.size());
        FUZZ_CHECK(read.preparePayload(1, 0x5A).size() == 1 + SectionImage::blockSize);
    }
    FUZZ_CHECK(strategy->stepCount() > 0);
    return 0;
}
