#pragma once

// The robot's side of the API channel for the API-command step tests: it parses every frame
// written to the fake link and answers after a turn of the main queue, as a script says.
#include "link/platform/MainQueue.h"
#include "link/protocol/ApiV21Processor.h"
#include "link/protocol/ApiV2Processor.h"
#include "tests/link/init/FakeConnection.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace kuldar::test {

using Frame = std::vector<uint8_t>;

// A version 2.1 response frame: flags 0x01, the answering processor as source, the code first.
inline Frame responseFrame(const DataParsedEventArgs& command, uint8_t code, std::vector<uint8_t> data)
{
    data.insert(data.begin(), code);
    return ApiV21Processor().encode(0x01, command.deviceId, command.commandId, command.sequence, data,
                                    0xFF, command.targetId);
}

// A version 2.1 asynchronous message from a processor.
inline Frame messageFrame(uint8_t deviceId, uint8_t commandId, const std::vector<uint8_t>& data,
                          uint8_t source = 0x11)
{
    return ApiV21Processor().encode(0x00, deviceId, commandId, 0, data, 0xFF, source);
}

class ScriptedRobot {
public:
    // The frames sent back for one command.
    using Answer = std::function<std::vector<Frame>(const DataParsedEventArgs& command)>;

    explicit ScriptedRobot(std::shared_ptr<FakeConnection> link) : link_(std::move(link))
    {
        parser_.DataParsed.subscribe(this, &ScriptedRobot::commandReceived);
        link_->onWrite = [this](const Frame& frame) { parser_.feed(frame); };
    }
    ~ScriptedRobot() { link_->onWrite = nullptr; }

    static Answer respond(std::vector<uint8_t> data = {}) { return refuse(0, std::move(data)); }
    static Answer refuse(uint8_t code, std::vector<uint8_t> data = {})
    {
        return [code, data](const DataParsedEventArgs& command) {
            return std::vector<Frame>{responseFrame(command, code, data)};
        };
    }

    void answer(uint8_t deviceId, uint8_t commandId, Answer answer)
    {
        answers_[static_cast<uint16_t>((deviceId << 8) | commandId)] = std::move(answer);
    }
    // Delivers a frame after a turn of the main queue.
    void send(Frame frame)
    {
        MainQueue::shared().post([link = link_, frame = std::move(frame)] { link->receiveApi(frame); });
    }

    const std::vector<DataParsedEventArgs>& commands() const { return commands_; }

private:
    // The parser gives a target as its processor number (0x11 as 1); the robot keeps the address.
    void commandReceived(ApiProcessor&, const DataParsedEventArgs& parsed)
    {
        DataParsedEventArgs command = parsed;
        if (command.targetId != 0xFF) command.targetId |= 0x10;
        commands_.push_back(command);
        const auto found = answers_.find(static_cast<uint16_t>((command.deviceId << 8) | command.commandId));
        if (found == answers_.end()) return;
        for (auto& frame : found->second(command)) send(std::move(frame));
    }

    std::shared_ptr<FakeConnection> link_;
    ApiV2Processor parser_;
    std::map<uint16_t, Answer> answers_;
    std::vector<DataParsedEventArgs> commands_;
};

// A command as the robot saw it, for comparisons: (device, command, target, data).
struct SeenCommand {
    uint8_t deviceId;
    uint8_t commandId;
    uint8_t targetId;
    std::vector<uint8_t> data;
    friend bool operator==(const SeenCommand&, const SeenCommand&) = default;
};

inline std::vector<SeenCommand> seen(const std::vector<DataParsedEventArgs>& commands)
{
    std::vector<SeenCommand> result;
    for (const auto& c : commands) result.push_back({c.deviceId, c.commandId, c.targetId, c.data});
    return result;
}

inline void PrintTo(const SeenCommand& c, std::ostream* os)
{
    *os << std::hex << "{" << int(c.deviceId) << "/" << int(c.commandId) << "@" << int(c.targetId) << " +"
        << c.data.size() << "}";
}

}  // namespace kuldar::test
