#pragma once

#include "link/init/InitStep.h"
#include "link/toy/BtLeConnection.h"
#include "link/toy/CharacteristicUpdatedListener.h"

#include <cstdint>
#include <memory>

namespace kuldar {

// One fixed action on the platform heartbeat, finished at once. The engine hears of every
// switch so that it can balance the heartbeat when a sequence is cut short.
class EnumStep : public InitStep, public CharacteristicUpdatedListener {
public:
    static constexpr uint32_t kHeartbeatOn = 1;
    static constexpr uint32_t kHeartbeatOff = 2;
    static constexpr uint32_t kClearHeartbeatListeners = 3;

    EnumStep(uint32_t kind, std::shared_ptr<BtLeConnection> connection);

    int32_t perform() override;
    void characteristicUpdated(uint32_t characteristicHash, const uint8_t* bytes,
                               std::size_t length) override;

private:
    void switchHeartbeat(bool on);

    const uint32_t kind_;
    std::shared_ptr<BtLeConnection> connection_;
};

}  // namespace kuldar
