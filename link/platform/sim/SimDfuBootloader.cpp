/*
 * Plays the robot's side of a firmware transfer as a state machine held in phase_. Control point
 * writes ask for the steps, from start through init packet, image and validation to activation;
 * packet writes carry sizes, init packet or image bytes, depending on the phase. Replies go out
 * through notify after the robot's answer time, and a closed link cancels them and resets the
 * transfer. What the robot runs is kept in the robot itself: accepted sizes set CorruptMain, which
 * activation replaces.
 */
#include "link/platform/sim/SimDfuBootloader.h"

#include "link/platform/sim/SimImageVersion.h"
#include "link/platform/sim/SimRobot.h"

#include <stdexcept>
#include <utility>

namespace kuldar {

namespace {

// Needs four bytes from at onwards; 78 56 34 12 gives 0x12345678.
uint32_t littleEndian32(const std::vector<uint8_t>& bytes, std::size_t at) {
    uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;) value = value << 8 | bytes[at + i];
    return value;
}

void pushLittleEndian32(std::vector<uint8_t>& bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Counts a spoiling fault down, as the answer faults do; true when this value is to be spoiled.
bool spoil(int& counter) {
    // A counter of 2 spoils two values and then rests at 0; a negative one is never counted down
    // and spoils every value.
    if (counter == 0) return false;
    if (counter > 0) --counter;
    return true;
}

}  // namespace

void SimDfuBootloader::install(SimRobot& robot) {
    // Without DFU control robot_ stays null, and writes to the control point and packet
    // characteristic are then ignored.
    if (!robot.model().hasDfuControl) return;
    robot_ = &robot;
    robot.responder().add(kFirmwareDevice, kJumpToBootloader, [this](const SimCommand&) {
        SimAnswer answer;
        // The restart waits until the answer has gone out. Only Main becomes Bootloader, so a
        // corrupt main application stays marked as such.
        answer.afterSent = [this] {
            if (robot_->application() == SimApplication::Main) robot_->setApplication(SimApplication::Bootloader);
            robot_->restart();
        };
        return answer;
    });
}

// CorruptMain counts as running too. robot_ must have been set by install.
bool SimDfuBootloader::running() const { return robot_->application() != SimApplication::Main; }

void SimDfuBootloader::controlPointWritten(const std::vector<uint8_t>& value) {
    if (!robot_ || value.empty()) return;
    const uint8_t request = value[0];
    if (request == kJumpToMain) {
        if (running()) {
            robot_->requestJumpToMain();
            restartSoon();
        }
        return;
    }
    // Taken in any phase, even outside the bootloader, and never answered. The count fills the
    // four bytes after the request; 0 turns receipts off, and a shorter write leaves the old
    // count.
    if (request == kReceiptRequest) {
        if (value.size() >= 5) throttle_ = littleEndian32(value, 1);
        return;
    }
    if (!running()) {
        respond(request, kInvalidState);
        return;
    }
    switch (request) {
    case kStart: start(value); break;
    case kInitialise: initialise(value); break;
    case kReceiveImage: receiveImage(); break;
    case kValidate: validate(); break;
    case kActivate: activate(); break;
    default: respond(request, kNotSupported); break;
    }
}

void SimDfuBootloader::packetWritten(const std::vector<uint8_t>& value) {
    if (!robot_) return;
    switch (phase_) {
    case Phase::AwaitingSizes: takeSizes(value); break;
    case Phase::ReceivingInit: initPacket_.insert(initPacket_.end(), value.begin(), value.end()); break;
    case Phase::ReceivingImage: takeImage(value); break;
    default: break;  // nobody listens
    }
}

void SimDfuBootloader::linkClosed() {
    // Only answers are cancelled: a restart already scheduled on restarts_ still happens after the
    // link has gone.
    answers_.cancelAll();
    phase_ = Phase::Idle;
    throttle_ = 0;
    piecesSinceReceipt_ = 0;
    initPacket_.clear();
    image_.clear();
    // exchange reads and clears the flag in one step, so a request to enter the bootloader acts on
    // one link close only.
    if (!std::exchange(enterAtLinkClose_, false) || robot_->application() != SimApplication::Main) return;
    robot_->setApplication(SimApplication::Bootloader);
    robot_->restart();
}

bool SimDfuBootloader::dropsLinkAt(SimDfuPhase phase) {
    SimFaults& faults = robot_->faults();
    if (faults.dfuDropLinkAt != phase) return false;
    // Cleared before the drop, so the fault strikes once and the next transfer passes this phase.
    // Callers must return at once on true.
    faults.dfuDropLinkAt = SimDfuPhase::None;
    robot_->dropLink();
    return true;
}

// A new start also abandons a transfer under way.
void SimDfuBootloader::start(const std::vector<uint8_t>& value) {
    if (dropsLinkAt(SimDfuPhase::Start)) return;
    if (value.size() != 2 || value[1] != kApplicationImage) {
        respond(kStart, kNotSupported);
        return;
    }
    // No reply yet: kStart is answered by takeSizes once the sizes have arrived.
    phase_ = Phase::AwaitingSizes;
}

void SimDfuBootloader::takeSizes(const std::vector<uint8_t>& value) {
    // Idle is set first, so any refusal below calls for a new start.
    phase_ = Phase::Idle;
    if (value.size() != kSizesLength || littleEndian32(value, 0) != 0 || littleEndian32(value, 4) != 0) {
        respond(kStart, kNotSupported);
        return;
    }
    const uint32_t size = littleEndian32(value, 8);
    if (size == 0 || size > kLargestImage) {
        respond(kStart, kSizeOutOfLimits);
        return;
    }
    imageSize_ = size;
    image_.clear();
    // From here on a broken transfer leaves the robot without a main application, since linkClosed
    // does not undo this.
    robot_->setApplication(SimApplication::CorruptMain);
    phase_ = Phase::Started;
    respond(kStart, kSuccess);
}

void SimDfuBootloader::initialise(const std::vector<uint8_t>& value) {
    const uint8_t stage = value.size() == 2 ? value[1] : 0xFF;
    if (stage == kInitBegins) {
        // An init packet may be begun again after a refused, unfinished or accepted one; the bytes
        // gathered so far are then discarded. Beginning is not answered, only ending is.
        const bool inTurn = phase_ == Phase::Started || phase_ == Phase::ReceivingInit || phase_ == Phase::Initialised;
        if (!inTurn) {
            respond(kInitialise, kInvalidState);
            return;
        }
        initPacket_.clear();
        phase_ = Phase::ReceivingInit;
        return;
    }
    if (stage != kInitEnds) {
        respond(kInitialise, kNotSupported);
        return;
    }
    if (dropsLinkAt(SimDfuPhase::Init)) return;
    if (phase_ != Phase::ReceivingInit) {
        respond(kInitialise, kInvalidState);
        return;
    }
    const bool taken = !robot_->faults().refuseInitPacket && initPacketIsBound();
    // A refusal goes back to Started, so the init packet can be sent again without repeating the
    // sizes.
    phase_ = taken ? Phase::Initialised : Phase::Started;
    respond(kInitialise, taken ? kSuccess : kOperationFailed);
}

// Applies bind with the robot's name to the received bytes and accepts them if the last two then
// hold the CRC of the rest, low byte first. A packet bound to another name should fail this check.
bool SimDfuBootloader::initPacketIsBound() const {
    if (initPacket_.size() < 2) return false;
    const FirmwareBinding binding = binding_ ? *binding_ : FirmwareBinding::installed();
    std::vector<uint8_t> unbound;
    try {
        unbound = binding.bind(initPacket_, robot_->name());
    } catch (const std::invalid_argument&) {
        return false;  // a name no key follows from binds nothing
    }
    const std::size_t checked = unbound.size() - 2;
    const uint16_t expected = crc16(unbound, checked);
    return unbound[checked] == (expected & 0xFF) && unbound[checked + 1] == expected >> 8;
}

void SimDfuBootloader::receiveImage() {
    if (phase_ != Phase::Initialised) {
        respond(kReceiveImage, kInvalidState);
        return;
    }
    image_.clear();
    piecesSinceReceipt_ = 0;
    // Success is not answered here: takeImage replies to kReceiveImage when the image is complete
    // or too long.
    phase_ = Phase::ReceivingImage;
}

void SimDfuBootloader::takeImage(const std::vector<uint8_t>& piece) {
    const std::size_t received = image_.size();
    const uint32_t dropAt = robot_->faults().dfuDropAtImageByte;
    // With 40 bytes received and a piece of 20, a drop at byte 50 strikes now, as 10 < 20, and one
    // at 60 waits for the next piece. The first comparison keeps the unsigned subtraction from
    // wrapping. The striking piece is not stored.
    const bool carriesDropByte = dropAt >= received && dropAt - received < piece.size();
    if (carriesDropByte && dropsLinkAt(SimDfuPhase::ImageByte)) return;
    image_.insert(image_.end(), piece.begin(), piece.end());
    if (image_.size() > imageSize_) {
        phase_ = Phase::Idle;
        respond(kReceiveImage, kSizeOutOfLimits);
        return;
    }
    if (image_.size() == imageSize_) {
        phase_ = Phase::Received;
        respond(kReceiveImage, kSuccess);
        return;
    }
    // With a throttle of 3 and pieces of 20 bytes, the third brings a receipt for 60, or 61 when
    // spoiled. The piece that completes the image gets the final response instead.
    if (throttle_ == 0 || ++piecesSinceReceipt_ < throttle_) return;
    piecesSinceReceipt_ = 0;
    const bool wrong = spoil(robot_->faults().wrongReceiptTotals);
    std::vector<uint8_t> receipt{kReceipt};
    pushLittleEndian32(receipt, static_cast<uint32_t>(image_.size()) + (wrong ? 1 : 0));
    notify(std::move(receipt));
}

void SimDfuBootloader::validate() {
    if (dropsLinkAt(SimDfuPhase::Validate)) return;
    // Checks only the order of steps; takeImage has already matched the size, and the content is
    // not examined.
    if (phase_ != Phase::Received) {
        respond(kValidate, kInvalidState);
        return;
    }
    phase_ = Phase::Validated;
    respond(kValidate, kSuccess);
}

// The new image is a valid main application from here on; the robot starts it as it restarts,
// unless it is told to stay in its bootloader.
void SimDfuBootloader::activate() {
    if (dropsLinkAt(SimDfuPhase::Activate)) return;
    if (phase_ != Phase::Validated) {
        respond(kActivate, kInvalidState);
        return;
    }
    // Success sends no response, only the restart follows. A second activation finds Idle and is
    // refused.
    phase_ = Phase::Idle;
    activatedImage_ = image_;
    ++activated_;
    // An image in which no version is found leaves the robot's version as it was.
    if (const auto version = SimImageVersion::of(image_)) robot_->setMainAppVersion(*version);
    robot_->setApplication(SimApplication::Bootloader);
    robot_->requestJumpToMain();
    restartSoon();
}

void SimDfuBootloader::restartSoon() {
    // The delay lets the write that asked for the restart return, and its session report it,
    // before the robot restarts.
    restarts_.after(robot_->timing().write, [this] { robot_->restart(); });
}

void SimDfuBootloader::respond(uint8_t request, uint8_t status) { notify({kResponse, request, status}); }

void SimDfuBootloader::notify(std::vector<uint8_t> value) {
    answers_.after(robot_->timing().answer, [this, value = std::move(value)] {
        // Recorded when the answer time is up, whether or not the application listens; answers
        // cancelled by a closed link are not recorded.
        notified_.push_back(value);
        robot_->notify(CharacteristicRole::DfuControl, value);
    });
}

// Builds the form that initPacketIsBound expects after unbinding: a CRC of 0x29B1 is appended as
// B1 29.
std::vector<uint8_t> SimDfuBootloader::initPacket(std::vector<uint8_t> fields) {
    const uint16_t crc = crc16(fields, fields.size());
    fields.push_back(static_cast<uint8_t>(crc & 0xFF));
    fields.push_back(static_cast<uint8_t>(crc >> 8));
    return fields;
}

// CRC-16 with polynomial 0x1021, start value 0xFFFF, highest bit first and no final inversion: the
// ASCII digits 123456789 give 0x29B1, and a length of 0 gives 0xFFFF.
uint16_t SimDfuBootloader::crc16(const std::vector<uint8_t>& bytes, std::size_t length) {
    uint16_t crc = 0xFFFF;
    for (std::size_t i = 0; i < length; ++i) {
        crc = static_cast<uint16_t>(crc ^ bytes[i] << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<uint16_t>((crc & 0x8000) != 0 ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    return crc;
}

}  // namespace kuldar
