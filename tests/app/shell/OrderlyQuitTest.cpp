// Quitting lets go of a connected robot first: the window's close button, Ctrl+Q and SIGTERM
// disconnect it, say so in the log, and quit when it has gone or after three seconds (virtual
// time); without a robot they quit at once.
#include "app/platform/NotificationCenter.h"
#include "app/robot/RobotNotifications.h"
#include "app/shell/OrderlyQuit.h"
#include "app/shell/TerminationSignal.h"
#include "link/platform/ManualQueue.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/SpinUntil.h"

#include <QCoreApplication>
#include <QShortcut>
#include <QWidget>

#include <gtest/gtest.h>

#include <csignal>

namespace kuldar::test {
namespace {

using namespace std::chrono_literals;

class OrderlyQuitTest : public testing::Test {
protected:
    OrderlyQuitTest() { MainQueue::install(&queue); }
    ~OrderlyQuitTest() override { MainQueue::install(nullptr); }

    OrderlyQuit::Robot robot() {
        return {[this] { return connected; }, [] { return QStringLiteral("ZU-0009"); }, [this] { ++disconnects; }};
    }
    void robotGone() {
        connected = false;
        NotificationCenter::defaultCenter().post(RobotManagerRobotChangedNotification);
    }

    ManualQueue queue;
    bool connected = true;
    int disconnects = 0;
    int quits = 0;
    OrderlyQuit orderly{robot(), [this] { ++quits; }};
};

TEST_F(OrderlyQuitTest, WithoutARobotItQuitsAtOnce) {
    connected = false;
    EXPECT_TRUE(orderly.windowWillClose()) << "the window just closes, and the application with it";
    EXPECT_EQ(quits, 0);
    orderly.requestQuit();
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(disconnects, 0);
    orderly.requestQuit();
    EXPECT_EQ(quits, 1) << "once";
}

// The window stays while the robot goes; another robot change that leaves it connected changes
// nothing; the quit follows its going, once.
TEST_F(OrderlyQuitTest, AConnectedRobotIsDisconnectedFirstAndTheLogSaysSo) {
    const MessageCapture log(QtInfoMsg);
    EXPECT_FALSE(orderly.windowWillClose());
    EXPECT_EQ(disconnects, 1);
    EXPECT_EQ(log.count("Disconnecting the robot ZU-0009 before quitting."), 1);
    EXPECT_FALSE(orderly.windowWillClose()) << "still waiting for the robot";
    orderly.requestQuit();
    EXPECT_EQ(disconnects, 1) << "Ctrl+Q meanwhile asks nothing more";
    NotificationCenter::defaultCenter().post(RobotManagerRobotChangedNotification);
    queue.advance(1s);
    EXPECT_EQ(quits, 0);
    robotGone();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(orderly.windowWillClose()) << "the application's own quit closes the window";
    queue.advance(5s);
    EXPECT_EQ(quits, 1) << "the limit went with the robot";
}

TEST_F(OrderlyQuitTest, ARobotThatDoesNotGoIsLeftAfterThreeSeconds) {
    const MessageCapture log(QtInfoMsg);
    orderly.requestQuit();
    queue.advance(2900ms);
    EXPECT_EQ(quits, 0);
    queue.advance(100ms);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(log.count("did not disconnect within 3 s"), 1);
    robotGone();
    EXPECT_EQ(quits, 1);
}

// The window's own close (not the user's) goes through; Ctrl+Q is the application's shortcut.
TEST_F(OrderlyQuitTest, TheWindowIsWatched) {
    QWidget window;
    window.setAttribute(Qt::WA_QuitOnClose, false);
    orderly.watch(window);
    window.show();
    EXPECT_TRUE(window.close());
    EXPECT_EQ(disconnects, 0);
    const QList<QShortcut*> shortcuts = window.findChildren<QShortcut*>();
    ASSERT_EQ(shortcuts.size(), 1);
    EXPECT_EQ(shortcuts.front()->key(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_EQ(shortcuts.front()->context(), Qt::ApplicationShortcut);
    emit shortcuts.front()->activated();
    EXPECT_EQ(disconnects, 1);
    robotGone();
    EXPECT_EQ(quits, 1);
}

// SIGTERM reaches the main thread as one signal, however many came before it looked.
TEST(TerminationSignal, SigtermArrivesOnTheMainThreadOnce) {
    TerminationSignal termination;
    ASSERT_TRUE(termination.isInstalled());
    int received = 0;
    QObject::connect(&termination, &TerminationSignal::received, [&] { ++received; });
    std::raise(SIGTERM);
    std::raise(SIGTERM);
    EXPECT_EQ(received, 0) << "nothing happens inside the handler";
    spinUntil([&] { return received > 0; });
    QCoreApplication::processEvents();
    EXPECT_EQ(received, 1);
}

}  // namespace
}  // namespace kuldar::test
