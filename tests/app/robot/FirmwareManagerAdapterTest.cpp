// The firmware manager as robot management sees it, over the real extractor and the bundled
// files of a resources folder of the test's own.
#include "app/analytics/Analytics.h"
#include "app/platform/firmware/NetworkFileDownloader.h"
#include "app/platform/firmware/QuaZipExtractor.h"
#include "app/robot/FirmwareManagerAdapter.h"
#include "app/content/robots/RobotTypeDictionary.h"
#include "firmware/app/OfflineContentPackClient.h"
#include "firmware/toy/KDRFirmwareUpdater.h"
#include "link/platform/ManualQueue.h"
#include "sdk/core/KDRFirmwareUpdaterFactory.h"
#include "sdk/core/KDRToy.h"
#include "tests/sdk/core/SdkCoreRig.h"
#include "tests/support/SpinUntil.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kuldar {
namespace {

// ASSERT_TRUE returns from this helper only, so a failed open is recorded but the calling
// constructor goes on. The bytes are flushed when the local QFile is destroyed, so the file is
// complete once the call returns.
void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Builds the archive from memory, entry by entry. A QuaZip has one entry open at a time, so each
// QuaZipFile lives for one turn of the loop, where its destructor closes the entry. The QuaZip
// outlives them and writes the central directory as it closes on return; until then the archive
// can't be read.
void writeArchive(const QString& path, const std::vector<std::pair<QString, QByteArray>>& entries) {
    QuaZip zip(path);
    ASSERT_TRUE(zip.open(QuaZip::mdCreate));
    for (const auto& [name, content] : entries) {
        QuaZipFile file(&zip);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)));
        file.write(content);
    }
}

class FirmwareManagerAdapterTest : public testing::Test {
protected:
    FirmwareManagerAdapterTest() {
        const QVariantMap words{
            {"propertyKey", QVariantMap{{"needsUpdate", "needs update"},
                                        {"currentVersionNordic", "current version nordic"},
                                        {"latestVersionNordic", "latest version nordic"},
                                        {"currentVersionST", "current version st"}}},
            {"propertyValue", QVariantMap{{"yes", "Yes"}, {"no", "No"}}},
        };
        Analytics::setShared(std::make_shared<const Analytics>(Analytics::fromDictionary(words)));
        QDir().mkpath(firmwareFolder());
        // Two versions split the robots into three groups: below 1.2.0 the update is required,
        // from 1.2.0 it may be skipped, and 1.4.0 is the bundled image itself. The tests use 1.1.0
        // and 1.3.0, one on each side of the optional version.
        writeFile(firmwareFolder() + "/firmware_manifest.json", R"([
            {"robot_type": "ZUNO", "files": [{"path": "nordicimagepath", "version": "1.4.0", "filename": "zuno_nordic.zip",
                                              "version_at_which_update_is_optional": "1.2.0"}]}])");
        writeArchive(firmwareFolder() + "/zuno_nordic.zip", {{"zuno/app.bin", "image bytes"}, {"zuno/app.dat", "init packet"}});
        adapter = std::make_unique<FirmwareManagerAdapter>(firmware::FirmwareManager::Services{
            std::make_unique<firmware::OfflineContentPackClient>(), std::make_unique<NetworkFileDownloader>(),
            std::make_unique<QuaZipExtractor>(), firmwareFolder().toStdString(), folder.filePath("data/firmware").toStdString(),
            [](int type) -> std::optional<std::string> { return RobotTypeDictionary::robotStringForType(type).toStdString(); },
            {}});
        adapter->setOptionalUpdateHandler([this](bool has) { optionalFlags.push_back(has); });
    }
    // The adapter goes first, while the members its handler uses still exist: optionalFlags is
    // declared after it and would otherwise be destroyed before it.
    ~FirmwareManagerAdapterTest() override {
        adapter.reset();
        Analytics::setShared(nullptr);
    }

    QString firmwareFolder() const { return folder.filePath("trov-resources.bundle/Firmware"); }
    template <typename T>
    void settle(const QFuture<T>& future) {
        // The answer has to arrive later, through the queue, and not within the call itself. Tasks
        // posted to the manual queue run only when it is drained, so each round drains it before
        // looking at the future again.
        EXPECT_FALSE(future.isFinished());
        test::spinUntil([&] {
            queue.runUntilIdle();
            return future.isFinished();
        });
    }

    // The main queue, and the link core a toy needs: a toy made without it would start the
    // process's core on a queue that goes with this test, and later tests would find it broken.
    kdr::test::SdkCoreRig core;
    // Refers into core, so core has to stay declared above it.
    ManualQueue& queue = core.queue;
    QTemporaryDir folder;
    std::unique_ptr<FirmwareManagerAdapter> adapter;
    std::vector<bool> optionalFlags;
};

