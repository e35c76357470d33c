#include "tests/app/content/ContentFixture.h"

#include "app/content/records/SampleProgramContainerModel.h"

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
        EXPECT_NE(&manager->contentOperationQueue(), &manager->downloadFileQueue());
        EXPECT_FALSE(manager->shouldShowExpiredAuthenticationPopup());
        EXPECT_EQ(manager->userPrograms(), nullptr);
        EXPECT_EQ(manager->kuldarPrograms(), std::nullopt);
        manager->setKuldarProgramsContainer(std::make_shared<SampleProgramContainerModel>());
        EXPECT_EQ(manager->kuldarPrograms(), QList<std::shared_ptr<SampleProgramModel>>());

        const QImage picture(4, 3, QImage::Format_RGB32);
        EXPECT_EQ(manager->transformDownloadedImage(images, picture, QUrl("https://example.org/a.png")), picture);
    }
    EXPECT_EQ(images.delegate(), nullptr) << "a manager that goes is no delegate any more";
}

TEST_F(ContentManagerSetupTest, TheSharedManagerIsTheInstalledOneWhileItIsInstalled) {
    auto manager = makeManager();
    ContentManager::installShared(manager.get());
    EXPECT_EQ(&ContentManager::sharedInstance(), manager.get());
    ContentManager::installShared(nullptr);
}

}  // namespace
