#pragma once

// The rover command steps' world: a simulated rover ("NX-") connected to the engine, the version
// 2.1 codec a rover strategy shares with its steps, the three steps made as the strategies make
// them (target 0x11, source 0x01), answers made up as the robot would notify them, and the
// steps' writes read back from the log.
#include "firmware/platform/GattIdentifiers.h"
#include "firmware/steps/CheckApplicationTypeStep.h"
#include "firmware/steps/QVXSendCommandIfInApplicationStep.h"
#include "firmware/steps/QVXSendCommandStep.h"
#include "link/protocol/ApiV21Processor.h"
#include "link/protocol/Packet.h"
#include "tests/firmware/support/PageEngineFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace firmware_updater::test {

class RoverEngineFixture : public PageEngineFixture {
protected:
    static constexpr int32_t kRover = 15, kLirk = 16;
    static constexpr uint8_t kTarget = 0x11, kSource = 0x01;
    static constexpr uint8_t kPingDevice = 0x10, kPing = 0x00;
    static constexpr uint8_t kApplication = 0x15;
    static constexpr uint8_t kAsyncSequence = 0xFF;

    RoverEngineFixture() { processor = std::make_shared<kuldar::ApiV21Processor>(); }

    std::unique_ptr<QVXSendCommandStep> sendStep(const kuldar::SimRobot& robot, uint8_t deviceId, uint8_t commandId,
                                                 uint8_t sequence, Bytes payload = {}, bool waitForAsync = false,
                                                 uint8_t asyncCommandId = 0, Bytes expected = {})
    {
        return std::make_unique<QVXSendCommandStep>(central, robot.name(), "TEST COMMAND", gatt::apiCharacteristic,
                                                    processor, deviceId, commandId, sequence, std::move(payload),
                                                    kTarget, kSource, waitForAsync, deviceId, asyncCommandId,
                                                    std::move(expected));
    }

    std::unique_ptr<QVXSendCommandIfInApplicationStep> ifInApplication(const kuldar::SimRobot& robot,
                                                                       uint8_t expected, uint8_t deviceId,
                                                                       uint8_t commandId, uint8_t sequence,
                                                                       Bytes payload = {}, bool disconnect = false)
    {
        return std::make_unique<QVXSendCommandIfInApplicationStep>(
            central, robot.name(), "MAIN APP CHECK >> TEST", gatt::apiCharacteristic, processor, expected, deviceId,
            commandId, sequence, std::move(payload), kTarget, kSource, disconnect);
    }

    std::unique_ptr<CheckApplicationTypeStep> checkStep(const kuldar::SimRobot& robot, uint8_t expected,
                                                        uint8_t sequence, uint8_t commandId = kApplication)
    {
        return std::make_unique<CheckApplicationTypeStep>(central, robot.name(), "CHECK IF IN BOOTLOADER",
                                                          gatt::apiCharacteristic, processor, expected,
                                                          kFirmwareDevice, commandId, sequence, kTarget, kSource);
    }

    // An answer of the robot as it notifies it: the response code, then the data.
    static Bytes response(uint8_t deviceId, uint8_t commandId, uint8_t sequence, Bytes data = {}, uint8_t code = 0)
    {
        data.insert(data.begin(), code);
        kuldar::ApiV21Processor codec;
        return codec.encode(kuldar::Packet::kFlagIsResponse, deviceId, commandId, sequence, data, kSource, kTarget);
    }

    // An asynchronous message of the robot.
    static Bytes message(uint8_t deviceId, uint8_t commandId, Bytes data, uint8_t sequence = kAsyncSequence)
    {
        kuldar::ApiV21Processor codec;
        return codec.encode(0x00, deviceId, commandId, sequence, data, kSource, kTarget);
    }

    void notifyApi(const Peripheral& peripheral, const Bytes& bytes)
    {
        notify(peripheral, gatt::apiCharacteristic, bytes);
    }

    // A payload that makes the command's packet exactly `size` bytes long.
    Bytes payloadForPacketOf(std::size_t size, uint8_t deviceId, uint8_t commandId, uint8_t sequence) const
    {
        kuldar::ApiV21Processor codec;
        for (uint8_t filler : {0x20, 0x21, 0x22}) {
            for (std::size_t length = 0; length < size; ++length) {
                const Bytes payload(length, filler);
                if (codec.encode(0x0A, deviceId, commandId, sequence, payload, kTarget, kSource).size() == size) {
                    return payload;
                }
            }
        }
        ADD_FAILURE() << "no payload makes a packet of " << size << " bytes";
        return {};
    }

    // The writes to the API characteristic in order ("w20": a piece of 20 bytes), with the step's
    // lines about them: "last" (it listens for answers from here on) and "ack" (the next piece
    // asks for a response).
    std::vector<std::string> writeTrace() const
    {
        const std::string writing = std::string("Characteristic: ") + gatt::apiCharacteristic + " writing: ";
        std::vector<std::string> trace;
        for (const auto& line : log.infos()) {
            if (line.rfind(writing, 0) == 0) {
                trace.push_back("w" + std::to_string((line.size() - writing.size() + 1) / 3));
            } else if (line.ends_with(" | Write Next | Last Chunk")) {
                trace.emplace_back("last");
            } else if (line.ends_with(" | Write Next | Buffer Size Limit Crossed") ||
                       line.ends_with(" | Write Next | Request Response")) {
                trace.emplace_back("ack");
            } else if (line.ends_with(" | Peripheral Did Update Characteristic")) {
                trace.emplace_back("update");
            }
        }
        return trace;
    }

    std::shared_ptr<kuldar::SimRobot> rover = addRobot(kRover);
};

}  // namespace firmware_updater::test
