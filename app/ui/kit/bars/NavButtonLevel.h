#pragma once

#include <cstdint>

namespace kuldar {

// Which bar a section button belongs to; it decides the button's fonts and highlight shape.
enum class NavButtonLevel : std::uint8_t { mainNav = 0, subNav = 1 };

}  // namespace kuldar
