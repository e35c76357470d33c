#pragma once

#include "app/program/runtime/AssetCategoryModel.h"
#include "app/robot/wrapper/RobotAnimationSounds.h"

#include <optional>

namespace kuldar {

// The sounds the computer plays for the TX-5D's animations, grouped in categories, from the
// bundle's "tx5d-animation-sound-list.json": {"categories": [{"identifier", "items":
// [{"identifier", "asset"}]}]}. It finds the sound for an animation identifier or picks one at
// random. Main thread only.
class CanvasAssetManager : public RobotAnimationSounds {
public:
    static inline const QString tx5dAnimationSoundList = QStringLiteral("tx5d-animation-sound-list");
    static inline const QString randomIdentifier = QStringLiteral("Random");

    // The one manager, made on first use with the list loaded; it lives for the process.
    static CanvasAssetManager& sharedInstance();

    explicit CanvasAssetManager(QList<AssetCategoryModel> tx5dAnimationSounds);

    // The categories of the bundle's JSON file of that name; none when it is missing or not an
    // object with a list of category objects under "categories".
    static std::optional<QList<AssetCategoryModel>> loadAssetsWithFilename(const QString& name);
    // "Random": a random sound of a random category. Otherwise, walking the categories in order,
    // a random sound of the first category of that identifier or the first item of it, whichever
    // comes first; none when nothing matches.
    static std::optional<AssetModel> assetFromCategories(const QList<AssetCategoryModel>& categories,
                                                         const QString& identifier);
    // Each item equally likely; none for a category without items.
    static std::optional<AssetModel> randomAssetFromCategory(const AssetCategoryModel& category);

    const QList<AssetCategoryModel>& TX5DAnimationSounds() const { return tx5dAnimationSounds_; }

    // RobotAnimationSounds: the found item's sound, none when it names none.
    std::optional<QString> soundForAnimation(const QString& identifier) override;

private:
    QList<AssetCategoryModel> tx5dAnimationSounds_;
};

}  // namespace kuldar
