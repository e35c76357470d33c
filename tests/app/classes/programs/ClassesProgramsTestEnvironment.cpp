#include "tests/support/TemporaryHomeEnvironment.h"

// The suite's preferences and caches live in a temporary home.
[[maybe_unused]] static ::testing::Environment* const home = kuldar::test::addTemporaryHomeEnvironment();
