/*
 * Shows page containers in a test window and checks their tabs, colours, page reports, QR button
 * and choice of page. TestContainer supplies plain named pages for the general behaviour, while
 * ActivityContainerViewController is used where the pages depend on the user or the tutorial step.
 * Both of those live in the shared AccountManager, so a test sets them before showing a container,
 * or posts LoginChangedNotification to one already on screen. Screen views and events land in the
 * fixture's recording client, which has to be emptied between steps for exact counts to hold.
 */
#include "app/account/AccountManager.h"
#include "app/foundation/core/Profile.h"
#include "app/browse/lists/ActivityContainerViewController.h"
#include "app/browse/lists/ContainerViewController.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/PageMenu.h"
#include "app/platform/PageMenuBar.h"
#include "app/shell/navigation/NavContainerViewController.h"
#include "app/ui/screens/NavigationController.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/views/Button.h"
#include "tests/app/ui/screens/ScreensFixture.h"
#include "tests/support/Screenshot.h"

#include <QApplication>

namespace kuldar {
namespace {

// A list page with its own page name.
class NamedPage : public AppViewController, public NavContainerClient {
public:
    NamedPage(const QString& title, QString page) : page_(std::move(page)) { setTitle(title); }
    std::optional<QString> analyticsScreenTitle() const override { return page_; }
    // Keeps the pointer it was handed, so a test can see that a page built later received the
    // container's delegate too.
    void setNavContainerDelegate(NavContainerDelegate* delegate) override { navDelegate = delegate; }
    NavContainerDelegate* navDelegate = nullptr;

private:
    QString page_;
};

// A container of the given page titles, each page named after its title.
class TestContainer : public ContainerViewController {
public:
    TestContainer(QStringList titles, bool alwaysShow) : titles_(std::move(titles)), alwaysShow_(alwaysShow) {}
    // Makes new pages on every call and counts the calls, which is how a test tells a rebuild from
    // pages used again. A page titled "One" reports itself as "one".
    QList<ViewController*> viewControllers() override {
        ++builds;
        QList<ViewController*> pages;
        for (const QString& title : titles_) pages << new NamedPage(title, title.toLower());
        return pages;
    }
    bool alwaysShowPageController() const override { return alwaysShow_; }
    // Counts the check in place of the real one, so a press on the button can be tested without a
    // camera.
    void checkForCameraPermissions() override { ++cameraChecks; }
    int builds = 0;
    int cameraChecks = 0;

private:
    QStringList titles_;
    bool alwaysShow_;
};

// Counts the QR presses passed on by a container; jumps to a section are ignored.
class RecordingNavDelegate : public NavContainerDelegate {
public:
    void pressedQRButton(const QVariant&) override { ++qrPresses; }
    void jumpToSection(int, int) override {}
    int qrPresses = 0;
};

// A user whose only varying trait is being a student or not. The tests take a non-student as the
// teacher, who gets the Assignments tab.
class SignedInUser : public Profile {
public:
    explicit SignedInUser(bool student) : student_(student) {}
    std::optional<QString> displayName() const override { return QStringLiteral("Ana"); }
    std::optional<QString> profilePictureUrl() const override { return std::nullopt; }
    bool isStudent() const override { return student_; }

private:
    bool student_;
};

// Installs the analytics words before any container is shown, because showing one already reports
// a screen view.
class ContainerTest : public test::ScreensFixture {
protected:
    void SetUp() override {
        test::ScreensFixture::SetUp();
        Analytics::setShared(words());
    }
    void TearDown() override {
        // The account manager outlives the test, so a user or tutorial step left in it would
        // change the pages the next test sees.
        AccountManager::sharedInstance().setCurrentUser(nullptr);
        AccountManager::sharedInstance().startTutorial(0);
        test::ScreensFixture::TearDown();
    }
    // The page words surround the page's own name in a report: "mine" comes out as "Page mine
    // Viewed".
    static std::shared_ptr<const Analytics> words() {
        const QVariantMap pages{{"page", "Page"}, {"viewed", "Viewed"}};
        const QVariantMap events{{"qrcodeTapped", "qr_code_tapped"}};
        const QVariantMap keys{{"from", "from"}};
        const QVariantMap values{{"activity", "activity"}};
        return std::make_shared<const Analytics>(Analytics::fromDictionary(
            {{"pageName", pages}, {"eventName", events}, {"propertyKey", keys}, {"propertyValue", values}}));
    }
    // Gives an empty list when the container has no menu, so a comparison fails plainly without
    // following a null pointer.
    static QStringList tabTitles(ContainerViewController& container) {
        return container.pageViewController() ? container.pageViewController()->menuBar()->titles() : QStringList();
    }
    // Changes the user only. A container already on screen learns of it when the caller posts
    // LoginChangedNotification.
    void signIn(bool student) {
        AccountManager::sharedInstance().setCurrentUser(std::make_shared<SignedInUser>(student));
    }
};

TEST_F(ContainerTest, TabWidthsShareTheMenuWithinTheirBounds) {
    struct Case {
        double width;
        int count;
        double tab;
    };
    // The expected widths fit the menu width less 20, shared among the tabs, rounded down and held
    // between 100 and 150. For 1000 and 8 tabs, 980 / 8 = 122.5 gives 122; 2 tabs would get 490
    // and are held to 150; 10 would get 98 and are raised to 100.
    for (const Case& c : {Case{1000, 8, 122}, Case{1000, 2, 150}, Case{1000, 10, 100}, Case{500, 4, 120}, Case{420, 3, 133}})
        EXPECT_DOUBLE_EQ(ContainerViewController::tabWidth(c.width, c.count), c.tab) << c.width << " / " << c.count;
}

TEST_F(ContainerTest, OnePageStandsAloneWithoutAMenuUnlessTheMenuIsAlwaysShown) {
    auto* alone = new TestContainer({"Mine"}, false);
    show(alone, {800, 600});
    // Without a menu the single page fills the whole view and the container takes over its title.
    EXPECT_EQ(alone->pageViewController(), nullptr);
    ASSERT_NE(alone->pageForIndex(0), nullptr);
    EXPECT_EQ(alone->pageForIndex(0)->title(), "Mine");
    EXPECT_EQ(alone->pageForIndex(0)->geometry(), QRect(0, 0, 800, 600));
    EXPECT_EQ(alone->title(), "Mine");
    EXPECT_EQ(alone->backgroundBand(), nullptr);
    EXPECT_EQ(takeScreenViews(), QStringList({"Page mine Viewed"}));

    // The same single page, now with the menu forced, gets a strip with one tab.
    auto* menu = new TestContainer({"Mine"}, true);
    show(menu, {800, 600});
    EXPECT_EQ(tabTitles(*menu), QStringList({"Mine"}));
}

TEST_F(ContainerTest, OutsideANavigationBarTheTabsAreWhiteOnABlueBand) {
    auto* container = new TestContainer({"One", "Two", "Three"}, false);
    show(container, {1000, 600});
    PageMenu* menu = container->pageViewController();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->geometry(), QRect(0, 0, 1000, 600));
    const PageMenuOptions& options = menu->options();
    EXPECT_EQ(options.menuHeight, 44);
    EXPECT_EQ(options.menuWidth, 1000 - 44) << "the QR button's corner stays free";
    EXPECT_EQ(options.menuItemWidth, 150);
    EXPECT_EQ(options.selectionIndicatorHeight, 4);
    // A Qt font sized in points answers -1 for its pixel size, so whichever unit was set is the
    // one compared.
    EXPECT_EQ(options.menuItemFont.pixelSize() > 0 ? options.menuItemFont.pixelSize() : options.menuItemFont.pointSizeF(), 14);
    // The strip itself is transparent, which lets the blue band behind it show through.
    EXPECT_EQ(options.scrollMenuBackgroundColor.alpha(), 0);
    EXPECT_EQ(options.selectedMenuItemLabelColor, QColor(Qt::white));
    EXPECT_EQ(options.unselectedMenuItemLabelColor, QColor(Qt::white));
    EXPECT_FALSE(options.addBottomMenuHairline);
    EXPECT_TRUE(options.centerMenuItems);
    ASSERT_NE(container->backgroundBand(), nullptr);
    // The band starts 100 above the view and is 144 high, so its lower edge falls at 44, level
    // with the bottom of the menu.
    EXPECT_EQ(container->backgroundBand()->geometry(), QRect(0, -100, 1000, 144));
    EXPECT_EQ(container->qrButton()->geometry(), QRect(1000 - 44, 0, 44, 44));