TEST_F(FirmwareManagerAdapterTest, ChecksThroughAFutureAndNamesItsPropertiesWithTheVocabulary) {
    adapter->setRobotType(8);
    adapter->setRobotMainFirmwareVersion(firmware::CMSContentVersion(1, 1, 0));
    adapter->setRobotSecondaryFirmwareVersion(firmware::CMSContentVersion(1, 0, 0));
    QFuture<int> check = adapter->checkForUpdates();
    settle(check);
    EXPECT_EQ(check.result(), FirmwareManager::UpdateNeeded);
    // The latest version reads 1.2, the optional version of the manifest, and not 1.4. The patch
    // number is dropped, and the secondary version set above adds no entry.
    EXPECT_EQ(adapter->analyticsDictionary(), (QVariantMap{{"needs update", "Yes"},
                                                           {"current version nordic", "1.1"},
                                                           {"latest version nordic", "1.2"}}));

    // At the optional version the robot may skip the update, which the robot manager hears.
    adapter->setRobotMainFirmwareVersion(firmware::CMSContentVersion(1, 3, 0));
    check = adapter->checkForUpdates();
    settle(check);
    EXPECT_EQ(check.result(), FirmwareManager::NoUpdate);
    EXPECT_EQ(adapter->analyticsDictionary().value("needs update"), "No");
    // The list gathers the reports of both checks, so one more or one fewer fails here too.
    EXPECT_EQ(optionalFlags, (std::vector<bool>{false, false, true}));

    // This clears the adapter's own state; the object stays alive and is queried next.
    adapter->reset();
    EXPECT_EQ(adapter->robotMainFirmwareVersion(), std::nullopt);
    EXPECT_EQ(adapter->manager().robotType(), 0);
}

TEST_F(FirmwareManagerAdapterTest, PreparesTheRobotsJobFromTheBundledArchive) {
    KDRFirmwareUpdater::installFactory();
    int handle = 0;
    const std::shared_ptr<KDRToy> toy = KDRToy::create(&handle, KDRDiscoveryInfo("ZU-0001", KDRToyTypeZuno, "id", -50));
    // The toy already holds its job, so the process-wide factory can be taken out again before
    // later tests create toys.
    KDRFirmwareUpdaterFactory::install({});
    ASSERT_TRUE(toy->firmwareUpdater());
    adapter->setRobotType(8);
    settle(adapter->setupFirmwareUpdaterForRobot(*toy));
    const KDRFirmwareUpdater& job = *toy->firmwareUpdater();
    QFile image(QString::fromStdString(job.nordicBinPath()));
    ASSERT_TRUE(image.open(QIODevice::ReadOnly));
    EXPECT_EQ(image.readAll(), "image bytes");
    EXPECT_TRUE(QString::fromStdString(job.nordicDatPath()).endsWith("/zuno/app.dat"));
    // Only the start of the folder's name is fixed; what follows "update-" is left open.
    EXPECT_TRUE(QString::fromStdString(job.nordicBinPath()).startsWith(folder.filePath("data/firmware/update-")));
    EXPECT_EQ(job.stBinPath(), "");
}

}  // namespace
}  // namespace kuldar
