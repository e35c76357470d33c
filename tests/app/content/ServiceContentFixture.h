#pragma once

#include "app/content/ContentManager.h"
#include "app/account/SharedContentAccountLayer.h"
#include "app/platform/ImageManager.h"
#include "app/platform/ReachabilityMonitor.h"
#include "app/platform/store/ObjectStore.h"
#include "tests/app/content/service/ServiceFixture.h"

#include <memory>

namespace kuldar::test {

// A content manager of the application's kind over the fake content service: the real account
// layer and service client of ServiceFixture, a store in the test's folder, a network monitor and
// an image manager of its own.
class ServiceContentFixture : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        layer = std::make_unique<SharedContentAccountLayer>(&accounts, server.get());
        openManager();
        ASSERT_TRUE(manager->store());
    }
    // A content manager over the store in the test's folder, in place of the one before, as the
    // next run of the application opens it.
    void openManager() {
        manager.reset();
        ContentManager::Setup setup;
        setup.dataFolder = folder.filePath("data");
        setup.documentsFolder = folder.filePath("documents");
        setup.legacyProgramsFolder = folder.filePath("legacy");
        setup.accounts = layer.get();
        setup.reachability = &monitor;
        setup.imageManager = &images;
        manager = std::make_unique<ContentManager>(setup);
    }
    void TearDown() override {
        // Program-file downloads queued after a page of the user's programs hold the service client.
        spinUntil([&] {
            queue.runUntilIdle();
            return manager->downloadFileQueue().operationCount() == 0;
        });
        manager.reset();
        ObjectStore::setDefaultStore(nullptr);
        ServiceFixture::TearDown();
    }

    ObjectStore& store() { return *manager->store(); }

    std::unique_ptr<SharedContentAccountLayer> layer;
    ReachabilityMonitor monitor;
    ImageManager images{folder.filePath("images")};
    std::unique_ptr<ContentManager> manager;
};

}  // namespace kuldar::test
