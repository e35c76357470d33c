#include "link/platform/sim/SimV1Bootloader.h"

#include "link/platform/MainQueue.h"
#include "link/platform/sim/SimRobot.h"

#include <algorithm>
#include <utility>

namespace kuldar {

namespace {

SimAnswer ack(std::vector<uint8_t> data = {}) { return SimAnswer{SimAnswer::kSuccess, std::move(data), {}}; }
SimAnswer failure(uint8_t code) { return SimAnswer{code, {}, {}}; }

}  // namespace

void SimV1Bootloader::install(SimRobot& robot) {
    if (robot.model().family != SimRadioFamily::FirstGeneration) return;
    robot_ = &robot;
    robot.responder().add(kCoreDevice, kEnterBootloader, [this](const SimCommand&) {
        if (robot_->application() == SimApplication::Main) robot_->setApplication(SimApplication::Bootloader);
        return ack();
    });
    // The main application has no bootloader device.
    robot.responder().add(kBootloaderDevice, kBeginReflash, [this](const SimCommand&) {
        if (robot_->application() == SimApplication::Main) return failure(SimAnswer::kBadCommandId);
        reflashing_ = true;
        written_ = 0;
        missing_.clear();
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
        const uint8_t page = command.data[0];
        SimFaults& faults = robot_->faults();
        if (faults.dropLinkAtPage.strikes(page)) {
            missing_.insert(page);
            robot_->dropLink();
            return std::nullopt;
        }
        if (faults.refusePage.strikes(page)) {
            missing_.insert(page);
            return failure(SimAnswer::kCommandFailed);
        }
        pages_[page].assign(command.data.begin() + 1, command.data.end());
        missing_.erase(page);
        ++written_;
        return ack();
    });
    robot_->responder().add(kBootloaderDevice, kIsPageBlank, [this](const SimCommand& command) {
        if (robot_->application() == SimApplication::Main) return failure(SimAnswer::kBadCommandId);
        if (command.data.size() != 1) return failure(SimAnswer::kBadDataLength);
        return ack({static_cast<uint8_t>(isBlank(command.data[0]) ? 1 : 0)});
    });
}

bool SimV1Bootloader::isBlank(uint8_t page) const {
    const auto found = pages_.find(page);
    if (found == pages_.end()) return true;
    const auto& bytes = found->second;
    return std::all_of(bytes.begin(), bytes.end(), [](uint8_t byte) { return byte == 0xFF; });
}

void SimV1Bootloader::linkClosed(bool cutShort) {
    if (!reflashing_) return;
    cutShort_ = cutShort_ || cutShort;
    if (written_ == 0 || !missing_.empty() || cutShort_) return;
    reflashing_ = false;
    ++completed_;
    robot_->setApplication(SimApplication::Bootloader);
    robot_->requestJumpToMain();
    if (MainQueue::isInstalled()) robot_->restart();
    else robot_->setApplication(SimApplication::Main);
}

}  // namespace kuldar
