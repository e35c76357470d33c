/*
 * Passes the account layer's calls on unchanged: requests and service errors go to the service
 * client, addresses and the version check to the configuration. Both are held by reference and
 * must outlive this object. installShared() builds the one shared instance over the shared pair
 * and connects it to the accounts.
 */
#include "app/account/ServerAccountRequests.h"

#include "app/account/AccountManager.h"
#include "app/account/UserModel.h"
#include "app/content/service/ServerManager.h"
#include "app/foundation/config/ConfigManager.h"

namespace kuldar {

QFuture<QJsonValue> ServerAccountRequests::get(const QString& path, const QVariantMap& parameters) { return server_.getPath(path, parameters); }

QFuture<QJsonValue> ServerAccountRequests::post(const QString& path, const QVariantMap& parameters) {
    return server_.postPath(path, parameters);
}

QFuture<QJsonValue> ServerAccountRequests::remove(const QString& path, const QVariantMap& parameters) {
    return server_.deletePath(path, parameters);
}

QFuture<void> ServerAccountRequests::downloadConfig() { return config_.downloadConfig(); }

std::optional<QString> ServerAccountRequests::serverAPIURLString() const { return config_.serverAPIURLString(); }

std::optional<QString> ServerAccountRequests::serverAPIURLStringV2() const { return config_.serverAPIURLStringV2(); }

bool ServerAccountRequests::isEqualOrGreaterThanRequiredVersion() const { return config_.isEqualOrGreaterThanRequiredVersion(); }

Error ServerAccountRequests::errorWithCode(int code, const QVariantMap& userInfo) const { return server_.errorWithCode(code, userInfo); }

Error ServerAccountRequests::unreadableReplyError(int code, const QVariantMap& userInfo) const {
    return server_.unreadableReplyError(code, userInfo);
}

void ServerAccountRequests::installShared() {
    // Static because the account manager is given its address, which must stay valid after this
    // function returns. A further call would hand over the same object.
    static ServerAccountRequests shared(ServerManager::sharedInstance(), ConfigManager::sharedInstance());
    AccountManager::sharedInstance().setRequests(&shared);
    // The version is looked up whenever the function is called, not once here, since each sign-in
    // downloads the configuration again and the answer can change.
    UserModel::installApiVersionSource([] { return ConfigManager::sharedInstance().isEqualOrGreaterThanRequiredVersion(); });
}

}  // namespace kuldar
