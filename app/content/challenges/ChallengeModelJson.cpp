// The service's challenge reply, read into a challenge.
#include "app/content/challenges/ChallengeModel.h"

#include "app/foundation/util/JsonValueTransformer.h"
#include "app/platform/json/JsonMapper.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

namespace kuldar {

namespace {

// A missing, null or non-text value becomes none. A bare toString would turn it into an empty text
// that looks like a present value; a numeric id such as 12 also gives none.
std::optional<QString> textOf(const QJsonValue& value) { return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt; }

// An entry that is no object throws and so rejects the whole reply, while a missing or mistyped
// field inside an entry is tolerated: addresses become none. isLocal is not set here.
std::shared_ptr<ChallengeActivityModel> linkFromJson(const QJsonValue& entry) {
    if (!entry.isObject())
        throw JsonMapper::error(JsonMapper::WrongKind, QStringLiteral("ChallengeModel.activities"), QStringLiteral("holds an entry that is no object"));
    const QJsonObject object = entry.toObject();
    auto link = std::make_shared<ChallengeActivityModel>();
    link->setActivityId(textOf(object.value(QStringLiteral("activity_id"))));
    link->setPublicActivityId(textOf(object.value(QStringLiteral("public_activity_id"))));
    link->setActivityUrl(textOf(object.value(QStringLiteral("activity_url"))));
    link->setAnswersUrl(textOf(object.value(QStringLiteral("answers_url"))));
    link->setStepsUrl(textOf(object.value(QStringLiteral("steps_url"))));
    // toInteger gives 0 for a missing value, a text or a fraction, so links without a usable order
    // share position 0.
    link->setOrder(object.value(QStringLiteral("order")).toInteger());
    return link;
}

// Null or a text of another form is none.
std::optional<QDateTime> dateOf(const QJsonValue& value) { return ChallengeModel::sharedFormatter().read(value.toString()); }

// What the workbook ranks and sorts by.
void readProgress(ChallengeModel& challenge, const QJsonObject& object) {
    // Taken as sent, without limiting it to 0 to 100; a missing value gives 0, which statusString
    // shows as "Not Started".
    challenge.setProgression(object.value(QStringLiteral("progression")).toInteger());
    // At progression 100 this date separates "Complete" from "In Review" for a challenge that is
    // not self-assigned.
    challenge.setApprovedDate(dateOf(object.value(QStringLiteral("approved"))));
    challenge.setModifiedDate(dateOf(object.value(QStringLiteral("modified"))));
}

// An absent or null list counts as empty, but any other kind throws, with the key in the error's
// path, such as "ChallengeModel.images".
QJsonArray listAt(const QJsonObject& object, const QString& key) {
    const QJsonValue listed = object.value(key);
    if (listed.isUndefined() || listed.isNull()) return {};
    if (!listed.isArray()) throw JsonMapper::error(JsonMapper::WrongKind, QStringLiteral("ChallengeModel.") + key, QStringLiteral("is not a list"));
    return listed.toArray();
}

// The first picture's addresses go to media and thumbnail as the service wrote them; the
// containers keep their own, made secure. Without a first picture both stay as they were.
void readImages(ChallengeModel& challenge, const QJsonArray& pictures) {
    if (pictures.isEmpty()) return;
    // toObject turns a first entry of another kind into an empty object, so these lines only yield
    // none; the loop below then throws for that entry.
    const QJsonObject first = pictures.first().toObject();
    challenge.setMedia(textOf(first.value(QStringLiteral("regular")).toObject().value(QStringLiteral("url"))));
    challenge.setThumbnail(textOf(first.value(QStringLiteral("thumbnail")).toObject().value(QStringLiteral("url"))));
    ImageContainerList containers;
    for (const QJsonValue& entry : pictures) {
        if (!entry.isObject())
            throw JsonMapper::error(JsonMapper::WrongKind, QStringLiteral("ChallengeModel.images"), QStringLiteral("holds an entry that is no object"));
        containers.append(ImageContainerModel::fromJson(entry.toObject()));
    }
    challenge.setImages(containers);
}

}  // namespace

const JsonDates& ChallengeModel::sharedFormatter() {
    static const JsonDates dates{JsonValueTransformer::dateFromString, JsonValueTransformer::jsonFromDate};
    return dates;
}

// Fills a new challenge and returns it only when every part could be read, so a throw leaves no
// half-read challenge with the caller. localId, databaseStatus, answers and activityIdentifier are
// not set from the reply; a caller that stores the result has to see to them.
std::shared_ptr<ChallengeModel> ChallengeModel::fromJson(const QJsonValue& reply) {
    if (!reply.isObject()) throw JsonMapper::error(JsonMapper::NotAnObject, QStringLiteral("ChallengeModel"), QStringLiteral("is not an object"));
    const QJsonObject object = reply.toObject();
    auto challenge = std::make_shared<ChallengeModel>();
    challenge->setIdentifier(textOf(object.value(QStringLiteral("id"))));
    challenge->setName(textOf(object.value(QStringLiteral("name"))));
    challenge->setChallengeDescription(textOf(object.value(QStringLiteral("description"))));
    // toBool accepts only a JSON true; a number 1 or a text "true" reads as false.
    challenge->setSelfAssignedChallenge(object.value(QStringLiteral("is_myself")).toBool());
    challenge->setFavoriteCount(object.value(QStringLiteral("like_count")).toInteger());
    readProgress(*challenge, object);
    readImages(*challenge, listAt(object, QStringLiteral("images")));
    QList<std::shared_ptr<ChallengeActivityModel>> links;
    for (const QJsonValue& entry : listAt(object, QStringLiteral("activities"))) links.append(linkFromJson(entry));
    // Without links the field is not written at all and stays as the new record has it.
    if (!links.isEmpty()) challenge->setActivities(links);
    return challenge;
}

}  // namespace kuldar
