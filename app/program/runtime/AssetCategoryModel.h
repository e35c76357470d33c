#pragma once

#include "app/program/runtime/AssetModel.h"

#include <QJsonArray>
#include <QList>

namespace kuldar {

// A category of an asset list: its identifier and its sounds.
struct AssetCategoryModel {
    QString identifier;
    QList<AssetModel> items;

    // Entries that are missing or of another kind stay empty; items that are not objects are
    // left out.
    static AssetCategoryModel fromJson(const QJsonObject& json)
    {
        AssetCategoryModel model;
        model.identifier = json.value(QStringLiteral("identifier")).toString();
        for (const auto& item : json.value(QStringLiteral("items")).toArray()) {
            if (item.isObject()) model.items.append(AssetModel::fromJson(item.toObject()));
        }
        return model;
    }
};

}  // namespace kuldar
