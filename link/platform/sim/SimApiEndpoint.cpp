/*
 * Plays the robot's side of a packet link: the codec turns received bytes into commands, each is
 * recorded and then answered, and the encoded answer leaves through a timer. Until open has
 * created the codec, receive and sendAsync do nothing.
 */
#include "link/platform/sim/SimApiEndpoint.h"

#include <algorithm>

namespace kuldar {

SimApiEndpoint::SimApiEndpoint(uint32_t apiVersion, std::vector<uint8_t> processors, SimFaults& faults,
                               const SimTiming& timing)
    : apiVersion_(apiVersion), processors_(std::move(processors)), faults_(faults), timing_(timing) {}

void SimApiEndpoint::open(Send send) {
    // Pending timers go first, so no late answer of the previous link reaches the new send_.
    timers_.cancelAll();
    quiet_.cancelAll();
    codec_ = SimApiCodec::forVersion(apiVersion_);
    send_ = std::move(send);
}

void SimApiEndpoint::close() {
    timers_.cancelAll();
    quiet_.cancelAll();
    send_ = nullptr;
}

void SimApiEndpoint::receive(const std::vector<uint8_t>& bytes) {
    if (!codec_) return;
    // New bytes mean the link is not quiet, so the gap starts over after them.
    quiet_.cancelAll();
    for (auto& command : codec_->feed(bytes)) take(std::move(command));
    if (!codec_->mayEndAtQuiet()) return;
    quiet_.after(timing_.frameGap, [this] {
        if (auto command = codec_->endAtQuiet()) take(std::move(*command));
    });
}

void SimApiEndpoint::take(SimCommand command) {
    // Recorded before the fault switches are looked at, so commands to silent processors are
    // listed too.
    received_.push_back(command);
    handle(command);
}

void SimApiEndpoint::handle(const SimCommand& command) {
    if (faults_.silentProcessors.count(command.processor) != 0) return;
    auto answer = answerFor(command);
    if (!answer) return;
    if (!command.wantsAnswer) {
        // Without an answer to wait for, the command's follow-up runs at once.
        if (answer->afterSent) answer->afterSent();
        return;
    }
    sendAnswer(codec_->encodeAnswer(command, *answer), std::move(answer->afterSent));
}

std::optional<SimAnswer> SimApiEndpoint::answerFor(const SimCommand& command) const {
    if (std::find(processors_.begin(), processors_.end(), command.processor) == processors_.end())
        return SimAnswer{SimAnswer::kBadTargetId, {}, {}};
    return responder_.answer(command);
}

void SimApiEndpoint::sendAnswer(std::vector<uint8_t> frame, std::function<void()> afterSent) {
    // Spared answers leave the other counters alone: with spareAnswers 1 and dropAnswers 1, the
    // first answer goes out whole and the second is lost. A dropped answer uses up no
    // corruptAnswers count.
    const bool spared = faults_.spareAnswers > 0;
    if (spared) --faults_.spareAnswers;
    const bool dropped = !spared && spoil(faults_.dropAnswers);
    if (!spared && !dropped && spoil(faults_.corruptAnswers)) frame[frame.size() / 2] ^= 0x01;
    timers_.after(timing_.answer + faults_.answerDelay, [this, dropped, frame = std::move(frame), afterSent] {
        if (!dropped && send_) send_(frame);
        // Runs for a dropped answer too: the loss concerns the frame, not what the command sets
        // off.
        if (afterSent) afterSent();
    });
}

void SimApiEndpoint::sendAsync(uint8_t deviceId, uint8_t commandId, const std::vector<uint8_t>& data,
                               uint8_t processor, uint8_t sequence) {
    if (!codec_) return;
    auto frame = codec_->encodeAsync(deviceId, commandId, data, processor, sequence);
    timers_.after(timing_.asyncMessage, [this, frame = std::move(frame)] {
        if (send_) send_(frame);
    });
}

bool SimApiEndpoint::spoil(int& counter) {
    // A negative counter never runs out: 2 gives true, true, false, while -1 stays -1 and gives
    // true each time.
    if (counter == 0) return false;
    if (counter > 0) --counter;
    return true;
}

}  // namespace kuldar
