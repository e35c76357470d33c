/*
 * Runs one quit request from first call to last. The request either finishes at once or asks the
 * robot to disconnect and waits for a change that leaves it unconnected or for the time limit,
 * whichever comes first. Both ways end in finish(), which calls the quit callback a single time.
 * The user's closing of a watched window makes the same request and is refused while it waits.
 */
#include "app/shell/OrderlyQuit.h"

#include "app/platform/CrashReporter.h"
#include "app/robot/RobotNotifications.h"

#include <QCloseEvent>
#include <QKeySequence>
#include <QLoggingCategory>
#include <QShortcut>
#include <QWidget>

#include <utility>

namespace kuldar {

namespace {

Q_LOGGING_CATEGORY(quitLog, "kuldar.quit")

void log(const QString& line) {
    qCInfo(quitLog, "%s", qPrintable(line));
    CrashReporter::shared().log(line);
}

}  // namespace

OrderlyQuit::OrderlyQuit(Robot robot, std::function<void()> quit, QObject* parent)
    : QObject(parent), robot_(std::move(robot)), quit_(std::move(quit)) {}

OrderlyQuit::~OrderlyQuit() {
    if (observer_) NotificationCenter::defaultCenter().removeObserver(*observer_);
}

void OrderlyQuit::watch(QWidget& window) {
    window.installEventFilter(this);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), &window, this, [this] { requestQuit(); }, Qt::ApplicationShortcut);
}

// Only the user's close is held: the application's own quit closes the window on its way out.
bool OrderlyQuit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close && event->spontaneous() && !windowWillClose()) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

bool OrderlyQuit::windowWillClose() {
    // Once quitting has begun, the window is held until finish(), even if the robot already reads
    // as disconnected.
    if (finished_ || (!quitting_ && !robot_.isConnected())) return true;
    requestQuit();
    return false;
}

void OrderlyQuit::requestQuit() {
    if (quitting_) return;
    quitting_ = true;
    if (!robot_.isConnected()) {
        finish();
        return;
    }
    log(QStringLiteral("Disconnecting the robot %1 before quitting.").arg(robot_.name()));
    // The observer and the limit are in place before disconnect(), so a notification posted during
    // that call is not missed.
    observer_ = NotificationCenter::defaultCenter().addObserver(RobotManagerRobotChangedNotification, this,
                                                                [this](const Notification&) { robotChanged(); });
    limit_.start(disconnectLimit, [this] {
        log(QStringLiteral("The robot did not disconnect within %1 s; quitting.").arg(disconnectLimit.count()));
        finish();
    });
    robot_.disconnect();
}

void OrderlyQuit::robotChanged() {
    // The notification may tell of another change; while the robot is still connected, the wait
    // goes on.
    if (robot_.isConnected()) return;
    log(QStringLiteral("The robot has disconnected; quitting."));
    finish();
}

void OrderlyQuit::finish() {
    if (finished_) return;
    // Set before quit_() runs, so that a window close it causes is let through and a second call
    // returns early.
    finished_ = true;
    limit_.stop();
    // Emptying the member here keeps the destructor from removing the same token again.
    if (observer_) NotificationCenter::defaultCenter().removeObserver(*std::exchange(observer_, std::nullopt));
    quit_();
}

}  // namespace kuldar
