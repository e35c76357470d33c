/*
 * Describes a JSON record keyed by "id" and "abbreviation", and decodes a reply array into a typed
 * list under that same class name.
 */
#include "app/content/filters/JurisdictionFilterOptionModel.h"

#include "app/platform/json/JsonMapper.h"

namespace kuldar {

const JsonClass& JurisdictionFilterOptionModel::describedClass() {
    static const JsonClass described =
        DisplayNameValueModel::describedClass(QStringLiteral("JurisdictionFilterOptionModel"), QStringLiteral("id"), QStringLiteral("abbreviation"));
    return described;
}

QList<std::shared_ptr<JurisdictionFilterOptionModel>> JurisdictionFilterOptionModel::listFromJson(const QJsonValue& reply) {
    QList<std::shared_ptr<JurisdictionFilterOptionModel>> list;
    const JsonDecoder element = [](const QJsonObject& object) -> JsonModelPtr {
        return JsonMapper::decodeAs<JurisdictionFilterOptionModel>(object);
    };
    // The mapper returns base pointers; the static cast is valid because the element decoder above
    // makes nothing but this class.
    for (const JsonModelPtr& model : JsonMapper::decodeList(reply, element, describedClass().name))
        list.append(std::static_pointer_cast<JurisdictionFilterOptionModel>(model));
    return list;
}

}  // namespace kuldar
