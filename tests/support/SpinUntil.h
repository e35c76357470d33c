#pragma once

#include <functional>

namespace kuldar::test {

// Runs the Qt event loop until `done` answers true. A generous guard ends the wait so that a
// broken component cannot hang the suite; no result depends on it.
void spinUntil(const std::function<bool()>& done);

}  // namespace kuldar::test
