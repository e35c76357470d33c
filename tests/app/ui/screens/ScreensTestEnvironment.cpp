#include "tests/support/TemporaryHomeEnvironment.h"

// The suite's preferences (the stored theme) live in a temporary home.
[[maybe_unused]] static ::testing::Environment* const home = kuldar::test::addTemporaryHomeEnvironment();
