#pragma once

#include "app/platform/Error.h"

#include <QFuture>
#include <QJsonValue>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace kuldar {

// What the account layer asks of the content service and its configuration. Both sit above the
// accounts, so the application fills this over its one service client at start-up
// (ServerAccountRequests); tests fill it over a client of their own. Paths are relative to the
// version-1 root ("login/") or whole addresses on the service (a class list's next page); every
// failure is the service's error.
class AccountRequests {
public:
    virtual ~AccountRequests() = default;

    // The parameters of a GET or DELETE go in the query, those of a POST in a JSON body.
    virtual QFuture<QJsonValue> get(const QString& path, const QVariantMap& parameters) = 0;
    virtual QFuture<QJsonValue> post(const QString& path, const QVariantMap& parameters) = 0;
    virtual QFuture<QJsonValue> remove(const QString& path, const QVariantMap& parameters) = 0;
    // Downloads the service's configuration, as every sign-in does before the profile.
    virtual QFuture<void> downloadConfig() = 0;
    // The version-1 and version-2 roots, none without a configured environment.
    virtual std::optional<QString> serverAPIURLString() const = 0;
    virtual std::optional<QString> serverAPIURLStringV2() const = 0;
    // YES when the downloaded configuration names a service API version of at least 2.0.0.
    virtual bool isEqualOrGreaterThanRequiredVersion() const = 0;
    // The service's error of `code`, its text ready to show.
    virtual Error errorWithCode(int code, const QVariantMap& userInfo = {}) const = 0;
    // The service's error, with `code`, for an answer that is not what the request needs.
    virtual Error unreadableReplyError(int code, const QVariantMap& userInfo = {}) const = 0;
};

}  // namespace kuldar
