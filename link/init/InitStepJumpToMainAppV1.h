#pragma once

#include "link/init/InitStep.h"
#include "link/init/RobotWait.h"
#include "link/platform/MainQueue.h"
#include "link/platform/MainQueueTimer.h"
#include "link/toy/BtLeConnection.h"
#include "link/toy/CharacteristicUpdatedListener.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace kuldar {

// First-generation robots: writes the version 1 jump-to-main packet, gives the robot a pause,
// then finishes on its answer on the notification characteristic; an answer with the code "main
// application corrupt" (0x34) records that first. Answers that come during the pause are taken
// when it ends. The step listens for as long as it exists, unless no answer comes in time after
// the pause, also after the packet went out again (RobotWait): then it fails.
class InitStepJumpToMainAppV1 : public InitStep, public CharacteristicUpdatedListener {
public:
    static constexpr MainQueue::Duration kPause = std::chrono::seconds(1);
    static constexpr uint8_t kMainAppCorruptCode = 0x34;

    InitStepJumpToMainAppV1(std::shared_ptr<BtLeConnection> connection, uint32_t writeHash,
                            uint32_t notificationHash);
    ~InitStepJumpToMainAppV1() override;

    int32_t perform() override;
    void characteristicUpdated(uint32_t characteristicHash, const uint8_t* bytes,
                               std::size_t length) override;

private:
    int32_t writeJump();
    void endPause();
    void takeAnswer(bool corrupt);
    void stopListening();

    std::shared_ptr<BtLeConnection> connection_;
    const uint32_t writeHash_;
    const uint32_t notificationHash_;
    bool listening_ = false;
    MainQueueTimer pause_;
    bool answeredInPause_ = false;
    bool corruptInPause_ = false;
    RobotWait answer_;
};

}  // namespace kuldar
