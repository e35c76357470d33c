/*
 * Describes the four picture sizes to the JSON mapper and builds a container from one object of a
 * reply's "images" list.
 */
#include "app/content/records/ImageContainerModel.h"

#include "app/platform/json/JsonMapper.h"

namespace kuldar {

const JsonClass& ImageContainerModel::describedClass() {
    // The four rows share this decoder, so each size is read by ImageModel::fromJson; the keys
    // must match the names the header's getters ask for.
    static const JsonDecoder image = [](const QJsonObject& object) -> JsonModelPtr { return ImageModel::fromJson(object); };
    static const JsonClass described{QStringLiteral("ImageContainerModel"),
                                     {{QStringLiteral("large"), {}, JsonType::Object, image},
                                      {QStringLiteral("regular"), {}, JsonType::Object, image},
                                      {QStringLiteral("small"), {}, JsonType::Object, image},
                                      {QStringLiteral("thumbnail"), {}, JsonType::Object, image}}};
    return described;
}

std::shared_ptr<ImageContainerModel> ImageContainerModel::fromJson(const QJsonObject& object) {
    return JsonMapper::decodeAs<ImageContainerModel>(object);
}

}  // namespace kuldar
