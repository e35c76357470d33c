/*
 * Plays the reflash of a version 1 robot. Handlers put on the robot's responder move it between
 * main application, bootloader and corrupt main application, and pass page bytes on to the flash.
 * No command ends a reflash: the closing of the link settles whether it is complete. The handlers
 * capture this object, so it must live as long as the responder can call them.
 */
#include "link/platform/sim/SimV1Bootloader.h"

#include "link/platform/MainQueue.h"
#include "link/platform/sim/SimRobot.h"

#include <utility>

namespace kuldar {

namespace {

SimAnswer ack(std::vector<uint8_t> data = {}) { return SimAnswer{SimAnswer::kSuccess, std::move(data), {}}; }
SimAnswer failure(uint8_t code) { return SimAnswer{code, {}, {}}; }

}  // namespace

void SimV1Bootloader::install(SimRobot& robot) {
    const SimRadioFamily family = robot.model().family;
    if (family != SimRadioFamily::FirstGeneration && family != SimRadioFamily::Classic) return;
    robot_ = &robot;
    robot.responder().add(kCoreDevice, kEnterBootloader, [this](const SimCommand&) {
        // A robot already in its bootloader, or with a corrupt main application, is acknowledged
        // and stays as it is.
        if (robot_->application() == SimApplication::Main) robot_->setApplication(SimApplication::Bootloader);
        return ack();
    });
    // The main application has no bootloader device.
    robot.responder().add(kBootloaderDevice, kBeginReflash, [this](const SimCommand&) {
        if (robot_->application() == SimApplication::Main) return failure(SimAnswer::kBadCommandId);
        reflashing_ = true;
        flash_.beginUpdate();
        cutShort_ = false;
        robot_->setApplication(SimApplication::CorruptMain);
        return ack();
    });
    installPages();
}

void SimV1Bootloader::installPages() {
    robot_->responder().add(kBootloaderDevice, kWritePage, [this](const SimCommand& command) -> std::optional<SimAnswer> {
        if (!reflashing_) return failure(SimAnswer::kCommandFailed);
        if (command.data.empty()) return failure(SimAnswer::kBadDataLength);
        // The first byte is the page number; a command holding nothing else passes an empty page
        // on to the flash.
        return flash_.write(*robot_, command.data[0], std::vector<uint8_t>(command.data.begin() + 1, command.data.end()));
    });
    robot_->responder().add(kBootloaderDevice, kIsPageBlank, [this](const SimCommand& command) {
        if (robot_->application() == SimApplication::Main) return failure(SimAnswer::kBadCommandId);
        if (command.data.size() != 1) return failure(SimAnswer::kBadDataLength);
        return ack({static_cast<uint8_t>(flash_.isBlank(command.data[0]) ? 1 : 0)});
    });
}

void SimV1Bootloader::linkClosed(bool cutShort) {
    if (!reflashing_) return;
    // Once set, this stays set over later closings; a new begin command clears it.
    cutShort_ = cutShort_ || cutShort;
    if (flash_.writtenSinceBegin() == 0 || flash_.anyMissing() || cutShort_) return;
    reflashing_ = false;
    ++completed_;
    if (const auto version = flash_.imageVersion()) robot_->setMainAppVersion(*version);
    robot_->setApplication(SimApplication::Bootloader);
    robot_->requestJumpToMain();
    // Without a main queue the robot enters its main application at once, with no restart.
    if (MainQueue::isInstalled()) robot_->restart();
    else robot_->setApplication(SimApplication::Main);
}

}  // namespace kuldar
