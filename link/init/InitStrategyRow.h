#pragma once

#include "link/init/CharacteristicRole.h"
#include "link/init/LinkConfiguration.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace kuldar {

// The rows of an initialisation strategy's table: each names one step to create, with its
// parameters, or a label. A strategy's constructor turns its table into steps in table order
// (InitStrategyBuilder); the tables are constants built once, so literal bytes in a row stay
// valid for the whole process.
namespace InitStrategyRow {

// MessageStep: a progress line in the log.
struct Message {
    std::string text;
    friend bool operator==(const Message&, const Message&) = default;
};

// EnumStep: EnumStep::kHeartbeatOn, kHeartbeatOff or kClearHeartbeatListeners.
struct Heartbeat {
    uint32_t kind = 0;
    friend bool operator==(const Heartbeat&, const Heartbeat&) = default;
};

// WaitForCharacteristicStep.
struct WaitFor {
    CharacteristicRole role{};
    friend bool operator==(const WaitFor&, const WaitFor&) = default;
};

// WriteCharacteristicStep: either a configured unlock code (in the form the configuration keeps
// it) or literal bytes; options as WriteCharacteristicStep's.
struct Write {
    CharacteristicRole role{};
    std::variant<LinkConfiguration::UnlockCode, std::vector<uint8_t>> bytes;
    int32_t options = 0;
    friend bool operator==(const Write&, const Write&) = default;
};

// SubscribeCharacteristicStep.
struct Subscribe {
    CharacteristicRole role{};
    friend bool operator==(const Subscribe&, const Subscribe&) = default;
};

// ReadCharacteristicStep.
struct Read {
    CharacteristicRole role{};
    friend bool operator==(const Read&, const Read&) = default;
};

// InitStepJumpToMainApp.
struct JumpToMainApp {
    CharacteristicRole readRole{};
    CharacteristicRole writeRole{};
    friend bool operator==(const JumpToMainApp&, const JumpToMainApp&) = default;
};

// InitStepJumpToMainAppV1.
struct JumpToMainAppV1 {
    CharacteristicRole writeRole{};
    CharacteristicRole notificationRole{};
    friend bool operator==(const JumpToMainAppV1&, const JumpToMainAppV1&) = default;
};

// A command with sequence 0, no data, flags 0x0A and no addresses, sent through
// WriteCommandInitializationStep (classic false) or InitStepClassicWriteCommand (classic true).
struct Command {
    uint8_t deviceId = 0;
    uint8_t commandId = 0;
    uint32_t apiVersion = 0;
    bool classic = false;
    friend bool operator==(const Command&, const Command&) = default;
};

// InitStepValidateMainAppByApiCommand.
struct ValidateMainApp {
    uint8_t targetId = 0;
    bool jumpIfNotInMainApp = false;
    bool useSystemInfoJump = false;
    friend bool operator==(const ValidateMainApp&, const ValidateMainApp&) = default;
};

// InitStepValidatePendingUpdateFlagsByApiCommand.
struct ValidatePendingUpdates {
    friend bool operator==(const ValidatePendingUpdates&, const ValidatePendingUpdates&) = default;
};

// InitStepSetOutOfBoxStateByApiCommand.
struct SetOutOfBoxState {
    friend bool operator==(const SetOutOfBoxState&, const SetOutOfBoxState&) = default;
};

// A named position: the next step added.
struct Label {
    std::string name;
    friend bool operator==(const Label&, const Label&) = default;
};

using Row = std::variant<Message, Heartbeat, WaitFor, Write, Subscribe, Read, JumpToMainApp, JumpToMainAppV1,
                         Command, ValidateMainApp, ValidatePendingUpdates, SetOutOfBoxState, Label>;

}  // namespace InitStrategyRow

using InitStrategyTable = std::vector<InitStrategyRow::Row>;

}  // namespace kuldar
