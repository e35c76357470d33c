#pragma once

#include "link/init/ApiDialogueStep.h"

#include <memory>

namespace kuldar {

// Switches a robot's out-of-box mode off: asks for the state and, when it is on, sets it off and
// writes the configuration once the robot confirms the change with its asynchronous message.
// A refused command marks the main application corrupt and fails the step.
class InitStepSetOutOfBoxStateByApiCommand : public ApiDialogueStep {
public:
    explicit InitStepSetOutOfBoxStateByApiCommand(std::shared_ptr<Connection> connection);

    int32_t perform() override;

protected:
    void onDataParsed(const DataParsedEventArgs& packet) override;
    void onCommandFailed(const APICommandFailedEventArgs& failure) override;

private:
    void outOfBoxStateReceived(const DataParsedEventArgs& packet);
};

}  // namespace kuldar
