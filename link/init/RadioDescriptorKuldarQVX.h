#pragma once

#include "link/init/RadioDescriptorRover.h"

namespace kuldar {

// Toy type 15.
class RadioDescriptorKuldarQVX : public RadioDescriptorRover {
};

}  // namespace kuldar
