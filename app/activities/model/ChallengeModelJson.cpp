// The service's challenge reply, read into a challenge. Only what starting an activity and ranking
// the challenge list need is read here; the workbook's fields come with the challenges' own screens.
#include "app/activities/model/ChallengeModel.h"

#include "app/platform/json/JsonMapper.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimeZone>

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

// The service's challenge dates: "yyyy-MM-dd HH:mm:ss" in UTC; null or another form is none.
std::optional<QDateTime> dateOf(const QJsonValue& value) {
    const QString text = value.toString();
    // Exactly the pattern, read in UTC (never through the local zone).
    if (text.size() != 19 || text.at(10) != QLatin1Char(' ')) return std::nullopt;
    const QDate day = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(text.mid(11), QStringLiteral("HH:mm:ss"));
    if (!day.isValid() || !time.isValid()) return std::nullopt;
    return QDateTime(day, time, QTimeZone::utc());
}

// What the workbook ranks and sorts by.
void readProgress(ChallengeModel& challenge, const QJsonObject& object) {
    challenge.setProgression(object.value(QStringLiteral("progression")).toInteger());
    challenge.setApprovedDate(dateOf(object.value(QStringLiteral("approved"))));
    challenge.setModifiedDate(dateOf(object.value(QStringLiteral("modified"))));
}

}  // namespace

std::shared_ptr<ChallengeModel> ChallengeModel::fromJson(const QJsonValue& reply) {
    if (!reply.isObject()) throw JsonMapper::error(JsonMapper::NotAnObject, QStringLiteral("ChallengeModel"), QStringLiteral("is not an object"));
    const QJsonObject object = reply.toObject();
    auto challenge = std::make_shared<ChallengeModel>();
    challenge->setIdentifier(textOf(object.value(QStringLiteral("id"))));
    challenge->setName(textOf(object.value(QStringLiteral("name"))));
    challenge->setSelfAssignedChallenge(object.value(QStringLiteral("is_myself")).toBool());
    readProgress(*challenge, object);
    const QJsonValue listed = object.value(QStringLiteral("activities"));
    if (listed.isUndefined() || listed.isNull()) return challenge;
    if (!listed.isArray()) throw JsonMapper::error(JsonMapper::WrongKind, QStringLiteral("ChallengeModel.activities"), QStringLiteral("is not a list"));
    QList<std::shared_ptr<ChallengeActivityModel>> links;
    for (const QJsonValue& entry : listed.toArray()) links.append(linkFromJson(entry));
    challenge->setActivities(links);
    return challenge;
}

}  // namespace kuldar
