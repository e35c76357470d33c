#pragma once

#include "app/platform/json/JsonClass.h"
#include "app/platform/json/JsonObject.h"

namespace kuldar {

// One size of a picture: its address (always over https once read), width and height in pixels.
class ImageModel : public JsonObject {
public:
    static const JsonClass& describedClass();
    const JsonClass& jsonClass() const override { return describedClass(); }
    static std::shared_ptr<ImageModel> fromJson(const QJsonObject& object);

    std::optional<QString> imageUrl() const { return text(QStringLiteral("imageUrl")); }
    void setImageUrl(const std::optional<QString>& url) { setOptional(QStringLiteral("imageUrl"), url); }
    double width() const { return number(QStringLiteral("width")).value_or(0); }
    double height() const { return number(QStringLiteral("height")).value_or(0); }
};

}  // namespace kuldar
