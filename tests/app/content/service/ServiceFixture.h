#pragma once

#include "app/account/AccountManager.h"
#include "app/account/MemoryCredentialStore.h"
#include "app/account/SharedContentAccountLayer.h"
#include "app/foundation/core/Profile.h"
#include "app/content/service/ServerManager.h"
#include "app/content/service/ServerReachability.h"
#include "app/platform/Error.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/UserDefaults.h"
#include "app/foundation/config/ConfigManager.h"
#include "app/foundation/core/ShellNotifications.h"
#include "link/platform/ManualQueue.h"
#include "tests/app/foundation/config/ConfigFixture.h"
#include "tests/support/SpinUntil.h"
#include "tests/support/content/FakeContentService.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace kuldar::test {

// The network as the test plays it.
class PlayedReachability : public ServerReachability {
public:
    bool isReachable() const override { return reachable; }
    bool isReachableViaWiFi() const override { return reachable && wifi; }

    bool reachable = true;
    bool wifi = false;
};

// A signed-in user of the test's own.
class FakeUser : public Profile {
public:
    std::optional<QString> displayName() const override { return QStringLiteral("ada"); }
    std::optional<QString> profilePictureUrl() const override { return std::nullopt; }
};

// A ServerManager over the fake content service on a loopback port: the configuration's
// "Production" environment has the fake as its server, the accounts keep credentials in
// memory, the network is played, and time runs on a ManualQueue.
class ServiceFixture : public ConfigFixture {
protected:
    void SetUp() override {
        ConfigFixture::SetUp();
        MainQueue::install(&queue);
        ASSERT_GT(service.listen(), 0);
        configureServer(service.baseUrl());
        server = std::make_unique<ServerManager>(*config, serviceAccounts, reachability);
        NotificationCenter::defaultCenter().addObserver(ServerManager_ExpiredAuthenticationNotification, &observer,
                                                        [this](const Notification&) { ++expiredNotifications; });
    }
    void TearDown() override {
        server.reset();
        config.reset();
        MainQueue::install(nullptr);
        ConfigFixture::TearDown();
    }

    // Makes a configuration whose active environment has `base` as its server.
    void configureServer(const QString& base) {
        writeShippedList({{"Production", environmentEntry(base)}});
        config = std::make_unique<ConfigManager>();
    }
    // The active environment's entry; suites that need more of it add their fields.
    virtual QJsonObject environmentEntry(const QString& base) const { return entryFor("Production", base); }

    // Signs a user in with `token`, as a sign-in would: the token reaches the client.
    void signIn(const QString& token) {
        accounts.createCredentialsForUserType(AccountManager::studentAccountType, token);
        accounts.setCurrentUser(std::make_shared<FakeUser>());
    }
    // Stored credentials whose token expires at `expiry`, as an earlier launch left them.
    void storeCredentials(const QString& token, const QDateTime& expiry) {
        credentialStore->write(AccountManager::credentialsService, AccountManager::credentialsAccount,
                               UserCredentials{token, expiry, AccountManager::studentAccountType}.toJson());
        accounts.readStoredCredentials();
    }

    // Runs the event loop and the main queue until the future has settled.
    template <typename T>
    void settle(QFuture<T>& future) {
        spinUntil([&] {
            queue.runUntilIdle();
            return future.isFinished();
        });
    }
    template <typename T>
    std::optional<Error> failureOf(QFuture<T> future) {
        settle(future);
        try {
            future.waitForFinished();
        } catch (const Error& error) {
            return error;
        }
        return std::nullopt;
    }
    template <typename T>
    T valueOf(QFuture<T> future) {
        const std::optional<Error> error = failureOf(future);
        EXPECT_FALSE(error) << (error ? error->what() : "");
        return error ? T() : future.result();
    }

    // Moves virtual time on by `wait`: the future still waits 100 ms before, and has failed at the
    // end. Answers its failure.
    template <typename T>
    std::optional<Error> failureAfter(QFuture<T> future, std::chrono::milliseconds wait) {
        using namespace std::chrono_literals;
        queue.advance(wait - 100ms);
        QCoreApplication::processEvents();
        EXPECT_FALSE(future.isFinished());
        queue.advance(100ms);
        return failureOf(future);
    }

    // The address of `path` on the fake.
    QString at(const QString& path) const { return service.baseUrl() + path; }
    // The requests so far as "METHOD path?query", the query as sent.
    QStringList sent() const {
        QStringList lines;
        for (const RecordedRequest& request : service.requests()) {
            const QString query = request.query.toString(QUrl::FullyEncoded);
            lines << QString::fromLatin1(request.method) + " " + request.encodedPath + (query.isEmpty() ? "" : "?" + query);
        }
        return lines;
    }

    ManualQueue queue;
    FakeContentService service;
    std::unique_ptr<ConfigManager> config;
    QTemporaryDir folder;
    UserDefaults defaults{folder.filePath("defaults.conf")};
    std::shared_ptr<MemoryCredentialStore> credentialStore = std::make_shared<MemoryCredentialStore>();
    AccountManager accounts{defaults, credentialStore, folder.filePath("user")};
    SharedContentAccountLayer serviceAccounts{&accounts};  // what the client asks of the accounts
    PlayedReachability reachability;
    std::unique_ptr<ServerManager> server;
    QObject observer;
    int expiredNotifications = 0;
};

}  // namespace kuldar::test
