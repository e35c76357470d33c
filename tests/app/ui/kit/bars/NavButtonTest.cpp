/*
 * Checks how a navigation button's look follows from its description, the device idiom, the light
 * or dark style, the layout direction and whether it is selected. Some tests build a bare button
 * and read what construction alone sets; the others place one in a shown window, select it, and
 * read geometry, layers or pixels. Selecting adds a highlight behind the content, and on a
 * tablet's main-level button a white strip too; deselecting takes them away again. Geometry is
 * final only after settling, so the tests settle before reading it.
 */
#include "tests/app/ui/kit/bars/BarsFixture.h"
#include "tests/support/Screenshot.h"

#include "app/ui/kit/bars/NavButton.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/PinLayout.h"
#include "app/ui/kit/views/ViewLayer.h"
#include "app/ui/kit/views/ViewTint.h"

#include <QLabel>

namespace kuldar {
namespace {

using test::BarsFixture;

// The flags name physical sides, with MaxX on the right, so these names hold for left-to-right
// layout. In right-to-left layout the highlight is expected to carry the leading set instead.
constexpr int trailingCorners = ViewLayer::MaxXMinYCorner | ViewLayer::MaxXMaxYCorner;
constexpr int leadingCorners = ViewLayer::MinXMinYCorner | ViewLayer::MinXMaxYCorner;
constexpr int topCorners = ViewLayer::MinXMinYCorner | ViewLayer::MaxXMinYCorner;

// Reads the palette role that a label draws its text with, so this is the colour the title shows.
QColor titleColor(const NavButton& button) { return button.label()->palette().color(QPalette::WindowText); }

// Adds to the bar fixture a way to show a single button at an exact size.
class NavButtonTest : public BarsFixture {
protected:
    // A button of the size on a plain page in a shown window.
    NavButton* place(const NavButtonInfo& info, QSize size, InterfaceStyle style = InterfaceStyle::Light) {
        auto* page = new ViewController;
        auto* button = new NavButton(info, page);
        button->setGeometry(QRect(QPoint(0, 0), size));
        // The window is 20 larger each way, so a 100 x 90 button lies at the top left of a 120 x
        // 110 page with plain page around it.
        show(page, size + QSize(20, 20), style);
        return button;
    }
};

TEST_F(NavButtonTest, TitleFontAndAlignmentByLevelAndIdiom) {
    struct Row {
        NavButtonLevel level;
        InterfaceIdiom idiom;
        double size;
        Qt::Alignment alignment;
    };
    // Only the sub level depends on the idiom: 17 and leading on a tablet, 14 and centred on a
    // phone. The main level is 12 and centred on both.
    const Row rows[] = {
        {NavButtonLevel::subNav, InterfaceIdiom::Pad, 17, Qt::AlignLeading | Qt::AlignVCenter},
        {NavButtonLevel::subNav, InterfaceIdiom::Phone, 14, Qt::AlignCenter},
        {NavButtonLevel::mainNav, InterfaceIdiom::Pad, 12, Qt::AlignCenter},
        {NavButtonLevel::mainNav, InterfaceIdiom::Phone, 12, Qt::AlignCenter},
    };
    for (const Row& row : rows) {
        // Set before the button is built, since the button is never placed in a window and the
        // checks read it straight after construction.
        Device::setIdiomForTesting(row.idiom);
        NavButtonInfo info = mainInfo(QStringLiteral("My Programs"));
        info.navButtonLevel = row.level;
        NavButton button(info);
        SCOPED_TRACE(row.size);
        ASSERT_NE(button.label(), nullptr);
        EXPECT_EQ(button.label()->font(), TrovFont::boldTitleTrovFontOfSize(row.size));
        EXPECT_EQ(button.label()->alignment(), row.alignment);
        EXPECT_FALSE(button.label()->wordWrap());
        EXPECT_EQ(button.accessibleName(), QStringLiteral("My Programs"));
        EXPECT_EQ(PinLayout::of(&button)->insetsOf(button.containerView()), (EdgeInsets{10, 5, 10, 5}));
        EXPECT_FALSE(button.isSelected());
        EXPECT_EQ(titleColor(button), QColor(Qt::white));
        // The highlight does not exist until the first selection, so its accessor is null here and
        // the radius is still 0.
        EXPECT_EQ(button.backgroundHighlight(), nullptr);
        EXPECT_EQ(button.cornerRadius(), 0);
    }
}

TEST_F(NavButtonTest, InfosAreEqualByNameOnly) {
    NavButtonInfo first = mainInfo(QStringLiteral("Home"), NavButtonId::home);
    NavButtonInfo second = subInfo(QStringLiteral("Home"), NavButtonId::workbook);
    // The two now differ in level, identifier and selectability and still compare equal, so a list
    // searched by equality cannot tell apart two infos of the same name.
    second.selectable = false;
    EXPECT_EQ(first, second);
    EXPECT_NE(first, mainInfo(QStringLiteral("Programs")));
    // Two infos without a name are equal to each other but not to a named one.
    NavButtonInfo unnamed;
    NavButtonInfo otherUnnamed;
    otherUnnamed.identifier = NavButtonId::drive;
    EXPECT_EQ(unnamed, otherUnnamed);
    EXPECT_NE(unnamed, first);
    EXPECT_TRUE(unnamed.selectable);
    EXPECT_EQ(unnamed.navButtonLevel, NavButtonLevel::mainNav);
}

TEST_F(NavButtonTest, SelectedMainButtonOnATabletHasTrailingHighlightAndLeadingStrip) {
    NavButton* button = place(mainInfo(QStringLiteral("Home")), {100, 90});
    button->setSelected(true);
    settle();
    QWidget* highlight = button->backgroundHighlight();
    QWidget* strip = button->whiteBarHighlight();
    // Both are dereferenced below, so the test stops here if either is missing.
    ASSERT_TRUE(highlight && strip);
    // Of the 100 points of width the highlight takes 95 and leaves a gap of 5 at the trailing
    // edge. The strip covers the first 5 points of the highlight, so the two overlap.
    EXPECT_EQ(highlight->geometry(), QRect(0, 0, 95, 90));
    EXPECT_EQ(strip->geometry(), QRect(0, 0, 5, 90));
    EXPECT_EQ(button->cornerRadius(), 19);
    EXPECT_EQ(ViewLayer::of(highlight).maskedCorners(), trailingCorners);
    EXPECT_TRUE(ViewLayer::of(highlight).masksToBounds());
    // The highlight must let the mouse through, or it could take presses meant for the button.
    EXPECT_TRUE(highlight->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The highlight lies behind the strip, the strip behind the icon and title.
    const QObjectList children = button->children();
    // Qt keeps sibling widgets in stacking order with later ones on top, so comparing indexes
    // compares depth.
    EXPECT_LT(children.indexOf(highlight), children.indexOf(strip));
    EXPECT_LT(children.indexOf(strip), children.indexOf(button->containerView()));
    EXPECT_EQ(titleColor(*button), TrovColor::menuBottomLeftTitleColor()->toQColor());

    const QImage shot = test::screenshot(*window, QStringLiteral("nav-button-main-selected"));
    // The four points lie in the strip (x 2 of 0 to 4), in the highlight near its top, in the
    // highlight's last column at the corner that rounding cuts away (x 94), and in the gap beyond
    // x 95.
    EXPECT_TRUE(test::colorNear(test::pixel(shot, {2, 45}), TrovColor::quevMainNavHighlightWhite()));
    EXPECT_TRUE(test::colorNear(test::pixel(shot, {50, 4}), QColor(0, 133, 202)));
    EXPECT_FALSE(test::colorNear(test::pixel(shot, {94, 0}), QColor(0, 133, 202))) << "a rounded corner";
    EXPECT_FALSE(test::colorNear(test::pixel(shot, {97, 45}), QColor(0, 133, 202))) << "the trailing gap";

    // Selecting again restyles without doubling the highlight.
    button->setSelected(true);
    // The three are the highlight, the strip and the container. A second selection that built new
    // ones without removing the old would give five.
    EXPECT_EQ(button->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 3);

    button->setSelected(false);
    settle();
    EXPECT_EQ(button->backgroundHighlight(), nullptr);
    EXPECT_EQ(button->whiteBarHighlight(), nullptr);
    EXPECT_EQ(titleColor(*button), QColor(Qt::white));
    // Only the container with the icon and title is left.
    EXPECT_EQ(button->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
}

TEST_F(NavButtonTest, RightToLeftPutsTheRoundedCornersAndStripOnTheOtherSide) {
    // Set before the button is made, so it is laid out mirrored from the start.
    QApplication::setLayoutDirection(Qt::RightToLeft);
    NavButton* button = place(mainInfo(QStringLiteral("Home")), {100, 90});
    button->setSelected(true);
    settle();
    EXPECT_EQ(ViewLayer::of(button->backgroundHighlight()).maskedCorners(), leadingCorners);
    // The mirror image of the left-to-right case: the gap takes x 0 to 4, the highlight starts at
    // 5, and the strip covers its last five points from 95.
    EXPECT_EQ(button->backgroundHighlight()->geometry(), QRect(5, 0, 95, 90));
    EXPECT_EQ(button->whiteBarHighlight()->geometry(), QRect(95, 0, 5, 90));
}

TEST_F(NavButtonTest, TabletSubButtonIsAPillOfHalfItsHeightWithoutStrip) {
    // Two heights show that the radius follows the size: 80 gives 40 and 60 gives 30, not the
    // fixed 19 of a main button.
    for (const int height : {80, 60}) {
        NavButton* button = place(subInfo(QStringLiteral("Workbook")), {220, height});
        button->setSelected(true);
        EXPECT_EQ(button->cornerRadius(), height / 2.0);
        EXPECT_EQ(ViewLayer::of(button->backgroundHighlight()).cornerRadius(), height / 2.0);
        EXPECT_EQ(button->whiteBarHighlight(), nullptr);
    }
}

TEST_F(NavButtonTest, OffTheTabletTheTopCornersRoundFromSevenPointsDown) {
    Device::setIdiomForTesting(InterfaceIdiom::Phone);
    // Both levels must look the same here; the level changes the selected shape only on a tablet.
    for (const NavButtonInfo& info : {mainInfo(QStringLiteral("Home")), subInfo(QStringLiteral("Workbook"))}) {
        NavButton* button = place(info, {120, 60});
        button->setSelected(true);
        settle();
        EXPECT_EQ(button->cornerRadius(), 19);
        EXPECT_EQ(ViewLayer::of(button->backgroundHighlight()).maskedCorners(), topCorners);
        // The highlight starts 7 down and reaches the bottom, 60 - 7 = 53 high, over the full
        // width without a trailing gap.
        EXPECT_EQ(button->backgroundHighlight()->geometry(), QRect(0, 7, 120, 53));
        EXPECT_EQ(button->whiteBarHighlight(), nullptr);
    }
}

TEST_F(NavButtonTest, SelectedIconIsATemplateTintedForTheStyle) {
    NavButtonInfo info = mainInfo(QStringLiteral("Home"));
    info.unselectedImageName = QStringLiteral("homeUnselected");
    info.selectedImageName = QStringLiteral("homeSelected");
    NavButton* button = place(info, {100, 90});
    // Images are compared by their pixels, taken from the bundle under the names given above, so
    // the test needs no copy of them.
    const QImage unselected = ImageColor::bundledImageNamed(QStringLiteral("homeUnselected")).pixels();
    const QImage selected = ImageColor::bundledImageNamed(QStringLiteral("homeSelected")).pixels();
    ASSERT_NE(button->icon(), nullptr);
    EXPECT_EQ(button->icon()->image().pixels(), unselected);

    button->setSelected(true);
    EXPECT_EQ(button->icon()->image().pixels(), selected);
    // A template image is drawn in the tint colour instead of its own, which is why the tint is
    // checked next: white in light style, black in dark.
    EXPECT_EQ(button->icon()->image().renderingMode(), Image::RenderingMode::AlwaysTemplate);
    EXPECT_EQ(ViewTint::of(button->icon()), QColor(Qt::white));

    // The style changes while the button stays selected, so the tint must follow without another
    // call to select.
    window->setOverrideUserInterfaceStyle(InterfaceStyle::Dark);
    settle();
    EXPECT_EQ(ViewTint::of(button->icon()), QColor(Qt::black));
    EXPECT_EQ(titleColor(*button), TrovColor::menuBottomLeftTitleColor()->toQColor()) << "the dark style's title";
    window->setOverrideUserInterfaceStyle(InterfaceStyle::Light);
    settle();
    EXPECT_EQ(ViewTint::of(button->icon()), QColor(Qt::white));

    button->setSelected(false);
    EXPECT_EQ(button->icon()->image().pixels(), unselected);
    // The template mode must go with the selection, or the unselected image would be drawn in the
    // tint instead of its own colours.
    EXPECT_NE(button->icon()->image().renderingMode(), Image::RenderingMode::AlwaysTemplate);
}

TEST_F(NavButtonTest, MissingSelectedImageOrColourKeepsTheIconAndClearsTheHighlight) {
    // Covers both ways to have no selected image: no name at all, and a name that finds nothing.
    for (const std::optional<QString>& selectedName : {std::optional<QString>(), std::optional<QString>(QStringLiteral("noSuchImage"))}) {
        NavButtonInfo info = mainInfo(QStringLiteral("Drive"), NavButtonId::drive);
        info.unselectedImageName = QStringLiteral("driveUnselected");
        info.selectedImageName = selectedName;
        // Without a colour the highlight is still created on selection but stays transparent, so
        // code that reads it finds a widget.
        info.highlightColor.reset();
        NavButton* button = place(info, {100, 90});
        const QImage before = button->icon()->image().pixels();
        button->setSelected(true);
        EXPECT_EQ(button->icon()->image().pixels(), before);
        EXPECT_NE(button->icon()->image().renderingMode(), Image::RenderingMode::AlwaysTemplate);
        EXPECT_EQ(ViewLayer::of(button->backgroundHighlight()).backgroundColor(), QColor(Qt::transparent));
    }
    // Without any image name there is no icon at all, and nothing breaks.
    NavButton bare(subInfo(QStringLiteral("Workbook")));
    // Selecting must cope with a null icon, since this button was never given an image name.
    bare.setSelected(true);
    EXPECT_EQ(bare.icon(), nullptr);
}

}  // namespace
}  // namespace kuldar
