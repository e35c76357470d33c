/*
 * Drives the kit's buttons through presses, resizes, state changes and style changes, and checks
 * both the values they report and the pixels they paint. Geometry is compared through image and
 * title rectangles, and colours through screenshots of small pages with a known background. The
 * refresh button also depends on the main queue and on time, so its tests run the queue and
 * advance the clock themselves. Expected colours are mostly worked out by blending the fill with
 * the page behind it.
 */
#include "tests/app/ui/kit/views/ViewsFixture.h"
#include "tests/support/Screenshot.h"

#include "app/platform/Window.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/ActivityIndicatorView.h"
#include "app/ui/kit/views/AlphaButton.h"
#include "app/ui/kit/views/ButtonTrov.h"
#include "app/ui/kit/views/FloatingButton.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/RefreshButton.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/ui/kit/views/StateColorButton.h"
#include "app/ui/kit/views/VerticalButton.h"
#include "app/ui/kit/views/ViewLayer.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLayout>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace kuldar {
namespace {

using test::colorNear;
using test::pixel;
using test::screenshot;
using Buttons = test::ViewsFixture;

// Gives an image of known size for tests that look at layout and insets rather than at the
// picture.
Image square(int side) { return ImageColor::imageWithColor(Qt::darkGreen, QSizeF(side, side)); }

TEST_F(Buttons, AnAlphaButtonFadesWhileHeld) {
    AlphaButton button;
    button.resize(80, 30);
    button.show();
    EXPECT_TRUE(button.isExclusiveTouch());
    EXPECT_FALSE(button.adjustsImageWhenHighlighted());
    EXPECT_EQ(button.highlightedAlpha(), 0.4);

    QTest::mousePress(&button, Qt::LeftButton);
    EXPECT_EQ(ViewQuadrilateral::alpha(&button), 0.4);
    // The button is still held here, so the new value must reach the widget without another press;
    // after the release the same setter leaves the widget at full alpha.
    button.setHighlightedAlpha(0.7);
    EXPECT_EQ(ViewQuadrilateral::alpha(&button), 0.7) << "a new alpha shows at once";
    QTest::mouseRelease(&button, Qt::LeftButton);
    EXPECT_EQ(ViewQuadrilateral::alpha(&button), 1.0);
    button.setHighlightedAlpha(0.2);
    EXPECT_EQ(ViewQuadrilateral::alpha(&button), 1.0) << "not held: nothing shows";
}

TEST_F(Buttons, ASolidButtonsHighlightLightensItsFill) {
    struct Row {
        std::optional<QColor> fill;
        QColor highlight;
    };
    // The usual rule multiplies the fill's alpha by 0.6: 128 becomes 77 and 255 becomes 153. White
    // gets a grey instead, and no fill at all gives a faint black.
    const Row rows[] = {
        {std::nullopt, QColor(0, 0, 0, 51)},
        {QColor(0, 0, 255, 128), QColor(0, 0, 255, 77)},
        {QColor(Qt::white), TrovColor::quevLightGray()},
        {QColor(TrovColor::quevBlue()), QColor(0, 133, 202, 153)},
    };
    for (const Row& row : rows) {
        SolidButton button;
        button.resize(60, 20);
        button.setFillColor(row.fill);
        const QColor highlight = SolidButton::highlightColorFor(row.fill);
        EXPECT_EQ(highlight.rgba(), row.highlight.rgba()) << (row.fill ? row.fill->name(QColor::HexArgb).toStdString() : "none");
        // The highlight is checked twice: as the colour the static function returns, exactly, and
        // as the pixel in the middle of the generated image, within 2 for drawing it.
        const Image background = button.backgroundImageForState(Button::Highlighted);
        ASSERT_EQ(background.size(), QSizeF(60, 20));
        EXPECT_TRUE(colorNear(background.pixels().pixelColor(30, 10), row.highlight, 2));
        EXPECT_NEAR(background.pixels().pixelColor(30, 10).alpha(), row.highlight.alpha(), 2);
    }
}

TEST_F(Buttons, ASolidButtonPaintsItsFillAsBackgroundImagesAtItsSize) {
    SolidButton button;
    EXPECT_EQ(button.cornerRadius(), 4);
    EXPECT_TRUE(ViewLayer::of(&button).masksToBounds());
    EXPECT_FALSE(ViewQuadrilateral::backgroundColor(&button)) << "never the widget's own colour";
    EXPECT_TRUE(button.isExclusiveTouch());
    // Clipping follows the radius: zero turns it off and a positive radius turns it on again.
    button.setCornerRadius(0);
    EXPECT_FALSE(ViewLayer::of(&button).masksToBounds());
    button.setCornerRadius(10);
    EXPECT_TRUE(ViewLayer::of(&button).masksToBounds());

    button.setBorderColor(QColor(Qt::red));
    button.setBorderWidth(2);
    EXPECT_EQ(button.borderColor(), QColor(Qt::red));
    EXPECT_EQ(button.borderWidth(), 2);
    button.setTitleColor(QColor(Qt::yellow));
    // A title colour for the highlighted state must leave the normal one alone, as the next check
    // shows.
    button.setTitleColor(QColor(Qt::black), Button::Highlighted);
    EXPECT_EQ(button.titleColor(), QColor(Qt::yellow));

    button.setFillColor(QColor(Qt::red));
    button.show();
    // The backgrounds are images of the button's own size, so a resize has to replace them for
    // both states; an old one would be stretched or cropped.
    button.resize(120, 40);
    EXPECT_EQ(button.backgroundImageForState(Button::Normal).size(), QSizeF(120, 40));
    button.resize(90, 30);
    EXPECT_EQ(button.backgroundImageForState(Button::Normal).size(), QSizeF(90, 30)) << "redrawn for the new size";
    EXPECT_EQ(button.backgroundImageForState(Button::Highlighted).size(), QSizeF(90, 30));

    // A change of style draws the backgrounds again.
    Window window;
    window.resize(200, 100);
    auto* onScreen = new SolidButton(&window);
    onScreen->setFillColor(QColor(Qt::red));
    onScreen->resize(50, 20);
    window.show();
    const Image before = onScreen->backgroundImageForState(Button::Normal);
    // The style opposite to the system's is chosen so that the override is a real change on a
    // light machine as well as a dark one.
    window.setOverrideUserInterfaceStyle(Window::systemUserInterfaceStyle() == InterfaceStyle::Dark ? InterfaceStyle::Light
                                                                                                      : InterfaceStyle::Dark);
    // Image identity is compared, not colour, so a redraw counts even when the fill looks the same
    // in both styles.
    EXPECT_FALSE(onScreen->backgroundImageForState(Button::Normal).isSameImage(before));
}

TEST_F(Buttons, ASolidButtonsImageKeepsItsDistanceFromTheTitle) {
    SolidButton imageOnly;
    imageOnly.setImage(square(16));
    EXPECT_EQ(imageOnly.imageEdgeInsets(), EdgeInsets{}) << "no title: insets untouched";
    imageOnly.setTitle(QStringLiteral("Go"));
    // The insets appear once both image and title are present. The 10 goes on the side facing the
    // title, which is the right here and the left in the right-to-left button below.
    EXPECT_EQ(imageOnly.imageEdgeInsets(), (EdgeInsets{4, 0, 4, 10}));

    SolidButton titled;
    titled.setLayoutDirection(Qt::RightToLeft);
    titled.setTitle(QStringLiteral("Go"));
    EXPECT_EQ(titled.imageEdgeInsets(), EdgeInsets{});
    // Here the image arrives after the title, the reverse of the first button, so either order of
    // calls has to bring the insets in.
    titled.setImage(square(16));
    EXPECT_EQ(titled.imageEdgeInsets(), (EdgeInsets{4, 10, 4, 0})) << "right to left";
}

// The standard button as users see it: filled, then held.
TEST_F(Buttons, ScreenshotsOfASolidButtonNormalAndHeld) {
    QWidget page;
    makeWhitePage(page, {220, 80});
    auto* button = new SolidButton(&page);
    button->setGeometry(20, 20, 180, 40);
    button->setFillColor(TrovColor::quevBlue());
    button->setTitle(QStringLiteral("Connect"));
    button->setTitleFont(TrovFont::mediumTrovFontOfSize(17));
    button->setTitleColor(QColor(Qt::white));
    button->setImage(ImageColor::templateImage(ImageColor::bundledImageNamed(QStringLiteral("iconRefresh"))));
    // The icon is a template image, which takes its colour from the tint rather than from its own
    // pixels.
    button->setTintColor(QColor(Qt::white));

    const QImage normal = screenshot(page, "solid-button-normal");
    EXPECT_TRUE(colorNear(pixel(normal, {30, 40}), TrovColor::quevBlue())) << "fill";
    // The button's outermost corner point lies outside the rounding, so the page shows there; the
    // wide tolerance leaves room for a smoothed edge.
    EXPECT_TRUE(colorNear(pixel(normal, {20, 20}), Qt::white, 60)) << "rounded corner";
    EXPECT_TRUE(colorNear(pixel(normal, {10, 40}), Qt::white)) << "nothing outside";

    QTest::mousePress(button, Qt::LeftButton);
    const QImage held = screenshot(page, "solid-button-held");
    // Blending over white keeps 0.6 of each channel's distance from white. The fill (0, 133, 202)
    // becomes about (102, 182, 223).
    const QColor expected = QColor::fromRgbF(1 - 0.6f * (1 - 0.0f), 1 - 0.6f * (1 - 133 / 255.0f), 1 - 0.6f * (1 - 202 / 255.0f));
    EXPECT_TRUE(colorNear(pixel(held, {30, 40}), expected, 6)) << "the fill at 0.6 over the white page";
    QTest::mouseRelease(button, Qt::LeftButton);
}

// Disabled, a solid button is drawn at half strength over the page, once: a button its screen
// already dims (a layer below full opacity) is not dimmed again.
TEST_F(Buttons, ADisabledSolidButtonIsDrawnAtHalfStrength) {
    QWidget page;
    makeWhitePage(page, {220, 80});
    auto* button = new SolidButton(&page);
    button->setGeometry(20, 20, 180, 40);
    button->setFillColor(TrovColor::quevBlue());
    button->setEnabled(false);
    // Half strength over white turns (0, 133, 202) into about (128, 194, 228).
    const QColor half = QColor::fromRgbF(1 - 0.5f, 1 - 0.5f * (1 - 133 / 255.0f), 1 - 0.5f * (1 - 202 / 255.0f));
    EXPECT_TRUE(colorNear(pixel(screenshot(page, "solid-button-disabled"), {30, 40}), half, 6));
    // The button is still disabled, so the layer's 0.5 and the disabled dimming now apply
    // together. Multiplied, they would give a quarter strength, with red near 191 instead of 128.
    ViewLayer::of(button).setOpacity(0.5);
    EXPECT_TRUE(colorNear(pixel(screenshot(page, "solid-button-disabled-dimmed"), {30, 40}), half, 6)) << "not dimmed twice";
    // Both causes of dimming are removed, and the plain fill must come back.
    button->setEnabled(true);
    ViewLayer::of(button).setOpacity(1);
    EXPECT_TRUE(colorNear(pixel(screenshot(page, "solid-button-enabled"), {30, 40}), TrovColor::quevBlue()));
}

TEST_F(Buttons, FloatingAndStateColorButtons) {
    FloatingButton floating;
    const ViewLayer& layer = ViewLayer::of(&floating);
    EXPECT_EQ(layer.shadowOpacity(), 0.3);
    EXPECT_EQ(layer.shadowOffset(), QPointF(0, 2));
    EXPECT_TRUE(layer.shouldRasterize());
    EXPECT_EQ(layer.cornerRadius(), 0);

    // The parent is declared before the button because the button becomes its child below. Locals
    // are destroyed in reverse, so the button goes first and detaches itself; the other way round,
    // the parent would try to delete an object on the stack.
    QWidget parent;
    StateColorButton button;
    button.setBackgroundColor(QColor(Qt::green), Button::Normal);
    button.setBackgroundColor(QColor(Qt::gray), Button::Disabled);
    button.setBackgroundColor(QColor(Qt::red), Button::Highlighted);
    button.setBackgroundColor(QColor(Qt::red), Button::Selected);
    // Storing a colour for a state paints nothing by itself. The setEnabled calls pick the stored
    // colour and apply it.
    EXPECT_FALSE(ViewQuadrilateral::backgroundColor(&button)) << "shown only after setEnabled";
    button.setEnabled(true);
    EXPECT_EQ(ViewQuadrilateral::backgroundColor(&button), QColor(Qt::green));
    button.setEnabled(false);
    EXPECT_EQ(ViewQuadrilateral::backgroundColor(&button), QColor(Qt::gray));
    EXPECT_EQ(button.enabledBackgroundColor(), QColor(Qt::green)) << "other states change nothing";

    button.setBackgroundColor(std::nullopt, Button::Disabled);
    // The button is already disabled, yet the call still matters: it applies the colour removed
    // just above.
    button.setEnabled(false);
    EXPECT_FALSE(ViewQuadrilateral::backgroundColor(&button)) << "no disabled colour clears the background";
    button.setParent(&parent);
    button.setEnabled(true);
    // Qt passes a parent's disabling on to its children without calling their setEnabled, so the
    // button has to notice the change of state by another way.
    parent.setEnabled(false);
    EXPECT_FALSE(ViewQuadrilateral::backgroundColor(&button)) << "disabled with its parent";
}

TEST_F(Buttons, AVerticalButtonStacksItsIconAboveItsLabel) {
    // The insets are top 2, left 3, bottom 4 and right 5, all different, so that a mix-up of sides
    // shows in the geometry check below.
    VerticalButton both(QStringLiteral("Drive"), QStringLiteral("radio_selected"), {2, 3, 4, 5});
    ASSERT_NE(both.icon(), nullptr);
    ASSERT_NE(both.label(), nullptr);
    QLayout* column = both.containerView()->layout();
    EXPECT_EQ(column->itemAt(0)->widget(), both.icon());
    EXPECT_EQ(column->itemAt(1)->widget(), both.label());
    EXPECT_EQ(column->spacing(), 1);
    EXPECT_EQ(both.icon()->contentMode(), ImageView::ContentMode::ScaleAspectFit);
    EXPECT_FALSE(both.icon()->image().isNull());
    EXPECT_EQ(both.label()->font().pointSizeF(), 16);
    EXPECT_EQ(both.label()->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(both.label()->alignment(), Qt::AlignCenter);
    EXPECT_FALSE(both.isSelected());

    both.resize(100, 80);
    both.show();
    // In a 100 by 80 button the container starts at (3, 2) and measures 100 - 3 - 5 = 92 by 80 - 2
    // - 4 = 74.
    EXPECT_EQ(both.containerView()->geometry(), QRect(3, 2, 92, 74)) << "pinned inside the insets";
    QSignalSpy taps(&both, &QAbstractButton::clicked);
    // The label's geometry is relative to the container, so the container's position is added to
    // get a point in the button's coordinates.
    QTest::mouseClick(&both, Qt::LeftButton, {}, both.label()->geometry().center() + both.containerView()->pos());
    EXPECT_EQ(taps.count(), 1) << "a click on the label reaches the button";

    // A missing title or image name leaves out that child altogether, and callers must expect null
    // from label() or icon(). A name that finds no picture is different: the icon view exists and
    // holds a null image.
    VerticalButton imageOnly(std::nullopt, QStringLiteral("back"));
    EXPECT_EQ(imageOnly.label(), nullptr);
    EXPECT_EQ(imageOnly.containerView()->layout()->count(), 1);
    VerticalButton titleOnly(QStringLiteral("Blocks"), std::nullopt, {}, 12);
    EXPECT_EQ(titleOnly.icon(), nullptr);
    EXPECT_EQ(titleOnly.label()->font().pointSizeF(), 12);
    VerticalButton missingImage(std::nullopt, QStringLiteral("no_such_image"));
    ASSERT_NE(missingImage.icon(), nullptr);
    EXPECT_TRUE(missingImage.icon()->image().isNull()) << "a missing image leaves the icon empty";
}

// As a bar shows them: a white icon and title on a dark bar, at half strength while disabled
// (by itself or with the bar).
TEST_F(Buttons, ADisabledVerticalButtonIsDimmed) {
    QWidget bar;
    bar.resize(100, 80);
    bar.setAutoFillBackground(true);
    const QColor dark(0x00, 0x5A, 0x7A);
    bar.setPalette(QPalette(dark));
    auto* button = new VerticalButton(QStringLiteral("Drive"), QStringLiteral("icDrive"), {}, 16, &bar);
    button->setGeometry(bar.rect());

    QImage shot = screenshot(bar, QStringLiteral("vertical-button-enabled"));
    QPoint brightest;
    // Text and icon edges are smoothed, so a fixed point could fall on a blend. The brightest
    // pixel of the enabled shot is surely inside a white area, and the same point is then read in
    // the later shots.
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (qGray(shot.pixel(x, y)) > qGray(shot.pixel(brightest))) brightest = {x, y};
    ASSERT_TRUE(colorNear(shot.pixelColor(brightest), Qt::white));
    // Half of white over the bar's (0, 90, 122) gives (127, 172, 188).
    const QColor halfway((dark.red() + 255) / 2, (dark.green() + 255) / 2, (dark.blue() + 255) / 2);

    button->setEnabled(false);
    shot = screenshot(bar, QStringLiteral("vertical-button-disabled"));
    EXPECT_TRUE(colorNear(shot.pixelColor(brightest), halfway, 12)) << shot.pixelColor(brightest).name().toStdString();
    button->setEnabled(true);
    // The button's own state is enabled again here, so the dimming must come from the bar's state.
    bar.setEnabled(false);
    EXPECT_TRUE(colorNear(screenshot(bar, QStringLiteral("vertical-button-disabled")).pixelColor(brightest), halfway, 12))
        << "disabled with the bar";
    bar.setEnabled(true);
    EXPECT_TRUE(colorNear(screenshot(bar, QStringLiteral("vertical-button-enabled")).pixelColor(brightest), Qt::white));
}

TEST_F(Buttons, ARefreshButtonIsIdleOnTheNextTurnAndRefreshesUntilTold) {
    QWidget page;
    makeWhitePage(page, {80, 60});
    auto* button = new RefreshButton(&page);
    button->setGeometry(20, 10, 40, 40);
    // Setup starts in the refreshing look, with the spinner on and no image; the idle look is left
    // to a task on the main queue.
    button->awakeFromNib();
    const ViewLayer& layer = ViewLayer::of(button);
    EXPECT_EQ(layer.cornerRadius(), 4);
    EXPECT_EQ(layer.borderWidth(), 1);
    EXPECT_EQ(layer.borderColor(), QColor(TrovColor::quevStudentLightBlue()));
    EXPECT_EQ(button->titleEdgeInsets(), (EdgeInsets{0, 8, 0, 8}));
    EXPECT_EQ(button->activityIndicator()->color(), QColor(TrovColor::quevBlue()));
    EXPECT_TRUE(button->activityIndicator()->isAnimating()) << "turning until the next turn";
    ASSERT_FALSE(button->refreshImage().isNull());
    EXPECT_TRUE(button->currentImage().isNull());

    // Runs the waiting task, which stops the spinner and puts the refresh image in place.
    queue.runUntilIdle();
    // isVisible() is false for a child of a window that is not shown, so without this the next
    // check would pass whatever the spinner did.
    page.show();
    EXPECT_FALSE(button->activityIndicator()->isVisible());
    EXPECT_TRUE(button->currentImage().isSameImage(button->refreshImage()));
    EXPECT_TRUE(button->isEnabled());
    const QImage idle = screenshot(page, "refresh-button-idle");
    EXPECT_TRUE(colorNear(pixel(idle, {40, 10}), TrovColor::quevStudentLightBlue(), 40)) << "border";

    QSignalSpy taps(button, &QAbstractButton::clicked);
    // The tap itself starts the refreshing state: spinner on, image gone, button disabled. It
    // stays so until endRefreshing() is called.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(button->activityIndicator()->isVisible());
    EXPECT_TRUE(button->activityIndicator()->isAnimating());
    EXPECT_TRUE(button->currentImage().isNull());
    EXPECT_FALSE(button->isEnabled());
    // The leading spoke is noted first, so that a quarter of a second later it can be shown to
    // have moved on.
    const int spoke = button->activityIndicator()->leadingSpoke();
    advance(0.25);
    EXPECT_NE(button->activityIndicator()->leadingSpoke(), spoke) << "the spinner turns";
    const QImage refreshing = screenshot(page, "refresh-button-refreshing");
    // The point is 8 above the button's centre at (40, 30), on the ring of spokes, where an empty
    // white page would have a lightness of 255.
    EXPECT_LT(pixel(refreshing, {40, 22}).lightness(), 200) << "a spoke of the spinner";
    QTest::mouseClick(button, Qt::LeftButton);
    // The count is still the one from the first click, as a disabled button emits no clicked
    // signal.
    EXPECT_EQ(taps.count(), 1) << "a refreshing button takes no tap";

    button->endRefreshing();
    EXPECT_FALSE(button->activityIndicator()->isVisible());
    EXPECT_FALSE(button->activityIndicator()->isAnimating());
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(button->currentImage().isSameImage(button->refreshImage()));

    // Gone before its first turn: nothing runs on it.
    auto* shortLived = new RefreshButton;
    shortLived->awakeFromNib();
    // The task queued by awakeFromNib is still waiting when the button is deleted. Running the
    // queue afterwards must not touch the dead object, so the task has to be dropped or guarded by
    // the button's lifetime.
    delete shortLived;
    queue.runUntilIdle();
}

TEST_F(Buttons, ARefreshButtonWithoutItsImageStillWorks) {
    QTemporaryDir empty;
    // Resources now come from an empty directory, so the refresh image cannot be found and stays
    // null. The state changes must still work without it.
    Resources::use(empty.path());
    RefreshButton button;
    button.awakeFromNib();
    queue.runUntilIdle();
    EXPECT_TRUE(button.refreshImage().isNull());
    button.beginRefreshing();
    button.endRefreshing();
    EXPECT_TRUE(button.currentImage().isNull());
    EXPECT_TRUE(button.isEnabled());
}

TEST_F(Buttons, ImageAndTitleArrangements) {
    Button button;
    button.resize(200, 60);
    button.setImage(square(20));
    button.setTitle(QStringLiteral("Settings"));
    // The sizes are taken before an inset is set, because the expected insets below are built from
    // the natural image and title sizes.
    const double iw = button.imageRect().width(), ih = button.imageRect().height();
    const double tw = button.titleRect().width(), th = button.titleRect().height();
    ASSERT_EQ(iw, 20);
    ASSERT_GT(tw, 0);

    ButtonTrov::rightAlignImageWithText(&button);
    // Opposite insets of equal size move content without changing its room. With the image 20
    // wide, the title moves left by 25, while the image moves right by the title's width plus 5,
    // and so they change places.
    EXPECT_EQ(button.titleEdgeInsets(), (EdgeInsets{0, -(iw + 5), 0, iw + 5}));
    EXPECT_EQ(button.imageEdgeInsets(), (EdgeInsets{0, tw + 5, 0, -(tw + 5)}));
    EXPECT_GT(button.imageRect().left(), button.titleRect().right()) << "the image after the title";

    // Both insets are cleared before each new arrangement, so that it starts from the plain
    // side-by-side layout the sizes were measured in.
    button.setTitleEdgeInsets({});
    button.setImageEdgeInsets({});
    ButtonTrov::leftAlignImageWithText(&button);
    EXPECT_EQ(button.titleEdgeInsets(), (EdgeInsets{0, iw + 5, 0, -(iw + 5)}));
    EXPECT_LT(button.imageRect().right(), button.titleRect().left());

    button.setTitleEdgeInsets({});
    button.setImageEdgeInsets({});
    ButtonTrov::centerVerticallyWithPadding(&button, 4);
    const double margin = (200 - tw) / 2;
    // For centred content a one-sided inset moves it by half. With a title 24 high and an image 20
    // high, the image rises by (24 + 4) / 2 = 14 and the title drops by (20 + 4) / 2 = 12, leaving
    // the gap of 4.
    EXPECT_EQ(button.imageEdgeInsets(), (EdgeInsets{-(th + 4), tw / 2, 0, -tw / 2}));
    // The margin is taken off both sides, so it widens the title's room without moving it; what
    // remains shifts the title left by half the image's width, to the middle of the button.
    EXPECT_EQ(button.titleEdgeInsets(), (EdgeInsets{0, -(iw / 2 + margin), -(ih + 4), iw / 2 - margin}));
    EXPECT_NEAR(button.titleRect().top() - button.imageRect().bottom(), 4, 0.01) << "the padding between them";
    EXPECT_NEAR(button.imageRect().center().x(), button.titleRect().center().x(), 0.01);

    ButtonTrov::styleForStatelessRobotButton(&button);
    EXPECT_EQ(ViewLayer::of(&button).cornerRadius(), 5);
    EXPECT_EQ(button.backgroundImageForState(Button::Normal).pixels().pixelColor(5, 5), QColor(TrovColor::quevLightGray()));
    EXPECT_EQ(button.backgroundImageForState(Button::Highlighted).pixels().pixelColor(5, 5), QColor(TrovColor::quevGray()));
    // The state backgrounds are images as large as the button, which was sized at the start of the
    // test.
    EXPECT_EQ(button.backgroundImageForState(Button::Normal).size(), QSizeF(200, 60));

    ButtonTrov::allowFontSizeAdjustmentAndCenterBaselines(&button);
    EXPECT_TRUE(button.adjustsFontSizeToFitWidth());
    EXPECT_EQ(button.baselineAdjustment(), Button::BaselineAdjustment::AlignCenters);
}

TEST_F(Buttons, ATitleTooLongForItsButtonShrinksOrIsCut) {
    Button button;
    button.resize(60, 30);
    button.setTitle(QStringLiteral("A rather long title"));
    // Without fitting switched on, the title keeps to the button's width by being cut.
    EXPECT_LE(button.titleRect().width(), 60);
    button.setAdjustsFontSizeToFitWidth(true);
    button.setMinimumScaleFactor(0.25);
    EXPECT_LE(button.titleRect().width(), 60.5);
    // The lower bound catches shrinking too far: the title should use the 60 points it has, not
    // merely fit in them.
    EXPECT_GT(button.titleRect().width(), 40) << "shrunk to fill the width";
}

// The kit's buttons shrink a long title by default once asked to fit it: down to half its size,
// then an ellipsis shows what is cut.
TEST_F(Buttons, AFittingTitleShrinksToHalfItsSizeThenShowsItIsCut) {
    EXPECT_EQ(Button().minimumScaleFactor(), 0.5);
    struct Case {
        int width;
        double minimumScaleFactor;  // negative: the default
        bool cut;
    };
    const QString title = QStringLiteral("Connect To Robot");
    QFont font = TrovFont::boldTitleTrovFontOfSize(20);
    // The width of the whole title at 20 points; the button widths below are fractions of it, so
    // the cases hold whatever font is found.
    const double natural = QFontMetricsF(font).horizontalAdvance(title);
    // At 0.7 of the natural width the title needs about 14 points, above the default floor of 10.
    // At 0.3 it needs about 6, so it stops at 10 and is cut, unless the floor is lowered as in the
    // last row.
    const Case cases[] = {
        {int(natural) + 10, -1, false},   // fits as it is
        {int(natural * 0.7), -1, false},  // shrinks to fit
        {int(natural * 0.3), -1, true},   // half is not small enough
        {int(natural * 0.3), 0, false},   // no floor but one point
    };
    for (const Case& c : cases) {
        Button button;
        button.resize(c.width, 40);
        button.setTitle(title);
        button.setTitleFont(font);
        ButtonTrov::allowFontSizeAdjustmentAndCenterBaselines(&button);
        // The factor is set after the styling call, and a negative one leaves the default of 0.5
        // in force.
        if (c.minimumScaleFactor >= 0) button.setMinimumScaleFactor(c.minimumScaleFactor);
        const QString shown = button.displayedTitle();
        EXPECT_EQ(shown != title, c.cut) << c.width << " " << shown.toStdString();
        EXPECT_EQ(shown.contains(QChar(0x2026)), c.cut) << c.width;
        EXPECT_LE(button.titleRect().width(), c.width + 0.01) << c.width;
        QFont drawn = font;
        // The shown text is measured again at the reported size, so that the reported text, size
        // and rectangle have to agree with one another.
        drawn.setPointSizeF(button.displayedTitlePointSize());
        EXPECT_LE(QFontMetricsF(drawn).horizontalAdvance(shown), c.width + 0.01) << c.width;
        // The floor is 20 * 0.5 = 10 points, and a title is cut just when it has shrunk that far
        // and still does not fit.
        if (c.cut) EXPECT_DOUBLE_EQ(button.displayedTitlePointSize(), 10) << "half the size";
        else if (c.width < natural) EXPECT_LT(button.displayedTitlePointSize(), 20) << c.width;
        else EXPECT_DOUBLE_EQ(button.displayedTitlePointSize(), 20);
    }
}

}  // namespace
}  // namespace kuldar
