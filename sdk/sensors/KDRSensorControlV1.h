#pragma once

#include "sdk/commands/v1/KDRAsyncCommands.h"
#include "sdk/commands/v1/KDRKuldarCommands.h"
#include "sdk/core/KDRToy.h"
#include "sdk/sensors/KDRMaskSensorControl.h"
#include "sdk/sensors/KDRSensorGroup.h"

#include <cstdint>
#include <memory>
#include <optional>

// The sensor control of the version 1 robots: every change sends one set-data-streaming command
// with the whole state (divisor, samples per packet, both mask words, packet count), and each
// streamed packet becomes readings by group name for the listeners. The Ruxel's locator and
// velocity axes are a quarter turn off the other robots'; its readings are turned to match.
//
// The words take effect for decoding only once the robot has accepted them, and a packet is read
// with the groups those words were computed from.
class KDRSensorControlV1 final : public KDRMaskSensorControl,
                                 public KDRKuldarSetDataStreamingResponseReceived,
                                 public KDRAsyncSensorStreamingDataNotifyAsyncReceived {
    class Key {
        Key() = default;
        friend class KDRSensorControlV1;
    };

public:
    // The robot samples 400 times a second; the divisor picks every n-th sample.
    static constexpr double samplesPerSecond = 400.0;
    static constexpr uint32_t defaultInterval = 250;

    // Keeps the toy weakly and listens to its set-data-streaming answers and streamed packets when
    // it offers them; sends nothing.
    static std::shared_ptr<KDRSensorControlV1> initWithToy(const std::shared_ptr<KDRToy>& toy,
                                                           KDRSensorTable sensorGroups);
    KDRSensorControlV1(Key, const std::shared_ptr<KDRToy>& toy, KDRSensorTable sensorGroups);

    // Milliseconds, turned into the robot's divisor; a short interval is never sent as 0.
    void setInterval(uint32_t interval) override;

    // Only stored: the next change sends it. Packets are read one sample set each.
    void setNumberOfSamplesPerPacket(uint32_t numberOfSamplesPerPacket);
    // Sends the whole state when the toy offers the set-data-streaming command.
    void update() override;

    // The divisor, not milliseconds.
    uint32_t interval() const;
    uint32_t numberOfSamplesPerPacket() const;

    void setDataStreamingResponseReceivedWithError(const std::optional<KDRError>& error, uint8_t source) override;
    void sensorStreamingDataNotifyAsyncReceivedWithArgs(
        const std::shared_ptr<const KDRAsyncSensorStreamingDataNotifyAsyncArgs>& args,
        const std::optional<KDRError>& error, uint8_t source) override;

private:
    static void subscribe(const std::shared_ptr<KDRSensorControlV1>& control, const KDRToy& toy);

    // Guarded by the base's mutex.
    uint32_t interval_ = defaultInterval;
    uint32_t numberOfSamplesPerPacket_ = 1;
};
