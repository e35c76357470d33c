/*
 * Gives typed access to one picture's sizes, which JsonObject holds under their key names; content
 * items read the large and thumbnail sizes for their addresses.
 */
#pragma once

#include "app/content/records/ImageModel.h"

namespace kuldar {

// One picture in its sizes: large, regular, small and thumbnail, each an ImageModel or none.
class ImageContainerModel : public JsonObject {
public:
    static const JsonClass& describedClass();
    const JsonClass& jsonClass() const override { return describedClass(); }
    static std::shared_ptr<ImageContainerModel> fromJson(const QJsonObject& object);

    // A size can be none, so callers test the pointer before asking for its address.
    std::shared_ptr<ImageModel> large() const { return object<ImageModel>(QStringLiteral("large")); }
    std::shared_ptr<ImageModel> regular() const { return object<ImageModel>(QStringLiteral("regular")); }
    std::shared_ptr<ImageModel> small() const { return object<ImageModel>(QStringLiteral("small")); }
    std::shared_ptr<ImageModel> thumbnail() const { return object<ImageModel>(QStringLiteral("thumbnail")); }
    // The single picture travels as a one-element list, under the same key that large() reads.
    void setLarge(std::shared_ptr<ImageModel> image) { setJsonObjects(QStringLiteral("large"), {image}); }
    void setThumbnail(std::shared_ptr<ImageModel> image) { setJsonObjects(QStringLiteral("thumbnail"), {image}); }
};

using ImageContainerList = QList<std::shared_ptr<ImageContainerModel>>;

}  // namespace kuldar
