// The simulated robots' window over a world of simulated robots on virtual time: which robots it
// shows, where, facing where and in which colour, the way they came, and the picture itself.
#include "app/tools/robots/SimulatedRobotsPlacement.h"
#include "app/tools/robots/SimulatedRobotsWindow.h"
#include "link/platform/ManualQueue.h"
#include "link/platform/sim/SimMainLight.h"
#include "link/platform/sim/SimulatedRobots.h"
#include "tests/support/Screenshot.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

namespace kuldar::test {
namespace {

using namespace std::chrono_literals;

// A link to the application that carries nothing: the robots act on the commands given to them.
class SilentPort : public SimRobotPort {
public:
    void sendApi(const std::vector<uint8_t>&) override {}
    void dropLink() override {}
};

constexpr uint8_t kIo = 0x1A, kMask8 = 28, kOneColor = 47;
constexpr uint8_t kRobot = 0x02, kSetMainLed = 32;

// Counts the paints a widget gets while it lives.
class PaintCounter : public QObject {
public:
    PaintCounter(QWidget& widget, int& paints) : paints_(paints) { widget.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints_;
        return false;
    }

private:
    int& paints_;
};

class SimulatedRobotsWindowTest : public testing::Test {
protected:
    SimulatedRobotsWindowTest() {
        MainQueue::install(&queue);
        world = std::make_unique<SimulatedRobots>();
    }
    ~SimulatedRobotsWindowTest() override {
        for (const auto& robot : world->robots())
            if (robot->isLinked()) robot->linkDown();
        world.reset();
        MainQueue::install(nullptr);
    }

    std::shared_ptr<SimRobot> linked(int32_t toyType) {
        auto robot = world->addRobot(toyType);
        robot->linkUp(port);
        return robot;
    }
    static void command(SimRobot& robot, uint8_t device, uint8_t id, std::vector<uint8_t> data) {
        const auto answer = robot.responder().answer(SimCommand{device, id, 0, std::move(data)});
        ASSERT_TRUE(answer && answer->code == SimAnswer::kSuccess);
    }
    const SimulatedRobotView* view(const SimulatedRobotsScene& scene, const SimRobot& robot) const {
        for (const SimulatedRobotView& shown : scene.robots())
            if (shown.name == QString::fromStdString(robot.name())) return &shown;
        return nullptr;
    }

