/*
 * Simulates a serial stream: bytes written become one ApiCommand write on the robot after its
 * write time, and the robot's frames reach the listener at once in pieces. close ends the link
 * silently, while dropLink and a write failing later go through end, which also tells the owner.
 * Delayed tasks hold the session alive and are skipped once open_ is false.
 */
#include "link/platform/sim/SimClassicSession.h"

#include "link/platform/ClassicBackendEvents.h"
#include "link/platform/sim/SimRobot.h"

#include <algorithm>

namespace kuldar {

SimClassicSession::SimClassicSession(SessionId id, std::shared_ptr<SimRobot> robot, Events events, Ended ended)
    : id_(id), robot_(std::move(robot)), events_(std::move(events)), ended_(std::move(ended)) {}

SimClassicSession::~SimClassicSession() { close(); }

void SimClassicSession::open() {
    open_ = true;
    // The robot is linked at once, but the listener hears of it only after the connect time;
    // closing in between cancels that report.
    robot_->linkUp(*this);
    later(robot_->timing().connect, [this] {
        if (auto* events = events_()) events->sessionOpened(id_);
    });
}

void SimClassicSession::close() {
    if (!open_) return;
    open_ = false;
    timers_.cancelAll();
    robot_->linkDown();
}

void SimClassicSession::later(std::chrono::steady_clock::duration delay, std::function<void()> task) {
    timers_.after(delay, [self = shared_from_this(), task = std::move(task)] {
        if (self->open_) task();
    });
}

// A refused write is a stream error at once; a write failing later was taken, then the stream
// breaks before the robot reads it.
long SimClassicSession::write(const std::uint8_t* bytes, std::size_t length) {
    robot_->noteRequest();
    switch (robot_->faults().strikeWrite()) {
    case SimWriteFault::RefuseAtOnce: return -1;
    case SimWriteFault::FailLater:
        later(robot_->timing().write, [this] { end(true); });
        break;
    case SimWriteFault::None: {
        // Copied because the task runs after write has returned, when the caller may have reused
        // its buffer.
        std::vector<uint8_t> value(bytes, bytes + length);
        later(robot_->timing().write, [this, value] { robot_->writeCharacteristic(CharacteristicRole::ApiCommand, value); });
        break;
    }
    }
    return static_cast<long>(length);
}

void SimClassicSession::sendApi(const std::vector<uint8_t>& frame) {
    auto* events = events_();
    if (!open_ || !events) return;
    for (std::size_t at = 0; at < frame.size(); at += kPieceSize) {
        const auto from = frame.begin() + static_cast<std::ptrdiff_t>(at);
        const auto to = frame.begin() + static_cast<std::ptrdiff_t>(std::min(frame.size(), at + kPieceSize));
        events->bytesReceived(id_, std::vector<uint8_t>(from, to));
    }
}

void SimClassicSession::dropLink() { end(false); }

void SimClassicSession::end(bool error) {
    // ended_ may release the owner's reference, as SimClassicBackend does by erasing the session,
    // so this one keeps the object alive until the method returns.
    auto self = shared_from_this();
    if (!open_) return;
    close();
    if (ended_) ended_(*this, error);
}

}  // namespace kuldar
