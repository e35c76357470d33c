#include "tests/support/TemporaryHomeEnvironment.h"

// The configured sites the cases write, and the user defaults, live in a temporary home: the
// cases run as processes side by side and would otherwise overwrite each other's service address.
[[maybe_unused]] static ::testing::Environment* const home = kuldar::test::addTemporaryHomeEnvironment();
