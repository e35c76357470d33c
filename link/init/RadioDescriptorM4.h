/*
 * Supplies the full five-entry table, DfuControl included, to the lookups inherited from
 * RadioDescriptorNewerFamily.
 */
#pragma once

#include "link/init/RadioDescriptorNewerFamily.h"

namespace kuldar {

// Toy types 6 and 10.
class RadioDescriptorM4 : public RadioDescriptorNewerFamily {
protected:
    const RadioDescriptorTable& table() const override { return RadioDescriptorTable::newerFamily(); }
};

}  // namespace kuldar
