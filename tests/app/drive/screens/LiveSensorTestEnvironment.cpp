#include "tests/support/TemporaryHomeEnvironment.h"

// The guest's settings that the live sensor panel saves live in a temporary home.
[[maybe_unused]] static ::testing::Environment* const home = kuldar::test::addTemporaryHomeEnvironment();
