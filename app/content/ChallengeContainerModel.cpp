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
    JsonMapper::decode(*page, value);
    const QJsonValue listed = value.toObject().value(QStringLiteral("results"));
    if (listed.isUndefined() || listed.isNull()) return page;
    if (!listed.isArray())
        throw JsonMapper::error(JsonMapper::WrongKind, QStringLiteral("ChallengeContainerModel.results"), QStringLiteral("is not a list"));
    for (const QJsonValue& entry : listed.toArray()) page->results_.append(ChallengeModel::fromJson(entry));
    return page;
}

std::shared_ptr<ChallengeContainerModel> ChallengeContainerModel::appending(const ChallengeContainerModel& loaded, const ChallengeContainerModel& page) {
    auto merged = std::make_shared<ChallengeContainerModel>();
    merged->setJsonValue(QStringLiteral("next"), page.jsonValue(QStringLiteral("next")));
    merged->results_ = loaded.results_ + page.results_;
    return merged;
}

}  // namespace kuldar
