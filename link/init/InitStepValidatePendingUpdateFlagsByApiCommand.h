#pragma once

#include "link/init/ApiDialogueStep.h"

#include <memory>

namespace kuldar {

// Refuses a robot with pending processor updates: it then counts as having a corrupt main
// application, so that a firmware update follows.
class InitStepValidatePendingUpdateFlagsByApiCommand : public ApiDialogueStep {
public:
    explicit InitStepValidatePendingUpdateFlagsByApiCommand(std::shared_ptr<Connection> connection);

    int32_t perform() override;

protected:
    void onDataParsed(const DataParsedEventArgs& packet) override;
    void onCommandFailed(const APICommandFailedEventArgs& failure) override;
};

}  // namespace kuldar
