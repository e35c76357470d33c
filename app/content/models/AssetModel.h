#pragma once

#include "app/platform/json/JsonClass.h"
#include "app/platform/json/JsonObject.h"

#include <QJsonObject>

#include <optional>

namespace kuldar {

// One entry of a canvas asset category: the asset's identifier and the asset itself, both texts.
class AssetModel : public JsonObject {
public:
    static const JsonClass& describedClass();
    const JsonClass& jsonClass() const override { return describedClass(); }
    static std::shared_ptr<AssetModel> fromJson(const QJsonObject& object);

    std::optional<QString> identifier() const { return text(QStringLiteral("identifier")); }
    void setIdentifier(const std::optional<QString>& value) { setOptional(QStringLiteral("identifier"), value); }
    std::optional<QString> asset() const { return text(QStringLiteral("asset")); }
    void setAsset(const std::optional<QString>& value) { setOptional(QStringLiteral("asset"), value); }
};

}  // namespace kuldar
