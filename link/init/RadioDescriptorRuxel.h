/*
 * Supplies the mixed-case first-generation table to the lookups inherited from
 * RadioDescriptorFirstGeneration.
 */
#pragma once

#include "link/init/RadioDescriptorFirstGeneration.h"

namespace kuldar {

// Toy type 4.
class RadioDescriptorRuxel : public RadioDescriptorFirstGeneration {
protected:
    const RadioDescriptorTable& table() const override { return RadioDescriptorTable::firstGeneration(); }
};

}  // namespace kuldar
