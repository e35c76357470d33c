/*
 * Answers the firmware device's commands that store pending-update flags and flash a simulated ST
 * processor. An update is a small state machine: the start command sets updating_ and clears the
 * pages, page writes go to flash_, and completion returns application_ to Main. Page writes and
 * completion are refused while no update runs. The handlers capture this and use robot_, so this
 * object must live as long as they can be called.
 */
#include "link/platform/sim/SimStBootloader.h"

#include "link/platform/sim/SimRobot.h"

#include <algorithm>
#include <utility>

namespace kuldar {

namespace {

SimAnswer ack() { return SimAnswer{SimAnswer::kSuccess, {}, {}}; }
SimAnswer failure(uint8_t code) { return SimAnswer{code, {}, {}}; }

uint32_t bigEndian32(const std::vector<uint8_t>& bytes) {
    uint32_t value = 0;
    for (uint8_t byte : bytes) value = value << 8 | byte;
    return value;
}

}  // namespace

void SimStBootloader::install(SimRobot& robot) {
    // On a model with neither feature robot_ stays null, and no handler that would use it is
    // added.
    if (!robot.model().hasStProcessor && !robot.model().hasDfuControl) return;
    robot_ = &robot;
    installFlags();
    if (robot.model().hasStProcessor) installUpdate();
}

uint8_t SimStBootloader::stProcessor() const {
    const auto& processors = robot_->model().processors;
    // Page writes must carry the id chosen here, so on a model that lists no secondary processor
    // they are addressed to the primary one.
    const bool separate = std::find(processors.begin(), processors.end(), SimModel::kSecondaryProcessor) != processors.end();
    return separate ? SimModel::kSecondaryProcessor : SimModel::kPrimaryProcessor;
}

void SimStBootloader::installFlags() {
    robot_->responder().add(kFirmwareDevice, kSetPendingFlags, [this](const SimCommand& command) {
        if (command.data.size() != 4) return failure(SimAnswer::kBadDataLength);
        // The flags are replaced, not merged: 2 sent after 1 leaves only the ST bit.
        pendingFlags_ = bigEndian32(command.data);
        SimAnswer answer = ack();
        // A pending Nordic update is done by the radio processor's bootloader, where the robot
        // restarts once the updater lets it go.
        if ((pendingFlags_ & kNordicPending) != 0) answer.afterSent = [this] { robot_->dfuBootloader().enterAtLinkClose(); };
        return answer;
    });
}

void SimStBootloader::installUpdate() {
    SimResponder& responder = robot_->responder();
    responder.add(kFirmwareDevice, kStartUpdate, [this](const SimCommand&) {
        if (robot_->faults().busyStarts > 0) {
            // Each refused start uses up one fault: with busyStarts at 2, two starts are answered
            // busy and the third proceeds.
            --robot_->faults().busyStarts;
            SimAnswer busy = failure(SimAnswer::kBusy);
            busy.afterSent = [this] { robot_->sendAsync(kFirmwareDevice, kWaitingForUpdate, {}, stProcessor()); };
            return busy;
        }
        updating_ = true;
        application_ = SimApplication::Bootloader;
        flash_.erase();
        flash_.beginUpdate();
        SimAnswer started = ack();
        started.afterSent = [this] {
            robot_->sendAsync(kFirmwareDevice, kReady, {}, stProcessor(), kReadySequence);
        };
        return started;
    });
    responder.add(kFirmwareDevice, kWritePage, [this](const SimCommand& command) -> std::optional<SimAnswer> {
        if (!updating_) return failure(SimAnswer::kCommandFailed);
        if (command.processor != stProcessor()) return failure(SimAnswer::kBadTargetId);
        if (command.data.size() < 2) return failure(SimAnswer::kBadDataLength);
        // Bytes 01 02 give page 258.
        const auto page = static_cast<uint16_t>(command.data[0] << 8 | command.data[1]);
        return flash_.write(*robot_, page, std::vector<uint8_t>(command.data.begin() + 2, command.data.end()));
    });
    responder.add(kFirmwareDevice, kCompleteUpdate, [this](const SimCommand&) {
        // A refusal for missing pages leaves updating_ set, so they can still be written and
        // completion asked for again.
        if (!updating_ || flash_.anyMissing()) return failure(SimAnswer::kCommandFailed);
        updating_ = false;
        application_ = SimApplication::Main;
        // Clears one bit only: flags 3 become 1, and a pending Nordic update stays.
        pendingFlags_ &= ~kStPending;
        ++completed_;
        // The robots whose ST processor has no processor id of its own report its version as
        // the main one's (they run one version on both).
        if (const auto version = flash_.imageVersion()) robot_->setMainAppVersion(*version, stProcessor());
        return ack();
    });
}

}  // namespace kuldar
