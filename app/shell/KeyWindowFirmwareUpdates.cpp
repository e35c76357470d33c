/*
 * Turns the robot manager's two firmware callbacks into a screen: a progress report makes or
 * refreshes it, and the end report dismisses and forgets it, whether or not an error came with it.
 */
#include "app/shell/KeyWindowFirmwareUpdates.h"

#include "app/platform/Window.h"
#include "app/robot/RobotManager.h"

namespace kuldar {

KeyWindowFirmwareUpdates::KeyWindowFirmwareUpdates(RobotManager& robots, QObject* parent) : QObject(parent) {
    // The manager still holds these callbacks after this object is gone; the guarded pointer then
    // makes them do nothing.
    const QPointer<KeyWindowFirmwareUpdates> self(this);
    robots.setFirmwareUpdateProgressCallback(
        [self](double fraction) {
            if (self) self->progress(fraction);
        },
        [self](const std::optional<Error>&) {
            if (self) self->ended();
        });
}

void KeyWindowFirmwareUpdates::progress(double fraction) {
    // A screen dismissed by someone else is made again.
    if (!screen_ || !screen_->isPresented()) {
        Window* window = Window::keyWindow();
        ViewController* root = window ? window->rootViewController() : nullptr;
        // Without a key window or a root controller the pointer stays null, and the next report
        // tries again.
        screen_ = root ? FirmwareUpdateViewController::createAndPresentFromViewController(root) : nullptr;
    }
    if (screen_) screen_->updateProgress(fraction);
}

void KeyWindowFirmwareUpdates::ended() {
    if (screen_ && screen_->isPresented()) screen_->dismiss(true);
    screen_.clear();
}

}  // namespace kuldar
