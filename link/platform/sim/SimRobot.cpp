/*
 * Ties together the state of one simulated robot and the command sets that act on it. The
 * constructor lets each command set register its handlers with the responder inside the API
 * endpoint. A backend then calls linkUp, passes writes to writeCharacteristic and calls linkDown
 * at the end; API bytes go on to the endpoint once the unlock checks allow it, and frames come
 * back through the port. Unlock and wake state lasts for one link, while what the processors run
 * outlives it and changes over on a restart.
 */
#include "link/platform/sim/SimRobot.h"

#include "link/platform/sim/SimDriveCommands.h"
#include "link/platform/sim/SimStandardCommands.h"
#include "link/platform/sim/SimSystemCommands.h"

#include <cctype>

namespace kuldar {

namespace {

constexpr uint8_t kWakeByte = 0x01;
constexpr uint8_t kLocationBootloader = 1;
constexpr uint8_t kLocationMain = 2;
constexpr std::size_t kMacDigits = 12;

}  // namespace

SimRobot::SimRobot(const SimModel& model, std::string name, std::string identifier)
    : model_(model),
      name_(std::move(name)),
      identifier_(std::move(identifier)),
      api_(model.apiVersion, model.processors, faults_, timing_) {
    for (uint8_t id : model_.processors) processors_[id] = Processor{};
    // Adding a handler replaces an earlier one for the same device and command, so where two sets
    // register the same pair the later install wins.
    SimStandardCommands::install(*this);
    SimDriveCommands::install(*this);
    v1Core_.install(*this);
    v1Robot_.install(*this);
    sensors_.install(*this);
    SimSystemCommands::install(*this);
    io_.install(*this);
    power_.install(*this);
    protections_.install(*this);
    v1Bootloader_.install(*this);
    stBootloader_.install(*this);
    dfuBootloader_.install(*this);
    sectionBootloader_.install(*this);
}

SimRobot::~SimRobot() = default;

SimRobot::Processor& SimRobot::processor(uint8_t id) {
    const auto found = processors_.find(id);
    // An id the model does not list falls back to the processor with the lowest id, so the model
    // must list at least one.
    return found != processors_.end() ? found->second : processors_.begin()->second;
}

const SimRobot::Processor& SimRobot::processor(uint8_t id) const {
    const auto found = processors_.find(id);
    return found != processors_.end() ? found->second : processors_.begin()->second;
}

void SimRobot::setApplication(SimApplication application, uint8_t id) { processor(id).application = application; }

SimApplication SimRobot::application(uint8_t id) const { return processor(id).application; }

void SimRobot::setMainAppVersion(SimVersion version, uint8_t id) { processor(id).version = version; }

SimVersion SimRobot::mainAppVersion(uint8_t id) const { return processor(id).version; }

std::string SimRobot::macAddress() const {
    std::string digits;
    for (char c : identifier_)
        if (std::isxdigit(static_cast<unsigned char>(c))) digits.push_back(c);
    // Short identifiers are padded on the left and long ones keep their tail: "AB:CD" gives
    // "00000000ABCD".
    if (digits.size() < kMacDigits) digits.insert(0, kMacDigits - digits.size(), '0');
    return digits.substr(digits.size() - kMacDigits);
}

void SimRobot::enterDeepSleep(MainQueue::Duration after) {
    awake_ = false;
    if (!switchesOffInDeepSleep_) return;
    // The flag is set before the link drops, so the robot is already out of range when the port
    // reports the loss. The wake state is cleared again because a wake byte may have arrived
    // during the delay.
    timers_.after(after, [this] {
        deepAsleep_ = true;
        awake_ = false;
        dropLink();
    });
}

void SimRobot::dropLink() {
    if (port_) port_->dropLink();
}

void SimRobot::setOnChange(std::function<void()> onChange) {
    onChange_ = onChange;
    motion_.setOnChange(onChange);
    api_.responder().setOnAnswered(std::move(onChange));
}

void SimRobot::linkUp(SimRobotPort& port) {
    noteRequest();
    port_ = &port;
    // A model whose code has no length is unlocked from the start of the link.
    unlocked_ = model_.unlockCodeLength() == 0;
    unlockStage_ = 0;
    awake_ = false;
    // The port is looked up at each send, because linkDown clears it and a late frame must then go
    // nowhere.
    api_.open([this](const std::vector<uint8_t>& frame) {
        if (port_) port_->sendApi(frame);
    });
    if (onChange_) onChange_();
}

void SimRobot::linkDown() {
    port_ = nullptr;
    unlocked_ = false;
    unlockStage_ = 0;
    awake_ = false;
    // Asked before the endpoint closes, so that the bootloader learns whether the link ended in
    // the middle of a frame.
    const bool cutShort = api_.isMidFrame();
    api_.close();
    v1Bootloader_.linkClosed(cutShort);
    dfuBootloader_.linkClosed();
    if (onChange_) onChange_();
}

bool SimRobot::writeCharacteristic(CharacteristicRole role, const std::vector<uint8_t>& value) {
    switch (role) {
    case CharacteristicRole::AntiDos:
        // A wrong code sets the sequence back to its start but does not lock a link that is
        // already unlocked.
        unlockStage_ = checkUnlock(value) ? 1 : 0;
        return unlockStage_ == 1;
    case CharacteristicRole::Aux8: return takeLaterUnlockStage(2, value);
    case CharacteristicRole::Aux6:
        if (value == std::vector<uint8_t>{kWakeByte}) awake_ = true;
        return takeLaterUnlockStage(3, value);
    case CharacteristicRole::DfuControl: dfuBootloader_.controlPointWritten(value); return true;
    case CharacteristicRole::DfuPacket: dfuBootloader_.packetWritten(value); return true;
    case CharacteristicRole::ApiCommand:
        // Bytes that come too early are dropped, yet the write itself still succeeds.
        if (acceptsCommands()) api_.receive(value);
        return true;
    default: return true;
    }
}

bool SimRobot::checkUnlock(const std::vector<uint8_t>& code) {
    const bool matches = isUnlockCode(code);
    if (matches) unlocked_ = true;
    return matches;
}

bool SimRobot::isUnlockCode(const std::vector<uint8_t>& value) const {
    return unlockCode_.empty() ? value.size() == model_.unlockCodeLength() : value == unlockCode_;
}

// Values that are not the code (the link core's own bytes) pass as before. The code itself is
// taken only in its turn: out of turn it is refused and the unlock starts over.
bool SimRobot::takeLaterUnlockStage(int stage, const std::vector<uint8_t>& value) {
    if (model_.family != SimRadioFamily::FirstGeneration || value.size() != model_.unlockCodeLength()) return true;
    // The full order is AntiDos (stage 1), Aux8 (2), Aux6 (3). The code written to Aux6 straight
    // after AntiDos finds stage 1 where 2 is needed, so it is refused and the stage returns to 0.
    const bool inTurn = unlockStage_ == stage - 1 && isUnlockCode(value);
    unlockStage_ = inTurn ? stage : 0;
    return inTurn;
}

// The first generation also wants its wake byte before it takes commands, unless it was
// unlocked for an update.
bool SimRobot::acceptsCommands() const {
    if (!unlocked_) return false;
    return model_.family != SimRadioFamily::FirstGeneration || awake_ || isUnlockedForUpdate();
}

std::vector<uint8_t> SimRobot::applicationInformation() const {
    if (informationOverride_) return *informationOverride_;
    // A corrupt main application on the primary processor reads 00 00 00 01 01 00 00 00: marked
    // corrupt, and located in the bootloader.
    std::vector<uint8_t> value(8, 0);
    const SimApplication running = application();
    value[3] = running == SimApplication::CorruptMain ? 1 : 0;
    value[4] = running == SimApplication::Main ? kLocationMain : kLocationBootloader;
    return value;
}

void SimRobot::sendAsync(uint8_t deviceId, uint8_t commandId, std::vector<uint8_t> data, uint8_t processorId,
                         uint8_t sequence) {
    api_.sendAsync(deviceId, commandId, data, processorId, sequence);
}

void SimRobot::notify(CharacteristicRole role, const std::vector<uint8_t>& value) {
    if (port_) port_->notify(role, value);
}

void SimRobot::requestJumpToMain(uint8_t id) { processor(id).jumpRequested = true; }

void SimRobot::restart() {
    restarting_ = true;
    dropLink();
    // Old timers go before the new one is set, or the restart would cancel its own end. A pending
    // deep-sleep switch-off goes with them, and a second restart begins the wait afresh.
    timers_.cancelAll();
    timers_.after(timing_.restart, [this] { finishRestart(); });
}

void SimRobot::finishRestart() {
    restarting_ = false;
    for (auto& [id, state] : processors_) {
        // A corrupt application never starts this way. The request is used up by this restart even
        // when it was not honoured.
        const bool jump = state.jumpRequested && state.application == SimApplication::Bootloader;
        if (jump && !faults_.stayInBootloader) state.application = SimApplication::Main;
        state.jumpRequested = false;
    }
}

}  // namespace kuldar
