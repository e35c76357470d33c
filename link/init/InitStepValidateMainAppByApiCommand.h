#pragma once

#include "link/init/ApiDialogueStep.h"
#include "link/platform/MainQueue.h"
#include "link/platform/MainQueueTimer.h"

#include <chrono>
#include <cstdint>
#include <memory>

namespace kuldar {

// Makes sure one processor runs a valid main application. In its main application: done. In its
// bootloader with a corrupt application: main application corrupt, failed. In its bootloader
// with a valid application: either asks it to jump there (the robot restarts; the step fails so
// that the sequence goes on at its closing steps) or marks pending processor updates so that a
// firmware update is forced.
//
// The second processor (0x12) gets a time-out of its own: when it has not answered in time its
// question goes out again, as often as an unanswered command may; when it stays silent the
// robot's first processor is asked to jump to its main application, and the step ends as after
// a jump.
class InitStepValidateMainAppByApiCommand : public ApiDialogueStep {
public:
    static constexpr MainQueue::Duration kSecondProcessorTimeout = std::chrono::milliseconds(2000);

    InitStepValidateMainAppByApiCommand(std::shared_ptr<Connection> connection, uint8_t targetId,
                                        bool jumpIfNotInMainApp, bool useSystemInfoJump);

    int32_t perform() override;

protected:
    void onDataParsed(const DataParsedEventArgs& packet) override;
    void onCommandFailed(const APICommandFailedEventArgs& failure) override;
    void stopWaiting() override;

private:
    void isInMainAppReceived(const DataParsedEventArgs& packet);
    void isMainAppValidReceived(const DataParsedEventArgs& packet);
    void finishAfterJump(int32_t code);
    std::vector<uint8_t> jumpCommand(uint8_t targetId);
    uint16_t jumpKey() const;
    void timedOut();

    const uint8_t targetId_;
    const bool jumpIfNotInMainApp_;
    const bool useSystemInfoJump_;
    MainQueueTimer timeout_;
};

}  // namespace kuldar
