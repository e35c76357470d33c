/*
 * Turns the service's JSON reply into a class name, id and sorted learner list, dropping whatever
 * has the wrong type instead of failing.
 */
#include "app/classes/signin/ClassDetails.h"

#include <QJsonArray>

#include <cmath>

namespace kuldar {

namespace {
// JSON numbers arrive as doubles: an id counts only when it is a whole number.
std::optional<QString> integerText(const QJsonValue& value) {
    if (!value.isDouble()) return std::nullopt;
    const double number = value.toDouble();
    // 42.0 becomes "42", while 42.5 gives none. The bound is 2^53, past which doubles skip whole
    // numbers and an id could be silently altered.
    if (std::trunc(number) != number || std::abs(number) > 9007199254740992.0) return std::nullopt;
    return QString::number(qint64(number));
}
}  // namespace

ClassDetails ClassDetails::fromReply(const QJsonObject& reply) {
    ClassDetails details;
    if (reply.value(QStringLiteral("name")).isString()) details.name = reply.value(QStringLiteral("name")).toString();
    details.familyId = integerText(reply.value(QStringLiteral("id")));
    // A missing or non-array value reads as an empty array, so the class simply has no learners.
    for (const QJsonValue& entry : reply.value(QStringLiteral("learners")).toArray()) {
        const QJsonObject learner = entry.toObject();
        const QJsonValue first = learner.value(QStringLiteral("first_name"));
        const QJsonValue initial = learner.value(QStringLiteral("initial"));
        if (first.isString() && initial.isString()) details.learners.append({first.toString(), initial.toString()});
    }
    Learner::sort(details.learners);
    return details;
}

}  // namespace kuldar
