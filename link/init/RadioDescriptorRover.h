#pragma once

#include "link/init/RadioDescriptor.h"

namespace kuldar {

// The rover layout: a single characteristic for API commands and responses, nothing else.
class RadioDescriptorRover : public RadioDescriptor {
public:
    uint32_t apiCommandCharacteristic() const override;
    uint32_t apiResponseCharacteristic() const override;
    uint32_t dfuInfoCharacteristic() const override;
    uint32_t antiDosCharacteristic() const override;
    uint32_t characteristicForRole(CharacteristicRole role) const override;
    std::string uuidForCharacteristic(uint32_t hash) const override;
};

}  // namespace kuldar
