#pragma once

// The engine's handlers run inside a platform's callback. An exception leaving one must not
// travel back through the platform: it is logged as "FWU <platform> op code <n>: a handler
// raised: <what>" and goes no further.
#include <functional>

namespace firmware_updater {

void dispatchGuarded(const char* platform, int code, const std::function<void()>& dispatch);

}  // namespace firmware_updater
