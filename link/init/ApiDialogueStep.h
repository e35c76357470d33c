#pragma once

#include "link/init/ApiExchangeStep.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kuldar {

// Base of the fixed dialogues with the newer robots: a version 2.1 codec of the step's own,
// commands addressed to a processor, and log lines "Core | <class name> | <text>".
class ApiDialogueStep : public ApiExchangeStep {
protected:
    static constexpr uint8_t kFirstProcessor = 0x11;
    static constexpr uint8_t kSecondProcessor = 0x12;

    ApiDialogueStep(std::shared_ptr<Connection> connection, const char* className);

    // The frame of one dialogue command: flags 0x0A, sequence 0, source 0x01.
    std::vector<uint8_t> command(uint8_t deviceId, uint8_t commandId,
                                 const std::vector<uint8_t>& data, uint8_t targetId);
    // Takes the connection and writes the dialogue's first command; returns the write result.
    // A refused write gives the connection straight back.
    int32_t open(const std::vector<uint8_t>& frame);

    void logDataParsed(const DataParsedEventArgs& packet) const;
    void logApiError(const APICommandFailedEventArgs& failure) const;

    // (deviceId << 8) | commandId, to pick the answer.
    static constexpr uint16_t key(uint8_t deviceId, uint8_t commandId)
    {
        return static_cast<uint16_t>((deviceId << 8) | commandId);
    }
    static uint16_t key(const DataParsedEventArgs& packet);
    // A first data byte of 1; an answer without data counts as not 1.
    static bool firstByteIsOne(const DataParsedEventArgs& packet);
};

}  // namespace kuldar
