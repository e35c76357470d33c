/*
 * Feeds the inherited newer-family lookups the five-entry table, the same object that
 * RadioDescriptorM4 returns.
 */
#pragma once

#include "link/init/RadioDescriptorNewerFamily.h"

namespace kuldar {

// Toy type 8.
class RadioDescriptorTX5D : public RadioDescriptorNewerFamily {
protected:
    const RadioDescriptorTable& table() const override { return RadioDescriptorTable::newerFamily(); }
};

}  // namespace kuldar
