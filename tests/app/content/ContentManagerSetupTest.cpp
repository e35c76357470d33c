/*
 * Checks what a content manager takes hold of when it is made and lets go of when it is destroyed,
 * and how a companion and the shared instance relate to it. The fixture owns the accounts, the
 * network monitor and the image manager, so they outlive the managers and can be asked about them
 * afterwards. Inner blocks end a manager's life in the middle of a test for that purpose. Reports
 * of the network take effect only after settle() has run the main queue.
 */
#include "tests/app/content/ContentFixture.h"

#include "app/content/ContentStoreFile.h"
#include "app/content/records/SampleProgramContainerModel.h"
#include "app/platform/store/ObjectStore.h"

#include <QFile>
#include <QTemporaryDir>

using namespace kuldar;
using namespace kuldar::test;

namespace {

using ContentManagerSetupTest = ContentFixture;

TEST_F(ContentManagerSetupTest, TheManagerTakesTheNetworksReportsAndThePicturesAndRunsOneOperationAtATimePerQueue) {
    {
        auto manager = makeManager();
        EXPECT_TRUE(reachability.hasReachabilityStatusChangeBlock());
        EXPECT_EQ(images.delegate(), manager.get());
        EXPECT_EQ(manager->contentOperationQueue().maxConcurrentOperationCount(), 1);
        EXPECT_EQ(manager->downloadFileQueue().maxConcurrentOperationCount(), 1);
        // Each queue runs one operation at a time, but they are two queues, so a download does not
        // have to wait for a content operation to end.
        EXPECT_NE(&manager->contentOperationQueue(), &manager->downloadFileQueue());
        EXPECT_FALSE(manager->shouldShowExpiredAuthenticationPopup());
        EXPECT_EQ(manager->userPrograms(), nullptr);
        // No container and an empty container are different answers: std::nullopt before one is
        // set, an empty list after.
        EXPECT_EQ(manager->kuldarPrograms(), std::nullopt);
        manager->setKuldarProgramsContainer(std::make_shared<SampleProgramContainerModel>());
        EXPECT_EQ(manager->kuldarPrograms(), QList<std::shared_ptr<SampleProgramModel>>());

        const QImage picture(4, 3, QImage::Format_RGB32);
        EXPECT_EQ(manager->transformDownloadedImage(images, picture, QUrl("https://example.org/a.png")), picture);
    }
    EXPECT_EQ(images.delegate(), nullptr) << "a manager that goes is no delegate any more";
}

// A second manager (the class-code learner's) beside the application's: the store stays open
// once, the network's return still reaches the application's manager, whose pictures it keeps.
TEST_F(ContentManagerSetupTest, ACompanionSharesThePrimarysStoreAndTakesNothingOver) {
    auto manager = makeManager();
    ObjectStore* const store = manager->store();
    ASSERT_TRUE(store);
    {
        // Built from the primary itself instead of a Setup. It gets the same store but an
        // operation queue of its own, and lives only to the end of this block.
        ContentManager companion(*manager, ContentManager::Companion{});
        EXPECT_EQ(companion.store(), store);
        EXPECT_EQ(ObjectStore::defaultStore(), store);
        EXPECT_EQ(images.delegate(), manager.get());
        EXPECT_NE(&companion.contentOperationQueue(), &manager->contentOperationQueue());
        reachability.report(ReachabilityMonitor::Status::ReachableViaWiFi);
        settle();
        // Two managers exist, yet a single report leads to one login: the companion must not
        // answer it as well.
        EXPECT_EQ(accounts.autoLogins, 1);
        // The fixture's manager leaves sendPending off, so the pass is counted and nothing is
        // sent.
        EXPECT_EQ(manager->pendingUploadPasses, 1);
    }
    EXPECT_EQ(ObjectStore::defaultStore(), store) << "the companion leaves the default store to its primary";
    EXPECT_EQ(images.delegate(), manager.get());
    reachability.report(ReachabilityMonitor::Status::ReachableViaWiFi);
    settle();
    // The second report, after the companion has gone, still arrives: its destruction must not
    // remove the primary's hold on the monitor.
    EXPECT_EQ(manager->pendingUploadPasses, 2);
}

TEST_F(ContentManagerSetupTest, TheSharedManagerIsTheInstalledOneWhileItIsInstalled) {
    auto manager = makeManager();
    ContentManager::installShared(manager.get());
    EXPECT_EQ(&ContentManager::sharedInstance(), manager.get());
    // Taken out before the local manager is destroyed, as the shared instance is this very object
    // and would otherwise be left pointing at freed memory.
    ContentManager::installShared(nullptr);
}

// The shared manager is made once per process, so its first use runs in a process of its own: a
// store made the default before it stays the one in use, and no store of the data folder opens.
TEST_F(ContentManagerSetupTest, TheSharedManagersFirstUseKeepsTheDefaultStoreSetBeforeIt) {
    // In this style the child process starts the test program afresh instead of going on from a
    // fork, so no shared manager made by an earlier test is carried into it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child points the XDG folders at a temporary one, which keeps the default data folder
    // away from the user's. Its exit code carries the result: 0 only if the shared manager and the
    // default store both still use the held store and no store file appeared in the data folder.
    EXPECT_EXIT(
        {
            QTemporaryDir home;
            for (const char* variable : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"}) qputenv(variable, home.path().toUtf8());
            const std::unique_ptr<ObjectStore> held = ContentStoreFile(home.filePath("held"), home.filePath("documents")).open();
            ObjectStore::setDefaultStore(held.get());
            ContentManager::installShared(nullptr);
            const bool kept = ContentManager::sharedInstance().store() == held.get() && ObjectStore::defaultStore() == held.get() &&
                              !QFile::exists(ContentStoreFile(ContentStoreFile::defaultDataFolder(), home.filePath("documents")).path());
            std::_Exit(kept ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
