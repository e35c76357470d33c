#pragma once

#include <QFuture>
#include <QJsonValue>
#include <QString>

namespace kuldar {

// How the filter catalogues reach the content service: whether it is reachable, and the two
// kinds of request they send. Failures are the service's errors.
class FilterOptionsRequests {
public:
    virtual ~FilterOptionsRequests() = default;
    virtual bool isOnline() const = 0;
    // GET of a path under the service's version-1 root.
    virtual QFuture<QJsonValue> get(const QString& path) = 0;
    // OPTIONS of a path under the service's version-2 root.
    virtual QFuture<QJsonValue> optionsOnVersion2(const QString& path) = 0;
};

}  // namespace kuldar
