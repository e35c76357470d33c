#pragma once

#include "link/init/InitStep.h"
#include "link/init/RobotWait.h"
#include "link/toy/BtLeConnection.h"
#include "link/toy/CharacteristicUpdatedListener.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace kuldar {

// Reads one characteristic and finishes on its value. Reading the DFU information also records
// whether the robot runs its main application, and fails when it does not or when the main
// application is marked corrupt. A value that does not come in time fails the step.
class ReadCharacteristicStep : public InitStep, public CharacteristicUpdatedListener {
public:
    ReadCharacteristicStep(std::shared_ptr<BtLeConnection> connection, uint32_t characteristicHash);
    ~ReadCharacteristicStep() override;

    int32_t perform() override;
    void characteristicUpdated(uint32_t characteristicHash, const uint8_t* bytes,
                               std::size_t length) override;

private:
    void judgeDfuInformation(const uint8_t* bytes, std::size_t length);
    void stopListening();

    const uint32_t hash_;
    std::shared_ptr<BtLeConnection> connection_;
    bool listening_ = false;
    RobotWait value_;
};

}  // namespace kuldar
