#pragma once

#include "link/platform/sim/SimApiCodec.h"

namespace kuldar {

// Version 1 from the robot's side. The link core's version 1 codec parses only what robots send,
// so command frames are taken apart here: FF FF DID CID SEQ LEN DATA CHK, the length counting
// the checksum, which is the complement of the sum of DID through the last data byte.
class SimV1Codec : public SimApiCodec {
public:
    std::vector<SimCommand> feed(const std::vector<uint8_t>& bytes) override;
    std::vector<uint8_t> encodeAnswer(const SimCommand& command, const SimAnswer& answer) override;
    std::vector<uint8_t> encodeAsync(uint8_t deviceId, uint8_t commandId, const std::vector<uint8_t>& data,
                                     uint8_t processor) override;

private:
    enum class State { Start1, Start2, Device, Command, Sequence, Length, Data };

    void take(uint8_t byte, std::vector<SimCommand>& commands);
    void finish(std::vector<SimCommand>& commands);

    State state_ = State::Start1;
    uint8_t sum_ = 0;
    uint8_t length_ = 0;
    SimCommand current_;
};

}  // namespace kuldar
