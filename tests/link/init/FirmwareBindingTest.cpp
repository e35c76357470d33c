#include "link/init/FirmwareBinding.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace kuldar {
namespace {

using Bytes = std::vector<uint8_t>;

// The last two bytes carry the robot's key; binding again undoes it.
TEST(FirmwareBinding, XorsTheRobotsKeyIntoTheLastTwoBytes)
{
    const FirmwareBinding binding({0x01, 0x02, 0x03});
    const uint8_t key = binding.keyFor("PT-0001");
    const Bytes data{0x10, 0x20, 0x30, 0x40};
    const Bytes bound = binding.bind(data, "PT-0001");
    EXPECT_EQ(bound, (Bytes{0x10, 0x20, static_cast<uint8_t>(0x30 ^ key), static_cast<uint8_t>(0x40 ^ key)}));
    EXPECT_EQ(binding.bind(bound, "PT-0001"), data);
}

// A Kest is known by the identifier in its name, read as a hexadecimal number; any other robot
// by its whole name.
TEST(FirmwareBinding, TheKeyFollowsTheRobotsIdentity)
{
    EXPECT_EQ(FirmwareBinding::identityOf("KS-1A2B"), (Bytes{0x1A, 0x2B}));
    EXPECT_EQ(FirmwareBinding::identityOf("KS-1a2bXY"), (Bytes{0x1A, 0x2B}));
    EXPECT_EQ(FirmwareBinding::identityOf("PT-01"), (Bytes{'P', 'T', '-', '0', '1'}));

    const FirmwareBinding binding({0x77});
    EXPECT_EQ(binding.keyFor("KS-1A2B"), binding.keyFor("KS-1a2b"));
    EXPECT_EQ(binding.keyFor("KS-1A2B"), FirmwareBinding::defaultDerivation(Bytes{0x77}, Bytes{0x1A, 0x2B}));
    // Names, secrets: a change of either moves the key of these.
    EXPECT_NE(binding.keyFor("ZU-0001"), binding.keyFor("ZU-0002"));
    EXPECT_NE(binding.keyFor("ZU-0001"), FirmwareBinding({0x78}).keyFor("ZU-0001"));
    EXPECT_NE(binding.keyFor("ZU-0001"), FirmwareBinding().keyFor("ZU-0001"));
}

TEST(FirmwareBinding, RefusesWhatItCannotBind)
{
    const FirmwareBinding binding({0x01});
    for (const char* name : {"PT", "", "KS-12G4", "KS-12", "KS-"}) {
        EXPECT_THROW(binding.keyFor(name), std::invalid_argument) << name;
    }
    EXPECT_THROW(binding.bind({0x01}, "PT-0001"), std::invalid_argument);
    EXPECT_THROW(binding.bind({}, "PT-0001"), std::invalid_argument);
    EXPECT_EQ(binding.bind({0x00, 0x00}, "PT-0001").size(), 2u);
}

// Another derivation plugs in; installSecret keeps it.
TEST(FirmwareBinding, TheDerivationIsPluggable)
{
    const FirmwareBinding saved = FirmwareBinding::installed();
    const auto sum = [](std::span<const uint8_t> secret, std::span<const uint8_t> identity) {
        uint8_t total = 0;
        for (uint8_t byte : secret) total = static_cast<uint8_t>(total + byte);
        for (uint8_t byte : identity) total = static_cast<uint8_t>(total + byte);
        return total;
    };
    FirmwareBinding::install(FirmwareBinding({0x01}, sum));
    EXPECT_EQ(FirmwareBinding::installed().keyFor("KS-0102"), 0x01 + 0x01 + 0x02);
    FirmwareBinding::installSecret({0x10});
    EXPECT_EQ(FirmwareBinding::installed().keyFor("KS-0102"), 0x10 + 0x01 + 0x02);
    FirmwareBinding::install(saved);
}

}  // namespace
}  // namespace kuldar
