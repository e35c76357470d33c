#pragma once

#include "sdk/commands/sensor/KDRSensorStreamingCommands.h"
#include "sdk/core/KDRSensorControlProtocol.h"
#include "sdk/core/KDRToy.h"
#include "sdk/core/KDRWeakSet.h"
#include "sdk/streaming/KDRStreamingServiceSlot.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class KDRLogger;
class KDRSensorData;

// The sensor control of the robots that stream by services (the rover): callers enable services
// by name; on each change the control stops both processors, clears them and configures every
// slot that carries an enabled service, then starts streaming again; each streaming-data
// notification becomes readings by service name for the sensor-data listeners.
//
// Each processor runs its own sequence, driven by its answers (stop -> clear -> configure and
// start, or stop -> start for a new period). An error answer ends that processor's sequence, is
// logged and reaches the sensor-data listeners as sensorStreamingFailedWithError; the next
// enable, disable or period change then runs the whole sequence again, even when the list of
// names does not change.
//
// Threads: callers change it on the main queue, answers and notifications arrive on the link
// core's reporting thread. Its state is behind one lock, which is never held while commands go
// out or listeners are called. The state is the control's own, so it lives and dies with its toy.
class KDRStreamingControl final : public KDRSensorControlProtocol,
                                  public KDRSensorStreamingServiceDataNotifyAsyncReceived,
                                  public KDRSensorConfigureStreamingServiceResponseReceived,
                                  public KDRSensorStartStreamingServiceResponseReceived,
                                  public KDRSensorStopStreamingServiceResponseReceived,
                                  public KDRSensorClearStreamingServiceResponseReceived {
    class Key {
        Key() = default;
        friend class KDRStreamingControl;
    };

public:
    // What the next answers of a processor lead to.
    enum class State : int32_t {
        idle = 0,       // nothing
        clear = 1,      // stop answered -> clear; clear answered -> nothing more
        configure = 2,  // stop answered -> clear; clear answered -> configure and start
        restart = 3,    // stop answered -> start with the current period
    };

    static constexpr uint32_t defaultInterval = 500;
    // The rover's two processors.
    static constexpr uint8_t nordicProcessor = 0x11;
    static constexpr uint8_t stProcessor = 0x12;

    // The toy's streaming commands must exist already: the control listens to them from here on.
    // The toy owns the control; the control only refers to it. Sends nothing.
    static std::shared_ptr<KDRStreamingControl> initWithToy(const std::shared_ptr<KDRToy>& toy);
    KDRStreamingControl(Key, const std::shared_ptr<KDRToy>& toy);

    // KDRSensorControlProtocol, over service names. A name that is no service of the toy's table
    // is refused with code 2 (enable) or 3 (disable) and changes nothing.
    std::vector<std::string> supportedSensorGroupNames() const override;
    std::vector<std::string> enabledSensorGroupNames() const override;
    bool enableSensors(const std::vector<std::string>& names, KDRError* error) override;
    bool disableSensors(const std::vector<std::string>& names, KDRError* error) override;
    void disableAll() override;
    // The period travels as its low 16 bits.
    void setInterval(uint32_t interval) override;
    // Services stream until stopped.
    void setCount(uint32_t count) override;
    void addSensorDataListener(const std::shared_ptr<KDRSensorReceived>& listener) override;
    void removeSensorDataListener(const std::weak_ptr<KDRSensorReceived>& listener) override;

    uint32_t interval() const;
    // Idle for any processor other than 17 and 18.
    State getStreamingServiceStateForProcessor(uint8_t processor) const;
    const std::weak_ptr<KDRToy>& toy() const { return toy_; }

    // Answers and notifications of the toy's streaming commands; the source is the processor.
    void stopStreamingServiceResponseReceivedWithError(const std::optional<KDRError>& error, uint8_t source) override;
    void clearStreamingServiceResponseReceivedWithError(const std::optional<KDRError>& error, uint8_t source) override;
    void configureStreamingServiceResponseReceivedWithError(const std::optional<KDRError>& error,
                                                            uint8_t source) override;
    void startStreamingServiceResponseReceivedWithError(const std::optional<KDRError>& error, uint8_t source) override;
    void streamingServiceDataNotifyAsyncReceivedWithArgs(
        const std::shared_ptr<const KDRSensorStreamingServiceDataNotifyAsyncArgs>& args,
        const std::optional<KDRError>& error, uint8_t source) override;

    // The reading of a service by its name, or none (the core time services, unknown names).
    static std::shared_ptr<const KDRSensorData> createSensorDataForSensor(const std::string& name,
                                                                          const std::vector<double>& results,
                                                                          bool isValid);

private:
    using SlotsByToken = std::map<uint8_t, std::shared_ptr<KDRStreamingServiceSlot>>;
    using Services = std::vector<KDRStreamingServiceSlot::Service>;

    // One command to send once the lock is released.
    struct Send {
        enum class Kind { stop, clear, configure, start } kind;
        uint8_t processor;
        uint8_t token = 0;
        std::vector<uint8_t> configuration{};
        uint16_t period = 0;
    };
    using Sends = std::vector<Send>;

    static constexpr std::array<uint8_t, 2> processors{nordicProcessor, stProcessor};

    static const KDRLogger& logger();
    void initializeStreamingServiceSlots(KDRToyType type);
    static void listenToStreamingCommands(KDRToy& toy, const std::shared_ptr<KDRStreamingControl>& control);

    // These run with the lock held and only say what to send.
    bool supportsAll(const std::vector<std::string>& names) const;
    State stateOf(uint8_t processor) const;
    Sends initiateConfigurationProcess();
    Sends configureStreamingServiceForProcessor(uint8_t processor);
    static Sends resetStreamingServicesForProcessor(uint8_t processor);
    void setStreamingServiceStateForProcessor(uint8_t processor, State state);
    const SlotsByToken* getStreamingServiceSlotsForProcessor(uint8_t processor) const;
    // Ends the processor's sequence after an error answer; the error for the listeners when
    // there was one.
    std::optional<KDRError> failed(const char* answer, const std::optional<KDRError>& error, uint8_t processor);
    // An answer to a step with nothing after it (configure, start): only a failure comes of it.
    void lastStepAnswered(const char* answer, const std::optional<KDRError>& error, uint8_t source);
    // Called without the lock.
    void tellFailure(const KDRError& error) const;
    Send startSend(uint8_t processor) const;

    void perform(const Sends& sends) const;

    // The enabled services of the notification's slot, in the order their values travel.
    Services enabledServicesOfSlot(uint8_t processor, uint8_t token) const;
    static KDRSensorReadings decode(const Services& services, const std::vector<uint8_t>& values, bool isValid);
    void deliver(const KDRSensorReadings& readings) const;

    const std::weak_ptr<KDRToy> toy_;
    KDRWeakSet<KDRSensorReceived> sensorDataListeners_;

    mutable std::mutex mutex_;
    uint32_t interval_ = defaultInterval;
    std::vector<std::string> enabledSensors_;
    SlotsByToken nordicStreamingServiceSlotsByToken_;
    SlotsByToken stStreamingServiceSlotsByToken_;
    std::map<std::string, std::shared_ptr<KDRStreamingServiceSlot>> streamingServiceSlotsByServiceName_;
    std::array<State, 2> states_{State::idle, State::idle};  // processors 17 and 18
    // An answer was an error: the robot's streaming may not match the enabled list.
    bool needsConfiguration_ = false;
};
