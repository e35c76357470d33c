#pragma once

#include "link/init/InitStep.h"
#include "link/init/RobotWait.h"
#include "link/toy/BtLeConnection.h"
#include "link/toy/CharacteristicUpdatedListener.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace kuldar {

// Newer robots: reads the DFU information. In the main application: finished. Main application
// marked corrupt: failed. In the bootloader: writes the jump request to the DFU control
// characteristic and fails, so that the sequence goes on at its closing steps while the robot
// restarts into its main application. A value that does not come in time fails the step.
class InitStepJumpToMainApp : public InitStep, public CharacteristicUpdatedListener {
public:
    static constexpr uint8_t kJumpRequest = 0x1E;

    InitStepJumpToMainApp(std::shared_ptr<BtLeConnection> connection, uint32_t readHash,
                          uint32_t writeHash);
    ~InitStepJumpToMainApp() override;

    int32_t perform() override;
    void characteristicUpdated(uint32_t characteristicHash, const uint8_t* bytes,
                               std::size_t length) override;

private:
    void requestJump();
    void stopListening();

    std::shared_ptr<BtLeConnection> connection_;
    const uint32_t readHash_;
    const uint32_t writeHash_;
    bool listening_ = false;
    RobotWait value_;
};

}  // namespace kuldar
