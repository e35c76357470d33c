/*
 * Reads a categorised sound list from a JSON resource and resolves an identifier to one sound
 * name. The shared manager loads its list once, and lookups then go from soundForAnimation()
 * through assetFromCategories(), with a random draw where a whole category is meant. A list that
 * fails to load becomes an empty one, so lookups find nothing.
 */
#include "app/program/runtime/CanvasAssetManager.h"

#include "app/platform/ResourceBundle.h"

#include <QFile>
#include <QJsonDocument>
#include <QRandomGenerator>

namespace kuldar {

CanvasAssetManager& CanvasAssetManager::sharedInstance()
{
    // Lives as long as the process, like the audio player that plays its sounds.
    static auto* const manager =
        new CanvasAssetManager(loadAssetsWithFilename(tx5dAnimationSoundList).value_or(QList<AssetCategoryModel>{}));
    return *manager;
}

CanvasAssetManager::CanvasAssetManager(QList<AssetCategoryModel> tx5dAnimationSounds)
    : tx5dAnimationSounds_(std::move(tx5dAnimationSounds))
{
}

std::optional<QList<AssetCategoryModel>> CanvasAssetManager::loadAssetsWithFilename(const QString& name)
{
    const auto bundle = ResourceBundle::nativeResourceBundle();
    const QString path = bundle ? bundle->pathForResource(name, QStringLiteral("json")) : QString();
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    // Text that is not JSON needs no check of its own: it gives an empty object, whose
    // "categories" is undefined and fails the array test.
    const QJsonValue categories = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("categories"));
    if (!categories.isArray()) return std::nullopt;
    QList<AssetCategoryModel> models;
    for (const auto& category : categories.toArray()) {
        // One category that is not an object rejects the whole file, whereas a bad item inside a
        // category is merely skipped.
        if (!category.isObject()) return std::nullopt;
        models.append(AssetCategoryModel::fromJson(category.toObject()));
    }
    return models;
}

std::optional<AssetModel> CanvasAssetManager::assetFromCategories(const QList<AssetCategoryModel>& categories,
                                                                  const QString& identifier)
{
    if (identifier == randomIdentifier) {
        if (categories.isEmpty()) return std::nullopt;
        // The draw is even over categories, not sounds. With one category of 1 sound and another
        // of 4, the single sound comes up half the time and each of the others one time in eight.
        return randomAssetFromCategory(categories.at(QRandomGenerator::global()->bounded(categories.size())));
    }
    for (const AssetCategoryModel& category : categories) {
        // A matching category ends the search even when it is empty, and then the result is none.
        if (category.identifier == identifier) return randomAssetFromCategory(category);
        for (const AssetModel& item : category.items) {
            if (item.identifier == identifier) return item;
        }
    }
    return std::nullopt;
}

std::optional<AssetModel> CanvasAssetManager::randomAssetFromCategory(const AssetCategoryModel& category)
{
    if (category.items.isEmpty()) return std::nullopt;
    return category.items.at(QRandomGenerator::global()->bounded(category.items.size()));
}

std::optional<QString> CanvasAssetManager::soundForAnimation(const QString& identifier)
{
    const auto found = assetFromCategories(tx5dAnimationSounds_, identifier);
    // An empty sound name counts as no sound.
    if (!found || !found->asset || found->asset->isEmpty()) return std::nullopt;
    return found->asset;
}

}  // namespace kuldar
