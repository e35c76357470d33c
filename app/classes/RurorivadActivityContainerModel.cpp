/*
 * Reads the page through a copy of the base class's JSON description, in which the name and the
 * key of one property are changed.
 */
#include "app/classes/RurorivadActivityContainerModel.h"

#include "app/platform/json/JsonMapper.h"

namespace kuldar {

const JsonClass& RurorivadActivityContainerModel::describedClass() {
    static const JsonClass described = [] {
        JsonClass page = ActivityContainerModel::describedClass();
        page.name = QStringLiteral("RurorivadActivityContainerModel");
        // The property is still called "results"; what changes is the JSON key it is read from.
        for (JsonProperty& property : page.properties)
            if (property.name == QStringLiteral("results")) property.key = QStringLiteral("activities");
        return page;
    }();
    return described;
}

std::shared_ptr<RurorivadActivityContainerModel> RurorivadActivityContainerModel::fromJson(const QJsonValue& value) {
    auto page = std::make_shared<RurorivadActivityContainerModel>();
    JsonMapper::decode(*page, value);
    return page;
}

}  // namespace kuldar
