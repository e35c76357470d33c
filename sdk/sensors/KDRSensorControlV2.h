#pragma once

#include "sdk/commands/sensor/KDRSensorStreamingCommands.h"
#include "sdk/core/KDRSensorControlProtocol.h"
#include "sdk/core/KDRToy.h"
#include "sdk/core/KDRWeakSet.h"
#include "sdk/sensors/KDRSensorGroup.h"
#include "sdk/sensors/KDRSensorGroupList.h"
#include "sdk/sensors/KDRSensorMaskSelection.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// The sensor control of the version 2 robots that stream by mask words: it programs the robot's
// standard and extended streaming masks from the enabled groups of the model's sensor table and
// turns each streamed packet into readings by group name for its listeners.
//
// The masks take effect for decoding only once the robot has accepted them, each word on its own
// answer, and a packet is read with the groups those words were computed from. Enabling and
// disabling come from the main queue while answers and packets arrive on the link core's
// reporting thread; a mutex guards the state, and listeners are called without it.
class KDRSensorControlV2 final : public KDRSensorControlProtocol,
                                 public KDRSensorSetSensorStreamingMaskResponseReceived,
                                 public KDRSensorSetExtendedSensorStreamingMaskResponseReceived,
                                 public KDRSensorSensorStreamingDataNotifyAsyncReceived {
    class Key {
        Key() = default;
        friend class KDRSensorControlV2;
    };

public:
    static constexpr uint32_t defaultInterval = 250;

    // Keeps the toy weakly and listens to those of its mask answers and streamed packets that the
    // toy offers; sends nothing.
    static std::shared_ptr<KDRSensorControlV2> initWithToy(const std::shared_ptr<KDRToy>& toy,
                                                           KDRSensorTable sensorGroups);
    KDRSensorControlV2(Key, const std::shared_ptr<KDRToy>& toy, KDRSensorTable sensorGroups);

    std::vector<std::string> supportedSensorGroupNames() const override;
    std::vector<std::string> enabledSensorGroupNames() const override;
    bool enableSensors(const std::vector<std::string>& names, KDRError* error) override;
    bool disableSensors(const std::vector<std::string>& names, KDRError* error) override;
    void disableAll() override;
    // Milliseconds, sent as they are (low 16 bits).
    void setInterval(uint32_t interval) override;
    // Kept as 16 bits, sent as 8.
    void setCount(uint32_t count) override;
    void addSensorDataListener(const std::shared_ptr<KDRSensorReceived>& listener) override;
    void removeSensorDataListener(const std::weak_ptr<KDRSensorReceived>& listener) override;

    // Stops streaming, sets the extended word, then restarts streaming with the standard word at
    // the interval, each step only when the toy offers the command.
    void update();

    const KDRSensorTable& sensorGroups() const { return sensorGroups_; }
    uint32_t interval() const;
    uint16_t count() const;
    // The words the robot has accepted, and those last sent.
    uint32_t maskStandard() const;
    uint32_t maskExtended() const;
    uint32_t pendingMaskStandard() const;
    uint32_t pendingMaskExtended() const;

    void setSensorStreamingMaskResponseReceivedWithError(const std::optional<KDRError>& error,
                                                         uint8_t source) override;
    void setExtendedSensorStreamingMaskResponseReceivedWithError(const std::optional<KDRError>& error,
                                                                 uint8_t source) override;
    void sensorStreamingDataNotifyAsyncReceivedWithArgs(
        const std::shared_ptr<const KDRSensorSensorStreamingDataNotifyAsyncArgs>& args,
        const std::optional<KDRError>& error, uint8_t source) override;

private:
    static void subscribe(const std::shared_ptr<KDRSensorControlV2>& control, const KDRToy& toy);
    void send(uint16_t interval, uint8_t count, uint32_t standard, uint32_t extended) const;

    const std::weak_ptr<KDRToy> toy_;
    const KDRSensorTable sensorGroups_;
    KDRWeakSet<KDRSensorReceived> sensorDataListeners_;

    mutable std::mutex mutex_;
    KDRSensorGroupList groups_;
    uint32_t interval_ = defaultInterval;
    uint16_t count_ = 0;
    KDRSensorMaskSelection pending_;
    KDRSensorMaskSelection confirmed_;
};
