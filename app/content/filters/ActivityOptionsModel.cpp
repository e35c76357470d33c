/*
 * Reads the service's activity options reply into a model that holds one nested object, taken from
 * "activity_model_options" and decoded by that object's own model.
 */
#include "app/content/filters/ActivityOptionsModel.h"

#include "app/platform/json/JsonMapper.h"

namespace kuldar {

const JsonClass& ActivityOptionsModel::describedClass() {
    // Built on the first call and shared by every later one, so the reference returned stays
    // valid.
    static const JsonClass described = BaseModel::describedClass(
        QStringLiteral("ActivityOptionsModel"),
        {{QStringLiteral("gradeLevelsAndLanguages"), QStringLiteral("activity_model_options"), JsonType::Object,
          [](const QJsonObject& object) -> JsonModelPtr { return JsonMapper::decodeAs<GradeLevelAndLanguageFilterOptionsModel>(object); }}});
    return described;
}

std::shared_ptr<ActivityOptionsModel> ActivityOptionsModel::fromJson(const QJsonValue& reply) {
    auto options = std::make_shared<ActivityOptionsModel>();
    JsonMapper::decode(*options, reply);
    return options;
}

}  // namespace kuldar
