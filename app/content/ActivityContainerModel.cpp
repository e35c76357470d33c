/*
 * Decodes one page of activities and joins pages into a longer list. Joining builds a new
 * container, so holders of the earlier one see no change.
 */
#include "app/content/ActivityContainerModel.h"

#include "app/platform/json/JsonMapper.h"

namespace kuldar {

const JsonClass& ActivityContainerModel::describedClass() {
    static const JsonClass described = pageClass(QStringLiteral("ActivityContainerModel"), [](const QJsonObject& object) -> JsonModelPtr {
        return ActivityModel::fromJson(object);
    });
    return described;
}

std::shared_ptr<ActivityContainerModel> ActivityContainerModel::fromJson(const QJsonValue& value) {
    auto page = std::make_shared<ActivityContainerModel>();
    JsonMapper::decode(*page, value);
    return page;
}

std::shared_ptr<ActivityContainerModel> ActivityContainerModel::appending(const ActivityContainerModel& loaded, const ActivityContainerModel& page) {
    auto merged = std::make_shared<ActivityContainerModel>();
    // The link comes from the newer page, even when it has none, which ends the paging: 20 loaded
    // activities and a last page of 5 give 25 and no next link.
    merged->setJsonValue(QStringLiteral("next"), page.jsonValue(QStringLiteral("next")));
    merged->setJsonObjects(QStringLiteral("results"), loaded.jsonObjects(QStringLiteral("results")) + page.jsonObjects(QStringLiteral("results")));
    return merged;
}

}  // namespace kuldar
