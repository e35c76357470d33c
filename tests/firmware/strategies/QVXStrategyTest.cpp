#include "tests/firmware/support/SectionUpdateFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace firmware_updater::test {
namespace {

using Strings = std::vector<std::string>;

constexpr uint8_t kSystemInfo = 0x11;
constexpr uint8_t kSetPending = 0x1A, kClearPending = 0x26, kReset = 0x1C, kPrepare = 0x27, kPage = 0x29,
                  kComplete = 0x22, kConfigBlock = 0x2B;

class QVXStrategyTest : public SectionUpdateFixture {
protected:
    std::unique_ptr<QVXStrategy> strategy(const SectionFiles& nordic, const SectionFiles& st)
    {
        return std::make_unique<QVXStrategy>(rover->name(), nordic.image, nordic.metadata, st.image, st.metadata, 1,
                                             kDelay, "");
    }

    // Where the line is among the performed steps; the end when it is not there.
    static std::ptrdiff_t at(const Strings& performed, const std::string& line)
    {
        return std::find(performed.begin(), performed.end(), "LogStep(" + line + ")") - performed.begin();
    }
};

// The list without images: the marks of both processors set, then cleared.
TEST_F(QVXStrategyTest, WithoutImagesBothMarksAreSetAndCleared)
{
    EXPECT_EQ(topLevel(*strategy({}, {})),
              (Strings{"LogStep(FWU | QVXStrategy | Start)", "PerformMultiStep", "PerformMultiStep",
                       "PerformMultiStep", "LogStep(FWU | QVXStrategy | Complete)"}));

    EXPECT_EQ(run(strategy({}, {})), "succeeded");
    EXPECT_EQ(commandsOf(*rover, kFirmwareDevice, kSetPending), Strings{"01-02"});
    EXPECT_EQ(commandsOf(*rover, kFirmwareDevice, kClearPending), (Strings{"01", "02"}));
    EXPECT_EQ(commandsOf(*rover, kSystemInfo, kConfigBlock).size(), 3u);
    EXPECT_TRUE(rover->pendingUpdates().empty());
    // Numbered in list order from 1; a checked command takes the number after its query's.
    std::vector<int> sequences;
    for (const auto& command : rover->receivedCommands()) sequences.push_back(command.sequence);
    EXPECT_EQ(sequences, (std::vector<int>{1, 2, 2, 3, 3, 4, 5, 6}));
}

TEST_F(QVXStrategyTest, BothProcessorsAreUpdatedPageByPage)
{
    const SectionFiles nordic = TestBinding::files(*rover, kNordic, 1000, 700);
    const SectionFiles st = TestBinding::files(*rover, kSt, 600, 256, 50);
    EXPECT_EQ(run(strategy(nordic, st)), "succeeded");

    auto& loader = rover->sectionBootloader();
    EXPECT_EQ(loader.completedImage(kNordic), nordic.image);
    EXPECT_EQ(loader.completedImage(kSt), st.image);
    EXPECT_EQ(rover->application(), kuldar::SimApplication::Main);
    EXPECT_EQ(rover->application(kuldar::SimModel::kSecondaryProcessor), kuldar::SimApplication::Main);
    EXPECT_TRUE(rover->pendingUpdates().empty());
    // Into the Nordic's bootloader, out of it after its image, a plain reset before the ST image.
    EXPECT_EQ(commandsOf(*rover, kFirmwareDevice, kReset), (Strings{"02", "01", "01"}));
    // Pages: 3 + 2 of the Nordic image, 1 + 2 of the ST image.
    EXPECT_EQ(commandsOf(*rover, kFirmwareDevice, kPage).size(), 8u);

    // The prepare: processor, then the metadata's block by groups of four reversed, bound.
    const uint8_t key = kuldar::FirmwareBinding::installed().keyFor(rover->name());
    Bytes expected{kNordic};
    for (std::size_t group = 2; group < 18; group += 4) {
        for (std::size_t i = 4; i-- > 0;) expected.push_back(nordic.metadata[group + i] ^ key);
    }
    EXPECT_EQ(commandsOf(*rover, kFirmwareDevice, kPrepare).front(), bytesToHex(expected));
    EXPECT_TRUE(loggedInfo("FWU | QVXStrategy | Nordic | FWU Process | Prepare and Configure | Metadata Preparation | "
                           "Section 2 | File Address: 700 | Flash Address: 393216"));
    EXPECT_TRUE(loggedInfo("FWU | QVXStrategy | ST | FWU Process | Send Image | Sent Image Address: 134480128 | "
                           "Image Chunk: 2 of 2"));
}

// The Nordic marks are cleared right after being set; the ST update has no end reset.
TEST_F(QVXStrategyTest, OnlyStFilesClearTheNordicMarkAtOnce)
{
    const SectionFiles st = TestBinding::files(*rover, kSt, 600, 256);
    EXPECT_EQ(run(strategy({}, st)), "succeeded");
    const Strings steps = performed();
    EXPECT_EQ(at(steps, "FWU | QVXStrategy | Flags | Complete") + 1,
              at(steps, "FWU | QVXStrategy | Nordic | Flags | Clearing"));
    EXPECT_LT(at(steps, "FWU | QVXStrategy | Nordic | Flags | Complete"), at(steps, "FWU | QVXStrategy | ST | Start"));
    EXPECT_EQ(at(steps, "FWU | QVXStrategy | ST | FWU Process |  Checking Current App and Reseting at End"),
              static_cast<std::ptrdiff_t>(steps.size()));
    EXPECT_EQ(commandsOf(*rover, kFirmwareDevice, kReset), Strings{"01"});
    EXPECT_EQ(rover->sectionBootloader().completedImage(kSt), st.image);
    EXPECT_EQ(rover->sectionBootloader().completedUpdates(kNordic), 0u);
}

// Section 1 empty: its logs stay, its pages do not exist. A section of 256 x 2 + 1 bytes ends
// with a one-byte page 512 bytes on; a page of 0xFF bytes is sent like any other.
TEST_F(QVXStrategyTest, PagesFollowTheSections)
{
    const SectionFiles empty1 = TestBinding::files(*rover, kNordic, 513, 0);
    Strings names = topLevel(*strategy(empty1, {}));
    const std::string first = "LogStep(FWU | QVXStrategy | Nordic | FWU Process | Send Image | Chunking | Section 1)";
    const auto chunking = std::find(names.begin(), names.end(), first);
    ASSERT_NE(chunking, names.end());
    EXPECT_EQ(Strings(chunking, chunking + 8),
              (Strings{"LogStep(FWU | QVXStrategy | Nordic | FWU Process | Send Image | Chunking | Section 1)",
                       "LogStep(FWU | QVXStrategy | Nordic | FWU Process | Send Image | Chunking | Section 2)",
                       "LogStep(FWU | QVXStrategy | Nordic | FWU Process | Send Image | Perform | Section 1)",
                       "LogStep(FWU | QVXStrategy | Nordic | FWU Process | Send Image | Perform | Section 2)",
                       "PerformMultiStep", "PerformMultiStep", "PerformMultiStep", "PerformMultiStep"}));

    SectionFiles files = TestBinding::files(*rover, kNordic, 513 + 20, 513);
    std::fill(files.image.begin() + 256, files.image.begin() + 512, 0xFF);
    const auto layout = rover->sectionBootloader().layout(kNordic);
    files.metadata = kuldar::SimSectionBootloader::metadataFile(1, files.image, 513, layout);
    EXPECT_EQ(run(strategy(files, {})), "succeeded");
    const Strings pages = commandsOf(*rover, kFirmwareDevice, kPage);
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(pages[2], "01-00-02-62-00-" + byteToHex(files.image[512]));
    EXPECT_EQ(rover->sectionBootloader().completedImage(kNordic), files.image);
}

TEST_F(QVXStrategyTest, UnreadableMetadataIsRefusedWhenMade)
{
    SectionFiles files = TestBinding::files(*rover, kNordic, 600, 300);
    EXPECT_THROW(strategy({files.image, Bytes(files.metadata.begin(), files.metadata.end() - 1)}, {}),
                 std::invalid_argument);
    const SectionFiles beyond = TestBinding::files(*rover, kSt, 600, 601);
    EXPECT_THROW(strategy({}, beyond), std::invalid_argument);
    // An image without metadata is not an update.
    EXPECT_EQ(topLevel(*strategy({files.image, {}}, {})).size(), 5u);
}

// A stop or a failure lets the robot go.
TEST_F(QVXStrategyTest, StopDisconnectsTheRobot)
{
    Updater updater(strategy({}, {}));
    updater.start();
    for (int i = 0; i < 100 && !rover->isLinked(); ++i) pump(20ms);
    ASSERT_TRUE(rover->isLinked());
    ASSERT_TRUE(updater.isRunning());
    EXPECT_EQ(updater.stop(), 0);
    pump(500ms);
    EXPECT_FALSE(rover->isLinked());
}

}  // namespace
}  // namespace firmware_updater::test
