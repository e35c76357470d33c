/*
 * Checks the layout, paging and page life cycle of PageMenu. makeMenu() builds a menu whose
 * RecordingScreen pages write their life-cycle calls to a shared log, and attaches a delegate that
 * notes page turns; showMenu() puts it into a 600 by 400 window. The tests then turn pages by
 * moveToPage() or by input events sent straight to the widgets, and compare the log, the
 * delegate's calls and the scroll offsets. takeLog() also empties the log, so a comparison covers
 * just the calls since the last one.
 */
#include "tests/app/platform/RecordingScreen.h"

#include "app/platform/PageMenu.h"
#include "app/platform/PageMenuBar.h"
#include "app/platform/PageMenuDelegate.h"
#include "app/platform/Window.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

using namespace kuldar;
using kuldar::test::RecordingScreen;

namespace {

class RecordingMenuDelegate : public PageMenuDelegate {
public:
    void willMoveToPage(ViewController* page, int index) override { calls << QStringLiteral("will %1 %2").arg(page->title()).arg(index); }
    void didMoveToPage(ViewController* page, int index) override { calls << QStringLiteral("did %1 %2").arg(page->title()).arg(index); }
    QStringList calls;
};

class PageMenuTest : public kuldar::test::ScreenTest {
protected:
    // A menu of `count` recording pages "p0", "p1", ... with tabs of 100 centred in 500.
    PageMenu* makeMenu(int count, double tabWidth = 100, double menuWidth = 500) {
        QList<ViewController*> pages;
        for (int index = 0; index < count; ++index) pages << new RecordingScreen(QStringLiteral("p%1").arg(index), &log);
        PageMenuOptions options;
        options.menuHeight = 44;
        options.menuWidth = menuWidth;
        options.menuMargin = 0;
        options.menuItemWidth = tabWidth;
        options.centerMenuItems = true;
        auto* menu = new PageMenu(pages, QRect(0, 0, 600, 400), options);
        menu->setDelegate(&delegate);
        return menu;
    }
    void showMenu(PageMenu* menu) {
        window.resize(600, 400);
        window.setRootViewController(menu);
        window.show();
    }

    RecordingMenuDelegate delegate;
    Window window;
};

TEST_F(PageMenuTest, TabsAreCentredWithinTheMenuWidthAndTheRestIsLeftFree) {
    // The inputs of firstTabX() and the x expected for the first tab. In the row with margin 10,
    // the 20 taken off is the two gaps between three tabs, which leaves (500 - 320) / 2 = 90 on
    // either side.
    struct Case {
        double menuWidth;
        int count;
        double tabWidth;
        double margin;
        bool centre;
        double firstX;
    };
    const Case cases[] = {
        {500, 3, 100, 0, true, 100},   // (500 - 300) / 2
        {1000, 8, 122, 0, true, 12},   // (1000 - 976) / 2
        {300, 5, 100, 0, true, 0},     // wider than the menu: from the start
        {500, 3, 100, 10, true, 90},   // (500 - 300 - 20) / 2 - 10 + 10
        {500, 3, 100, 15, false, 15},  // not centred: one margin in
    };
    for (const Case& c : cases) {
        PageMenuOptions options;
        options.menuItemWidth = c.tabWidth;
        options.menuMargin = c.margin;
        options.centerMenuItems = c.centre;
        EXPECT_DOUBLE_EQ(PageMenuBar::firstTabX(options, c.menuWidth, c.count), c.firstX) << c.menuWidth << " " << c.count;
    }

    PageMenu* menu = makeMenu(3);
    showMenu(menu);
    EXPECT_EQ(menu->menuScrollView()->geometry(), QRect(0, 0, 500, 44));
    // The tabs start at 100, so the third begins at 100 + 2 * 100. The pages get the height below
    // the bar, 400 - 44 = 356.
    EXPECT_EQ(menu->menuBar()->tabRect(2), QRectF(300, 0, 100, 44));
    EXPECT_EQ(menu->controllerScrollView()->geometry(), QRect(0, 44, 600, 356));
    EXPECT_EQ(menu->menuBar()->titles(), QStringList({"p0", "p1", "p2"}));
}

TEST_F(PageMenuTest, APageLoadsWhenFirstShownAndOnlyTheFrontPageFollowsTheMenu) {
    PageMenu* menu = makeMenu(3);
    // The first page loads as soon as the menu is built, but its appear calls wait for the window.
    EXPECT_EQ(takeLog(), QStringList({"p0 load"}));
    showMenu(menu);
    EXPECT_EQ(takeLog(), QStringList({"p0 willAppear", "p0 didAppear"}));

    menu->moveToPage(2);
    EXPECT_EQ(takeLog(), QStringList({"p0 willDisappear", "p0 didDisappear", "p2 load", "p2 willAppear", "p2 didAppear"}));
    EXPECT_EQ(delegate.calls, QStringList({"will p2 2", "did p2 2"}));
    EXPECT_EQ(menu->currentPageIndex(), 2);
    // Pages lie side by side at the view's width, so page 2 is at 2 * 600. Page 1 is passed over
    // without loading.
    EXPECT_EQ(menu->pagesOffset(), 1200);
    EXPECT_EQ(menu->menuBar()->selectedIndex(), 2);

    window.hide();
    EXPECT_EQ(takeLog(), QStringList({"p2 willDisappear", "p2 didDisappear"}));

    delegate.calls.clear();
    // -1 and 3 lie outside the three pages and 2 is already in front, so none of them may reach
    // the delegate or the pages.
    for (int outside : {-1, 3, 2}) menu->moveToPage(outside);
    EXPECT_TRUE(delegate.calls.isEmpty());
    EXPECT_TRUE(takeLog().isEmpty());
}

TEST_F(PageMenuTest, ATabPressOrASidewaysSwipeTurnsThePage) {
    PageMenu* menu = makeMenu(3);
    showMenu(menu);
    const QPointF secondTab = menu->menuBar()->tabRect(1).center();
    // The tab reacts to the button's release, sent here without a press before it.
    QMouseEvent press(QEvent::MouseButtonRelease, secondTab, menu->menuBar()->mapToGlobal(secondTab), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(menu->menuBar(), &press);
    EXPECT_EQ(menu->currentPageIndex(), 1);

    const QPointF inside(10, 10);
    // A horizontal angle of -120 turns one page forward; the pixel delta is left empty.
    QWheelEvent swipe(inside, menu->controllerScrollView()->mapToGlobal(inside), QPoint(), QPoint(-120, 0), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(menu->controllerScrollView(), &swipe);
    EXPECT_EQ(menu->currentPageIndex(), 2);
}

TEST_F(PageMenuTest, TheSelectedTabScrollsIntoSightWhenTheTabsOverflow) {
    PageMenu* menu = makeMenu(8, 100, 300);
    showMenu(menu);
    EXPECT_EQ(menu->menuOffset(), 0);
    menu->moveToPage(7);
    // Eight tabs of 100 need 800 in a view of 300, so the last one is in sight at the largest
    // offset, 500.
    EXPECT_EQ(menu->menuOffset(), 800 - 300);
    menu->moveToPage(0);
    EXPECT_EQ(menu->menuOffset(), 0);
}

}  // namespace
