/*
 * Looks up a route's parameters by name and converts them leniently, since the same field may come
 * as a JSON value or as form text. The text and flag readers both go through the same lookup, so
 * the body beats the query for either.
 */
#include "app/tools/school/SchoolCall.h"

#include "app/tools/school/SimulatedSchool.h"

namespace kuldar {

QJsonValue SchoolCall::field(const QString& name) const {
    // Presence decides, not the value: a JSON null in the body still hides a query item.
    if (fields.contains(name)) return fields.value(name);
    if (request.query.hasQueryItem(name)) return request.query.queryItemValue(name, QUrl::FullyDecoded);
    return QJsonValue::Undefined;
}

QString SchoolCall::text(const QString& name) const {
    const QJsonValue value = field(name);
    if (value.isDouble()) return QString::number(value.toDouble());
    return value.toString();
}

bool SchoolCall::flag(const QString& name) const {
    const QJsonValue value = field(name);
    if (value.isBool()) return value.toBool();
    if (value.isDouble()) return value.toDouble() != 0;
    const QString text = value.toString().toLower();
    return text == QLatin1String("true") || text == QLatin1String("1");
}

// The pointer leads into the request's own parts, so it must not outlive the request.
const ServicePart* SchoolCall::part(const QString& name) const {
    for (const ServicePart& part : request.parts)
        if (part.name == name) return &part;
    return nullptr;
}

SchoolStore& SchoolCall::store() const { return school.store(); }

}  // namespace kuldar
