/*
 * Lists the connection sequence that several strategies share, with the one differing row passed
 * in. The order goes from the unlock to the two auxiliary writes and then to the API
 * characteristics, and each wait stands ahead of the first use of its characteristic. The response
 * subscription precedes the jump, so that an answer can be received. The table has no finish
 * label; its last heartbeat rows are ordinary steps after the jump.
 */
#include "link/init/InitStrategyFirstGeneration.h"

#include "link/init/EnumStep.h"
#include "link/init/WriteCharacteristicStep.h"

#include <cstdint>
#include <vector>

namespace kuldar {

namespace Row = InitStrategyRow;
using Role = CharacteristicRole;

namespace {

constexpr int32_t kWithResponse = WriteCharacteristicStep::kWithResponse;
// Both options at once, used for the unlock write; the auxiliary writes and the plain jump go
// unscrambled.
constexpr int32_t kScrambledWithResponse = WriteCharacteristicStep::kWithResponse | WriteCharacteristicStep::kScrambled;

// Written to the two auxiliary characteristics after the unlock.
constexpr uint8_t kAux8Byte = 0x07;
constexpr uint8_t kAux6Byte = 0x01;

// The version 1 packet "bootloader: jump to the main application", sequence 0, no data.
const std::vector<uint8_t> kJumpToMainPacket{0xFF, 0xFF, 0x01, 0x04, 0x00, 0x01, 0xF9};

}  // namespace

InitStrategyRow::Row InitStrategyFirstGeneration::jumpAndJudgeAnswer()
{
    // The command role comes first, for the write, and the response role second, for the
    // notification that is judged.
    return Row::JumpToMainAppV1{Role::ApiCommand, Role::ApiResponse};
}

InitStrategyRow::Row InitStrategyFirstGeneration::jumpWithoutAnswer()
{
    return Row::Write{Role::ApiCommand, kJumpToMainPacket, kWithResponse};
}

InitStrategyTable InitStrategyFirstGeneration::table(const std::string& logPrefix, const InitStrategyRow::Row& jump)
{
    // Adds no space of its own: the prefix "ab " gives "ab connection step 1", while "ab" gives
    // "abconnection step 1".
    const auto step = [&logPrefix](const char* number) { return Row::Message{logPrefix + "connection step " + number}; };
    return {
        Row::Heartbeat{EnumStep::kClearHeartbeatListeners},
        Row::Heartbeat{EnumStep::kHeartbeatOn},
        step("1"),
        Row::WaitFor{Role::AntiDos},
        step("2"),
        Row::Write{Role::AntiDos, LinkConfiguration::UnlockCode::FirstGeneration, kScrambledWithResponse},
        step("3"),
        Row::WaitFor{Role::Aux8},
        step("4"),
        Row::Write{Role::Aux8, std::vector<uint8_t>{kAux8Byte}, kWithResponse},
        step("5"),
        Row::WaitFor{Role::Aux6},
        step("6"),
        Row::Write{Role::Aux6, std::vector<uint8_t>{kAux6Byte}, kWithResponse},
        step("7"),
        Row::WaitFor{Role::ApiCommand},
        step("8"),
        Row::WaitFor{Role::ApiResponse},
        step("9"),
        Row::Subscribe{Role::ApiResponse},
        step("10"),
        jump,
        Row::Heartbeat{EnumStep::kHeartbeatOff},
        Row::Heartbeat{EnumStep::kClearHeartbeatListeners},
        step("11 - done"),
    };
}

}  // namespace kuldar
