#pragma once

#include "app/tools/http/ServiceRequest.h"
#include "app/tools/school/SchoolStore.h"

#include <QHash>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace kuldar {

class SimulatedSchool;

// One request on its way through a route: the request, the values of the route's "<name>"
// segments, the body's fields (JSON, form or multipart, whichever came), and who sent it.
struct SchoolCall {
    SimulatedSchool& school;
    const ServiceRequest& request;
    QHash<QString, QString> segments;
    QJsonObject fields;
    // The account of a valid token in the "Authorization" header; none without one.
    std::optional<SchoolAccount> user;
    // The token as sent, valid or not.
    QString token;

    QString segment(const QString& name) const { return segments.value(name); }
    // A field of the body, or of the query when the body has none of that name.
    QJsonValue field(const QString& name) const;
    QString text(const QString& name) const;
    bool flag(const QString& name) const;
    const ServicePart* part(const QString& name) const;
    SchoolStore& store() const;
};

}  // namespace kuldar
