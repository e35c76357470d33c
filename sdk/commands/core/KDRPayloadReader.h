#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Reads a response or notification payload from its first byte, multi-byte fields big-endian. It
// never reads past the payload: a fixed field that does not fit gives 0 and marks the payload as
// overrun, which the command object takes as "shorter than its layout".
class KDRPayloadReader {
public:
    explicit KDRPayloadReader(std::span<const uint8_t> payload) : payload_(payload) {}

    uint8_t u8();
    int8_t i8();
    uint16_t u16();
    int16_t i16();
    uint32_t u32();
    int32_t i32();
    uint64_t u64();
    int64_t i64();
    // From the IEEE 754 single-precision bits.
    float f32();
    // True when the byte is not zero.
    bool boolean();
    // The bytes up to the first 0 byte, or to the payload's end when there is none; the 0 byte is
    // consumed. None (and no overrun) for bytes that are not UTF-8.
    std::optional<std::string> text();
    // Whole elements to the payload's end; a last, partial element is dropped, not read.
    std::vector<float> f32s();
    std::vector<uint16_t> u16s();
    std::vector<uint8_t> rest();
    // The whole payload, wherever the reader stands; consumes nothing.
    std::vector<uint8_t> whole() const { return {payload_.begin(), payload_.end()}; }

    std::size_t remaining() const { return payload_.size() - offset_; }
    bool overran() const { return overran_; }

private:
    // The next width bytes as one big-endian number; 0 and overrun when they are not all there.
    uint64_t bigEndian(std::size_t width);

    std::span<const uint8_t> payload_;
    std::size_t offset_ = 0;
    bool overran_ = false;
};
