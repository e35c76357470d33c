#include "tests/app/foundation/config/ConfigTestEnvironment.h"

// User defaults and documents in a temporary home: the CSV export reads the signed-in user, and
// the account manager writes its guest settings on first use.
namespace {
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new kuldar::test::ConfigTestEnvironment);
}  // namespace
