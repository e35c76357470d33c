#pragma once

#include "link/init/RadioDescriptor.h"
#include "link/init/RadioDescriptorTable.h"

namespace kuldar {

// The newer family's layout: one characteristic carries API commands and responses, beside the
// shell, the DFU information, the anti-DoS and (on most models) the DFU control.
class RadioDescriptorNewerFamily : public RadioDescriptor {
public:
    uint32_t apiCommandCharacteristic() const override;
    uint32_t shellCharacteristic() const override;
    uint32_t apiResponseCharacteristic() const override;
    uint32_t dfuInfoCharacteristic() const override;
    uint32_t antiDosCharacteristic() const override;
    // The response role is answered with the command characteristic.
    uint32_t characteristicForRole(CharacteristicRole role) const override;
    std::string uuidForCharacteristic(uint32_t hash) const override;

protected:
    virtual const RadioDescriptorTable& table() const = 0;

private:
    uint32_t discoveredForRole(CharacteristicRole role) const;
};

}  // namespace kuldar
