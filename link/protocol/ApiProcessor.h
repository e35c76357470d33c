#pragma once

// The packet codec of one robot link: frames outgoing commands and parses the bytes the robot
// sends, reporting what it finds through three events.
//
// Threads: a codec takes no lock. Its owner calls feed and encode from one thread at a time
// (the version 1 codec's encode writes the table its parser reads); event callables run on
// the thread that called feed, before feed returns.
//
// A callable may feed the same codec again, subscribe or unsubscribe, or destroy the codec:
// every codec finishes its own bookkeeping before it raises an event, and stops parsing when
// a callable has destroyed it.
#include "link/protocol/APICommandFailedEventArgs.h"
#include "link/protocol/DataParsedEventArgs.h"
#include "link/protocol/ProtocolErrorOccurredEventArgs.h"
#include "link/util/Event.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kuldar {

class ApiProcessor {
public:
    ApiProcessor(const ApiProcessor&) = delete;
    ApiProcessor& operator=(const ApiProcessor&) = delete;
    virtual ~ApiProcessor();

    // Runs every byte, in order, through the parser.
    virtual void feed(const std::vector<uint8_t>& bytes) = 0;

    // The complete frame of one command, ready to be written to the robot.
    virtual std::vector<uint8_t> encode(uint8_t flags, uint8_t deviceId, uint8_t commandId,
                                        uint8_t sequence, const std::vector<uint8_t>& data,
                                        uint8_t targetId, uint8_t sourceId) = 0;

    // 1 for version 1, 2 for version 2, 3 for version 2.1 framing.
    virtual uint32_t apiVersion() const = 0;

    Event<ApiProcessor, DataParsedEventArgs> DataParsed;
    Event<ApiProcessor, ProtocolErrorOccurredEventArgs> ProtocolErrorOccurred;
    Event<ApiProcessor, APICommandFailedEventArgs> APICommandFailed;

protected:
    ApiProcessor();

    // Each returns false when a callable destroyed this codec: the caller must then return at
    // once without touching any member.
    [[nodiscard]] bool raiseDataParsed(const DataParsedEventArgs& args);
    [[nodiscard]] bool raiseProtocolErrorOccurred(const ProtocolErrorOccurredEventArgs& args);
    [[nodiscard]] bool raiseAPICommandFailed(const APICommandFailedEventArgs& args);

private:
    template <typename Args>
    bool raiseGuarded(const Event<ApiProcessor, Args>& event, const Args& args);

    // Cleared by the destructor; a raise holds its own share so that it can look afterwards.
    std::shared_ptr<bool> alive_;
};

}  // namespace kuldar
