#include "app/account/AccountManager.h"
#include "app/browse/details/SupportedRobotsViewController.h"
#include "app/browse/details/ContentDetailsViewController.h"
#include "app/platform/AttributedLabel.h"
#include "app/platform/BarButtonItem.h"
#include "app/platform/NavigationItem.h"
#include "app/platform/Window.h"
#include "app/content/robots/RobotType.h"
#include "app/ui/screens/NavigationController.h"
#include "app/ui/kit/base/ColorTable.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/popups/special/ShareMenu.h"
#include "tests/app/browse/details/DetailsFixture.h"

#include <QTextCursor>
#include <QTextDocument>
#include "tests/support/Screenshot.h"

namespace kuldar {
namespace {

class ContentDetailsScreenTest : public test::DetailsFixture {
protected:
    void TearDown() override {
        window.reset();
        DetailsFixture::TearDown();
    }
    // The screen at the top of a stack of `depth` screens, presented over a root screen.
    test::RecordingDetailsScreen* showInStack(const ContentModelPtr& content, int depth) {
        window = std::make_unique<Window>();
        window->resize(700, 800);
        root = new NavigationController(new ViewController);
        window->setRootViewController(root);
        window->show();
        // Made by the registry, as the application makes it, so its segues are found.
        SceneRegistry::shared().registerScene(Storyboard::mainName, ContentDetailsViewController::sceneIdentifier,
                                              [] { return new test::RecordingDetailsScreen; });
        auto* screen = SceneRegistry::shared().instantiateAs<test::RecordingDetailsScreen>(Storyboard::mainName,
                                                                                        ContentDetailsViewController::sceneIdentifier);
        screen->setContent(content);
        ViewController* first = depth == 1 ? static_cast<ViewController*>(screen) : new ViewController;
        stack = new NavigationController(first);
        root->present(stack, false);
        for (int level = 2; level <= depth; ++level) stack->pushViewController(level == depth ? screen : new ViewController, false);
        settle();
        return screen;
    }

