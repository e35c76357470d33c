/*
 * Reads and writes the ten-byte version header of a firmware image; of() gives back the version
 * that header() was given.
 */
#include "link/platform/sim/SimImageVersion.h"

#include <algorithm>
#include <array>

namespace kuldar {

namespace {

constexpr std::array<uint8_t, 4> kMagic{'K', 'Q', 'F', 'W'};

uint16_t bigEndian16(const std::vector<uint8_t>& bytes, std::size_t at) {
    return static_cast<uint16_t>(bytes[at] << 8 | bytes[at + 1]);
}

}  // namespace

std::optional<SimVersion> SimImageVersion::of(const std::vector<uint8_t>& image) {
    // The size is tested first, so neither the comparison nor the reads up to byte 9 run past a
    // short image.
    if (image.size() < kHeaderSize || !std::equal(kMagic.begin(), kMagic.end(), image.begin())) return std::nullopt;
    return SimVersion{bigEndian16(image, 4), bigEndian16(image, 6), bigEndian16(image, 8)};
}

std::vector<uint8_t> SimImageVersion::header(SimVersion version) {
    std::vector<uint8_t> bytes(kMagic.begin(), kMagic.end());
    // Version 7.0.300 becomes 00 07 00 00 01 2C after the magic.
    for (uint16_t part : {version.major, version.minor, version.revision}) {
        bytes.push_back(static_cast<uint8_t>(part >> 8));
        bytes.push_back(static_cast<uint8_t>(part & 0xFF));
    }
    return bytes;
}

}  // namespace kuldar
