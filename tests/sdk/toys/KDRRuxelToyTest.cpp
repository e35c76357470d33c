/*
 * Runs the shared version 1 test patterns on KDRRuxelToy by specializing the traits they read and
 * instantiating both suites.
 */
#include "tests/sdk/toys/KDRVersion1ToyTests.h"

namespace kdr::test::v1toys {

template <>
struct Version1Model<KDRRuxelToy> {
    static constexpr KDRToyType toyType = KDRToyTypeRuxel;
    static constexpr const char* name = "7H-1A2B";
    static constexpr bool hasSku = true;
    static constexpr bool hasFactoryConfigBlockCrc = false;
    // 32 shared operations, the SKU query and 6 messages.
    static constexpr std::size_t commandCount = 39;
};

namespace {

INSTANTIATE_TYPED_TEST_SUITE_P(Ruxel, Version1ToyTest, KDRRuxelToy);
INSTANTIATE_TYPED_TEST_SUITE_P(Ruxel, Version1ToySimulatedTest, KDRRuxelToy);

}  // namespace
}  // namespace kdr::test::v1toys
