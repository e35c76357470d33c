/*
 * Runs the shared version 1 test patterns on KDRTROVPlusToy by specializing the traits they read
 * and instantiating both suites.
 */
#include "tests/sdk/toys/KDRVersion1ToyTests.h"

namespace kdr::test::v1toys {

template <>
struct Version1Model<KDRTROVPlusToy> {
    static constexpr KDRToyType toyType = KDRToyTypeTROVPlus;
    static constexpr const char* name = "TR-1A2B";
    static constexpr bool hasSku = true;
    static constexpr bool hasFactoryConfigBlockCrc = true;
    // 32 shared operations, both optional queries and 6 messages.
    static constexpr std::size_t commandCount = 40;
};

namespace {

INSTANTIATE_TYPED_TEST_SUITE_P(TROVPlus, Version1ToyTest, KDRTROVPlusToy);
INSTANTIATE_TYPED_TEST_SUITE_P(TROVPlus, Version1ToySimulatedTest, KDRTROVPlusToy);

}  // namespace
}  // namespace kdr::test::v1toys
