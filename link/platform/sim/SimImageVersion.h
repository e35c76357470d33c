#pragma once

#include "link/platform/sim/SimApplication.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kuldar {

// The version a firmware image of our own carries, so that a simulated robot runs the version it
// was given: the image begins with "KQFW", then the major, minor and revision numbers, two bytes
// each, most significant first. The real robots' images have their versions elsewhere; images
// without the header (the tests' own) leave the robot's version as it was.
class SimImageVersion {
public:
    static constexpr std::size_t kHeaderSize = 10;

    // The version at the image's start; none without the header.
    static std::optional<SimVersion> of(const std::vector<uint8_t>& image);
    static std::vector<uint8_t> header(SimVersion version);
};

}  // namespace kuldar
