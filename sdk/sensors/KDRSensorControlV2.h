#pragma once

#include "sdk/commands/sensor/KDRSensorStreamingCommands.h"
#include "sdk/core/KDRToy.h"
#include "sdk/sensors/KDRMaskSensorControl.h"
#include "sdk/sensors/KDRSensorGroup.h"

#include <cstdint>
#include <memory>
#include <optional>

// The sensor control of the version 2 robots that stream by mask words: it programs the robot's
// standard and extended streaming masks from the enabled groups of the model's sensor table and
// turns each streamed packet into readings by group name for its listeners.
//
// The masks take effect for decoding only once the robot has accepted them, each word on its own
// answer, and a packet is read with the groups those words were computed from.
class KDRSensorControlV2 final : public KDRMaskSensorControl,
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

    // Milliseconds, sent as they are (low 16 bits).
    void setInterval(uint32_t interval) override;

    // Stops streaming, sets the extended word, then restarts streaming with the standard word at
    // the interval, each step only when the toy offers the command.
    void update() override;

    uint32_t interval() const;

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

    // Guarded by the base's mutex.
    uint32_t interval_ = defaultInterval;
};
