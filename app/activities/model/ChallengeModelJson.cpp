// The service's challenge reply, read into a challenge. Only what starting an activity needs is
// read here; the workbook's fields come with the challenges' own screens.
#include "app/activities/model/ChallengeModel.h"

#include "app/platform/json/JsonMapper.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kuldar {

namespace {

std::optional<QString> textOf(const QJsonValue& value) { return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt; }

std::shared_ptr<ChallengeActivityModel> linkFromJson(const QJsonValue& entry) {
    if (!entry.isObject())
        throw JsonMapper::error(JsonMapper::WrongKind, QStringLiteral("ChallengeModel.activities"), QStringLiteral("holds an entry that is no object"));
    const QJsonObject object = entry.toObject();
    auto link = std::make_shared<ChallengeActivityModel>();
    link->setActivityId(textOf(object.value(QStringLiteral("activity_id"))));
    link->setPublicActivityId(textOf(object.value(QStringLiteral("public_activity_id"))));
    return link;
}

}  // namespace

std::shared_ptr<ChallengeModel> ChallengeModel::fromJson(const QJsonValue& reply) {
    if (!reply.isObject()) throw JsonMapper::error(JsonMapper::NotAnObject, QStringLiteral("ChallengeModel"), QStringLiteral("is not an object"));
    const QJsonObject object = reply.toObject();
    auto challenge = std::make_shared<ChallengeModel>();
    challenge->setIdentifier(textOf(object.value(QStringLiteral("id"))));
    challenge->setName(textOf(object.value(QStringLiteral("name"))));
    challenge->setSelfAssignedChallenge(object.value(QStringLiteral("is_myself")).toBool());
    const QJsonValue listed = object.value(QStringLiteral("activities"));
    if (listed.isUndefined() || listed.isNull()) return challenge;
    if (!listed.isArray()) throw JsonMapper::error(JsonMapper::WrongKind, QStringLiteral("ChallengeModel.activities"), QStringLiteral("is not a list"));
    QList<std::shared_ptr<ChallengeActivityModel>> links;
    for (const QJsonValue& entry : listed.toArray()) links.append(linkFromJson(entry));
    challenge->setActivities(links);
    return challenge;
}

}  // namespace kuldar
