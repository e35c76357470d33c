#pragma once

#include "link/platform/sim/SimApiCodec.h"

namespace kuldar {

// Version 1 from the robot's side. The link core's version 1 codec parses only what robots send,
// so command frames are taken apart here: FF FF DID CID SEQ LEN DATA CHK, the length counting
// the checksum, which is the complement of the sum of DID through the last data byte.
//
// A length of 0xFF also stands for data too long to count (a bootloader's page): such a frame
// runs on until the link falls quiet, or until the longest data a robot takes (a page number and
// a 2048-byte page) has arrived. Either way its checksum decides whether it is taken.
class SimV1Codec : public SimApiCodec {
public:
    static constexpr std::size_t kMaxLongData = 1 + 2048;

    std::vector<SimCommand> feed(const std::vector<uint8_t>& bytes) override;
    std::vector<uint8_t> encodeAnswer(const SimCommand& command, const SimAnswer& answer) override;
    std::vector<uint8_t> encodeAsync(uint8_t deviceId, uint8_t commandId, const std::vector<uint8_t>& data,
                                     uint8_t processor, uint8_t sequence) override;
    bool mayEndAtQuiet() const override;
    std::optional<SimCommand> endAtQuiet() override;
    bool isMidFrame() const override { return state_ != State::Start1; }

private:
    enum class State { Start1, Start2, Device, Command, Sequence, Length, Data };

    static constexpr uint8_t kLongLength = 0xFF;
    static constexpr uint8_t kIntactSum = 0xFF;

    void take(uint8_t byte, std::vector<SimCommand>& commands);
    void takeData(uint8_t byte, std::vector<SimCommand>& commands);
    // The frame taken so far, when its checksum fits; the parser starts over either way.
    std::optional<SimCommand> finish();

    State state_ = State::Start1;
    uint8_t sum_ = 0;
    uint8_t length_ = 0;
    bool long_ = false;
    SimCommand current_;
};

}  // namespace kuldar
