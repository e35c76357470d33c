/*
 * Maps pages of challenges and joins them into one growing list. A new container is filled by the
 * shared reading step, which takes the described fields through the mapper and each challenge
 * through its own reader. Joining then builds another container and leaves both of its sources as
 * they were.
 */
#include "app/content/ChallengeContainerModel.h"

#include "app/platform/json/JsonMapper.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kuldar {

const JsonClass& ChallengeContainerModel::describedClass() {
    static const JsonClass described{QStringLiteral("ChallengeContainerModel"),
                                     {{QStringLiteral("count"), {}, JsonType::Integer}, {QStringLiteral("next")}, {QStringLiteral("previous")}}};
    return described;
}

std::shared_ptr<ChallengeContainerModel> ChallengeContainerModel::fromJson(const QJsonValue& value) {
    auto page = std::make_shared<ChallengeContainerModel>();
    page->read(value, QStringLiteral("results"));
    return page;
}

void ChallengeContainerModel::read(const QJsonValue& value, const QString& resultsKey) {
    JsonMapper::decode(*this, value);
    const QJsonValue listed = value.toObject().value(resultsKey);
    // A missing or null list is accepted and leaves the results untouched; another kind of value,
    // such as an object, is an error.
    if (listed.isUndefined() || listed.isNull()) return;
    if (!listed.isArray()) throw JsonMapper::error(JsonMapper::WrongKind, jsonClass().name + QStringLiteral(".") + resultsKey, QStringLiteral("is not a list"));
    // Gathered apart first, so an entry that throws leaves results_ as it was.
    QList<std::shared_ptr<ChallengeModel>> entries;
    for (const QJsonValue& entry : listed.toArray()) entries.append(ChallengeModel::fromJson(entry));
    results_ = entries;
}

std::shared_ptr<ChallengeContainerModel> ChallengeContainerModel::appending(const ChallengeContainerModel& loaded, const ChallengeContainerModel& page) {
    auto merged = std::make_shared<ChallengeContainerModel>();
    // Only the next address is carried over; count and previous stay unset in the joined
    // container.
    merged->setJsonValue(QStringLiteral("next"), page.jsonValue(QStringLiteral("next")));
    merged->results_ = loaded.results_ + page.results_;
    return merged;
}

}  // namespace kuldar
