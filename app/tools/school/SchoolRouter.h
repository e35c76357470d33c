#pragma once

#include "app/tools/http/ServiceReply.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kuldar {

struct SchoolCall;

// The simulated school's routes: a method and a path pattern whose "<name>" segments match any
// one segment, to a handler. A trailing "/" is optional on both sides, as the client sends some
// paths with it and some without.
class SchoolRouter {
public:
    using Handler = std::function<ServiceReply(SchoolCall& call)>;
    enum class Access { Open, SignedIn };

    void add(const QByteArray& method, const QString& pattern, Access access, Handler handler);
    // A route under the service's version-1 or version-2 root.
    static QString v1(const QString& path) { return QStringLiteral("/api/v1/") + path; }
    static QString v2(const QString& path) { return QStringLiteral("/api/v2/") + path; }

    struct Match {
        const Handler* handler = nullptr;
        Access access = Access::Open;
        QList<std::pair<QString, QString>> segments;
    };
    // The route for a request: none when no pattern fits the path; a match without handler when
    // a pattern fits but not for this method.
    std::optional<Match> match(const QByteArray& method, const QString& path) const;
    // Every route's method and pattern, in the order they were added.
    QList<std::pair<QByteArray, QString>> routes() const;

private:
    struct Route {
        QByteArray method;
        QStringList pattern;
        Access access;
        Handler handler;
    };
    static QStringList segmentsOf(const QString& path);

    QList<Route> routes_;
};

}  // namespace kuldar
