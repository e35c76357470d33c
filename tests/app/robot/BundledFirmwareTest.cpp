// The firmware the application ships for the simulated robots: every model's files are found,
// prepared and in the formats the simulated bootloaders check.
#include "app/platform/firmware/NetworkFileDownloader.h"
#include "app/platform/firmware/QuaZipExtractor.h"
#include "app/robot/FirmwareManagerAdapter.h"
#include "app/content/robots/RobotTypeDictionary.h"
#include "firmware/app/OfflineContentPackClient.h"
#include "firmware/toy/KDRFirmwareUpdater.h"
#include "link/platform/ManualQueue.h"
#include "link/platform/sim/SimDfuBootloader.h"
#include "link/util/Crc32.h"
#include "tests/support/SpinUntil.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kuldar {
namespace {

// A file that can't be opened gives an empty vector, not a failure of its own, so callers notice a
// missing file only through their size checks.
std::vector<uint8_t> bytesOf(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray content = file.readAll();
    return {content.begin(), content.end()};
}

// Does no bounds check: the caller makes sure that at + 3 is inside the vector. The bytes 00 10 00
// 00 read as 4096. The top byte is cast first because a uint8_t promotes to a signed int, where
// 0x80 or more shifted by 24 would not fit.
uint32_t littleEndian32(const std::vector<uint8_t>& bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

// An init packet ends in the CRC-16 of the bytes before it, least significant byte first.
void expectInitPacket(const std::string& path) {
    const std::vector<uint8_t> packet = bytesOf(path);
    // Has to come before the size() - 2 below, which would wrap around on a shorter packet.
    ASSERT_GT(packet.size(), 2u) << path;
    const uint16_t crc = SimDfuBootloader::crc16(packet, packet.size() - 2);
    // A CRC of 0x1234 is stored as 34 12.
    EXPECT_EQ(packet[packet.size() - 2], crc & 0xFF);
    EXPECT_EQ(packet.back(), crc >> 8);
}

// A rover metadata file describes its image: the two sections' lengths, the image's CRC-32 and
// the CRC-32 of those twelve bytes in the order the robot receives them.
void expectRoverMetadata(const std::string& metadataPath, const std::string& imagePath) {
    const std::vector<uint8_t> metadata = bytesOf(metadataPath);
    const std::vector<uint8_t> image = bytesOf(imagePath);
    // The fixed length also covers the reads below, which reach byte 29.
    ASSERT_EQ(metadata.size(), 34u);
    EXPECT_EQ(littleEndian32(metadata, 2) + littleEndian32(metadata, 6), image.size());
    EXPECT_EQ(littleEndian32(metadata, 10), crc32(image));
    std::vector<uint8_t> wire;
    // Turns each of the three little-endian words around, so the file's bytes 2 3 4 5 go in as 5 4
    // 3 2, then 9 to 6 and 13 to 10.
    for (std::size_t word = 0; word < 3; ++word)
        for (std::size_t i = 4; i-- > 0;) wire.push_back(metadata[2 + 4 * word + i]);
    EXPECT_EQ(littleEndian32(metadata, 14), crc32(wire));
    EXPECT_EQ(littleEndian32(metadata, 26), littleEndian32(metadata, 2)) << "section 2 begins after section 1";
}

class BundledFirmwareTest : public testing::Test {
protected:
    BundledFirmwareTest() { MainQueue::install(&queue); }
    ~BundledFirmwareTest() override {
        // The adapter goes while the main queue is still installed. Left to member destruction, it
        // would outlive the installation, since members are destroyed after this body.
        adapter.reset();
        MainQueue::install(nullptr);
    }

    void SetUp() override {
        adapter = std::make_unique<FirmwareManagerAdapter>(firmware::FirmwareManager::Services{
            std::make_unique<firmware::OfflineContentPackClient>(), std::make_unique<NetworkFileDownloader>(),
            std::make_unique<QuaZipExtractor>(), KQ_SOURCE_RESOURCES "/trov-resources.bundle/Firmware",
            work.filePath("firmware").toStdString(),
            [](int type) -> std::optional<std::string> { return RobotTypeDictionary::robotStringForType(type).toStdString(); },
            {}});
    }

    int check(int type, firmware::CMSContentVersion version) {
        adapter->setRobotType(type);
        adapter->setRobotMainFirmwareVersion(version);
        adapter->setRobotSecondaryFirmwareVersion(version);
        QFuture<int> answer = adapter->checkForUpdates();
        queue.runUntilIdle();
        // result() would block on an unfinished future, and the queue runs only when the test runs
        // it, so 99 makes the comparison fail instead of hanging.
        return answer.isFinished() ? answer.result() : 99;
    }

    std::shared_ptr<KDRFirmwareUpdater> prepare(int type) {
        auto job = KDRFirmwareUpdater::initWithRobotName("ZU-0001");
        adapter->setRobotType(type);
        bool done = false;
        adapter->manager().setupFirmwareUpdaterForRobot(job, [&done] { done = true; });
        queue.runUntilIdle();
        // The job is returned even when this fails, as a fatal assertion can't be used in a
        // function that returns a value.
        EXPECT_TRUE(done);
        return job;
    }

    ManualQueue queue;
    QTemporaryDir work;
    std::unique_ptr<FirmwareManagerAdapter> adapter;
};

TEST_F(BundledFirmwareTest, EveryModelHasFirmwareAtTheSimulatedRobotsVersion) {
    EXPECT_EQ(adapter->manager().localManifest().robots().size(), 10u);
    for (int type = 1; type <= 10; ++type) {
        SCOPED_TRACE(type);
        // The two versions bracket the shipped one: a robot at 1.0.0 is up to date, one at 0.9.0
        // is behind.
        EXPECT_EQ(check(type, {1, 0, 0}), FirmwareManager::NoUpdate);
        EXPECT_EQ(check(type, {0, 9, 0}), FirmwareManager::UpdateNeeded);
    }
}

TEST_F(BundledFirmwareTest, EveryModelsFilesArePreparedInTheFormatsItsBootloaderChecks) {
    for (int type = 1; type <= 4; ++type) {
        const auto job = prepare(type);
        EXPECT_EQ(bytesOf(job->v1BinPath()).size(), 5000u) << type;
    }
    for (int type : {5, 6, 7, 8, 9}) {
        SCOPED_TRACE(type);
        const auto job = prepare(type);
        EXPECT_EQ(bytesOf(job->nordicBinPath()).size(), 4096u);
        expectInitPacket(job->nordicDatPath());
        // Type 8 has no second image; bytesOf gives size 0 for it.
        EXPECT_EQ(bytesOf(job->stBinPath()).size(), type == 8 ? 0u : 4096u);
    }
    // Type 10 has a metadata file for each of its two images in place of the init packet, hence
    // the empty dat path.
    const auto rover = prepare(10);
    expectRoverMetadata(rover->nordicMetadataPath(), rover->nordicBinPath());
    expectRoverMetadata(rover->stMetadataPath(), rover->stBinPath());
    EXPECT_EQ(rover->nordicDatPath(), "");
}

}  // namespace
}  // namespace kuldar
