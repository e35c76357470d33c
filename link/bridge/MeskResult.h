#pragma once

// Results of routing a Mesk message that no handler produced. Handlers add codes of their own
// and pass platform and robot results through; every failure is negative.
#include <cstdint>

namespace kuldar {

inline constexpr int32_t kMeskSyntaxError = -1601;  // too short, no colon, or too long
inline constexpr int32_t kMeskNotHandled = -1602;   // no route for the routing key
inline constexpr int32_t kMeskBadArgument = -1606;  // disabled route, or a missing or wrong argument
inline constexpr int32_t kMeskMissingBuffer = -1609;  // destroybuf without "buf"
inline constexpr int32_t kMeskNoEntry = -1615;      // a route with nothing to call

}  // namespace kuldar
