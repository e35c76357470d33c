#pragma once

#include "link/platform/sim/SimCommand.h"

#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace kuldar {

// A simulated robot's table of API commands: a handler per (device, command). Commands without
// a handler are answered with "bad command id". Add or replace handlers to teach the robot more.
class SimResponder {
public:
    // Returns the answer, or nothing for a command the robot leaves unanswered.
    using Handler = std::function<std::optional<SimAnswer>(const SimCommand&)>;

    // Asked before the handlers: an answer it gives stands for theirs (a bootloader that knows
    // fewer commands than the main application).
    using Gate = std::function<std::optional<SimAnswer>(const SimCommand&)>;

    void add(uint8_t deviceId, uint8_t commandId, Handler handler);
    void setGate(Gate gate) { gate_ = std::move(gate); }
    void remove(uint8_t deviceId, uint8_t commandId);

    std::optional<SimAnswer> answer(const SimCommand& command) const;
    // Told after every command the robot took (whatever its answer): what the robot shows may
    // have changed.
    void setOnAnswered(std::function<void()> onAnswered) { onAnswered_ = std::move(onAnswered); }

private:
    std::optional<SimAnswer> answerUnwatched(const SimCommand& command) const;

    std::map<std::pair<uint8_t, uint8_t>, Handler> handlers_;
    Gate gate_;
    std::function<void()> onAnswered_;
};

}  // namespace kuldar
