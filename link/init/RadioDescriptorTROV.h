#pragma once

#include "link/init/RadioDescriptorFirstGeneration.h"

namespace kuldar {

// Toy type 5: the first-generation table, kept with lower-case tails.
class RadioDescriptorTROV : public RadioDescriptorFirstGeneration {
protected:
    const RadioDescriptorTable& table() const override { return RadioDescriptorTable::firstGenerationTrov(); }
};

}  // namespace kuldar
