/*
 * Checks that storyboards are names through which screens are made from the shared SceneRegistry.
 * A test registers a factory under a storyboard and an identifier, then asks the storyboard for
 * that screen; a scene without a factory comes out as a placeholder.
 */
#include "app/platform/PlaceholderScreen.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/ViewController.h"
#include "app/ui/kit/base/Storyboard.h"

#include <gtest/gtest.h>

#include <memory>

using namespace kuldar;

namespace {
class PopupScreen : public ViewController {};

class StoryboardTest : public ::testing::Test {
protected:
    // The registry is shared by the whole process, so scenes left in it would still be found by
    // later tests, such as the one that expects a placeholder.
    void TearDown() override { SceneRegistry::shared().clear(); }
};
}  // namespace

TEST_F(StoryboardTest, AccessorsNameTheirStoryboardsInTheSceneRegistry) {
    EXPECT_EQ(Storyboard::main().name(), "Main");
    EXPECT_EQ(Storyboard::popups().name(), "Popups");
    EXPECT_EQ(Storyboard::collectionViews().name(), "CollectionViews");
    EXPECT_EQ(Storyboard::storyboardNamed(Storyboard::viRedName).name(), "ViRed");

    SceneRegistry::shared().registerScene("Popups", "AnimationTitleTop", [] { return new PopupScreen; });
    SceneRegistry::shared().registerScene("Login", "navLogin", [] { return new PopupScreen; });
    // The initial scene is what a storyboard makes when no identifier is given, so it refers to an
    // identifier registered above.
    SceneRegistry::shared().setInitialScene("Login", "navLogin");

    // The caller owns the screen it gets, hence the unique_ptr around the raw pointer.
    std::unique_ptr<ViewController> popup(Storyboard::popups().instantiateViewControllerWithIdentifier("AnimationTitleTop"));
    EXPECT_TRUE(dynamic_cast<PopupScreen*>(popup.get()));
    EXPECT_EQ(popup->storyboardName(), "Popups");
    EXPECT_EQ(popup->sceneIdentifier(), "AnimationTitleTop");
    std::unique_ptr<ViewController> login(Storyboard::storyboardNamed("Login").instantiateInitialViewController());
    EXPECT_EQ(login->sceneIdentifier(), "navLogin");
    // Same identifier, other storyboard: not the popup.
    EXPECT_EQ(Storyboard::main().instantiateAs<PopupScreen>("AnimationTitleTop"), nullptr);
}

TEST_F(StoryboardTest, SceneNotBuiltYetComesOutAsAPlaceholder) {
    std::unique_ptr<ViewController> screen(Storyboard::main().instantiateViewControllerWithIdentifier("NewMain"));
    EXPECT_TRUE(qobject_cast<PlaceholderScreen*>(screen.get()));
    EXPECT_EQ(screen->sceneIdentifier(), "NewMain");
}
