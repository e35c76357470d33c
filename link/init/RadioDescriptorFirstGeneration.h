#pragma once

#include "link/init/RadioDescriptor.h"
#include "link/init/RadioDescriptorTable.h"

namespace kuldar {

// The first-generation layout: anti-DoS, two auxiliary characteristics, separate API command and
// response characteristics; no shell and no DFU information.
class RadioDescriptorFirstGeneration : public RadioDescriptor {
public:
    uint32_t apiCommandCharacteristic() const override;
    uint32_t apiResponseCharacteristic() const override;
    uint32_t dfuInfoCharacteristic() const override;
    uint32_t antiDosCharacteristic() const override;
    uint32_t characteristicForRole(CharacteristicRole role) const override;
    std::string uuidForCharacteristic(uint32_t hash) const override;

protected:
    virtual const RadioDescriptorTable& table() const = 0;

private:
    uint32_t discoveredForRole(CharacteristicRole role) const;
};

}  // namespace kuldar