    const QImage shot = test::screenshot(*window, "container-tabs-on-band");
    EXPECT_TRUE(test::colorNear(test::pixel(shot, {20, 20}), TrovColor::quevBlue()));
    // The indicator under the first of three tabs centred in 956: (956 - 450) / 2 = 253.
    EXPECT_TRUE(test::colorNear(test::pixel(shot, {260, 42}), Qt::white));
    // The first tab ends at 253 + 150 = 403, so 410 is under the second, unselected tab. Row 42
    // lies within the indicator's 4 rows at the foot of the 44 high menu, and must show the band
    // there.
    EXPECT_TRUE(test::colorNear(test::pixel(shot, {410, 42}), TrovColor::quevBlue()));

    window->resize(340, 600);
    test::screenshot(*window, "container-narrow");
    // The menu is now 340 - 44 = 296 wide, and (296 - 20) / 3 = 92 is under the lower bound, so
    // the tabs stay at 100 wide.
    EXPECT_EQ(menu->options().menuItemWidth, 100);
    EXPECT_EQ(container->backgroundBand()->width(), 340);
    EXPECT_EQ(container->qrButton()->x(), 340 - 44);
}

TEST_F(ContainerTest, BelowANavigationBarTheTabsAreBlueOnWhiteWithoutABand) {
    auto* container = new TestContainer({"One", "Two"}, false);
    // The navigation controller around the container is what puts it below a bar; the assertion
    // that follows makes sure the colours are checked in that setting.
    show(new NavigationController(container), {800, 600});
    ASSERT_TRUE(container->isBelowNavigationBar());
    const PageMenuOptions& options = container->pageViewController()->options();
    EXPECT_EQ(options.scrollMenuBackgroundColor, QColor(Qt::white));
    EXPECT_EQ(options.selectionIndicatorColor, QColor(TrovColor::quevBlue()));
    EXPECT_EQ(options.selectedMenuItemLabelColor, QColor(TrovColor::quevBlue()));
    EXPECT_EQ(options.unselectedMenuItemLabelColor, QColor(TrovColor::quevGray()));
    EXPECT_EQ(options.bottomMenuHairlineColor, QColor(TrovColor::quevLightGray()));
    EXPECT_EQ(container->backgroundBand(), nullptr);
    test::screenshot(*window, "container-below-bar");

    // The strip, and the corner behind the QR button, follow the dark style.
    window->setOverrideUserInterfaceStyle(InterfaceStyle::Dark);
    const QImage dark = test::screenshot(*window, "container-below-bar-dark");
    EXPECT_LT(container->pageViewController()->options().scrollMenuBackgroundColor.lightness(), 60);
    // Both points lie 10 below the first 44 rows. The second, at 790, is past 800 - 44 = 756, so
    // it falls in the QR button's corner, outside the strip.
    const QPoint stripAndCorner[] = {{10, 44 + 10}, {790, 44 + 10}};
    for (const QPoint& point : stripAndCorner) EXPECT_LT(test::pixel(dark, point).lightness(), 60) << point.x();
}

TEST_F(ContainerTest, EveryPageChangeReportsThePageInFront) {
    auto* container = new TestContainer({"One", "Two", "Three"}, false);
    show(container, {800, 600});
    EXPECT_EQ(takeScreenViews(), QStringList({"Page one Viewed"}));
    container->moveToPage(2);
    EXPECT_EQ(container->currentPageIndex(), 2);
    // Taking the screen views also empties them, so this list holds only the report caused by the
    // move.
    EXPECT_EQ(takeScreenViews(), QStringList({"Page three Viewed"}));
    EXPECT_EQ(container->pageForIndex(5), nullptr);
    EXPECT_EQ(container->pageForIndex(-1), nullptr);
    // An index without a page is passed over silently: no page is returned for it and no report is
    // sent.
    container->trackScreenForIndex(7);
    EXPECT_TRUE(takeScreenViews().isEmpty());
}

TEST_F(ContainerTest, ReloadingBuildsNewPagesOnTheSamePage) {
    RecordingNavDelegate nav;
    auto* container = new TestContainer({"One", "Two", "Three"}, false);
    // Set before the container is shown and again relied on after the reload, when the new pages
    // must receive it as well.
    container->setNavContainerDelegate(&nav);
    show(container, {800, 600});
    container->moveToPage(1);
    // A guarded pointer, since the page is deleted during this test and a plain one could not show
    // that it has gone.
    QPointer<ViewController> oldPage = container->pageForIndex(1);
    container->reloadPages();
    EXPECT_EQ(container->builds, 2);
    EXPECT_EQ(container->currentPageIndex(), 1);
    EXPECT_NE(container->pageForIndex(1), oldPage.data());
    EXPECT_EQ(container->pageForIndex(1)->appearance(), ViewController::Appearance::Appeared);
    // The cast holds because TestContainer builds nothing but NamedPage.
    EXPECT_EQ(static_cast<NamedPage*>(container->pageForIndex(1))->navDelegate, &nav);
    // Deferred deletions wait for an event loop that is not running here, so they are delivered by
    // hand before the old page is expected to be gone.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(oldPage.isNull());
}

TEST_F(ContainerTest, TheQrButtonReportsWhereItWasPressedAndStartsTheScan) {
    RecordingNavDelegate nav;
    auto* plain = new TestContainer({"One", "Two"}, false);
    plain->setNavContainerDelegate(&nav);
    show(plain, {800, 600});
    // Showing the container reported its first page; taking that report leaves the press as the
    // only event to count.
    takeScreenViews();
    plain->qrButton()->click();
    ASSERT_EQ(client.events.size(), 1u);
    EXPECT_EQ(client.events[0].name, "qr_code_tapped");
    // A plain container names no origin, whereas the activity container below adds "activity"
    // under the same key.
    EXPECT_FALSE(client.events[0].properties.contains("from"));
    EXPECT_EQ(plain->cameraChecks, 1);
    EXPECT_EQ(nav.qrPresses, 1);

    client.events.clear();
    auto* activities = new ActivityContainerViewController;
    show(activities, {800, 600});
    // The second clearing removes the screen view sent by showing the container, so that exactly
    // one event remains after the press.
    client.events.clear();
    activities->pressedQrButton(activities->qrButton());
    ASSERT_EQ(client.events.size(), 1u);
    EXPECT_EQ(client.events[0].properties.value("from"), "activity");
}

TEST_F(ContainerTest, TheActivityPagesFollowWhoIsSignedIn) {
    const QStringList four{"Workbook", "Kuldar", "Community", "Corvane"};
    auto* container = new ActivityContainerViewController;
    show(container, {1000, 600});
    EXPECT_EQ(tabTitles(*container), four);

    signIn(false);
    // The post is what makes the container rebuild its tabs; setting the user alone does not
    // announce the change.
    NotificationCenter::defaultCenter().post(LoginChangedNotification);
    EXPECT_EQ(tabTitles(*container), four + QStringList{"Assignments"});
    EXPECT_EQ(ActivityContainerViewController::pageScenes().last(), "Assignments");
    // Page 3 exists among five tabs and among four, so the position must survive the loss of the
    // fifth when the user signs out.
    container->moveToPage(3);

    AccountManager::sharedInstance().setCurrentUser(nullptr);
    NotificationCenter::defaultCenter().post(LoginChangedNotification);
    EXPECT_EQ(tabTitles(*container), four);
    EXPECT_EQ(container->currentPageIndex(), 3);

    signIn(true);
    NotificationCenter::defaultCenter().post(LoginChangedNotification);
    EXPECT_EQ(tabTitles(*container), four);
    test::screenshot(*window, "activity-container");
}

// A teacher's five tabs beside the main section bar of a window 1024 wide: no title is cut.
TEST_F(ContainerTest, ATeachersTabTitlesAreWholeBesideTheSectionBarAt1024Wide) {
    signIn(false);
    auto* container = new ActivityContainerViewController;
    // The container gets only the width left beside the section bar, the tightest case for a
    // teacher's five titles. A title that was cut would differ from the full one in the menu's
    // list.
    show(container, {1024 - NavContainerViewController::mainSectionNavWidth, 700});
    const PageMenuBar* bar = container->pageViewController()->menuBar();
    ASSERT_EQ(bar->titles().size(), 5);
    for (int index = 0; index < bar->titles().size(); ++index) EXPECT_EQ(bar->shownTitle(index), bar->titles()[index]);
    // The page of a scene comes to the front, as the navigation's jump to a sub-section asks.
    EXPECT_TRUE(container->showPageForScene(QStringLiteral("PremiumActivities")));
    EXPECT_EQ(container->currentPageIndex(), 3);
    // A scene that is not among this container's pages is refused, and the page in front stays
    // where it was.
    EXPECT_FALSE(container->showPageForScene(QStringLiteral("MyPrograms")));
    EXPECT_EQ(container->currentPageIndex(), 3);
}

TEST_F(ContainerTest, TheStepsAfterTheProgramTutorialsEndOnTheActivities) {
    struct Case {
        int state;
        bool signedIn;
        int page;
        int stateAfter;
    };
    // After either finishing step a signed-out user lands on page 1 and a signed-in one on page 0,
    // and the step is cleared to 0. In the last two rows the state is not a finishing step, so
    // both the page and the state stay as they were.
    const Case cases[] = {
        {AccountManager::programTutorialCanvas, false, 1, 0},
        {AccountManager::textProgramTutorialNext, false, 1, 0},
        {AccountManager::programTutorialCanvas, true, 0, 0},
        {AccountManager::textProgramTutorialNext, true, 0, 0},
        {AccountManager::programTutorial, true, 2, AccountManager::programTutorial},
        {0, false, 2, 0},
    };
    for (const Case& c : cases) {
        if (c.signedIn) signIn(false);
        else AccountManager::sharedInstance().setCurrentUser(nullptr);
        auto* container = new ActivityContainerViewController;
        container->loadViewIfNeeded();
        // Page 2 is neither of the two landing pages, so a move can be told from no move. The step
        // is set only after this, so that it is showing the container that acts on it.
        container->moveToPage(2);
        AccountManager::sharedInstance().startTutorial(c.state);
        show(container, {800, 600});
        EXPECT_EQ(container->currentPageIndex(), c.page) << c.state << " " << c.signedIn;
        EXPECT_EQ(AccountManager::sharedInstance().tutorialState(), c.stateAfter) << c.state;
        // The programTutorial case leaves its state in place, and without this reset the next
        // container would load its view under it.
        AccountManager::sharedInstance().startTutorial(0);
    }
}

TEST_F(ContainerTest, RightToLeftReversesThePagesAndOpensOnTheLogicalFirst) {
    // Set before either container is made, since the direction decides the order in which the
    // pages are laid out.
    QApplication::setLayoutDirection(Qt::RightToLeft);
    auto* container = new TestContainer({"One", "Two", "Three"}, false);
    EXPECT_EQ(container->orderedViewControllers().first()->title(), "Three");
    auto* activities = new ActivityContainerViewController;
    show(activities, {800, 600});
    EXPECT_EQ(tabTitles(*activities).first(), "Corvane");
    // With four pages reversed, the logical first one sits at 4 - 1 = 3, and that is where the
    // container opens.
    EXPECT_EQ(activities->currentPageIndex(), 3);
    EXPECT_EQ(activities->pageForIndex(3)->title(), "Workbook");
    // This container was never shown, so no window has taken it over and the test deletes it
    // itself.
    delete container;
}

}  // namespace
}  // namespace kuldar