    std::unique_ptr<Window> window;
    QPointer<NavigationController> root;
    QPointer<NavigationController> stack;
};

TEST_F(ContentDetailsScreenTest, TitleShareAndCloseButtons) {
    auto* alone = showInStack(storedProgram(" \n Maze\n "), 1);
    EXPECT_EQ(alone->title(), "Maze");
    EXPECT_EQ(alone->navigationItem()->rightItems().size(), 1);
    ASSERT_EQ(alone->navigationItem()->leftItems().size(), 1);  // the close button of a stack's root
    EXPECT_EQ(alone->navigationItem()->leftItems()[0]->style(), BarButtonItem::Style::Done);

    auto* pushed = showInStack(storedProgram(" \n\t "), 2);
    EXPECT_EQ(pushed->title(), "Media");
    ASSERT_EQ(pushed->navigationItem()->leftItems().size(), 1);  // the themed back button
    EXPECT_EQ(pushed->navigationItem()->leftItems()[0]->style(), BarButtonItem::Style::Plain);
    EXPECT_EQ(pushed->contentDetailDataSource()->footerHeight(), 10);
    EXPECT_EQ(pushed->collectionView()->contentInset(), (EdgeInsets{10, 2, 10, 2}));
}

// A program deleted while it is shown closes the screen: back to the root of a deep stack,
// else the whole presented stack goes.
TEST_F(ContentDetailsScreenTest, DeletedProgramClosesTheScreen) {
    for (const int depth : {1, 3}) {
        SCOPED_TRACE(depth);
        const ProgramModelPtr program = storedProgram(QStringLiteral("Doomed %1").arg(depth));
        auto* screen = showInStack(program, depth);
        ASSERT_TRUE(screen->isWatchingProgram());
        store->write([&] { store->deleteObject(program); });
        settle();
        if (depth == 1) {
            EXPECT_EQ(root->presentedViewController(), nullptr);
        } else {
            ASSERT_TRUE(stack);
            EXPECT_EQ(stack->viewControllers().size(), 1);
        }
    }
}

TEST_F(ContentDetailsScreenTest, ShareMenuEntriesFollowTheContent) {
    auto shared = ContentModel::fromJson(QJsonObject{{"id", "77"}, {"title", "Photo"}, {"status", "public"}});
    auto* screen = showInStack(shared, 2);
    screen->shareButtonTapped(nullptr);
    ASSERT_EQ(screen->menus.size(), 1);
    EXPECT_EQ(screen->menus[0]->actions(), (QList<ShareMenu::Action>{ShareMenu::Action::Copy, ShareMenu::Action::Email}));
    ASSERT_FALSE(client.events.empty());
    // The manager sends names, keys and texts in lower case.
    EXPECT_EQ(client.events.back().name, "share button tapped");
    EXPECT_EQ(client.events.back().properties.value("content id"), "77");
    EXPECT_EQ(client.events.back().properties.value("from"), "media details");

    auto privateItem = ContentModel::fromJson(QJsonObject{{"id", "78"}, {"title", "Mine"}, {"status", "private"}});
    screen->setContent(privateItem);
    screen->shareButtonTapped(nullptr);
    ASSERT_EQ(screen->menus.size(), 2);
    EXPECT_FALSE(screen->menus[1]->actions().contains(ShareMenu::Action::Copy));
    EXPECT_FALSE(screen->menus[1]->actions().contains(ShareMenu::Action::SaveAs));
}

TEST_F(ContentDetailsScreenTest, SignInGateAndRobotsPopOut) {
    auto content = ContentModel::fromJson(QJsonObject{{"id", "9"}, {"title", "Robots"}});
    auto* screen = showInStack(content, 2);
    EXPECT_FALSE(screen->userIsLoggedInFromSender(nullptr));
    settle();
    EXPECT_NE(screen->presentedViewController(), nullptr);
    screen->dismiss(false);
    settle();

    screen->robotAreaTapped();
    settle();
    auto* robots = qobject_cast<SupportedRobotsViewController*>(screen->presentedViewController());
    ASSERT_NE(robots, nullptr);
    EXPECT_EQ(robots->size(), robots->presentedSizeForWidth(screen->width()));
    EXPECT_EQ(robots->supportedRobots().size(), content->compatibleRobots().size());
}

// The list's insets show the list's background, and the footer's fade spans the footer also when
// the screen was laid out narrower first (as in a drawer, which sizes it after it loaded).
TEST_F(ContentDetailsScreenTest, InsetsAndFooterFadeCoverTheScreensWidth) {
    window = std::make_unique<Window>();
    window->resize(320, 800);
    auto* screen = new test::RecordingDetailsScreen(true);
    screen->setContent(storedProgram("Wide Fade"));
    window->setRootViewController(new NavigationController(screen));
    window->show();
    settle();
    window->resize(700, 800);
    settle();
    ASSERT_TRUE(screen->footerContainer());
    ASSERT_TRUE(screen->gradientView());
    EXPECT_EQ(screen->footerContainer()->width(), screen->width());
    EXPECT_EQ(screen->gradientView()->width(), screen->width()) << "the fade spans the footer";
    EXPECT_EQ(screen->gradientView()->geometry().bottom() + 1, screen->footerContainer()->y());

    // Drawn over a marker colour without the screen's own background, as over another screen.
    QImage shot(screen->size(), QImage::Format_ARGB32);
    shot.fill(Qt::magenta);
    screen->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
    // The list's own background, below its last card and above the footer's fade.
    const QColor listBackground = shot.pixel(screen->width() / 2, screen->footerContainer()->y() - int(ContentDetailsViewController::gradientHeight) - 10);
    EXPECT_NE(listBackground, QColor(Qt::magenta));
    for (const QPoint inset : {QPoint(screen->width() / 2, 4), QPoint(0, screen->height() / 2), QPoint(screen->width() - 1, screen->height() / 2)}) {
                EXPECT_EQ(QColor(shot.pixel(inset)), listBackground) << inset.x() << "," << inset.y() << ": nothing under the screen shows through";
    }
}

TEST_F(ContentDetailsScreenTest, ScreenshotsInBothStyles) {
    const ProgramModelPtr program = storedProgram("Drive a Square");
    store->write([&] { program->setContentDescription(QStringLiteral("Drive the robot in a square.\nThen try a triangle.")); });
    for (const InterfaceStyle style : {InterfaceStyle::Light, InterfaceStyle::Dark}) {
        const bool dark = style == InterfaceStyle::Dark;
        auto* screen = showInStack(program, 2);
        window->setOverrideUserInterfaceStyle(style);
        settle();
        const QImage shot = test::screenshot(*window, dark ? "content-details-dark" : "content-details-light");
        EXPECT_FALSE(shot.isNull());
        EXPECT_GT(screen->collectionView()->visibleIndexPaths().size(), 3);
        // The texts are written in the style's colour, also after the style changed.
        auto* description = qobject_cast<ContentDetailTextCell*>(screen->collectionView()->cellForItemAtIndexPath({1, 1}));
        ASSERT_TRUE(description);
        QTextCursor start(description->descriptionTextView()->document());
        start.setPosition(1);
        EXPECT_EQ(start.charFormat().foreground().color(), ColorTable::shared().color(QStringLiteral("filterCellTitleColor"), style));
        // Between and beside the cards lies the lists' background of the style, not a light grey.
        const QPoint margin = screen->collectionView()->mapTo(window.get(), QPoint(2, screen->collectionView()->height() - 4));
        EXPECT_TRUE(test::colorNear(test::pixel(shot, margin), *ColorTable::shared().color(QStringLiteral("collectionBackgroundColor"), style)))
            << test::pixel(shot, margin).name().toStdString();
    }
}

}  // namespace
}  // namespace kuldar
