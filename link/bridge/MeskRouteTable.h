#pragma once

// The core's Mesk route table: every message a host may send the core, in table order. The
// handlers themselves are plugged into the router by the bridge.
#include "link/bridge/MeskRoute.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace kuldar {

struct MeskRouteRow {
    char type;
    std::string_view name;
    uint16_t flags;
    MeskRequirement required;
};

std::span<const MeskRouteRow> meskRouteTable();

}  // namespace kuldar
