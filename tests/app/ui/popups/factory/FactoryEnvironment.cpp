#include "tests/app/foundation/config/ConfigTestEnvironment.h"

// User defaults, documents and the configured sites in a temporary home, never the machine user's.
namespace {
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new kuldar::test::ConfigTestEnvironment);
}  // namespace
