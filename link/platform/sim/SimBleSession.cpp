/*
 * Turns GATT requests into delayed tasks on timers_ and reports each outcome to whatever events_()
 * returns when the task runs. Characteristics are looked up in layout_; accepted writes go to the
 * robot, whose own frames come back through sendApi and notify. open_ gates both directions, so
 * tasks and notifications do nothing once it is false. The session must already be owned by a
 * shared_ptr when a request is made, because later and dropLink call shared_from_this.
 */
#include "link/platform/sim/SimBleSession.h"

#include "link/platform/BleBackendEvents.h"
#include "link/platform/MainQueue.h"
#include "link/platform/sim/SimRobot.h"

#include <algorithm>

namespace kuldar {

// layout_ reads the model through robot_, as the parameter has been moved from by then; this needs
// robot_ declared before layout_.
SimBleSession::SimBleSession(std::shared_ptr<SimRobot> robot, Events events, Ended ended)
    : robot_(std::move(robot)), events_(std::move(events)), ended_(std::move(ended)), layout_(robot_->model()) {}

SimBleSession::~SimBleSession() { close(); }

void SimBleSession::open() {
    // Set before linkUp, so that a robot dropping the link from inside that call finds an open
    // session to close.
    open_ = true;
    robot_->linkUp(*this);
}

void SimBleSession::close() {
    // A repeated close does nothing, so the destructor does not take the link down a second time.
    if (!open_) return;
    open_ = false;
    timers_.cancelAll();
    robot_->linkDown();
}

// The task keeps the session alive while it runs: a robot may end the link from inside it.
void SimBleSession::later(std::chrono::steady_clock::duration delay, std::function<void()> task) {
    timers_.after(delay, [self = shared_from_this(), task = std::move(task)] {
        // Tested when the task fires, not when it is queued. The tasks capture a raw this, which
        // self keeps valid.
        if (self->open_) task();
    });
}

void SimBleSession::discoverServices() {
    robot_->noteRequest();
    later(robot_->timing().discovery, [this] {
        // The listener is fetched anew for each service, so one that is cleared during a report
        // gets no more of them.
        for (const auto& service : layout_.services())
            if (auto* events = events_()) events->characteristicsDiscovered(robot_->identifier(), service.uuid, SimGattLayout::toBle(service));
    });
}

bool SimBleSession::canWrite(const SimGattLayout::Characteristic* characteristic, bool withResponse) const {
    if (!characteristic) return false;
    const uint32_t needed = withResponse ? BleCharacteristic::Write : BleCharacteristic::WriteWithoutResponse;
    return (characteristic->properties & needed) != 0;
}

void SimBleSession::write(const std::string& serviceUuid, const std::string& characteristicUuid,
                          const std::vector<uint8_t>& value, bool withResponse) {
    robot_->noteRequest();
    const auto* characteristic = layout_.find(characteristicUuid);
    const SimWriteFault fault = robot_->faults().strikeWrite();
    if (fault == SimWriteFault::RefuseAtOnce) {
        // Reported from inside write itself, so the caller hears of the failure before write
        // returns.
        if (withResponse) reportWritten(serviceUuid, characteristicUuid, false);
        return;
    }
    // A null characteristic always leaves here, and the task below relies on that when it reads
    // the role. Without response the write just vanishes.
    if (!canWrite(characteristic, withResponse) || fault == SimWriteFault::FailLater) {
        if (withResponse)
            later(robot_->timing().write, [=, this] { reportWritten(serviceUuid, characteristicUuid, false); });
        return;
    }
    later(radioTimeForWrite(), [=, this] {
        const bool accepted = robot_->writeCharacteristic(characteristic->role, value);
        // The robot may end the link while it handles the write, so open_ is tested again before
        // reporting.
        if (withResponse && open_) reportWritten(serviceUuid, characteristicUuid, accepted);
    });
}

// The radio carries one write at a time: a write issued while others are on their way goes out
// after them, each taking the robot's write time. So a run of writes without response arrives
// piece by piece, as over a real link, and a transfer's speed is bounded by the link.
std::chrono::steady_clock::duration SimBleSession::radioTimeForWrite() {
    const auto now = MainQueue::shared().now();
    // With a write time of 10 ms and the radio free since 80, a write at 100 ends at 110 and waits
    // 10; another at 103 ends at 120 and waits 17. Taking the later of the two times keeps idle
    // time from being credited to later writes.
    radioFreeAt_ = std::max(radioFreeAt_, now) + robot_->timing().write;
    return radioFreeAt_ - now;
}

void SimBleSession::reportWritten(const std::string& serviceUuid, const std::string& characteristicUuid, bool success) {
    if (auto* events = events_()) events->characteristicWritten(robot_->identifier(), serviceUuid, characteristicUuid, success);
}

void SimBleSession::read(const std::string& characteristicUuid) {
    robot_->noteRequest();
    later(robot_->timing().read, [this, characteristicUuid] {
        const auto* characteristic = layout_.find(characteristicUuid);
        // An unknown or unreadable characteristic is still answered, with an empty value and
        // false.
        const bool readable = characteristic && (characteristic->properties & BleCharacteristic::Read);
        std::vector<uint8_t> value;
        if (readable && characteristic->role == CharacteristicRole::DfuInfo) value = robot_->applicationInformation();
        const std::string service = characteristic ? characteristic->service : std::string();
        if (auto* events = events_()) events->characteristicValue(robot_->identifier(), service, characteristicUuid, value, readable);
    });
}

void SimBleSession::setNotify(const std::string& characteristicUuid, bool enabled) {
    robot_->noteRequest();
    later(robot_->timing().notifySwitch, [this, characteristicUuid, enabled] {
        const auto* characteristic = layout_.find(characteristicUuid);
        const bool canNotify = characteristic && (characteristic->properties & BleCharacteristic::Notify);
        // Stored under the layout's uuid rather than the caller's string, because listenerOf looks
        // up that one.
        if (canNotify && enabled) notifying_.insert(characteristic->uuid);
        if (canNotify && !enabled) notifying_.erase(characteristic->uuid);
        const std::string service = characteristic ? characteristic->service : std::string();
        // The flag tells whether the switch was possible, not the new state: switching off
        // successfully also reports true.
        if (auto* events = events_()) events->notificationStateChanged(robot_->identifier(), service, characteristicUuid, canNotify);
    });
}

const SimGattLayout::Characteristic* SimBleSession::responseCharacteristic() const {
    const auto* response = layout_.find(CharacteristicRole::ApiResponse);
    // A layout with no separate response characteristic gets its responses on the command one.
    return response ? response : layout_.find(CharacteristicRole::ApiCommand);
}

BleBackendEvents* SimBleSession::listenerOf(const SimGattLayout::Characteristic* characteristic) const {
    if (!open_ || !characteristic || notifying_.count(characteristic->uuid) == 0) return nullptr;
    return events_();
}

void SimBleSession::sendApi(const std::vector<uint8_t>& frame) {
    const auto* characteristic = responseCharacteristic();
    auto* events = listenerOf(characteristic);
    if (!events) return;
    // A frame of 45 bytes goes out as 20, 20 and 5; an empty frame sends nothing.
    for (std::size_t at = 0; at < frame.size(); at += kPieceSize) {
        const auto end = frame.begin() + static_cast<std::ptrdiff_t>(std::min(frame.size(), at + kPieceSize));
        events->characteristicValue(robot_->identifier(), characteristic->service, characteristic->uuid,
                                    std::vector<uint8_t>(frame.begin() + static_cast<std::ptrdiff_t>(at), end), true);
    }
}

// Unlike sendApi, sends the value whole and only on the characteristic of the given role.
void SimBleSession::notify(CharacteristicRole role, const std::vector<uint8_t>& value) {
    const auto* characteristic = layout_.find(role);
    if (auto* events = listenerOf(characteristic))
        events->characteristicValue(robot_->identifier(), characteristic->service, characteristic->uuid, value, true);
}

void SimBleSession::dropLink() {
    // Keeps the session alive to the end of this method, even if ended_ makes the owner let go of
    // it.
    auto self = shared_from_this();
    if (!open_) return;
    // The robot is already unlinked when the owner hears of the end. A plain close never calls
    // ended_.
    close();
    if (ended_) ended_(*this);
}

}  // namespace kuldar
