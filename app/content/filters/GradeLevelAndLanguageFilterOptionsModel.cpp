/*
 * Tells the mapper how to build the two nested parts of the activity options, a list of language
 * entries and a single grade scale.
 */
#include "app/content/filters/GradeLevelAndLanguageFilterOptionsModel.h"

#include "app/platform/json/JsonMapper.h"

namespace kuldar {

const JsonClass& GradeLevelAndLanguageFilterOptionsModel::describedClass() {
    // Built once; the scale is stored as "gradeLevels" but read from the key "ages".
    static const JsonClass described = BaseModel::describedClass(
        QStringLiteral("GradeLevelAndLanguageFilterOptionsModel"),
        {{QStringLiteral("languages"), {}, JsonType::ObjectList,
          [](const QJsonObject& object) -> JsonModelPtr { return JsonMapper::decodeAs<LanguageFilterOptionModel>(object); }},
         {QStringLiteral("gradeLevels"), QStringLiteral("ages"), JsonType::Object,
          [](const QJsonObject& object) -> JsonModelPtr { return JsonMapper::decodeAs<GradeLevelsFilterOptionsModel>(object); }}});
    return described;
}

}  // namespace kuldar
