#include "tests/app/foundation/config/ConfigTestEnvironment.h"

// The configured sites come from the shipped list, never from the machine user's own.
namespace {
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new kuldar::test::ConfigTestEnvironment);
}  // namespace
