/*
 * Checks how the coach mark looks and where its text goes. The two fixture tests show an overlay
 * on the test window, take a screenshot and compare single pixels with the page, darkened and
 * button colours, so their coordinates follow from the target's frame and the margin of 12 that
 * makeOverlay passes. The last test needs no window: it calls the layout functions directly with a
 * table of regions.
 */
#include "tests/app/ui/popups/coachmark/ShowcaseFixture.h"

#include "tests/support/Screenshot.h"

#include <QLabel>

namespace kuldar {
namespace {

using test::colorNear;
using test::pixel;

class ShowcaseOverlayPictureTest : public test::ShowcaseFixture {
protected:
    // The light page under the darkening.
    const QColor dark{72, 72, 72};
    // The colour SetUp gives the root view. The 72 above is 0.3 of this 240, so the two change
    // together, and blue must stay the colour makeButton paints.
    const QColor page{240, 240, 240};
    const QColor blue{0, 120, 215};

    // QRect's bottom and right are the last row and column inside it, hence the <=; an empty area
    // gives false. The bare page has lightness 240 and would pass too, so a hit means white only
    // where the page is darkened.
    static bool hasWhite(const QImage& picture, const QRect& area) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (pixel(picture, {x, y}).lightness() > 230) return true;
        return false;
    }
};

// The oval inscribed in the target's frame grown by the margin is clear, its outside is dark with
// a faint white glow along the oval, and the texts stand below the target.
TEST_F(ShowcaseOverlayPictureTest, AnOvalGlowAroundAButton) {
    makeOverlay(ShowcaseOverlayView::ovalHighlightType)->showAnimated(true);
    const QImage picture = test::screenshot(window, QStringLiteral("coach-mark-oval-glow"));
    // The target grows by 12 on each side to a region at (688, 108) of 144 x 68. Its oval has the
    // centre (760, 142) and half-axes 72 and 34, so x = 693 is inside at mid-height, while (690,
    // 110) is not.
    EXPECT_TRUE(colorNear(pixel(picture, {100, 400}), dark));
    EXPECT_TRUE(colorNear(pixel(picture, {760, 142}), blue)) << "the target shows as it is";
    EXPECT_TRUE(colorNear(pixel(picture, {693, 142}), page)) << "inside the oval, in the margin";
    EXPECT_LT(pixel(picture, {690, 110}).red(), 120) << "the region's corner lies outside the oval";
    EXPECT_GT(pixel(picture, {760, 104}).red(), dark.red() + 6) << "the glow just outside the oval";
    EXPECT_GT(pixel(picture, {760, 104}).red(), pixel(picture, {760, 60}).red()) << "fading outwards";
    EXPECT_TRUE(overlay->closeButton()->isHidden());

    const QRect text = overlay->titleLabel()->parentWidget()->geometry();
    EXPECT_GT(text.top(), 108 + 68) << "below the highlighted region";
    EXPECT_TRUE(hasWhite(picture, overlay->titleLabel()->geometry().translated(text.topLeft())));
    EXPECT_TRUE(hasWhite(picture, overlay->bodyLabel()->geometry().translated(text.topLeft())));
}

TEST_F(ShowcaseOverlayPictureTest, TheStandardGlowWithItsCloseButton) {
    delegate.showsCloseButton = true;
    // The region becomes (438, 628), 144 x 68: x = 445 falls in the margin left of the button, y =
    // 624 just above the region.
    target->move(450, 640);
    makeOverlay(ShowcaseOverlayView::defaultHighlightType)->showAnimated(true);
    const QImage picture = test::screenshot(window, QStringLiteral("coach-mark-standard-glow"));
    EXPECT_TRUE(colorNear(pixel(picture, {510, 662}), blue));
    EXPECT_TRUE(colorNear(pixel(picture, {445, 662}), page)) << "the margin is cut out with the target";
    EXPECT_GT(pixel(picture, {510, 624}).red(), dark.red() + 10) << "glow above the region";
    EXPECT_TRUE(colorNear(pixel(picture, {100, 300}), dark));
    const QRect close = overlay->closeButton()->geometry();
    EXPECT_EQ(close, QRect(1024 - 24 - 44, 24, 44, 44));
    EXPECT_TRUE(hasWhite(picture, close));
    EXPECT_LT(overlay->titleLabel()->parentWidget()->geometry().bottom(), 640 - 12) << "above a target low in the window";
}

TEST(ShowcaseOverlayLayout, TheTextStandsOnTheRoomierSideOfTheRegion) {
    const QRect bounds(0, 0, 1000, 700);
    const QSize size(400, 100);
    struct Row {
        QRectF region;
        QRect expected;
    };
    // The text keeps 16 from the region and 24 from the sides: y = 150 + 16 = 166 below the first,
    // 550 - 16 - 100 = 434 above the second. A toolbox leaves only 60 above it and nothing below,
    // too little for a height of 100, so the text goes beside it at x = 250 + 16 = 266 or 750 - 16
    // - 400 = 334.
    for (const Row& row : {
             Row{QRectF(400, 100, 200, 50), QRect(300, 166, 400, 100)},   // below
             Row{QRectF(400, 550, 200, 50), QRect(300, 434, 400, 100)},   // above
             Row{QRectF(0, 100, 40, 40), QRect(24, 156, 400, 100)},       // kept inside the left margin
             Row{QRectF(960, 600, 40, 40), QRect(576, 484, 400, 100)},    // and the right one
             Row{QRectF(), QRect(300, 300, 400, 100)},                    // no region: centred
             Row{QRectF(0, 60, 250, 640), QRect(266, 330, 400, 100)},     // a toolbox: beside it, off the bar above
             Row{QRectF(750, 60, 250, 640), QRect(334, 330, 400, 100)},   // on the left when that is roomier
         })
        EXPECT_EQ(ShowcaseOverlayLayout::textFrame(bounds, row.region, size), row.expected) << row.region.x();
    EXPECT_EQ(ShowcaseOverlayLayout::textWidth(QRect(0, 0, 300, 200)), 300 - 48);
    EXPECT_EQ(ShowcaseOverlayLayout::textWidth(bounds), ShowcaseOverlayLayout::maximumTextWidth);
}

}  // namespace
}  // namespace kuldar
