/*
 * Describes how a tag is read from JSON and decodes one; identifier comes from the key "id", while
 * title and url use their own names.
 */
#include "app/content/records/TagModel.h"

#include "app/platform/json/JsonMapper.h"

namespace kuldar {

const JsonClass& TagModel::describedClass() {
    static const JsonClass described{QStringLiteral("TagModel"),
                                     {{QStringLiteral("identifier"), QStringLiteral("id")}, {QStringLiteral("title")}, {QStringLiteral("url")}}};
    return described;
}

std::shared_ptr<TagModel> TagModel::fromJson(const QJsonObject& object) { return JsonMapper::decodeAs<TagModel>(object); }

}  // namespace kuldar
