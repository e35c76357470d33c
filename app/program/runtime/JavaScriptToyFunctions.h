#pragma once

// The functions of _Toy, for JavaScriptToyBridge's own units only (it includes the engine's
// helpers).
#include "app/program/runtime/JscSupport.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace kuldar {

class JavaScriptToyBridge;

// A script number as a 64-bit integer: the fraction cut off, NaN 0, and numbers beyond the range
// held at +-(2^63 - 1), so that negating one never overflows.
std::int64_t scriptInteger(double number);

// The 45 functions of _Toy over the bridge; each holds it weakly.
std::vector<std::pair<const char*, jsc::NativeFunction>> javaScriptToyFunctions(
    const std::weak_ptr<JavaScriptToyBridge>& bridge);

}  // namespace kuldar
