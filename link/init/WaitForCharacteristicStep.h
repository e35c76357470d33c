#pragma once

#include "link/init/InitStep.h"
#include "link/toy/BtLeConnection.h"
#include "link/toy/HeartbeatListener.h"

#include <cstdint>
#include <memory>

namespace kuldar {

// Waits until the platform has discovered one characteristic: finishes at once when it has,
// else looks again on every heartbeat tick and fails (initialisation failed) on the first tick
// more than kTimeoutSeconds after perform. It sees time only on ticks, so the sequence must have
// switched the heartbeat on before it.
class WaitForCharacteristicStep : public InitStep, public HeartbeatListener {
public:
    static constexpr float kTimeoutSeconds = 3.0f;

    WaitForCharacteristicStep(std::shared_ptr<BtLeConnection> connection, uint32_t characteristicHash);
    ~WaitForCharacteristicStep() override;

    int32_t perform() override;
    void heartbeat() override;

private:
    bool isDiscovered() const;
    void stopWaiting();

    const uint32_t hash_;
    bool waiting_ = false;
    std::shared_ptr<BtLeConnection> connection_;
    bool registered_ = false;
    float deadline_ = 0.0f;  // seconds of the core clock; 0 while none is set
};

}  // namespace kuldar