    ManualQueue queue;
    std::unique_ptr<SimulatedRobots> world;
    SilentPort port;
};

// The light a person would see, by generation and model: the first generation's RGB LED, the
// Zuno's middle LEDs, the Kest's matrix, black while off.
TEST_F(SimulatedRobotsWindowTest, TheMainLightByModel) {
    auto zuno = world->addRobot(9);
    auto tx4 = world->addRobot(1);
    auto kest = world->addRobot(13);
    auto droid = world->addRobot(6);
    EXPECT_EQ(SimMainLight::colourOf(*zuno), SimRgb{});
    command(*zuno, kIo, kMask8, {0b1110, 10, 20, 30});
    command(*tx4, kRobot, kSetMainLed, {200, 0, 50});
    command(*kest, kIo, kMask8, {0b111, 1, 2, 3});
    command(*droid, kIo, kMask8, {0b111, 0, 90, 0});
    EXPECT_EQ(SimMainLight::colourOf(*zuno), (SimRgb{10, 20, 30}));
    EXPECT_EQ(SimMainLight::colourOf(*tx4), (SimRgb{200, 0, 50}));
    EXPECT_EQ(SimMainLight::colourOf(*kest), (SimRgb{1, 2, 3})) << "its front light while the matrix is dark";
    EXPECT_EQ(SimMainLight::colourOf(*droid), (SimRgb{0, 90, 0}));
    command(*kest, kIo, kOneColor, {0, 0, 255});
    EXPECT_EQ(SimMainLight::colourOf(*kest), (SimRgb{0, 0, 255}));
}

// Only robots with a link are shown; each as its motion model has it, its path growing as it
// drives and forgotten with its link.
TEST_F(SimulatedRobotsWindowTest, TheSceneFollowsTheLinkedRobots) {
    auto zuno = linked(9);
    auto tx4 = linked(1);
    auto idle = world->addRobot(13);
    SimulatedRobotsScene scene(*world);
    command(*zuno, kIo, kMask8, {0b1110, 10, 20, 30});
    zuno->motion().driveAtHeading(0.5, 90);
    for (int step = 0; step < 10; ++step) {
        queue.advance(100ms);
        scene.update();
    }
    ASSERT_EQ(scene.robots().size(), 2u);
    EXPECT_EQ(view(scene, *idle), nullptr);
    const SimulatedRobotView* driven = view(scene, *zuno);
    ASSERT_NE(driven, nullptr);
    EXPECT_NEAR(driven->position.x(), 0.5, 0.01);
    EXPECT_NEAR(driven->position.y(), 0, 0.01);
    EXPECT_EQ(driven->heading, 90);
    EXPECT_EQ(driven->light, QColor(10, 20, 30));
    EXPECT_EQ(driven->path.size(), 10) << "a point for each update it moved";
    EXPECT_EQ(view(scene, *tx4)->path.size(), 1) << "standing still, one point";
    EXPECT_TRUE(scene.floor().contains(driven->position));
    EXPECT_GE(scene.floor().width(), SimulatedRobotsScene::minimumFloor);

    zuno->linkDown();
    scene.update();
    EXPECT_EQ(view(scene, *zuno), nullptr);
    zuno->linkUp(port);
    scene.update();
    EXPECT_EQ(view(scene, *zuno)->path.size(), 1) << "a new link starts a new path";
}

// An update tells whether anything shown changed, so that the window draws only then: a robot
// standing still changes nothing, its light, its motion or its link do.
TEST_F(SimulatedRobotsWindowTest, TheSceneSaysWhenWhatItShowsChanged) {
    auto zuno = linked(9);
    SimulatedRobotsScene scene(*world);
    EXPECT_TRUE(scene.update()) << "the first robot appears";
    queue.advance(100ms);
    EXPECT_FALSE(scene.update()) << "standing still";
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"light", [&] { command(*zuno, kIo, kMask8, {0b1110, 10, 20, 30}); }},
        {"turned", [&] { zuno->motion().driveAtHeading(0, 45); }},
        {"drove", [&] { zuno->motion().driveAtHeading(0.5, 45); }},
        {"link down", [&] { zuno->linkDown(); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        queue.advance(100ms);
        EXPECT_TRUE(scene.update()) << what;
        if (std::string(what) == "drove") zuno->motion().driveAtHeading(0, 45);
        queue.advance(100ms);
        scene.update();
        EXPECT_FALSE(scene.update()) << "after " << what;
    }
}

// Left open while its robots stand still, the window draws nothing more.
TEST_F(SimulatedRobotsWindowTest, TheWindowDrawsOnlyWhenItsRobotsChange) {
    auto zuno = linked(9);
    SimulatedRobotsWindow window(*world);
    window.resize(300, 300);
    window.show();
    int paints = 0;
    PaintCounter counter(window, paints);
    const auto watch = [&](std::chrono::milliseconds span) {
        paints = 0;
        for (auto at = 0ms; at < span; at += SimulatedRobotsWindow::refreshInterval) {
            queue.advance(SimulatedRobotsWindow::refreshInterval);
            QCoreApplication::processEvents();
        }
        return paints;
    };
    watch(200ms);
    EXPECT_EQ(watch(2s), 0) << "standing still";
    zuno->motion().driveAtHeading(0.3, 0);
    EXPECT_GE(watch(500ms), 5) << "driving";
}

// While its robots stand still the window asks the main queue for nothing, and is still drawn
// again at once when one of them changes: a command taken, a drive or a stop, a link.
TEST_F(SimulatedRobotsWindowTest, AtRestTheWindowWaitsToBeToldOfAChange) {
    auto zuno = linked(9);
    auto kest = world->addRobot(13);
    SimulatedRobotsWindow window(*world);
    window.resize(300, 300);
    window.show();
    int paints = 0;
    PaintCounter counter(window, paints);
    const auto settle = [&] {
        queue.advance(200ms);
        QCoreApplication::processEvents();
        paints = 0;
    };
    settle();
    ASSERT_EQ(queue.pendingCount(), 0u) << "nothing moves, nothing to look at";
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"light", [&] { command(*zuno, kIo, kMask8, {0b1110, 10, 20, 30}); }},
        {"yaw reset turns the heading shown", [&] {
             zuno->motion().driveAtHeading(0, 90);
             settle();
             zuno->motion().resetYaw();
         }},
        {"drove and stopped", [&] {
             zuno->motion().driveAtHeading(0.5, 0);
             queue.advance(300ms);
             zuno->motion().stop();
         }},
        {"another robot's link up", [&] { kest->linkUp(port); }},
        {"a link down", [&] { zuno->linkDown(); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        queue.runUntilIdle();
        QCoreApplication::processEvents();
        EXPECT_GE(paints, 1) << what;
        settle();
        EXPECT_EQ(queue.pendingCount(), 0u) << "at rest again after " << what;
    }
    EXPECT_EQ(window.scene().robots().size(), 1u);
    EXPECT_EQ(view(window.scene(), *kest)->name, QString::fromStdString(kest->name()));

    window.hide();
    kest->motion().driveAtHeading(0.3, 0);
    queue.runUntilIdle();
    EXPECT_EQ(queue.pendingCount(), 0u) << "hidden, it does not look";
}

// Shown, the window follows the robots on the main queue; the disc is drawn in the light's colour
// where the robot is; hidden, it stops following.
TEST_F(SimulatedRobotsWindowTest, TheWindowDrawsTheRobotsAsTheyDrive) {
    auto zuno = linked(9);
    auto tx4 = linked(1);
    command(*zuno, kIo, kMask8, {0b1110, 255, 120, 0});
    command(*tx4, kRobot, kSetMainLed, {0, 160, 255});
    tx4->motion().driveAtHeading(-0.3, 0);
    SimulatedRobotsWindow window(*world);
    window.resize(400, 400);
    window.show();
    zuno->motion().driveTurning(0.3, 90);
    queue.advance(2s);
    const SimulatedRobotView* driven = view(window.scene(), *zuno);
    ASSERT_NE(driven, nullptr);
    EXPECT_GT(driven->path.size(), 20) << "followed every " << SimulatedRobotsWindow::refreshInterval.count() << " ms";
    const QImage picture = screenshot(window, "simulated-robots-window");
    for (const auto& robot : {zuno, tx4}) {
        const SimulatedRobotView* shown = view(window.scene(), *robot);
        const QPointF at = window.toWindow(shown->position);
        EXPECT_TRUE(QRectF(window.rect()).contains(at));
        EXPECT_TRUE(colorNear(pixel(picture, (at + QPointF(-4, 4)).toPoint()), shown->light)) << robot->name();
    }

    window.hide();
    const QPointF before = view(window.scene(), *zuno)->position;
    queue.advance(1s);
    EXPECT_EQ(view(window.scene(), *zuno)->position, before);
}

// Opened beside the application's window, on its right; closed, the application window's context
// menu brings it back; the menu item goes with it.
TEST_F(SimulatedRobotsWindowTest, ItOpensBesideTheApplicationAndItsMenuBringsItBack) {
    QWidget application;
    application.setGeometry(40, 40, 300, 300);
    application.show();
    auto window = SimulatedRobotsWindow::openBeside(*world, application);
    EXPECT_TRUE(window->isVisible());
    EXPECT_GT(window->frameGeometry().left(), application.frameGeometry().right());
    EXPECT_EQ(application.contextMenuPolicy(), Qt::ActionsContextMenu);
    ASSERT_EQ(application.actions().size(), 1);
    QAction* show = application.actions().front();
    EXPECT_EQ(show->text(), "Show Simulated Robots");

    // The right click's menu shows painted in a capture of the whole screen (it showed black).
    bool painted = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible()) return;
        look.stop();
        painted = test::paintedOnScreen(*menu, "simulated-robots-menu");
        menu->close();
    });
    look.start(0);
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(20, 20), application.mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(&application, &rightClick);
    EXPECT_TRUE(painted);

    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(application.isVisible()) << "the application stays";
    show->trigger();
    EXPECT_TRUE(window->isVisible());

    window.reset();
    EXPECT_TRUE(application.actions().isEmpty());
}

