/*
 * Ties the service's class objects to ClassModel by one description, built on first use and shared
 * by all instances, which decoding follows and whose property names the header's getters and
 * setters repeat.
 */
#include "app/content/classes/ClassModel.h"

#include "app/platform/StringTable.h"
#include "app/content/models/ServiceKeys.h"
#include "app/platform/json/JsonMapper.h"

namespace kuldar {

const JsonClass& ClassModel::describedClass() {
    static const JsonClass described = BaseModel::describedClass(
        QStringLiteral("ClassModel"),
        {{QStringLiteral("identifier"), QStringLiteral("id"), JsonType::Text, {}, ServiceKeys::identifierText},
         {QStringLiteral("name")},
         {QStringLiteral("active"), {}, JsonType::Boolean},
         {QStringLiteral("students"), {}, JsonType::ObjectList,
          [](const QJsonObject& object) -> JsonModelPtr { return ClassStudentModel::fromJson(object); }}});
    return described;
}

std::shared_ptr<ClassModel> ClassModel::fromJson(const QJsonObject& object) { return JsonMapper::decodeAs<ClassModel>(object); }

// The fallback is only the answer, not stored: the name property stays unset after the call.
QString ClassModel::name() const { return text(QStringLiteral("name")).value_or(localized(QStringLiteral("None"))); }

}  // namespace kuldar
