// The TX-5D's animation sounds: the lookup rules over a list of our own, and the shipped list.
#include "app/program/runtime/CanvasAssetManager.h"
#include "tests/app/program/runtime/AudioTestDoubles.h"

#include <set>

namespace kuldar::test {
namespace {

AssetModel asset(const char* identifier, const char* sound)
{
    return {QString::fromLatin1(identifier), QString::fromLatin1(sound)};
}

// One item of "sad" is identified as "happy", the name of a category, to show which match wins;
// "empty" covers a category with nothing to draw.
const QList<AssetCategoryModel> categories{
    {QStringLiteral("happy"), {asset("1", "tx5d_happy"), asset("2", "tx5d_chirp")}},
    {QStringLiteral("sad"), {asset("3", "tx5d_sad"), asset("happy", "later_item")}},
    {QStringLiteral("empty"), {}},
};

// A draw is random, so the lookup is repeated and the distinct results collected. With two equally
// likely items, the chance that 200 draws miss one of them is about 1 in 2 to the power 199.
std::set<QString> soundsFound(const QList<AssetCategoryModel>& list, const QString& identifier)
{
    std::set<QString> found;
    for (int draw = 0; draw < 200; ++draw) {
        const auto model = CanvasAssetManager::assetFromCategories(list, identifier);
        // Tells an item that has no sound apart from finding no item at all.
        found.insert(model ? model->asset.value_or(QStringLiteral("(no sound)")) : QStringLiteral("(none)"));
    }
    return found;
}

using CanvasAssetManagerTest = AudioPlayerTest;

TEST_F(CanvasAssetManagerTest, ACategoryPicksOneOfItsOwnEvenWhenALaterItemHasItsName)
{
    // The category's name beats the item of the same name in "sad": later_item must not turn up in
    // any draw.
    EXPECT_EQ(soundsFound(categories, QStringLiteral("happy")), (std::set<QString>{"tx5d_happy", "tx5d_chirp"}));
    // No category is called "3", so the item with that identifier is found, and it has just one
    // sound.
    EXPECT_EQ(soundsFound(categories, QStringLiteral("3")), std::set<QString>{"tx5d_sad"});
    EXPECT_EQ(soundsFound(categories, QStringLiteral("sad")), (std::set<QString>{"tx5d_sad", "later_item"}));
    EXPECT_EQ(soundsFound(categories, QStringLiteral("empty")), std::set<QString>{"(none)"});
    EXPECT_EQ(soundsFound(categories, QStringLiteral("9")), std::set<QString>{"(none)"});
    EXPECT_EQ(soundsFound(categories, QStringLiteral("random")), std::set<QString>{"(none)"}) << "case matters";
}

TEST_F(CanvasAssetManagerTest, RandomDrawsFromEveryCategoryAndFromNothingGivesNone)
{
    // Leaves out the empty category, so that no draw can land where there is nothing to pick and
    // add "(none)" to the set.
    const QList<AssetCategoryModel> filled{categories.at(0), categories.at(1)};
    EXPECT_EQ(soundsFound(filled, QStringLiteral("Random")),
              (std::set<QString>{"tx5d_happy", "tx5d_chirp", "tx5d_sad", "later_item"}));
    EXPECT_EQ(soundsFound({}, QStringLiteral("Random")), std::set<QString>{"(none)"});
    EXPECT_FALSE(CanvasAssetManager::randomAssetFromCategory(categories.at(2)));
}

TEST_F(CanvasAssetManagerTest, TheShippedListNamesSoundsTheBundleHas)
{
    const auto shipped = CanvasAssetManager::loadAssetsWithFilename(CanvasAssetManager::tx5dAnimationSoundList);
    ASSERT_TRUE(shipped.has_value());
    ASSERT_FALSE(shipped->isEmpty());
    for (const auto& category : *shipped) {
        EXPECT_FALSE(category.identifier.isEmpty());
        for (const auto& item : category.items) {
            ASSERT_TRUE(item.asset.has_value()) << item.identifier.toStdString();
            // Ties the list to the bundle: a name without a sound file would leave its animation
            // silent.
            EXPECT_FALSE(CanvasAudioPlayer::soundFile(*item.asset).isEmpty()) << item.asset->toStdString();
        }
    }
    CanvasAssetManager manager(*shipped);
    // Asked just once, as this identifier has a single expected sound and needs no repeated draws.
    EXPECT_EQ(manager.soundForAnimation(QStringLiteral("3")), QStringLiteral("tx5d_sad"));
    EXPECT_FALSE(manager.soundForAnimation(QStringLiteral("no such animation")));
    // The shared instance must hold as many categories as the list loaded directly above.
    EXPECT_EQ(CanvasAssetManager::sharedInstance().TX5DAnimationSounds().size(), shipped->size());
}

TEST_F(CanvasAssetManagerTest, AMissingOrMalformedListIsNone)
{
    EXPECT_FALSE(CanvasAssetManager::loadAssetsWithFilename(QStringLiteral("no-such-list")));
    // A bundle file that is JSON but not an asset list.
    EXPECT_FALSE(CanvasAssetManager::loadAssetsWithFilename(QStringLiteral("Info")));
    // Another bundle name that yields no asset list; the answer is none, not an empty list.
    EXPECT_FALSE(CanvasAssetManager::loadAssetsWithFilename(QStringLiteral("kest_arrows")));
    CanvasAssetManager empty({});
    // Even the random request, which accepts any category, has nothing to choose from here.
    EXPECT_FALSE(empty.soundForAnimation(QStringLiteral("Random")));

    const CanvasAssetManager withoutSound({{QStringLiteral("c"), {AssetModel{QStringLiteral("1"), std::nullopt}}}});
    EXPECT_FALSE(const_cast<CanvasAssetManager&>(withoutSound).soundForAnimation(QStringLiteral("1")))
        << "an item without a sound plays nothing";
}

}  // namespace
}  // namespace kuldar::test
