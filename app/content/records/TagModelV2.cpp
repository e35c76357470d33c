/*
 * Describes how a version-2 tag is read from JSON and decodes one; identifier comes from the key
 * "id", name and slug from keys of the same name.
 */
#include "app/content/records/TagModelV2.h"

#include "app/platform/json/JsonMapper.h"

namespace kuldar {

const JsonClass& TagModelV2::describedClass() {
    static const JsonClass described{QStringLiteral("TagModelV2"),
                                     {{QStringLiteral("identifier"), QStringLiteral("id")}, {QStringLiteral("name")}, {QStringLiteral("slug")}}};
    return described;
}

std::shared_ptr<TagModelV2> TagModelV2::fromJson(const QJsonObject& object) { return JsonMapper::decodeAs<TagModelV2>(object); }

}  // namespace kuldar
