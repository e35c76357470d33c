/*
 * Describes how one picture size is read from JSON: the "url" key fills imageUrl after passing
 * through ContentJsonHooks::secureAddresses, width and height keep their own names, and fromJson
 * has the mapper build the object from that table.
 */
#include "app/content/records/ImageModel.h"

#include "app/content/records/ContentJsonHooks.h"
#include "app/platform/json/JsonMapper.h"

namespace kuldar {

const JsonClass& ImageModel::describedClass() {
    static const JsonClass described{
        QStringLiteral("ImageModel"),
        {{QStringLiteral("imageUrl"), QStringLiteral("url"), JsonType::Text, {},
          [](JsonModel&, const QJsonValue& value) { return ContentJsonHooks::secureAddresses(value); }},
         {QStringLiteral("width"), {}, JsonType::Number},
         {QStringLiteral("height"), {}, JsonType::Number}}};
    return described;
}

std::shared_ptr<ImageModel> ImageModel::fromJson(const QJsonObject& object) { return JsonMapper::decodeAs<ImageModel>(object); }

}  // namespace kuldar
