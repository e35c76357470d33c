#pragma once

// One robot command as the core builds it before encoding, or one received packet as it is
// handed to the toy layer.
#include <cstdint>
#include <string>
#include <vector>

namespace kuldar {

class Packet {
public:
    // Flag bits, the same in the version 2 and 2.1 wire formats and in the codec events.
    static constexpr uint8_t kFlagIsResponse = 0x01;
    static constexpr uint8_t kFlagRequestsResponse = 0x02;
    static constexpr uint8_t kFlagBuiltByCore = 0x08;
    static constexpr uint8_t kFlagHasTarget = 0x10;
    static constexpr uint8_t kFlagHasSource = 0x20;
    static constexpr uint8_t kDefaultFlags = kFlagRequestsResponse | kFlagBuiltByCore;
    static constexpr uint8_t kNoAddress = 0xFF;

    Packet(uint8_t deviceId, uint8_t commandId, uint8_t sequence, uint32_t apiVersion = 2,
           std::vector<uint8_t> data = {});

    uint8_t deviceId() const { return deviceId_; }
    uint8_t commandId() const { return commandId_; }
    uint8_t sequence() const { return sequence_; }
    uint32_t apiVersion() const { return apiVersion_; }
    std::vector<uint8_t> data() const { return data_; }
    uint8_t flags() const { return flags_; }
    uint8_t sourceId() const { return sourceId_; }
    uint8_t targetId() const { return targetId_; }

    // Each also sets its address flag bit.
    void setTargetId(uint8_t targetId);
    void setSourceId(uint8_t sourceId);

    // "Packet<flags=0x0a;did=0x13;cid=0x0d;seq=0x05;apiVersion=0x02;data=[01-AB];>", for log
    // lines; the addresses are not shown.
    std::string toString() const;

private:
    uint8_t deviceId_;
    uint8_t commandId_;
    uint8_t sequence_;
    uint32_t apiVersion_;
    std::vector<uint8_t> data_;
    uint8_t flags_ = kDefaultFlags;
    uint8_t sourceId_ = kNoAddress;
    uint8_t targetId_ = kNoAddress;
};

}  // namespace kuldar
