#pragma once

// One row of the Mesk router and the callables that rows and the shell route call.
#include "link/bridge/MeskArguments.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kuldar {

// Handles one message: (object handle the host sent it with, its arguments, the reply text that
// the host receives). Returns 0 or more for success, a negative code for failure. A handler may
// restart the core, destroying the router that called it.
using MeskHandler = std::function<int32_t(void* object, const MeskArguments& arguments, std::string& reply)>;

// Takes shell input for the robot whose handle came with an "s:" message.
using MeskShellHandler = std::function<int32_t(void* object, std::string_view input)>;

// Flag bit of an enabled row.
inline constexpr uint16_t kMeskRouteEnabled = 0x1000;

// An argument without which a row does not call its handler but answers missingResult. The key
// is missing when the message gives it no value. An empty key requires nothing.
struct MeskRequirement {
    std::string_view key;
    int32_t missingResult = 0;
};

struct MeskRoute {
    std::string name;
    MeskHandler handler;
    std::unique_ptr<MeskRoute> next;  // the row of the same key that this row shadows
    uint16_t flags = 0;
    char type = 'b';
    MeskRequirement required;

    bool enabled() const { return (flags & kMeskRouteEnabled) != 0; }
};

}  // namespace kuldar
