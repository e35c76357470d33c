/*
 * Turns configuration text into unlock codes, a scramble mask and a binding secret, and checks
 * both the parsed values and what installing them changes. The parsing tests work on local objects
 * only. The install tests go through static state of LinkConfiguration, WriteCharacteristicStep
 * and FirmwareBinding, so what one test leaves installed is seen by the next one in the same
 * process. For that reason they finish by installing a default configuration or the binding saved
 * at the start.
 */
#include "link/init/FirmwareBinding.h"
#include "link/init/LinkConfiguration.h"
#include "link/init/LinkConfigurationError.h"
#include "link/init/WriteCharacteristicStep.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kuldar {
namespace {

using Code = LinkConfiguration::UnlockCode;
using Bytes = std::vector<uint8_t>;

// Each line exercises a different liberty of the format: a comment, a blank line, indentation, no
// spaces around the equals sign, bytes run together or split by spaces or hyphens, a CRLF ending,
// hex in either case, and a last line without a newline.
const char* const kFile =
    "# test values\n"
    "\n"
    "first-generation-unlock-code = 01 02 03 04 05\n"
    "  newer-family-unlock-code=101112131415161718191A1B1C1D1E1F2021\r\n"
    "vtr-unlock-code = 76-74-72-2d-74-65-73-74-2d-63-6f-64-65-2d-30-30-30-31\n"
    "firmware-binding-secret = 0f 1e 2d\n"
    "scramble-mask = a5";

TEST(LinkConfiguration, ReadsCodesAndMaskInAnySeparatorStyle)
{
    const LinkConfiguration configuration = LinkConfiguration::parse(kFile);
    EXPECT_EQ(configuration.unlockCode(Code::FirstGeneration), (Bytes{1, 2, 3, 4, 5}));
    EXPECT_EQ(configuration.unlockCode(Code::NewerFamily),
              (Bytes{0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F,
                     0x20, 0x21}));
    // Compared as text because the 18 bytes are ASCII: 76 74 72 2d reads "vtr-".
    const Bytes vtr = configuration.unlockCode(Code::Vtr);
    EXPECT_EQ(std::string(vtr.begin(), vtr.end()), "vtr-test-code-0001");
    EXPECT_EQ(configuration.scrambleMask(), 0xA5);
    EXPECT_EQ(configuration.firmwareBindingSecret(), (Bytes{0x0F, 0x1E, 0x2D}));
}

TEST(LinkConfiguration, LeftOutKeysKeepCodesNoRobotAccepts)
{
    // Text without a single setting still parses. Each code keeps its full length, 5 or 18 zero
    // bytes, while the secret becomes empty.
    const LinkConfiguration configuration = LinkConfiguration::parse("# nothing configured\n");
    EXPECT_EQ(configuration.unlockCode(Code::FirstGeneration), Bytes(5, 0));
    EXPECT_EQ(configuration.unlockCode(Code::NewerFamily), Bytes(18, 0));
    EXPECT_EQ(configuration.unlockCode(Code::Vtr), Bytes(18, 0));
    EXPECT_EQ(configuration.scrambleMask(), 0);
    EXPECT_TRUE(configuration.firmwareBindingSecret().empty());
}

// Each message names the line and the fault, never the value.
TEST(LinkConfiguration, RejectsMalformedLinesNamingTheLine)
{
    const std::vector<std::pair<std::string, std::string>> cases{
        {"scramble-mask 5A", "line 1: expected \"key = hex bytes\""},
        {"# ok\n = 5A", "line 2: expected \"key = hex bytes\""},
        {"scramble-mask = ", "line 1: the value of \"scramble-mask\" is not hexadecimal bytes"},
        {"scramble-mask = 5G", "line 1: the value of \"scramble-mask\" is not hexadecimal bytes"},
        {"scramble-mask = 5A5", "line 1: the value of \"scramble-mask\" is not hexadecimal bytes"},
        {"scramble-mask = 5A 6", "line 1: the value of \"scramble-mask\" is not hexadecimal bytes"},
        {"scramble-mask = 5A5B", "line 1: \"scramble-mask\" needs 1 byte"},
        {"first-generation-unlock-code = 01 02 03 04", "line 1: \"first-generation-unlock-code\" needs 5 bytes, not 4"},
        {"vtr-unlock-code = 01", "line 1: \"vtr-unlock-code\" needs 18 bytes, not 1"},
        {"unlock = 01", "line 1: unknown key \"unlock\""},
        {"scramble-mask = 01\nscramble-mask = 02", "line 2: \"scramble-mask\" is given twice"},
        {"firmware-binding-secret = " + std::string(130, '1'), "line 1: \"firmware-binding-secret\" needs 1 to 64 bytes"},
    };
    for (const auto& [text, message] : cases) {
        try {
            LinkConfiguration::parse(text);
            // Reached only when parse did not throw; the failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const LinkConfigurationError& error) {
            EXPECT_EQ(std::string(error.what()), "link configuration, " + message);
        }
    }
}

TEST(LinkConfiguration, LoadsAFileAndNamesOneItCannotRead)
{
    // A folder of this test's own: another test run may be reading its file at the same time.
    const kq::test::TemporaryFolder folder("link-configuration-test");
    const auto path = folder / "link-configuration";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before load opens it.
    std::ofstream(path) << kFile;
    EXPECT_EQ(LinkConfiguration::load(path.string()).scrambleMask(), 0xA5);
    std::filesystem::remove(path);
    EXPECT_THROW(LinkConfiguration::load(path.string()), LinkConfigurationError);
}

// What the write steps get: the code scrambled with the installed mask, which they undo with the
// same mask; bytes handed out before a later install stay as they were.
TEST(LinkConfiguration, InstallKeepsCodesScrambledWithItsMask)
{
    const LinkConfiguration first = LinkConfiguration::parse(kFile);
    LinkConfiguration::install(first);
    // This span borrows the kept bytes, so the later install must neither overwrite nor free them.
    const std::span<const uint8_t> kept = LinkConfiguration::keptUnlockCode(Code::FirstGeneration);
    // For the first byte 1 ^ 0xA5 gives 0xA4, and 0xA4 ^ 0xA5 gives 1 again.
    EXPECT_EQ(Bytes(kept.begin(), kept.end()), (Bytes{1 ^ 0xA5, 2 ^ 0xA5, 3 ^ 0xA5, 4 ^ 0xA5, 5 ^ 0xA5}));
    EXPECT_EQ(WriteCharacteristicStep::scrambleMask(), 0xA5);

    // No code is set here, so each kept byte is 0 ^ 0x0F, which is the mask itself.
    LinkConfiguration second;
    second.setScrambleMask(0x0F);
    LinkConfiguration::install(second);
    EXPECT_EQ(Bytes(kept.begin(), kept.end()), (Bytes{1 ^ 0xA5, 2 ^ 0xA5, 3 ^ 0xA5, 4 ^ 0xA5, 5 ^ 0xA5}));
    const std::span<const uint8_t> now = LinkConfiguration::keptUnlockCode(Code::FirstGeneration);
    EXPECT_EQ(Bytes(now.begin(), now.end()), Bytes(5, 0x0F));
    EXPECT_EQ(WriteCharacteristicStep::scrambleMask(), 0x0F);

    // Puts the process-wide mask back to 0 for the tests that follow.
    LinkConfiguration::install(LinkConfiguration());
    EXPECT_EQ(WriteCharacteristicStep::scrambleMask(), 0);
}

// The secret becomes the installed firmware binding's; its derivation stays.
TEST(LinkConfiguration, InstallBringsTheFirmwareBindingSecret)
{
    const FirmwareBinding saved = FirmwareBinding::installed();
    std::vector<Bytes> secretsSeen;
    // The derivation captures a local vector by reference, so this binding must be replaced before
    // the test returns.
    FirmwareBinding::install(FirmwareBinding({}, [&](std::span<const uint8_t> secret, std::span<const uint8_t>) {
        secretsSeen.emplace_back(secret.begin(), secret.end());
        return uint8_t{0};
    }));
    LinkConfiguration::install(LinkConfiguration::parse(kFile));
    FirmwareBinding::installed().keyFor("ZU-0001");
    LinkConfiguration::install(LinkConfiguration());
    // Same argument as before, yet the derivation has to run again: the expected list holds one
    // entry per call, the second one empty.
    FirmwareBinding::installed().keyFor("ZU-0001");
    EXPECT_EQ(secretsSeen, (std::vector<Bytes>{{0x0F, 0x1E, 0x2D}, {}}));
    FirmwareBinding::install(saved);
}

TEST(LinkConfiguration, RefusesACodeOfTheWrongLength)
{
    LinkConfiguration configuration;
    // Five bytes would suit FirstGeneration; NewerFamily takes 18, so the length is checked
    // against the code being set.
    EXPECT_THROW(configuration.setUnlockCode(Code::NewerFamily, Bytes(5, 1)), std::invalid_argument);
}

}  // namespace
}  // namespace kuldar
