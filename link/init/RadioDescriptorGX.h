#pragma once

#include "link/init/RadioDescriptorNewerFamily.h"

namespace kuldar {

// Toy type 2: the newer family without a DFU control characteristic.
class RadioDescriptorGX : public RadioDescriptorNewerFamily {
protected:
    const RadioDescriptorTable& table() const override { return RadioDescriptorTable::newerFamilyWithoutDfuControl(); }
};

}  // namespace kuldar
