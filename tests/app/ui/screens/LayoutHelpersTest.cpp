/*
 * Checks the arithmetic behind card sizes and keyboard avoidance, then applies the latter to a
 * real screen. The first three tests feed tables of numbers to plain functions. The KeyboardLayout
 * fixture shows a screen with a focused field near its bottom and hands the layout functions a
 * made-up keyboard notification, so no real keyboard is needed.
 */
#include "tests/app/ui/screens/ScreensFixture.h"
#include "tests/app/ui/screens/TestScreens.h"

#include "app/platform/NotificationCenter.h"
#include "app/ui/screens/ContentCellSize.h"
#include "app/ui/screens/ViewControllerLayout.h"
#include "app/ui/kit/controller/KeyboardShift.h"

#include <QApplication>
#include <QLineEdit>

namespace kuldar {
namespace {

// The row loses 20 for its margins and 5 between neighbouring cards, and the height is the width
// plus 40 plus the extra. Three cards of 256 need 768 + 10 + 20 = 798 and fit into 820; a fourth
// would need 1059.
TEST(ContentCellSize, CardsOfAboutTheTargetWidthFillTheRow) {
    struct Row {
        double available, target;
        unsigned minimum;
        double extra;
        QSizeF size;
    };
    const Row rows[] = {
        {820, 256, 2, 0, {263, 303}},   // three fit: (820 - 10 - 20) / 3 = 263.33
        {820, 256, 4, 0, {196, 236}},   // the minimum wins: (820 - 15 - 20) / 4 = 196.25
        {820, 256, 2, 25, {263, 328}},  // the height takes the unrounded width
        {200, 256, 1, 0, {180, 220}},   // narrower than one card: one anyway
        {200, 256, 0, 0, {180, 220}},   // a minimum of none still makes one card
    };
    for (const Row& row : rows)
        EXPECT_EQ(ContentCellSize::contentCellSizeWithSize({row.available, 500}, row.target, row.minimum, row.extra), row.size)
            << row.available << " " << row.minimum;
}

// The base is 256 and grows in steps of 100: 2193 still gives 256, 2500 gives 356, and 4386, twice
// 2193, gives 456. A width of zero gives the base too.
TEST(ContentCellSize, TheTargetWidthGrowsWithWhatTheWindowHoldsOfEightColumns) {
    const std::pair<double, double> rows[] = {{2500, 356}, {2193, 256}, {1024, 256}, {4386, 456}, {0, 256}};
    for (const auto& [window, target] : rows)
        EXPECT_DOUBLE_EQ(ContentCellSize::defaultContentCellTargetWidth(window), target) << window;
}

// The first row works out as 530 + 10 - (600 - 100) = 40. A negative result is the room left over
// and isn't cut off at zero.
TEST(KeyboardOverlap, TheEditedViewsBottomBelowTheKeyboardsTopPlusTen) {
    const struct {
        double viewBottom, windowBottom, keyboard, overlap;
    } rows[] = {{530, 600, 100, 40}, {490, 600, 100, 0}, {480, 600, 100, -10}, {530, 600, 0, -60}};
    for (const auto& row : rows)
        EXPECT_DOUBLE_EQ(keyboardOverlap(row.viewBottom, row.windowBottom, row.keyboard), row.overlap) << row.viewBottom;
}

class KeyboardLayout : public test::ScreensFixture {
protected:
    // The window is shown and made active before the field asks for focus, because Qt gives
    // keyboard focus to widgets of the active window.
    void SetUp() override {
        ScreensFixture::SetUp();
        screen = new test::PageScreen;
        field = new QLineEdit(screen);
        field->setGeometry(100, 500, 300, 30);  // bottom 530 in a 600-point window
        show(screen, {800, 600});
        QApplication::setActiveWindow(window.get());
        field->setFocus();
        settle();
    }
    // The frame touches the bottom of the 600-point window, so keyboard(100) has its top at 500.
    static Notification keyboard(double height) {
        return {QStringLiteral("UIKeyboardWillShowNotification"), nullptr,
                {{KeyboardShift::keyboardFrameEndUserInfoKey, QRectF(0, 600 - height, 800, height)}}};
    }

    test::PageScreen* screen = nullptr;
    QLineEdit* field = nullptr;
};

TEST_F(KeyboardLayout, TheScreenMovesUpUntilTheEditedFieldClearsTheKeyboard) {
    ASSERT_TRUE(field->hasFocus());
    // The field's bottom plus the margin is 540 and the keyboard's top is 500, so the screen moves
    // up by 40. The centre of 300 is half the window's height, which is why hiding with the same
    // centre brings y back to 0.
    showKeyboardWithCenterY(*screen, 300, field, keyboard(100));
    EXPECT_EQ(screen->geometry(), QRect(0, -40, 800, 600));
    hideKeyboardWithCenterY(*screen, 300);
    EXPECT_EQ(screen->geometry(), QRect(0, 0, 800, 600));

    showKeyboardWithCenterY(*screen, 300, field, keyboard(60));  // overlap exactly 0: the margin counts
    EXPECT_EQ(screen->pos(), QPoint(0, 0));
    // A keyboard of 300 would overlap the field by 240, so the screen staying put can be due just
    // to the lost focus.
    field->clearFocus();
    showKeyboardWithCenterY(*screen, 300, field, keyboard(300));
    EXPECT_EQ(screen->pos(), QPoint(0, 0)) << "only for the field being edited";
    showOrHideTitlebar(*screen, false);  // the window manager's title bar: nothing to do
    EXPECT_TRUE(window->isVisible());
}

}  // namespace
}  // namespace kuldar
