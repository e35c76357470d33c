/*
 * Checks that registering the popup scenes lets the popups storyboard build the animation and the
 * container popup by identifier. Both instances must come back with their outlets set before any
 * configure call, the animation popup also with its view loaded and its width worked out.
 */
#include "tests/app/ui/popups/base/PopupFixture.h"

#include "app/platform/SceneRegistry.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/popups/base/PopupScenes.h"
#include "app/ui/popups/base/PopupViewControllerAnimation.h"
#include "app/ui/popups/base/PopupViewControllerContainer.h"

#include <memory>

using namespace kuldar;

namespace {

class PopupScenesTest : public test::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        PopupScenes::registerScenes(SceneRegistry::shared());
    }
};

TEST_F(PopupScenesTest, PopupsComeFromTheirStoryboardAwokenAndReadyToConfigure) {
    std::unique_ptr<PopupViewControllerAnimation> animation(
        Storyboard::popups().instantiateAs<PopupViewControllerAnimation>("AnimationTitleTop"));
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->transitioningDelegate(), animation.get());
    EXPECT_TRUE(animation->isViewLoaded());
    EXPECT_NE(animation->animationTitleLabel(), nullptr);
    // 450 is the full card width, which takes a key window at least 500 wide, since the card never
    // exceeds nine tenths of it.
    EXPECT_EQ(animation->preferredContentSize().width(), 450);

    std::unique_ptr<PopupViewControllerContainer> container(
        Storyboard::popups().instantiateAs<PopupViewControllerContainer>("Container"));
    ASSERT_NE(container, nullptr);
    EXPECT_NE(container->containerView(), nullptr);
    EXPECT_EQ(container->modalPresentationStyle(), PresentationStyle::Custom);
}

}  // namespace
