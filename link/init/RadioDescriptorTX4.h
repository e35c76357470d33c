/*
 * Hands the inherited first-generation lookups the same table object that RadioDescriptorRuxel
 * returns.
 */
#pragma once

#include "link/init/RadioDescriptorFirstGeneration.h"

namespace kuldar {

// Toy type 1.
class RadioDescriptorTX4 : public RadioDescriptorFirstGeneration {
protected:
    const RadioDescriptorTable& table() const override { return RadioDescriptorTable::firstGeneration(); }
};

}  // namespace kuldar
