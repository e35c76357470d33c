#pragma once

#include "link/platform/sim/SimApiCodec.h"
#include "link/protocol/ApiProcessor.h"
#include "link/protocol/DataParsedEventArgs.h"

#include <memory>

namespace kuldar {

// Versions 2 and 2.1 from the robot's side, over the link core's own codecs: their parser reads
// command frames as well as answers, and an answer is a frame with the response flag whose data
// begins with the response code. Version 2.1 robots name the answering processor as the source.
class SimV2Codec : public SimApiCodec {
public:
    explicit SimV2Codec(bool version21);

    std::vector<SimCommand> feed(const std::vector<uint8_t>& bytes) override;
    std::vector<uint8_t> encodeAnswer(const SimCommand& command, const SimAnswer& answer) override;
    std::vector<uint8_t> encodeAsync(uint8_t deviceId, uint8_t commandId, const std::vector<uint8_t>& data,
                                     uint8_t processor, uint8_t sequence) override;

private:
    void parsed(ApiProcessor& sender, const DataParsedEventArgs& args);

    bool version21_;
    std::unique_ptr<ApiProcessor> codec_;
    std::vector<SimCommand> commands_;
};

}  // namespace kuldar
