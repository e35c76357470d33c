#pragma once

#include "link/init/RadioDescriptorRover.h"

namespace kuldar {

// Toy type 16.
class RadioDescriptorKuldarLirk : public RadioDescriptorRover {
};

}  // namespace kuldar
