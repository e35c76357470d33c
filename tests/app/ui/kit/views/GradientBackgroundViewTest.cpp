/*
 * Checks when a gradient view takes its settings and when it holds on to old ones. The first
 * layout, brought on by showing the window, fixes colours and direction, and later layouts move
 * the frame alone. The overlay for dark style is made on going dark with the colour of that
 * moment, and is dropped on going light. Tests therefore set colours first, show the window, and
 * then change the settings to see what sticks.
 */
#include "tests/app/ui/kit/views/ViewsFixture.h"
#include "tests/support/Screenshot.h"

#include "app/platform/Window.h"
#include "app/ui/kit/views/GradientBackgroundView.h"

namespace kuldar {
namespace {

using test::colorNear;
using test::pixel;
using test::screenshot;

class GradientBackground : public test::ViewsFixture {
protected:
    void SetUp() override {
        test::ViewsFixture::SetUp();
        window.resize(200, 100);
        // The style is pinned to light so that a machine running in dark mode does not bring in
        // the overlay.
        window.setOverrideUserInterfaceStyle(InterfaceStyle::Light);
        view = new GradientBackgroundView(&window);
        view->setGeometry(0, 0, 200, 100);
    }

    Window window;
    // The window is the view's parent and deletes it, so the fixture holds a plain pointer.
    GradientBackgroundView* view = nullptr;
};

TEST_F(GradientBackground, TheFirstLayoutFixesTheGradient) {
    view->setStartColor(QColor(Qt::black));
    view->setEndColor(QColor(Qt::white));
    window.show();
    ASSERT_TRUE(view->hasGradientLayer());
    EXPECT_EQ(view->gradientLayer().colors, (QList<QColor>{Qt::black, Qt::white}));
    EXPECT_EQ(view->gradientLayer().startPoint, QPointF(0, 0));
    // Start and end points are fractions of the view's size, so (0, 0) to (1, 1) runs corner to
    // corner and the middle at (100, 50) is halfway between black and white.
    EXPECT_EQ(view->gradientLayer().endPoint, QPointF(1, 1));
    const QImage image = screenshot(*view, "gradient-background");
    EXPECT_LT(pixel(image, {1, 1}).lightness(), 20) << "dark at the top left";
    EXPECT_GT(pixel(image, {198, 98}).lightness(), 235) << "light at the bottom right";
    EXPECT_TRUE(colorNear(pixel(image, {100, 50}), QColor(128, 128, 128), 16)) << "halfway in the middle";

    view->setStartColor(QColor(Qt::red));
    view->setEndPoint({0, 1});
    // The resize forces another layout, which gives the new start colour and end point their
    // chance to be picked up; just the frame may change.
    view->resize(300, 120);
    EXPECT_EQ(view->gradientLayer().colors.front(), QColor(Qt::black)) << "later colours are not carried over";
    EXPECT_EQ(view->gradientLayer().endPoint, QPointF(1, 1));
    EXPECT_EQ(view->gradientLayer().frame, QRectF(0, 0, 300, 120)) << "the frame follows the size";
}

TEST_F(GradientBackground, OneColourDrawsNoGradient) {
    view->setStartColor(QColor(Qt::red));
    window.show();
    EXPECT_TRUE(view->hasGradientLayer());
    // With the end colour unset the layer is still created, but it gets no colours and so has
    // nothing to draw.
    EXPECT_TRUE(view->gradientLayer().colors.isEmpty());
}

TEST_F(GradientBackground, TheDarkOverlayKeepsItsColourUntilTheStyleGoesLight) {
    view->setStartColor(QColor(Qt::black));
    view->setEndColor(QColor(Qt::white));
    view->setOverlayColor(QColor(0, 0, 255, 128));
    window.show();
    EXPECT_FALSE(view->transparentLayerColor()) << "no overlay in light style";

    window.setOverrideUserInterfaceStyle(InterfaceStyle::Dark);
    ASSERT_EQ(view->transparentLayerColor(), QColor(0, 0, 255, 128));
    EXPECT_EQ(view->transparentLayerFrame(), QRectF(0, 0, 200, 100));
    const QImage dark = screenshot(*view, "gradient-background-dark");
    // The corner is nearly white below the overlay. Blue at alpha 128 brings red and green down to
    // about 127 and leaves blue at 255, well beyond the margin of 60.
    EXPECT_GT(pixel(dark, {198, 98}).blue(), pixel(dark, {198, 98}).red() + 60) << "the overlay over the gradient";

    view->setOverlayColor(QColor(Qt::green));
    // The layout after the colour change updates the overlay's frame but not its colour.
    view->resize(220, 100);
    EXPECT_EQ(view->transparentLayerColor(), QColor(0, 0, 255, 128)) << "the overlay keeps its colour";
    EXPECT_EQ(view->transparentLayerFrame(), QRectF(0, 0, 220, 100));

    // Going light removes the overlay, and with it the remembered blue. Going dark again makes a
    // new one, which takes the green set in the meantime.
    window.setOverrideUserInterfaceStyle(InterfaceStyle::Light);
    EXPECT_FALSE(view->transparentLayerColor());
    window.setOverrideUserInterfaceStyle(InterfaceStyle::Dark);
    EXPECT_EQ(view->transparentLayerColor(), QColor(Qt::green)) << "a new overlay takes the colour of its time";
}

TEST_F(GradientBackground, DarkWithoutAnOverlayColourAddsNothing) {
    // The overlay needs both the dark style and a colour; here the style is dark before the first
    // layout and no colour was set.
    window.setOverrideUserInterfaceStyle(InterfaceStyle::Dark);
    window.show();
    EXPECT_FALSE(view->transparentLayerColor());
}

}  // namespace
}  // namespace kuldar
