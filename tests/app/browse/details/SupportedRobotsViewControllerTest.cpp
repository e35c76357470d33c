/*
 * Pins down the layout of the supported robots popup, first as plain arithmetic and then on a real
 * window. The static helpers give rows, items per row and insets for a count and a width; the
 * popup's height and presented size build on the same figures. The last test presents the popup
 * over a screen in light and dark style, measures the grid's frames against those numbers and
 * closes it with the button.
 */
#include "app/browse/details/SupportedRobotsViewController.h"
#include "app/platform/PlaceholderScreen.h"
#include "app/content/robots/RobotType.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/ui/popups/presentation/ModalTransitioningDelegate.h"
#include "tests/app/activities/detail/DetailCellsFixture.h"
#include "tests/support/Screenshot.h"

#include <QLabel>
#include <QTest>

namespace kuldar {
namespace {

using SupportedRobotsTest = test::DetailCellsFixture;

// Seven is chosen because rows hold three: two full rows and a last one with a single item, which
// shows the centring.
QList<RobotModel> sevenRobots() {
    QList<RobotModel> robots;
    for (const int type : {RobotTypeTX4, RobotTypeRuxel, RobotTypeZuno, RobotTypeKest, RobotTypeQVX, RobotTypeM4K4, RobotTypeTX5D})
        robots << RobotModel::modelForForRobotType(type);
    return robots;
}

TEST_F(SupportedRobotsTest, SevenRobotsInThreeCentredRows) {
    SupportedRobotsViewController modal;
    modal.setupWithSupportedRobots(sevenRobots());
    QList<int> orders;
    // A robot without a display order counts as -1 here, so it would have to stand at the front
    // for the list to pass as sorted.
    for (const RobotModel& robot : modal.supportedRobots()) orders << robot.displayOrder.value_or(-1);
    EXPECT_TRUE(std::is_sorted(orders.begin(), orders.end()));
    // Three rows of 85 and two gaps of 10: 255 + 20 = 275.
    EXPECT_EQ(modal.collectionViewHeight(), 275);
    EXPECT_EQ(SupportedRobotsViewController::rowsFor(7), 3);
    EXPECT_EQ((QList<int>{SupportedRobotsViewController::itemsInRow(7, 0), SupportedRobotsViewController::itemsInRow(7, 1),
                          SupportedRobotsViewController::itemsInRow(7, 2)}),
              (QList<int>{3, 3, 1}));
    // Three items of 80 take 240 of the 300, and 15 at each side leaves 30 for the two gaps
    // between them. The 10 is the space down to the next row.
    EXPECT_EQ(SupportedRobotsViewController::insetsForRow(7, 0, 300), (EdgeInsets{0, 15, 10, 15}));
    // A lone item is centred by its insets, (300 - 80) / 2 = 110, and the last row has no space
    // below it.
    EXPECT_EQ(SupportedRobotsViewController::insetsForRow(7, 2, 300), (EdgeInsets{0, 110, 0, 110}));

    SupportedRobotsViewController empty;
    empty.setupWithSupportedRobots({});
    EXPECT_EQ(empty.collectionViewHeight(), 0);
    EXPECT_EQ(SupportedRobotsViewController::rowsFor(0), 0);
}

TEST_F(SupportedRobotsTest, PresentedSizeFollowsThePresentingWidth) {
    SupportedRobotsViewController modal;
    modal.setupWithSupportedRobots(sevenRobots());
    EXPECT_EQ(modal.presentedSizeForWidth(300), QSize(270, 425));
    // The width is nine tenths of the presenting one, cut down to a whole number: 333.3 gives
    // 299.97 and so 299.
    EXPECT_EQ(modal.presentedSizeForWidth(333.3), QSize(299, 425));
    // Nine tenths of 1200 would be 1080, so the upper limit of 350 applies. The height stays at
    // 425, which is the grid's 275 and 150 for the rest.
    EXPECT_EQ(modal.presentedSizeForWidth(1200), QSize(350, 425));
}

// Popped out over a screen: the grid's items sit centred row by row, OK closes it.
TEST_F(SupportedRobotsTest, ShownOverAScreenAndClosedWithOk) {
    for (const InterfaceStyle style : {InterfaceStyle::Light, InterfaceStyle::Dark}) {
        const bool dark = style == InterfaceStyle::Dark;
        SCOPED_TRACE(dark ? "dark" : "light");
        Window window;
        window.setOverrideUserInterfaceStyle(style);
        auto* home = new PlaceholderScreen("Home", "");
        window.setRootViewController(home);
        window.resize(800, 600);
        window.show();
        settle();
        ModalTransitioningDelegate delegate;
        auto* modal = new SupportedRobotsViewController;
        modal->setupWithSupportedRobots(sevenRobots());
        modal->showFrom(*home, delegate);
        settle();
        ASSERT_EQ(home->presentedViewController(), modal);
        EXPECT_EQ(modal->size(), QSize(350, 425));
        CollectionView* grid = modal->collectionView();
        ASSERT_EQ(grid->numberOfSections(), 3);
        EXPECT_EQ(grid->numberOfItemsInSection(2), 1);
        // Each row is a section of its own, so the seventh robot is item 0 of section 2.
        const QRect lone = grid->frameForItemAtIndexPath({2, 0});
        EXPECT_EQ(lone.size(), QSize(80, 85));
        // Frames are in whole pixels, so the centre may be off by a rounding step.
        EXPECT_NEAR(lone.center().x(), grid->width() / 2.0, 1.5);
        // QRect's bottom is the last row of pixels inside it, one less than top plus height, so
        // the extra 1 gives the true gap: an item from 0 ends at 84, the next starts at 95, and 95
        // - 84 - 1 = 10.
        EXPECT_EQ(grid->frameForItemAtIndexPath({1, 0}).top() - grid->frameForItemAtIndexPath({0, 0}).bottom() - 1, 10);
        EXPECT_EQ(modal->titleLabel()->text(), "Compatible Robots");
        test::screenshot(window, dark ? "supported-robots-dark" : "supported-robots-light");

        QTest::mouseClick(modal->okButton(), Qt::LeftButton);
        settle();
        EXPECT_EQ(home->presentedViewController(), nullptr);
    }
}

}  // namespace
}  // namespace kuldar
