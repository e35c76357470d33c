#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace kuldar {

// The content's models have an AssetModel class of their own: this one lives in a namespace of
// its own so that the two never share a symbol in one executable.
namespace runtime {

// One sound of an asset list: the animation identifier it goes with and the sound's name (the
// resource without its "mp3" extension).
struct AssetModel {
    QString identifier;
    std::optional<QString> asset;

    // Entries that are missing or not texts stay empty.
    static AssetModel fromJson(const QJsonObject& json)
    {
        AssetModel model;
        model.identifier = json.value(QStringLiteral("identifier")).toString();
        if (const auto asset = json.value(QStringLiteral("asset")); asset.isString()) model.asset = asset.toString();
        return model;
    }

    friend bool operator==(const AssetModel&, const AssetModel&) = default;
};

}  // namespace runtime

using runtime::AssetModel;

}  // namespace kuldar
