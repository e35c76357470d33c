#pragma once

#include "app/content/service/ContentAccountLayer.h"
#include "app/content/ContentManager.h"
#include "app/content/ContentSchema.h"
#include "app/content/service/ServerManager.h"
#include "app/platform/Error.h"
#include "app/platform/Futures.h"
#include "app/platform/ImageManager.h"
#include "app/platform/ReachabilityMonitor.h"
#include "app/platform/store/ObjectStore.h"
#include "link/platform/ManualQueue.h"
#include "tests/support/SpinUntil.h"
#include "tests/support/TemporaryFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <optional>

namespace kuldar::test {

// The account layer and service client as the test plays them, noting what it was asked.
class FakeAccountLayer : public ContentAccountLayer {
public:
    bool isTokenExpired() const override { return tokenExpired; }
    bool canAutoLogin() const override { return autoLoginAllowed; }
    bool isOnline() const override { return online; }
    bool isOnlineAndAuthorized() const override { return onlineAndAuthorized; }
    QFuture<bool> autoLogin() override {
        ++autoLogins;
        return autoLoginFailure ? Futures::failed<bool>(*autoLoginFailure) : Futures::ready(false);
    }
    void logout() override { ++logouts; }
    bool shouldLogoutOnError(const Error&) const override { return logoutOnError; }
    bool isLoggedIn() const override { return loggedIn; }
    const Profile* currentUser() const override { return nullptr; }
    std::optional<QString> currentClassCode() const override { return std::nullopt; }
    std::optional<QString> currentFamilyId() const override { return std::nullopt; }
    // Tests that send give a client; the others never reach this.
    ServerManager& serviceClient() override {
        if (!server) throw std::logic_error("this test has no service client");
        return *server;
    }

    bool tokenExpired = false;
    bool autoLoginAllowed = true;
    bool online = true;
    bool onlineAndAuthorized = true;
    std::optional<Error> autoLoginFailure;
    bool logoutOnError = false;
    bool loggedIn = false;
    ServerManager* server = nullptr;
    int autoLogins = 0;
    int logouts = 0;
};

// A content manager that counts the passes that send pending changes, and runs them only when
// the test says so.
class CountingContentManager : public ContentManager {
public:
    using ContentManager::ContentManager;
    QFuture<void> resolvePendingUploads() override {
        ++pendingUploadPasses;
        if (store() && store()->inWriteTransaction()) ++passesInTransaction;
        return sendPending ? ContentManager::resolvePendingUploads() : Futures::ready();
    }
    int pendingUploadPasses = 0;
    int passesInTransaction = 0;
    bool sendPending = false;
};

// Content managers over folders of a temporary folder ("data", "documents"), a played account
// layer and network, an image manager of their own, on a main queue of the test's own.
class ContentFixture : public ::testing::Test {
protected:
    ContentFixture() { MainQueue::install(&queue); }
    ~ContentFixture() override {
        ObjectStore::setDefaultStore(nullptr);
        MainQueue::install(nullptr);
    }

    QString path(const QString& name) const { return QString::fromStdString((folder / name.toStdString()).string()); }
    QString dataFolder() const { return path("data"); }
    QString documentsFolder() const { return path("documents"); }
    QString storePath() const { return dataFolder() + "/store/trov.sqlite"; }
    QString oldStorePath() const { return documentsFolder() + "/default.sqlite"; }

    ContentManager::Setup setup() {
        ContentManager::Setup made;
        made.dataFolder = dataFolder();
        made.documentsFolder = documentsFolder();
        made.legacyProgramsFolder = dataFolder() + "/legacy-programs";
        made.accounts = &accounts;
        made.reachability = &reachability;
        made.imageManager = &images;
        return made;
    }
    std::unique_ptr<CountingContentManager> makeManager() { return std::make_unique<CountingContentManager>(setup()); }

    // Runs the main queue and the event loop until nothing is left to do.
    void settle() {
        for (int round = 0; round < 5; ++round) {
            queue.runUntilIdle();
            QCoreApplication::processEvents();
        }
    }
    template <typename T>
    void waitFor(QFuture<T> future) {
        spinUntil([&] {
            queue.runUntilIdle();
            return future.isFinished();
        });
    }

    ManualQueue queue;
    kq::test::TemporaryFolder folder{"kq-content"};
    FakeAccountLayer accounts;
    ReachabilityMonitor reachability;
    ImageManager images{path("images")};
};

}  // namespace kuldar::test
