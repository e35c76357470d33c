#pragma once

// Payload classes (the KDRAPICommandArgs family): what a response or notification carries, as a
// plain aggregate with one public field per wire field, in wire order, named and typed as the
// command's declaration gives them, plus its wire layout:
//
//     struct KDRDriveMotorStallNotifyAsyncArgs {
//         uint64_t motorIndex;  // byte 0
//         bool isTriggered;     // byte 1
//         using Layout = KDRLayout<KDRWire::u8, KDRWire::boolean>;
//         bool operator==(const KDRDriveMotorStallNotifyAsyncArgs&) const = default;
//     };
//
// Listeners receive it as std::shared_ptr<const Args>: immutable, shared by every listener of one
// response, and theirs to keep. Aggregate initialisation in wire order is the initializer
// (initWithMotorIndex:isTriggered: is KDRDriveMotorStallNotifyAsyncArgs{index, triggered}).
//
// A class whose parse does not fit a layout declares instead
//     static std::shared_ptr<const Args> read(KDRPayloadReader& reader);   // null: drop it
// and a class that the robot may answer with an empty payload and still wants to hear declares
//     static constexpr bool deliversEmptyPayload = true;

#include "sdk/commands/core/KDRPayloadReader.h"

#include <concepts>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

// One tag per wire form; Value is what the field receives, widened as its declaration says.
namespace KDRWire {

struct u8 {
    static uint8_t read(KDRPayloadReader& reader) { return reader.u8(); }
};
struct i8 {
    static int8_t read(KDRPayloadReader& reader) { return reader.i8(); }
};
struct u16 {
    static uint16_t read(KDRPayloadReader& reader) { return reader.u16(); }
};
struct i16 {
    static int16_t read(KDRPayloadReader& reader) { return reader.i16(); }
};
struct u32 {
    static uint32_t read(KDRPayloadReader& reader) { return reader.u32(); }
};
struct i32 {
    static int32_t read(KDRPayloadReader& reader) { return reader.i32(); }
};
struct u64 {
    static uint64_t read(KDRPayloadReader& reader) { return reader.u64(); }
};
struct i64 {
    static int64_t read(KDRPayloadReader& reader) { return reader.i64(); }
};
struct f32 {
    static float read(KDRPayloadReader& reader) { return reader.f32(); }
};
struct boolean {
    static bool read(KDRPayloadReader& reader) { return reader.boolean(); }
};
// To the first 0 byte or the payload's end; none for bytes that are not UTF-8.
struct text {
    static std::optional<std::string> read(KDRPayloadReader& reader) { return reader.text(); }
};
// Lists run to the payload's end in whole elements.
struct f32s {
    static std::vector<float> read(KDRPayloadReader& reader) { return reader.f32s(); }
};
struct u16s {
    static std::vector<uint16_t> read(KDRPayloadReader& reader) { return reader.u16s(); }
};
struct u8s {
    static std::vector<uint8_t> read(KDRPayloadReader& reader) { return reader.rest(); }
};
// A bytes field that holds the whole payload; the fixed fields are still read from its start.
struct whole {
    static std::vector<uint8_t> read(KDRPayloadReader& reader) { return reader.whole(); }
};

}  // namespace KDRWire

template <class... Fields>
struct KDRLayout {};

template <class Args>
concept KDRReadsItself = requires(KDRPayloadReader& reader) {
    { Args::read(reader) } -> std::same_as<std::shared_ptr<const Args>>;
};

template <class Args>
inline constexpr bool KDRDeliversEmptyPayload = requires { requires Args::deliversEmptyPayload; };

namespace KDRDetail {

template <class Args, class... Fields>
std::shared_ptr<const Args> readLayout(KDRPayloadReader& reader, KDRLayout<Fields...>)
{
    static_assert(requires { Args{Fields::read(std::declval<KDRPayloadReader&>())...}; },
                  "the layout's fields do not initialise the payload class in order");
    // Braces read the fields in order.
    Args args{Fields::read(reader)...};
    if (reader.overran()) {
        return nullptr;
    }
    return std::make_shared<const Args>(std::move(args));
}

}  // namespace KDRDetail

// The payload object of a payload, or null when it is to be dropped: a fixed field lies past the
// payload's end. The caller has already dropped empty payloads where the class wants that.
template <class Args>
std::shared_ptr<const Args> KDRReadArgs(std::span<const uint8_t> payload)
{
    KDRPayloadReader reader(payload);
    if constexpr (KDRReadsItself<Args>) {
        return Args::read(reader);
    } else {
        return KDRDetail::readLayout<Args>(reader, typename Args::Layout{});
    }
}