// Where the screen has no room beside the application (a 1024 wide screen), the application is
// narrowed to leave the window its room instead of the window covering the application's
// controls; the window stays above the application, and beside it when the desktop moves it.
TEST_F(SimulatedRobotsWindowTest, WithoutRoomTheApplicationNarrowsAndTheWindowFollowsIt) {
    QWidget application;
    const QRect room = application.screen()->availableGeometry();
    application.setMinimumWidth(room.width() / 2);
    application.setGeometry(room);
    application.show();
    auto window = SimulatedRobotsWindow::openBeside(*world, application);
    EXPECT_FALSE(window->frameGeometry().intersects(application.frameGeometry()));
    EXPECT_TRUE(room.contains(window->frameGeometry()));
    EXPECT_GE(window->width(), window->minimumWidth());
    EXPECT_GE(application.width(), application.minimumWidth());
    ASSERT_NE(window->windowHandle(), nullptr);
    EXPECT_EQ(window->windowHandle()->transientParent(), application.windowHandle());

    // The desktop places the application lower once the window is up.
    application.move(room.left(), room.top() + 30);
    EXPECT_FALSE(window->frameGeometry().intersects(application.frameGeometry()));
    EXPECT_EQ(window->frameGeometry().left(), application.frameGeometry().right() + 1 + SimulatedRobotsWindow::gapToApplication);
    EXPECT_EQ(window->frameGeometry().top(), application.frameGeometry().top());
}

