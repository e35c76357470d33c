#include "tests/support/TemporaryHomeEnvironment.h"

// The upload form's content manager and settings write under a home of the suite's own.
[[maybe_unused]] static ::testing::Environment* const home = kuldar::test::addTemporaryHomeEnvironment();
