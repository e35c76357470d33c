/*
 * Static initialisation hands the configuration environment to GoogleTest, which then owns it.
 */
#include "tests/app/shell/config/ConfigTestEnvironment.h"

namespace {
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new kuldar::test::ConfigTestEnvironment);
}  // namespace
