#pragma once

// The rover's and the code-named robot's image files for tests: images with metadata files that
// the simulated section bootloader takes, and a binding of the test's own for the prepare blocks
// (the process's binding is put back afterwards).
#include "firmware/engine/ByteHelpers.h"
#include "link/init/FirmwareBinding.h"
#include "link/platform/sim/SimRobot.h"
#include "tests/firmware/support/FirmwareBindingGuard.h"

#include <cstdint>
#include <numeric>

namespace firmware_updater::test {

// An image and its metadata file.
struct SectionFiles {
    Bytes image;
    Bytes metadata;
};

// The binding the tests' robots and strategies share while it lives.
class TestBinding {
public:
    TestBinding() { kuldar::FirmwareBinding::install(kuldar::FirmwareBinding({0x4B, 0x51, 0x56})); }

    // An image of `size` bytes counting up from `first`, its section 2 at `section2At`, with the
    // metadata of the robot's processor.
    static SectionFiles files(kuldar::SimRobot& robot, uint8_t processor, std::size_t size, uint32_t section2At,
                              uint8_t first = 1)
    {
        SectionFiles files;
        files.image.resize(size);
        std::iota(files.image.begin(), files.image.end(), first);
        files.metadata = kuldar::SimSectionBootloader::metadataFile(
            0x0104, files.image, section2At, robot.sectionBootloader().layout(processor));
        return files;
    }

private:
    FirmwareBindingGuard saved_;
};

}  // namespace firmware_updater::test
