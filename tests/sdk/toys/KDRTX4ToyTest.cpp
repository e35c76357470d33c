/*
 * Runs the shared version 1 test patterns on KDRTX4Toy by specializing the traits they read and
 * instantiating both suites.
 */
#include "tests/sdk/toys/KDRVersion1ToyTests.h"

namespace kdr::test::v1toys {

template <>
struct Version1Model<KDRTX4Toy> {
    static constexpr KDRToyType toyType = KDRToyTypeTX4;
    static constexpr const char* name = "TX-1A2B";
    static constexpr bool hasSku = true;
    static constexpr bool hasFactoryConfigBlockCrc = true;
    // 32 shared operations, both optional queries, 6 messages.
    static constexpr std::size_t commandCount = 40;
};

namespace {

INSTANTIATE_TYPED_TEST_SUITE_P(TX4, Version1ToyTest, KDRTX4Toy);
INSTANTIATE_TYPED_TEST_SUITE_P(TX4, Version1ToySimulatedTest, KDRTX4Toy);

}  // namespace
}  // namespace kdr::test::v1toys
