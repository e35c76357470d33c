#pragma once

// A rover reduced to its streaming commands, in the forms the rover offers them (the caller's
// target for the four operations; the data notification has only its listeners), with its
// streaming control made after the commands.
#include "sdk/commands/sensor/KDRSensorStreamingCommands.h"
#include "sdk/core/KDRToy.h"
#include "sdk/core/KDRToyHasSensorControlProtocol.h"
#include "sdk/streaming/KDRStreamingControl.h"
#include "sdk/toys/core/KDRToyModel.h"

#include <memory>

namespace kdr::test {

#define KDR_STREAMING_ROVER_COMMANDS(X)                                                                               \
    X(Caller, Sensor, ConfigureStreamingService, configureStreamingService, Response,                                 \
      configureStreamingServiceWithToken)                                                                              \
    X(Caller, Sensor, StartStreamingService, startStreamingService, Response, startStreamingServiceWithPeriod)        \
    X(Caller, Sensor, StopStreamingService, stopStreamingService, Response, stopStreamingServiceWithTarget)           \
    X(Caller, Sensor, ClearStreamingService, clearStreamingService, Response, clearStreamingServiceWithTarget)        \
    X(Notify, Sensor, StreamingServiceDataNotify, streamingServiceDataNotify, Async, _)

class StreamingRover : public KDRToy, public KDRToyHasSensorControlProtocol {
public:
    using KDRToy::KDRToy;
    KDR_TOY_MODEL_COMMANDS(KDR_STREAMING_ROVER_COMMANDS)

    std::shared_ptr<KDRSensorControlProtocol> getSensorControl() override { return sensorControl_; }
    const std::shared_ptr<KDRStreamingControl>& streamingControl() const { return sensorControl_; }

protected:
    void initInternal() override
    {
        createCommands();
        sensorControl_ = KDRStreamingControl::initWithToy(shared_from_this());
    }

private:
    std::shared_ptr<KDRStreamingControl> sensorControl_;
};

}  // namespace kdr::test
