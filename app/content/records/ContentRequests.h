#pragma once

#include "app/platform/Error.h"

#include <QFuture>
#include <QJsonValue>
#include <QString>

namespace kuldar {

// The requests the content records send to the content service: details of one item and liking.
// The records sit below the service's client, so the application installs an implementation
// over it at start-up. Paths are relative to the service's version-1 root ("remixes/7/"); every
// failure is the service's error.
class ContentRequests {
public:
    virtual ~ContentRequests() = default;

    virtual QFuture<QJsonValue> get(const QString& path) = 0;
    virtual QFuture<QJsonValue> post(const QString& path) = 0;
    virtual QFuture<QJsonValue> remove(const QString& path) = 0;

    // The installed requests (not owned), or none.
    static ContentRequests* shared();
    static void install(ContentRequests* requests);
    // What a request fails with while none is installed.
    static Error notInstalledError();
};

}  // namespace kuldar
