#pragma once

#include "app/platform/NotificationCenter.h"
#include "link/platform/MainQueueTimer.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

class QWidget;

namespace kuldar {

// Quitting by the user's hand (closing the window, Ctrl+Q) or by the system's (SIGTERM) lets go
// of a connected robot first, so that the robot is not left driving or waiting for a link that
// is gone: the application disconnects it, says so in the log, and quits once the robot has gone
// or the limit has passed. Without a robot it quits at once. Main thread only; the limit runs on
// the main queue.
class OrderlyQuit : public QObject {
    Q_OBJECT
public:
    // What the application's robot management answers.
    struct Robot {
        std::function<bool()> isConnected;
        std::function<QString()> name;
        std::function<void()> disconnect;
    };
    static constexpr std::chrono::seconds disconnectLimit{3};

    OrderlyQuit(Robot robot, std::function<void()> quit, QObject* parent = nullptr);
    ~OrderlyQuit() override;

    // The window's close button and Ctrl+Q anywhere in the application come here.
    void watch(QWidget& window);
    void requestQuit();
    // The user closes the window: true when it may close now (nothing to let go of first).
    bool windowWillClose();
    bool isQuitting() const { return quitting_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void robotChanged();
    void finish();

    Robot robot_;
    std::function<void()> quit_;
    bool quitting_ = false;
    bool finished_ = false;
    std::optional<NotificationCenter::Token> observer_;
    MainQueueTimer limit_;
};

}  // namespace kuldar
