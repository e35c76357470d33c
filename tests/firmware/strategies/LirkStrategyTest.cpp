/*
 * Runs the strategy for a Lirk robot against a simulated one and judges it by the commands the
 * robot received. A mark for the pending update is set first and cleared last; with files, the
 * robot is reset into its bootloader, checked, sent the image and reset again. Both resets depend
 * on the application the robot reports, so each is left out when the robot is already where it
 * would lead. A failed check ends the run before image data is sent and leaves the mark set.
 */
#include "tests/firmware/support/SectionUpdateFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace firmware_updater::test {
namespace {

using Strings = std::vector<std::string>;

// The reset is addressed to the system information device, while the commands below go to the
// fixture's kFirmwareDevice.
constexpr uint8_t kSystemInfo = 0x11, kReset = 0x49;
constexpr uint8_t kSetPending = 0x1A, kClearPending = 0x26, kPrepare = 0x27, kPage = 0x29;

class LirkStrategyTest : public SectionUpdateFixture {
protected:
    // Without an argument both the image and the metadata are empty, which leaves out the whole
    // section between setting and clearing the mark.
    std::unique_ptr<LirkStrategy> strategy(const SectionFiles& nordic = {})
    {
        return std::make_unique<LirkStrategy>(lirk->name(), nordic.image, nordic.metadata, 1, kDelay, "");
    }

    SectionFiles files() { return TestBinding::files(*lirk, kNordic, 900, 600); }
};

TEST_F(LirkStrategyTest, WithoutFilesTheMarkIsSetAndCleared)
{
    // The two groups set and clear the mark. Looking at the queue uses up a strategy, so the run
    // below gets a fresh one.
    EXPECT_EQ(topLevel(*strategy()), (Strings{"LogStep(FWU | LirkStrategy | Start)", "PerformMultiStep",
                                              "PerformMultiStep", "LogStep(FWU | LirkStrategy | Complete)"}));
    EXPECT_EQ(run(strategy()), "succeeded");
    EXPECT_EQ(commandsOf(*lirk, kFirmwareDevice, kSetPending), Strings{"01"});
    EXPECT_EQ(commandsOf(*lirk, kFirmwareDevice, kClearPending), Strings{"01"});
    EXPECT_TRUE(lirk->pendingUpdates().empty());
}

TEST_F(LirkStrategyTest, TheNordicImageGoesInThroughTheBootloader)
{
    const SectionFiles nordic = files();
    EXPECT_EQ(run(strategy(nordic)), "succeeded");
    EXPECT_EQ(lirk->sectionBootloader().completedImage(kNordic), nordic.image);
    EXPECT_EQ(lirk->application(), kuldar::SimApplication::Main);
    // The start reset carries 00 and the end reset 01; the tests below tell them apart by this
    // byte.
    EXPECT_EQ(commandsOf(*lirk, kSystemInfo, kReset), (Strings{"00", "01"}));
    EXPECT_TRUE(loggedInfo("FWU | CheckApplicationTypeStep | CHECK IF IN BOOTLOADER | API Processor | Data Parsed | "
                           "Valid Application"));
    EXPECT_TRUE(lirk->pendingUpdates().empty());
}

// The start reset is not sent to a robot in its bootloader: its step succeeds without
// disconnecting, and the check passes.
TEST_F(LirkStrategyTest, RobotAlreadyInItsBootloaderGetsNoStartReset)
{
    // Set before the run, so the check at the start already finds the bootloader and the 00 reset
    // is left out.
    lirk->setApplication(kuldar::SimApplication::Bootloader);
    const SectionFiles nordic = files();
    EXPECT_EQ(run(strategy(nordic)), "succeeded");
    EXPECT_EQ(commandsOf(*lirk, kSystemInfo, kReset), Strings{"01"});
    EXPECT_EQ(lirk->sectionBootloader().completedImage(kNordic), nordic.image);
}

// A robot whose reset left it in its main application is sent no byte of the image.
TEST_F(LirkStrategyTest, RobotStillInItsMainApplicationFailsTheCheck)
{
    // Replaces the robot's own handling of the reset: it answers as usual but then merely
    // restarts, and so stays in its main application.
    lirk->responder().add(kSystemInfo, kReset, [this](const kuldar::SimCommand&) {
        kuldar::SimAnswer answer;
        answer.afterSent = [this] { lirk->restart(); };
        return answer;
    });
    EXPECT_EQ(run(strategy(files())), "failed -405");
    EXPECT_TRUE(commandsOf(*lirk, kFirmwareDevice, kPrepare).empty());
    EXPECT_TRUE(commandsOf(*lirk, kFirmwareDevice, kPage).empty());
    // The mark set at the beginning is still there, because the group that clears it comes after
    // the failed check.
    EXPECT_EQ(lirk->pendingUpdates(), Bytes{0x01});
}

TEST_F(LirkStrategyTest, RobotBackInItsMainApplicationGetsNoEndReset)
{
    // The robot starts the new image by itself once it is complete, so the check before the end
    // reset finds the main application and the 01 reset is skipped without failing the run.
    lirk->sectionBootloader().setStartsImageOnCompletion(true);
    EXPECT_EQ(run(strategy(files())), "succeeded");
    EXPECT_EQ(commandsOf(*lirk, kSystemInfo, kReset), Strings{"00"});
    EXPECT_TRUE(loggedInfo("FWU | QVXSendCommandIfInApplicationStep | MAIN APP CHECK >> RESET | API Processor | "
                           "Data Parsed | Invalid Application"));
}

}  // namespace
}  // namespace firmware_updater::test
