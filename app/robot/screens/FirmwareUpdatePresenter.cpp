/*
 * Turns robot management's reports into a screen that comes up with progress and goes when the
 * update ends. The screen is held through a guarded pointer, which turns null if it is deleted
 * elsewhere.
 */
#include "app/robot/screens/FirmwareUpdatePresenter.h"

#include "app/platform/Window.h"
#include "app/robot/RobotManager.h"
#include "app/robot/screens/FirmwareUpdateViewController.h"

namespace kuldar {

FirmwareUpdatePresenter::FirmwareUpdatePresenter(QObject* parent) : QObject(parent) {}

FirmwareUpdatePresenter::FirmwareUpdatePresenter(RobotManager& robots, QObject* parent)
    : QObject(parent), robots_(&robots) {
    // The callbacks hold a guarded pointer, so one that runs after the presenter's destruction
    // does nothing.
    const QPointer<FirmwareUpdatePresenter> self(this);
    robots_->setFirmwareUpdateProgressCallback(
        [self](double progress) {
            if (self) self->progressMade(progress);
        },
        [self](const std::optional<Error>&) {
            if (self) self->updateEnded();
        });
}

FirmwareUpdatePresenter::~FirmwareUpdatePresenter() {
    if (robots_) robots_->setFirmwareUpdateProgressCallback({}, {});
}

FirmwareUpdateViewController* FirmwareUpdatePresenter::firmwareUpdateViewController() const { return screen_; }

void FirmwareUpdatePresenter::progressMade(double progress) {
    // A screen without a presenting one was closed by other means; forgetting it lets this report
    // present a new one.
    if (screen_ && !screen_->presentingViewController()) screen_ = nullptr;
    if (!screen_) {
        Window* window = Window::keyWindow();
        screen_ = FirmwareUpdateViewController::createAndPresentFromViewController(
            window ? window->rootViewController() : nullptr);
    }
    // Still null without a key window or root screen; the next report then tries again.
    if (screen_) screen_->updateProgress(progress);
}

void FirmwareUpdatePresenter::updateEnded() {
    if (screen_) screen_->dismiss(true);
    screen_ = nullptr;
}

}  // namespace kuldar
