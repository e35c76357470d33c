#pragma once

// What the version 1 command tests add to the rig of tests/sdk/commands/core/: the version 1
// models of the simulator, a fresh robot per example, and failure rows.
#include "tests/sdk/commands/core/KDRCommandTestRig.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <source_location>
#include <string>
#include <vector>

namespace kdr::test::v1 {

// The version 1 models, by toy type: three Bluetooth LE robots and the classic one.
inline constexpr int32_t kTX4 = 1, kRuxel = 4, kTROVPlus = 5, kKuldar = 7;
inline constexpr std::array<int32_t, 4> kVersion1Models{kTX4, kRuxel, kTROVPlus, kKuldar};

// Each example on its own freshly connected robot: a sleep command, for one, leaves a first
// generation robot deaf to whatever follows.
inline void runEachOnAFreshRobot(const std::vector<KDRCommandExample>& examples, int32_t toyType = kTX4)
{
    for (const auto& example : examples) {
        KDRCommandRig rig(toyType);
        example.run(rig);
    }
}

// A failure that the core reports for the command reaches every listener once: no payload, the
// error of domain "com.kuldar.sdk" with the robot's response code, and the source.
template <class Command>
KDRCommandExample failed(uint8_t code, std::source_location row = std::source_location::current())
{
    return {"failure " + std::to_string(code), [=](KDRCommandRig& rig) {
                const auto command = Command::initWithToy(rig.toy);
                KDRHeardCalls<Command> heard(*command);
                rig.fail(Command::device, Command::command, code, detail::kExampleSource);
                ASSERT_EQ(heard.calls().size(), 1U);
                EXPECT_EQ(heard.calls()[0].args, nullptr);
                EXPECT_EQ(heard.calls()[0].error, (KDRError{KDRError::sdkDomain, code, ""}));
                EXPECT_EQ(heard.calls()[0].source, detail::kExampleSource);
            },
            row};
}

inline std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// The bytes, then zeros up to the length.
inline std::vector<uint8_t> padded(std::vector<uint8_t> bytes, std::size_t length)
{
    bytes.resize(length, 0);
    return bytes;
}

inline std::vector<uint8_t> joined(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

}  // namespace kdr::test::v1
