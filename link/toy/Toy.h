#pragma once

#include "link/init/InitStrategy.h"
#include "link/init/InitStrategyDelegate.h"
#include "link/protocol/ApiProcessor.h"
#include "link/protocol/Packet.h"
#include "link/toy/APICommandQueue.h"
#include "link/toy/APICommandQueueDelegate.h"
#include "link/toy/Connection.h"
#include "link/toy/ConnectionDelegate.h"
#include "link/util/Event.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kuldar {

// One robot as the link core sees it. connect reads the model from the discovery string, builds
// the model's link (Bluetooth LE with its radio description, or classic) and packet codec, and
// connects; when the link is up the model's initialisation strategy runs, and its findings decide
// the robot's state. Commands go out through the robot's command queue; what the robot sends back
// comes out as three events: state changes, received packets and failed commands.
//
// Robot states (the same numbers as the link's): 0 disconnected, 1 connecting, 2 ready,
// 3 failed, 4 disconnecting, 5 main application corrupt.
//
// Threads: everything runs on the main queue, where the platforms deliver their callbacks, except
// sendPacket, nextSequence, setCommandQueuing, setDisconnectAfterSleep, disconnectAfterSleep,
// state, type and apiVersion, which any thread may call. Events are raised on the main queue; a subscriber must not destroy
// the robot while it is reporting.
class Toy : public InitStrategyDelegate, public ConnectionDelegate, public APICommandQueueDelegate {
public:
    enum State : int32_t {
        Disconnected = 0,
        Connecting = 1,
        Ready = 2,
        Failed = 3,
        Disconnecting = 4,
        MainAppCorrupt = 5,
    };

    struct ChangedStateEventArgs {
        int32_t state = Disconnected;
    };
    // The parsed packet with flags 0x0A (0x2A with a source), target 0xFF.
    struct ReceivedResponseEventArgs {
        Packet packet;
    };
    struct CommandFailedEventArgs {
        uint8_t deviceId = 0;
        uint8_t commandId = 0;
        uint8_t errorCode = 0;
        uint8_t sourceId = 0xFF;
    };
    // Where the robot's own messages to the host go (the bridge's sendMeskToHost, with the robot as
    // sender): "b:commandqueuereset()" and "s:<shell line>". Without one they are dropped.
    using HostMessageSink = std::function<void(Toy& sender, const std::string& text)>;

    Toy();
    ~Toy() override;
    Toy(const Toy&) = delete;
    Toy& operator=(const Toy&) = delete;

    Event<Toy, ChangedStateEventArgs> ChangedState;
    Event<Toy, ReceivedResponseEventArgs> ReceivedResponse;
    // Responses with a nonzero response code; they do not reach ReceivedResponse.
    Event<Toy, CommandFailedEventArgs> CommandFailed;

    void setHostMessageSink(HostMessageSink sink) { hostMessageSink_ = std::move(sink); }

    // Builds a new link and codec for the discovery string (a running initialisation and the
    // previous link are let go) and connects; returns the link's connect result.
    int32_t connect(const std::string& discoveryString);
    // Creates and starts the type's strategy; -1 without a connection.
    int32_t initialize();
    // 0 in state 0; else the link's disconnect result.
    int32_t disconnect();
    // The existing link connects again; -1 without one.
    int32_t reconnect();
    // Queues the packet for the link; 0.
    int32_t sendPacket(const Packet& packet);
    // 1 to 255, then 1 again; never 0.
    uint8_t nextSequence();
    // The codec's: 1, 2 or 3 (version 2.1); 0 before the first connect.
    uint32_t apiVersion() const { return apiVersion_.load(); }
    // -1 without a connection, else the link's result (the classic link has no shell).
    int32_t sendShellCommand(const std::string& text);
    void setCommandQueuing(bool enabled) { commandQueue_->setReplacingEnabled(enabled); }
    void setDisconnectAfterSleep(bool enabled) { disconnectAfterSleep_.store(enabled); }
    bool disconnectAfterSleep() const { return disconnectAfterSleep_.load(); }
    // Logs the change; a new state is stored and raised. Returns 0.
    int32_t setState(int32_t state);

    int32_t state() const { return state_.load(); }
    int32_t type() const { return type_.load(); }
    std::string name() const { return name_; }
    std::shared_ptr<Connection> connection() const { return connection_; }
    bool isInitializing() const { return initStrategy_ != nullptr; }

    // Platform events for this robot's peripheral, passed to its link; -1 without one.
    int32_t handleStateChange(int32_t platformState);
    int32_t handleCharacteristicDiscovered(const std::string& serviceUuid, const std::string& characteristicUuid);
    int32_t handleCharacteristicWritten(uint32_t characteristicHash, bool success);
    int32_t handleCharacteristicUpdated(uint32_t characteristicHash, const uint8_t* bytes, std::size_t length);
    int32_t handleOptionsUpdated(uint32_t characteristicHash);
    int32_t handleHeartbeat();

    // InitStrategyDelegate: judges the findings the strategy left on the link.
    void handleInitialized() override;

    // ConnectionDelegate. handleAPIDataReceived is also where the classic platform's received
    // bytes go.
    int32_t stateChanged(int32_t state) override;
    void apiWriteCompleted(bool success) override;
    void handleAPIDataReceived(const uint8_t* bytes, std::size_t length) override;
    void shellDataReceived(const uint8_t* bytes, std::size_t length) override;
    void dfuInfoDataReceived(const uint8_t* bytes, std::size_t length) override;

    // APICommandQueueDelegate.
    void sendQueuedPacket(const Packet& packet) override;
    void resetConnectionWrites() override;
    void commandQueueReset() override;

    int32_t handleConnectionStateChange(int32_t state);

private:
    void buildLink(const std::string& discoveryString);
    void releaseLink();
    bool linkIsUp() const;
    void subscribeToCodec();
    void packetParsed(ApiProcessor& codec, const DataParsedEventArgs& packet);
    void commandFailed(ApiProcessor& codec, const APICommandFailedEventArgs& failure);
    void handleProtocolError(ApiProcessor& codec, const ProtocolErrorOccurredEventArgs& error);
    bool answersSleepCommand(const DataParsedEventArgs& packet) const;
    void abandonInitialization();
    void judgeBootloader();
    void leaveBootloaderLink(bool failed);
    void sendToHost(const std::string& text);

    std::shared_ptr<Connection> connection_;
    std::unique_ptr<InitStrategy> initStrategy_;
    std::atomic<int32_t> type_{0};
    std::atomic<int32_t> state_{Disconnected};
    std::atomic<uint8_t> sequence_{0};
    std::string name_;
    std::unique_ptr<ApiProcessor> codec_;
    std::atomic<uint32_t> apiVersion_{0};
    std::atomic<bool> disconnectAfterSleep_{false};
    std::vector<uint8_t> shellLine_;
    std::unique_ptr<APICommandQueue> commandQueue_;
    HostMessageSink hostMessageSink_;
};

}  // namespace kuldar