TEST(SimulatedRobotsPlacement, TheApplicationNarrowsToLeaveRoomButNeverBelowItsMinimum) {
    const QRect screen(0, 0, 1024, 768);
    const struct {
        const char* name;
        QRect application;
        int minimumWidth;
        QRect expected;
    } rows[] = {
        {"the whole screen: narrowed from the right", QRect(0, 0, 1024, 768), 800, QRect(0, 0, 808, 768)},
        {"off to the right: moved back in", QRect(100, 0, 1000, 768), 800, QRect(0, 0, 808, 768)},
        {"narrow enough already: stays", QRect(0, 0, 700, 768), 600, QRect(0, 0, 700, 768)},
        {"its minimum leaves no room: unchanged", QRect(0, 0, 1024, 768), 900, QRect(0, 0, 1024, 768)},
    };
    for (const auto& row : rows)
        EXPECT_EQ(SimulatedRobotsPlacement::narrowedFor(row.application, screen, 216, row.minimumWidth), row.expected) << row.name;
}

// Beside the application and never over it while any side of the screen has room: the side with
// the most room, the window no larger than that room. A 1024 wide application on a 1440 wide
// screen left 416 pixels, and the 420 wide window covered its edge.
TEST(SimulatedRobotsPlacement, BesideTheApplicationOnTheSideWithRoom) {
    const QRect screen(0, 0, 1440, 900);
    const QSize preferred(420, 420), minimum(200, 200);
    const struct {
        const char* name;
        QRect application;
        QRect expected;
    } rows[] = {
        {"room on the right", QRect(0, 0, 800, 600), QRect(816, 0, 420, 420)},
        {"narrower on the right: the window narrows", QRect(0, 0, 1024, 768), QRect(1040, 0, 400, 420)},
        {"more room on the left", QRect(900, 100, 500, 600), QRect(464, 100, 420, 420)},
        {"no room beside it: below", QRect(0, 0, 1440, 560), QRect(0, 576, 420, 324)},
        {"no room anywhere: as little over it as may be", QRect(0, 0, 1440, 900), QRect(1240, 0, 200, 420)},
    };
    for (const auto& row : rows) {
        const QRect placed = SimulatedRobotsWindow::placeBeside(row.application, screen, preferred, minimum);
        EXPECT_EQ(placed, row.expected) << row.name;
        EXPECT_TRUE(screen.contains(placed)) << row.name;
        if (QString(row.name).startsWith("no room anywhere")) continue;
        EXPECT_FALSE(placed.intersects(row.application)) << row.name;
    }
}

// After a long drive the robot, its disc and its name are still whole in the window, and the
// squares have grown so that the grid stays readable.
TEST_F(SimulatedRobotsWindowTest, ALongDriveStaysInViewWithItsNameAndAReadableGrid) {
    auto zuno = linked(9);
    SimulatedRobotsWindow window(*world);
    window.resize(300, 300);
    window.show();
    zuno->motion().driveAtHeading(1.0, 30);
    queue.advance(60s);
    const SimulatedRobotView* driven = view(window.scene(), *zuno);
    ASSERT_NE(driven, nullptr);
    ASSERT_GT(QLineF(QPointF(), driven->position).length(), 20) << "it went far";
    const QRectF inside = QRectF(window.rect());
    const QPointF at = window.toWindow(driven->position);
    const double r = SimulatedRobotsWindow::robotRadius;
    EXPECT_TRUE(inside.contains(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r))) << "the disc is whole";
    EXPECT_TRUE(inside.contains(window.nameRect(*driven))) << "the name is whole";
    EXPECT_GE(window.gridStep() * (window.toWindow(QPointF(1, 0)).x() - window.toWindow(QPointF(0, 0)).x()),
              SimulatedRobotsWindow::minimumGridSpacing);
    EXPECT_GT(window.gridStep(), 0.1) << "the squares grew";
    screenshot(window, "simulated-robots-long-drive");
}

}  // namespace
}  // namespace kuldar::test
