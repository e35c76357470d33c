#pragma once

#include "link/init/InitStep.h"
#include "link/init/RobotWait.h"
#include "link/toy/BtLeConnection.h"
#include "link/toy/CharacteristicOptionsUpdatedEventArgs.h"

#include <cstdint>
#include <memory>

namespace kuldar {

// Switches the notifications of one characteristic on and finishes when the link reports that
// its setting changed (whatever the new setting), or fails when that does not come in time.
class SubscribeCharacteristicStep : public InitStep {
public:
    SubscribeCharacteristicStep(std::shared_ptr<BtLeConnection> connection, uint32_t characteristicHash);
    ~SubscribeCharacteristicStep() override;

    int32_t perform() override;

private:
    int32_t subscribe();
    void optionsUpdated(BtLeConnection& connection, const CharacteristicOptionsUpdatedEventArgs& args);
    void stopListening();

    const uint32_t hash_;
    std::shared_ptr<BtLeConnection> connection_;
    bool listening_ = false;
    RobotWait confirmation_;
};

}  // namespace kuldar
