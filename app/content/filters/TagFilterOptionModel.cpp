/*
 * Describes a tag record and decodes a reply array into a typed list, naming the class from that
 * one description.
 */
#include "app/content/filters/TagFilterOptionModel.h"

#include "app/platform/json/JsonMapper.h"

namespace kuldar {

const JsonClass& TagFilterOptionModel::describedClass() {
    // "value" needs its own key because the service calls it "slug"; "title" has none, so the
    // base's snake-case rule gives "title".
    static const JsonClass described =
        BaseModel::describedClass(QStringLiteral("TagFilterOptionModel"), {{QStringLiteral("value"), QStringLiteral("slug")}, {QStringLiteral("title")}});
    return described;
}

QList<std::shared_ptr<TagFilterOptionModel>> TagFilterOptionModel::listFromJson(const QJsonValue& reply) {
    QList<std::shared_ptr<TagFilterOptionModel>> list;
    const JsonDecoder element = [](const QJsonObject& object) -> JsonModelPtr { return JsonMapper::decodeAs<TagFilterOptionModel>(object); };
    for (const JsonModelPtr& model : JsonMapper::decodeList(reply, element, describedClass().name))
        list.append(std::static_pointer_cast<TagFilterOptionModel>(model));
    return list;
}

}  // namespace kuldar
