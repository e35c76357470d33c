#pragma once

#include <gtest/gtest.h>

#include "link/platform/BleBackendEvents.h"
#include "link/platform/ClassicBackendEvents.h"
#include "link/platform/ManualQueue.h"
#include "link/platform/sim/SimulatedRobots.h"
#include "link/protocol/ApiProcessor.h"
#include "link/protocol/ApiV1Processor.h"
#include "link/protocol/ApiV21Processor.h"
#include "link/protocol/ApiV2Processor.h"

#include <memory>
#include <string>
#include <vector>

namespace kuldar::test {

using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;

// Everything a Bluetooth LE backend reported, in order of kind.
struct BleRecorder : BleBackendEvents {
    struct Value {
        std::string characteristic;
        Bytes bytes;
        bool success;
    };
    struct Written {
        std::string characteristic;
        bool success;
    };

    std::vector<BlePowerState> powers;
    std::vector<BleAdvertisement> advertisements;
    std::vector<std::string> connects, connectFailures, disconnects;
    std::vector<std::pair<std::string, std::vector<BleCharacteristic>>> services;
    std::vector<Written> writes;
    std::vector<Value> values;
    std::vector<Written> notifySwitches;

    void powerStateChanged(BlePowerState state) override { powers.push_back(state); }
    void advertisementReceived(const BleAdvertisement& advertisement) override { advertisements.push_back(advertisement); }
    void connected(const std::string& id) override { connects.push_back(id); }
    void connectFailed(const std::string& id) override { connectFailures.push_back(id); }
    void disconnected(const std::string& id) override { disconnects.push_back(id); }
    void characteristicsDiscovered(const std::string&, const std::string& service,
                                   const std::vector<BleCharacteristic>& characteristics) override {
        services.emplace_back(service, characteristics);
    }
    void characteristicWritten(const std::string&, const std::string&, const std::string& characteristic,
                               bool success) override {
        writes.push_back({characteristic, success});
    }
    void characteristicValue(const std::string&, const std::string&, const std::string& characteristic,
                             const Bytes& value, bool success) override {
        values.push_back({characteristic, value, success});
    }
    void notificationStateChanged(const std::string&, const std::string&, const std::string& characteristic,
                                  bool success) override {
        notifySwitches.push_back({characteristic, success});
    }
};

// Decodes what a robot sends back with the link core's codec of its protocol.
class AnswerReader {
public:
    explicit AnswerReader(uint32_t apiVersion);
    Bytes encode(uint8_t deviceId, uint8_t commandId, uint8_t sequence, const Bytes& data = {},
                 uint8_t target = 0xFF, uint8_t source = 0xFF);
    void feed(const Bytes& bytes) { codec_->feed(bytes); }

    std::vector<DataParsedEventArgs> parsed;
    std::vector<APICommandFailedEventArgs> failed;
    std::vector<ProtocolErrorOccurredEventArgs> errors;

private:
    std::unique_ptr<ApiProcessor> codec_;
};

// A world of simulated robots on virtual time, its Bluetooth LE backend reporting to a recorder.
class SimWorldTest : public ::testing::Test {
protected:
    SimWorldTest();
    ~SimWorldTest() override;

    static Bytes firstGenerationCode() { return {0x10, 0x20, 0x30, 0x40, 0x50}; }
    static Bytes newerFamilyCode() { return Bytes(18, 0x5A); }

    // Connected, its characteristics discovered.
    void connect(SimRobot& robot);
    // Connected, unlocked, woken (first generation) and subscribed to its API answers.
    void makeReady(SimRobot& robot);
    std::string uuidOf(SimRobot& robot, CharacteristicRole role) const;
    void write(SimRobot& robot, CharacteristicRole role, const Bytes& value, bool withResponse = true);
    // A frame as the link core writes it: 20-byte pieces, the last one with response.
    void writeApi(SimRobot& robot, const Bytes& frame);
    // Every value notified on the robot's API answer characteristic, in order.
    Bytes answerBytes(SimRobot& robot) const;
    // Sends the command and runs until the answers are in.
    AnswerReader exchange(SimRobot& robot, uint8_t deviceId, uint8_t commandId, const Bytes& data = {},
                          uint8_t target = 0xFF, uint8_t source = 0xFF);
    void settle() { queue.advance(1s); }

    ManualQueue queue;
    BleRecorder events;
    std::unique_ptr<SimulatedRobots> world;
};

}  // namespace kuldar::test
