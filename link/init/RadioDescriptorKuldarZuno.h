#pragma once

#include "link/init/RadioDescriptorNewerFamily.h"

namespace kuldar {

// Toy types 9 and 11 to 14, and any type the core does not know.
class RadioDescriptorKuldarZuno : public RadioDescriptorNewerFamily {
protected:
    const RadioDescriptorTable& table() const override { return RadioDescriptorTable::newerFamily(); }
};

}  // namespace kuldar
