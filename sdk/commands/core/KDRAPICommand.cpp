/*
 * Ties a command object to its toy without owning it: attach stores a weak pointer and registers
 * for answers, and sendTo locks that pointer for each request.
 */
#include "sdk/commands/core/KDRAPICommand.h"

void KDRAPICommandBase::attach(const std::shared_ptr<KDRToy>& toy, const std::shared_ptr<KDRAPIDataReceived>& self,
                               uint8_t device, uint8_t command)
{
    toy_ = toy;
    if (toy) {
        toy->registerDelegate(self, device, command);
    }
}

void KDRAPICommandBase::sendTo(uint8_t device, uint8_t command, const std::vector<uint8_t>& payload,
                               uint8_t target) const
{
    // Once the toy is gone, nothing is sent or reported.
    if (const auto toy = toy_.lock()) {
        toy->sendCommandWithDevice(device, command, payload, target);
    }
}
