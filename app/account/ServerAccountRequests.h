#pragma once

#include "app/account/AccountRequests.h"

namespace kuldar {

class ConfigManager;
class ServerManager;

// The account layer's requests, sent by the content service's one client, with the service's
// configuration it downloads at every sign-in.
class ServerAccountRequests : public AccountRequests {
public:
    ServerAccountRequests(ServerManager& server, ConfigManager& config) : server_(server), config_(config) {}

    QFuture<QJsonValue> get(const QString& path, const QVariantMap& parameters) override;
    QFuture<QJsonValue> post(const QString& path, const QVariantMap& parameters) override;
    QFuture<QJsonValue> remove(const QString& path, const QVariantMap& parameters) override;
    QFuture<void> downloadConfig() override;
    std::optional<QString> serverAPIURLString() const override;
    std::optional<QString> serverAPIURLStringV2() const override;
    bool isEqualOrGreaterThanRequiredVersion() const override;
    Error errorWithCode(int code, const QVariantMap& userInfo = {}) const override;
    Error unreadableReplyError(int code, const QVariantMap& userInfo = {}) const override;

    // Installs requests over the shared client and configuration on the shared account manager,
    // and the configuration's API version for the user records; once per process.
    static void installShared();

private:
    ServerManager& server_;
    ConfigManager& config_;
};

}  // namespace kuldar
