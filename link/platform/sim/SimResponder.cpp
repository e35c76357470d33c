/*
 * Looks up the handler for a command in a map keyed by device and command id, after the gate has
 * had the first say, and tells the observer once the answer is worked out.
 */
#include "link/platform/sim/SimResponder.h"

namespace kuldar {

void SimResponder::add(uint8_t deviceId, uint8_t commandId, Handler handler) {
    handlers_[{deviceId, commandId}] = std::move(handler);
}

void SimResponder::remove(uint8_t deviceId, uint8_t commandId) { handlers_.erase({deviceId, commandId}); }

std::optional<SimAnswer> SimResponder::answer(const SimCommand& command) const {
    auto answered = answerUnwatched(command);
    if (onAnswered_) onAnswered_();
    return answered;
}

std::optional<SimAnswer> SimResponder::answerUnwatched(const SimCommand& command) const {
    if (gate_) {
        if (auto refused = gate_(command)) return refused;
    }
    const auto found = handlers_.find({command.deviceId, command.commandId});
    // This is still an answer; an empty result comes only from a handler that chooses silence.
    if (found == handlers_.end()) return SimAnswer{SimAnswer::kBadCommandId, {}, {}};
    return found->second(command);
}

}  // namespace kuldar
