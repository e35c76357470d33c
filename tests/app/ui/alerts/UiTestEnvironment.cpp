#include "tests/support/TemporaryHomeEnvironment.h"

// The suite's preferences and the content service's set-up live in a temporary home.
[[maybe_unused]] static ::testing::Environment* const home = kuldar::test::addTemporaryHomeEnvironment();
