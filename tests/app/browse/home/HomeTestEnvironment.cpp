/*
 * Adds the shared config environment to GoogleTest during static initialization, before any test
 * runs.
 */
#include "tests/app/foundation/config/ConfigTestEnvironment.h"

namespace {
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new kuldar::test::ConfigTestEnvironment);
}  // namespace
